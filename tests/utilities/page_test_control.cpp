// The control that pagehost's tests host: the web player's class identifier, IDispatch with the
// properties Caption and FileName (and Failing, whose put fails with an exception), and
// IInPlaceActivation. It does nothing but record what it receives, one line each, which the test
// reads through PageTestControlRecord (an export of its own).
#include <string>

#include "platform/com/object.h"
#include "platform/core/gbk.h"

namespace {

using namespace com;

constexpr GUID kClassId = MakeGuid("{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}");
constexpr DISPID kFailing = 3;

std::string record;

void Record(const std::string& line) { record += line + "\n"; }

class TPageTestControl final : public TComObject<IDispatch, IInPlaceActivation> {
 public:
  ~TPageTestControl() override { Record("release"); }

  HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, uint32_t, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const GUID&, const char16_t* const* names, uint32_t count, uint32_t,
                        DISPID* ids) override {
    static const std::u16string_view kNames[] = {u"Caption", u"FileName", u"Failing"};
    for (uint32_t i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (DISPID id = 1; id <= 3; ++id) {
      if (EqualsIgnoringCase(std::u16string_view(names[0]), kNames[id - 1])) {
        ids[0] = id;
        return S_OK;
      }
    }
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID member, const GUID&, uint32_t, uint16_t flags, DISPPARAMS* params, VARIANT*,
                 EXCEPINFO* exception, uint32_t*) override {
    if (flags != DISPATCH_PROPERTYPUT || params == nullptr || params->cArgs != 1 || params->cNamedArgs != 1 ||
        params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT || params->rgvarg[0].vt != VT_BSTR)
      return DISP_E_PARAMNOTFOUND;
    static const char* const kNames[] = {"Caption", "FileName", "Failing"};
    Record(std::string("put ") + kNames[member - 1] + "=" + GbkFromBstr(params->rgvarg[0].bstrVal));
    if (member == kFailing) {
      if (exception != nullptr) {
        *exception = EXCEPINFO{};
        exception->bstrSource = AllocBstr(u"PageTestControl");
        exception->bstrDescription = BstrFromGbk("课件坏了: " + GbkFromBstr(params->rgvarg[0].bstrVal));
        exception->scode = E_FAIL;
      }
      return DISP_E_EXCEPTION;
    }
    return S_OK;
  }

  HRESULT SetSite(uintptr_t parentWindow, const char16_t* pageAddress) override {
    Record("site " + std::to_string(parentWindow) + " " + core::Utf16ToGbk(pageAddress ? pageAddress : u""));
    return S_OK;
  }
  HRESULT Activate() override {
    Record("activate");
    return S_OK;
  }
  HRESULT Deactivate() override {
    Record("deactivate");
    return S_OK;
  }
  HRESULT SetSize(int32_t width, int32_t height) override {
    Record("size " + std::to_string(width) + "x" + std::to_string(height));
    return S_OK;
  }
};

}  // namespace

extern "C" {
HRESULT DllGetClassObject(const GUID& classId, const GUID& iid, void** out) {
  return GetClassObject<TPageTestControl>(kClassId, classId, iid, out);
}
// What the control received since the last call, and forgotten.
const char* PageTestControlRecord() {
  static std::string taken;
  taken = std::move(record);
  record.clear();
  return taken.c_str();
}
}
