// The host's side of a control library, for the tests that load one as a page host does: dlopen,
// DllGetClassObject, the factory, then calls through the interfaces across the module boundary;
// and the host's sinks for property changes and events.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_library.h"
#include "platform/com/object.h"
#include "variant_holder.h"

namespace comtest {

using namespace com;

// The host's property-change sink: records what it was asked and told, and refuses edits of the
// properties it is told to refuse.
class TNotifySink final : public TComObject<IPropertyNotifySink> {
 public:
  HRESULT OnChanged(DISPID property) override {
    changed.push_back(property);
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID property) override {
    asked.push_back(property);
    return property == refuse ? S_FALSE : S_OK;
  }
  DISPID refuse = 0x7fffffff;
  std::vector<DISPID> asked;
  std::vector<DISPID> changed;
};

// The host's event sink: a dispatch object answering for the control's event interface. It
// records each event and adds 1 to the key of a key press.
class TEventSink final : public TComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, uint32_t, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const GUID&, const char16_t* const*, uint32_t, uint32_t, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT Invoke(DISPID member, const GUID&, uint32_t, uint16_t flags, DISPPARAMS* params, VARIANT*,
                 EXCEPINFO*, uint32_t*) override {
    events.push_back(member);
    if (member == 11 && params->cArgs == 1 && params->rgvarg[0].vt == (VT_BYREF | VT_I2)) {
      *params->rgvarg[0].piVal += 1;
    }
    return S_OK;
  }
  std::vector<DISPID> events;

 protected:
  void* QueryOther(const GUID& iid) override {
    return iid == DIID_ITavo3dXEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

// Loads the library at `path` and makes one object of its class.
class ControlClient : public ::testing::Test {
 protected:
  void Load(const char* path) {
    library_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    getClassObject_ = reinterpret_cast<DllGetClassObjectFunction>(dlsym(library_, "DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(library_, "DllCanUnloadNow"));
    ASSERT_NE(getClassObject_, nullptr);
    ASSERT_NE(canUnloadNow_, nullptr);
    TComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject_(CLSID_Tavo3dX, IClassFactory::kIid, factory.PutVoid()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, control_.PutVoid()), S_OK);
  }
  void TearDown() override {
    control_.Reset();
    if (library_ != nullptr) {
      EXPECT_EQ(canUnloadNow_(), S_OK) << "an object of the library is still alive";
      dlclose(library_);
    }
  }

  DISPID IdOf(const char16_t* name) {
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(control_->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), S_OK) << std::string(name, name + 1);
    return id;
  }

  // A script's assignment: Invoke with the value as the one argument named DISPID_PROPERTYPUT.
  HRESULT Put(DISPID id, const VARIANT& value, EXCEPINFO* exception = nullptr, uint32_t* argErr = nullptr) {
    VARIANT arg = value;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    return control_->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, exception, argErr);
  }
  HRESULT Get(DISPID id, Var* result) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return control_->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result->v, nullptr, nullptr);
  }

  TComPtr<IConnectionPoint> PointOf(const GUID& iid) {
    TComPtr<IConnectionPoint> point;
    EXPECT_EQ(control_.As<IConnectionPointContainer>()->FindConnectionPoint(iid, point.Put()), S_OK);
    return point;
  }

  void* library_ = nullptr;
  DllGetClassObjectFunction getClassObject_ = nullptr;
  DllCanUnloadNowFunction canUnloadNow_ = nullptr;
  TComPtr<IDispatch> control_;
};

}  // namespace comtest
