/*
 * Presents a font as a dispatch object and copies fonts from other dispatch objects, both driven
 * by one table of properties. Each table entry pairs a getter with a setter that checks its range,
 * and the same table supplies the type description and the handlers. A get refreshes the cached
 * font from the owner first; a put changes a copy, offers it to the owner and caches it only once
 * accepted.
 */
#include "platform/com/font.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/com/dispatch.h"

namespace com {

namespace {

constexpr int kNormalWeight = 400, kBoldWeight = 700, kLeastBoldWeight = 600;

void SetStyle(draw::TFont& font, uint8_t style, bool on) {
  font.Style = static_cast<draw::TFontStyles>(on ? font.Style | style : font.Style & ~style);
}

// One property: its description, how it reads a font and how it changes one (a value already
// converted to its type).
struct FontProperty {
  DISPID id;
  const char16_t* name;
  VARTYPE type;
  VARIANT (*get)(const draw::TFont& font);
  HRESULT (*set)(draw::TFont& font, const VARIANT& value);
};

// The style bit is a template argument because the lambdas must capture nothing to convert to the
// plain function pointers of FontProperty.
template <uint8_t kStyle>
FontProperty StyleProperty(DISPID id, const char16_t* name) {
  return {id, name, VT_BOOL, [](const draw::TFont& f) { return VariantBool((f.Style & kStyle) != 0); },
          [](draw::TFont& f, const VARIANT& v) {
            SetStyle(f, kStyle, v.boolVal != VARIANT_FALSE);
            return S_OK;
          }};
}

// In the order a font is read from another object: the weight before Bold, so that an object's
// own Bold has the last word.
const std::vector<FontProperty>& FontProperties() {
  static const std::vector<FontProperty> list = {
      {fontid::Name, u"Name", VT_BSTR,
       [](const draw::TFont& f) { return VariantGbk(f.Name); },
       [](draw::TFont& f, const VARIANT& v) {
         f.Name = GbkFromBstr(v.bstrVal);
         return S_OK;
       }},
      {fontid::Size, u"Size", VT_I4,
       [](const draw::TFont& f) {
         // A nonzero Height wins over Size, and its sign is dropped: a Height of -15 gives 15 * 72
         // / 96 = 11.25, read as 11 points.
         const int points = f.Height != 0 ? static_cast<int>(std::lround(std::abs(f.Height) * 72.0 / 96.0)) : f.Size;
         return VariantI4(points);
       },
       [](draw::TFont& f, const VARIANT& v) {
         if (v.lVal < 1 || v.lVal > kMaxFontPoints) return E_INVALIDARG;
         f.Size = v.lVal;
         // Without this the getter would go on deriving the points from the old pixel height and
         // ignore the new Size.
         f.Height = 0;
         return S_OK;
       }},
      {fontid::Weight, u"Weight", VT_I2,
       [](const draw::TFont& f) {
         return VariantI2(static_cast<int16_t>((f.Style & draw::fsBold) ? kBoldWeight : kNormalWeight));
       },
       [](draw::TFont& f, const VARIANT& v) {
         if (v.iVal < 0 || v.iVal > 1000) return E_INVALIDARG;
         // Only the bold bit survives, not the number: 650 reads back as 700, and 500 as 400.
         SetStyle(f, draw::fsBold, v.iVal >= kLeastBoldWeight);
         return S_OK;
       }},
      StyleProperty<draw::fsBold>(fontid::Bold, u"Bold"),
      StyleProperty<draw::fsItalic>(fontid::Italic, u"Italic"),
      StyleProperty<draw::fsUnderline>(fontid::Underline, u"Underline"),
      StyleProperty<draw::fsStrikeOut>(fontid::Strikethrough, u"Strikethrough"),
      {fontid::Charset, u"Charset", VT_I2, [](const draw::TFont& f) { return VariantI2(static_cast<int16_t>(f.Charset)); },
       [](draw::TFont& f, const VARIANT& v) {
         if (v.iVal < 0 || v.iVal > 255) return E_INVALIDARG;
         f.Charset = v.iVal;
         return S_OK;
       }},
  };
  return list;
}

std::shared_ptr<const TypeLibDesc> FontLibrary() {
  static const std::shared_ptr<const TypeLibDesc> library = [] {
    auto lib = std::make_shared<TypeLibDesc>();
    lib->name = u"Font";
    lib->majorVersion = 1;
    lib->minorVersion = 0;
    lib->lcid = 0;
    lib->flags = 0;
    TypeDesc type;
    type.kind = TKIND_DISPATCH;
    type.guid = kFontDispId;
    type.name = u"IFontDisp";
    type.flags = TYPEFLAG_FDISPATCHABLE;
    for (const FontProperty& p : FontProperties()) type.properties.push_back({p.id, p.name, p.type, kRead | kWrite});
    lib->types = {type};
    return lib;
  }();
  return library;
}

class TFontObject final : public TDispatchObject<> {
 public:
  // Handlers() runs while the object is still being built, but it only stores lambdas that hold
  // `this`; the fonts are touched when a property is called. The 0 is the index of the library's
  // single type.
  explicit TFontObject(FontBinding binding)
      : binding_(std::move(binding)), table_(FontLibrary(), 0, Handlers()) {}

 protected:
  TDispatchTable& Table() override { return table_; }
  void* QueryOther(const GUID& iid) override { return iid == kFontDispId ? static_cast<IDispatch*>(this) : nullptr; }

 private:
  // The owner's font when it is there, else the one last seen.
  bool Refresh() { return binding_.read && binding_.read(font_); }

  std::vector<PropertyHandlers> Handlers() {
    std::vector<PropertyHandlers> list;
    for (const FontProperty& p : FontProperties()) {
      // Capturing `p` by reference is sound because it refers to an element of the static property
      // list, which is not changed after it is built and outlives this loop.
      list.push_back({p.id,
                      [this, &p](VARIANT* v) {
                        // The result is ignored on purpose: with the owner gone, the get answers
                        // from the font last seen.
                        Refresh();
                        *v = p.get(font_);
                        return S_OK;
                      },
                      [this, &p](const VARIANT& v) {
                        const bool owned = Refresh();
                        // The setter works on a copy, so a value out of range or a refusal by the
                        // owner leaves the cached font as it was.
                        draw::TFont changed = font_;
                        const HRESULT hr = p.set(changed, v);
                        if (Failed(hr)) return hr;
                        if (!owned || !binding_.write) {
                          font_ = changed;
                          return S_OK;
                        }
                        const HRESULT written = binding_.write(changed);
                        // Compared with S_OK rather than tested with Succeeded, since S_FALSE is a
                        // success code too but means that the owner refused the change.
                        if (written == S_OK) font_ = changed;
                        return written;
                      },
                      nullptr});
    }
    return list;
  }

  FontBinding binding_;
  draw::TFont font_;
  TDispatchTable table_;
};

}  // namespace

IDispatch* NewFontObject(FontBinding binding) { return new TFontObject(std::move(binding)); }

HRESULT ReadFontFrom(IDispatch& object, draw::TFont& font) {
  draw::TFont read = font;
  for (const FontProperty& p : FontProperties()) {
    const char16_t* names[] = {p.name};
    DISPID id = DISPID_UNKNOWN;
    // A name the object does not know is no error; that property keeps the caller's value.
    if (Failed(object.GetIDsOfNames(GUID_NULL, names, 1, 0, &id))) continue;
    VARIANT value, converted;
    VariantInit(&value);
    VariantInit(&converted);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    HRESULT hr = object.Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    // The setters read one fixed member of the variant, so the value must have the property's own
    // type first.
    if (Succeeded(hr)) hr = VariantChangeType(&converted, &value, p.type);
    if (Succeeded(hr)) hr = p.set(read, converted);
    // Both variants are cleared before the result is checked, so that a failure does not leak a
    // string they hold.
    VariantClear(&value);
    VariantClear(&converted);
    if (Failed(hr)) return hr;
  }
  // Reached only when every offered property was accepted, so the caller never sees a half-read
  // font.
  font = read;
  return S_OK;
}

}  // namespace com
