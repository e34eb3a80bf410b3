// The interfaces of the component boundary. An interface is an abstract class of virtual
// functions in a fixed order and nothing else (no data, no virtual destructor), so its virtual
// table is the same in every module built by this compiler; only the plain types of types.h and
// guid.h cross it. Every operation returns an HRESULT except AddRef and Release.
//
// Each interface names its identifier (kIid) and the interface it extends (Base), which the
// QueryInterface helper of object.h walks. Interfaces known to every component host keep their
// usual identifiers; the ones that are ours alone (error hand-over, in-place activation) have
// identifiers of our own.
#pragma once
#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/types.h"

namespace com {

struct IUnknown {
  static constexpr GUID kIid = MakeGuid("{00000000-0000-0000-C000-000000000046}");
  using Base = void;

  // *out := the object's `iid` interface with a reference added, or null and E_NOINTERFACE.
  virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
  // The new count (for diagnostics only).
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

// Makes the objects of one class.
struct IClassFactory : IUnknown {
  static constexpr GUID kIid = MakeGuid("{00000001-0000-0000-C000-000000000046}");
  using Base = IUnknown;

  // `outer` non-null asks for aggregation, which no class of ours supports (CLASS_E_NOAGGREGATION).
  virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) = 0;
  // A nonzero `lock` keeps the library loaded without an object; zero undoes one lock.
  virtual HRESULT LockServer(int32_t lock) = 0;

 protected:
  ~IClassFactory() = default;
};

struct ITypeInfo;

// Late-bound access by name: names to DISPIDs, then Invoke with a DISPID and a call kind.
struct IDispatch : IUnknown {
  static constexpr GUID kIid = MakeGuid("{00020400-0000-0000-C000-000000000046}");
  using Base = IUnknown;

  virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
  virtual HRESULT GetTypeInfo(uint32_t index, uint32_t lcid, ITypeInfo** info) = 0;
  // names[0] is a member, further names are its parameters; matching ignores case. An unknown
  // name gets DISPID_UNKNOWN and the call DISP_E_UNKNOWNNAME.
  virtual HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, uint32_t count,
                                uint32_t lcid, DISPID* ids) = 0;
  // result, exception and argErr may be null. On DISP_E_EXCEPTION *exception is filled; on
  // DISP_E_TYPEMISMATCH or DISP_E_PARAMNOTFOUND *argErr is the argument's index in rgvarg.
  virtual HRESULT Invoke(DISPID member, const GUID& iid, uint32_t lcid, uint16_t flags,
                         DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                         uint32_t* argErr) = 0;

 protected:
  ~IDispatch() = default;
};

// ---- Type information ----------------------------------------------------------------------------

using TYPEKIND = int32_t;
inline constexpr TYPEKIND TKIND_ENUM = 0;
inline constexpr TYPEKIND TKIND_INTERFACE = 3;
inline constexpr TYPEKIND TKIND_DISPATCH = 4;
inline constexpr TYPEKIND TKIND_COCLASS = 5;

// Type flags.
inline constexpr uint16_t TYPEFLAG_FCANCREATE = 0x2;
inline constexpr uint16_t TYPEFLAG_FHIDDEN = 0x10;
inline constexpr uint16_t TYPEFLAG_FCONTROL = 0x20;
inline constexpr uint16_t TYPEFLAG_FDUAL = 0x40;
inline constexpr uint16_t TYPEFLAG_FNONEXTENSIBLE = 0x80;
inline constexpr uint16_t TYPEFLAG_FOLEAUTOMATION = 0x100;
inline constexpr uint16_t TYPEFLAG_FDISPATCHABLE = 0x1000;

// Member flags.
inline constexpr uint16_t FUNCFLAG_FHIDDEN = 0x40;

// Library flags.
inline constexpr uint16_t LIBFLAG_FRESTRICTED = 0x1;
inline constexpr uint16_t LIBFLAG_FCONTROL = 0x2;
inline constexpr uint16_t LIBFLAG_FHIDDEN = 0x4;

// How a class uses an interface.
inline constexpr int32_t IMPLTYPEFLAG_FDEFAULT = 0x1;
inline constexpr int32_t IMPLTYPEFLAG_FSOURCE = 0x2;

// The kind of a member function, with the values of Invoke's flags.
using INVOKEKIND = int32_t;
inline constexpr INVOKEKIND INVOKE_FUNC = 1;
inline constexpr INVOKEKIND INVOKE_PROPERTYGET = 2;
inline constexpr INVOKEKIND INVOKE_PROPERTYPUT = 4;
inline constexpr INVOKEKIND INVOKE_PROPERTYPUTREF = 8;

struct TYPEATTR {
  GUID guid;
  uint32_t lcid;
  TYPEKIND typekind;
  uint16_t wTypeFlags;
  uint16_t cFuncs;        // member functions (property accessors count one each)
  uint16_t cVars;         // enumeration constants
  uint16_t cImplTypes;    // interfaces of a class
  uint16_t cbSizeVft;     // entries of the virtual table (0 for a dispatch-only interface)
  uint16_t wMajorVerNum;
  uint16_t wMinorVerNum;
};

struct FUNCDESC {
  DISPID memid;
  INVOKEKIND invkind;
  uint16_t wFuncFlags;
  int16_t cParams;   // a get has none (its value comes back), a put one
  VARTYPE vtValue;   // a property's type; a method's first parameter's type (VT_EMPTY: none)
  int16_t oVft;      // index in the virtual table; -1 for a dispatch-only interface
};

// An enumeration constant; memid is 0x40000000 plus its position.
struct VARDESC {
  DISPID memid;
  int32_t value;
};

// What a host reads of one type of a type library. Functions are listed in the order of the
// interface's virtual table: per property its get, put and put-by-reference, then the methods.
struct ITypeInfo : IUnknown {
  static constexpr GUID kIid = MakeGuid("{00020401-0000-0000-C000-000000000046}");
  using Base = IUnknown;

  virtual HRESULT GetTypeAttr(TYPEATTR* attr) = 0;
  virtual HRESULT GetFuncDesc(uint32_t index, FUNCDESC* desc) = 0;  // TYPE_E_ELEMENTNOTFOUND past the end
  virtual HRESULT GetVarDesc(uint32_t index, VARDESC* desc) = 0;
  // A member's name and help string; MEMBERID_NIL names the type itself. Either out may be null.
  virtual HRESULT GetDocumentation(DISPID memid, BSTR* name, BSTR* docString) = 0;
  virtual HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids) = 0;
  // The interfaces of a class, with IMPLTYPEFLAG_ flags, and their own type information.
  virtual HRESULT GetImplType(uint32_t index, GUID* iid, int32_t* implTypeFlags) = 0;
  virtual HRESULT GetImplTypeInfo(uint32_t index, ITypeInfo** info) = 0;

 protected:
  ~ITypeInfo() = default;
};

// ---- Error information ---------------------------------------------------------------------------

// The description of a failure: the interface whose call failed, the source (a program
// identifier) and the message text.
struct IErrorInfo : IUnknown {
  static constexpr GUID kIid = MakeGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
  using Base = IUnknown;

  virtual HRESULT GetGUID(GUID* iid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;

 protected:
  ~IErrorInfo() = default;
};

// The error channel of an object. There is no error slot shared by the two modules of a
// boundary, so the object keeps the error information of its last failed call and hands it over
// here: after a call that failed, TakeErrorInfo gives it (S_OK) and forgets it; S_FALSE and null
// when the last call set none. Every call of the object clears what an earlier call left.
struct ISupportErrorInfo : IUnknown {
  static constexpr GUID kIid = MakeGuid("{5E2A0C41-3B7D-4F18-A6C2-91D4E07B3F01}");
  using Base = IUnknown;

  // S_OK when the calls of `iid` set error information, S_FALSE otherwise.
  virtual HRESULT InterfaceSupportsErrorInfo(const GUID& iid) = 0;
  virtual HRESULT TakeErrorInfo(IErrorInfo** info) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

// ---- Connection points ---------------------------------------------------------------------------

struct IConnectionPointContainer;

// One outgoing interface of an object, to which sinks connect.
struct IConnectionPoint : IUnknown {
  static constexpr GUID kIid = MakeGuid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
  using Base = IUnknown;

  virtual HRESULT GetConnectionInterface(GUID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  // Connects `sink` (asked for the outgoing interface: CONNECT_E_CANNOTCONNECT when it lacks
  // it); *cookie names the connection. A full list refuses with CONNECT_E_ADVISELIMIT.
  virtual HRESULT Advise(IUnknown* sink, uint32_t* cookie) = 0;
  // CONNECT_E_NOCONNECTION for a cookie that names no connection.
  virtual HRESULT Unadvise(uint32_t cookie) = 0;

 protected:
  ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
  static constexpr GUID kIid = MakeGuid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
  using Base = IUnknown;

  // CONNECT_E_NOCONNECTION when the object has no connection point for `iid`.
  virtual HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** point) = 0;

 protected:
  ~IConnectionPointContainer() = default;
};

// The sink of property changes. OnRequestEdit asks whether a property may change (S_OK yes,
// S_FALSE no); OnChanged tells that it has changed.
struct IPropertyNotifySink : IUnknown {
  static constexpr GUID kIid = MakeGuid("{9BFBBC02-EFF1-101A-84ED-00AA00341D07}");
  using Base = IUnknown;

  virtual HRESULT OnChanged(DISPID property) = 0;
  virtual HRESULT OnRequestEdit(DISPID property) = 0;

 protected:
  ~IPropertyNotifySink() = default;
};

// ---- Class information ---------------------------------------------------------------------------

struct IProvideClassInfo : IUnknown {
  static constexpr GUID kIid = MakeGuid("{B196B283-BAB4-101A-B69C-00AA00341D07}");
  using Base = IUnknown;

  // The type information of the object's class.
  virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;

 protected:
  ~IProvideClassInfo() = default;
};

inline constexpr uint32_t GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

struct IProvideClassInfo2 : IProvideClassInfo {
  static constexpr GUID kIid = MakeGuid("{A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851}");
  using Base = IProvideClassInfo;

  // GUIDKIND_DEFAULT_SOURCE_DISP_IID: the class's default event interface.
  virtual HRESULT GetGUID(uint32_t kind, GUID* guid) = 0;

 protected:
  ~IProvideClassInfo2() = default;
};

// ---- In-place activation -------------------------------------------------------------------------

// How a page host places a control in its page. SetSite comes first: the host's window that the
// control's window goes into (an opaque handle, 0 for none) and the page's true address (the
// address it was loaded from, after redirects), then Activate shows the control there and
// Deactivate takes it out again. SetSize gives the control's size in pixels.
struct IInPlaceActivation : IUnknown {
  static constexpr GUID kIid = MakeGuid("{5E2A0C42-3B7D-4F18-A6C2-91D4E07B3F01}");
  using Base = IUnknown;

  virtual HRESULT SetSite(uintptr_t parentWindow, const char16_t* pageAddress) = 0;
  virtual HRESULT Activate() = 0;
  virtual HRESULT Deactivate() = 0;
  virtual HRESULT SetSize(int32_t width, int32_t height) = 0;

 protected:
  ~IInPlaceActivation() = default;
};

// ---- The library's entry points ------------------------------------------------------------------

// The functions a control library exports with C linkage, looked up by name.
extern "C" {
using DllGetClassObjectFunction = HRESULT (*)(const GUID& classId, const GUID& iid, void** out);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();
}

}  // namespace com
