// The popup menu of the player: the clock items and the clock statements of programs on one state
// table, the automatic rotations and zooms with 停止转动 putting the figure back, and 恢复原状 from
// the menu and from a program.
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "player_fixture.h"

using namespace forms;
using namespace player_test;

namespace {

class PlayerPopupTest : public PlayerTest {
 protected:
  // Points, a cone on A and B and a sphere about A through B, and a program for each clock
  // statement.
  TForm1& PlayFigure() {
    return Play([](Engine& e) {
      Points(e);
      model::testing::LoggedFigure fig(e);
      fig.Solid("锥", model::skCone, "A", "B");
      fig.Sphere("球", "A", "B");
      for (const char* statement : {"启动时钟", "暂停时钟", "停止时钟"}) {
        const int slot = e.cxCount++;
        e.cxPool[static_cast<size_t>(slot)] = std::make_unique<Engine::cx>();
        e.cxPool[static_cast<size_t>(slot)]->name = statement;
        SetLines(e, slot, {statement});
      }
    });
  }
  // Every value that 停止转动 puts back: the points' coordinates, the solids' and spheres' radii.
  std::vector<float> Figure() const {
    std::vector<float> v = Coordinates(*form);
    for (int i = 0; i < form->yuanzuiCount; ++i)
      v.insert(v.end(), {form->yuanzuiPool[static_cast<size_t>(i)]->radius1, form->yuanzuiPool[static_cast<size_t>(i)]->radius2});
    for (int i = 0; i < form->qiuCount; ++i) v.push_back(form->qiuPool[static_cast<size_t>(i)]->radius);
    return v;
  }
  void RunStatement(const std::string& statement) { behaviour::RunCx(*form, model::FindCx(*form, statement)); }
};

std::set<std::string> Names(const std::string& nativeFolder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(nativeFolder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

// The clock items of the popup and the clock statements of programs, each step checked against
// the timer, the run state, the items and "t"; between steps the clock runs for 100 ms.
TEST_F(PlayerPopupTest, ClockItemsAndStatementsFollowTheStateTable) {
  enum TValue { zero, kept };  // "t" after the step: "0", or as before it
  struct Look {
    bool clock;
    int runState;
    bool n4, n6, n7, n6Checked;
  };
  constexpr Look stopped{false, 1, true, false, false, false};
  constexpr Look running{true, 1, false, true, true, false};
  constexpr Look menuPaused{false, 1, false, true, true, false};
  struct Step {
    const char* name;  // an item's caption, or a statement
    bool item;
    Look after;
    TValue t;
  };
  // Through the popup: 暂停时钟 toggles the timer alone, 启动时钟 restarts from 0 while running.
  const std::vector<Step> byMenu = {
      {"启动时钟", true, running, zero},      {"暂停时钟", true, menuPaused, kept}, {"暂停时钟", true, running, kept},
      {"启动时钟", true, running, zero},      {"停止时钟", true, stopped, zero},
      {"暂停时钟", true, stopped, kept},  // disabled: the click does nothing
  };
  // Through programs: 暂停时钟 decides by the timer, with the check and the run state, and leaves
  // the items' enabled state; 停止时钟 takes the check away and keeps the run state.
  const std::vector<Step> byProgram = {
      {"暂停时钟", false, {true, 1, true, false, false, false}, kept},
      {"暂停时钟", false, {false, 2, true, false, false, true}, kept},
      {"暂停时钟", false, {true, 1, true, false, false, false}, kept},
      {"启动时钟", false, running, zero},
      {"启动时钟", false, running, zero},
      {"暂停时钟", false, {false, 2, false, true, true, true}, kept},
      {"停止时钟", false, {false, 2, true, false, false, false}, zero},
      {"暂停时钟", false, {true, 1, true, false, false, false}, kept},
      {"停止时钟", false, stopped, zero},
  };
  for (const auto* steps : {&byMenu, &byProgram}) {
    TForm1& f = PlayFigure();
    ASSERT_EQ(f.runState, 1);
    for (const Step& s : *steps) {
      SCOPED_TRACE(std::string(s.name) + (s.item ? " (item)" : " (statement)") + " after t=" + T());
      const std::string before = T();
      if (s.item) {
        TMenuItem* item = s.name == std::string("启动时钟") ? f.N5 : s.name == std::string("暂停时钟") ? f.N6 : f.N7;
        item->Click();
      } else {
        RunStatement(s.name);
      }
      EXPECT_EQ(f.Timer1->Enabled(), s.after.clock);
      EXPECT_EQ(f.runState, s.after.runState);
      EXPECT_EQ(f.N4->Enabled, s.after.n4);
      EXPECT_EQ(f.N6->Enabled, s.after.n6);
      EXPECT_EQ(f.N7->Enabled, s.after.n7);
      EXPECT_EQ(f.N6->Checked, s.after.n6Checked);
      EXPECT_TRUE(f.N5->Enabled);
      EXPECT_EQ(T(), s.t == zero ? std::string("0") : before);
      const std::string afterStep = T();
      host.Advance(100);
      if (s.after.clock) EXPECT_NEAR(std::stod(T()), std::stod(afterStep) + 0.25, 1e-5);
      else EXPECT_EQ(T(), afterStep);
    }
    Application->DestroyForms();
  }
}

// 绕Z轴转 then 绕X轴转 switches the axis without a new snapshot: 停止转动 puts back the figure
// from before the first. While a rotation is in use 停止转动 is enabled and 启动时钟 not.
TEST_F(PlayerPopupTest, StopRotationRestoresTheFigureFromBeforeTheFirstRotation) {
  TForm1& f = PlayFigure();
  const std::vector<float> before = Figure();
  EXPECT_FALSE(f.N12->Enabled);
  EXPECT_TRUE(f.N5->Enabled);
  f.Z1->Click();
  EXPECT_TRUE(f.Timer2->Enabled());
  EXPECT_TRUE(f.N12->Enabled);
  EXPECT_FALSE(f.N5->Enabled);
  host.Advance(200);
  EXPECT_NE(Figure(), before);
  f.X1->Click();
  host.Advance(200);
  f.Y2->Click();
  host.Advance(60);
  f.N12->Click();
  EXPECT_EQ(Figure(), before);
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_FALSE(f.N12->Enabled);
  EXPECT_TRUE(f.N5->Enabled);
  EXPECT_EQ(f.viewAnim, 0);
  EXPECT_EQ(f.toolMode, 0);
  // A second 停止转动 changes nothing.
  f.N12->Click();
  EXPECT_EQ(Figure(), before);
}

// 自由转动 during a zoom stops it and keeps the snapshot taken at the zoom's start.
TEST_F(PlayerPopupTest, FreeRotationDuringAZoomKeepsTheSnapshot) {
  TForm1& f = PlayFigure();
  const std::vector<float> before = Figure();
  f.N8->Click();
  host.Advance(200);
  f.N10->Click();
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(f.toolMode, -1);
  EXPECT_EQ(f.viewAnim, 0);
  EXPECT_TRUE(f.N12->Enabled);
  const std::vector<float> zoomed = Figure();
  EXPECT_NE(zoomed, before);
  host.Advance(200);
  EXPECT_EQ(Figure(), zoomed);
  // The mouse turns the figure now.
  Drag(700, 500, 730, 520);
  EXPECT_NE(Figure(), zoomed);
  f.N12->Click();
  EXPECT_EQ(Figure(), before);
}

// A zoom ends on the first tick whose factor passes 10 (in) or falls below 0.1 (out), without that
// tick's scaling: free rotation takes over, the timer stops, 停止转动 stays enabled. No tick writes
// a file.
TEST_F(PlayerPopupTest, AZoomEndsAtItsLimitWithoutTheLastScaling) {
  const std::set<std::string> workingFolder = Names(".");
  struct Case {
    const char* item;
    float step;
    bool in;
  } cases[] = {{"放大", 1 + 0.01f, true}, {"缩小", 1 - 0.01f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TForm1& f = PlayFigure();
    const std::vector<float> before = Figure();
    // The ticks the zoom makes, in the same single-precision arithmetic.
    float factor = 1, x = Dot("B").x;
    int ticks = 0;
    for (;;) {
      factor = c.step * factor;
      if (c.in ? factor > 10 : factor < 0.1f) break;
      x = x * c.step;
      ++ticks;
    }
    (c.in ? f.N8 : f.N9)->Click();
    host.Advance(20 * static_cast<uint64_t>(ticks));
    EXPECT_TRUE(f.Timer2->Enabled());
    EXPECT_FLOAT_EQ(Dot("B").x, x);
    host.Advance(20);  // the tick that passes the limit
    EXPECT_FALSE(f.Timer2->Enabled());
    EXPECT_FLOAT_EQ(Dot("B").x, x);
    EXPECT_EQ(f.toolMode, -1);
    EXPECT_EQ(f.viewAnim, 0);
    EXPECT_EQ(f.selCount, 0);
    EXPECT_TRUE(f.N12->Enabled);
    EXPECT_FALSE(f.N5->Enabled);
    host.Advance(200);
    EXPECT_FLOAT_EQ(Dot("B").x, x);
    f.N12->Click();
    EXPECT_EQ(Figure(), before);
    Application->DestroyForms();
  }
  EXPECT_EQ(Names(core::ToNativePath(Path(""))), std::set<std::string>{core::ToNativePath("课件")});
  EXPECT_EQ(Names("."), workingFolder);
}

// 恢复原状 from the popup: the courseware as loaded (points, "t" and the run state), both timers
// stopped; the items stay as they were, and so does free rotation with its snapshot.
TEST_F(PlayerPopupTest, RestoreGivesTheCoursewareBackAsLoaded) {
  TForm1& f = PlayFigure();
  const std::vector<float> loaded = Figure();
  f.N5->Click();
  host.Advance(100);
  RunStatement("暂停时钟");
  ASSERT_EQ(f.runState, 2);
  f.dotPool[0]->x = 7;
  f.N1->Click();
  EXPECT_EQ(Figure(), loaded);
  EXPECT_EQ(T(), "0");
  EXPECT_EQ(f.runState, 1);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_FALSE(f.N4->Enabled);  // the clock's items as they were
  EXPECT_TRUE(f.N6->Enabled);
  EXPECT_TRUE(f.N7->Enabled);
  ASSERT_NE(f.runSnapshot, nullptr);
  f.N7->Click();

  f.Z1->Click();
  host.Advance(100);
  f.N10->Click();
  f.N1->Click();
  EXPECT_EQ(Figure(), loaded);
  EXPECT_EQ(f.toolMode, -1);
  EXPECT_TRUE(f.N12->Enabled);
  EXPECT_FALSE(f.N5->Enabled);
  // The snapshot from before 绕Z轴转 is still the one 停止转动 puts back.
  Drag(700, 500, 760, 540);
  EXPECT_NE(Figure(), loaded);
  f.N12->Click();
  EXPECT_EQ(Figure(), loaded);
}

// A button's program 恢复原状 and then 移动: the courseware comes back as loaded and the run goes
// on, moving A from its loaded place; the lines after the move run too.
TEST_F(PlayerPopupTest, AProgramRestoresAndGoesOn) {
  TForm1& f = Play([](Engine& e) {
    Points(e);
    AddButton(e, "走", 100, {"移动(A,F,100000)"});
    AddButton(e, "回", 300, {"恢复原状", "移动(A,C,5)", "隐藏(B)"});
  });
  const Engine::dot loaded = Dot("A");
  Click(140, 420);
  ASSERT_EQ(Dot("A").x, 60.0f);
  f.N5->Click();  // the clock runs: restoring stops it
  f.N5->Click();
  host.Advance(100);
  f.N6->Click();  // paused, so the button may run
  // Where A is at the first tick of the move.
  std::optional<std::array<float, 3>> firstStep;
  TTimer probe(nullptr);
  probe.SetInterval(20);
  probe.OnTimer = [&](TObject*) {
    if (!firstStep) firstStep = std::array<float, 3>{Dot("A").x, Dot("A").y, Dot("A").z};
  };
  probe.SetEnabled(true);
  Click(340, 420);
  probe.SetEnabled(false);
  ASSERT_TRUE(firstStep);
  EXPECT_NEAR((*firstStep)[0], loaded.x, 0.3f);
  EXPECT_NEAR((*firstStep)[1], loaded.y, 0.3f);
  EXPECT_NEAR((*firstStep)[2], loaded.z, 0.3f);
  EXPECT_EQ(Dot("A").x, Dot("C").x);
  EXPECT_EQ(Dot("A").y, Dot("C").y);
  EXPECT_EQ(Dot("B").visible, 0);
  EXPECT_EQ(f.runState, 1);
  EXPECT_EQ(f.runDepth, 0);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_NE(f.runSnapshot, nullptr);
}
