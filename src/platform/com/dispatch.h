// A table-driven implementation of IDispatch: the names, DISPIDs, types and hidden flags come
// from an interface of a type library description; the values come from get, put and
// put-by-reference callbacks (and method callbacks) that the object binds to its own state.
// The object's IDispatch operations forward to the table.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/com/errorinfo.h"
#include "platform/com/typelib.h"

namespace com {

// The callbacks of one property. A get fills *value (it starts empty); a put and a put by
// reference receive the value converted to the property's type. A callback that fails with
// error information recorded in the table's store makes Invoke fail with DISP_E_EXCEPTION.
struct PropertyHandlers {
  DISPID id;
  std::function<HRESULT(VARIANT* value)> get;
  std::function<HRESULT(const VARIANT& value)> put;
  std::function<HRESULT(const VARIANT& value)> putRef;
};

// The callback of one method: its arguments as given (last first, as in DISPPARAMS), their
// count already checked against the description.
struct MethodHandler {
  DISPID id;
  std::function<HRESULT(const DISPPARAMS& params, VARIANT* result)> call;
};

class TDispatchTable {
 public:
  // `typeIndex`: the interface's position in `library`. `errors`: the object's error slot
  // (may be null); Invoke clears it before each call and reads it after a failure.
  TDispatchTable(std::shared_ptr<const TypeLibDesc> library, size_t typeIndex,
                 std::vector<PropertyHandlers> properties, std::vector<MethodHandler> methods = {},
                 TErrorInfoStore* errors = nullptr);

  const TypeDesc& Type() const { return library_->types[typeIndex_]; }

  // IDispatch's operations.
  HRESULT GetTypeInfoCount(uint32_t* count);
  HRESULT GetTypeInfo(uint32_t index, uint32_t lcid, ITypeInfo** info);
  HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, uint32_t count,
                        uint32_t lcid, DISPID* ids);
  // A get takes no argument; a put or put by reference takes exactly one, named
  // DISPID_PROPERTYPUT, converted to the property's type (DISP_E_TYPEMISMATCH or
  // DISP_E_OVERFLOW with *argErr 0 when it cannot be); a method takes as many as it declares.
  // Wrong counts give DISP_E_BADPARAMCOUNT, other names DISP_E_PARAMNOTFOUND, a kind of call the
  // member lacks DISP_E_MEMBERNOTFOUND. No exception leaves it.
  HRESULT Invoke(DISPID member, const GUID& iid, uint32_t lcid, uint16_t flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, uint32_t* argErr);

 private:
  HRESULT Dispatch(DISPID member, const GUID& iid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, uint32_t* argErr);
  HRESULT CallResult(HRESULT hr, EXCEPINFO* exception);

  std::shared_ptr<const TypeLibDesc> library_;
  size_t typeIndex_;
  std::vector<PropertyHandlers> properties_;
  std::vector<MethodHandler> methods_;
  TErrorInfoStore* errors_;
};

// An object whose IDispatch is a dispatch table (Table()), implementing `Interfaces...` besides.
// An object that does more around a call overrides Invoke.
template <class... Interfaces>
class TDispatchObject : public TComObject<IDispatch, Interfaces...> {
 public:
  HRESULT GetTypeInfoCount(uint32_t* count) override { return Table().GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(uint32_t index, uint32_t lcid, ITypeInfo** info) override {
    return Table().GetTypeInfo(index, lcid, info);
  }
  HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, uint32_t count, uint32_t lcid,
                        DISPID* ids) override {
    return Table().GetIDsOfNames(iid, names, count, lcid, ids);
  }
  HRESULT Invoke(DISPID member, const GUID& iid, uint32_t lcid, uint16_t flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, uint32_t* argErr) override {
    return Table().Invoke(member, iid, lcid, flags, params, result, exception, argErr);
  }

 protected:
  virtual TDispatchTable& Table() = 0;
};

}  // namespace com
