/*
 * Checks the value types that cross the module boundary: BSTR strings and VARIANTs. The string
 * tests look at the memory layout itself, because another module may free or read a string without
 * these helpers. The variant tests run a table of conversions through VariantChangeType, then
 * check that a copy is independent of its source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/com/interfaces.h"
#include "variant_holder.h"

using namespace com;
using comtest::Var;


TEST(WideString, LengthPrefixedZeroEndedAndFreedWithFree) {
  const char16_t text[] = u"a\0b";
  // The length is passed explicitly, since a search for the terminator would stop after the "a".
  BSTR s = SysAllocStringLen(text, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 3u);
  uint32_t prefix;
  // The byte length sits in the four bytes before the first character: 3 characters of 2 bytes
  // make 6. The terminator is not counted.
  std::memcpy(&prefix, reinterpret_cast<char*>(s) - 4, 4);
  EXPECT_EQ(prefix, 6u);  // bytes, not characters
  EXPECT_EQ(s[3], u'\0');
  EXPECT_EQ(BstrView(s), std::u16string_view(text, 3));  // an embedded zero is kept
  // One malloc block: the other module frees it with free().
  std::free(reinterpret_cast<char*>(s) - 4);

  // A null BSTR reads as an empty string, and freeing it does nothing.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrView(nullptr), u"");
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

TEST(WideString, GbkRoundTrip) {
  const std::string gbk = "找不到文件 立体几何.wv3";
  BSTR s = BstrFromGbk(gbk);
  EXPECT_EQ(BstrView(s), u"找不到文件 立体几何.wv3");
  EXPECT_EQ(GbkFromBstr(s), gbk);
  SysFreeString(s);
}

TEST(Variant, ConversionsTheDispatchInterfaceMakes) {
  struct Case {
    const char* what;
    VARIANT from;
    VARTYPE to;
    HRESULT hr;
    VARIANT expected;  // when hr is S_OK
  };
  // Must outlive the table, because the by-reference case stores this variable's address.
  int16_t key = 65;
  // A true flag becomes -1, the value of VARIANT_TRUE, while any nonzero number becomes true.
  // Well-formed digits that do not fit give an overflow, such as 40000 for a short whose maximum
  // is 32767; text that is no number gives a type mismatch. Blank text is such a mismatch, but an
  // empty variant converts to 0.
  const Case cases[] = {
      {"short to long", VariantI2(-7), VT_I4, S_OK, VariantI4(-7)},
      {"long to short", VariantI4(300), VT_I2, S_OK, VariantI2(300)},
      {"long outside a short", VariantI4(40000), VT_I2, DISP_E_OVERFLOW, {}},
      {"flag to long", VariantBool(true), VT_I4, S_OK, VariantI4(-1)},
      {"nonzero to flag", VariantI4(2), VT_BOOL, S_OK, VariantBool(true)},
      {"zero to flag", VariantI2(0), VT_BOOL, S_OK, VariantBool(false)},
      {"text to long", VariantBstr(u" -12 "), VT_I4, S_OK, VariantI4(-12)},
      {"text with a plus", VariantBstr(u"+8"), VT_I2, S_OK, VariantI2(8)},
      {"words to long", VariantBstr(u"abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"trailing junk", VariantBstr(u"12px"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"blank text", VariantBstr(u""), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"huge text", VariantBstr(u"99999999999"), VT_I4, DISP_E_OVERFLOW, {}},
      {"True to flag", VariantBstr(u"tRUE"), VT_BOOL, S_OK, VariantBool(true)},
      {"False to flag", VariantBstr(u"False"), VT_BOOL, S_OK, VariantBool(false)},
      {"long to text", VariantI4(-42), VT_BSTR, S_OK, VariantBstr(u"-42")},
      {"flag to text", VariantBool(true), VT_BSTR, S_OK, VariantBstr(u"True")},
      {"empty to text", Var().v, VT_BSTR, S_OK, VariantBstr(u"")},
      {"empty to long", Var().v, VT_I4, S_OK, VariantI4(0)},
      {"key by reference to long", VariantI2Ref(&key), VT_I4, S_OK, VariantI4(65)},
      {"null reference to long", VariantDispatch(nullptr), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"long to reference", VariantI4(1), VT_DISPATCH, DISP_E_TYPEMISMATCH, {}},
      {"text to reference", VariantBstr(u"x"), VT_UNKNOWN, DISP_E_TYPEMISMATCH, {}},
  };
  for (const Case& c : cases) {
    Var from(c.from);
    Var expected(c.expected);
    Var to;
    // The target already holds a value, so a success has to replace both its type and its content.
    to.v = VariantI4(99);
    EXPECT_EQ(VariantChangeType(&to.v, &from.v, c.to), c.hr) << c.what;
    if (c.hr != S_OK) {
      EXPECT_EQ(to.v.vt, VT_I4) << c.what << ": a failed conversion leaves its target alone";
      continue;
    }
    // The type must match before the switch reads a union member.
    ASSERT_EQ(to.v.vt, c.to) << c.what;
    // The reference types need no case here, since the rows that ask for them expect a failure and
    // have already continued.
    switch (c.to) {
      case VT_I2: EXPECT_EQ(to.v.iVal, expected.v.iVal) << c.what; break;
      case VT_I4: EXPECT_EQ(to.v.lVal, expected.v.lVal) << c.what; break;
      case VT_BOOL: EXPECT_EQ(to.v.boolVal, expected.v.boolVal) << c.what; break;
      case VT_BSTR: EXPECT_EQ(BstrView(to.v.bstrVal), BstrView(expected.v.bstrVal)) << c.what; break;
    }
  }
}

TEST(Variant, CopyOwnsItsOwnString) {
  Var a(VariantBstr(u"立体"));
  Var b;
  ASSERT_EQ(VariantCopy(&b.v, &a.v), S_OK);
  ASSERT_EQ(b.v.vt, VT_BSTR);
  // Different pointers show a deep copy; clearing the source below must then leave the copy's text
  // readable.
  EXPECT_NE(b.v.bstrVal, a.v.bstrVal);
  EXPECT_EQ(BstrView(b.v.bstrVal), u"立体");
  VariantClear(&a.v);
  EXPECT_EQ(a.v.vt, VT_EMPTY);
  EXPECT_EQ(BstrView(b.v.bstrVal), u"立体");
}
