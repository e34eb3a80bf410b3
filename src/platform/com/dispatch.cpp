/*
 * Answers IDispatch calls by joining two tables on the DISPID: the type description says what a
 * member is and permits, and the handler lists hold the callbacks that do the work. Invoke is the
 * exception barrier around Dispatch, which checks the arguments, picks put, get or method from the
 * flags and runs the callback. CallResult then turns a failure into the caller's result, using the
 * error store that Dispatch cleared beforehand.
 */
#include "platform/com/dispatch.h"

#include <algorithm>
#include <new>

namespace com {

TDispatchTable::TDispatchTable(std::shared_ptr<const TypeLibDesc> library, size_t typeIndex,
                               std::vector<PropertyHandlers> properties,
                               std::vector<MethodHandler> methods, TErrorInfoStore* errors)
    : library_(std::move(library)),
      typeIndex_(typeIndex),
      properties_(std::move(properties)),
      methods_(std::move(methods)),
      errors_(errors) {}

HRESULT TDispatchTable::GetTypeInfoCount(uint32_t* count) {
  if (count == nullptr) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT TDispatchTable::GetTypeInfo(uint32_t index, uint32_t lcid, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  // GetTypeInfoCount reports one description, so 0 is the only valid index.
  if (index != 0) return DISP_E_BADINDEX;
  *info = NewTypeInfo(library_, typeIndex_);
  return S_OK;
}

HRESULT TDispatchTable::GetIDsOfNames(const GUID& iid, const char16_t* const* names, uint32_t count,
                                      uint32_t lcid, DISPID* ids) {
  if (!(iid == GUID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return IdsOfNames(Type(), names, count, ids);
}

HRESULT TDispatchTable::CallResult(HRESULT hr, EXCEPINFO* exception) {
  if (Succeeded(hr)) return hr;
  // With a recorded error the original code travels in the exception record and the caller sees
  // DISP_E_EXCEPTION; without one the callback's code is returned unchanged.
  if (errors_ != nullptr && errors_->HasError()) {
    errors_->FillExcepInfo(exception, hr);
    return DISP_E_EXCEPTION;
  }
  return hr;
}

HRESULT TDispatchTable::Invoke(DISPID member, const GUID& iid, uint32_t lcid, uint16_t flags,
                               DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                               uint32_t* argErr) {
  // The callbacks guard their own calls (TErrorInfoStore::Guard); whatever still escapes stops
  // here, at the boundary.
  try {
    return Dispatch(member, iid, flags, params, result, exception, argErr);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT TDispatchTable::Dispatch(DISPID member, const GUID& iid, uint16_t flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO* exception, uint32_t* argErr) {
  if (!(iid == GUID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (params == nullptr) return E_POINTER;
  if (params->cArgs > 0 && params->rgvarg == nullptr) return E_POINTER;
  // Named arguments are counted within cArgs, so there can't be more of them than arguments in
  // total.
  if (params->cNamedArgs > params->cArgs ||
      (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr)) {
    return E_INVALIDARG;
  }
  // An error left from an earlier call would otherwise make a plain failure of this one look like
  // an exception.
  if (errors_ != nullptr) errors_->Clear();
  if (result != nullptr) VariantInit(result);

  const TypeDesc& type = Type();
  const auto property = std::find_if(type.properties.begin(), type.properties.end(),
                                     [member](const PropertyDesc& p) { return p.id == member; });
  // Properties are looked up before methods, so an id described as a property is never tried as a
  // method.
  if (property != type.properties.end()) {
    const auto handlers = std::find_if(properties_.begin(), properties_.end(),
                                       [member](const PropertyHandlers& h) { return h.id == member; });
    if (handlers == properties_.end()) return DISP_E_MEMBERNOTFOUND;

    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      // With both put flags set the call is an ordinary put; by reference needs
      // DISPATCH_PROPERTYPUTREF alone of the two.
      const bool byRef = (flags & DISPATCH_PROPERTYPUT) == 0;
      const auto& put = byRef ? handlers->putRef : handlers->put;
      if (!(property->access & (byRef ? kWriteRef : kWrite)) || !put) return DISP_E_MEMBERNOTFOUND;
      if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
        return DISP_E_PARAMNOTFOUND;
      }
      VARIANT value;
      VariantInit(&value);
      // Converting into a local variant leaves the caller's argument as it was. The local is
      // cleared after the put, so a callback must copy whatever it wants to keep.
      const HRESULT converted = VariantChangeType(&value, &params->rgvarg[0], property->type);
      if (Failed(converted)) {
        if (argErr != nullptr) *argErr = 0;
        return converted;
      }
      const HRESULT hr = put(value);
      VariantClear(&value);
      return CallResult(hr, exception);
    }
    // The flag is tested as a bit, so a caller that sends DISPATCH_METHOD together with
    // DISPATCH_PROPERTYGET still gets the value.
    if (flags & DISPATCH_PROPERTYGET) {
      if (!(property->access & kRead) || !handlers->get) return DISP_E_MEMBERNOTFOUND;
      if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
      if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
      VARIANT value;
      VariantInit(&value);
      const HRESULT hr = handlers->get(&value);
      // On success the plain copy hands the value's contents to the caller, so it must not be
      // cleared here. A failed get, or a caller that wants no result, leaves the contents to be
      // freed.
      if (Succeeded(hr) && result != nullptr) {
        *result = value;
      } else {
        VariantClear(&value);
      }
      return CallResult(hr, exception);
    }
    return DISP_E_MEMBERNOTFOUND;
  }

  const auto method = std::find_if(type.methods.begin(), type.methods.end(),
                                   [member](const MethodDesc& m) { return m.id == member; });
  if (method == type.methods.end() || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  const auto handler = std::find_if(methods_.begin(), methods_.end(),
                                    [member](const MethodHandler& h) { return h.id == member; });
  if (handler == methods_.end() || !handler->call) return DISP_E_MEMBERNOTFOUND;
  if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  // The count must match exactly: a method that declares two parameters rejects a call with one,
  // as no defaults are filled in.
  if (params->cArgs != method->params.size()) return DISP_E_BADPARAMCOUNT;
  // The callback writes straight into the caller's result, which is already initialised but may be
  // null.
  return CallResult(handler->call(*params, result), exception);
}

}  // namespace com
