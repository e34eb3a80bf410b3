// The sample control library (see sample_control.h). Exports DllGetClassObject and
// DllCanUnloadNow; a version script hides everything else.
#include "sample_control.h"

#include <map>
#include <stdexcept>

#include "example_library.h"
#include "platform/com/connection.h"
#include "platform/com/dispatch.h"

namespace comtest {
namespace {

using namespace com;

// A dispatch call goes through Table() to dispatch_, which finds the property's handler by DISPID;
// the handler reads or writes values_. Vtable calls reach the methods directly. A failed FileName
// put by either route leaves its error in errors_, where TakeErrorInfo collects it.
class TSampleControl final
    : public TDispatchObject<ISampleControl, IConnectionPointContainer, IProvideClassInfo2, ISupportErrorInfo,
                             IInPlaceActivation> {
 public:
  // notify_ is given no limit on its sinks, while events_ takes five and refuses a sixth with
  // CONNECT_E_ADVISELIMIT.
  TSampleControl()
      : notify_(this, IPropertyNotifySink::kIid),
        events_(this, DIID_ITavo3dXEvents, 5),
        dispatch_(ExampleLibrary(), kInterfaceIndex, Handlers(), {}, &errors_) {}

  // The map destroys plain VARIANT structs without freeing what they own, so strings and object
  // references must be cleared here.
  ~TSampleControl() override {
    for (auto& [id, value] : values_) VariantClear(&value);
  }

  // ISampleControl
  // Fails as a load does: its error, a GBK message, escapes the body.
  HRESULT put_FileName(BSTR value) override {
    // Guard turns the exception into DISP_E_EXCEPTION and keeps its text in errors_. The lambda
    // needs its explicit HRESULT type because it has no return statement to deduce one from.
    return errors_.Guard(IID_ITavo3dX, kSampleSource, [&]() -> HRESULT {
      throw std::runtime_error("找不到文件 " + GbkFromBstr(value));
    });
  }
  HRESULT get_FileName(BSTR* value) override {
    // Clearing comes before the null check, so even a call that returns E_POINTER drops an earlier
    // failure.
    errors_.Clear();
    if (value == nullptr) return E_POINTER;
    *value = AllocBstr(u"");
    return S_OK;
  }
  HRESULT Fire(DISPID event) override {
    FireEvent(events_, event);
    return S_OK;
  }
  HRESULT PressKey(int16_t* key) override {
    if (key == nullptr) return E_POINTER;
    // The argument points at the caller's key, so each sink sees what the one before it left: five
    // sinks that each add 1 turn 'a' into 'a' + 5.
    VARIANT arg = VariantI2Ref(key);
    DISPPARAMS params{&arg, nullptr, 1, 0};
    FireEvent(events_, 11, &params);
    return S_OK;
  }

  // IConnectionPointContainer
  HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** point) override {
    return FindConnectionPointIn({&notify_, &events_}, iid, point);
  }

  // IProvideClassInfo2
  HRESULT GetClassInfo(ITypeInfo** info) override { return ClassInfoOf(ExampleLibrary(), CLSID_Tavo3dX, info); }
  HRESULT GetGUID(uint32_t kind, GUID* guid) override {
    return DefaultSourceOf(*ExampleLibrary(), CLSID_Tavo3dX, kind, guid);
  }

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(const GUID& iid) override {
    return iid == IID_ITavo3dX || iid == ISampleControl::kIid ? S_OK : S_FALSE;
  }
  HRESULT TakeErrorInfo(IErrorInfo** info) override { return errors_.Take(info); }

  // IInPlaceActivation: activation and deactivation reach the event sinks, as a window's do.
  HRESULT SetSite(uintptr_t parentWindow, const char16_t* pageAddress) override { return S_OK; }
  HRESULT Activate() override { return Fire(1); }
  HRESULT Deactivate() override { return Fire(7); }
  HRESULT SetSize(int32_t width, int32_t height) override { return S_OK; }

 protected:
  TDispatchTable& Table() override { return dispatch_; }

 private:
  // Every property is a stored value of its type; FileName behaves as the vtable accessors above.
  std::vector<PropertyHandlers> Handlers() {
    std::vector<PropertyHandlers> list;
    for (const PropertyDesc& p : ExampleLibrary()->types[kInterfaceIndex].properties) {
      const DISPID id = p.id;
      // FileName has no entry in values_ and bypasses NotifiedPut, so property sinks are never
      // asked about it.
      if (p.name == u"FileName") {
        list.push_back({id, [this](VARIANT* v) {
                          *v = VariantBstr(u"");
                          return S_OK;
                        },
                        [this](const VARIANT& v) { return put_FileName(v.bstrVal); }, nullptr});
        continue;
      }
      VARIANT initial;
      VariantInit(&initial);
      VARIANT empty;
      VariantInit(&empty);
      // An empty variant converts to the type's blank value, such as 0 for VT_I4 or "" for
      // VT_BSTR.
      if (Failed(VariantChangeType(&initial, &empty, p.type))) initial.vt = p.type;  // a null reference
      values_[id] = initial;
      // The copy runs only if no sink refuses; after a refusal the put returns S_FALSE and the old
      // value stays.
      auto put = [this, id](const VARIANT& v) {
        return NotifiedPut(notify_, id, [&] { return VariantCopy(&values_[id], &v); });
      };
      list.push_back({id, [this, id](VARIANT* v) { return VariantCopy(v, &values_[id]); }, put,
                      (p.access & kWriteRef) ? put : std::function<HRESULT(const VARIANT&)>()});
    }
    return list;
  }

  // Members are built in this order: dispatch_ must stay last, because its initializer calls
  // Handlers(), which fills values_, and takes the address of errors_.
  TErrorInfoStore errors_;
  std::map<DISPID, VARIANT> values_;
  TConnectionPoint notify_;
  TConnectionPoint events_;
  TDispatchTable dispatch_;
};

}  // namespace
}  // namespace comtest

extern "C" com::HRESULT DllGetClassObject(const com::GUID& classId, const com::GUID& iid, void** out) {
  return com::GetClassObject<comtest::TSampleControl>(comtest::CLSID_Tavo3dX, classId, iid, out);
}

// Gives S_FALSE while an object, a factory or a server lock is alive.
extern "C" com::HRESULT DllCanUnloadNow() { return com::CanUnloadModule(); }
