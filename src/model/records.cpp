/*
 * Gives newly created records their starting values and converts numbers to and from text, with
 * two helpers for random integers. NewDot, NewMian, NewYuan, NewFxbl and NewCx pass through
 * NameAndFill, which finds the caller's record, asks a generator for a name and only then runs the
 * matching Fill function; NewLine makes its own record. The Fill functions take the colour, fonts
 * and switches from the engine as they are at that moment, so a later change there does not reach
 * a record already filled. In the number readers each step narrows the last: ReadFloat relies on
 * ReadNumber, which relies on IsFloatText.
 */
#include "model/records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "model/lookup.h"
#include "model/names.h"
#include "platform/core/numtext.h"
#include "platform/draw/types.h"

namespace model {

namespace {

template <class Record>
void SetColor(Record& r, uint32_t color) {
  r.colorR = draw::GetRValue(color);
  r.colorG = draw::GetGValue(color);
  r.colorB = draw::GetBValue(color);
}

// Label texts, font and switch of a point, line or circle.
template <class Record>
void SetLabel(const Engine& e, Record& r) {
  // Both texts are derived from the name, so the record must be named before this runs.
  r.labelText = LabelOfName(r.name);
  r.labelSub = SubscriptOfName(r.name);
  r.labelFontSize = e.labelFontSize;
  r.labelFontName = e.labelFontName;
  r.labelFontStyle = e.labelFontStyle;
  r.labelShown = e.showLabels;
}

void FillYuan(const Engine& e, Engine::yuan& y, const std::string& name) {
  y.name = name;
  // RecalcYuan rebuilds a circle of kind 0 from its three named points and marks it undefined when
  // one cannot be found, so the command must set the names before the next recomputation.
  y.kind = 0;
  y.point1Name.clear();
  y.point2Name.clear();
  y.point3Name.clear();
  y.angleStep = 0.1f;
  y.defined = 1;
  y.visible = 1;
  SetColor(y, e.curColor);
  SetLabel(e, y);
  y.labelPos = 30;
  y.deleted = 0;
}

void FillFxbl(const Engine& e, Engine::fxbl& f, const std::string& name) {
  f.name = name;
  f.textTemplate.clear();
  f.text.clear();
  f.programName.clear();
  f.kind = dkTextBox;
  f.boundVar = -1;
  f.inactive = 0;
  SetColor(f, e.curColor);
  f.fontName = e.deviceFontName;
  f.fontSize = e.deviceFontSize;
  f.fontStyle = e.deviceFontStyle;
  f.framed = 0;
  f.visible = 1;
}

void FillCx(const Engine&, Engine::cx& c, const std::string& name) {
  c.name = name;
  c.textLineCount = 0;
  // MakeEventPrograms overwrites the kind and spareInt once NewCx has returned.
  c.kind = prClickEvent;
  c.spareInt = 10;
  c.deviceName.clear();
}

// Names and fills the caller's record in pool[slot]; the generator is asked only for a record
// that exists, so a bad slot leaves its counter alone.
template <class Pool, class Fill>
bool NameAndFill(Engine& e, Pool& pool, int slot, std::optional<std::string> (*next)(Engine&), Fill fill) {
  auto* record = RecordAt(pool, slot);
  if (!record) return false;
  const std::optional<std::string> name = next(e);
  if (!name) return false;
  fill(e, *record, *name);
  return true;
}

}  // namespace

void ClearDerivation(Engine::dot& d) {
  d.derivation = pdFree;
  d.parent1Type = d.parent2Type = d.parent3Type = 0;
  d.parent1Name.clear();
  d.parent2Name.clear();
  d.parent3Name.clear();
  d.param1.clear();
  d.param2.clear();
  d.param3.clear();
  d.param4.clear();
}

void FillDot(const Engine& e, Engine::dot& d, const std::string& name) {
  d.name = name;
  SetLabel(e, d);
  d.position = 0;
  d.spareReal1 = 6.0f;
  d.spareReal2 = 5.495f;
  d.x = d.y = d.z = 0;
  SetColor(d, e.curColor);
  ClearDerivation(d);
  d.visible = 1;
  d.defined = 1;
  // A form other than pfSolid, even one out of range, becomes pfHollow.
  d.pointForm = e.curPointForm == pfSolid ? pfSolid : pfHollow;
  d.animated = 0;
  d.auxLinesShown = e.showPointAuxLines;
  d.deleted = 0;
}

void FillLine(const Engine& e, Engine::line& l, const std::string& name) {
  l.name = name;
  SetLabel(e, l);
  l.kind = lkSegment;
  // The end coordinates are not set here; RecalcLine copies them from the points named as ends.
  l.end1Name.clear();
  l.end2Name.clear();
  l.derivation = ldTwoPoints;
  SetColor(l, e.curColor);
  l.visible = 1;
  l.defined = 1;
  l.labelPos = 0.5f;
  l.spareReal = -6.0f;
  // A line form outside the six of the box counts as the automatic form.
  l.lineForm = e.curLineForm >= lfAuto && e.curLineForm <= lfDashDotDot ? e.curLineForm : lfAuto;
  l.width = e.curLineWidth;
  l.startArrow = 0;
  l.endArrow = 0;
  l.deleted = 0;
}

void FillMian(const Engine& e, Engine::mian& m, const std::string& name) {
  m.name = name;
  // RecalcMian passes over this kind, so a plane meant to follow vertices must be switched to
  // pkPolygon.
  m.kind = pkCoordinate;
  m.filled = 0;
  m.vertexCount = 0;
  m.defined = 1;
  m.visible = 1;
  // A black face would hide the black lines on it.
  const bool black = (e.curColor & 0xFFFFFF) == 0;
  // The test reads the low 24 bits only, so 0xFF000000 counts as black too.
  SetColor(m, black ? 0xC80000u : e.curColor);
  m.deleted = 0;
}

bool NewDot(Engine& e, int slot) { return NameAndFill(e, e.dotPool, slot, NextDotName, FillDot); }
bool NewMian(Engine& e, int slot) { return NameAndFill(e, e.mianPool, slot, NextMianName, FillMian); }
bool NewYuan(Engine& e, int slot) { return NameAndFill(e, e.yuanPool, slot, NextYuanName, FillYuan); }
bool NewFxbl(Engine& e, int slot) { return NameAndFill(e, e.fxblPool, slot, NextFxblName, FillFxbl); }
bool NewCx(Engine& e, int slot) { return NameAndFill(e, e.cxPool, slot, NextCxName, FillCx); }

bool NewLine(Engine& e, int slot) {
  if (slot < 0 || slot >= kTableSize) return false;
  const std::optional<std::string> name = NextLineName(e);
  if (!name) return false;
  auto l = std::make_unique<Engine::line>();
  FillLine(e, *l, *name);
  // A record already in this slot is destroyed here, after the name is secured, so a refusal
  // leaves the old one in place.
  e.linePool[slot] = std::move(l);
  return true;
}

void NewBl(Engine& e, int index) {
  if (index < 0 || index >= kVariableCapacity) return;
  Engine::bl& v = e.vars.items[index];
  v.obj1Type = v.obj2Type = v.obj3Type = 0;
  v.obj1Name.clear();
  v.obj2Name.clear();
  v.obj3Name.clear();
}

std::string FormatValue(double value, int n) {
  n = std::clamp(n, 0, 10);
  // The largest double in fixed notation has 309 digits before the point.
  char buf[400];
  // A sign, the point and 10 decimals bring the longest text to 321 characters, so the buffer
  // cannot run out and the error code is not checked. A small negative keeps its sign: -0.001 with
  // n = 2 gives "-0.00".
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, n);
  return std::string(buf, r.ptr);
}

bool IsFloatText(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && text[i] == ' ') ++i;
  };
  auto skipSign = [&] {
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  };
  auto skipDigits = [&] {
    const size_t start = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };

  skipBlanks();
  skipSign();
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." fails.
  size_t digits = skipDigits();
  if (i < n && text[i] == '.') {
    ++i;
    digits += skipDigits();
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    skipSign();
    // An exponent mark needs digits after it: "1e5" passes, "1e" and "1e+" do not.
    if (skipDigits() == 0) return false;
  }
  skipBlanks();
  // Leftover characters fail the text, such as the second number in "1 2" or a trailing tab.
  return i == n;
}

bool ReadNumber(std::string_view text, double& value) {
  if (!IsFloatText(text)) return false;
  // IsFloatText has found a digit, so neither search can come back empty-handed.
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return core::ParseReal(text.substr(first, last - first + 1), value);
}

bool ReadFloat(std::string_view text, float& value) {
  double number = 0;
  if (!ReadNumber(text, number)) return false;
  // Rounded to the nearest float: what rounds beyond the largest one becomes infinite.
  const float rounded = static_cast<float>(number);
  // 1e39 is refused here, while 1e-50 rounds to 0 and is accepted.
  if (!std::isfinite(rounded)) return false;
  value = rounded;
  return true;
}

// Two calls within the same second restart the same sequence.
void SeedRandom() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

// The zero test avoids a division by zero. The remainder takes the sign of std::rand(), which is
// not negative, so RandomInt(-6) gives 0 to 5.
int RandomInt(int n) { return n == 0 ? 0 : std::rand() % n; }

}  // namespace model
