// The web player control's type library, as the example the component tests use on both sides of
// the boundary: a sample control library built from it, and the tests that read it back.
#pragma once
#include <memory>

#include "platform/com/typelib.h"

namespace comtest {

inline constexpr com::GUID LIBID_Tavo3dProj1 = com::MakeGuid("{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}");
inline constexpr com::GUID IID_ITavo3dX = com::MakeGuid("{8B74C2EB-5A2E-4C61-9D3B-7E18F40A62C5}");
inline constexpr com::GUID DIID_ITavo3dXEvents = com::MakeGuid("{8B74C2ED-5A2E-4C61-9D3B-7E18F40A62C5}");
inline constexpr com::GUID CLSID_Tavo3dX = com::MakeGuid("{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}");

// Positions of the types in the library.
inline constexpr size_t kInterfaceIndex = 0;
inline constexpr size_t kEventsIndex = 1;
inline constexpr size_t kClassIndex = 2;

std::shared_ptr<const com::TypeLibDesc> ExampleLibrary();

}  // namespace comtest
