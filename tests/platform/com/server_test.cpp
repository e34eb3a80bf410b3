// The sample control library, loaded as a page host loads a control: dlopen, DllGetClassObject,
// the factory, then every call through the interfaces across the module boundary.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_client.h"
#include "example_library.h"
#include "expected_properties.h"
#include "platform/com/object.h"
#include "sample_control.h"

using namespace com;
using namespace comtest;

namespace {

class SampleControl : public ControlClient {
 protected:
  void SetUp() override { Load(TAVO_SAMPLE_CONTROL); }
};

}  // namespace

TEST_F(SampleControl, FactoryServesItsClassOnlyAndTheLibraryStaysWhileAnythingLives) {
  // Another class identifier is not served.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject_(IID_ITavo3dX, IClassFactory::kIid, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);

  TComPtr<IClassFactory> factory;
  ASSERT_EQ(getClassObject_(CLSID_Tavo3dX, IClassFactory::kIid, factory.PutVoid()), S_OK);
  TComPtr<IUnknown> object;
  EXPECT_EQ(factory->CreateInstance(control_.Get(), IUnknown::kIid, object.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IClassFactory::kIid, object.PutVoid()), E_NOINTERFACE);
  EXPECT_FALSE(object);

  // The object of SetUp, the factory and a server lock each keep the library loaded.
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  control_.Reset();
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  ASSERT_EQ(factory->LockServer(1), S_OK);
  factory.Reset();
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  // The lock alone is left; a new factory undoes it.
  ASSERT_EQ(getClassObject_(CLSID_Tavo3dX, IClassFactory::kIid, factory.PutVoid()), S_OK);
  ASSERT_EQ(factory->LockServer(0), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, ISampleControl::kIid, object.PutVoid()), S_OK);
  factory.Reset();
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  EXPECT_EQ(object->Release(), 0u);  // the last reference
  object.Detach();
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

TEST_F(SampleControl, EveryInterfaceIsOneObjectAndReferencesReachZero) {
  TComPtr<IUnknown> identity = control_.As<IUnknown>();
  for (const GUID& iid : {IDispatch::kIid, ISampleControl::kIid, IConnectionPointContainer::kIid,
                          IProvideClassInfo::kIid, IProvideClassInfo2::kIid, ISupportErrorInfo::kIid,
                          IInPlaceActivation::kIid}) {
    TComPtr<IUnknown> face;
    ASSERT_EQ(control_->QueryInterface(iid, face.PutVoid()), S_OK) << FormatGuid(iid);
    EXPECT_EQ(face.As<IUnknown>().Get(), identity.Get()) << FormatGuid(iid);
  }
  TComPtr<IUnknown> none;
  EXPECT_EQ(control_->QueryInterface(IClassFactory::kIid, none.PutVoid()), E_NOINTERFACE);
  EXPECT_EQ(control_->QueryInterface(IUnknown::kIid, nullptr), E_POINTER);

  // A connection point answers for its owner's references: holding it keeps the object.
  TComPtr<IConnectionPoint> point = PointOf(IPropertyNotifySink::kIid);
  TComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(point->GetConnectionPointContainer(container.Put()), S_OK);
  EXPECT_EQ(container.As<IUnknown>().Get(), identity.Get());
  container.Reset();
  TComPtr<IConnectionPoint> noPoint;
  EXPECT_EQ(control_.As<IConnectionPointContainer>()->FindConnectionPoint(IID_ITavo3dX, noPoint.Put()),
            CONNECT_E_NOCONNECTION);

  // Releasing every reference deletes the object; the count Release returns reaches zero.
  control_.Reset();
  IUnknown* last = identity.Detach();
  IConnectionPoint* raw = point.Detach();
  EXPECT_EQ(raw->Release(), 1u);  // the point's reference was its owner's
  EXPECT_EQ(last->Release(), 0u);
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

TEST_F(SampleControl, NamesToDispidsIgnoringCase) {
  for (const ExpectedProperty& p : kExpectedProperties) {
    std::u16string upper(p.name);
    for (char16_t& c : upper) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    for (const std::u16string& name : {std::u16string(p.name), upper}) {
      const char16_t* names[] = {name.c_str()};
      DISPID id = 0;
      EXPECT_EQ(control_->GetIDsOfNames(GUID_NULL, names, 1, 0x0409, &id), S_OK);
      EXPECT_EQ(id, p.dispid) << std::string(name.begin(), name.end());
    }
  }
  // An unknown name, and an unknown parameter name of a known member.
  const char16_t* unknown[] = {u"Url"};
  DISPID id = 0;
  EXPECT_EQ(control_->GetIDsOfNames(GUID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  const char16_t* withParam[] = {u"Caption", u"Value2"};
  DISPID ids[2];
  EXPECT_EQ(control_->GetIDsOfNames(GUID_NULL, withParam, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], -518);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);

  // The dispatch type information is the interface's, with the hidden flags a browser reads.
  uint32_t count = 0;
  ASSERT_EQ(control_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  TComPtr<ITypeInfo> info;
  ASSERT_EQ(control_->GetTypeInfo(0, 0, info.Put()), S_OK);
  TYPEATTR attr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(attr.guid == IID_ITavo3dX);
  for (uint32_t i = 0; i < attr.cFuncs; ++i) {
    FUNCDESC f;
    ASSERT_EQ(info->GetFuncDesc(i, &f), S_OK);
    for (const ExpectedProperty& p : kExpectedProperties) {
      if (p.dispid == f.memid) {
        EXPECT_EQ((f.wFuncFlags & FUNCFLAG_FHIDDEN) != 0, p.hidden) << f.memid;
      }
    }
  }
  TComPtr<ITypeInfo> other;
  EXPECT_EQ(control_->GetTypeInfo(1, 0, other.Put()), DISP_E_BADINDEX);
}

TEST_F(SampleControl, InvokeConvertsValuesAndChecksTheCall) {
  struct Case {
    const char* what;
    DISPID id;
    VARIANT value;
    HRESULT hr;
    VARTYPE readType;   // what a get then gives (when hr is S_OK)
    int32_t readInt;    // for integers and flags
    const char16_t* readText;
  };
  const Case cases[] = {
      {"short into a long", 5, VariantI2(3), S_OK, VT_I4, 3, nullptr},
      {"text into a long", 5, VariantBstr(u"12"), S_OK, VT_I4, 12, nullptr},
      {"long into a flag", 9, VariantI4(1), S_OK, VT_BOOL, VARIANT_TRUE, nullptr},
      {"text into a flag", 2, VariantBstr(u"true"), S_OK, VT_BOOL, VARIANT_TRUE, nullptr},
      {"long into a short", 15, VariantI4(-2), S_OK, VT_I2, -2, nullptr},
      {"long into text", -518, VariantI4(7), S_OK, VT_BSTR, 0, u"7"},
      {"text into text", -518, VariantBstr(u"http://127.0.0.1/课件.htm"), S_OK, VT_BSTR, 0, u"http://127.0.0.1/课件.htm"},
      {"words into a long", 5, VariantBstr(u"wide"), DISP_E_TYPEMISMATCH, 0, 0, nullptr},
      {"a long outside a short", 15, VariantI4(70000), DISP_E_OVERFLOW, 0, 0, nullptr},
      {"a reference into a long", 7, VariantDispatch(nullptr), DISP_E_TYPEMISMATCH, 0, 0, nullptr},
      {"a put of a read-only property", 10, VariantBool(true), DISP_E_MEMBERNOTFOUND, 0, 0, nullptr},
      {"a put of no property", 99, VariantI4(1), DISP_E_MEMBERNOTFOUND, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    Var value(c.value);
    uint32_t argErr = 77;
    EXPECT_EQ(Put(c.id, value.v, nullptr, &argErr), c.hr) << c.what;
    if (c.hr == DISP_E_TYPEMISMATCH || c.hr == DISP_E_OVERFLOW) {
      EXPECT_EQ(argErr, 0u) << c.what;
    }
    if (c.hr != S_OK) continue;
    Var read;
    ASSERT_EQ(Get(c.id, &read), S_OK) << c.what;
    ASSERT_EQ(read.v.vt, c.readType) << c.what;
    if (c.readType == VT_BSTR) {
      EXPECT_EQ(BstrView(read.v.bstrVal), c.readText) << c.what;
    } else {
      EXPECT_EQ(c.readType == VT_I2 ? read.v.iVal : c.readType == VT_BOOL ? read.v.boolVal : read.v.lVal,
                c.readInt)
          << c.what;
    }
  }
  // A failed put changed nothing: BorderWidth keeps 12.
  Var width;
  ASSERT_EQ(Get(5, &width), S_OK);
  EXPECT_EQ(width.v.lVal, 12);

  // Wrong shapes of call.
  Var one(VariantI4(1));
  VARIANT two[2] = {VariantI4(1), VariantI4(2)};
  DISPID named[2] = {DISPID_PROPERTYPUT, DISPID_PROPERTYPUT};
  DISPPARAMS twoArgs{two, named, 2, 1};
  EXPECT_EQ(control_->Invoke(5, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &twoArgs, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  DISPPARAMS unnamed{&one.v, nullptr, 1, 0};
  EXPECT_EQ(control_->Invoke(5, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr, nullptr),
            DISP_E_PARAMNOTFOUND);
  Var read;
  EXPECT_EQ(control_->Invoke(5, GUID_NULL, 0, DISPATCH_PROPERTYGET, &unnamed, &read.v, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(control_->Invoke(5, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &none, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(control_->Invoke(5, GUID_NULL, 0, DISPATCH_METHOD, &none, &read.v, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  // Only Font is put by reference.
  DISPPARAMS byRef{&one.v, named, 1, 1};
  EXPECT_EQ(control_->Invoke(5, GUID_NULL, 0, DISPATCH_PROPERTYPUTREF, &byRef, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(control_->Invoke(5, IID_ITavo3dX, 0, DISPATCH_PROPERTYGET, &none, &read.v, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
  EXPECT_EQ(Get(5, &read), S_OK);
  EXPECT_EQ(read.v.lVal, 12);
}

TEST_F(SampleControl, FontTakesAReferenceByPutAndByPutRef) {
  // Any dispatch object of the host stands for a font.
  const auto fontDisp = TComPtr<TEventSink>::Adopt(new TEventSink);
  Var value(VariantDispatch(fontDisp.Get()));
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value.v, &named, 1, 1};
  ASSERT_EQ(control_->Invoke(-512, GUID_NULL, 0, DISPATCH_PROPERTYPUTREF, &params, nullptr, nullptr, nullptr), S_OK);
  Var read;
  ASSERT_EQ(Get(-512, &read), S_OK);
  ASSERT_EQ(read.v.vt, VT_DISPATCH);
  EXPECT_EQ(read.v.pdispVal, static_cast<IDispatch*>(fontDisp.Get()));
  // A put of another value replaces it; a text is no font.
  Var null;
  null.v.vt = VT_DISPATCH;
  EXPECT_EQ(Put(-512, null.v), S_OK);
  Var text(VariantBstr(u"宋体"));
  EXPECT_EQ(Put(-512, text.v), DISP_E_TYPEMISMATCH);
  Var after;
  ASSERT_EQ(Get(-512, &after), S_OK);
  EXPECT_EQ(after.v.vt, VT_DISPATCH);
  EXPECT_EQ(after.v.pdispVal, nullptr);
}

TEST_F(SampleControl, FailedPutCarriesErrorInformationBothWays) {
  // Through Invoke: DISP_E_EXCEPTION with the description and the source.
  Var name(VariantBstr(u"missing.wv3"));
  EXCEPINFO exception{};
  ASSERT_EQ(Put(16, name.v, &exception), DISP_E_EXCEPTION);
  EXPECT_EQ(BstrView(exception.bstrSource), kSampleSource);
  EXPECT_EQ(BstrView(exception.bstrDescription), std::u16string(kSampleMissingFile) + u" missing.wv3");
  EXPECT_EQ(exception.scode, DISP_E_EXCEPTION);
  ClearExcepInfo(&exception);

  // The same failure stays with the object for the error channel, naming the interface.
  const auto errors = control_.As<ISupportErrorInfo>();
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_ITavo3dX), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IConnectionPointContainer::kIid), S_FALSE);
  TComPtr<IErrorInfo> info;
  ASSERT_EQ(errors->TakeErrorInfo(info.Put()), S_OK);
  GUID iid;
  ASSERT_EQ(info->GetGUID(&iid), S_OK);
  EXPECT_TRUE(iid == IID_ITavo3dX);
  // Taken once: the slot is empty afterwards.
  TComPtr<IErrorInfo> again;
  EXPECT_EQ(errors->TakeErrorInfo(again.Put()), S_FALSE);
  EXPECT_FALSE(again);

  // Through the vtable: the result, then the channel.
  const auto sample = control_.As<ISampleControl>();
  BSTR other = AllocBstr(u"其他.wv3");
  EXPECT_EQ(sample->put_FileName(other), DISP_E_EXCEPTION);
  SysFreeString(other);
  ASSERT_EQ(errors->TakeErrorInfo(info.Put()), S_OK);
  BSTR source = nullptr, description = nullptr;
  ASSERT_EQ(info->GetSource(&source), S_OK);
  ASSERT_EQ(info->GetDescription(&description), S_OK);
  EXPECT_EQ(BstrView(source), kSampleSource);
  EXPECT_EQ(BstrView(description), std::u16string(kSampleMissingFile) + u" 其他.wv3");
  SysFreeString(source);
  SysFreeString(description);

  // A call that succeeds clears what a failure left: a get leaves nothing to take.
  EXPECT_EQ(sample->put_FileName(nullptr), DISP_E_EXCEPTION);  // null is the empty string
  Var read;
  ASSERT_EQ(Get(16, &read), S_OK);
  EXPECT_EQ(BstrView(read.v.bstrVal), u"");
  EXPECT_EQ(errors->TakeErrorInfo(info.Put()), S_FALSE);
}

TEST_F(SampleControl, RefusedEditChangesNothingAndNotifiesNobody) {
  auto point = PointOf(IPropertyNotifySink::kIid);
  // Any number of property sinks may connect; the second comes to refuse Caption.
  std::vector<TComPtr<TNotifySink>> sinks;
  std::vector<uint32_t> cookies;
  for (int i = 0; i < 7; ++i) {
    sinks.push_back(TComPtr<TNotifySink>::Adopt(new TNotifySink));
    uint32_t cookie = 0;
    ASSERT_EQ(point->Advise(sinks.back().Get(), &cookie), S_OK) << i;
    cookies.push_back(cookie);
  }
  Var caption(VariantBstr(u"file:///a.htm"));
  ASSERT_EQ(Put(-518, caption.v), S_OK);
  sinks[1]->refuse = -518;
  Var first(VariantBstr(u"http://127.0.0.1/b.htm"));
  EXPECT_EQ(Put(-518, first.v), S_FALSE);
  Var read;
  ASSERT_EQ(Get(-518, &read), S_OK);
  EXPECT_EQ(BstrView(read.v.bstrVal), u"file:///a.htm");
  // The first sink was asked twice and told once; the refusal stopped the asking there.
  EXPECT_EQ(sinks[0]->asked, (std::vector<DISPID>{-518, -518}));
  EXPECT_EQ(sinks[0]->changed, (std::vector<DISPID>{-518}));
  EXPECT_EQ(sinks[2]->asked, (std::vector<DISPID>{-518}));

  // A FileName put asks nobody.
  Var name(VariantBstr(u"x.wv3"));
  EXPECT_EQ(Put(16, name.v), DISP_E_EXCEPTION);
  EXPECT_EQ(sinks[0]->asked.size(), 2u);

  // A sink that disconnects is asked no more; a wrong cookie names no connection.
  ASSERT_EQ(point->Unadvise(cookies[1]), S_OK);
  EXPECT_EQ(point->Unadvise(cookies[1]), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(Put(-518, first.v), S_OK);
  EXPECT_EQ(sinks[1]->asked.size(), 2u);
  EXPECT_EQ(sinks[2]->changed, (std::vector<DISPID>{-518, -518}));
  for (size_t i = 0; i < cookies.size(); ++i) {
    if (i != 1) {
      EXPECT_EQ(point->Unadvise(cookies[i]), S_OK);
    }
  }
}

TEST_F(SampleControl, EventPointTakesFiveSinksAndFiresEachInTurn) {
  auto point = PointOf(DIID_ITavo3dXEvents);
  GUID iid;
  ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(iid == DIID_ITavo3dXEvents);

  // A sink without the event interface cannot connect.
  const auto notify = TComPtr<TNotifySink>::Adopt(new TNotifySink);
  uint32_t cookie = 99;
  EXPECT_EQ(point->Advise(notify.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);

  std::vector<TComPtr<TEventSink>> sinks;
  std::vector<uint32_t> cookies;
  for (int i = 0; i < 5; ++i) {
    sinks.push_back(TComPtr<TEventSink>::Adopt(new TEventSink));
    ASSERT_EQ(point->Advise(sinks.back().Get(), &cookie), S_OK) << i;
    cookies.push_back(cookie);
  }
  const auto sixth = TComPtr<TEventSink>::Adopt(new TEventSink);
  EXPECT_EQ(point->Advise(sixth.Get(), &cookie), CONNECT_E_ADVISELIMIT);

  // Activation and deactivation reach every sink; each sink adds 1 to the key in turn.
  const auto activation = control_.As<IInPlaceActivation>();
  ASSERT_EQ(activation->SetSite(0, u"http://127.0.0.1/课件.htm"), S_OK);
  ASSERT_EQ(activation->Activate(), S_OK);
  int16_t key = 'a';
  ASSERT_EQ(control_.As<ISampleControl>()->PressKey(&key), S_OK);
  EXPECT_EQ(key, 'a' + 5);
  ASSERT_EQ(activation->Deactivate(), S_OK);
  for (const auto& sink : sinks) EXPECT_EQ(sink->events, (std::vector<DISPID>{1, 11, 7}));
  EXPECT_TRUE(sixth->events.empty());

  // Once one sink leaves, the sixth gets its place.
  ASSERT_EQ(point->Unadvise(cookies[2]), S_OK);
  ASSERT_EQ(point->Advise(sixth.Get(), &cookie), S_OK);
  ASSERT_EQ(control_.As<ISampleControl>()->Fire(2), S_OK);
  EXPECT_EQ(sixth->events, (std::vector<DISPID>{2}));
  EXPECT_EQ(sinks[2]->events.size(), 3u);
  // Sinks still connected are released with the object (ASan reports a leak otherwise).
}

TEST_F(SampleControl, ClassInformationNamesTheClassAndItsEvents) {
  const auto classInfo = control_.As<IProvideClassInfo2>();
  GUID source;
  ASSERT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
  EXPECT_TRUE(source == DIID_ITavo3dXEvents);
  EXPECT_EQ(classInfo->GetGUID(7, &source), E_INVALIDARG);
  TComPtr<ITypeInfo> info;
  ASSERT_EQ(classInfo->GetClassInfo(info.Put()), S_OK);
  TYPEATTR attr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(attr.guid == CLSID_Tavo3dX);
  EXPECT_EQ(attr.typekind, TKIND_COCLASS);
  EXPECT_EQ(attr.wMajorVerNum, 1);
  EXPECT_EQ(attr.wMinorVerNum, 0);
}
