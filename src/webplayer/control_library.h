// The web player control's type library Tavo3dProj1, described as data: its identifiers, the
// dispatch interface ITavo3dX with its properties, the event interface, the class Tavo3dX and the
// enumerations. The control serves its type information, its class information and its
// registration from it.
#pragma once
#include <cstddef>
#include <memory>

#include "platform/com/typelib.h"

namespace webplayer {

inline constexpr com::GUID kLibraryId = com::MakeGuid("{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}");
inline constexpr com::GUID kInterfaceId = com::MakeGuid("{8B74C2EB-5A2E-4C61-9D3B-7E18F40A62C5}");
inline constexpr com::GUID kEventsId = com::MakeGuid("{8B74C2ED-5A2E-4C61-9D3B-7E18F40A62C5}");
inline constexpr com::GUID kClassId = com::MakeGuid("{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}");

// The class's program identifier, the source of its error information.
inline constexpr char16_t kProgId[] = u"Tavo3dProj1.Tavo3dX";

// Positions of the types in the library.
inline constexpr size_t kInterfaceIndex = 0;
inline constexpr size_t kEventsIndex = 1;
inline constexpr size_t kClassIndex = 2;

// DISPIDs of ITavo3dX.
namespace dispid {
inline constexpr com::DISPID Visible = 1, AutoScroll = 2, AutoSize = 3, AxBorderStyle = 4, BorderWidth = 5,
                             Caption = -518, Color = -501, Font = -512, KeyPreview = 6, PixelsPerInch = 7,
                             PrintScale = 8, Scaled = 9, Active = 10, DropTarget = 11, HelpFile = 12,
                             DoubleBuffered = 13, VisibleDockClientCount = 14, Enabled = -514, Cursor = 15,
                             FileName = 16;
}  // namespace dispid

// DISPIDs of the events of ITavo3dXEvents.
namespace eventid {
inline constexpr com::DISPID OnActivate = 1, OnClick = 2, OnCreate = 3, OnDblClick = 5, OnDestroy = 6,
                             OnDeactivate = 7, OnKeyPress = 11, OnPaint = 16;
}  // namespace eventid

std::shared_ptr<const com::TypeLibDesc> ControlLibrary();

}  // namespace webplayer
