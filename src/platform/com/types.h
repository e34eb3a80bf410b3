// The plain data that crosses the component boundary: result codes, wide strings, the small
// variant, dispatch parameters and exception information. Both sides of the boundary (the control
// library and its host) are separate modules, each with its own copy of these helpers, so every
// piece of memory handed across is allocated with malloc and freed with free.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace com {

// ---- Result codes --------------------------------------------------------------------------------

using HRESULT = int32_t;

constexpr HRESULT MakeResult(uint32_t code) { return static_cast<HRESULT>(code); }
constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeResult(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = MakeResult(0x80004002u);
inline constexpr HRESULT E_POINTER = MakeResult(0x80004003u);
inline constexpr HRESULT E_ABORT = MakeResult(0x80004004u);
inline constexpr HRESULT E_FAIL = MakeResult(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = MakeResult(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = MakeResult(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = MakeResult(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeResult(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeResult(0x80040111u);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeResult(0x80020001u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeResult(0x80020003u);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeResult(0x80020004u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeResult(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeResult(0x80020006u);
inline constexpr HRESULT DISP_E_NONAMEDARGS = MakeResult(0x80020007u);
inline constexpr HRESULT DISP_E_BADVARTYPE = MakeResult(0x80020008u);
inline constexpr HRESULT DISP_E_EXCEPTION = MakeResult(0x80020009u);
inline constexpr HRESULT DISP_E_OVERFLOW = MakeResult(0x8002000Au);
inline constexpr HRESULT DISP_E_BADINDEX = MakeResult(0x8002000Bu);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeResult(0x8002000Eu);
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeResult(0x8002802Bu);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = MakeResult(0x80040200u);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = MakeResult(0x80040201u);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeResult(0x80040202u);
// Self-registration failures share their numbers with the two connection codes above.
inline constexpr HRESULT SELFREG_E_TYPELIB = MakeResult(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = MakeResult(0x80040201u);

// ---- Wide strings --------------------------------------------------------------------------------

// A wide string: UTF-16 characters preceded by their length in bytes (a uint32 just before the
// first character) and followed by a 0. The pointer points at the first character; a null
// pointer is the empty string. Allocated with malloc as one block, so whichever module holds it
// last can free it.
using BSTR = char16_t*;

BSTR SysAllocString(const char16_t* text);
BSTR SysAllocStringLen(const char16_t* text, uint32_t length);  // text may be null: zeros
void SysFreeString(BSTR text);
uint32_t SysStringLen(const char16_t* text);  // in characters; 0 for null

// Helpers on this module's side of the boundary.
BSTR AllocBstr(std::u16string_view text);
std::u16string_view BstrView(const char16_t* text);
BSTR BstrFromGbk(std::string_view gbk);
std::string GbkFromBstr(const char16_t* text);
// Names of members and parameters compare as the dispatch interface compares them: ASCII letters
// without regard to case, everything else exactly.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

// ---- The variant ---------------------------------------------------------------------------------

struct IUnknown;
struct IDispatch;

using VARTYPE = uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_BYREF = 0x4000;

using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// The tag `vt` says which member holds the value. A variant owns its string and its interface
// reference; VT_BYREF | VT_I2 points at a short that the caller owns (a key passed in and out).
struct VARIANT {
  VARTYPE vt;
  uint16_t reserved1;
  uint16_t reserved2;
  uint16_t reserved3;
  union {
    int16_t iVal;
    int32_t lVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IDispatch* pdispVal;
    IUnknown* punkVal;
    int16_t* piVal;
  };
};

void VariantInit(VARIANT* v);
// Frees what the variant owns (string, interface reference) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* v);
// dest := a copy of src (its own string, its own reference); dest is cleared first.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// dest := src converted to `vt`, as the dispatch interface converts arguments: between the
// integers, the flag (nonzero is true, true is -1) and decimal text ("True"/"False" for the flag);
// an empty variant gives 0, false or ""; a dispatch or unknown reference only to its own kind (or
// a dispatch to unknown). VT_BYREF | VT_I2 is read through its pointer. Failing results:
// DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW (a number outside a short); dest is then left as it was.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, VARTYPE vt);

// Variant makers for this module's side (the caller owns the result).
VARIANT VariantI2(int16_t value);
VARIANT VariantI4(int32_t value);
VARIANT VariantBool(bool value);
VARIANT VariantBstr(std::u16string_view text);
VARIANT VariantGbk(std::string_view gbk);  // a BSTR of the GBK text
VARIANT VariantDispatch(IDispatch* value);  // adds a reference
VARIANT VariantUnknown(IUnknown* value);    // adds a reference
VARIANT VariantI2Ref(int16_t* value);

// ---- Dispatch calls ------------------------------------------------------------------------------

using DISPID = int32_t;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID MEMBERID_NIL = -1;

// Invoke's kind of call (the flags combine: a script's read of a name may be method or get).
inline constexpr uint16_t DISPATCH_METHOD = 1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
inline constexpr uint16_t DISPATCH_PROPERTYPUTREF = 8;

// Arguments of a call, the last argument first (rgvarg[0] is the last one). A property put passes
// its value as one argument named DISPID_PROPERTYPUT.
struct DISPPARAMS {
  VARIANT* rgvarg;
  DISPID* rgdispidNamedArgs;
  uint32_t cArgs;
  uint32_t cNamedArgs;
};

// What a failed call (DISP_E_EXCEPTION) tells its caller: the source (a program identifier), the
// description, and the failure's own result code. The caller frees the strings
// (ClearExcepInfo).
struct EXCEPINFO {
  uint16_t wCode;
  uint16_t wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  uint32_t dwHelpContext;
  HRESULT scode;
};

void ClearExcepInfo(EXCEPINFO* info);

}  // namespace com
