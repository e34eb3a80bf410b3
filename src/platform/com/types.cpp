/*
 * Implements the strings and variants passed across the component boundary, with explicit
 * ownership. A string is one malloc block reached through a pointer past its length prefix, so
 * allocation, length and release must agree on that layout. Variants are plain structs without
 * destructors: the makers produce owned values, VariantClear releases them, and VariantCopy and
 * VariantChangeType build a complete result before they touch the destination. Integer and flag
 * conversions go through IntegerOf, which widens to 64 bits so that range checks come before
 * narrowing.
 */
#include "platform/com/types.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/com/interfaces.h"
#include "platform/core/gbk.h"

namespace com {

// ---- Wide strings --------------------------------------------------------------------------------

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
  const size_t bytes = size_t{length} * sizeof(char16_t);
  // The byte count must fit the 32-bit prefix, with room left for the prefix and the terminator.
  // "abc" takes 4 + 6 + 2 = 12 bytes and stores 6.
  if (bytes > UINT32_MAX - 8) return nullptr;
  void* block = std::malloc(sizeof(uint32_t) + bytes + sizeof(char16_t));
  if (block == nullptr) return nullptr;
  const uint32_t prefix = static_cast<uint32_t>(bytes);
  std::memcpy(block, &prefix, sizeof prefix);
  auto* chars = reinterpret_cast<char16_t*>(static_cast<char*>(block) + sizeof(uint32_t));
  if (text != nullptr) {
    std::memcpy(chars, text, bytes);
  } else {
    std::memset(chars, 0, bytes);
  }
  chars[length] = 0;
  return chars;
}

// Stops at the first 0 character; text with embedded zeros needs SysAllocStringLen. Null stays
// null.
BSTR SysAllocString(const char16_t* text) {
  if (text == nullptr) return nullptr;
  return SysAllocStringLen(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text) {
  // The block starts 4 bytes before the characters, so `text` must come from SysAllocStringLen or
  // share its layout; a literal or a pointer into the middle of a string would break free.
  if (text != nullptr) std::free(reinterpret_cast<char*>(text) - sizeof(uint32_t));
}

uint32_t SysStringLen(const char16_t* text) {
  if (text == nullptr) return 0;
  uint32_t bytes;
  // Reads the stored length instead of scanning, so embedded zeros count as characters.
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof(uint32_t), sizeof bytes);
  return bytes / sizeof(char16_t);
}

// An empty view gives an allocated string of length 0, not null; null means that the allocation
// failed.
BSTR AllocBstr(std::u16string_view text) {
  return SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
}

// The view borrows the characters and must not be used after the string is freed.
std::u16string_view BstrView(const char16_t* text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

BSTR BstrFromGbk(std::string_view gbk) { return AllocBstr(core::GbkToUtf16(gbk)); }

std::string GbkFromBstr(const char16_t* text) { return core::Utf16ToGbk(BstrView(text)); }

// ---- The variant ---------------------------------------------------------------------------------

void VariantInit(VARIANT* v) {
  // Overwrites without releasing, which suits raw memory; a variant that already owns something
  // needs VariantClear instead.
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (v == nullptr) return E_POINTER;
  switch (v->vt) {
    case VT_BSTR:
      SysFreeString(v->bstrVal);
      break;
    case VT_DISPATCH:
      if (v->pdispVal != nullptr) v->pdispVal->Release();
      break;
    case VT_UNKNOWN:
      if (v->punkVal != nullptr) v->punkVal->Release();
      break;
    // Numbers, flags and by-reference shorts own nothing, so there is nothing to release.
    default:
      break;
  }
  // Resetting the tag makes a second clear harmless.
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (dest == nullptr || src == nullptr) return E_POINTER;
  if (dest == src) return S_OK;
  // The bitwise copy suffices for plain values and by-reference pointers; strings and references
  // get their own ownership below.
  VARIANT copy = *src;
  switch (src->vt) {
    case VT_BSTR:
      if (src->bstrVal != nullptr) {
        copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
      }
      break;
    case VT_DISPATCH:
      if (copy.pdispVal != nullptr) copy.pdispVal->AddRef();
      break;
    case VT_UNKNOWN:
      if (copy.punkVal != nullptr) copy.punkVal->AddRef();
      break;
    default:
      break;
  }
  // Cleared after the copy is complete: a failed allocation leaves dest intact, and the AddRef
  // above comes before this Release, which matters when both hold the same object.
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

namespace {

// The integer a variant holds or spells; DISP_E_TYPEMISMATCH when it is none.
HRESULT IntegerOf(const VARIANT& v, int64_t* out) {
  switch (v.vt) {
    case VT_EMPTY:
      *out = 0;
      return S_OK;
    case VT_I2:
      *out = v.iVal;
      return S_OK;
    case VT_I4:
      *out = v.lVal;
      return S_OK;
    // A true flag becomes the integer -1, not 1.
    case VT_BOOL:
      *out = v.boolVal != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case VT_BSTR: {
      // Decimal text with an optional sign, blanks around it allowed.
      const std::string text = GbkFromBstr(v.bstrVal);
      size_t begin = text.find_first_not_of(' ');
      size_t end = text.find_last_not_of(' ');
      // Empty or blank text is a mismatch, unlike an empty variant, which counts as 0.
      if (begin == std::string::npos) return DISP_E_TYPEMISMATCH;
      const char* first = text.data() + begin;
      const char* last = text.data() + end + 1;
      // from_chars accepts a minus sign but not a plus, so the plus is skipped here.
      if (*first == '+') ++first;
      int64_t value = 0;
      const auto [ptr, ec] = std::from_chars(first, last, value);
      if (ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
      // The number must reach the end of the trimmed text: "12a" and "1.5" are mismatches.
      if (ec != std::errc() || ptr != last) return DISP_E_TYPEMISMATCH;
      // Catches text that fits 64 bits but not 32, such as "3000000000".
      if (value < INT32_MIN || value > INT32_MAX) return DISP_E_OVERFLOW;
      *out = value;
      return S_OK;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

}  // namespace

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  // Equal lengths also keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, VARTYPE vt) {
  if (dest == nullptr || src == nullptr) return E_POINTER;
  // A borrowed bitwise copy that must not be cleared; src still owns the string or reference.
  VARIANT from = *src;
  if (src->vt == (VT_BYREF | VT_I2)) {
    if (src->piVal == nullptr) return E_POINTER;
    // From here on, a short passed by reference converts like a plain VT_I2.
    from = VariantI2(*src->piVal);
  }
  VARIANT result;
  VariantInit(&result);
  switch (vt) {
    case VT_I2:
    case VT_I4: {
      int64_t value = 0;
      const HRESULT hr = IntegerOf(from, &value);
      if (Failed(hr)) return hr;
      if (vt == VT_I2) {
        // 40000 fits VT_I4 but overflows here.
        if (value < INT16_MIN || value > INT16_MAX) return DISP_E_OVERFLOW;
        result = VariantI2(static_cast<int16_t>(value));
      } else {
        if (value < INT32_MIN || value > INT32_MAX) return DISP_E_OVERFLOW;
        result = VariantI4(static_cast<int32_t>(value));
      }
      break;
    }
    case VT_BOOL: {
      // The words must match whole, without blanks around them. Other text has to be a number: "2"
      // is true, "yes" a mismatch.
      if (from.vt == VT_BSTR && EqualsIgnoringCase(BstrView(from.bstrVal), u"true")) {
        result = VariantBool(true);
      } else if (from.vt == VT_BSTR && EqualsIgnoringCase(BstrView(from.bstrVal), u"false")) {
        result = VariantBool(false);
      } else {
        int64_t value = 0;
        const HRESULT hr = IntegerOf(from, &value);
        if (Failed(hr)) return hr;
        result = VariantBool(value != 0);
      }
      break;
    }
    case VT_BSTR: {
      switch (from.vt) {
        case VT_EMPTY:
          result = VariantBstr(u"");
          break;
        case VT_BSTR:
          result = VariantBstr(BstrView(from.bstrVal));
          break;
        case VT_BOOL:
          result = VariantBstr(from.boolVal != 0 ? u"True" : u"False");
          break;
        case VT_I2:
        case VT_I4: {
          int64_t value = 0;
          // The result can be ignored because these two tags cannot fail.
          IntegerOf(from, &value);
          const std::string text = std::to_string(value);
          // Digits and the minus sign are ASCII, so widening each char gives correct UTF-16.
          result = VariantBstr(std::u16string(text.begin(), text.end()));
          break;
        }
        default:
          return DISP_E_TYPEMISMATCH;
      }
      break;
    }
    case VT_DISPATCH:
      // No interface is queried for: a VT_UNKNOWN source is refused even if its object supports
      // dispatch.
      if (from.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
      result = VariantDispatch(from.pdispVal);
      break;
    case VT_UNKNOWN:
      if (from.vt == VT_UNKNOWN) {
        result = VariantUnknown(from.punkVal);
      } else if (from.vt == VT_DISPATCH) {
        result = VariantUnknown(from.pdispVal);
      } else {
        return DISP_E_TYPEMISMATCH;
      }
      break;
    default:
      return DISP_E_BADVARTYPE;
  }
  // The result already has its own string or reference, so dest may be the same variant as src.
  VariantClear(dest);
  *dest = result;
  return S_OK;
}

namespace {

// An empty variant tagged `vt`, for the maker to fill in.
VARIANT Tagged(VARTYPE vt) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  return v;
}

}  // namespace

VARIANT VariantI2(int16_t value) {
  VARIANT v = Tagged(VT_I2);
  v.iVal = value;
  return v;
}

VARIANT VariantI4(int32_t value) {
  VARIANT v = Tagged(VT_I4);
  v.lVal = value;
  return v;
}

VARIANT VariantBool(bool value) {
  VARIANT v = Tagged(VT_BOOL);
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT VariantBstr(std::u16string_view text) {
  VARIANT v = Tagged(VT_BSTR);
  v.bstrVal = AllocBstr(text);
  return v;
}

VARIANT VariantGbk(std::string_view gbk) {
  VARIANT v = Tagged(VT_BSTR);
  v.bstrVal = BstrFromGbk(gbk);
  return v;
}

VARIANT VariantDispatch(IDispatch* value) {
  VARIANT v = Tagged(VT_DISPATCH);
  v.pdispVal = value;
  if (value != nullptr) value->AddRef();
  return v;
}

VARIANT VariantUnknown(IUnknown* value) {
  VARIANT v = Tagged(VT_UNKNOWN);
  v.punkVal = value;
  if (value != nullptr) value->AddRef();
  return v;
}

// Stores the pointer alone; the short must outlive the variant, and VariantClear leaves it
// untouched.
VARIANT VariantI2Ref(int16_t* value) {
  VARIANT v = Tagged(VT_BYREF | VT_I2);
  v.piVal = value;
  return v;
}

// The string fields must be null or owned strings on entry. Resetting the struct afterwards allows
// a repeated call.
void ClearExcepInfo(EXCEPINFO* info) {
  if (info == nullptr) return;
  SysFreeString(info->bstrSource);
  SysFreeString(info->bstrDescription);
  SysFreeString(info->bstrHelpFile);
  *info = EXCEPINFO{};
}

}  // namespace com
