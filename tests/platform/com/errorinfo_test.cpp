#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/com/errorinfo.h"

using namespace com;

namespace {
constexpr GUID kIid = MakeGuid("{8B74C2EB-5A2E-4C61-9D3B-7E18F40A62C5}");
}

// Whatever a call's body does, its result and the error slot tell the host what happened, and no
// exception leaves the call.
TEST(ErrorInfoGuard, TurnsEscapingErrorsIntoResultsAndInformation) {
  struct Case {
    const char* what;
    std::function<HRESULT()> body;
    HRESULT hr;
    const char16_t* description;  // null: the slot is empty afterwards
  };
  const Case cases[] = {
      {"a message in GBK", []() -> HRESULT { throw std::runtime_error("文件格式不对"); }, DISP_E_EXCEPTION,
       u"文件格式不对"},
      {"an error of no known kind", []() -> HRESULT { throw 42; }, DISP_E_EXCEPTION, u""},
      {"no memory", []() -> HRESULT { throw std::bad_alloc(); }, E_OUTOFMEMORY, nullptr},
      {"a refusal", [] { return S_FALSE; }, S_FALSE, nullptr},
      {"a failure without information", [] { return E_INVALIDARG; }, E_INVALIDARG, nullptr},
  };
  for (const Case& c : cases) {
    TErrorInfoStore store;
    store.Fail(kIid, u"earlier", u"left by an earlier call");
    EXPECT_EQ(store.Guard(kIid, u"Tavo3dProj1.Tavo3dX", c.body), c.hr) << c.what;
    if (c.description == nullptr) {
      EXPECT_FALSE(store.HasError()) << c.what;
      continue;
    }
    ASSERT_TRUE(store.HasError()) << c.what;
    EXPECT_EQ(store.Error()->Description(), c.description) << c.what;
    EXPECT_EQ(store.Error()->Source(), u"Tavo3dProj1.Tavo3dX") << c.what;
    EXPECT_TRUE(store.Error()->Iid() == kIid) << c.what;

    EXCEPINFO info;
    info.bstrSource = reinterpret_cast<BSTR>(1);  // whatever the caller's record held is not freed
    store.FillExcepInfo(&info, DISP_E_EXCEPTION);
    EXPECT_EQ(BstrView(info.bstrDescription), c.description) << c.what;
    EXPECT_EQ(info.scode, DISP_E_EXCEPTION);
    ClearExcepInfo(&info);
  }
}
