// The 作图 menu: the records each construction command makes from the selection, its refusals
// (which change nothing), binding and detaching points, and the enabling of the items.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor_fixture.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "view/property_dialogs.h"

using namespace forms;
using model::Engine;

namespace {

class ConstructionMenuTest : public EditorTest {
 protected:
  // Points A(0,0,0), B(4,0,0), C(0,4,0), D(0,0,4), E(4,4,1); segment 线A A-B, segment 线B C-D,
  // ray 线C from A through C; planes 面A (A B C) and 面B (A B D); circle 圆A about C through A.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    const float xyz[5][3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {4, 4, 1}};
    for (int i = 0; i < 5; ++i) {
      auto d = std::make_unique<Engine::dot>();
      d->name = std::string(1, static_cast<char>('A' + i));
      d->x = xyz[i][0], d->y = xyz[i][1], d->z = xyz[i][2];
      Add(f, f.dotPool, f.dotCount, model::otPoint, std::move(d));
    }
    AddLine(f, "线A", model::lkSegment, "A", "B");
    AddLine(f, "线B", model::lkSegment, "C", "D");
    AddLine(f, "线C", model::lkRay, "A", "C");
    AddPlane(f, "面A", {"A", "B", "C"});
    AddPlane(f, "面B", {"A", "B", "D"});
    auto y = std::make_unique<Engine::yuan>();
    y->name = "圆A";
    y->point1Name = "C", y->point2Name = "A", y->point3Name = "B";
    Add(f, f.yuanPool, f.yuanCount, model::otCircle, std::move(y));
    model::RecalcModel(f, 1);
    f.modifiedCount = 0;
    return f;
  }
  template <class Pool, class R>
  static void Add(Engine& e, Pool& pool, int& count, int type, std::unique_ptr<R> r) {
    pool[static_cast<size_t>(count)] = std::move(r);
    model::AppendLogEntry(e, type, count);
    ++count;
  }
  static void AddLine(Engine& e, const char* name, int kind, const char* p, const char* q) {
    auto l = std::make_unique<Engine::line>();
    l->name = name, l->kind = kind, l->end1Name = p, l->end2Name = q;
    Add(e, e.linePool, e.lineCount, model::otLine, std::move(l));
  }
  static void AddPlane(Engine& e, const char* name, std::vector<std::string> vertices) {
    auto m = std::make_unique<Engine::mian>();
    m->name = name, m->kind = model::pkPolygon;
    m->vertexCount = static_cast<int>(vertices.size());
    for (size_t k = 0; k < vertices.size(); ++k) m->vertexNames[k] = vertices[k];
    Add(e, e.mianPool, e.mianCount, model::otPlane, std::move(m));
  }

  // Selects the objects named in `names` (blank-separated) in that order; "原点" is the origin.
  static void SelectNames(Engine& e, const std::string& names) {
    EXPECT_TRUE(model::testing::SelectNames(e, names)) << names;
  }

  TMenuItem* Item(const char* name) const {
    auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // Opens the 作图 menu (enabling its items) and clicks the item, as the menu does.
  void Choose(const char* name) {
    form->N24->Click();
    Item(name)->Click();
  }
  // Calls the item's command whatever the menu's enabling says (as the drawing tools do).
  void Run(const char* name) { Item(name)->OnClick(Item(name)); }

  static std::string Parent(int type, const std::string& name) {
    return type ? std::to_string(type) + ":" + name : "-";
  }
  // The fields a command sets on the selected object's record.
  static std::string Describe(const Engine& e) {
    if (e.selCount != 1) return "selection of " + std::to_string(e.selCount);
    const auto s = e.selList[0];
    const auto i = static_cast<size_t>(s.index);
    std::ostringstream out;
    switch (s.type) {
      case model::otPoint: {
        const Engine::dot& d = *e.dotPool[i];
        out << "point " << d.derivation << ' ' << Parent(d.parent1Type, d.parent1Name) << ' '
            << Parent(d.parent2Type, d.parent2Name);
        break;
      }
      case model::otLine: {
        const Engine::line& l = *e.linePool[i];
        out << "line " << l.kind << ' ' << l.derivation << ' ' << l.end1Name << '-' << l.end2Name << ' '
            << Parent(l.parent1Type, l.parent1Name) << ' ' << Parent(l.parent2Type, l.parent2Name);
        break;
      }
      case model::otCircle: {
        const Engine::yuan& y = *e.yuanPool[i];
        out << "circle " << y.point1Name << ' ' << y.point2Name << ' ' << y.point3Name;
        break;
      }
      default:
        out << "type " << s.type;
    }
    return out.str();
  }

  // Everything a refused command must leave alone.
  static std::string State(const Engine& e) {
    std::ostringstream out;
    out << e.dotCount << ' ' << e.lineCount << '/' << e.ownedLineCount << ' ' << e.mianCount << ' '
        << e.yuanCount << '/' << e.ownedYuanCount << ' ' << e.yuanzuiCount << ' ' << e.qiuCount << " log "
        << e.buildLogCount << " mod " << e.modifiedCount << " names " << e.dotNameCounter << ','
        << e.lineNameCounter << ',' << e.mianNameCounter << ',' << e.yuanNameCounter << ','
        << e.yuanzuiNameCounter << ',' << e.qiuNameCounter << " sel";
    for (int k = 0; k < e.selCount; ++k) out << ' ' << e.selList[k].type << ':' << e.selList[k].index;
    for (size_t s : {size_t{996}, size_t{995}}) out << (e.linePool[s] ? " L" : " -");
    for (size_t s : {size_t{999}, size_t{998}, size_t{0}}) out << (e.yuanPool[s] ? " Y" : " -");
    return out.str();
  }
};

struct MadeCase {
  const char* item;
  const char* selection;  // names in click order
  const char* made;       // Describe() of the new object
};

}  // namespace

// Each command over a fitting selection: the new record's fields, then the completion steps.
TEST_F(ConstructionMenuTest, CommandsBuildFromTheSelectionInClickOrder) {
  const MadeCase cases[] = {
      {"X7", "A B", "line 1 0 A-B - -"},
      {"X7", "B A", "line 1 0 B-A - -"},
      {"S5", "B A", "line 2 0 B-A - -"},
      {"N91", "A B", "line 3 0 A-B - -"},
      {"J1", "B A", "point 10 1:B 1:A"},
      {"J1", "线A", "point 10 1:A 1:B"},
      {"Z4", "线B 面A", "point 11 2:线B 3:面A"},
      {"Z4", "面A 线B", "point 11 2:线B 3:面A"},
      {"Z4", "线B 线A", "point 11 2:线B 2:线A"},
      {"N55", "C 线A", "point 12 1:C 2:线A"},
      {"N55", "线A C", "point 12 1:C 2:线A"},
      {"N55", "面A D", "point 12 1:D 3:面A"},
      {"N27", "线A C", "line 3 1 C- 2:线A -"},
      {"N27", "D 面A", "line 3 1 D- 3:面A -"},
      {"P3", "线A E", "line 3 2 E- 2:线A -"},
      {"P3", "E 线B", "line 3 2 E- 2:线B -"},
      {"N28", "B A C", "line 3 3 A- 1:B 1:C"},
      {"N28", "A B C", "line 3 3 B- 1:A 1:C"},
      {"N57", "面B 面A", "line 1 4 - 3:面B 3:面A"},
      {"N92", "C A B", "circle C A B"},
      {"N92", "A B C", "circle A B C"},
  };
  for (const MadeCase& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.selection);
    TMainForm& f = StartWithFigure();
    SelectNames(f, c.selection);
    const int log = f.buildLogCount;
    const int points = f.dotCount, lines = f.lineCount, circles = f.yuanCount;
    MarkView();
    Choose(c.item);
    EXPECT_EQ(Describe(f), c.made);
    ASSERT_EQ(f.selCount, 1);
    const auto s = f.selList[0];
    EXPECT_EQ(f.dotCount, points + (s.type == model::otPoint));
    EXPECT_EQ(f.lineCount, lines + (s.type == model::otLine));
    EXPECT_EQ(f.yuanCount, circles + (s.type == model::otCircle));
    const int newSlot = s.type == model::otPoint ? points : s.type == model::otLine ? lines : circles;
    EXPECT_EQ(s.index, newSlot);
    ASSERT_EQ(f.buildLogCount, log + 1);
    EXPECT_EQ(f.BuildLog[log].drawType, s.type);
    EXPECT_EQ(f.BuildLog[log].recalcType, s.type);
    EXPECT_EQ(f.BuildLog[log].slot, newSlot);
    EXPECT_EQ(f.modifiedCount, 1);
    EXPECT_TRUE(Redrawn());
    EXPECT_TRUE(host.Messages.empty());
    Application->DestroyForms();
  }
}

// A new object is placed by recomputation at once: the midpoint of A(0,0,0) and B(4,0,0).
TEST_F(ConstructionMenuTest, NewObjectIsRecomputed) {
  TMainForm& f = StartWithFigure();
  SelectNames(f, "线A");
  Choose("J1");
  const Engine::dot& m = *f.dotPool[static_cast<size_t>(f.selList[0].index)];
  EXPECT_FLOAT_EQ(m.x, 2.0f);
  EXPECT_FLOAT_EQ(m.y, 0.0f);
  EXPECT_FLOAT_EQ(m.z, 0.0f);
}

namespace {
struct RefusalCase {
  const char* item;
  const char* selection;
  std::function<void(Engine&)> prepare;  // fills a table or the log
  const char* message;                   // "" for a silent refusal
};
}  // namespace

// A refused command changes nothing: counts, log, name counters, selection, owned slots and
// modifiedCount stay; it shows the message of the room it lacks, or nothing.
TEST_F(ConstructionMenuTest, RefusalsChangeNothing) {
  auto fullLog = [](Engine& e) { e.buildLogCount = model::kLogCapacity; };
  const RefusalCase cases[] = {
      {"X7", "A", {}, ""},
      {"X7", "A B C", {}, ""},
      {"X7", "A 线A", {}, ""},
      {"N91", "线A 线B", {}, ""},
      {"J1", "线C", {}, ""},
      {"J1", "A 线A", {}, ""},
      {"J1", "线A", [](Engine& e) { e.linePool[0]->end2Name = "Q"; }, ""},
      {"Z4", "A 线A", {}, ""},
      {"Z4", "面A 面B", {}, ""},
      {"Z4", "线A", {}, ""},
      {"N55", "A B", {}, ""},
      {"N55", "线A 面A", {}, ""},
      {"N27", "圆A A", {}, ""},
      {"P3", "A 面A", {}, ""},
      {"P3", "A B 线A", {}, ""},
      {"N28", "A B", {}, ""},
      {"N28", "A B 线A", {}, ""},
      {"N57", "面A 线A", {}, ""},
      {"N57", "面A", {}, ""},
      {"N92", "A B", {}, ""},
      {"N92", "A B 线A", {}, ""},
      {"N54", "A B 线A", {}, ""},
      {"N54", "A B", {}, ""},
      {"N54", "A B C D E A B C D E", {}, ""},
      {"N142", "A 线A", {}, ""},
      {"N143", "A", {}, ""},
      {"N87", "A B C", {}, ""},
      {"X7", "A B", fullLog, "器件用完了"},
      {"S5", "A B", fullLog, "器件用完了"},
      {"J1", "A B", fullLog, "器件用完了"},
      {"Z4", "线A 面B", fullLog, "器件用完了"},
      {"N55", "C 线A", fullLog, "器件用完了"},
      {"N27", "C 线A", fullLog, "器件用完了"},
      {"P3", "C 线A", fullLog, "器件用完了"},
      {"N28", "A B C", fullLog, "器件用完了"},
      {"N57", "面A 面B", fullLog, "器件用完了"},
      {"N92", "A B C", fullLog, "器件用完了"},
      {"N142", "A B", fullLog, "器件用完了"},
      {"N144", "A B", fullLog, "器件用完了"},
      {"N87", "A B", fullLog, "器件用完了"},
      // The name generators at their limits.
      {"J1", "A B", [](Engine& e) { e.dotCount = 994; }, "点已经用完,不能再用点"},
      {"X7", "A B", [](Engine& e) { e.ownedLineCount = model::kLineRoom - e.lineCount; },
       "线已经用完,不能再用线"},
      {"N28", "A B C", [](Engine& e) { e.lineCount = 996; }, "线已经用完,不能再用线"},
      {"N92", "A B C", [](Engine& e) { e.ownedYuanCount = model::kCircleRoom - e.yuanCount; },
       "圆已经用完,不能再用圆"},
      {"N142", "A B", [](Engine& e) { e.yuanzuiCount = 996; }, "旋转体已经用完,不能再用旋转体"},
      {"N87", "A B", [](Engine& e) { e.qiuCount = 996; }, "球已经用完,不能再用球"},
      // A solid or sphere whose owned objects do not all fit is not made at all: here its first
      // circle and its line were named before the last name was refused.
      {"N143", "A B", [](Engine& e) { e.ownedYuanCount = model::kCircleRoom - e.yuanCount - 1; },
       "圆已经用完,不能再用圆"},
      {"N144", "A B", [](Engine& e) { e.ownedLineCount = model::kLineRoom - e.lineCount; },
       "线已经用完,不能再用线"},
      {"N87", "A B", [](Engine& e) { e.ownedLineCount = model::kLineRoom - e.lineCount; },
       "线已经用完,不能再用线"},
      {"N87", "A B", [](Engine& e) { e.ownedYuanCount = model::kCircleRoom - e.yuanCount; },
       "圆已经用完,不能再用圆"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.selection + " " + c.message);
    TMainForm& f = StartWithFigure();
    const int points = f.dotCount, lines = f.lineCount, owned = f.ownedLineCount, circles = f.yuanCount,
              ownedCircles = f.ownedYuanCount, solids = f.yuanzuiCount, spheres = f.qiuCount;
    SelectNames(f, c.selection);
    if (c.prepare) c.prepare(f);
    const std::string before = State(f);
    host.Messages.clear();
    MarkView();
    Run(c.item);
    EXPECT_EQ(State(f), before);
    EXPECT_FALSE(Redrawn());
    EXPECT_TRUE(host.ModalForms.empty());
    if (*c.message) {
      ASSERT_EQ(host.Messages.size(), 1u);
      EXPECT_EQ(host.Messages[0].Text, c.message);
    } else {
      EXPECT_TRUE(host.Messages.empty());
    }
    // Back to the figure's counts, so that the reset frees only real records.
    f.dotCount = points, f.lineCount = lines, f.ownedLineCount = owned, f.yuanCount = circles;
    f.ownedYuanCount = ownedCircles, f.yuanzuiCount = solids, f.qiuCount = spheres;
    f.buildLogCount = 0;
    Application->DestroyForms();
  }
}

// 面: the points become the vertices in click order; the dialog's fill choice is kept; a cancelled
// dialog makes nothing but the figure is drawn again.
TEST_F(ConstructionMenuTest, PlaneTakesTheDialogsFillChoice) {
  TMainForm& f = StartWithFigure();
  SelectNames(f, "D A B C E");
  host.ExpectModal<TMiansxForm>([](TMiansxForm& d) {
    d.RadioButton2->SetChecked(true);
    d.Button1->Click();
  });
  Choose("N54");
  ASSERT_EQ(f.mianCount, 3);
  const Engine::mian& m = *f.mianPool[2];
  EXPECT_EQ(m.kind, model::pkPolygon);
  EXPECT_EQ(m.filled, 1);
  ASSERT_EQ(m.vertexCount, 5);
  EXPECT_EQ(m.vertexNames[0] + m.vertexNames[1] + m.vertexNames[2] + m.vertexNames[3] + m.vertexNames[4],
            "DABCE");
  EXPECT_EQ(f.selCount, 1);
  EXPECT_EQ(f.selList[0].type, model::otPlane);
  EXPECT_EQ(f.BuildLog[f.buildLogCount - 1].slot, 2);
  EXPECT_EQ(f.modifiedCount, 1);

  // The choice stays for the next plane; cancelling makes none but redraws.
  SelectNames(f, "A B D");
  host.ExpectModal<TMiansxForm>([](TMiansxForm& d) {
    EXPECT_TRUE(d.RadioButton2->Checked());
    d.Close();
  });
  const std::string before = State(f);
  MarkView();
  Choose("N54");
  EXPECT_EQ(State(f), before);
  EXPECT_TRUE(Redrawn());

  // Nine points are the most a plane takes.
  SelectNames(f, "A B C D E A B C D");
  host.ExpectModal<TMiansxForm>([](TMiansxForm& d) {
    d.RadioButton1->SetChecked(true);
    d.Button1->Click();
  });
  Choose("N54");
  ASSERT_EQ(f.mianCount, 4);
  EXPECT_EQ(f.mianPool[3]->vertexCount, 9);
  EXPECT_EQ(f.mianPool[3]->filled, 0);
}

namespace {
struct SolidCase {
  const char* item;
  int type;  // ObjectType of the new object
  int kind;
  float radius2;
  const char* circles;  // centres of the owned circles in slot order from 999 down
};
}  // namespace

// 圆锥, 圆柱, 圆台 and 球: the record with its owned line and circles in the owned regions, none of
// them counted or logged; a second solid takes the next owned slots.
TEST_F(ConstructionMenuTest, SolidsAndSpheresOwnTheirLineAndCircles) {
  const SolidCase cases[] = {
      {"N142", model::otSolid, model::skCone, 0.0f, "B"},
      {"N143", model::otSolid, model::skCylinder, 3.0f, "BA"},
      {"N144", model::otSolid, model::skFrustum, 1.5f, "BA"},
      {"N87", model::otSphere, 0, 0.0f, "B"},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.item);
    TMainForm& f = StartWithFigure();
    f.curColor = 0x030201;
    const int lines = f.lineCount, circles = f.yuanCount, log = f.buildLogCount;
    for (int round = 0; round < 2; ++round) {
      const int ownedLines = f.ownedLineCount, ownedCircles = f.ownedYuanCount;
      SelectNames(f, "B A");
      Choose(c.item);
      ASSERT_EQ(f.selCount, 1);
      EXPECT_EQ(f.selList[0].type, c.type);
      EXPECT_EQ(f.selList[0].index, round);
      EXPECT_EQ(f.lineCount, lines);
      EXPECT_EQ(f.yuanCount, circles);
      EXPECT_EQ(f.buildLogCount, log + round + 1);
      EXPECT_EQ(f.BuildLog[f.buildLogCount - 1].drawType, c.type);
      EXPECT_EQ(f.ownedLineCount, ownedLines + 1);
      const int made = static_cast<int>(std::string(c.circles).size());
      ASSERT_EQ(f.ownedYuanCount, ownedCircles + made);
      const Engine::line* axis = f.linePool[static_cast<size_t>(model::kFirstOwnedLineSlot - ownedLines)].get();
      ASSERT_NE(axis, nullptr);
      EXPECT_EQ(axis->lineForm, model::lfDot);
      EXPECT_EQ(axis->end1Name + axis->end2Name, "自动自动");
      std::string centres, names;
      for (int k = 0; k < made; ++k) {
        const Engine::yuan& y = *f.yuanPool[static_cast<size_t>(model::kFirstOwnedCircleSlot - ownedCircles - k)];
        centres += y.point1Name;
        names += y.name + " ";
        if (c.type == model::otSphere) {
          EXPECT_FLOAT_EQ(y.angleStep, 0.05f);
        }
      }
      EXPECT_EQ(centres, c.circles);
      if (c.type == model::otSolid) {
        const Engine::yuanzui& s = *f.yuanzuiPool[static_cast<size_t>(round)];
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.point1Name + s.point2Name, "BA");
        EXPECT_FLOAT_EQ(s.radius1, 3.0f);
        EXPECT_FLOAT_EQ(s.radius2, c.radius2);
        EXPECT_EQ(s.axisLineName, axis->name);
        EXPECT_EQ(s.circle1Name + " " + (s.circle2Name.empty() ? "" : s.circle2Name + " "), names);
        EXPECT_EQ(s.colorR * 100 + s.colorG * 10 + s.colorB, 123);
      } else {
        const Engine::qiu& b = *f.qiuPool[static_cast<size_t>(round)];
        EXPECT_EQ(b.point1Name + b.point2Name, "BA");
        EXPECT_EQ(b.axisLineName, axis->name);
        EXPECT_EQ(b.circleName + " ", names);
        EXPECT_EQ(b.colorR * 100 + b.colorG * 10 + b.colorB, 123);
      }
    }
    EXPECT_NE(f.linePool[model::kFirstOwnedLineSlot]->name, f.linePool[model::kFirstOwnedLineSlot - 1]->name);
    EXPECT_EQ(f.modifiedCount, 2);
    EXPECT_TRUE(host.Messages.empty());
    Application->DestroyForms();
  }
}

// 束缚 puts a point on a line or circle at position 0.5 without a log entry or a change of the
// selection; 脱离 frees a point bound to a line where it stands.
TEST_F(ConstructionMenuTest, BindAndDetach) {
  TMainForm& f = StartWithFigure();
  const int log = f.buildLogCount;
  SelectNames(f, "E 线A");
  Choose("N179");
  const Engine::dot& e = *f.dotPool[4];
  EXPECT_EQ(e.derivation, model::pdOnObject);
  EXPECT_EQ(Parent(e.parent1Type, e.parent1Name), "2:线A");
  EXPECT_FLOAT_EQ(e.position, 0.5f);
  EXPECT_FLOAT_EQ(e.x, 2.0f);  // recomputed onto the middle of A-B
  EXPECT_EQ(f.buildLogCount, log);
  EXPECT_EQ(f.selCount, 2);
  EXPECT_EQ(f.modifiedCount, 1);

  SelectNames(f, "E");
  Choose("N180");
  EXPECT_EQ(e.derivation, model::pdFree);
  EXPECT_EQ(e.parent1Type, 0);
  EXPECT_EQ(e.parent1Name, "线A");
  EXPECT_FLOAT_EQ(e.x, 2.0f);
  EXPECT_EQ(f.modifiedCount, 2);

  // Onto a circle; a point on a circle is not detached.
  SelectNames(f, "E 圆A");
  Choose("N179");
  EXPECT_EQ(Parent(e.parent1Type, e.parent1Name), "4:圆A");
  SelectNames(f, "E");
  const std::string before = State(f);
  Choose("N180");
  EXPECT_EQ(e.derivation, model::pdOnObject);
  EXPECT_EQ(State(f), before);
}

// 束缚 refuses silently: the wrong order, the origin, and a carrier built on the point itself (the
// point would move its own carrier on every recomputation).
TEST_F(ConstructionMenuTest, BindRefusals) {
  const char* selections[] = {"线A E", "E", "E 面A", "原点 线B", "A 线A", "B 线A", "A 圆A", "C 圆A",
                              "C 线C", "E F"};
  for (const char* selection : selections) {
    SCOPED_TRACE(selection);
    TMainForm& f = StartWithFigure();
    // F on the midpoint of C and D; G on a segment from F: C is under G's carrier through F.
    SelectNames(f, "C D");
    Choose("J1");
    SelectNames(f, "F E");
    Choose("X7");
    if (std::string(selection) == "E F") SelectNames(f, "C 线D");
    else SelectNames(f, selection);
    const int first = f.selList[0].index;
    const std::string dotBefore = f.selList[0].type == model::otPoint
                                      ? std::to_string(f.dotPool[static_cast<size_t>(first)]->derivation)
                                      : "";
    const std::string before = State(f);
    MarkView();
    Run("N179");
    EXPECT_EQ(State(f), before);
    EXPECT_FALSE(Redrawn());
    if (!dotBefore.empty()) {
      EXPECT_EQ(std::to_string(f.dotPool[static_cast<size_t>(first)]->derivation), dotBefore);
    }
    Application->DestroyForms();
  }
}

namespace {
struct EnableCase {
  const char* selection;
  const char* enabled;
};
}  // namespace

// Opening 作图 enables exactly the items whose command fits the selection.
TEST_F(ConstructionMenuTest, OpeningTheMenuEnablesFittingItems) {
  const EnableCase cases[] = {
      {"", ""},
      {"A", ""},
      {"A B", "X7 S5 N91 J1 N142 N143 N144 N87"},
      {"A B C", "N92 N54 N28"},
      {"A B C D", "N54"},
      {"A B C D E A B C D E", "N54"},
      {"线A", "J1"},
      {"线C", ""},
      {"A 线A", "N55 N27 P3 N179"},
      {"线A A", "N55 N27 P3"},
      {"A 面A", "N55 N27"},
      {"面A A", "N55 N27"},
      {"线A 面A", "Z4"},
      {"面A 线A", "Z4"},
      {"线A 线B", "Z4"},
      {"面A 面B", "N57"},
      {"A 圆A", "N179"},
      {"圆A A", ""},
      {"A B 线A", ""},
  };
  TMainForm& f = StartWithFigure();
  // Two bound points: on a line and on a circle.
  const auto enabledNames = [&] {
    std::string out;
    for (TMenuItem* item : {f.X7, f.S5, f.N91, f.J1, f.N92, f.N54, f.N142, f.N143, f.N144, f.N87, f.Z4, f.N55,
                            f.N27, f.P3, f.N28, f.N57, f.N179, f.N180})
      if (item->Enabled) out += (out.empty() ? "" : " ") + item->Name;
    return out;
  };
  for (const EnableCase& c : cases) {
    SCOPED_TRACE(c.selection);
    SelectNames(f, c.selection);
    f.N24->Click();
    EXPECT_EQ(enabledNames(), c.enabled);
  }
  for (const char* carrier : {"线A", "圆A"}) {
    SCOPED_TRACE(carrier);
    SelectNames(f, std::string("E ") + carrier);
    Choose("N179");
    SelectNames(f, "E");
    f.N24->Click();
    EXPECT_EQ(enabledNames(), "N180");
  }
  // 描点 (always enabled) and 作图插件 are left as they are.
  EXPECT_TRUE(f.N35->Enabled);
  EXPECT_TRUE(f.N12->Enabled);
}

// A shortcut opens the menu's enabling first: Ctrl+L makes a segment from two points and does
// nothing for a point and a line.
TEST_F(ConstructionMenuTest, ShortcutsRunTheEnablingFirst) {
  TMainForm& f = StartWithFigure();
  SelectNames(f, "A 线A");
  f.N24->Click();
  SelectNames(f, "B A");
  EXPECT_TRUE(f.MainMenu1->DispatchShortCut("Ctrl+L"));
  EXPECT_EQ(Describe(f), "line 1 0 B-A - -");
  SelectNames(f, "A 线A");
  const std::string before = State(f);
  f.MainMenu1->DispatchShortCut("Ctrl+L");
  EXPECT_EQ(State(f), before);
}
