/*
 * Turns a constant description of a type library into what COM clients ask for: ITypeInfo objects,
 * name-to-DISPID lookups, a class's default event interface and registry entries. MemberFunctions
 * flattens a type's properties and methods into one ordered list; TTypeInfo builds that list at
 * construction and answers counts, indexes and names from it. The type information objects share
 * ownership of the description, because their lists point into it. RegisterTypeLib reads the same
 * description but sends its output through a callback.
 */
#include "platform/com/typelib.h"

#include <cstdio>

#include "platform/core/gbk.h"
#include "platform/core/paths.h"

namespace com {

// Linear search, first match wins. The result points into `types`, so it lasts only as long as
// that vector is alive and unchanged.
const TypeDesc* TypeLibDesc::Find(const GUID& id) const {
  for (const TypeDesc& type : types) {
    if (type.guid == id) return &type;
  }
  return nullptr;
}

namespace {

bool IsDual(const TypeDesc& type) { return (type.flags & TYPEFLAG_FDUAL) != 0; }

// Entries of the virtual table before the type's own members; -1 when it has none.
int VtableBase(const TypeDesc& type) {
  // An interface's own entries follow IUnknown's 3, or IDispatch's 7 when it is dual. A dispatch
  // type without the dual flag is reached through Invoke alone and falls through to -1.
  if (type.kind == TKIND_INTERFACE) return IsDual(type) ? kDispatchVtableEntries : 3;
  if (type.kind == TKIND_DISPATCH && IsDual(type)) return kDispatchVtableEntries;
  return -1;
}

// Enumeration values carry no DISPID in the description, so one is made from their position: index
// 2 becomes 0x40000002. GetDocumentation subtracts the same base to recover the position.
constexpr DISPID kFirstEnumMember = 0x40000000;

}  // namespace

// The entries point at name strings inside `type`, which must therefore outlive the list.
// Properties come before methods, in declaration order; changing that order shifts the table
// slots.
std::vector<MemberFunction> MemberFunctions(const TypeDesc& type) {
  std::vector<MemberFunction> list;
  const int base = VtableBase(type);
  auto add = [&](DISPID id, INVOKEKIND kind, bool hidden, size_t params, VARTYPE value,
                 const std::u16string& name) {
    FUNCDESC d{};
    d.memid = id;
    d.invkind = kind;
    d.wFuncFlags = hidden ? FUNCFLAG_FHIDDEN : 0;
    d.cParams = static_cast<int16_t>(params);
    d.vtValue = value;
    // The list size before the push is the slot among the type's own members, counted in entries,
    // not bytes. In a dual interface with one read-write property and one method, get is 7, put is
    // 8 and the method is 9.
    d.oVft = static_cast<int16_t>(base < 0 ? -1 : base + static_cast<int>(list.size()));
    list.push_back({d, &name});
  };
  for (const PropertyDesc& p : type.properties) {
    // One property yields up to three entries with the same DISPID and name, told apart by
    // invkind. The setters count one parameter, the new value.
    if (p.access & kRead) add(p.id, INVOKE_PROPERTYGET, p.hidden, 0, p.type, p.name);
    if (p.access & kWrite) add(p.id, INVOKE_PROPERTYPUT, p.hidden, 1, p.type, p.name);
    if (p.access & kWriteRef) add(p.id, INVOKE_PROPERTYPUTREF, p.hidden, 1, p.type, p.name);
  }
  for (const MethodDesc& m : type.methods) {
    // For a method, vtValue holds the type of its first parameter, not a return type.
    add(m.id, INVOKE_FUNC, m.hidden, m.params.size(),
        m.params.empty() ? VT_EMPTY : m.params.front().type, m.name);
  }
  return list;
}

HRESULT IdsOfNames(const TypeDesc& type, const char16_t* const* names, uint32_t count, DISPID* ids) {
  // Tested before the pointers, so null arrays are accepted with a count of 0.
  if (count == 0) return S_OK;
  if (names == nullptr || ids == nullptr) return E_POINTER;
  // Filled before the lookups so that the early return below leaves defined ids, and so that
  // DISPID_UNKNOWN can mark a name as not found.
  for (uint32_t i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (names[0] == nullptr) return DISP_E_UNKNOWNNAME;
  const std::u16string_view member(names[0]);
  const std::vector<ParamDesc>* params = nullptr;
  for (const PropertyDesc& p : type.properties) {
    if (EqualsIgnoringCase(p.name, member)) {
      ids[0] = p.id;
      break;
    }
  }
  // Methods are searched after properties, so a property hides a method of the same name. `params`
  // stays null for a property, which makes further names unknown.
  if (ids[0] == DISPID_UNKNOWN) {
    for (const MethodDesc& m : type.methods) {
      if (EqualsIgnoringCase(m.name, member)) {
        ids[0] = m.id;
        params = &m.params;
        break;
      }
    }
  }
  HRESULT hr = ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
  // A failure keeps the ids already found. For a method with parameters x and y, asking for the
  // method, "y" and "z" gives its id, 1 and DISPID_UNKNOWN, with DISP_E_UNKNOWNNAME.
  for (uint32_t i = 1; i < count; ++i) {
    if (params != nullptr && names[i] != nullptr) {
      for (size_t k = 0; k < params->size(); ++k) {
        if (EqualsIgnoringCase((*params)[k].name, names[i])) ids[i] = static_cast<DISPID>(k);
      }
    }
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

namespace {

class TTypeInfo final : public TComObject<ITypeInfo> {
 public:
  // `index` must be in range; NewTypeInfo checks it first. The initialisers rely on the members'
  // declaration order: library_, then type_ referring into it, then functions_ built from type_.
  TTypeInfo(std::shared_ptr<const TypeLibDesc> library, size_t index)
      : library_(std::move(library)), type_(library_->types[index]), functions_(MemberFunctions(type_)) {}

  HRESULT GetTypeAttr(TYPEATTR* attr) override {
    if (attr == nullptr) return E_POINTER;
    *attr = TYPEATTR{};
    attr->guid = type_.guid;
    attr->lcid = library_->lcid;
    attr->typekind = type_.kind;
    attr->wTypeFlags = type_.flags;
    attr->cFuncs = static_cast<uint16_t>(functions_.size());
    attr->cVars = static_cast<uint16_t>(type_.values.size());
    attr->cImplTypes = static_cast<uint16_t>(type_.implTypes.size());
    const int base = VtableBase(type_);
    // Counts inherited entries too: 7 + 3 = 10 for a dual interface with three member functions.
    attr->cbSizeVft = static_cast<uint16_t>(base < 0 ? 0 : base + static_cast<int>(functions_.size()));
    attr->wMajorVerNum = library_->majorVersion;
    attr->wMinorVerNum = library_->minorVersion;
    return S_OK;
  }

  HRESULT GetFuncDesc(uint32_t index, FUNCDESC* desc) override {
    if (desc == nullptr) return E_POINTER;
    if (index >= functions_.size()) return TYPE_E_ELEMENTNOTFOUND;
    *desc = functions_[index].desc;
    return S_OK;
  }

  HRESULT GetVarDesc(uint32_t index, VARDESC* desc) override {
    if (desc == nullptr) return E_POINTER;
    if (index >= type_.values.size()) return TYPE_E_ELEMENTNOTFOUND;
    desc->memid = kFirstEnumMember + static_cast<DISPID>(index);
    desc->value = type_.values[index].value;
    return S_OK;
  }

  HRESULT GetDocumentation(DISPID memid, BSTR* name, BSTR* docString) override {
    const std::u16string* foundName = nullptr;
    const std::u16string* foundHelp = nullptr;
    // MEMBERID_NIL asks about the type itself. Other ids are tried as enumeration positions first,
    // then as DISPIDs of member functions.
    if (memid == MEMBERID_NIL) {
      foundName = &type_.name;
      foundHelp = &type_.help;
    } else if (memid >= kFirstEnumMember &&
               static_cast<size_t>(memid - kFirstEnumMember) < type_.values.size()) {
      foundName = &type_.values[static_cast<size_t>(memid - kFirstEnumMember)].name;
    } else {
      for (const MemberFunction& f : functions_) {
        // The accessors of one property share DISPID and name, so the first match is enough.
        if (f.desc.memid == memid) {
          foundName = f.name;  // members carry no help string
          break;
        }
      }
    }
    if (foundName == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    // Either output may be null if unwanted. The strings are new allocations that the caller
    // frees.
    if (name != nullptr) *name = AllocBstr(*foundName);
    if (docString != nullptr) *docString = foundHelp != nullptr ? AllocBstr(*foundHelp) : nullptr;
    return S_OK;
  }

  HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids) override {
    return IdsOfNames(type_, names, count, ids);
  }

  HRESULT GetImplType(uint32_t index, GUID* iid, int32_t* implTypeFlags) override {
    if (index >= type_.implTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
    if (iid != nullptr) *iid = type_.implTypes[index].iid;
    if (implTypeFlags != nullptr) *implTypeFlags = type_.implTypes[index].flags;
    return S_OK;
  }

  // Looks the iid up among this library's own types, so an interface that is listed but not
  // described here gives TYPE_E_ELEMENTNOTFOUND. The new object shares library_ and may outlive
  // this one.
  HRESULT GetImplTypeInfo(uint32_t index, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    if (index >= type_.implTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
    *info = NewTypeInfo(library_, type_.implTypes[index].iid);
    return *info != nullptr ? S_OK : TYPE_E_ELEMENTNOTFOUND;
  }

 private:
  std::shared_ptr<const TypeLibDesc> library_;
  const TypeDesc& type_;
  std::vector<MemberFunction> functions_;
};

}  // namespace

ITypeInfo* NewTypeInfo(std::shared_ptr<const TypeLibDesc> library, size_t index) {
  if (!library || index >= library->types.size()) return nullptr;
  return new TTypeInfo(std::move(library), index);
}

ITypeInfo* NewTypeInfo(std::shared_ptr<const TypeLibDesc> library, const GUID& guid) {
  if (!library) return nullptr;
  for (size_t i = 0; i < library->types.size(); ++i) {
    // Moving `library` inside the loop works because the return ends the loop at once.
    if (library->types[i].guid == guid) return NewTypeInfo(std::move(library), i);
  }
  return nullptr;
}

HRESULT ClassInfoOf(const std::shared_ptr<const TypeLibDesc>& library, const GUID& classId,
                    ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = NewTypeInfo(library, classId);
  return *info != nullptr ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

HRESULT DefaultSourceOf(const TypeLibDesc& library, const GUID& classId, uint32_t kind, GUID* guid) {
  if (guid == nullptr) return E_POINTER;
  *guid = GUID_NULL;
  // The output is already GUID_NULL here, so failing returns leave no stale identifier.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  const TypeDesc* type = library.Find(classId);
  if (type == nullptr) return E_UNEXPECTED;
  for (const ImplTypeDesc& impl : type->implTypes) {
    // Both flags must be set: a default without the source flag is an interface the class
    // implements, not one it calls. The first match wins.
    if ((impl.flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) ==
        (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) {
      *guid = impl.iid;
      return S_OK;
    }
  }
  return E_UNEXPECTED;
}

std::string VersionText(const TypeLibDesc& library) {
  return std::to_string(library.majorVersion) + "." + std::to_string(library.minorVersion);
}

void RegisterTypeLib(const TypeLibDesc& library, const std::string& libraryPath,
                     const RegistryWriter& write) {
  const std::string libId = FormatGuid(library.guid);
  const std::string version = VersionText(library);
  const std::string libKey = "TypeLib\\" + libId + "\\" + version;
  char lcid[16];
  // The locale key is hexadecimal without prefix or leading zeros: 1033 gives "409", 0 gives "0".
  std::snprintf(lcid, sizeof lcid, "%x", static_cast<unsigned>(library.lcid));

  std::string folder = core::ExtractFilePath(libraryPath);
  // Drops one trailing slash, but keeps a lone "/", which would otherwise become an empty path.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();

  write(libKey, "", core::Utf16ToGbk(library.help));
  write(libKey + "\\FLAGS", "", std::to_string(library.flags));
  write(libKey + "\\" + lcid + "\\win32", "", libraryPath);
  write(libKey + "\\HELPDIR", "", folder);

  // Interfaces are marshalled by the automation marshaller: a dual or automation-compatible
  // interface by its interface form, a dispatch-only one by its dispatch form.
  constexpr GUID kDispatchMarshaller = MakeGuid("{00020420-0000-0000-C000-000000000046}");
  constexpr GUID kInterfaceMarshaller = MakeGuid("{00020424-0000-0000-C000-000000000046}");
  for (const TypeDesc& type : library.types) {
    if (type.kind != TKIND_DISPATCH && type.kind != TKIND_INTERFACE) continue;
    // The flags decide, not the kind: a dual type takes the interface marshaller even when its
    // kind is TKIND_DISPATCH.
    const bool viaInterface = (type.flags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION)) != 0;
    const std::string marshaller = FormatGuid(viaInterface ? kInterfaceMarshaller : kDispatchMarshaller);
    const std::string key = "Interface\\" + FormatGuid(type.guid);
    write(key, "", core::Utf16ToGbk(type.name));
    write(key + "\\ProxyStubClsid", "", marshaller);
    write(key + "\\ProxyStubClsid32", "", marshaller);
    write(key + "\\TypeLib", "", libId);
    // Must equal the version part of libKey, since identifier and version together lead from the
    // interface to the library's key.
    write(key + "\\TypeLib", "Version", version);
  }
}

}  // namespace com
