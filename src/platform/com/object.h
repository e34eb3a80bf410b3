// Helpers for implementing objects of the component boundary inside one module: a reference
// holder, the module's count of live objects and locks (which decides DllCanUnloadNow), a base
// that implements IUnknown for a list of interfaces, and the class factory with the body of
// DllGetClassObject.
//
// Each module that links these helpers has its own count: a control library hides every symbol
// but its entry points, so its count is not its host's.
#pragma once
#include <atomic>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/interfaces.h"

namespace com {

// ---- References ----------------------------------------------------------------------------------

// Holds one reference to an interface and releases it when it goes.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(std::nullptr_t) {}
  // Adds a reference of its own.
  explicit TComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  TComPtr(const TComPtr& other) : TComPtr(other.p_) {}
  TComPtr(TComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  TComPtr& operator=(TComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~TComPtr() { Reset(); }

  // Takes over a reference the caller already holds.
  static TComPtr Adopt(T* p) {
    TComPtr r;
    r.p_ = p;
    return r;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void Reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  T* Detach() { return std::exchange(p_, nullptr); }
  // Releases what it holds and lends its slot to a call that hands out a reference.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // The object's `I` interface, or null.
  template <class I>
  TComPtr<I> As() const {
    TComPtr<I> r;
    if (p_) p_->QueryInterface(I::kIid, r.PutVoid());
    return r;
  }

 private:
  T* p_ = nullptr;
};

// ---- The module's count --------------------------------------------------------------------------

namespace detail {
inline std::atomic<long> moduleCount{0};
}

// Live objects (factories included) and server locks of this module.
inline void ModuleAddRef() { ++detail::moduleCount; }
inline void ModuleRelease() { --detail::moduleCount; }
inline long ModuleCount() { return detail::moduleCount.load(); }
// The body of DllCanUnloadNow: S_OK when nothing of the module is alive or locked.
inline HRESULT CanUnloadModule() { return ModuleCount() == 0 ? S_OK : S_FALSE; }

// ---- Objects -------------------------------------------------------------------------------------

namespace detail {
// Whether `iid` names interface I or one that I extends.
template <class I>
bool Names(const GUID& iid) {
  if constexpr (std::is_void_v<I>) {
    return false;
  } else {
    return iid == I::kIid || Names<typename I::Base>(iid);
  }
}
}  // namespace detail

// An object implementing `Interfaces...` (each with the interfaces it extends). Born with one
// reference, held by its creator; deleted when the last reference goes. Counts in the module's
// count while it lives. A derived class answers further identifiers (e.g. a connection point's
// own object) by overriding QueryOther.
template <class... Interfaces>
class TComObject : public Interfaces... {
  using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

 public:
  HRESULT QueryInterface(const GUID& iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    void* found = nullptr;
    ((found == nullptr && detail::Names<Interfaces>(iid)
          ? (found = static_cast<Interfaces*>(this), true)
          : false),
     ...);
    if (found == nullptr) found = QueryOther(iid);
    if (found == nullptr) return E_NOINTERFACE;
    *out = found;
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  TComObject(const TComObject&) = delete;
  TComObject& operator=(const TComObject&) = delete;

 protected:
  TComObject() { ModuleAddRef(); }
  virtual ~TComObject() { ModuleRelease(); }

  // The object's IUnknown: the one every QueryInterface for IUnknown gives.
  IUnknown* Identity() { return static_cast<First*>(this); }
  virtual void* QueryOther(const GUID& iid) { return nullptr; }

 private:
  std::atomic<uint32_t> refs_{1};
};

// ---- Class factory -------------------------------------------------------------------------------

// Makes objects of T (default-constructible, born with one reference as TComObject).
template <class T>
class TClassFactory final : public TComObject<IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    T* object = nullptr;
    try {
      object = new T();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
  }
  HRESULT LockServer(int32_t lock) override {
    if (lock != 0) {
      ModuleAddRef();
    } else {
      ModuleRelease();
    }
    return S_OK;
  }
};

// The body of DllGetClassObject for a library of one class: the factory of T when `classId` is
// the class's own identifier, CLASS_E_CLASSNOTAVAILABLE for any other.
template <class T>
HRESULT GetClassObject(const GUID& ownClassId, const GUID& classId, const GUID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!(classId == ownClassId)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) TClassFactory<T>();
  if (factory == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = factory->QueryInterface(iid, out);
  factory->Release();
  return hr;
}

}  // namespace com
