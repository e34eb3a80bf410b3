#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/gbk.h"

using namespace core;

// Narrow literals are compiled to GBK: the program's own texts are GBK bytes at run time.
TEST(GbkLiterals, ChineseLiteralIsGbkBytes) {
  const std::string s = "立体几何";
  EXPECT_EQ(s, "\xC1\xA2\xCC\xE5\xBC\xB8\xBA\xCE");
  EXPECT_EQ(std::string("原点"), "\xD4\xAD\xB5\xE3");
}

TEST(GbkConversion, RoundTripsThroughUtf8AndUtf16) {
  const std::string gbk = "点A在平面α上, x=1.5";
  EXPECT_EQ(Utf8ToGbk(GbkToUtf8(gbk)), gbk);
  EXPECT_EQ(Utf16ToGbk(GbkToUtf16(gbk)), gbk);
  EXPECT_EQ(GbkToUtf16("立体"), std::u16string(u"立体"));
  EXPECT_EQ(GbkToUtf8("立体"), std::string(u8"立体", u8"立体" + 6));
}

TEST(GbkConversion, InvalidAndUnmappableInputIsReplacedNotDropped) {
  // A lone lead byte at the end and the invalid byte 0xFF each give one replacement character.
  EXPECT_EQ(GbkToUtf16("a\xFF" "b\xC1"), std::u16string(u"a\uFFFDb\uFFFD"));
  // A character GBK cannot hold (an emoji, outside the BMP) becomes one "?".
  EXPECT_EQ(Utf16ToGbk(u"x\U0001F600y"), "x?y");
  EXPECT_EQ(Utf8ToGbk("x\xF0\x9F\x98\x80y"), "x?y");
}

TEST(GbkWalk, CharacterLengthsFollowLeadBytes) {
  const std::string s = "a立b";
  EXPECT_EQ(GbkCharLength(s, 0), 1u);
  EXPECT_EQ(GbkCharLength(s, 1), 2u);
  EXPECT_EQ(GbkCharLength(s, 3), 1u);
  EXPECT_EQ(GbkCharLength("\xC1", 0), 1u);  // lead byte at the end
}

TEST(GbkWalk, CharactersAreWholeAndALoneLeadByteAtTheEndIsDropped) {
  using Chars = std::vector<std::string_view>;
  const struct {
    std::string text;
    Chars want;
  } cases[] = {
      {"", {}},
      {"a立 b", {"a", "立", " ", "b"}},
      {"立体", {"立", "体"}},
      {"A\xC1", {"A"}},
      {"\xC1", {}},
      {"立\xC1", {"立"}},
      {"\xC1\x41\x42", {"\xC1\x41", "B"}},  // a lead byte takes the next byte, whatever it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A copy exactly as long as the text, so that reading past its end shows under the sanitizer.
    const std::unique_ptr<char[]> exact(new char[c.text.size()]);
    std::copy(c.text.begin(), c.text.end(), exact.get());
    EXPECT_EQ(GbkCharacters(std::string_view(exact.get(), c.text.size())), c.want);
  }
}
