// The transform commands of the 变换 menu: translated (平移), rotated (旋转), scaled (缩放) and
// mirrored (镜像) copies of the selected points, and the marks of centre, axis, mirror and vector
// that the commands take instead of the first selected object.
//
// A copy is a new point that names its source and the transform's other parents and keeps the
// dialog's parameter texts (numbers or variable names), so recomputation keeps it in place when
// its parents or variables change. Other selected objects are passed over.
//
// A command runs in steps around its dialog: TransformFits before the dialog shows, PutMarkFirst
// (缩放 and 镜像 before the dialog, 旋转 after it), then MakeTransformedCopies with the dialog's
// choices. Every check is made before anything changes; a refusal leaves the model, the log, the
// selection and modifiedCount exactly as they were.
#pragma once
#include <array>
#include <string>

#include "model/engine.h"

namespace editing {

enum TransformKind : int {
  tkTranslate = 0,  // 平移: every selected point
  tkRotate = 1,     // 旋转: about a line
  tkScale = 2,      // 缩放: about a centre point
  tkMirror = 3,     // 镜像: in a plane
};

// The choices of a transform's dialog that the copies take.
struct TransformParams {
  // transformMode: 平移 0 by the axes, 1 by a vector in radians, 2 in degrees, 3 by the marked
  // vector; 旋转 1 in degrees, 0 in radians; unused by 缩放 and 镜像.
  int mode = 0;
  // param1 .. param4: 平移 (modes 0 to 2) all four; 旋转 the angle and 缩放 the factor in the first.
  std::array<std::string, 4> texts;
  bool keepConstraints = true;  // 保持动态约束关系; unticked, the copies become free points
};

// Whether the command can run on the selection and marks, checked before its dialog shows:
//  - the reference object of 旋转, 缩放 and 镜像 (a line, a point, a plane) is the marked one when
//    its mark is set (the mark must name an existing object of the kind, and the selection must
//    have room for it in front), else the first selected object, which must be of the kind;
//  - at least one selected point is left to copy (for 旋转, 缩放 and 镜像 without a mark, after
//    the first entry);
//  - the point table and the construction log have room for every copy; when not, it says
//    "器件用完了" (kNoRoomMessage).
// The other refusals are silent. Changes nothing.
bool TransformFits(model::Engine& e, int kind);

// 旋转, 缩放, 镜像: when the kind's mark is set, the object it names goes to the front of the
// selection (the other entries move one place back). False, changing nothing, when the mark names
// no object of the kind or the selection is full. Nothing to do (true) without a mark and for 平移.
bool PutMarkFirst(model::Engine& e, int kind);

// Makes one copy per selected point, in selection order: for 平移 from the first entry on, for
// the others from the second, selection entry 0 being the reference object. Each copy is a point
// in the next slot, logged and counted as one change. Then the copies (when any) become the
// selection and the model is recomputed; without keepConstraints the copies are then made free
// where they stand. When the point-name generator refuses a copy (with its message), that copy
// and the later ones are not made and the command finishes with those before it.
// False, changing nothing, when the checks of TransformFits fail on the selection as it is, or
// when 平移 by the marked vector finds either marked point missing.
bool MakeTransformedCopies(model::Engine& e, int kind, const TransformParams& params);

// 标记中心, 标记旋转轴, 标记镜面: with exactly one object selected, of `type` (a point, line or
// plane), `mark` becomes its name. False (mark untouched) for any other selection.
bool MarkSelected(const model::Engine& e, int type, std::string& mark);

// 标记向量: when the first two selection entries are points, the vector marks become their names
// in that order; otherwise says "请以先后顺序选中两个点代表一个向量" and empties both marks.
bool MarkVector(model::Engine& e);

// Which items of the 变换 menu the selection and marks allow, as the menu shows them when it
// opens. Whether a mark still names an object is not looked up here: the command checks that.
struct TransformChoices {
  bool translate = false, rotate = false, scale = false, mirror = false;
  bool markCentre = false, unmarkCentre = false;
  bool markAxis = false, unmarkAxis = false;
  bool markMirror = false, unmarkMirror = false;
  bool markVector = false, unmarkVector = false;
};
TransformChoices TransformChoicesFor(const model::Engine& e);

}  // namespace editing
