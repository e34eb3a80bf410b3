// The font object: a dispatch object standing for a font its owner keeps, and a font read from any
// object that offers a font's properties.
#include "platform/com/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "variant_holder.h"

using namespace com;
using comtest::Var;

namespace {

HRESULT Get(IDispatch& object, const char16_t* name, Var* value) {
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = object.GetIDsOfNames(GUID_NULL, &name, 1, 0, &id);
  if (Failed(hr)) return hr;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return object.Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value->v, nullptr, nullptr);
}

HRESULT Put(IDispatch& object, const char16_t* name, VARIANT value) {
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = object.GetIDsOfNames(GUID_NULL, &name, 1, 0, &id);
  if (Failed(hr)) return hr;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  hr = object.Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  VariantClear(&value);
  return hr;
}

// An owner's font, with what its font object asked of it.
struct Owner {
  draw::TFont font;
  bool there = true;
  HRESULT answer = S_OK;  // S_FALSE: refuses changes
  int writes = 0;

  FontBinding Binding() {
    return {[this](draw::TFont& f) {
              if (!there) return false;
              f = font;
              return true;
            },
            [this](const draw::TFont& f) {
              ++writes;
              if (answer == S_OK) font = f;
              return answer;
            }};
  }
};

TEST(FontObject, ReadsAndWritesItsOwnersFont) {
  Owner owner;
  owner.font.Name = "宋体";
  owner.font.Height = -16;  // 12 points
  owner.font.Style = draw::fsBold | draw::fsUnderline;
  TComPtr<IDispatch> font = TComPtr<IDispatch>::Adopt(NewFontObject(owner.Binding()));
  EXPECT_TRUE(font.As<IDispatch>());

  struct Expected {
    const char16_t* name;
    VARTYPE type;
    int32_t value;
  };
  for (const Expected& e : {Expected{u"Size", VT_I4, 12}, Expected{u"bold", VT_BOOL, VARIANT_TRUE},
                            Expected{u"Italic", VT_BOOL, VARIANT_FALSE}, Expected{u"Underline", VT_BOOL, VARIANT_TRUE},
                            Expected{u"Strikethrough", VT_BOOL, VARIANT_FALSE}, Expected{u"Weight", VT_I2, 700},
                            Expected{u"Charset", VT_I2, 1}}) {
    Var v;
    ASSERT_EQ(Get(*font.Get(), e.name, &v), S_OK) << std::u16string(e.name).size();
    EXPECT_EQ(v.v.vt, e.type);
    EXPECT_EQ(e.type == VT_I4 ? v.v.lVal : v.v.iVal, e.value);
  }
  Var name;
  ASSERT_EQ(Get(*font.Get(), u"Name", &name), S_OK);
  EXPECT_EQ(BstrView(name.v.bstrVal), u"宋体");

  // Reading follows the owner's font as it is at the time.
  owner.font.Style = 0;
  Var bold;
  ASSERT_EQ(Get(*font.Get(), u"Bold", &bold), S_OK);
  EXPECT_EQ(bold.v.boolVal, VARIANT_FALSE);

  // Puts change the owner's font through the owner; text converts as a property put converts.
  EXPECT_EQ(Put(*font.Get(), u"Name", VariantBstr(u"Times New Roman")), S_OK);
  EXPECT_EQ(Put(*font.Get(), u"Size", VariantBstr(u"20")), S_OK);
  EXPECT_EQ(Put(*font.Get(), u"Italic", VariantBool(true)), S_OK);
  EXPECT_EQ(Put(*font.Get(), u"Strikethrough", VariantBool(true)), S_OK);
  EXPECT_EQ(Put(*font.Get(), u"Weight", VariantI4(600)), S_OK);
  EXPECT_EQ(Put(*font.Get(), u"Charset", VariantI4(134)), S_OK);
  EXPECT_EQ(owner.writes, 6);
  EXPECT_EQ(owner.font.Name, "Times New Roman");
  EXPECT_EQ(owner.font.Size, 20);
  EXPECT_EQ(owner.font.Height, 0);
  EXPECT_EQ(owner.font.Style, draw::fsItalic | draw::fsStrikeOut | draw::fsBold);
  EXPECT_EQ(owner.font.Charset, 134);
  EXPECT_EQ(Put(*font.Get(), u"Weight", VariantI4(599)), S_OK);
  EXPECT_EQ(owner.font.Style & draw::fsBold, 0);
}

TEST(FontObject, RefusedOrOutOfRangePutsChangeNothing) {
  Owner owner;
  TComPtr<IDispatch> font = TComPtr<IDispatch>::Adopt(NewFontObject(owner.Binding()));
  const draw::TFont before = owner.font;
  struct Bad {
    const char16_t* name;
    int32_t value;
  };
  for (const Bad& b : {Bad{u"Size", 0}, Bad{u"Size", kMaxFontPoints + 1}, Bad{u"Weight", -1}, Bad{u"Weight", 1001},
                       Bad{u"Charset", 256}}) {
    EXPECT_EQ(Put(*font.Get(), b.name, VariantI4(b.value)), E_INVALIDARG) << b.value;
  }
  EXPECT_EQ(owner.writes, 0);
  owner.answer = S_FALSE;
  EXPECT_EQ(Put(*font.Get(), u"Size", VariantI4(30)), S_FALSE);
  EXPECT_EQ(owner.writes, 1);
  EXPECT_EQ(owner.font.Size, before.Size);
  Var size;
  ASSERT_EQ(Get(*font.Get(), u"Size", &size), S_OK);
  EXPECT_EQ(size.v.lVal, before.Size);
}

// Once its owner has gone, the object keeps the font it last saw and changes only that.
TEST(FontObject, OutlivesItsOwner) {
  Owner owner;
  owner.font.Size = 14;
  TComPtr<IDispatch> font = TComPtr<IDispatch>::Adopt(NewFontObject(owner.Binding()));
  Var seen;
  ASSERT_EQ(Get(*font.Get(), u"Size", &seen), S_OK);
  owner.there = false;
  EXPECT_EQ(Put(*font.Get(), u"Bold", VariantBool(true)), S_OK);
  EXPECT_EQ(owner.writes, 0);
  Var size, bold;
  ASSERT_EQ(Get(*font.Get(), u"Size", &size), S_OK);
  ASSERT_EQ(Get(*font.Get(), u"Bold", &bold), S_OK);
  EXPECT_EQ(size.v.lVal, 14);
  EXPECT_EQ(bold.v.boolVal, VARIANT_TRUE);
}

// Another object of the boundary that offers only some of a font's properties, by name: a
// dispatch table over a type of its own.
class TPartialFont final : public TDispatchObject<> {
 public:
  TPartialFont(std::u16string name, int32_t size, bool bold)
      : table_(Library(), 0,
               {{1, [name](VARIANT* v) { *v = VariantBstr(name); return S_OK; }, nullptr, nullptr},
                {2, [size](VARIANT* v) { *v = VariantI4(size); return S_OK; }, nullptr, nullptr},
                {3, [bold](VARIANT* v) { *v = VariantBool(bold); return S_OK; }, nullptr, nullptr}}) {}

 protected:
  TDispatchTable& Table() override { return table_; }

 private:
  static std::shared_ptr<const TypeLibDesc> Library() {
    auto lib = std::make_shared<TypeLibDesc>();
    TypeDesc type;
    type.kind = TKIND_DISPATCH;
    type.name = u"SomeFont";
    type.properties = {{1, u"NAME", VT_BSTR, kRead}, {2, u"Size", VT_I4, kRead}, {3, u"Bold", VT_BOOL, kRead}};
    lib->types = {type};
    return lib;
  }
  TDispatchTable table_;
};

TEST(FontObject, FontIsReadFromAnyObjectOfferingItsProperties) {
  draw::TFont font;
  font.Height = -13;
  font.Style = draw::fsItalic;
  font.Charset = 134;
  TPartialFont other(u"黑体", 18, true);
  ASSERT_EQ(ReadFontFrom(other, font), S_OK);
  EXPECT_EQ(font.Name, "黑体");
  EXPECT_EQ(font.Size, 18);
  EXPECT_EQ(font.Height, 0);
  EXPECT_EQ(font.Style, draw::fsItalic | draw::fsBold);  // what it does not offer stays
  EXPECT_EQ(font.Charset, 134);

  // A value out of range leaves the font as it was.
  TPartialFont huge(u"Arial", kMaxFontPoints + 1, false);
  EXPECT_EQ(ReadFontFrom(huge, font), E_INVALIDARG);
  EXPECT_EQ(font.Name, "黑体");

  // Our own font object serves as well.
  Owner owner;
  owner.font.Name = "宋体";
  owner.font.Size = 9;
  owner.font.Style = draw::fsUnderline;
  TComPtr<IDispatch> object = TComPtr<IDispatch>::Adopt(NewFontObject(owner.Binding()));
  ASSERT_EQ(ReadFontFrom(*object.Get(), font), S_OK);
  EXPECT_EQ(font.Name, "宋体");
  EXPECT_EQ(font.Size, 9);
  EXPECT_EQ(font.Style, draw::fsUnderline);
  EXPECT_EQ(font.Charset, 1);
}

}  // namespace
