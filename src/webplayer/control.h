// TTavo3dXImpl: the web player control's object, one per control in a page. It makes its window
// (TTavo3dX) when it is made, serves the dispatch interface ITavo3dX over the window's
// properties, sends the window's events to the sinks of ITavo3dXEvents, tells the sinks of
// IPropertyNotifySink about property changes, and puts the window into the page's window when the
// page activates it.
//
// The library's own copy of the platform joins the process's application object: a control is
// made only in a program that has one (CreateInstance fails otherwise).
#pragma once
#include <cstdint>

#include "platform/com/interfaces.h"

namespace webplayer {

// The verb the control offers its container and its miscellaneous status, as the registration
// writes them: "Properties", flags 0, shown on the container's menu; recompose on resize, cannot
// link inside, inside-out, activate when visible, set client site first.
inline constexpr char kVerbName[] = "Properties";
inline constexpr int kVerbFlags = 0;
inline constexpr int kVerbAttributes = 2;
inline constexpr uint32_t kMiscStatus = 131473;

// The most sinks connected to ITavo3dXEvents at a time.
inline constexpr size_t kMaxEventSinks = 5;

class TTavo3dX;

// The window of a control object made by this module (its host program's view of the control it
// embeds); null for any other object.
TTavo3dX* ControlWindow(com::IDispatch* object);

// The body of DllGetClassObject: the class factory of Tavo3dX.
com::HRESULT GetControlClassObject(const com::GUID& classId, const com::GUID& iid, void** out);

}  // namespace webplayer
