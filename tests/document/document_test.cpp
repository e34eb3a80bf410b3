/*
 * Checks that a figure held in an Engine survives being written as a list of text lines and read
 * back, and that damaged lists are refused. One source of data is a figure built by hand with
 * BuildRichFigure, the other a fixture whose values encode their own record and line. SectionsOf
 * computes where each section starts, so the tests can read or spoil one chosen line. The later
 * tests repeat the load and save with the players' formats, which differ in the header check, the
 * plug-in counter and the description line. Each test makes its own engines, and files are written
 * only to a private temporary folder.
 */
#include "../support/documents.h"
#include "document/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/records.h"
#include "model/reset.h"
#include "platform/core/files.h"
#include "platform/core/numtext.h"

namespace {

using test_support::DocumentOf;
using test_support::NewEngine;

using model::Engine;

std::string FixturePath(const std::string& name) { return std::string(TAVO_FIXTURES) + "/" + name; }

// A file that cannot be read is reported here, but the list is still returned, so the caller goes
// on with whatever was loaded and fails again at its own checks.
core::TStringList Fixture(const std::string& name) {
  core::TStringList list;
  EXPECT_TRUE(list.LoadFromFile(FixturePath(name))) << name;
  return list;
}

core::TStringList Lines(std::vector<std::string> lines) {
  core::TStringList list;
  list.Lines() = std::move(lines);
  return list;
}

std::string TempPath(const std::string& name) { return core::PrivateTempDir() + "/" + name; }

// --- A figure with a record of every kind ------------------------------------------------------

template <class Rec>
Rec& Place(std::array<std::unique_ptr<Rec>, model::kTableSize>& pool, int slot) {
  // Any record already in the slot is freed here, so references taken to it earlier are dead. The
  // new reference holds until the slot is filled again, because the pool owns the record through a
  // unique_ptr and the record itself does not move.
  pool[slot] = std::make_unique<Rec>();
  return *pool[slot];
}

// The count is raised first to claim the next slot, then NewDot fills in the start values, and
// only afterwards are the coordinates set, so NewDot cannot overwrite them. The log entry comes
// last and refers to the point by type and slot. The point's name comes from NewDot: a new figure
// gets A, B, C and so on, which other records then use as references.
Engine::dot& AddPoint(Engine& e, float x, float y, float z) {
  const int slot = e.dotCount++;
  Engine::dot& d = Place(e.dotPool, slot);
  model::NewDot(e, slot);
  d.x = x;
  d.y = y;
  d.z = z;
  model::AppendLogEntry(e, model::otPoint, slot);
  return d;
}

// Unlike points, lines are not placed here first: the record is used straight after NewLine, so
// NewLine has to leave one in the slot. An empty end name is allowed, as for a derived line that
// has no end points of its own.
Engine::line& AddLine(Engine& e, const std::string& end1, const std::string& end2) {
  const int slot = e.lineCount++;
  model::NewLine(e, slot);
  Engine::line& l = *e.linePool[slot];
  l.end1Name = end1;
  l.end2Name = end2;
  model::AppendLogEntry(e, model::otLine, slot);
  return l;
}

// An owned line belongs to a solid or a sphere and gets no log entry. The slot must be asked for
// before the count is raised, since these slots are handed out from 996 downwards: the first is
// 996, the next 995. The name is returned because the owner refers to its line by name, not by
// slot.
std::string AddOwnedLine(Engine& e) {
  const int slot = e.NextOwnedLineSlot();
  model::NewLine(e, slot);
  ++e.ownedLineCount;
  Engine::line& l = *e.linePool[slot];
  l.end1Name = l.end2Name = "自动";
  l.lineForm = model::lfDot;
  return l.name;
}

// Owned circles fill their table from 999 downwards, while ordinary circles grow upwards from 0,
// so the two groups share one table. The step must be positive and not too fine, because the
// reader refuses a document with an angle step such as 0 or 0.01.
std::string AddOwnedCircle(Engine& e, const std::string& centre, float step) {
  const int slot = e.NextOwnedCircleSlot();
  Engine::yuan& y = Place(e.yuanPool, slot);
  model::NewYuan(e, slot);
  ++e.ownedYuanCount;
  y.point1Name = centre;
  y.angleStep = step;
  y.radius = 3;
  return y.name;
}

// The rectangle mixes whole and fractional numbers. 10.5 and 110.25 are exact in binary, so they
// come back from text without any rounding.
Engine::fxbl& AddDevice(Engine& e, int kind) {
  const int slot = e.fxblCount++;
  Engine::fxbl& f = Place(e.fxblPool, slot);
  model::NewFxbl(e, slot);
  f.kind = kind;
  f.left = 10.5f;
  f.top = 20;
  f.right = 110.25f;
  f.bottom = 45;
  model::AppendLogEntry(e, model::otDevice, slot);
  return f;
}

// Variables are numbered in the order they are added and get no log entry. Index 0 is already
// taken by "t" after a reset, so the first variable added here has index 1.
Engine::bl& AddVariable(Engine& e, const std::string& name, int source) {
  const int i = e.vars.count++;
  model::NewBl(e, i);
  Engine::bl& v = e.vars.items[i];
  v.name = name;
  v.source = source;
  v.valid = 1;
  return v;
}

// The program goes behind those the reset made. An editor's reset leaves two event programs, so
// the first one added there lands in slot 2. A player's reset leaves none, and the same call then
// fills slot 0.
Engine::cx& AddProgram(Engine& e, std::vector<std::string> lines) {
  const int slot = e.cxCount++;
  Engine::cx& c = Place(e.cxPool, slot);
  model::NewCx(e, slot);
  for (std::string& l : lines) c.lines[c.textLineCount++] = std::move(l);
  return c;
}

// Points A .. E (D a midpoint, E a translated point), a segment and a derived line, a filled face,
// a circle, a cylinder and a sphere with their owned line and circles, a bound text box, a text box
// with a two-line formula, a button with its program, variables of every source, the event
// programs with lines, a description of three lines and settings away from their start values.
void BuildRichFigure(Engine& e) {
  // The current colour and label font are changed before the first object is made, because new
  // records take over the label font at that moment. The round trip later expects 楷体 in each of
  // the five points.
  e.curColor = 0x4080C0;
  e.labelFontName = "楷体";
  AddPoint(e, 1, 2, 3);
  AddPoint(e, 4, 0, -1.25f).pointForm = model::pfSolid;
  // 0.1 has no exact float, so this point also checks that enough digits are written to restore
  // the same value.
  AddPoint(e, 0, 0.1f, 5).position = 10000;
  Engine::dot& mid = AddPoint(e, 2.5f, 1, 0.875f);
  mid.derivation = model::pdMidpoint;
  mid.parent1Type = mid.parent2Type = model::otPoint;
  mid.parent1Name = "A";
  mid.parent2Name = "B";
  mid.labelText = "中点";
  mid.labelShown = 1;
  mid.labelFontStyle = model::fsBold | model::fsStrikeOut;
  Engine::dot& moved = AddPoint(e, -3, 7, 0.001f);
  moved.derivation = model::pdTranslated;
  moved.parent1Type = model::otPoint;
  moved.parent1Name = "C";
  moved.transformMode = 1;
  moved.param1 = "a";
  moved.param2 = "1.5";

  Engine::line& ab = AddLine(e, "A", "B");
  ab.startArrow = 1;
  ab.labelText = "线段";
  ab.labelPos = 0.25f;
  Engine::line& perp = AddLine(e, "C", "");
  perp.kind = model::lkLine;
  perp.derivation = model::ldPerpendicular;
  perp.parent1Type = model::otLine;
  perp.parent1Name = ab.name;

  const int face = e.mianCount++;
  Engine::mian& m = Place(e.mianPool, face);
  model::NewMian(e, face);
  m.kind = model::pkPolygon;
  m.filled = 1;
  m.vertexCount = 3;
  m.vertexNames = {"A", "B", "C"};
  m.a = 0.5f;
  m.d = -2;
  model::AppendLogEntry(e, model::otPlane, face);

  const int circle = e.yuanCount++;
  Engine::yuan& y = Place(e.yuanPool, circle);
  model::NewYuan(e, circle);
  y.point1Name = "A";
  y.point2Name = "B";
  y.point3Name = "C";
  y.labelPos = 45;
  y.radius = 3.25f;
  model::AppendLogEntry(e, model::otCircle, circle);

  const int solid = e.yuanzuiCount++;
  Engine::yuanzui& s = Place(e.yuanzuiPool, solid);
  s.name = "旋转体A";
  s.kind = model::skCylinder;
  s.point1Name = "A";
  s.point2Name = "B";
  s.radius2 = 3;
  s.circle1Name = AddOwnedCircle(e, "A", 0.1f);
  s.axisLineName = AddOwnedLine(e);
  s.circle2Name = AddOwnedCircle(e, "B", 0.1f);
  model::AppendLogEntry(e, model::otSolid, solid);

  const int sphere = e.qiuCount++;
  Engine::qiu& q = Place(e.qiuPool, sphere);
  q.name = "球A";
  q.point1Name = "C";
  q.point2Name = "D";
  q.circleName = AddOwnedCircle(e, "C", 0.05f);
  q.axisLineName = AddOwnedLine(e);
  model::AppendLogEntry(e, model::otSphere, sphere);

  // With "t" at index 0, the variables added from here on get the indexes a 1, b 2, c 3, d 4 and e
  // 5. Nothing is evaluated in this function, so each value is simply the text that the document
  // should carry. The values of the free and calculated variables agree: 1.5*2 + 3.60555127546399
  // gives 6.60555127546399.
  Engine::bl& a = AddVariable(e, "a", model::vsFree);
  a.value = "1.5";
  a.description = "自由变量";
  Engine::bl& ax = AddVariable(e, "b", model::vsAttribute);
  ax.obj1Type = model::otPoint;
  ax.obj1Name = "A";
  ax.attribute = "x";
  ax.value = "1";
  Engine::bl& length = AddVariable(e, "c", model::vsMeasure);
  length.measureKind = model::mkLength;
  length.obj1Type = model::otLine;
  length.obj1Name = ab.name;
  length.value = "3.60555127546399";
  Engine::bl& calc = AddVariable(e, "d", model::vsCalculation);
  calc.expression = "a*2+c";
  calc.value = "6.60555127546399";
  calc.valid = 0;

  Engine::fxbl& bound = AddDevice(e, model::dkTextBox);  // device 0: shows "c"
  // A binding is stored as 200 plus the index of the variable, so 203 means index 3, the variable
  // "c". The variables are added first so that this index exists: the reader refuses a binding
  // beyond the variable count.
  bound.boundVar = 200 + 3;
  bound.textTemplate = "AB=?";
  bound.text = "AB=3.61";
  bound.framed = 1;
  Engine::fxbl& formula = AddDevice(e, model::dkTextBox);
  // The text uses CR LF for its breaks and ends with one. After a load the breaks are plain CR, so
  // the text in the model changes although its line in the document stays the same.
  formula.text = "第一行\r\n第二行 x^2\r\n";
  formula.fontStyle = model::fsItalic;
  Engine::bl& text = AddVariable(e, "e", model::vsAttribute);  // a text attribute: a string
  text.obj1Type = model::otDevice;
  text.obj1Name = formula.name;
  text.attribute = "文本";
  // The value type has no line of its own in the document. It has to be worked out again on
  // loading, which is why one variable with a text attribute is included.
  text.valueType = model::vtString;
  text.value = "第一行";

  Engine::fxbl& button = AddDevice(e, model::dkButton);
  // The "<HC>" is part of the caption as typed. For a button it must stay as it is, while in a
  // text box the same four characters turn into a line break.
  button.text = "开始<HC>演示";
  button.captionDx = 20;
  button.captionDy = 5;
  button.spareInt = 100;
  Engine::cx& program = AddProgram(e, {"显示(A)", "移动(A,B,10)", "隐藏(" + ab.name + ")"});
  program.deviceName = button.name;
  button.programName = program.name;
  // On an editor's engine slot 0 is the first event program. On a player's engine, whose reset
  // makes no programs, it is the button's program added just above, whose first line is then
  // replaced and whose length becomes 1. The write therefore has to follow AddProgram, or slot 0
  // would be empty there.
  e.cxPool[0]->lines[0] = "t=t+1";
  e.cxPool[0]->textLineCount = 1;

  // The empty middle line checks that blank lines of the description are kept rather than dropped
  // or joined.
  e.description.Lines() = {"本课件演示圆柱与球", "", "第三行"};
  e.originX = 321;
  e.originY = -12;
  e.scale = 25.5f;
  e.backColor = 0x102030;
  e.foreColor = 0x0000FF;
  e.viewWidth = 640;
  e.viewHeight = 480;
  e.showAxes = 0;
  e.projection = model::pjIsometric;
  e.showLabels = 1;
  e.showPointAuxLines = 0;
  e.roundValues = 0;
  e.pluginCounter = 4;
  e.nextDeviceX = 130;
  e.nextDeviceY = 60;
}

// First line of each section of a document written from `e`.
struct Sections {
  // Each member is an index into the document's list, counted from 0. A field on line k of a
  // record, counted from 1, is found at the start of the record plus k - 1.
  int log, points, lines, ownedLines, planes, circles, ownedCircles, solids, spheres, devices, vars, programs,
      description;
};

Sections SectionsOf(const Engine& e) {
  Sections s{};
  s.log = 42;
  s.points = s.log + 7 * e.buildLogCount;
  s.lines = s.points + 40 * e.dotCount;
  s.ownedLines = s.lines + 40 * e.lineCount;
  s.planes = s.ownedLines + 40 * e.ownedLineCount;
  s.circles = s.planes;
  // Planes differ in length, so their lines are added up one by one: a triangle takes 13 + 3 = 16.
  for (int i = 0; i < e.mianCount; ++i) s.circles += 13 + e.mianPool[i]->vertexCount;
  s.ownedCircles = s.circles + 31 * e.yuanCount;
  s.solids = s.ownedCircles + 31 * e.ownedYuanCount;
  s.spheres = s.solids + 15 * e.yuanzuiCount;
  s.devices = s.spheres + 15 * e.qiuCount;
  s.vars = s.devices + 26 * e.fxblCount;
  s.programs = s.vars + 14 * e.vars.count;
  s.description = s.programs;
  for (int i = 0; i < e.cxCount; ++i) s.description += 5 + e.cxPool[i]->textLineCount;
  return s;
}

// --- The document right after a reset ----------------------------------------------------------

TEST(EmptyDocument, IsTheSixtySevenLinesOfTheGoldenFile) {
  auto e = NewEngine();
  const core::TStringList list = DocumentOf(*e);
  EXPECT_EQ(list.Count(), 67);
  EXPECT_EQ(list, Fixture("document_empty.qv3"));

  // The file: GBK lines, each with CR LF, byte for byte.
  const std::string path = TempPath("empty.qv3");
  ASSERT_TRUE(document::SaveDocumentFile(*e, path));
  std::string written, golden;
  ASSERT_TRUE(core::ReadFile(path, written));
  ASSERT_TRUE(core::ReadFile(FixturePath("document_empty.qv3"), golden));
  EXPECT_EQ(written, golden);
  // Fourteen bytes are the eight ASCII characters up to the hyphen and three Chinese characters of
  // two bytes each. In UTF-8 these three would take nine bytes, so this also proves the encoding
  // if the fixture were ever saved again in the wrong one.
  EXPECT_EQ(written.substr(0, 14), "Korvane-\xC1\xA2\xCC\xE5\xB0\xE6");  // "立体版" in GBK
}

TEST(EmptyDocument, ReadsBackIntoTheResetState) {
  auto e = NewEngine();
  // The figure is filled first so that the load has something to remove. On a fresh engine, a
  // reader that left old records in place would pass unnoticed.
  BuildRichFigure(*e);
  ASSERT_TRUE(document::LoadDocument(*e, Fixture("document_empty.qv3")));
  EXPECT_EQ(DocumentOf(*e), DocumentOf(*NewEngine()));
  EXPECT_EQ(e->dotCount + e->lineCount + e->ownedLineCount + e->ownedYuanCount + e->fxblCount, 0);
  EXPECT_EQ(e->vars.items[0].name, "t");
  EXPECT_EQ(e->cxPool[1]->name, "程序B");
}

// --- Every field from its line: the fixture's value scheme ----------------------------------------
// document_all_kinds.qv3 holds one record of every kind. Line k (from 1) of the record numbered
// `rec` within its kind holds the int I(rec, k), the real R(rec, k) or the text T(rec, k); a style
// set reads 1,0,1,0 (even rec) or 0,1,0,1 (odd rec). A few fields hold chosen values instead.

int I(int rec, int k) { return rec % 2 ? -(rec * 100 + k) : rec * 100 + k; }
float R(int rec, int k) { return rec % 2 ? -(rec * 100 + k + 0.5f) : rec * 100 + k + 0.5f; }
std::string T(int rec, int k) { return "文" + std::to_string(rec) + "-" + std::to_string(k); }

// Maps the fields of one record type to the lines they are read from, counted from 1, in separate
// lists because a member pointer carries the type of its field. A field that is absent from the
// lists is not compared by ExpectScheme and needs a check of its own. The styles pointer stays
// null for records that have no font style.
template <class Rec>
struct Layout {
  std::vector<std::pair<int Rec::*, int>> ints;
  std::vector<std::pair<float Rec::*, int>> reals;
  std::vector<std::pair<std::string Rec::*, int>> texts;
  model::FontStyles Rec::*styles = nullptr;
};

// Compares each listed field with the value its record and line number must give. Two fields
// swapped in the reader fail here because no two lines of a record share a value. Lines in
// `chosen` are skipped, since the fixture holds special values there, and the caller has to check
// them itself.
template <class Rec>
void ExpectScheme(const Rec& r, int rec, const Layout<Rec>& layout, std::vector<int> chosen = {}) {
  const auto isChosen = [&](int k) { return std::find(chosen.begin(), chosen.end(), k) != chosen.end(); };
  for (auto [field, k] : layout.ints) {
    if (isChosen(k)) continue;
    EXPECT_EQ(r.*field, I(rec, k)) << "int line " << k;
  }
  for (auto [field, k] : layout.reals) {
    if (isChosen(k)) continue;
    EXPECT_EQ(r.*field, R(rec, k)) << "real line " << k;
  }
  for (auto [field, k] : layout.texts) {
    if (isChosen(k)) continue;
    EXPECT_EQ(r.*field, T(rec, k)) << "text line " << k;
  }
  if (layout.styles) {
    // The four style lines stand for bold, italic, underline and strike-out in this order. An even
    // record reads 1,0,1,0, which gives bold and underline, and an odd one 0,1,0,1, which gives
    // italic and strike-out.
    EXPECT_EQ(r.*layout.styles,
              rec % 2 ? model::fsItalic | model::fsStrikeOut : model::fsBold | model::fsUnderline);
  }
}

using D = Engine::dot;
const Layout<D> kDot{
    {{&D::colorR, 5},
     {&D::colorG, 6},
     {&D::colorB, 7},
     {&D::derivation, 8},
     {&D::parent1Type, 9},
     {&D::parent2Type, 11},
     {&D::parent3Type, 13},
     {&D::visible, 15},
     {&D::defined, 16},
     {&D::spareInt, 17},
     {&D::labelShown, 18},
     {&D::labelLeft, 21},
     {&D::labelTop, 22},
     {&D::labelRight, 23},
     {&D::labelBottom, 24},
     {&D::labelFontSize, 25},
     {&D::transformMode, 31},
     {&D::pointForm, 39},
     {&D::auxLinesShown, 40}},
    {{&D::x, 2}, {&D::y, 3}, {&D::z, 4}, {&D::position, 36}, {&D::spareReal1, 37}, {&D::spareReal2, 38}},
    {{&D::name, 1},
     {&D::parent1Name, 10},
     {&D::parent2Name, 12},
     {&D::parent3Name, 14},
     {&D::labelText, 19},
     {&D::labelSub, 20},
     {&D::labelFontName, 30},
     {&D::param1, 32},
     {&D::param2, 33},
     {&D::param3, 34},
     {&D::param4, 35}},
    &D::labelFontStyle};

using L = Engine::line;
const Layout<L> kLine{
    {{&L::lineForm, 10},    {&L::width, 11},       {&L::kind, 12},        {&L::derivation, 13},
     {&L::parent1Type, 14}, {&L::parent2Type, 16}, {&L::colorR, 18},      {&L::colorG, 19},
     {&L::colorB, 20},      {&L::startArrow, 21},  {&L::endArrow, 22},    {&L::spareInt, 23},
     {&L::visible, 24},     {&L::defined, 25},     {&L::labelShown, 26},  {&L::labelLeft, 29},
     {&L::labelTop, 30},    {&L::labelRight, 31},  {&L::labelBottom, 32}, {&L::labelFontSize, 33}},
    {{&L::x1, 4},
     {&L::y1, 5},
     {&L::z1, 6},
     {&L::x2, 7},
     {&L::y2, 8},
     {&L::z2, 9},
     {&L::labelPos, 39},
     {&L::spareReal, 40}},
    {{&L::name, 1},
     {&L::end1Name, 2},
     {&L::end2Name, 3},
     {&L::parent1Name, 15},
     {&L::parent2Name, 17},
     {&L::labelText, 27},
     {&L::labelSub, 28},
     {&L::labelFontName, 38}},
    &L::labelFontStyle};

using M = Engine::mian;  // with 3 vertices
const Layout<M> kPlane{{{&M::kind, 2},
                        {&M::filled, 11},
                        {&M::defined, 12},
                        {&M::visible, 13},
                        {&M::colorR, 14},
                        {&M::colorG, 15},
                        {&M::colorB, 16}},
                       {{&M::a, 3}, {&M::b, 4}, {&M::c, 5}, {&M::d, 6}},
                       {{&M::name, 1}}};

using Y = Engine::yuan;
const Layout<Y> kCircle{
    {{&Y::kind, 2},
     {&Y::defined, 11},
     {&Y::visible, 12},
     {&Y::colorR, 13},
     {&Y::colorG, 14},
     {&Y::colorB, 15},
     {&Y::labelShown, 16},
     {&Y::labelLeft, 19},
     {&Y::labelTop, 20},
     {&Y::labelRight, 21},
     {&Y::labelBottom, 22},
     {&Y::labelFontSize, 23}},
    {{&Y::a, 3}, {&Y::b, 4}, {&Y::c, 5}, {&Y::d, 6}, {&Y::spareReal, 30}, {&Y::radius, 31}},
    {{&Y::name, 1},
     {&Y::point1Name, 7},
     {&Y::point2Name, 8},
     {&Y::point3Name, 9},
     {&Y::labelText, 17},
     {&Y::labelSub, 18},
     {&Y::labelFontName, 28}},
    &Y::labelFontStyle};

using S = Engine::yuanzui;
const Layout<S> kSolid{{{&S::kind, 2},
                        {&S::defined, 11},
                        {&S::visible, 12},
                        {&S::colorR, 13},
                        {&S::colorG, 14},
                        {&S::colorB, 15}},
                       {{&S::radius1, 8}, {&S::radius2, 9}},
                       {{&S::name, 1},
                        {&S::point1Name, 3},
                        {&S::point2Name, 4},
                        {&S::axisLineName, 5},
                        {&S::circle1Name, 6},
                        {&S::circle2Name, 7}}};

using Q = Engine::qiu;
const Layout<Q> kSphere{{{&Q::kind, 2},
                         {&Q::defined, 11},
                         {&Q::visible, 12},
                         {&Q::colorR, 13},
                         {&Q::colorG, 14},
                         {&Q::colorB, 15}},
                        {{&Q::radius, 8}, {&Q::spareReal, 9}},
                        {{&Q::name, 1},
                         {&Q::point1Name, 3},
                         {&Q::point2Name, 4},
                         {&Q::axisLineName, 5},
                         {&Q::circleName, 6},
                         {&Q::spareName, 7}}};

using F = Engine::fxbl;
const Layout<F> kDevice{{{&F::captionDx, 10},
                         {&F::captionDy, 11},
                         {&F::spareInt, 12},
                         {&F::colorR, 13},
                         {&F::colorG, 14},
                         {&F::colorB, 15},
                         {&F::fontSize, 16},
                         {&F::inactive, 23},
                         {&F::framed, 24},
                         {&F::defined, 25},
                         {&F::visible, 26}},
                        {{&F::left, 6}, {&F::top, 7}, {&F::right, 8}, {&F::bottom, 9}},
                        {{&F::name, 1}, {&F::textTemplate, 2}, {&F::fontName, 21}, {&F::programName, 22}},
                        &F::fontStyle};

using B = Engine::bl;
// The source and the attribute, on the two lines missing here, need real values and are checked in
// the test. The value type does not appear because the document has no line for it.
const Layout<B> kVariable{
    {{&B::measureKind, 6}, {&B::obj1Type, 7}, {&B::obj2Type, 10}, {&B::obj3Type, 12}, {&B::valid, 14}},
    {},
    {{&B::name, 1},
     {&B::description, 2},
     {&B::expression, 3},
     {&B::value, 5},
     {&B::obj1Name, 8},
     {&B::obj2Name, 11},
     {&B::obj3Name, 13}}};

TEST(AllKindsFixture, ReadsEveryFieldFromItsLine) {
  auto e = NewEngine();
  ASSERT_TRUE(document::LoadDocument(*e, Fixture("document_all_kinds.qv3")));

  // Settings block.
  EXPECT_EQ(e->originX, 123);
  EXPECT_EQ(e->originY, -45);
  EXPECT_EQ(e->scale, 20.0f);
  // A colour is stored as three separate lines and packed with red in the lowest byte, then green,
  // then blue. The three different numbers 250, 251 and 252 reveal any exchange of the parts.
  EXPECT_EQ(e->backColor, 250u | 251u << 8 | 252u << 16);
  EXPECT_EQ(e->viewWidth, 801);
  EXPECT_EQ(e->viewHeight, 602);
  EXPECT_EQ(e->foreColor, 10u | 11u << 8 | 12u << 16);
  EXPECT_EQ(e->showAxes, 0);
  // The switch for the axes is also copied into the visibility of the origin and the three axis
  // lines. These are fixed objects with no records in the document, so this is the only way their
  // visibility is restored.
  EXPECT_EQ(e->dotPool[model::kOriginSlot]->visible, 0);
  for (int slot : {model::kAxisXSlot, model::kAxisYSlot, model::kAxisZSlot})
    EXPECT_EQ(e->linePool[slot]->visible, 0);
  EXPECT_EQ(e->projection, 1);
  EXPECT_EQ(e->showLabels, 1);
  EXPECT_EQ(e->showPointAuxLines, 0);
  EXPECT_EQ(e->roundValues, 0);
  const int counts[] = {e->buildLogCount, e->dotCount,  e->lineCount,      e->ownedLineCount,
                        e->mianCount,     e->yuanCount, e->ownedYuanCount, e->yuanzuiCount,
                        e->qiuCount,      e->fxblCount, e->vars.count,     e->cxCount};
  EXPECT_EQ(std::vector<int>(std::begin(counts), std::end(counts)),
            (std::vector<int>{9, 2, 1, 2, 1, 1, 3, 1, 1, 2, 5, 3}));
  const int counters[] = {e->dotNameCounter,  e->lineNameCounter,    e->mianNameCounter,
                          e->yuanNameCounter, e->yuanzuiNameCounter, e->qiuNameCounter,
                          e->fxblNameCounter, e->blNameCounter,      e->cxNameCounter};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(counters[i], 130 + i) << "name counter " << i;
  EXPECT_EQ(e->pluginCounter, 39);
  EXPECT_EQ(e->nextDeviceX, 40);
  EXPECT_EQ(e->nextDeviceY, 41);

  // Log: types and slots of point 0, point 1, line, plane, circle, solid, sphere, devices 0 and 1.
  const int types[] = {1, 1, 2, 3, 4, 5, 6, 10, 10};
  const int slots[] = {0, 1, 0, 0, 0, 0, 0, 0, 1};
  // The last four numbers of a log entry are ten times the entry's index plus their line within
  // the entry. For entry 3 they are 34, 35, 36 and 37.
  for (int i = 0; i < 9; ++i) {
    const Engine::LogEntry& l = e->BuildLog[i];
    EXPECT_EQ(l.drawType, types[i]);
    EXPECT_EQ(l.recalcType, types[i]);
    EXPECT_EQ(l.slot, slots[i]);
    EXPECT_EQ(std::vector<int>({l.extra1, l.extra2, l.extra3, l.extra4}),
              std::vector<int>({i * 10 + 4, i * 10 + 5, i * 10 + 6, i * 10 + 7}));
  }

  ExpectScheme(*e->dotPool[0], 0, kDot, {2, 3, 4});
  EXPECT_EQ(e->dotPool[0]->x, -2.5f);
  EXPECT_EQ(e->dotPool[0]->y, 1e20f);
  EXPECT_EQ(e->dotPool[0]->z, 0.0001f);
  ExpectScheme(*e->dotPool[1], 1, kDot, {36, 37, 38});
  // NAN is unequal to itself, so EXPECT_EQ could not be used for this field.
  EXPECT_TRUE(std::isnan(e->dotPool[1]->position));
  EXPECT_EQ(e->dotPool[1]->spareReal1, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(e->dotPool[1]->spareReal2, 0.1f);

  ExpectScheme(*e->linePool[0], 0, kLine);
  ExpectScheme(*e->linePool[996], 1, kLine);  // owned lines from slot 996 down
  ExpectScheme(*e->linePool[995], 2, kLine);

  const Engine::mian& plane = *e->mianPool[0];
  ExpectScheme(plane, 0, kPlane);
  EXPECT_EQ(plane.vertexCount, 3);
  EXPECT_EQ(plane.vertexNames[0] + plane.vertexNames[1] + plane.vertexNames[2], "甲乙丙");
  // The place behind the last vertex must be empty, otherwise a name of a neighbouring line or of
  // an earlier plane has slipped in.
  EXPECT_EQ(plane.vertexNames[3], "");

  // The ordinary circle is record 0, and the owned circles in slots 999, 998 and 997 are records 1
  // to 3. The pairs tie the downward filling of the table to the order in the document.
  const std::pair<int, int> circles[] = {{0, 0}, {999, 1}, {998, 2}, {997, 3}};  // slot, rec
  for (auto [slot, rec] : circles) {
    SCOPED_TRACE(slot);
    ExpectScheme(*e->yuanPool[slot], rec, kCircle);
    EXPECT_EQ(e->yuanPool[slot]->angleStep, rec + 0.25f);
    EXPECT_EQ(e->yuanPool[slot]->labelPos, 20 + rec);
  }
  ExpectScheme(*e->yuanzuiPool[0], 0, kSolid);
  EXPECT_EQ(e->yuanzuiPool[0]->angleStep, 0.25f);
  ExpectScheme(*e->qiuPool[0], 0, kSphere);
  EXPECT_EQ(e->qiuPool[0]->angleStep, 0.25f);

  const Engine::fxbl& box = *e->fxblPool[0];
  ExpectScheme(box, 0, kDevice);
  EXPECT_EQ(box.kind, model::dkTextBox);
  EXPECT_EQ(box.boundVar, 203);
  EXPECT_EQ(box.text, "第一行\r第二行\r");  // unescaped in a text box
  const Engine::fxbl& button = *e->fxblPool[1];
  ExpectScheme(button, 1, kDevice);
  EXPECT_EQ(button.kind, model::dkButton);
  EXPECT_EQ(button.boundVar, -1);
  EXPECT_EQ(button.text, "按<HC>钮");  // a caption stays as written

  const int sources[] = {0, 1, 1, 2, 3};
  const char* attributes[] = {"", "x", "文本", "", ""};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Engine::bl& v = e->vars.items[i];
    ExpectScheme(v, i, kVariable);
    EXPECT_EQ(v.source, sources[i]);
    EXPECT_EQ(v.attribute, attributes[i]);
    // Only variable 2 is a string, and this follows from its attribute 文本. Variable 1 also reads
    // an attribute, but x is a coordinate and therefore a number.
    EXPECT_EQ(v.valueType, i == 2 ? model::vtString : model::vtNumber);
  }

  struct Program {
    int kind;
    std::vector<std::string> lines;
    int spareInt;
    std::string device;
  };
  const Program programs[] = {
      {3, {"显示(A)"}, -1, ""}, {1, {}, -1, ""}, {2, {"移动(A,B,5)", "隐藏(线A)"}, 10, T(1, 1)}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Engine::cx& c = *e->cxPool[i];
    EXPECT_EQ(c.name, T(i, 1));
    EXPECT_EQ(c.kind, programs[i].kind);
    ASSERT_EQ(c.textLineCount, int(programs[i].lines.size()));
    for (int k = 0; k < c.textLineCount; ++k) EXPECT_EQ(c.lines[k], programs[i].lines[k]);
    EXPECT_EQ(c.lines[c.textLineCount], "");
    EXPECT_EQ(c.spareInt, programs[i].spareInt);
    EXPECT_EQ(c.deviceName, programs[i].device);
  }
  EXPECT_EQ(e->description.Lines(), (std::vector<std::string>{"说明第一行", "第二行"}));
}

// Comparing the whole list catches lines that no field comparison covers. It needs a fixture that
// already has the writer's own number format, such as 15 significant digits and an upper-case E.
TEST(AllKindsFixture, IsWrittenBackByteForByte) {
  const core::TStringList fixture = Fixture("document_all_kinds.qv3");
  auto e = NewEngine();
  ASSERT_TRUE(document::LoadDocument(*e, fixture));
  EXPECT_EQ(DocumentOf(*e).Lines(), fixture.Lines());
}

// --- Round trip of a figure built by hand ---------------------------------------------------------

TEST(RoundTrip, RichFigureReadsBackWithEveryField) {
  auto original = NewEngine();
  BuildRichFigure(*original);
  const core::TStringList saved = DocumentOf(*original);
  // The description is a single line at the end, so its index plus one is the length. For this
  // figure the index is 851: 42 settings, 98 log, 200 point, 160 line, 16 plane, 124 circle, 30
  // solid and sphere, 78 device, 84 variable and 19 program lines.
  EXPECT_EQ(saved.Count(), SectionsOf(*original).description + 1);  // the line-count formula

  auto copy = NewEngine();
  ASSERT_TRUE(document::LoadDocument(*copy, saved));
  EXPECT_EQ(DocumentOf(*copy), saved);

  // Equal documents do not prove equal models: a writer and a reader that exchange the same two
  // fields cancel each other out, and a field without a line is lost unnoticed. Fields are
  // therefore also compared directly between the two engines.
  const Engine& o = *original;
  const Engine& c = *copy;
  for (int i = 0; i < o.dotCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.dotPool[i]->name, o.dotPool[i]->name);
    EXPECT_EQ(c.dotPool[i]->labelText, o.dotPool[i]->labelText);
    EXPECT_EQ(std::vector<float>({c.dotPool[i]->x, c.dotPool[i]->y, c.dotPool[i]->z}),
              std::vector<float>({o.dotPool[i]->x, o.dotPool[i]->y, o.dotPool[i]->z}));
    EXPECT_EQ(c.dotPool[i]->labelFontStyle, o.dotPool[i]->labelFontStyle);
    EXPECT_EQ(c.dotPool[i]->labelFontName, "楷体");
  }
  EXPECT_EQ(c.dotPool[2]->position, 10000.0f);
  EXPECT_EQ(c.dotPool[4]->param1, "a");
  EXPECT_EQ(c.linePool[0]->labelPos, 0.25f);
  EXPECT_EQ(c.linePool[1]->parent1Name, o.linePool[0]->name);

  // The cylinder's axis line and circles, then the sphere's, in the same owned slots.
  for (int slot : {996, 995}) EXPECT_EQ(c.linePool[slot]->name, o.linePool[slot]->name);
  for (int slot : {999, 998, 997}) EXPECT_EQ(c.yuanPool[slot]->name, o.yuanPool[slot]->name);
  // Owners find their parts by name, so the names stored in the solid and the sphere must still
  // match the records that came back into the owned slots.
  EXPECT_EQ(c.yuanzuiPool[0]->circle1Name, c.yuanPool[999]->name);
  EXPECT_EQ(c.yuanzuiPool[0]->axisLineName, c.linePool[996]->name);
  EXPECT_EQ(c.yuanzuiPool[0]->circle2Name, c.yuanPool[998]->name);
  EXPECT_EQ(c.qiuPool[0]->circleName, c.yuanPool[997]->name);
  EXPECT_EQ(c.yuanPool[997]->angleStep, 0.05f);
  EXPECT_EQ(c.yuanPool[0]->labelPos, 45);

  EXPECT_EQ(c.mianPool[0]->vertexNames[2], "C");
  EXPECT_EQ(c.fxblPool[0]->boundVar, 203);
  EXPECT_EQ(c.fxblPool[1]->text, "第一行\r第二行 x^2\r");  // breaks come back as CR
  EXPECT_EQ(c.fxblPool[2]->text, "开始<HC>演示");
  EXPECT_EQ(c.fxblPool[2]->programName, c.cxPool[2]->name);
  EXPECT_EQ(c.cxPool[2]->lines[2], o.cxPool[2]->lines[2]);
  EXPECT_EQ(c.cxPool[0]->lines[0], "t=t+1");

  ASSERT_EQ(c.vars.count, o.vars.count);
  for (int i = 0; i < o.vars.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.vars.items[i].name, o.vars.items[i].name);
    EXPECT_EQ(c.vars.items[i].value, o.vars.items[i].value);
    EXPECT_EQ(c.vars.items[i].valueType, o.vars.items[i].valueType);  // "e" stays a text
  }
  EXPECT_EQ(c.description, o.description);
  EXPECT_EQ(c.scale, 25.5f);
  EXPECT_EQ(c.backColor, 0x102030u);
  EXPECT_EQ(c.roundValues, 0);
  EXPECT_EQ(c.dotPool[model::kOriginSlot]->visible, 0);
}

TEST(RoundTrip, ThroughAFile) {
  auto original = NewEngine();
  BuildRichFigure(*original);
  const std::string path = TempPath("rich.qv3");
  ASSERT_TRUE(document::SaveDocumentFile(*original, path));

  core::TStringList read;
  ASSERT_TRUE(read.LoadFromFile(path));
  auto copy = NewEngine();
  ASSERT_TRUE(document::LoadDocument(*copy, read));
  EXPECT_EQ(DocumentOf(*copy), DocumentOf(*original));
}

TEST(SaveDocumentFile, FailsWhereNoFileCanBeWritten) {
  auto e = NewEngine();
  EXPECT_FALSE(document::SaveDocumentFile(*e, TempPath("no such folder/a.qv3")));
}

// --- The line-break escape -------------------------------------------------------------------------

TEST(LineBreakEscape, TextBoxesButtonsAndTheDescription) {
  // Each case gives the text in the model, the line it is written as and the text after reading.
  // CR LF counts as one break, while a lone CR or LF is a break by itself, so "\n\r" gives two.
  // Since text boxes come back with CR only, the third text may differ from the first.
  struct Case {
    const char* what;
    int kind;  // of the device; 0: the description, one memo line per text line
    std::string text;
    std::string line;  // as written
    std::string back;  // as read
  };
  const Case cases[] = {
      {"CR LF in a text box", model::dkTextBox, "a\r\nb", "a<HC>b", "a\rb"},
      {"a lone CR", model::dkTextBox, "a\rb\r", "a<HC>b<HC>", "a\rb\r"},
      {"a lone LF keeps the document's lines", model::dkTextBox, "a\nb\n\r", "a<HC>b<HC><HC>", "a\rb\r\r"},
      {"\"<HC>\" in a text box becomes a break", model::dkTextBox, "a<HC>b", "a<HC>b", "a\rb"},
      {"Chinese with breaks", model::dkTextBox, "甲\r\n乙丙", "甲<HC>乙丙", "甲\r乙丙"},
      {"a button's caption is left alone", model::dkButton, "a<HC>b", "a<HC>b", "a<HC>b"},
      {"two memo lines", 0, "x\ny", "x<HC>y<HC>", "x\ny"},
      {"an empty memo", 0, "", "", ""},
      {"an empty memo line", 0, "x\n\ny", "x<HC><HC>y<HC>", "x\n\ny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = NewEngine();
    if (c.kind) {
      AddDevice(*e, c.kind).text = c.text;
    } else {
      e->description.SetText(c.text);
    }
    const core::TStringList list = DocumentOf(*e);
    // The text of a device is its third line, hence the offset 2. The description is the last line
    // of the editor's document.
    EXPECT_EQ(list[c.kind ? SectionsOf(*e).devices + 2 : list.Count() - 1], c.line);

    auto back = NewEngine();
    ASSERT_TRUE(document::LoadDocument(*back, list));
    if (c.kind) {
      EXPECT_EQ(back->fxblPool[0]->text, c.back);
    } else {
      EXPECT_EQ(back->description.Lines(), core::SplitLines(c.back));
    }
  }
}

// Texts longer than 1000 bytes are written and read whole, whatever character the 1000th byte
// falls in.
TEST(LineBreakEscape, LongTextsRoundTripWhole) {
  std::string text;
  // The piece has 13 bytes in UTF-8, one for the letter and three for each Chinese character, so
  // the character borders drift against round positions. Six pieces and a break make 80 bytes, and
  // the loop stops at 2506. A cut at any fixed length would therefore be noticed.
  for (int i = 0; text.size() < 2500; ++i) text += i % 7 == 6 ? "\r\n" : "a立体几何";  // odd offsets
  auto e = NewEngine();
  AddDevice(*e, model::dkTextBox).text = text;
  std::vector<std::string> memo;
  for (int i = 0; i < 120; ++i) memo.push_back("第" + std::to_string(i) + "行说明");
  e->description.Lines() = memo;

  const core::TStringList list = DocumentOf(*e);
  // Each of the 31 breaks grows from two bytes to the four of "<HC>", so the written line is
  // longer than the text.
  EXPECT_GT(list[SectionsOf(*e).devices + 2].size(), 2500u);
  auto back = NewEngine();
  ASSERT_TRUE(document::LoadDocument(*back, list));
  std::string expected = text;
  // The search finds a CR LF and erases the LF behind the CR. Each round removes one pair, so the
  // loop ends when only lone CRs are left, which is how the reader returns breaks.
  for (size_t p; (p = expected.find("\r\n")) != std::string::npos;) expected.erase(p + 1, 1);
  EXPECT_EQ(back->fxblPool[0]->text, expected);
  EXPECT_EQ(back->description.Lines(), memo);
}

// --- Reals ---------------------------------------------------------------------------------------

TEST(Reals, WrittenInTheGeneralFormAndReadBackToTheSameBits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The text has at most 15 significant digits of the float widened to double, which is more than
  // a float needs to come back exactly. 0.0001f is slightly less than 0.0001 and so falls into the
  // exponent form, while 0.1f is written plainly. The largest float and the smallest denormal mark
  // the ends of the range.
  const std::pair<float, const char*> cases[] = {
      {20, "20"},
      {-6, "-6"},
      {1.5f, "1.5"},
      {0.1f, "0.100000001490116"},
      {5.495f, "5.49499988555908"},
      {0.0001f, "9.99999974737875E-5"},
      {1e-5f, "9.99999974737875E-6"},
      {1e20f, "1.00000002004088E20"},
      {nan, "NAN"},
      {-nan, "-NAN"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<float>::max(), "3.40282346638529E38"},
      {std::numeric_limits<float>::denorm_min(), "1.40129846432482E-45"},
  };
  for (auto [value, text] : cases) {
    SCOPED_TRACE(text);
    auto e = NewEngine();
    AddPoint(*e, value, 0, 0);
    const core::TStringList list = DocumentOf(*e);
    EXPECT_EQ(list[SectionsOf(*e).points + 1], text);
    auto back = NewEngine();
    ASSERT_TRUE(document::LoadDocument(*back, list));
    // The bits are compared because == fails for NAN and would not tell its two signs apart.
    EXPECT_EQ(std::bit_cast<uint32_t>(back->dotPool[0]->x), std::bit_cast<uint32_t>(value));
  }
}

// --- Lines 0 and 1 -------------------------------------------------------------------------------

TEST(CheckHeader, NamesOnlyAWrongHeaderAndANewerVersion) {
  const std::string header = document::kDocumentHeader;
  using C = document::DocumentCheck;
  // The header must match exactly, and even one additional blank makes it wrong. A version counts
  // as newer only when it is above 2, so 1 and -5 pass. Lists that are too short, or whose version
  // is no number, give ok here and are refused later by LoadDocument.
  const std::pair<std::vector<std::string>, C> cases[] = {
      {{header, "2"}, C::ok},
      {{header, "1"}, C::ok},
      {{header, "-5"}, C::ok},
      {{header, "3"}, C::newerVersion},
      {{header, "10"}, C::newerVersion},
      {{"Korvane-立体版 Quillex Lemrick Nomvero 2002", "2"}, C::badHeader},  // one blank less
      {{header + " ", "2"}, C::badHeader},
      {{"", "2"}, C::badHeader},
      // Unreadable documents are LoadDocument's failure, not a header fault.
      {{}, C::ok},
      {{header}, C::ok},
      {{header, "二"}, C::ok},
  };
  for (const auto& [lines, expected] : cases) {
    SCOPED_TRACE(lines.empty() ? std::string("(empty)") : lines.back());
    EXPECT_EQ(document::CheckHeader(Lines(lines)), expected);
  }
}

TEST(LoadDocument, RunModeCopySkipsTheHeaderLines) {
  auto original = NewEngine();
  BuildRichFigure(*original);
  core::TStringList list = DocumentOf(*original);
  list[0] = "whatever";
  list[1] = "9";
  auto e = NewEngine();
  EXPECT_FALSE(document::LoadDocument(*e, list));
  ASSERT_TRUE(document::LoadDocument(*e, list, false));
  EXPECT_EQ(e->dotCount, original->dotCount);
}

// What the load takes over and what it leaves: the document replaces the previous one; the fixed
// objects stay the same records with the document's visibility; the reset's state and the fonts
// for new objects are the program's.
TEST(LoadDocument, ReplacesTheDocumentAndResetsTheRest) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  const core::TStringList list = DocumentOf(*source);

  auto e = NewEngine();
  AddPoint(*e, 9, 9, 9);
  // The selection refers to an object by type and slot. Left in place, it would silently point at
  // the new document's first point.
  e->selList[0] = {model::otPoint, 0};
  e->selCount = 1;
  e->curColor = 0xFF;
  e->labelFontName = "黑体";
  e->modifiedCount = 3;
  // The address is kept to prove that the origin is still the same record after the load, not a
  // new one with equal contents.
  const Engine::dot* origin = e->dotPool[model::kOriginSlot].get();

  ASSERT_TRUE(document::LoadDocument(*e, list));
  EXPECT_EQ(DocumentOf(*e), list);
  EXPECT_EQ(e->selCount, 0);
  EXPECT_EQ(e->curColor, 0u);
  EXPECT_EQ(e->modifiedCount, 0);
  EXPECT_EQ(e->labelFontName, "黑体");
  EXPECT_EQ(e->dotPool[model::kOriginSlot].get(), origin);
  EXPECT_EQ(origin->visible, 0);
  EXPECT_EQ(e->linePool[model::kAxisZSlot]->name, "坐标轴Z");
  EXPECT_EQ(e->linePool[model::kAxisZSlot]->visible, 0);
  EXPECT_EQ(e->mianPool[model::kPlaneXYSlot]->name, "XY面");
}

// --- Refused documents ---------------------------------------------------------------------------

struct Malformed {
  // One way to spoil a good document, with the name under which a failure is reported. The change
  // is applied to a fresh copy of the list, so cases do not build on each other.
  std::string what;
  std::function<void(core::TStringList&)> change;
};

// The index counts from 0. Both values are captured by copy because the lambda runs long after
// this call has returned.
Malformed Set(std::string what, int line, std::string text) {
  return {std::move(what), [line, text](core::TStringList& l) { l[line] = text; }};
}

// The number must be smaller than the length of the document, as resize would otherwise add empty
// lines instead of cutting.
Malformed CutTo(int lines) {
  return {"cut to " + std::to_string(lines) + " lines",
          [lines](core::TStringList& l) { l.Lines().resize(lines); }};
}

TEST(RefusedDocuments, LeaveThePreviousDocumentIntact) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  const core::TStringList good = DocumentOf(*source);
  const Sections s = SectionsOf(*source);
  const int device0 = s.devices;
  // The figure has six variables, "t" and five more, so the valid bindings are 200 to 205 besides
  // -1 for none. This gives 206, the first one outside.
  const std::string overVars = core::IntToStr(200 + source->vars.count);

  // Most values lie just past a limit, so a check that is off by one is caught. Points and lines
  // stop below 1000 because the origin and the axes occupy slots of their own. Owned lines and
  // circles share a table with the ordinary ones: with 2 lines, 996 owned lines would be within
  // the limit alone, but the sum 998 is over 997. Offsets such as s.points + 4 select a field in
  // the first record of a section.
  const std::vector<Malformed> cases = {
      Set("wrong header", 0, "Korvane-立体版 Quillex Lemrick Nomvero 2002"),
      Set("newer version", 1, "3"),
      Set("version not a number", 1, "二"),
      {"empty", [](core::TStringList& l) { l.Clear(); }},
      CutTo(1),
      CutTo(2),
      CutTo(20),
      CutTo(s.log + 3),
      CutTo(s.points + 50),
      CutTo(s.planes + 7),
      CutTo(s.devices + 2),
      CutTo(s.vars + 5),
      CutTo(s.programs + 4),
      CutTo(s.description),
      Set("log count over 2000", 18, "2001"),
      Set("points over 999", 19, "1000"),
      Set("lines over 997", 20, "998"),
      Set("lines and owned lines over 997", 21, core::IntToStr(998 - source->lineCount)),
      Set("planes over 996", 22, "997"),
      Set("circles and owned circles over 1000", 24, core::IntToStr(1001 - source->yuanCount)),
      Set("solids over 1000", 25, "1001"),
      Set("devices over 1000", 27, "1001"),
      Set("variables over 100", 28, "101"),
      Set("programs over 1000", 29, "1001"),
      Set("negative count", 19, "-1"),
      Set("log slot beyond its table", s.log + 2, core::IntToStr(source->dotCount)),
      Set("log slot negative", s.log + 2, "-1"),
      Set("log type with no table", s.log, "7"),
      Set("vertex count 11", s.planes + 6, "11"),
      Set("vertex count -1", s.planes + 6, "-1"),
      Set("program line count 1001", s.programs + 1, "1001"),
      Set("program line count -1", s.programs + 1, "-1"),
      Set("int line not a number", s.points + 4, "1x"),
      Set("int line with a blank", s.points + 4, " 1"),
      Set("int beyond 32 bits", s.points + 4, "2147483648"),
      Set("real line not a number", s.points + 1, "abc"),
      Set("real beyond the float range", s.points + 1, "1e39"),
      Set("scale 0", 4, "0"),
      Set("scale negative", 4, "-20"),
      Set("scale NAN", 4, "NAN"),
      Set("scale INF", 4, "INF"),
      Set("angle step 0", s.circles + 9, "0"),
      Set("angle step NAN", s.circles + 9, "NAN"),
      Set("angle step negative", s.circles + 9, "-0.1"),
      Set("angle step too fine for the polygon", s.circles + 9, "0.01"),
      Set("owned circle angle step 0", s.ownedCircles + 9, "0"),
      Set("solid angle step 0", s.solids + 9, "0"),
      Set("sphere angle step NAN", s.spheres + 9, "NAN"),
      Set("circle label position 200", s.circles + 28, "200"),
      Set("circle label position -1", s.circles + 28, "-1"),
      Set("circle label position NAN", s.circles + 28, "NAN"),
      Set("bound variable beyond the table", device0 + 4, overVars),
      Set("bound variable 199", device0 + 4, "199"),
      Set("bound variable 0", device0 + 4, "0"),
  };

  // One engine serves all the cases. Damage left behind by one refused document would therefore
  // also show in those after it.
  auto previous = NewEngine();
  AddPoint(*previous, 1, 2, 3).name = "旧点";
  previous->description.Lines() = {"旧说明"};
  const core::TStringList before = DocumentOf(*previous);

  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.what);
    core::TStringList list = good;
    c.change(list);
    EXPECT_FALSE(document::LoadDocument(*previous, list));
    EXPECT_EQ(DocumentOf(*previous), before);
  }
  // Without this control, a good document that was itself refused would make each case above pass
  // for the wrong reason.
  ASSERT_TRUE(document::LoadDocument(*previous, good));  // the unchanged document is accepted
}

// --- A failed read on its own leaves a consistent model ----------------------------------------

TEST(OpenFromStrings, FailureKeepsOnlyCompleteRecordsAndTheirLogEntries) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  const core::TStringList good = DocumentOf(*source);
  const Sections s = SectionsOf(*source);

  core::TStringList cut = good;
  // This keeps two whole points of 40 lines and 10 lines of the third. The counts in the settings
  // block still promise five points, so the reader runs out of lines in the middle of a record.
  cut.Lines().resize(s.points + 2 * 40 + 10);  // inside the third point
  auto e = NewEngine();
  e->description.Lines() = {"旧"};
  EXPECT_FALSE(document::OpenFromStrings(*e, cut));
  EXPECT_EQ(e->dotCount, 2);
  EXPECT_EQ(e->lineCount + e->ownedLineCount + e->mianCount + e->yuanCount + e->ownedYuanCount +
                e->yuanzuiCount + e->qiuCount + e->fxblCount,
            0);
  // The variable "t" and the two event programs are those of the reset, as the reader never got as
  // far as the document's own.
  EXPECT_EQ(e->vars.count, 1);
  EXPECT_EQ(e->cxCount, 2);
  // The document's log lists fourteen entries, but twelve of them name objects that were not read.
  // They must be gone, or the log would lead to empty slots.
  ASSERT_EQ(e->buildLogCount, 2);  // the entries of points 0 and 1
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(e->BuildLog[i].drawType, model::otPoint);
    EXPECT_EQ(e->BuildLog[i].slot, i);
  }
  EXPECT_EQ(e->description.Lines(), std::vector<std::string>{"旧"});
  model::clearqj(*e);  // frees what was read

  // Only the description line missing: the whole figure, and the old description.
  core::TStringList noDescription = good;
  // The description comes last, so everything before it is complete when the read fails. Once the
  // missing description is put in by hand, the model must write the good document again.
  noDescription.Lines().pop_back();
  auto f = NewEngine();
  f->description.Lines() = {"旧"};
  EXPECT_FALSE(document::OpenFromStrings(*f, noDescription));
  f->description = source->description;
  EXPECT_EQ(DocumentOf(*f), good);
}

// --- The players' reader and writer ----------------------------------------------------------------

using document::kPlayerFormat;

// A player's load: no header check, the player's reader.
bool PlayerLoad(Engine& e, const core::TStringList& list) {
  return document::LoadDocument(e, list, false, kPlayerFormat);
}

// Line 17, 四舍五入: any value but 0 switches it on, and both writers write "1" or "0".
TEST(PlayerFormat, Line17ReadsAsASwitchAndIsWrittenAsOneOrZero) {
  const struct {
    const char* line;
    int value;
    const char* written;
  } cases[] = {{"0", 0, "0"}, {"1", 1, "1"}, {"2", 1, "1"}, {"-1", 1, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    core::TStringList list = DocumentOf(*NewEngine(model::kPlayerReset), kPlayerFormat);
    list[17] = c.line;
    auto e = NewEngine(model::kPlayerReset);
    // The opposite value is set beforehand, so the expected one cannot simply be left over from
    // before the load.
    e->roundValues = uint8_t(1 - c.value);
    ASSERT_TRUE(PlayerLoad(*e, list));
    EXPECT_EQ(e->roundValues, c.value);
    EXPECT_EQ(DocumentOf(*e, kPlayerFormat)[17], c.written);
    EXPECT_EQ(DocumentOf(*e)[17], c.written);  // the editor's writer agrees
  }
}

// Line 13, 坐标显示: the value goes unchanged into showAxes and the visibility of the origin and the
// three axes, and is written back as it came.
TEST(PlayerFormat, Line13SetsTheAxesSwitchAndTheFixedObjectsVisibility) {
  // Unlike the rounding switch, this value is not reduced to 0 or 1: 2 and -3 have to survive both
  // the load and the save.
  for (const char* line : {"0", "1", "2", "-3"}) {
    SCOPED_TRACE(line);
    core::TStringList list = DocumentOf(*NewEngine(model::kPlayerReset), kPlayerFormat);
    list[13] = line;
    auto e = NewEngine(model::kPlayerReset);
    ASSERT_TRUE(PlayerLoad(*e, list));
    const int value = std::stoi(line);
    EXPECT_EQ(e->showAxes, value);
    EXPECT_EQ(e->dotPool[model::kOriginSlot]->visible, value);
    for (int slot : {model::kAxisXSlot, model::kAxisYSlot, model::kAxisZSlot})
      EXPECT_EQ(e->linePool[slot]->visible, value) << slot;
    EXPECT_EQ(DocumentOf(*e, kPlayerFormat)[13], line);
  }
}

// Line 39, the plug-in counter: the stand-alone player reads it (a line that is no number fails the
// load); the OpenGL player's reader passes over it whatever it holds and reads the rest the same.
TEST(PlayerFormat, TheOpenGlReaderPassesOverThePluginCounter) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  source->pluginCounter = 7;
  const core::TStringList good = DocumentOf(*source, kPlayerFormat);
  // These two checks make sure that index 39 really is the plug-in counter and that the device
  // position starts right behind it, before the loop overwrites that line.
  ASSERT_EQ(good[39], "7");
  ASSERT_EQ(good[40], std::to_string(source->nextDeviceX));
  for (const char* line : {"7", "0", "-12", "不是数字", ""}) {
    SCOPED_TRACE(line);
    core::TStringList list = good;
    list[39] = line;
    auto gl = NewEngine(model::kPlayerReset);
    gl->pluginCounter = 3;
    ASSERT_TRUE(document::LoadDocument(*gl, list, false, document::kGlPlayerFormat));
    EXPECT_EQ(gl->pluginCounter, NewEngine(model::kPlayerReset)->pluginCounter);  // the reset's, not the line's
    EXPECT_EQ(gl->nextDeviceX, source->nextDeviceX);
    EXPECT_EQ(gl->nextDeviceY, source->nextDeviceY);
    core::TStringList again = DocumentOf(*gl, kPlayerFormat);
    // The writer puts out the counter left by the reset, so this one line is set back to the
    // original before the lists are compared. The other lines must match exactly, which shows that
    // the reader skipped one line and not more.
    again[39] = "7";
    EXPECT_EQ(again, good);
    auto player = NewEngine(model::kPlayerReset);
    // The stand-alone player reads the line as an integer, so it accepts the three numbers,
    // including the negative one, and refuses the text and the empty line.
    EXPECT_EQ(PlayerLoad(*player, list), std::string(line) == "7" || std::string(line) == "0" || std::string(line) == "-12");
  }
}

// The description line is neither needed nor read: an editor's document, the same without its
// description line and the same with other lines after it read to the same model, with no
// description.
TEST(PlayerFormat, TheDescriptionLineIsOptionalAndNotRead) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  const core::TStringList editors = DocumentOf(*source);
  const int n = SectionsOf(*source).description;
  ASSERT_EQ(editors.Count(), n + 1);

  core::TStringList without = editors;
  without.Lines().pop_back();
  core::TStringList longer = editors;
  longer.Lines().push_back("不是数字");
  longer.Lines().push_back("");

  // The three lists are the editor's document, one line shorter and two lines longer. The added
  // text is no number, so a reader that went past the last program and tried to parse it would
  // fail.
  for (const core::TStringList& list : {editors, without, longer}) {
    SCOPED_TRACE(list.Count());
    auto e = NewEngine(model::kPlayerReset);
    e->description.Lines() = {"旧说明"};
    ASSERT_TRUE(PlayerLoad(*e, list));
    EXPECT_EQ(DocumentOf(*e, kPlayerFormat), without);  // the editor's lines, no description line
    // The old description must be cleared by the load even though the document's own is not read.
    EXPECT_EQ(e->description.Count(), 0);
    EXPECT_EQ(e->cxCount, source->cxCount);
  }

  // The editor's reader still needs its description line.
  auto editor = NewEngine();
  EXPECT_FALSE(document::LoadDocument(*editor, without));
}

// After a player's load the program table holds the document's programs and nothing else.
TEST(PlayerFormat, ADocumentWithoutProgramsLeavesNone) {
  core::TStringList list = DocumentOf(*NewEngine(model::kPlayerReset), kPlayerFormat);
  ASSERT_EQ(list[29], "0");  // the player's reset made no programs, so its document lists none

  auto source = NewEngine();
  BuildRichFigure(*source);
  auto e = NewEngine(model::kPlayerReset);
  // A document with programs is loaded first, so that the next load has records to free. Checking
  // only an engine that had no programs before would prove nothing.
  ASSERT_TRUE(PlayerLoad(*e, DocumentOf(*source, kPlayerFormat)));
  ASSERT_GT(e->cxCount, 2);

  ASSERT_TRUE(PlayerLoad(*e, list));
  EXPECT_EQ(e->cxCount, 0);
  // The whole table is searched, not just the part below the count, because a record left behind a
  // count of 0 would otherwise stay hidden.
  for (int i = 0; i < model::kTableSize; ++i) EXPECT_FALSE(e->cxPool[i]) << i;
  EXPECT_EQ(e->vars.count, 1);

  // An editor's empty document lists its two event programs: the player has exactly those.
  ASSERT_TRUE(PlayerLoad(*e, DocumentOf(*NewEngine())));
  ASSERT_EQ(e->cxCount, 2);
  EXPECT_EQ(e->cxPool[1]->name, "程序B");
  EXPECT_FALSE(e->cxPool[2]);
}

// Writing, resetting and reading back gives the same document, of exactly N lines (the editor's
// line count without the description line).
TEST(PlayerFormat, WriteResetReadRoundTrip) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  source->roundValues = 0;
  const core::TStringList written = DocumentOf(*source, kPlayerFormat);
  // The description's index equals the number of lines before it, which is the length of a
  // document without that line.
  EXPECT_EQ(written.Count(), SectionsOf(*source).description);
  EXPECT_EQ(written[17], "0");

  // As the run copy is reloaded: reset, then the reader on the list.
  auto e = NewEngine(model::kPlayerReset);
  // The engine is filled and then cleared, so the read starts from a reset after use rather than
  // from a new engine. OpenFromStrings is called directly here and does not replace the reset.
  BuildRichFigure(*e);
  model::clearqj(*e, model::kPlayerReset);
  ASSERT_TRUE(document::OpenFromStrings(*e, written, kPlayerFormat));
  EXPECT_EQ(DocumentOf(*e, kPlayerFormat), written);
  EXPECT_EQ(e->roundValues, 0);

  // Through LoadDocument, over a document already open, with a free rotation on.
  auto f = NewEngine(model::kPlayerReset);
  ASSERT_TRUE(PlayerLoad(*f, DocumentOf(*NewEngine(), kPlayerFormat)));
  f->toolMode = model::tmFreeRotate;
  ASSERT_TRUE(PlayerLoad(*f, written));
  EXPECT_EQ(DocumentOf(*f, kPlayerFormat), written);
  EXPECT_EQ(f->toolMode, model::tmFreeRotate);  // the player's reset keeps the tool
}

// The stand-alone player checks neither line 0 nor line 1.
TEST(PlayerFormat, HeaderAndVersionAreNotChecked) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  const core::TStringList good = DocumentOf(*source, kPlayerFormat);
  // The last version is not even a number, so success means the line is not parsed at all. The
  // writer puts its own header and version back, which is why the result equals the good list.
  for (auto [header, version] : {std::pair{"另一种文件", "2"}, std::pair{"", "3"}, std::pair{"x", "二"}}) {
    SCOPED_TRACE(version);
    core::TStringList list = good;
    list[0] = header;
    list[1] = version;
    auto e = NewEngine(model::kPlayerReset);
    ASSERT_TRUE(PlayerLoad(*e, list));
    EXPECT_EQ(DocumentOf(*e, kPlayerFormat), good);
  }
}

// A list that ends before its counts say is refused, and the open document stays as it was; the
// list that ends right after the last program is whole.
TEST(PlayerFormat, ATruncatedListIsRefusedAndLeavesTheDocument) {
  auto source = NewEngine();
  BuildRichFigure(*source);
  const core::TStringList good = DocumentOf(*source, kPlayerFormat);
  const Sections s = SectionsOf(*source);

  auto previous = NewEngine(model::kPlayerReset);
  AddPoint(*previous, 1, 2, 3).name = "旧点";
  previous->roundValues = 0;
  const core::TStringList before = DocumentOf(*previous, kPlayerFormat);

  // The cuts fall before the first line, inside the settings block, whose last line is index 41,
  // inside the second point, inside the first device, right before the programs and one line
  // before the end. The last two matter most, as nothing but the programs is incomplete there.
  for (int cut : {0, 2, 17, 41, s.points + 50, s.devices + 2, s.programs, s.description - 1}) {
    SCOPED_TRACE(cut);
    core::TStringList list = good;
    list.Lines().resize(cut);
    EXPECT_FALSE(PlayerLoad(*previous, list));
    EXPECT_EQ(DocumentOf(*previous, kPlayerFormat), before);
    // The document written before has no programs, and a refused one must not leave the programs
    // it had already read.
    EXPECT_EQ(previous->cxCount, 0);
  }
  ASSERT_TRUE(PlayerLoad(*previous, good));
}

}  // namespace
