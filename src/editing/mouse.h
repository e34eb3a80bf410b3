// The drawing tools and the press, release and double click on the drawing surface (view pixels
// of Image1). The handlers read and change the engine: the tool and gesture members, the
// selection, the tables and the log. What only the program's window has reaches them through
// MouseWindow; an empty callback does nothing (a dialog callback left empty counts as cancelled).
#pragma once
#include <array>
#include <functional>
#include <string>

#include "model/engine.h"
#include "platform/draw/types.h"

namespace editing {

struct MouseWindow {
  // Draws the scene anew (ReDraw).
  std::function<void()> redraw;
  // Refreshes the selection manager when it is shown; with `open`, shows it when it is not.
  std::function<void(bool open)> selectionManager;
  // Opens the drawing surface's popup menu at the view pixel (x, y).
  std::function<void(int x, int y)> popupMenu;
  // The construction commands: a line of `kind` (LineKind) between the two selected points, the
  // plane through the selected points (it asks for the plane's properties), the circle of the
  // three selected points.
  std::function<void(int kind)> makeLine;
  std::function<void()> makePlane;
  std::function<void()> makeCircle;
  // The dialogs, shown modally; each answers whether it was confirmed. The formula editor starts
  // empty and gives its text and font; the button dialog starts with an empty caption and the
  // device font and gives the caption and font; the coordinates dialog shows and gives the three
  // texts; the label dialog shows and gives the label text and subscript.
  std::function<bool(std::string& text, draw::TFont& font)> editTextBox;
  std::function<bool(std::string& caption, draw::TFont& font)> editButton;
  std::function<bool(std::array<std::string, 3>& xyz)> editPoint;
  std::function<bool(std::string& text, std::string& sub)> editLabel;
  // Runs program `index` of the program table (RunCx).
  std::function<void(int index)> runProgram;
  // A player's drawing surface: a left or middle press is not ignored while an animation runs. It
  // pauses a running view animation (or resumes a paused one), and while a point animation runs
  // it stops it (after its first 10 ticks) or selects as any press does.
  bool player = false;
};

// The tool buttons: toolMode `mode` with its gesture state reset and, for the tools that draw
// rubber figures, the pen of the main view set for them. The text tool takes its kind (DeviceKind)
// and changes nothing else. The select tool leaves the redraw to the caller.
void ChooseTool(model::Engine& e, int mode, int textKind = model::dkTextBox);

// Free rotation (自由旋转): nothing when it is active already; otherwise, unless a view animation
// runs (it has saved the coordinates then), disables the menus, tools and file buttons and saves
// the coordinates; then empties the selection, stops the animation timer and makes the tool
// active. False when nothing happened. The caller redraws.
bool StartFreeRotation(model::Engine& e);
// A view button: starts view animation `anim` (ViewAnimation 1 .. 8; false for any other), or
// switches to it when a view animation or free rotation is active (the coordinates saved at the
// first start stay). A first start disables the menus, tools and file buttons and saves the
// coordinates. The select tool, the step (0.05 rad a tick for a turn, 1 % for a zoom) and the zoom
// factor start afresh; the animation timer runs.
bool StartViewAnimation(model::Engine& e, int anim);
// 停止转动: when free rotation or a view animation is active, enables the menus, tools and file
// buttons again and puts the saved coordinates back (the figure returns to where it was); then
// the select tool, no view animation, the animation timer stopped; a frame recording ends. The
// caller redraws.
void StopRotation(model::Engine& e);
// The coordinates of every point and the radii of every solid and sphere, saved for 停止转动
// (which they enable) and put back (which disables it).
void SnapshotCoords(model::Engine& e);
void RestoreCoords(model::Engine& e);

// A press of the right button (`right`) or of the left or middle one; `shiftOrCtrl` when Shift or
// Ctrl is held.
void MousePress(model::Engine& e, MouseWindow& w, bool right, bool shiftOrCtrl, int x, int y);
void MouseRelease(model::Engine& e, MouseWindow& w, int x, int y);
// At the last press or release (clickX, clickY).
void DoubleClick(model::Engine& e, MouseWindow& w);

// The messages of a button pressed while the clock runs or the rotation tool is active.
inline constexpr const char* kClockBusyMessage = "正在使用系统内部时钟，不能使用动画";
inline constexpr const char* kRotationBusyMessage = "正在使用旋转工具，不能使用动画";

}  // namespace editing
