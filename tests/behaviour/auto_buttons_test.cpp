// Auto-buttons on a small figure: which selections each command takes, the exact captions and
// program lines, the buttons' places and sizes, the refusals that make nothing, and the generated
// programs run to their ends.
#include "behaviour/auto_buttons.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "../support/gui_environment.h"
#include "../support/logged_figure.h"
#include "behaviour/animation.h"
#include "behaviour/devices.h"
#include "behaviour/programs.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/draw/canvas.h"

namespace {

using model::Engine;

// Records messages; every message pass is one tick of the animation timer, so a program that
// waits for an animation sees it through to its end.
class ButtonEngine : public Engine {
 public:
  static constexpr int kPassLimit = 100000;
  std::vector<std::string> messages;
  int passes = 0;
  void Message(const std::string& text) override { messages.push_back(text); }
  void ProcessMessages() override {
    if (++passes > kPassLimit) animTimerEnabled = false;
    else if (animTimerEnabled) behaviour::AnimationTick(*this);
  }
};

class AutoButtonsTest : public ::testing::Test {
 protected:
  // Free points A(0,0,0), B(3,4,0), C(1,0,0), D(7,8,0), P(0,0,0); the midpoint M of AB; E bound to
  // 线A (AB), F to 圆A, G to 线B (BD); the plane 面A, a cone, a sphere and the text box 框.
  AutoButtonsTest() : fig(e) {
    e.CreateFixedObjects();
    model::clearqj(e);
    e.mainView.bitmap = &view;
    e.mainView.width = 800;
    e.mainView.height = 600;
    fig.Point("A", 0, 0, 0);
    fig.Point("B", 3, 4, 0);
    fig.Point("C", 1, 0, 0);
    fig.Point("D", 7, 8, 0);
    fig.Point("P", 0, 0, 0);
    fig.Line("线A", "A", "B");
    fig.Line("线B", "B", "D");
    fig.Face("面A", {"A", "B", "D"});
    fig.Circle("圆A", "A", "B", "D");
    fig.Solid("旋转体A", model::skCone, "A", "B");
    fig.Sphere("球A", "A", "B");
    fig.DerivedPoint("M", model::pdMidpoint, {model::otPoint, "A"}, {model::otPoint, "B"});
    fig.DerivedPoint("E", model::pdOnObject, {model::otLine, "线A"});
    fig.DerivedPoint("F", model::pdOnObject, {model::otCircle, "圆A"});
    fig.DerivedPoint("G", model::pdOnObject, {model::otLine, "线B"});
    fig.TextBox("框", -1);
    model::RecalcModel(e, 1);
    e.modifiedCount = 0;
  }
  ~AutoButtonsTest() override { e.FreeFixedObjects(); }

  // The slot of the object of that type named `name`.
  int SlotOf(int type, const std::string& name) const {
    switch (type) {
      case model::otPoint: return model::FindDot(e, name);
      case model::otLine: return model::FindLine(e, name);
      case model::otPlane: return model::FindMian(e, name);
      case model::otCircle: return model::FindYuan(e, name);
      case model::otSolid: return model::FindYuanzui(e, name);
      case model::otSphere: return model::FindQiu(e, name);
      default: return model::FindFxbl(e, name);
    }
  }
  void Select(std::initializer_list<std::pair<int, std::string>> objects) {
    e.selCount = 0;
    for (const auto& [type, name] : objects) {
      const int slot = SlotOf(type, name);
      ASSERT_GE(slot, 0) << name;
      e.selList[static_cast<size_t>(e.selCount++)] = {type, slot};
    }
  }
  // Selects the points named, in order.
  void SelectPoints(std::initializer_list<const char*> names) {
    e.selCount = 0;
    for (const char* n : names) e.selList[static_cast<size_t>(e.selCount++)] = {model::otPoint, model::FindDot(e, n)};
  }

  // "caption: line|line|..." for each button.
  static std::vector<std::string> Describe(const std::vector<behaviour::AutoButton>& buttons) {
    std::vector<std::string> out;
    for (const behaviour::AutoButton& b : buttons) {
      std::string s = b.caption + ":";
      for (size_t i = 0; i < b.lines.size(); ++i) s += (i ? "|" : " ") + b.lines[i];
      out.push_back(s);
    }
    return out;
  }
  // The same for the program of the button in device slot `slot`.
  std::string Made(int slot) const {
    const Engine::fxbl& d = *e.fxblPool[static_cast<size_t>(slot)];
    const Engine::cx& p = *e.cxPool[static_cast<size_t>(model::FindCx(e, d.programName))];
    std::string s = d.text + ":";
    for (int i = 0; i < p.textLineCount; ++i) s += (i ? "|" : " ") + p.lines[static_cast<size_t>(i)];
    return s;
  }
  // The counts a refused command must leave alone.
  std::string State() const {
    return std::to_string(e.fxblCount) + " " + std::to_string(e.cxCount) + " log " + std::to_string(e.buildLogCount) +
           " mod " + std::to_string(e.modifiedCount) + " names " + std::to_string(e.fxblNameCounter) + "," +
           std::to_string(e.cxNameCounter) + " at " + std::to_string(e.nextDeviceX) + "," +
           std::to_string(e.nextDeviceY);
  }
  std::pair<int, int> Measure(const std::string& text) {
    draw::TCanvas& c = view.Canvas();
    c.Font.Name = e.deviceFontName;
    c.Font.Size = e.deviceFontSize;
    return {c.TextWidth(text), c.TextHeight(text)};
  }

  draw::TBitmap view{800, 600};
  ButtonEngine e;
  model::testing::LoggedFigure fig;
};

// Which selections 移动 and 动画 take: pairs of points whose first is free or bound; a point and
// then a line, plane or circle, a bound point only with the carrier it is bound to.
TEST_F(AutoButtonsTest, SelectionsThatMoveAndAnimationTake) {
  using model::otCircle, model::otLine, model::otPlane, model::otPoint, model::otSphere;
  struct Case {
    std::vector<std::pair<int, std::string>> selection;
    bool move, animate;
  } cases[] = {
      {{}, false, false},
      {{{otPoint, "A"}}, false, false},
      {{{otPoint, "A"}, {otPoint, "B"}}, true, false},
      {{{otPoint, "A"}, {otPoint, "B"}, {otPoint, "C"}}, false, false},
      {{{otPoint, "A"}, {otPoint, "B"}, {otPoint, "C"}, {otPoint, "D"}}, true, false},
      {{{otPoint, "E"}, {otPoint, "M"}}, true, false},
      {{{otPoint, "M"}, {otPoint, "B"}}, false, false},
      {{{otPoint, "A"}, {otPoint, "B"}, {otPoint, "M"}, {otPoint, "D"}}, false, false},
      {{{otPoint, "A"}, {otPoint, "B"}, {otPoint, "C"}, {otLine, "线A"}}, false, false},
      {{{otPoint, "P"}, {otLine, "线A"}}, false, true},
      {{{otPoint, "P"}, {otPlane, "面A"}}, false, true},
      {{{otPoint, "P"}, {otCircle, "圆A"}}, false, true},
      {{{otPoint, "P"}, {otSphere, "球A"}}, false, false},
      {{{otLine, "线A"}, {otPoint, "P"}}, false, false},
      {{{otPoint, "M"}, {otLine, "线A"}}, false, false},
      {{{otPoint, "E"}, {otLine, "线A"}}, false, true},
      {{{otPoint, "G"}, {otLine, "线A"}}, false, false},
      {{{otPoint, "F"}, {otCircle, "圆A"}}, false, true},
      {{{otPoint, "F"}, {otPlane, "面A"}}, false, false},
      {{{otPoint, "E"}, {otPlane, "面A"}}, false, false},
  };
  for (const Case& c : cases) {
    e.selCount = 0;
    std::string names;
    for (const auto& [type, name] : c.selection) {
      e.selList[static_cast<size_t>(e.selCount++)] = {type, SlotOf(type, name)};
      names += name + " ";
    }
    EXPECT_EQ(behaviour::IsMoveSelection(e), c.move) << names;
    EXPECT_EQ(behaviour::IsAnimationSelection(e), c.animate) << names;
  }
}

// The captions and lines of every command, exactly.
TEST_F(AutoButtonsTest, CaptionsAndProgramLines) {
  using B = std::vector<behaviour::AutoButton>;
  struct Case {
    const char* what;
    std::function<B()> make;
    std::vector<std::string> expected;
  } cases[] = {
      {"显示/隐藏 of every kind",
       [&] {
         Select({{model::otPoint, "A"}, {model::otLine, "线A"}, {model::otPlane, "面A"}, {model::otCircle, "圆A"},
                 {model::otSolid, "旋转体A"}, {model::otSphere, "球A"}, {model::otDevice, "框"}});
         return behaviour::ShowHideButtons(e);
       },
       {"显示: 显示(A)|显示(线A)|显示(面A)|显示(圆A)|显示(旋转体A)|显示(球A)|显示(框)",
        "隐藏: 隐藏(A)|隐藏(线A)|隐藏(面A)|隐藏(圆A)|隐藏(旋转体A)|隐藏(球A)|隐藏(框)"}},
      {"显示/隐藏 of nothing",
       [&] {
         e.selCount = 0;
         return behaviour::ShowHideButtons(e);
       },
       {}},
      {"移动 of one pair",
       [&] {
         SelectPoints({"A", "B"});
         return B{behaviour::MoveButton(e, 5)};
       },
       {"移动A->B: 同时动|移动(A,B,5)|"}},
      {"移动 of two pairs",
       [&] {
         SelectPoints({"A", "B", "C", "D"});
         return B{behaviour::MoveButton(e, 5)};
       },
       {"移动: 同时动|移动(A,B,5)|移动(C,D,5)|"}},
      {"动画 backwards",
       [&] {
         Select({{model::otPoint, "A"}, {model::otLine, "线A"}});
         return B{behaviour::AnimationButton(e, 12, "双向", true)};
       },
       {"动画:A沿着线A: 动画(A,线A,-12,双向)"}},
      {"动画 forwards",
       [&] {
         Select({{model::otPoint, "F"}, {model::otCircle, "圆A"}});
         return B{behaviour::AnimationButton(e, 0, "一次", false)};
       },
       {"动画:F沿着圆A: 动画(F,圆A,0,一次)"}},
      {"恢复原状", [] { return behaviour::ControlButtons(1); }, {"恢复原状: 恢复原状"}},
      {"网络课件控制按钮", [] { return behaviour::ControlButtons(4); },
       {"恢复原状: 恢复原状", "启动时钟: 启动时钟", "暂停时钟: 暂停时钟", "停止时钟: 停止时钟"}},
      {"编译课件控制按钮", [] { return behaviour::ControlButtons(5); },
       {"恢复原状: 恢复原状", "启动时钟: 启动时钟", "暂停时钟: 暂停时钟", "停止时钟: 停止时钟",
        "关    闭: 关    闭"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.make()), c.expected) << c.what;
}

// Each button: its program and device linked by name, the button's fields, its rectangle at the
// placement point sized to its caption, one log entry and one modification; the selection stays.
TEST_F(AutoButtonsTest, ButtonsGoOneUnderTheOtherWithTheirPrograms) {
  Select({{model::otPoint, "A"}, {model::otLine, "线A"}, {model::otDevice, "框"}});
  e.nextDeviceX = 10;
  e.nextDeviceY = 40;
  const int devices = e.fxblCount, programs = e.cxCount, log = e.buildLogCount;
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, behaviour::ShowHideButtons(e)));

  ASSERT_EQ(e.fxblCount, devices + 2);
  ASSERT_EQ(e.cxCount, programs + 2);
  ASSERT_EQ(e.buildLogCount, log + 2);
  EXPECT_EQ(e.modifiedCount, 2);
  EXPECT_EQ(e.nextDeviceY, 100);
  EXPECT_EQ(e.selCount, 3);
  for (int k = 0; k < 2; ++k) {
    const int slot = devices + k;
    const Engine::fxbl& d = *e.fxblPool[static_cast<size_t>(slot)];
    const Engine::cx& p = *e.cxPool[static_cast<size_t>(programs + k)];
    EXPECT_EQ(d.kind, model::dkButton);
    EXPECT_EQ(d.text, k == 0 ? "显示" : "隐藏");
    EXPECT_EQ(d.programName, p.name);
    EXPECT_EQ(p.deviceName, d.name);
    EXPECT_EQ(p.kind, model::prClickEvent);
    EXPECT_EQ(p.textLineCount, 3);
    EXPECT_EQ(d.captionDx, 20);
    EXPECT_EQ(d.captionDy, 5);
    EXPECT_EQ(d.spareInt, 100);
    EXPECT_EQ(d.boundVar, -1);
    EXPECT_EQ(d.inactive, 0);
    EXPECT_EQ(d.visible, 1);
    const auto [w, h] = Measure(d.text);
    EXPECT_GT(w, 0);
    const float top = static_cast<float>(40 + 30 * k);
    EXPECT_EQ(d.left, 10.0f);
    EXPECT_EQ(d.top, top);
    EXPECT_EQ(d.right, static_cast<float>(10 + w + 45));
    EXPECT_EQ(d.bottom, top + static_cast<float>(h + 10));
    const Engine::LogEntry& entry = e.BuildLog[static_cast<size_t>(log + k)];
    EXPECT_EQ(entry.drawType, model::otDevice);
    EXPECT_EQ(entry.recalcType, model::otDevice);
    EXPECT_EQ(entry.slot, slot);
  }
  EXPECT_NE(e.fxblPool[static_cast<size_t>(devices)]->name, e.fxblPool[static_cast<size_t>(devices + 1)]->name);
  EXPECT_TRUE(e.messages.empty());
}

// The five control buttons all have the size of "恢复原状" and go on in a new column 100 pixels to
// the right when the next one would end below the view.
TEST_F(AutoButtonsTest, ControlButtonsShareOneSizeAndWrapAtTheViewsBottom) {
  e.viewHeight = 130;
  // A Latin face whose blank is narrower than a Chinese character: "关    闭" measures apart.
  e.deviceFontName = "Times New Roman";
  const int first = e.fxblCount;
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, behaviour::ControlButtons(5)));
  ASSERT_EQ(e.fxblCount, first + 5);
  const auto [w, h] = Measure("恢复原状");
  ASSERT_NE(Measure("关    闭").first, w);
  const std::pair<float, float> at[] = {{10, 10}, {10, 40}, {10, 70}, {10, 100}, {110, 10}};
  for (int k = 0; k < 5; ++k) {
    const Engine::fxbl& d = *e.fxblPool[static_cast<size_t>(first + k)];
    EXPECT_EQ(std::make_pair(d.left, d.top), at[k]) << k;
    EXPECT_EQ(d.right - d.left, static_cast<float>(w + 45)) << k;
    EXPECT_EQ(d.bottom - d.top, static_cast<float>(h + 10)) << k;
  }
  EXPECT_EQ(Made(first + 4), "关    闭: 关    闭");
  EXPECT_EQ(std::make_pair(e.nextDeviceX, e.nextDeviceY), std::make_pair(110, 40));
}

// 组合 plays the programs one after the other, 同时动 starts them all at once; a button without a
// program adds no lines.
TEST_F(AutoButtonsTest, CombiningTakesTheProgramsOfTheSelectedButtons) {
  Select({{model::otPoint, "A"}});
  const int show = e.fxblCount;
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, {behaviour::ShowHideButtons(e)[0]}));
  SelectPoints({"A", "B"});
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, {behaviour::MoveButton(e, 5)}));
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, behaviour::ControlButtons(1)));
  e.fxblPool[static_cast<size_t>(show + 2)]->programName = "无此程序";
  e.selCount = 0;
  for (int slot : {show, show + 1, show + 2}) e.selList[static_cast<size_t>(e.selCount++)] = {model::otDevice, slot};

  ASSERT_TRUE(behaviour::MakeCombinedButton(e, false));
  EXPECT_EQ(Made(e.fxblCount - 1), "组合: 显示(A)|组合|同时动|移动(A,B,5)||组合|组合");
  ASSERT_TRUE(behaviour::MakeCombinedButton(e, true));
  EXPECT_EQ(Made(e.fxblCount - 1), "同时动: 同时动|显示(A)|同时动|移动(A,B,5)|");
  EXPECT_EQ(e.selCount, 3);
  EXPECT_TRUE(e.messages.empty());
}

// Anything but active buttons, or a program that would pass 1000 lines, refuses with a message
// and makes nothing.
TEST_F(AutoButtonsTest, CombiningRefusals) {
  const int first = e.fxblCount;
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, behaviour::ControlButtons(3)));
  e.fxblPool[static_cast<size_t>(first + 1)]->inactive = 1;
  // The third button's program holds 999 lines.
  Engine::cx& long999 = *e.cxPool[static_cast<size_t>(model::FindCx(e, e.fxblPool[static_cast<size_t>(first + 2)]->programName))];
  long999.textLineCount = 999;
  const auto button = [&](int k) { return std::make_pair(model::otDevice, e.fxblPool[static_cast<size_t>(first + k)]->name); };
  struct Case {
    std::vector<std::pair<int, std::string>> selection;
    bool simultaneous;
    const char* message;  // nullptr: made
  } cases[] = {
      {{}, false, "必须是自动按钮才能做组合"},
      {{}, true, "必须是自动按钮才能做同时动"},
      {{button(0), {model::otDevice, "框"}}, false, "必须是自动按钮才能做组合"},
      {{button(0), {model::otPoint, "A"}}, true, "必须是自动按钮才能做同时动"},
      {{button(0), button(1)}, false, "必须是自动按钮才能做组合"},
      {{button(1)}, true, "必须是自动按钮才能做同时动"},
      {{button(2)}, false, nullptr},  // 999 + 1
      {{button(2)}, true, nullptr},   // 1 + 999
      {{button(0), button(2)}, false, "程序不能超过1000行"},
      {{button(0), button(2)}, true, "程序不能超过1000行"},
  };
  for (const Case& c : cases) {
    e.selCount = 0;
    for (const auto& [type, name] : c.selection) e.selList[static_cast<size_t>(e.selCount++)] = {type, SlotOf(type, name)};
    e.messages.clear();
    const std::string before = State();
    const bool made = behaviour::MakeCombinedButton(e, c.simultaneous);
    if (c.message) {
      EXPECT_FALSE(made) << c.message;
      EXPECT_EQ(e.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(State(), before) << c.message;
    } else {
      EXPECT_TRUE(made);
      EXPECT_TRUE(e.messages.empty());
      EXPECT_EQ(e.cxPool[static_cast<size_t>(e.cxCount - 1)]->textLineCount, 1000);
    }
  }
}

// A command makes all of its buttons or none: a device or program table, or the names, or the log
// without room for every one of them refuses with one message before anything changes.
TEST_F(AutoButtonsTest, NoRoomForEveryButtonMakesNone) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    const char* message;
  } cases[] = {
      {"devices", [&] { e.fxblCount = 995; }, "辅助器件已经用完,不能再用"},
      {"programs", [&] { e.cxCount = 995; }, "程序已经用完,不能再用"},
      {"log", [&] { e.buildLogCount = model::kLogCapacity - 4; }, "器件用完了"},
  };
  for (const Case& c : cases) {
    const int devices = e.fxblCount, programs = e.cxCount, log = e.buildLogCount;
    c.fill();
    e.messages.clear();
    const std::string before = State();
    EXPECT_FALSE(behaviour::MakeAutoButtons(e, behaviour::ControlButtons(5))) << c.what;
    EXPECT_EQ(State(), before) << c.what;
    EXPECT_EQ(e.messages, std::vector<std::string>{c.message}) << c.what;
    // Four still fit.
    EXPECT_TRUE(behaviour::HasRoomFor(e, 4, 4, 4)) << c.what;
    e.fxblCount = devices, e.cxCount = programs, e.buildLogCount = log;
  }
}

// The generated programs run: the 移动 button brings both points to their targets together, the
// 动画 button takes P once along 线A backwards, from B to A; combined, each part waits for the last.
TEST_F(AutoButtonsTest, GeneratedMoveAndAnimationProgramsRunToTheirEnds) {
  SelectPoints({"C", "D", "P", "B"});
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, {behaviour::MoveButton(e, 5)}));
  const int move = e.cxCount - 1;
  ASSERT_EQ(behaviour::RunCx(e, move), 1);
  EXPECT_TRUE(e.animTimerEnabled);  // 同时动: the run does not wait
  while (e.animTimerEnabled) e.ProcessMessages();
  ASSERT_LT(e.passes, ButtonEngine::kPassLimit);
  const Engine::dot& c = *e.dotPool[static_cast<size_t>(model::FindDot(e, "C"))];
  const Engine::dot& p = *e.dotPool[static_cast<size_t>(model::FindDot(e, "P"))];
  EXPECT_EQ(std::make_tuple(c.x, c.y, c.z), std::make_tuple(7.0f, 8.0f, 0.0f));
  EXPECT_EQ(std::make_tuple(p.x, p.y, p.z), std::make_tuple(3.0f, 4.0f, 0.0f));

  Select({{model::otPoint, "P"}, {model::otLine, "线A"}});
  ASSERT_TRUE(behaviour::MakeAutoButtons(e, {behaviour::AnimationButton(e, 12, "一次", true)}));
  e.passes = 0;
  // 组合 of the two buttons: the animation starts after the moves end, and the last 组合 waits for it.
  const int moveButton = e.fxblCount - 2, animationButton = e.fxblCount - 1;
  e.selCount = 0;
  for (int slot : {moveButton, animationButton}) e.selList[static_cast<size_t>(e.selCount++)] = {model::otDevice, slot};
  e.dotPool[static_cast<size_t>(model::FindDot(e, "C"))]->x = 1;
  e.dotPool[static_cast<size_t>(model::FindDot(e, "C"))]->y = 0;
  ASSERT_TRUE(behaviour::MakeCombinedButton(e, false));
  ASSERT_EQ(behaviour::RunCx(e, e.cxCount - 1), 1);
  EXPECT_FALSE(e.animTimerEnabled);
  ASSERT_GT(e.passes, 0);
  ASSERT_LT(e.passes, ButtonEngine::kPassLimit);
  EXPECT_EQ(std::make_tuple(c.x, c.y, c.z), std::make_tuple(7.0f, 8.0f, 0.0f));
  EXPECT_EQ(std::make_tuple(p.x, p.y, p.z), std::make_tuple(0.0f, 0.0f, 0.0f));
}

}  // namespace
