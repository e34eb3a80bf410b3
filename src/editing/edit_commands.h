// The commands of the 编辑 menu that act on the selection without deleting: 属性, which edits the
// properties of the one selected object (or of the courseware when nothing is selected) through the
// dialog that fits it, and 选择子女 and 选择后代, which select what depends on the one selected
// object. The main window's handlers fill the dialogs from the texts and values here and hand the
// confirmed fields back; each write-back counts one in modifiedCount and recomputes the model
// where geometry may have changed. The handlers redraw.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/engine.h"
#include "platform/core/strings.h"
#include "platform/draw/types.h"

namespace editing {

// What 属性 edits for the selection.
enum PropertySubject : int {
  psNothing = 0,  // the selection fits no dialog: 属性 does nothing
  psCourseware,   // nothing selected: 课件属性
  psPoint,        // one free point: 点属性
  psPlane,        // one plane: 面属性
  psTextBox,      // one text box: the formula editor
  psButton,       // one button: 按钮
  psFrustum,      // one frustum: 圆台属性
  psCone,         // one cone: 圆锥属性
  psCylinder,     // one cylinder: 圆柱属性
};

struct PropertyTarget {
  int subject = psNothing;
  int slot = -1;  // the object's slot in its table
};
// The subject of 属性 for the current selection. An entry whose slot holds no record, a point
// that is not free, a device or solid of an unknown kind, and the other kinds fit nothing.
PropertyTarget PropertyTargetOf(const model::Engine& e);

// ---- filling the dialogs ----------------------------------------------------------------------
// The point's coordinates with two decimals.
std::array<std::string, 3> PointTexts(const model::Engine& e, int slot);
// The solid's radii in the general number form: {radius1, radius2}.
std::array<std::string, 2> RadiusTexts(const model::Engine& e, int slot);
// A device's font as the dialogs carry it: name, size, style and the colour word of its colour.
draw::TFont DeviceFont(const model::Engine& e, int slot);

// ---- writing back (each counts one) ------------------------------------------------------------
// The courseware's background and axis colours and its description; nothing is recomputed.
void SetCoursewareProperties(model::Engine& e, draw::TColor back, draw::TColor fore,
                             const core::TStringList& description);
// The free point moves to the coordinates the texts give; the model is recomputed.
void SetPointCoordinates(model::Engine& e, int slot, const std::array<std::string, 3>& texts);
// The plane is filled or transparent; the model is recomputed.
void SetPlaneFilled(model::Engine& e, int slot, bool filled);
// A text box's or button's text, font and colour; the model is recomputed.
void SetDeviceProperties(model::Engine& e, int slot, const std::string& text, const draw::TFont& font);
// A solid's radii from their texts: a frustum takes both, a cone and a cylinder radius1 alone
// (`top` is then ignored), and a cylinder's radius2 follows, its two radii being equal. The model
// is recomputed.
void SetSolidRadii(model::Engine& e, int slot, const std::string& bottom, const std::string& top);

// ---- 选择子女, 选择后代 -------------------------------------------------------------------------
// With exactly one object selected, the selection becomes the objects that depend on it directly
// (recursive false) or at any depth (true); the object itself is not among them, and a device,
// having no dependants, leaves the selection empty. False (selection untouched) for any other
// selection.
bool SelectDependants(model::Engine& e, bool recursive);

// Which items of the 编辑 menu the selection allows, as the menu shows them when it opens.
struct EditChoices {
  bool remove = false;      // 删除, 显示/隐藏: something is selected
  bool dependants = false;  // 选择子女, 选择后代
  bool properties = false;  // 属性
  bool move = false;        // 移动: pairs of points, each pair's first point free or on an object
  bool animate = false;     // 动画: a point, then a line, a plane or a circle
  bool buttons = false;     // 组合, 同时动: only active buttons
};
EditChoices EditChoicesFor(const model::Engine& e);

}  // namespace editing
