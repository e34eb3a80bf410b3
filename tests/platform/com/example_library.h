// The component tests use the web player control's own type library on both sides of the
// boundary: in the sample control library and in the tests that read it back.
#pragma once
#include <memory>

#include "webplayer/control_library.h"

namespace comtest {

inline constexpr com::GUID LIBID_Tavo3dProj1 = webplayer::kLibraryId;
inline constexpr com::GUID IID_ITavo3dX = webplayer::kInterfaceId;
inline constexpr com::GUID DIID_ITavo3dXEvents = webplayer::kEventsId;
inline constexpr com::GUID CLSID_Tavo3dX = webplayer::kClassId;

using webplayer::kClassIndex;
using webplayer::kEventsIndex;
using webplayer::kInterfaceIndex;

inline std::shared_ptr<const com::TypeLibDesc> ExampleLibrary() { return webplayer::ControlLibrary(); }

}  // namespace comtest
