/*
 * Keeps the sinks connected for one outgoing interface and calls them when the owning object asks
 * permission for a change, reports one or fires an event. Advise stores a counted sink pointer
 * under a cookie, and Unadvise or the destructor gives that reference back. The firing helpers go
 * through Sinks(), a counted copy, so the stored list may change during a call.
 */
#include "platform/com/connection.h"

#include <algorithm>

namespace com {

TConnectionPoint::TConnectionPoint(IConnectionPointContainer* owner, const GUID& iid, size_t limit)
    : owner_(owner), iid_(iid), limit_(limit) {}

TConnectionPoint::~TConnectionPoint() {
  // The list is emptied before the first Release, so a sink's code run from there finds no
  // connections left.
  auto sinks = std::move(sinks_);
  for (auto& [cookie, sink] : sinks) sink->Release();
}

HRESULT TConnectionPoint::QueryInterface(const GUID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!(iid == IUnknown::kIid || iid == IConnectionPoint::kIid)) return E_NOINTERFACE;
  *out = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

uint32_t TConnectionPoint::AddRef() { return owner_->AddRef(); }
uint32_t TConnectionPoint::Release() { return owner_->Release(); }

HRESULT TConnectionPoint::GetConnectionInterface(GUID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT TConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) return E_POINTER;
  owner_->AddRef();
  *container = owner_;
  return S_OK;
}

HRESULT TConnectionPoint::Advise(IUnknown* sink, uint32_t* cookie) {
  if (cookie == nullptr) return E_POINTER;
  *cookie = 0;
  if (sink == nullptr) return E_POINTER;
  if (sinks_.size() >= limit_) return CONNECT_E_ADVISELIMIT;
  void* outgoing = nullptr;
  // The reference QueryInterface hands out is the one the list keeps; it is released in Unadvise
  // or the destructor. At the limit the sink is not queried at all.
  if (Failed(sink->QueryInterface(iid_, &outgoing)) || outgoing == nullptr) {
    return CONNECT_E_CANNOTCONNECT;
  }
  *cookie = nextCookie_++;
  sinks_.emplace_back(*cookie, static_cast<IUnknown*>(outgoing));
  return S_OK;
}

HRESULT TConnectionPoint::Unadvise(uint32_t cookie) {
  const auto it = std::find_if(sinks_.begin(), sinks_.end(),
                               [cookie](const auto& entry) { return entry.first == cookie; });
  if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  IUnknown* sink = it->second;
  // The entry goes before Release, which can run the sink's own code; a nested Advise or Unadvise
  // would invalidate the iterator. Cookies are not reused: after removing 2 from 1, 2, 3, the next
  // sink gets 4.
  sinks_.erase(it);
  sink->Release();
  return S_OK;
}

std::vector<TComPtr<IUnknown>> TConnectionPoint::Sinks() const {
  std::vector<TComPtr<IUnknown>> list;
  list.reserve(sinks_.size());
  for (const auto& [cookie, sink] : sinks_) list.emplace_back(sink);
  return list;
}

HRESULT FindConnectionPointIn(std::initializer_list<TConnectionPoint*> points, const GUID& iid,
                              IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  for (TConnectionPoint* p : points) {
    if (p->Iid() == iid) {
      p->AddRef();
      *point = p;
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

// The sinks of a point of a known outgoing interface, as that interface: Advise took them by it.
template <class I>
static std::vector<TComPtr<IUnknown>> SinksAs(const TConnectionPoint& point) {
  // The casts in the callers rely on this check; for another interface the list is empty, so
  // RequestEdit consents and NotifyChanged does nothing.
  return point.Iid() == I::kIid ? point.Sinks() : std::vector<TComPtr<IUnknown>>{};
}

HRESULT RequestEdit(const TConnectionPoint& notify, DISPID property) {
  for (const auto& sink : SinksAs<IPropertyNotifySink>(notify)) {
    // Only S_FALSE counts as refusal; a sink that returns a failure code does not block the
    // change.
    if (static_cast<IPropertyNotifySink*>(sink.Get())->OnRequestEdit(property) == S_FALSE) {
      return S_FALSE;
    }
  }
  return S_OK;
}

void NotifyChanged(const TConnectionPoint& notify, DISPID property) {
  for (const auto& sink : SinksAs<IPropertyNotifySink>(notify)) {
    static_cast<IPropertyNotifySink*>(sink.Get())->OnChanged(property);
  }
}

void FireEvent(const TConnectionPoint& events, DISPID id, DISPPARAMS* params) {
  // Stands in for null params, so sinks receive a valid, empty argument block.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  for (const auto& sink : events.Sinks()) {
    // Every sink of an event interface was taken as that interface, which extends IDispatch.
    static_cast<IDispatch*>(sink.Get())
        ->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, params != nullptr ? params : &none, nullptr,
                 nullptr, nullptr);
  }
}

}  // namespace com
