// Record initialisers and small numeric helpers. An initialiser gives a new record of its kind
// the same defaults everywhere: a generated name and its label texts, the current colour, the
// label font and switches, and the tool bar's line form, width and point form. It neither raises
// the table's count nor appends a log entry: the creating command does both after its own
// settings. When the kind's name generator refuses (it has shown its message), the initialiser
// fills nothing and returns false, and the command creates nothing.
#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include "model/engine.h"

namespace model {

// Fill the record that the caller has stored in the slot. False also when the slot is outside
// the table or holds no record; the name counter is then left alone.
bool NewDot(Engine& e, int slot);
bool NewMian(Engine& e, int slot);
bool NewYuan(Engine& e, int slot);
bool NewFxbl(Engine& e, int slot);
bool NewCx(Engine& e, int slot);
// Allocates the line record into linePool[slot] and fills it; allocates nothing on refusal.
bool NewLine(Engine& e, int slot);
// Clears the object references of variable `index` (0 .. 99); the command sets the rest.
void NewBl(Engine& e, int index);

// The same defaults under a name given by the caller, for records whose name comes from
// elsewhere (the fixed objects).
void FillDot(const Engine& e, Engine::dot& d, const std::string& name);
// Makes the point free: no derivation, no parents, no parameters (transformMode is left).
void ClearDerivation(Engine::dot& d);
void FillLine(const Engine& e, Engine::line& l, const std::string& name);
void FillMian(const Engine& e, Engine::mian& m, const std::string& name);

// √((x2-x1)² + (y2-y1)²) as a single-precision real; for pixels and 2-D model coordinates alike.
inline float ScreenDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// The value in fixed notation with n decimals, rounded ("%.nf"); n above 10 counts as 10 and
// below 0 as 0. Independent of the locale.
std::string FormatValue(double value, int n);

// The whole text is a real number: optional blanks, an optional sign, digits with at most one
// decimal point, an optional exponent (E or e, optional sign, digits), optional blanks.
bool IsFloatText(std::string_view text);

// Reads a number in the form IsFloatText accepts, blanks around it allowed. False (value untouched)
// for anything else, the words NAN and INF included.
bool ReadNumber(std::string_view text, double& value);

// Reads a number as ReadNumber does, rounded to single precision: false (value untouched) also for
// a value beyond the float range, which would round to infinity.
bool ReadFloat(std::string_view text, float& value);

// Seeds the C library's generator with the current time in seconds.
void SeedRandom();
// The generator's next value modulo n: 0 .. n-1, 0 .. -n-1 for a negative n, 0 when n is 0.
int RandomInt(int n);

}  // namespace model
