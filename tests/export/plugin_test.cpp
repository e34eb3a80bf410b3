// Drawing plug-ins: the file written from a document, and its insertion into another document
// (names suffixed, labels fresh, slots shifted), all or nothing.
#include "../support/documents.h"
#include "export/plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../support/logged_figure.h"
#include "document/document.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/core/numtext.h"

namespace model {
// Log entries compare by the words a file holds.
static bool operator==(const Engine::LogEntry& a, const Engine::LogEntry& b) {
  return a.drawType == b.drawType && a.recalcType == b.recalcType && a.slot == b.slot && a.extra1 == b.extra1 &&
         a.extra2 == b.extra2 && a.extra3 == b.extra3 && a.extra4 == b.extra4;
}
}  // namespace model

using model::Engine;
using model::testing::LoggedFigure;

namespace {

using test_support::DocumentOf;
using test_support::NewEngine;

std::unique_ptr<Engine> LoadFixture(const std::string& name) {
  core::TStringList list;
  EXPECT_TRUE(list.LoadFromFile(std::string(TAVO_FIXTURES) + "/" + name));
  auto e = NewEngine();
  EXPECT_TRUE(document::LoadDocument(*e, list));
  return e;
}

core::TStringList PluginOf(const Engine& e) {
  core::TStringList list;
  exports::SavePluginToStrings(e, list);
  return list;
}

// The number of lines the file of `e` has: 12 + 7·m + 40·(P + L + OL) + Σ(13 + vertexCount) +
// 31·(C + OC) + 15·(S + Sp).
int ExpectedLineCount(const Engine& e, int m) {
  int planes = 0;
  for (int i = 0; i < e.mianCount; ++i) planes += 13 + e.mianPool[i]->vertexCount;
  return 12 + 7 * m + 40 * (e.dotCount + e.lineCount + e.ownedLineCount) + planes +
         31 * (e.yuanCount + e.ownedYuanCount) + 15 * (e.yuanzuiCount + e.qiuCount);
}

// Points A and B and the segment 线A between them, logged.
void SegmentPlugin(Engine& e) {
  LoggedFigure fig(e);
  fig.Point("A", 1, 2, 3);
  fig.Point("B", -1, 0, 2);
  fig.Line("线A", "A", "B");
}

std::vector<Engine::LogEntry> Log(const Engine& e) {
  return {e.BuildLog.begin(), e.BuildLog.begin() + e.buildLogCount};
}

// Reads `plugin` and inserts it into `e`; fails the test when it is refused.
void Insert(Engine& e, const core::TStringList& plugin) {
  ASSERT_EQ(exports::InsertPluginLines(e, plugin), exports::PluginInsert::inserted);
}

}  // namespace

// --- The file -----------------------------------------------------------------------------------

TEST(SavePlugin, EmptyDocumentGivesTwelveLines) {
  auto e = NewEngine();
  const std::vector<std::string> expected = {document::kDocumentHeader, "2", "", "0", "0", "0", "0",
                                             "0",                  "0", "0", "0", "0"};
  EXPECT_EQ(PluginOf(*e).Lines(), expected);
}

// Every record of the six kinds goes through the document's section writers: the plug-in's record
// block is the document's, from the point section to the sphere section, line for line.
TEST(SavePlugin, RichDocumentHoldsTheDocumentsRecordSections) {
  auto e = LoadFixture("document_all_kinds.qv3");
  ASSERT_GT(e->ownedLineCount, 0);
  ASSERT_GT(e->ownedYuanCount, 0);
  ASSERT_GT(e->fxblCount, 0);
  const core::TStringList plugin = PluginOf(*e);
  const std::vector<Engine::LogEntry> log = Log(*e);
  const int m = static_cast<int>(
      std::count_if(log.begin(), log.end(), [](const Engine::LogEntry& l) { return l.drawType <= 6; }));
  ASSERT_LT(m, e->buildLogCount);  // the fixture logs its text boxes and button
  ASSERT_EQ(plugin.Count(), ExpectedLineCount(*e, m));

  EXPECT_EQ(plugin[2], DocumentOf(*e)[DocumentOf(*e).Count() - 1]);  // the description line
  const int counts[] = {e->dotCount,  e->lineCount,      e->ownedLineCount, e->mianCount,
                        e->yuanCount, e->ownedYuanCount, e->yuanzuiCount,   e->qiuCount, m};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(plugin[3 + i], core::IntToStr(counts[i])) << "count line " << 3 + i;

  const std::vector<std::string>& lines = plugin.Lines();
  const core::TStringList saved = DocumentOf(*e);
  const std::vector<std::string>& document = saved.Lines();
  const auto records = lines.begin() + 12 + 7 * m;
  EXPECT_NE(std::search(document.begin(), document.end(), records, lines.end()), document.end());
}

// Text-box and button entries between geometric ones are left out; the rest keep their order.
TEST(SavePlugin, LogLeavesOutTextBoxesAndButtons) {
  auto e = NewEngine();
  LoggedFigure fig(*e);
  fig.Point("A", 0, 0, 0);
  fig.TextBox("辅A", 0);
  fig.Point("B", 1, 0, 0);
  Engine::fxbl& button = fig.TextBox("辅B", 0);
  button.kind = model::dkButton;
  button.boundVar = -1;
  fig.Line("线A", "A", "B");
  e->BuildLog[2].extra3 = 7;  // the spare words are kept

  const core::TStringList plugin = PluginOf(*e);
  ASSERT_EQ(plugin[11], "3");
  EXPECT_EQ(plugin.Count(), ExpectedLineCount(*e, 3));
  const std::vector<std::string> entries(plugin.Lines().begin() + 12, plugin.Lines().begin() + 12 + 21);
  const std::vector<std::string> expected = {"1", "1", "0", "0", "0", "0", "0",  //
                                             "1", "1", "1", "0", "0", "7", "0",  //
                                             "2", "2", "0", "0", "0", "0", "0"};
  EXPECT_EQ(entries, expected);
}

// A cone: one solid record, its axis line in the owned-line section (slot 996) and its base circle
// in the owned-circle section (slot 999); the owned records come from the top of their regions.
TEST(SavePlugin, ConeWritesItsOwnedLineAndCircle) {
  auto e = NewEngine();
  LoggedFigure fig(*e);
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 0, 0, 4);
  fig.Solid("锥", model::skCone, "A", "B");
  fig.Solid("柱", model::skCylinder, "B", "A");
  ASSERT_EQ(e->linePool[996]->name, "锥轴");
  ASSERT_EQ(e->yuanPool[999]->name, "锥底");

  const core::TStringList plugin = PluginOf(*e);
  EXPECT_EQ(plugin[5], "2");  // OL
  EXPECT_EQ(plugin[8], "3");  // OC
  ASSERT_EQ(plugin.Count(), ExpectedLineCount(*e, 4));
  const int ownedLines = 12 + 7 * 4 + 40 * 2;
  EXPECT_EQ(plugin[ownedLines], "锥轴");
  EXPECT_EQ(plugin[ownedLines + 1], "自动");
  EXPECT_EQ(plugin[ownedLines + 40], "柱轴");
  const int ownedCircles = ownedLines + 80;
  EXPECT_EQ(plugin[ownedCircles], "锥底");
  EXPECT_EQ(plugin[ownedCircles + 31], "柱底");
  EXPECT_EQ(plugin[ownedCircles + 62], "柱顶");
  EXPECT_EQ(plugin[ownedCircles + 93], "锥");
  EXPECT_EQ(plugin[ownedCircles + 108], "柱");
}

// The description is escaped as the document's description line, and written whole.
TEST(SavePlugin, DescriptionIsTheDocumentsDescriptionLine) {
  std::string longLine;
  while (longLine.size() < 1500) longLine += "立体几何abc";
  const struct {
    const char* what;
    std::vector<std::string> memo;
    std::string line;
  } cases[] = {
      {"two lines", {"ab", "cd"}, "ab<HC>cd<HC>"},
      {"empty", {}, ""},
      {"past 1000 characters", {longLine, "x"}, longLine + "<HC>x<HC>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = NewEngine();
    e->description.Lines() = c.memo;
    const core::TStringList plugin = PluginOf(*e);
    EXPECT_EQ(plugin[2], c.line);
    EXPECT_EQ(plugin[2], DocumentOf(*e)[DocumentOf(*e).Count() - 1]);
  }
}

TEST(SavePlugin, ChangesNothingAndWritesTheFileThroughARename) {
  auto e = LoadFixture("document_all_kinds.qv3");
  e->modifiedCount = 3;
  const core::TStringList before = DocumentOf(*e);
  const std::string path = ::testing::TempDir() + "/插件测试.qvc";
  ASSERT_TRUE(exports::SavePluginFile(*e, path));
  core::TStringList written;
  ASSERT_TRUE(written.LoadFromFile(path));
  EXPECT_EQ(written, PluginOf(*e));
  EXPECT_EQ(DocumentOf(*e), before);
  EXPECT_EQ(e->modifiedCount, 3);
  EXPECT_FALSE(exports::SavePluginFile(*e, ::testing::TempDir() + "/没有的目录/a.qvc"));
}

// --- Insertion ----------------------------------------------------------------------------------

// A and B with 线A into a document where A, B and C were drawn: A_cj1 and B_cj1 in slots 3 and 4
// labelled D and E, 线A_cj1 in line slot 0 between them labelled 线A; the second insertion uses
// _cj2 and labels F, G and 线B.
TEST(InsertPlugin, SuffixesNamesAndDrawsFreshLabels) {
  auto source = NewEngine();
  SegmentPlugin(*source);
  const core::TStringList plugin = PluginOf(*source);

  auto e = NewEngine();
  LoggedFigure fig(*e);
  for (const char* name : {"A", "B", "C"}) fig.Point(name, 0, 0, 0);
  e->selCount = 1;
  e->selList[0] = {model::otPoint, 2};

  Insert(*e, plugin);
  EXPECT_EQ(e->pluginCounter, 2);
  ASSERT_EQ(e->dotCount, 5);
  EXPECT_EQ(e->dotPool[3]->name, "A_cj1");
  EXPECT_EQ(e->dotPool[4]->name, "B_cj1");
  EXPECT_EQ(e->dotPool[3]->labelText, "D");
  EXPECT_EQ(e->dotPool[4]->labelText, "E");
  EXPECT_EQ(e->dotPool[3]->labelSub, "");
  EXPECT_EQ(e->dotPool[3]->x, 1);
  ASSERT_EQ(e->lineCount, 1);
  EXPECT_EQ(e->linePool[0]->name, "线A_cj1");
  EXPECT_EQ(e->linePool[0]->end1Name, "A_cj1");
  EXPECT_EQ(e->linePool[0]->end2Name, "B_cj1");
  EXPECT_EQ(e->linePool[0]->labelText, "线A");
  const std::vector<Engine::LogEntry> firstLog = {{0, 1, 1, 0}, {0, 1, 1, 1}, {0, 1, 1, 2},
                                                  {0, 1, 1, 3}, {0, 1, 1, 4}, {0, 2, 2, 0}};
  EXPECT_EQ(Log(*e), firstLog);
  EXPECT_EQ(e->selCount, 1);

  Insert(*e, plugin);
  EXPECT_EQ(e->pluginCounter, 3);
  EXPECT_EQ(e->dotPool[5]->name, "A_cj2");
  EXPECT_EQ(e->dotPool[5]->labelText, "F");
  EXPECT_EQ(e->dotPool[6]->labelText, "G");
  EXPECT_EQ(e->linePool[1]->name, "线A_cj2");
  EXPECT_EQ(e->linePool[1]->end1Name, "A_cj2");
  EXPECT_EQ(e->linePool[1]->labelText, "线B");
  EXPECT_EQ(e->buildLogCount, 9);

  // The rolling counters moved on, so the next drawn point is not labelled D again, and the
  // document reads back as it was saved.
  EXPECT_EQ(e->dotNameCounter, 6);
  auto back = NewEngine();
  ASSERT_TRUE(document::LoadDocument(*back, DocumentOf(*e)));
  EXPECT_EQ(DocumentOf(*back), DocumentOf(*e));
}

// References to other records of the plug-in follow their new names; references to the fixed
// objects, the empty name and the owned lines' end marker "自动" stay.
TEST(InsertPlugin, ReferencesKeepFixedNames) {
  auto source = NewEngine();
  LoggedFigure fig(*source);
  fig.Point("A", 1, 0, 0);
  fig.Point("B", 0, 1, 0);
  fig.DerivedPoint("P", model::pdFoot, {model::otPoint, "A"}, {model::otLine, "坐标轴X"});
  fig.Line("线B", "A", "原点");
  fig.DerivedPoint("Q", model::pdOnObject, {model::otLine, "线B"});
  fig.DerivedLine("线C", model::ldPlaneIntersection, "", {model::otPlane, "XY面"}, {model::otPlane, "面A"});
  fig.Face("面A", {"A", "B", "原点"});
  fig.Circle("圆A", "原点", "A", "B");
  fig.Solid("锥", model::skCone, "A", "原点");
  fig.Sphere("球", "B", "A");

  auto e = NewEngine();
  Insert(*e, PluginOf(*source));
  const auto dot = [&e](const char* name) { return e->dotPool[model::FindDot(*e, name)].get(); };
  EXPECT_EQ(dot("P_cj1")->parent1Name, "A_cj1");
  EXPECT_EQ(dot("P_cj1")->parent2Name, "坐标轴X");
  EXPECT_EQ(dot("P_cj1")->parent3Name, "");
  EXPECT_EQ(dot("Q_cj1")->parent1Name, "线B_cj1");
  const Engine::line& b = *e->linePool[model::FindLine(*e, "线B_cj1")];
  EXPECT_EQ(b.end2Name, "原点");
  const Engine::line& c = *e->linePool[model::FindLine(*e, "线C_cj1")];
  EXPECT_EQ(c.parent1Name, "XY面");
  EXPECT_EQ(c.parent2Name, "面A_cj1");
  EXPECT_EQ(c.end2Name, "");
  const Engine::mian& face = *e->mianPool[model::FindMian(*e, "面A_cj1")];
  EXPECT_EQ(face.vertexNames[0], "A_cj1");
  EXPECT_EQ(face.vertexNames[2], "原点");
  const Engine::yuan& circle = *e->yuanPool[model::FindYuan(*e, "圆A_cj1")];
  EXPECT_EQ(circle.point1Name, "原点");
  EXPECT_EQ(circle.point2Name, "A_cj1");
  EXPECT_EQ(circle.point3Name, "B_cj1");

  // The cone names its owned line and circle by their new names and finds them after a
  // recomputation; an owned line keeps its end marker and the label of the file.
  const Engine::yuanzui& cone = *e->yuanzuiPool[0];
  EXPECT_EQ(cone.name, "锥_cj1");
  EXPECT_EQ(cone.point2Name, "原点");
  EXPECT_EQ(cone.axisLineName, "锥轴_cj1");
  EXPECT_EQ(cone.circle1Name, "锥底_cj1");
  EXPECT_EQ(cone.circle2Name, "");
  const Engine::line& axis = *e->linePool[996];
  EXPECT_EQ(axis.name, "锥轴_cj1");
  EXPECT_EQ(axis.end1Name, "自动");
  EXPECT_EQ(axis.labelText, source->linePool[996]->labelText);
  EXPECT_EQ(e->qiuPool[0]->circleName, "球圆_cj1");
  EXPECT_EQ(e->qiuPool[0]->spareName, "");
  model::RecalcModel(*e, 1);
  EXPECT_EQ(cone.defined, 1);
  EXPECT_EQ(e->qiuPool[0]->defined, 1);
}

// How a plug-in's log slots shift into a document, by recalcType: each kind moves up by the
// document's count of it; lines and circles from slot 500 on are owned and move down.
TEST(InsertPlugin, LogSlotsShiftByTheDocumentsCounts) {
  auto e = NewEngine();
  e->dotCount = 5, e->lineCount = 6, e->ownedLineCount = 2, e->mianCount = 7, e->yuanCount = 8;
  e->ownedYuanCount = 3, e->yuanzuiCount = 9, e->qiuCount = 10;
  const struct {
    int type, slot, shifted;
  } cases[] = {
      {model::otPoint, 2, 7},   {model::otLine, 2, 8},      {model::otLine, 996, 994},
      {model::otLine, 499, 505}, {model::otLine, 500, 498},  {model::otPlane, 0, 7},
      {model::otCircle, 1, 9},  {model::otCircle, 999, 996}, {model::otSolid, 0, 9},
      {model::otSphere, 3, 13}, {model::otDevice, 4, 4},     {0, 4, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(exports::ShiftedLogSlot(*e, c.type, c.slot), c.shifted) << c.type << " " << c.slot;
}

// A plug-in entry (1, 1, 2) in a document of 5 points becomes (1, 1, 7); an owned line of a plug-in
// goes below the document's 2 owned lines, into slot 994. An entry naming an owned line is taken
// but not added: owned objects are recomputed with their solid, and a document's log names none.
TEST(InsertPlugin, RecordsGoIntoTheNextSlots) {
  auto source = NewEngine();
  LoggedFigure fig(*source);
  for (const char* name : {"A", "B", "C"}) fig.Point(name, 0, 0, 0);
  fig.Solid("锥", model::skCone, "A", "B");
  core::TStringList plugin = PluginOf(*source);
  // An owned-line entry after the four entries of the file.
  ASSERT_EQ(plugin[11], "4");
  plugin[11] = "5";
  for (const char* value : {"0", "0", "0", "0", "996", "2", "2"}) plugin.Insert(12 + 28, value);

  auto e = NewEngine();
  LoggedFigure doc(*e);
  for (const char* name : {"P", "Q", "R", "S", "T"}) doc.Point(name, 0, 0, 0);
  doc.Solid("柱", model::skCylinder, "P", "Q");
  doc.Sphere("球", "R", "S");
  ASSERT_EQ(e->ownedLineCount, 2);
  const int logBefore = e->buildLogCount;
  Insert(*e, plugin);
  EXPECT_EQ(e->buildLogCount, logBefore + 4);
  EXPECT_EQ(e->BuildLog[logBefore + 2], (Engine::LogEntry{0, 1, 1, 7}));
  EXPECT_EQ(e->BuildLog[logBefore + 3], (Engine::LogEntry{0, 5, 5, 1}));
  EXPECT_EQ(e->dotPool[7]->name, "C_cj1");
  EXPECT_EQ(e->linePool[994]->name, "锥轴_cj1");
  EXPECT_EQ(e->ownedLineCount, 3);
  EXPECT_EQ(e->yuanPool[996]->name, "锥底_cj1");
  EXPECT_EQ(e->yuanzuiPool[1]->name, "锥_cj1");
  auto back = NewEngine();
  EXPECT_TRUE(document::LoadDocument(*back, DocumentOf(*e)));
}

// Nothing in the plug-in: only the plug-in counter and the change count move. Lines 0 to 2 may
// hold anything.
TEST(InsertPlugin, EmptyPluginWithAnyHeaderOnlyCounts) {
  auto e = LoadFixture("document_all_kinds.qv3");
  const int counter = e->pluginCounter;
  const core::TStringList before = DocumentOf(*e);
  core::TStringList plugin = PluginOf(*NewEngine());
  plugin[0] = "不是文件头";
  plugin[1] = "x";
  Insert(*e, plugin);
  EXPECT_EQ(e->pluginCounter, counter + 1);
  EXPECT_EQ(e->modifiedCount, 1);
  e->pluginCounter = counter;
  EXPECT_EQ(DocumentOf(*e), before);
}

// A figure saved as a plug-in and inserted into an empty document recomputes to the same places.
TEST(InsertPlugin, RoundTripRecomputesToTheSameCoordinates) {
  auto source = NewEngine();
  LoggedFigure fig(*source);
  fig.Point("A", 1, 2, 3);
  fig.Point("B", 4, -1, 0.5f);
  fig.Point("C", -2, 3, 1);
  fig.DerivedPoint("M", model::pdMidpoint, {model::otPoint, "A"}, {model::otPoint, "B"});
  fig.Line("线A", "A", "B");
  fig.DerivedLine("线B", model::ldPerpendicular, "C", {model::otLine, "线A"});
  fig.DerivedPoint("F", model::pdFoot, {model::otPoint, "C"}, {model::otLine, "线A"});
  fig.Face("面A", {"A", "B", "C"});
  fig.Circle("圆A", "M", "A", "C");
  fig.Solid("台", model::skFrustum, "A", "C");
  fig.Sphere("球", "B", "M");
  model::RecalcModel(*source, 1);

  auto e = NewEngine();
  Insert(*e, PluginOf(*source));
  model::RecalcModel(*e, 1);
  for (int i = 0; i < source->dotCount; ++i) {
    const Engine::dot& d = *source->dotPool[i];
    const Engine::dot& copy = *e->dotPool[model::FindDot(*e, d.name + "_cj1")];
    EXPECT_EQ(copy.defined, d.defined) << d.name;
    EXPECT_EQ(std::make_tuple(copy.x, copy.y, copy.z), std::make_tuple(d.x, d.y, d.z)) << d.name;
  }
  for (int slot : {0, 1, 996, 995}) {
    const Engine::line& l = *source->linePool[slot];
    const Engine::line& copy = *e->linePool[model::FindLine(*e, l.name + "_cj1")];
    EXPECT_EQ(std::make_tuple(copy.x1, copy.y1, copy.z1, copy.x2, copy.y2, copy.z2),
              std::make_tuple(l.x1, l.y1, l.z1, l.x2, l.y2, l.z2))
        << l.name;
  }
  EXPECT_EQ(e->mianPool[0]->polyXYZ, source->mianPool[0]->polyXYZ);
  for (int slot : {0, 999, 998, 997}) {
    const Engine::yuan& y = *source->yuanPool[slot];
    const Engine::yuan& copy = *e->yuanPool[model::FindYuan(*e, y.name + "_cj1")];
    EXPECT_EQ(std::make_tuple(copy.centreX, copy.centreY, copy.centreZ, copy.radius),
              std::make_tuple(y.centreX, y.centreY, y.centreZ, y.radius))
        << y.name;
  }
  EXPECT_EQ(e->qiuPool[0]->radius, source->qiuPool[0]->radius);
}

// --- Refusals -----------------------------------------------------------------------------------

namespace {

// A plug-in of A, B, 线A, a plane, a circle and a cone: 6 log entries (points 0 and 1, line 0,
// plane 0, circle 0, solid 0), the owned line in slot 996 and the owned circle in slot 999.
core::TStringList RichPlugin() {
  auto e = NewEngine();
  SegmentPlugin(*e);
  LoggedFigure fig(*e);
  fig.Face("面A", {"A", "B", "原点"});
  fig.Circle("圆A", "A", "B", "原点");
  fig.Solid("锥", model::skCone, "A", "B");
  return PluginOf(*e);
}

// Where things are in RichPlugin's lines.
constexpr int kLog = 12;
constexpr int kPoints = kLog + 7 * 6;
constexpr int kLines = kPoints + 80;
constexpr int kOwnedLines = kLines + 40;
constexpr int kPlanes = kOwnedLines + 40;
constexpr int kCircles = kPlanes + 16;

}  // namespace

TEST(InsertPlugin, RichPluginIsTaken) {
  const core::TStringList plugin = RichPlugin();
  ASSERT_EQ(plugin[kPlanes], "面A");
  ASSERT_EQ(plugin[kCircles], "圆A");
  auto e = NewEngine();
  Insert(*e, plugin);
}

// A malformed plug-in is refused whole: the document stays as it was, line for line.
TEST(InsertPlugin, MalformedPluginsChangeNothing) {
  const struct {
    const char* what;
    std::function<void(core::TStringList&)> spoil;
  } cases[] = {
      {"empty file", [](core::TStringList& p) { p.Clear(); }},
      {"only the header lines", [](core::TStringList& p) { p.Lines().resize(3); }},
      {"cut short in the last record", [](core::TStringList& p) { p.Delete(p.Count() - 1); }},
      {"cut short after the log", [](core::TStringList& p) { p.Lines().resize(kPoints + 20); }},
      {"count not a number", [](core::TStringList& p) { p[3] = "two"; }},
      {"negative count", [](core::TStringList& p) { p[6] = "-1"; }},
      {"more than 500 ordinary lines", [](core::TStringList& p) { p[4] = "501"; }},
      {"more than 500 ordinary circles", [](core::TStringList& p) { p[7] = "501"; }},
      {"owned lines below slot 500", [](core::TStringList& p) { p[5] = "498"; }},
      {"more log entries than a log holds", [](core::TStringList& p) { p[11] = "2001"; }},
      {"coordinate not a number", [](core::TStringList& p) { p[kPoints + 1] = "1,5"; }},
      {"coordinate beyond single precision", [](core::TStringList& p) { p[kPoints + 2] = "1e39"; }},
      {"plane with 11 vertices", [](core::TStringList& p) { p[kPlanes + 6] = "11"; }},
      {"circle with a zero step", [](core::TStringList& p) { p[kCircles + 9] = "0"; }},
      {"circle label beyond its polygon", [](core::TStringList& p) { p[kCircles + 28] = "200"; }},
      {"log entry naming no point", [](core::TStringList& p) { p[kLog + 2] = "2"; }},
      {"log entry with a negative slot", [](core::TStringList& p) { p[kLog + 2] = "-1"; }},
      {"log entry naming no line", [](core::TStringList& p) { p[kLog + 14 + 2] = "1"; }},
      {"line entry in the owned region naming no owned line", [](core::TStringList& p) { p[kLog + 14 + 2] = "995"; }},
      {"circle entry of slot 500 with no owned circle there", [](core::TStringList& p) { p[kLog + 28 + 2] = "500"; }},
      {"type codes that differ", [](core::TStringList& p) { p[kLog + 1] = "2"; }},
      {"text box entry", [](core::TStringList& p) { p[kLog] = p[kLog + 1] = "10"; }},
      {"entry of no kind", [](core::TStringList& p) { p[kLog] = p[kLog + 1] = "0"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = LoadFixture("document_all_kinds.qv3");
    const core::TStringList before = DocumentOf(*e);
    core::TStringList plugin = RichPlugin();
    c.spoil(plugin);
    EXPECT_EQ(exports::InsertPluginLines(*e, plugin), exports::PluginInsert::malformed);
    EXPECT_EQ(DocumentOf(*e), before);
  }
}

// A plug-in that does not fit the tables or the log is refused whole; one that just fits is taken.
TEST(InsertPlugin, PluginsThatDoNotFitChangeNothing) {
  const auto fillPoints = [](int n) {
    return [n](Engine& e) {
      LoggedFigure fig(e);
      for (int i = 0; i < n; ++i) fig.Point("P" + std::to_string(i), 0, 0, 0);
    };
  };
  const auto fillOwnedLines = [](int n) {
    return [n](Engine& e) {
      for (int i = 0; i < n; ++i) {
        e.linePool[e.NextOwnedLineSlot()] = std::make_unique<Engine::line>();
        ++e.ownedLineCount;
      }
    };
  };
  const auto fillLog = [](int n) {
    return [n](Engine& e) {
      LoggedFigure(e).Point("P", 0, 0, 0);
      for (int i = 1; i < n; ++i) e.BuildLog[e.buildLogCount++] = {0, 1, 1, 0};
    };
  };
  const auto fillPlanes = [](int n) {
    return [n](Engine& e) {
      LoggedFigure fig(e);
      for (int i = 0; i < n; ++i) fig.Face("面" + std::to_string(i), {});
    };
  };
  const auto fillCircles = [](int n) {
    return [n](Engine& e) {
      for (int i = 0; i < n; ++i) e.yuanPool[e.yuanCount++] = std::make_unique<Engine::yuan>();
    };
  };
  // RichPlugin: 2 points, 1 line + 1 owned, 1 plane, 1 circle + 1 owned, 6 log entries.
  const struct {
    const char* what;
    std::function<void(Engine&)> fill;
    bool fits;
  } cases[] = {
      {"points up to the generator's 994", fillPoints(992), true},
      {"one point too many", fillPoints(993), false},
      {"lines and owned lines up to 997", fillOwnedLines(995), true},
      {"one line too many", fillOwnedLines(996), false},
      {"log up to 2000", fillLog(1994), true},
      {"one log entry too many", fillLog(1995), false},
      {"planes up to 996", fillPlanes(995), true},
      {"one plane too many", fillPlanes(996), false},
      {"circles up to the generator's 996", fillCircles(995), true},
      {"one circle too many", fillCircles(996), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = NewEngine();
    c.fill(*e);
    const core::TStringList before = DocumentOf(*e);
    const exports::PluginInsert result = exports::InsertPluginLines(*e, RichPlugin());
    if (c.fits) {
      EXPECT_EQ(result, exports::PluginInsert::inserted);
    } else {
      EXPECT_EQ(result, exports::PluginInsert::tooBig);
      EXPECT_EQ(DocumentOf(*e), before);
    }
  }
}
