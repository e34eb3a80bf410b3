// The error information an object keeps for its last failed call, handed over through
// ISupportErrorInfo::TakeErrorInfo and copied into EXCEPINFO by the dispatch table.
#pragma once
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "platform/com/object.h"

namespace com {

// One failure's description (IErrorInfo).
class TErrorInfo final : public TComObject<IErrorInfo> {
 public:
  TErrorInfo(const GUID& iid, std::u16string source, std::u16string description);

  HRESULT GetGUID(GUID* iid) override;
  HRESULT GetSource(BSTR* source) override;
  HRESULT GetDescription(BSTR* description) override;

  const GUID& Iid() const { return iid_; }
  const std::u16string& Source() const { return source_; }
  const std::u16string& Description() const { return description_; }

 private:
  GUID iid_;
  std::u16string source_;
  std::u16string description_;
};

// The error slot of one object, behind its ISupportErrorInfo.
class TErrorInfoStore {
 public:
  // Forgets the error of an earlier call; every call of the object starts with it.
  void Clear() { error_.Reset(); }
  // Records a failure of a call of interface `iid` and gives back `hr` (by default
  // DISP_E_EXCEPTION, the result of a call whose failure has error information).
  HRESULT Fail(const GUID& iid, std::u16string_view source, std::u16string_view description,
               HRESULT hr = DISP_E_EXCEPTION);
  // The same with GBK text (the programs' own messages).
  HRESULT FailGbk(const GUID& iid, std::string_view source, std::string_view description,
                  HRESULT hr = DISP_E_EXCEPTION);

  // Runs `body` (which returns an HRESULT) as one call of interface `iid`, so that no exception
  // crosses the boundary: the slot is cleared first; an exception that escapes the body is
  // recorded (its message, GBK text, as the description; `source` as the source) and the call
  // returns DISP_E_EXCEPTION; running out of memory returns E_OUTOFMEMORY.
  template <class Body>
  HRESULT Guard(const GUID& iid, std::u16string_view source, Body&& body) noexcept {
    try {
      Clear();
      return body();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
      return Recorded(iid, source, e.what());
    } catch (...) {
      return Recorded(iid, source, "");
    }
  }

  bool HasError() const { return static_cast<bool>(error_); }
  const TErrorInfo* Error() const { return error_.Get(); }

  // ISupportErrorInfo::TakeErrorInfo.
  HRESULT Take(IErrorInfo** info);
  // Fills an exception record from the recorded failure (source, description, `scode`).
  void FillExcepInfo(EXCEPINFO* info, HRESULT scode) const;

 private:
  HRESULT Recorded(const GUID& iid, std::u16string_view source, std::string_view gbkMessage) noexcept;

  TComPtr<TErrorInfo> error_;
};

}  // namespace com
