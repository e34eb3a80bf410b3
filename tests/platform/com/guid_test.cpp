/*
 * Checks that the braced text of a GUID and its fields convert both ways without loss, that
 * equality covers the whole value, and that text departing from the form yields no value.
 */
#include <gtest/gtest.h>

#include "platform/com/guid.h"

using namespace com;

TEST(Guid, TextRoundTripsThroughItsFields) {
  constexpr GUID classId = MakeGuid("{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}");
  EXPECT_EQ(classId.Data1, 0x8B74C2EFu);
  EXPECT_EQ(classId.Data2, 0x5A2E);
  EXPECT_EQ(classId.Data3, 0x4C61);
  // Data4 holds its bytes in text order across the last dash: 9D3B fills the first two,
  // 7E18F40A62C5 the other six.
  const uint8_t tail[8] = {0x9D, 0x3B, 0x7E, 0x18, 0xF4, 0x0A, 0x62, 0xC5};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(classId.Data4[i], tail[i]) << i;

  struct Case {
    const char* text;
    const char* formatted;
  };
  // Digits are read in either case but written in upper case, so the second row comes back
  // changed; the third shows that leading zeros are kept.
  const Case cases[] = {
      {"{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}", "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}"},
      {"{8b74c2ea-5a2e-4c61-9d3b-7e18f40a62c5}", "{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}"},
      {"{00000000-0000-0000-C000-000000000046}", "{00000000-0000-0000-C000-000000000046}"},
      {"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
  };
  for (const Case& c : cases) {
    const std::optional<GUID> g = ParseGuid(c.text);
    // Must be an ASSERT: the lines below dereference g.
    ASSERT_TRUE(g) << c.text;
    EXPECT_EQ(FormatGuid(*g), c.formatted);
    EXPECT_EQ(ParseGuid(FormatGuid(*g)), g);
  }
  EXPECT_EQ(FormatGuidWide(classId), u"{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}");
}

TEST(Guid, EqualityLooksAtEveryByte) {
  const GUID a = MakeGuid("{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}");
  // Each text differs from a in one digit: in Data1, Data2, Data3, Data4[1] and Data4[7], so a
  // comparison that skips one of these fails.
  for (const char* other : {"{8B74C2EE-5A2E-4C61-9D3B-7E18F40A62C5}", "{8B74C2EF-5A2F-4C61-9D3B-7E18F40A62C5}",
                            "{8B74C2EF-5A2E-4C62-9D3B-7E18F40A62C5}", "{8B74C2EF-5A2E-4C61-9D3C-7E18F40A62C5}",
                            "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C6}"}) {
    EXPECT_FALSE(a == *ParseGuid(other)) << other;
  }
  EXPECT_TRUE(a == MakeGuid("{8b74c2ef-5a2e-4c61-9d3b-7e18f40a62c5}"));
}

// The moved dash keeps the length at 38, so counting characters cannot reject it. The leading plus
// would pass a number conversion that accepts signs, such as strtoul.
TEST(Guid, MalformedTextIsNoIdentifier) {
  for (const char* text : {
           "",
           "8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5",      // no braces
           "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5",     // one brace
           "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C}",     // a digit short
           "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5A}",   // a digit more
           "{8B74C2EF 5A2E-4C61-9D3B-7E18F40A62C5}",    // blank for a dash
           "{8B74C2EF-5A2E4-C61-9D3B-7E18F40A62C5}",    // dash moved
           "{8B74C2EG-5A2E-4C61-9D3B-7E18F40A62C5}",    // not hex
           "{+B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}",
       }) {
    EXPECT_FALSE(ParseGuid(text)) << text;
  }
}
