/*
 * Keeps the details of an object's last failed call and gives them out in two ways: as an
 * IErrorInfo object that leaves the slot, or as strings copied into an exception record while the
 * slot stays filled. A new failure replaces the one held, and GBK text is converted to UTF-16
 * before it is stored.
 */
#include "platform/com/errorinfo.h"

#include "platform/core/gbk.h"

namespace com {

TErrorInfo::TErrorInfo(const GUID& iid, std::u16string source, std::u16string description)
    : iid_(iid), source_(std::move(source)), description_(std::move(description)) {}

HRESULT TErrorInfo::GetGUID(GUID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT TErrorInfo::GetSource(BSTR* source) {
  if (source == nullptr) return E_POINTER;
  *source = AllocBstr(source_);
  return S_OK;
}

HRESULT TErrorInfo::GetDescription(BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = AllocBstr(description_);
  return S_OK;
}

HRESULT TErrorInfoStore::Fail(const GUID& iid, std::u16string_view source,
                              std::u16string_view description, HRESULT hr) {
  // The new object is born with one reference, which Adopt takes over without adding another.
  error_ = TComPtr<TErrorInfo>::Adopt(
      new TErrorInfo(iid, std::u16string(source), std::u16string(description)));
  return hr;
}

HRESULT TErrorInfoStore::FailGbk(const GUID& iid, std::string_view source,
                                 std::string_view description, HRESULT hr) {
  return Fail(iid, core::GbkToUtf16(source), core::GbkToUtf16(description), hr);
}

HRESULT TErrorInfoStore::Recorded(const GUID& iid, std::u16string_view source,
                                  std::string_view gbkMessage) noexcept {
  try {
    return Fail(iid, source, core::GbkToUtf16(gbkMessage));
  } catch (...) {
    // Converting or copying the message can itself throw; the slot is emptied so that no older
    // error accompanies this result.
    Clear();
    return E_OUTOFMEMORY;
  }
}

HRESULT TErrorInfoStore::Take(IErrorInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = error_.Detach();
  // Detach moved the slot's reference to the caller, so a second Take gives null.
  return *info != nullptr ? S_OK : S_FALSE;
}

void TErrorInfoStore::FillExcepInfo(EXCEPINFO* info, HRESULT scode) const {
  if (info == nullptr) return;
  *info = EXCEPINFO{};
  if (error_) {
    info->bstrSource = AllocBstr(error_->Source());
    info->bstrDescription = AllocBstr(error_->Description());
  }
  info->scode = scode;
}

}  // namespace com
