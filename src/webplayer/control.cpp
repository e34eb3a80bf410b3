#include "webplayer/control.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/font.h"
#include "platform/core/gbk.h"
#include "platform/qt/qt_host.h"
#include "webplayer/control_library.h"
#include "webplayer/webplayer_form.h"

namespace webplayer {

using namespace com;

namespace {

// ---- the library's host and its windows ------------------------------------------------------

// The library's Qt host, made with the first object and ended when nothing of the library is
// alive any more, so that it never outlives the program's application object. Windows whose
// object has gone wait here while a handler or a courseware program of theirs is still on the
// stack (waiting in a nested loop); they are deleted when it has returned.
class THostKeeper {
 public:
  static THostKeeper& Get() {
    static THostKeeper keeper;
    return keeper;
  }

  // The host, made on first use; null when the process has no application object.
  qthost::QtHost* Host() {
    if (!host_) {
      auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
      if (app == nullptr) return nullptr;
      host_ = std::make_unique<qthost::QtHost>(*app);
    }
    return host_.get();
  }

  void ObjectMade() { ++objects_; }
  // The window of an object that has gone: deleted now, or once nothing of it is on the stack.
  void ObjectGone(std::unique_ptr<TTavo3dX> window) {
    --objects_;
    if (window) parked_.push_back(std::move(window));
    Sweep();
  }

 private:
  bool Busy(const TTavo3dX& window) const {
    return window.runDepth > 0 || (host_ && host_->Dispatching());
  }

  void Sweep() {
    std::vector<std::unique_ptr<TTavo3dX>> waiting;
    for (auto& w : parked_) {
      if (Busy(*w)) waiting.push_back(std::move(w));
    }
    // Deleting a window may run code that parks nothing new: the list is swapped first.
    std::vector<std::unique_ptr<TTavo3dX>> done;
    done.swap(parked_);
    parked_ = std::move(waiting);
    done.clear();
    if (!parked_.empty()) {
      // Kept loaded until the waiting windows are gone.
      if (!holding_) {
        holding_ = true;
        ModuleAddRef();
      }
      QTimer::singleShot(50, [this] { Sweep(); });
      return;
    }
    if (holding_) {
      holding_ = false;
      ModuleRelease();
    }
    if (objects_ == 0) host_.reset();
  }

  std::unique_ptr<qthost::QtHost> host_;
  std::vector<std::unique_ptr<TTavo3dX>> parked_;
  int objects_ = 0;
  bool holding_ = false;
};

bool ToFlag(const VARIANT& v) { return v.boolVal != VARIANT_FALSE; }

// The widest inner border a page may give the window, in pixels.
constexpr int kMaxBorderWidth = 32767;

// ---- the object ---------------------------------------------------------------------------------

class TTavo3dXImpl final : public TDispatchObject<IConnectionPointContainer, IProvideClassInfo2, ISupportErrorInfo,
                                                   IInPlaceActivation> {
 public:
  TTavo3dXImpl()
      : notify_(this, IPropertyNotifySink::kIid),
        events_(this, kEventsId, kMaxEventSinks),
        dispatch_(ControlLibrary(), kInterfaceIndex, Handlers(), {}, &errors_) {
    host_ = THostKeeper::Get().Host();
    if (host_ == nullptr) throw std::runtime_error("no application object");
    THostKeeper::Get().ObjectMade();
    // Parked under no window until the page activates the control; its creation handler runs
    // while it is made, before the events are connected.
    window_ = std::make_unique<TTavo3dX>(nullptr);
    window_->DoCreate();
    ConnectEvents();
  }

  ~TTavo3dXImpl() override {
    // The window ends (its download aborts); it is deleted once nothing of it is on the stack.
    window_->DoDestroy();
    *alive_ = false;
    window_->Hide();
    THostKeeper::Get().ObjectGone(std::move(window_));
  }

  // While a put runs, the object holds a reference of its own. When only those are left the
  // container has let the control go: the window ends at once, so that a waiting download
  // aborts, and the object goes when the put has returned.
  uint32_t Release() override {
    const uint32_t busy = busy_;
    const uint32_t left = TDispatchObject::Release();
    if (left != 0 && left == busy && !ended_) {
      ended_ = true;
      window_->ActiveFormDestroy(window_.get());
    }
    return left;
  }

  TTavo3dX* Window() const { return window_.get(); }

  // IDispatch
  HRESULT Invoke(DISPID member, const GUID& iid, uint32_t lcid, uint16_t flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, uint32_t* argErr) override {
    AddRef();
    ++busy_;
    const HRESULT hr = dispatch_.Invoke(member, iid, lcid, flags, params, result, exception, argErr);
    --busy_;
    // What the call changed (a loaded courseware's drawing, the label's texts) shows in the page
    // now: the page's events go through its host, not ours, so nothing else brings the window up
    // to date (a download's wait has painted it as it was before).
    if (host_) host_->Sync();
    Release();
    return hr;
  }

  // IConnectionPointContainer
  HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** point) override {
    return FindConnectionPointIn({&notify_, &events_}, iid, point);
  }

  // IProvideClassInfo2
  HRESULT GetClassInfo(ITypeInfo** info) override { return ClassInfoOf(ControlLibrary(), kClassId, info); }
  HRESULT GetGUID(uint32_t kind, GUID* guid) override { return DefaultSourceOf(*ControlLibrary(), kClassId, kind, guid); }

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(const GUID& iid) override {
    return iid == kInterfaceId || iid == IDispatch::kIid ? S_OK : S_FALSE;
  }
  HRESULT TakeErrorInfo(IErrorInfo** info) override { return errors_.Take(info); }

  // IInPlaceActivation
  HRESULT SetSite(uintptr_t parentWindow, const char16_t* pageAddress) override {
    return Guarded([&] {
      parent_ = reinterpret_cast<QWidget*>(parentWindow);
      // A plain zero-terminated string, not a wide string with its length.
      window_->pageAddress = pageAddress ? core::Utf16ToGbk(pageAddress) : std::string();
      return S_OK;
    });
  }
  HRESULT Activate() override {
    return Guarded([&] {
      if (parent_ == nullptr) return E_UNEXPECTED;
      host_->EmbedForm(*window_, parent_);
      active_ = true;
      // The window's own activation (OnActivate) reaches the sinks.
      window_->Activate();
      host_->Sync();
      return S_OK;
    });
  }
  HRESULT Deactivate() override {
    return Guarded([&] {
      window_->ActiveFormDeactivate(window_.get());
      active_ = false;
      FireEvent(events_, eventid::OnDeactivate);
      return S_OK;
    });
  }
  HRESULT SetSize(int32_t width, int32_t height) override {
    return Guarded([&] {
      if (width < 0 || height < 0) return E_INVALIDARG;
      window_->Resize(width, height);
      host_->Sync();
      return S_OK;
    });
  }

 protected:
  TDispatchTable& Table() override { return dispatch_; }

 private:
  template <class Body>
  HRESULT Guarded(Body&& body) {
    return errors_.Guard(kInterfaceId, kProgId, std::forward<Body>(body));
  }

  // The window's events, after the window's own handlers, go to the sinks of ITavo3dXEvents.
  void ConnectEvents() {
    TTavo3dX& w = *window_;
    auto alive = alive_;
    auto chain = [this, alive](forms::TNotifyEvent own, DISPID id) {
      return [this, alive, own = std::move(own), id](forms::TObject* sender) {
        if (own) own(sender);
        if (*alive) FireEvent(events_, id);
      };
    };
    w.OnActivate = chain(w.OnActivate, eventid::OnActivate);
    w.OnClick = chain(w.OnClick, eventid::OnClick);
    w.OnDblClick = chain(w.OnDblClick, eventid::OnDblClick);
    w.OnDestroy = chain(w.OnDestroy, eventid::OnDestroy);
    // The key goes out as a short; the low byte of what comes back is the key the window keeps.
    w.OnKeyPress = [this, alive, own = w.OnKeyPress](forms::TObject* sender, char& key) {
      if (own) own(sender, key);
      if (!*alive) return;
      int16_t value = static_cast<unsigned char>(key);
      VARIANT arg = VariantI2Ref(&value);
      DISPPARAMS params{&arg, nullptr, 1, 0};
      FireEvent(events_, eventid::OnKeyPress, &params);
      key = static_cast<char>(value & 0xFF);
    };
    w.OnPaint = chain(w.OnPaint, eventid::OnPaint);
  }

  // A property's get and put. Every put asks the property-change sinks first and tells them
  // afterwards.
  template <class Get, class Put>
  PropertyHandlers Property(DISPID id, Get get, Put put) {
    auto putter = [this, id, put](const VARIANT& v) { return NotifiedPut(notify_, id, [&] { return put(v); }); };
    return {id, [get](VARIANT* v) {
              *v = get();
              return S_OK;
            },
            putter, nullptr};
  }
  // A field of the window (the window is made after the table: its fields are reached through
  // window_): `get` makes the get's value of the field, `take` the field's value from a put's, or
  // nothing when that is out of range. Fields that change where the window's children lie place
  // them anew.
  template <class T, class Owner, class Get, class Take>
  PropertyHandlers Field(DISPID id, T Owner::*field, Get get, Take take, bool realign) {
    return Property(id, [this, field, get] { return get(window_.get()->*field); },
                    [this, field, take, realign](const VARIANT& v) {
                      const std::optional<T> value = take(v);
                      if (!value) return E_INVALIDARG;
                      window_.get()->*field = *value;
                      if (realign) window_->AlignControls();
                      return S_OK;
                    });
  }
  // A flag, a number in [least, most] or an enumeration of `count` values.
  template <class Owner>
  PropertyHandlers Flag(DISPID id, bool Owner::*field, bool realign = false) {
    return Field(id, field, VariantBool, [](const VARIANT& v) { return std::optional(ToFlag(v)); }, realign);
  }
  template <class Owner>
  PropertyHandlers Number(DISPID id, int Owner::*field, int least, int most, bool realign = false) {
    return Field(id, field, VariantI4,
                 [least, most](const VARIANT& v) {
                   return v.lVal < least || v.lVal > most ? std::nullopt : std::optional<int>(v.lVal);
                 },
                 realign);
  }
  template <class Enum, class Owner>
  PropertyHandlers Choice(DISPID id, Enum Owner::*field, int count, bool realign = false) {
    return Field(id, field, [](Enum e) { return VariantI4(static_cast<int32_t>(e)); },
                 [count](const VARIANT& v) {
                   return v.lVal < 0 || v.lVal >= count ? std::nullopt : std::optional(static_cast<Enum>(v.lVal));
                 },
                 realign);
  }

  // The font object that stands for the window's font: made at the first get, kept while the
  // object lives. Its changes go through the property-change sinks as a put of Font does.
  IDispatch* FontObject() {
    if (!fontObject_) {
      FontBinding binding;
      binding.read = [this, alive = alive_](draw::TFont& font) {
        if (!*alive) return false;
        font = window_->Font;
        return true;
      };
      binding.write = [this, alive = alive_](const draw::TFont& font) {
        if (!*alive) return E_UNEXPECTED;
        return PutFont(font);
      };
      fontObject_ = TComPtr<IDispatch>::Adopt(NewFontObject(std::move(binding)));
    }
    return fontObject_.Get();
  }
  HRESULT PutFont(const draw::TFont& font) {
    const HRESULT hr = NotifiedPut(notify_, dispid::Font, [&] {
      window_->Font = font;
      return S_OK;
    });
    if (host_) host_->Sync();
    return hr;
  }

  std::vector<PropertyHandlers> Handlers() {
    std::vector<PropertyHandlers> list;
    list.push_back(Flag(dispid::Visible, &TTavo3dX::Visible));
    list.push_back(Flag(dispid::AutoScroll, &TTavo3dX::AutoScroll, true));
    list.push_back(Flag(dispid::AutoSize, &TTavo3dX::AutoSize, true));
    list.push_back(Choice(dispid::AxBorderStyle, &TTavo3dX::AxBorderStyle, 4, true));
    list.push_back(Number(dispid::BorderWidth, &TTavo3dX::BorderWidth, 0, kMaxBorderWidth, true));
    list.push_back(Property(dispid::Caption, [this] { return VariantGbk(window_->GetCaption()); },
                            [this](const VARIANT& v) {
                              window_->PutCaption(GbkFromBstr(v.bstrVal));
                              return S_OK;
                            }));
    // Panel1 takes the window's colour and follows it.
    list.push_back(Property(dispid::Color, [this] { return VariantI4(static_cast<int32_t>(window_->Color)); },
                            [this](const VARIANT& v) {
                              window_->Color = static_cast<draw::TColor>(v.lVal);
                              return S_OK;
                            }));
    // The font: a get gives the object that stands for the window's font; a put or a put by
    // reference takes the window's font from any object that offers a font's properties.
    auto putFont = [this](const VARIANT& v) {
      if (v.pdispVal == nullptr) return E_INVALIDARG;
      draw::TFont font = window_->Font;
      const HRESULT read = ReadFontFrom(*v.pdispVal, font);
      return Failed(read) ? read : PutFont(font);
    };
    list.push_back({dispid::Font, [this](VARIANT* v) {
                      *v = VariantDispatch(FontObject());
                      return S_OK;
                    },
                    putFont, putFont});
    list.push_back(Flag(dispid::KeyPreview, &TTavo3dX::KeyPreview));
    list.push_back(Number(dispid::PixelsPerInch, &TTavo3dX::PixelsPerInch, INT32_MIN, INT32_MAX));
    list.push_back(Choice(dispid::PrintScale, &TTavo3dX::PrintScale, 3));
    list.push_back(Flag(dispid::Scaled, &TTavo3dX::Scaled));
    // Read-only: whether the control is active in place, and no docked clients.
    list.push_back({dispid::Active, [this](VARIANT* v) {
                      *v = VariantBool(active_);
                      return S_OK;
                    },
                    nullptr, nullptr});
    list.push_back(Flag(dispid::DropTarget, &TTavo3dX::DropTarget));
    // F1 opens it through the window's checked opener.
    list.push_back(Property(dispid::HelpFile, [this] { return VariantGbk(window_->HelpFile); },
                            [this](const VARIANT& v) {
                              window_->HelpFile = GbkFromBstr(v.bstrVal);
                              return S_OK;
                            }));
    list.push_back(Flag(dispid::DoubleBuffered, &TTavo3dX::DoubleBuffered));
    list.push_back({dispid::VisibleDockClientCount, [](VARIANT* v) {
                      *v = VariantI4(0);
                      return S_OK;
                    },
                    nullptr, nullptr});
    list.push_back(Flag(dispid::Enabled, &TTavo3dX::Enabled));
    list.push_back(Property(dispid::Cursor, [this] { return VariantI2(static_cast<int16_t>(window_->Cursor)); },
                            [this](const VARIANT& v) {
                              window_->Cursor = static_cast<forms::TCursor>(v.iVal);
                              return S_OK;
                            }));
    // FileName loads; it notifies nobody and keeps no copy of the name.
    list.push_back({dispid::FileName, [](VARIANT* v) {
                      *v = VariantBstr(u"");
                      return S_OK;
                    },
                    [this](const VARIANT& v) {
                      const PutResult r = window_->PutFileName(GbkFromBstr(v.bstrVal));
                      if (r.ok) return S_OK;
                      return errors_.FailGbk(kInterfaceId, "Tavo3dProj1.Tavo3dX", r.message);
                    },
                    nullptr});
    return list;
  }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  qthost::QtHost* host_ = nullptr;
  QWidget* parent_ = nullptr;
  bool active_ = false;
  bool ended_ = false;
  uint32_t busy_ = 0;

  TErrorInfoStore errors_;
  TConnectionPoint notify_;
  TConnectionPoint events_;
  TDispatchTable dispatch_;
  std::unique_ptr<TTavo3dX> window_;
  TComPtr<IDispatch> fontObject_;
};

}  // namespace

TTavo3dX* ControlWindow(IDispatch* object) {
  auto* impl = dynamic_cast<TTavo3dXImpl*>(object);
  return impl ? impl->Window() : nullptr;
}

HRESULT GetControlClassObject(const GUID& classId, const GUID& iid, void** out) {
  return GetClassObject<TTavo3dXImpl>(kClassId, classId, iid, out);
}

}  // namespace webplayer
