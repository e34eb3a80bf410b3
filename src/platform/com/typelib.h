// A type library described as data: the library's identity and its types in order (interfaces
// with their properties and methods, event interfaces, classes, enumerations). From it come the
// type information a host reads (ITypeInfo), the answers of IProvideClassInfo2 and the registry
// keys of the library's registration.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/object.h"

namespace com {

// What a property allows: read (get), write (put), write by reference (put-by-reference).
inline constexpr uint8_t kRead = 1;
inline constexpr uint8_t kWrite = 2;
inline constexpr uint8_t kWriteRef = 4;

struct PropertyDesc {
  DISPID id;
  std::u16string name;
  VARTYPE type;         // the type its value is converted to (an enumeration is VT_I4)
  uint8_t access;       // kRead | kWrite | kWriteRef
  bool hidden = false;  // kept out of browsers' and designers' lists
};

struct ParamDesc {
  std::u16string name;
  VARTYPE type;  // VT_BYREF | VT_I2 for a short passed in and out
};

struct MethodDesc {
  DISPID id;
  std::u16string name;
  std::vector<ParamDesc> params;
  bool hidden = false;
};

// An interface of a class, with IMPLTYPEFLAG_ flags.
struct ImplTypeDesc {
  GUID iid;
  int32_t flags;
};

struct EnumValueDesc {
  std::u16string name;
  int32_t value;
};

struct TypeDesc {
  TYPEKIND kind;
  GUID guid;
  std::u16string name;
  std::u16string help;
  uint16_t flags = 0;                      // TYPEFLAG_ (FDUAL: a virtual table after IDispatch's)
  std::vector<PropertyDesc> properties;    // interfaces
  std::vector<MethodDesc> methods;         // interfaces; an event interface's events
  std::vector<ImplTypeDesc> implTypes;     // classes
  std::vector<EnumValueDesc> values;       // enumerations
};

struct TypeLibDesc {
  GUID guid;
  std::u16string name;
  uint16_t majorVersion;
  uint16_t minorVersion;
  uint32_t lcid;
  uint16_t flags;  // LIBFLAG_
  std::u16string help;
  std::vector<TypeDesc> types;

  // The type with identifier `guid`, or null.
  const TypeDesc* Find(const GUID& guid) const;
};

// The virtual table entries of IDispatch that come before a dual interface's own.
inline constexpr int kDispatchVtableEntries = 7;

// One member function as the type information lists it.
struct MemberFunction {
  FUNCDESC desc;
  const std::u16string* name;
};

// The member functions of an interface type in the order of its virtual table.
std::vector<MemberFunction> MemberFunctions(const TypeDesc& type);

// The DISPIDs of names[0] (a property or method of `type`) and of names[1..] (its parameters,
// numbered from 0), ignoring case. DISP_E_UNKNOWNNAME when any is unknown; its id is then
// DISPID_UNKNOWN.
HRESULT IdsOfNames(const TypeDesc& type, const char16_t* const* names, uint32_t count, DISPID* ids);

// The type information of the type at `index` of `library`, which it keeps alive; null when
// there is no such type. Born with one reference (the caller's).
ITypeInfo* NewTypeInfo(std::shared_ptr<const TypeLibDesc> library, size_t index);
// The same for the type with identifier `guid`.
ITypeInfo* NewTypeInfo(std::shared_ptr<const TypeLibDesc> library, const GUID& guid);

// The bodies of IProvideClassInfo2 for the class `classId` of `library`: its type information,
// and the identifier of its default source interface.
HRESULT ClassInfoOf(const std::shared_ptr<const TypeLibDesc>& library, const GUID& classId,
                    ITypeInfo** info);
HRESULT DefaultSourceOf(const TypeLibDesc& library, const GUID& classId, uint32_t kind, GUID* guid);

// "1.0": major and minor version joined by a point.
std::string VersionText(const TypeLibDesc& library);

// Writes one registry value: key path under the classes root ("\" between its parts), value
// name ("" for the key's unnamed value) and data, all GBK.
using RegistryWriter =
    std::function<void(const std::string& keyPath, const std::string& valueName, const std::string& data)>;

// Registers `library` kept in the file `libraryPath` (GBK): its TypeLib key (help string, flags,
// the file per locale, the help folder) and an Interface key for each of its interfaces, naming
// the library and the interface's marshaller.
void RegisterTypeLib(const TypeLibDesc& library, const std::string& libraryPath,
                     const RegistryWriter& write);

}  // namespace com
