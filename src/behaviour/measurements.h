// Measurements: turning the selection into a live variable (a length, distance, radius, perimeter,
// area, angle, coordinate or a vector's modulus or direction angle) that the 度量 dialog previews,
// and the two attribute variables (visibility, a text box's text) made without a dialog.
#pragma once

#include <optional>
#include <string>

#include "model/engine.h"

namespace behaviour {

// The measurements of the 度量 menu, one per command (the three coordinates and the four vector
// items each have their own).
enum class Measurement {
  Length,
  Distance,
  Radius,
  Perimeter,
  Area,
  Angle,
  Between,
  CoordX,
  CoordY,
  CoordZ,
  VectorLength,
  VectorAlpha,
  VectorBeta,
  VectorGamma,
};

// Whether the selection fits the measurement: the number of selected objects, their types (for
// 长度 a line of kind lkSegment) and that their records exist. Distances take any two of points,
// lines and planes and angles between any two of lines and planes, in either order.
bool SelectionFits(const model::Engine& e, Measurement m);

// What a measurement shows in its dialog and writes into its variable.
struct MeasureSetup {
  Measurement what = Measurement::Length;
  float value = 0;          // for the dialog, single precision; degrees for the angles
  std::string description;  // the description line, e.g. "∠ABC="
  std::string unit;         // the unit the dialog starts with
  bool angle = false;       // offers 角度 and 弧度
  int source = model::vsMeasure;
  int kind = 0;           // measureKind in degrees (or the only one)
  int radianKind = 0;     // measureKind when 弧度 is chosen
  std::string attribute;  // coordinates: "x", "y" or "z"
  int objType[3] = {0, 0, 0};
  std::string objName[3];
  std::string command;  // what lastCommand becomes; "" leaves it
};

// Checks the selection for the measurement and, when it fits, computes the dialog's value and the
// description line. 距离 first puts the lower kind in front (point before line before plane) and
// 夹角 the lower type code, exchanging the two entries in selList itself. Nothing when the
// selection does not fit (then nothing has changed).
std::optional<MeasureSetup> PrepareMeasurement(model::Engine& e, Measurement m);

// Degrees to radians for an angle measured in degrees: the 弧度 value of the dialog and the
// variable (90 -> 1.5707963267949).
double AngleInRadians(float degrees);

// The value text the variable of a confirmed measurement starts with (radians: the value converted
// when the measurement is an angle).
std::string MeasuredValueText(const MeasureSetup& s, bool radians);

// Adds the variable of a confirmed measurement at the end of the table, named `name` and described
// by `description`, with the kind for degrees or radians, and counts one modification. Returns its
// index, or -1 when the table is full (nothing changed).
int AddMeasuredVariable(model::Engine& e, const MeasureSetup& s, bool radians, const std::string& name,
                        const std::string& description);

// 将是否可见添加为变量: with exactly one object selected, adds the variable of its visibility ("v",
// value "1", described as name + "是否可见") under the next variable name and counts one
// modification. False, with nothing changed, for another selection or when no name is left.
bool AddVisibilityVariable(model::Engine& e);

// 将注释文本添加为变量: with exactly one text box selected, adds the string variable of its text ("t",
// described as name + "的文字内容") as above.
bool AddTextVariable(model::Engine& e);

}  // namespace behaviour
