// Connection points: the outgoing interfaces of an object (its events, its property-change
// notifications), each with the sinks a host has connected, and the firing helpers.
#pragma once
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "platform/com/object.h"

namespace com {

// One connection point, a member of the object that owns it. Its references are its owner's
// (AddRef and Release go to the owner), so it lives exactly as long as the owner. It holds one
// reference to each connected sink, taken as the outgoing interface, and releases them when it
// goes.
class TConnectionPoint final : public IConnectionPoint {
 public:
  static constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();

  // `owner`: the object's container interface; `iid`: the outgoing interface; `limit`: the most
  // sinks connected at a time.
  TConnectionPoint(IConnectionPointContainer* owner, const GUID& iid, size_t limit = kUnlimited);
  ~TConnectionPoint();
  TConnectionPoint(const TConnectionPoint&) = delete;
  TConnectionPoint& operator=(const TConnectionPoint&) = delete;

  HRESULT QueryInterface(const GUID& iid, void** out) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT GetConnectionInterface(GUID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, uint32_t* cookie) override;
  HRESULT Unadvise(uint32_t cookie) override;

  const GUID& Iid() const { return iid_; }
  size_t Count() const { return sinks_.size(); }
  // The connected sinks (as the outgoing interface, in the order they connected), each held by
  // the list, so a sink may disconnect while it is being called.
  std::vector<TComPtr<IUnknown>> Sinks() const;

 private:
  IConnectionPointContainer* owner_;
  GUID iid_;
  size_t limit_;
  uint32_t nextCookie_ = 1;
  std::vector<std::pair<uint32_t, IUnknown*>> sinks_;
};

// The body of FindConnectionPoint over an object's points.
HRESULT FindConnectionPointIn(std::initializer_list<TConnectionPoint*> points, const GUID& iid,
                              IConnectionPoint** point);

// For a point of IPropertyNotifySink: asks the sinks one after the other whether `property` may
// change; S_FALSE at the first that refuses, S_OK when none does.
HRESULT RequestEdit(const TConnectionPoint& notify, DISPID property);
// Tells every sink that `property` has changed.
void NotifyChanged(const TConnectionPoint& notify, DISPID property);

// A put that asks first and tells afterwards: S_FALSE with nothing changed when a sink refuses;
// otherwise `change()`'s result, and OnChanged after a change that succeeded.
template <class Change>
HRESULT NotifiedPut(const TConnectionPoint& notify, DISPID property, Change&& change) {
  if (RequestEdit(notify, property) == S_FALSE) return S_FALSE;
  const HRESULT hr = change();
  if (Succeeded(hr)) NotifyChanged(notify, property);
  return hr;
}

// For a point of a dispatch event interface: calls the event `id` on every sink, one after the
// other, as a method with `params` (null: none). A sink's failure does not stop the others.
void FireEvent(const TConnectionPoint& events, DISPID id, DISPPARAMS* params = nullptr);

}  // namespace com
