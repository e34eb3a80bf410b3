/*
 * Drives mouse presses, releases and double clicks against an engine holding a small fixed figure,
 * then checks the state they leave behind. The fixture feeds pixel coordinates to the handlers and
 * reads results from three places: engine fields such as the tool state, selection and anchors,
 * the pen of an off-screen bitmap, and counters filled by the window callbacks. Many tests walk a
 * table of cases on one engine, so state from one case carries into the next unless the loop
 * resets it. A press usually sets a tool state that the matching release consumes, which is why
 * most presses here are followed by a release.
 */
#include "editing/mouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/hit_tests.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "model/records.h"
#include "model/reset.h"
#include "platform/draw/canvas.h"
#include "../support/logged_figure.h"

namespace editing {
namespace {

using model::Engine;
using model::testing::LoggedFigure;

// The engine with the program's hooks recorded.
class RecordingEngine : public Engine {
 public:
  // Tests compare this whole list rather than search it, so a message shown twice fails just as a
  // missing one does.
  std::vector<std::string> messages;
  std::string enables;  // "m0 t0 f0 " ...: EnableMenus, EnableTools, EnableFileButtons calls
  void Message(const std::string& text) override { messages.push_back(text); }
  // The three hooks append to one string, which keeps their order relative to each other:
  // disabling and then enabling everything reads "m0 t0 f0 m1 t1 f1 ".
  void EnableMenus(int f) override { enables += "m" + std::to_string(f) + " "; }
  void EnableTools(int f) override { enables += "t" + std::to_string(f) + " "; }
  void EnableFileButtons(int f) override { enables += "f" + std::to_string(f) + " "; }
};

// The default view (oblique, 20 px a unit, origin (400, 300)): a point (x, 0, z) lies on
// (400 + 20x, 300 - 20z). A(5,0,5) (500,200), B(10,0,5) (600,200), C(5,0,10) (500,100),
// D(10,0,10) (600,100); segment 线AB. The axes are hidden unless a test shows them.
class MouseTest : public ::testing::Test {
 protected:
  // The fixed objects must be created first, because the axis and origin slots are dereferenced
  // just below. The callbacks only record their calls; no line, plane or circle is built by them,
  // so tests of those tools check the request and the selection, not a new object.
  void SetUp() override {
    e->CreateFixedObjects();
    model::clearqj(*e);
    for (int s : {model::kAxisXSlot, model::kAxisYSlot, model::kAxisZSlot}) e->linePool[s]->visible = 0;
    e->dotPool[model::kOriginSlot]->visible = 0;
    e->mainView = {&bitmap, 800, 600};
    fig.Point("A", 5, 0, 5);
    fig.Point("B", 10, 0, 5);
    fig.Point("C", 5, 0, 10);
    fig.Point("D", 10, 0, 10);
    fig.Line("线AB", "A", "B");
    Recalc();
    w.redraw = [this] { ++redraws; };
    w.selectionManager = [this](bool open) { managerCalls.push_back(open); };
    w.popupMenu = [this](int x, int y) { popups.emplace_back(x, y); };
    w.makeLine = [this](int kind) { lineKinds.push_back(kind); };
    w.makePlane = [this] { ++planes; };
    w.makeCircle = [this] { ++circles; };
    w.runProgram = [this](int index) { programs.push_back(index); };
  }

  void Recalc() {
    model::RecalcModel(*e, 1);
    // Building the figure may count as changes; zeroing the counter here lets a test compare
    // modifiedCount with the number of edits made by the mouse alone.
    e->modifiedCount = 0;
  }
  void Press(int x, int y, bool shift = false) { MousePress(*e, w, false, shift, x, y); }
  void RightPress(int x, int y) { MousePress(*e, w, true, false, x, y); }
  void Release(int x, int y) { MouseRelease(*e, w, x, y); }
  void Click(int x, int y, bool shift = false) {
    // Nothing moves between the two calls, so a drag begun by the press ends where it started.
    Press(x, y, shift);
    Release(x, y);
  }
  // Where a point is drawn, in whole pixels.
  std::pair<int, int> At(const std::string& point) const {
    const Engine::dot& d = *e->dotPool[static_cast<size_t>(model::FindDot(*e, point))];
    float sx = 0, sy = 0;
    model::ProjectToScreen(*e, e->projection, d.x, d.y, d.z, sx, sy);
    // The cast drops the fraction, so a press placed through this helper can lie up to one pixel
    // from the exact projection.
    return {static_cast<int>(sx), static_cast<int>(sy)};
  }
  void PressOn(const std::string& point) {
    const auto [x, y] = At(point);
    Press(x, y);
  }
  // The names of the selected objects, blank-separated.
  std::string Selection() const {
    // The order is that of the selection list, so comparing with "A B" also checks which object
    // was selected first. An entry whose name cannot be found shows as "?" instead of crashing the
    // test.
    std::string s;
    for (int i = 0; i < e->selCount; ++i) {
      const std::string* n = model::NameAt(*e, e->selList[static_cast<size_t>(i)].type, e->selList[static_cast<size_t>(i)].index);
      s += (s.empty() ? "" : " ") + (n ? *n : std::string("?"));
    }
    return s;
  }
  // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs on
  // with whatever selection exists.
  void Select(const std::string& names) { ASSERT_TRUE(model::testing::SelectNames(*e, names)); }
  // Starts from a text box made by the figure builder and overwrites its kind and rectangle. The
  // reference is to the engine's own object, so a caller can go on changing fields such as
  // programName or inactive between presses.
  Engine::fxbl& Device(const std::string& name, int kind, float l, float t, float r, float b) {
    Engine::fxbl& d = fig.TextBox(name, 0);
    d.boundVar = -1;
    d.kind = kind;
    d.left = l, d.top = t, d.right = r, d.bottom = b;
    return d;
  }
  // A program named `name` at the end of the program table; its index.
  int Program(const std::string& name) {
    // The old count is the new slot, and the entry must be allocated before its name is set. The
    // returned index is what runProgram is expected to receive.
    const int slot = e->cxCount++;
    e->cxPool[static_cast<size_t>(slot)] = std::make_unique<Engine::cx>();
    e->cxPool[static_cast<size_t>(slot)]->name = name;
    return slot;
  }
  const draw::TPen& Pen() { return bitmap.Canvas().Pen; }

  // Must stay declared before fig, which binds to *e while the members are initialised in
  // declaration order.
  std::unique_ptr<RecordingEngine> e = std::make_unique<RecordingEngine>();
  LoggedFigure fig{*e};
  draw::TBitmap bitmap{800, 600};
  MouseWindow w;
  int redraws = 0, planes = 0, circles = 0;
  // One entry per call of the selection manager callback: true asks for it to be opened, false
  // only refreshes it.
  std::vector<bool> managerCalls;
  std::vector<std::pair<int, int>> popups;
  std::vector<int> lineKinds, programs;
};

// ---- press rules before the tools -----------------------------------------------------------------

TEST_F(MouseTest, PressRulesOfAnimationsAndSwallowedPresses) {
  // The first fields are written to the engine before the press and the ones after the marker are
  // compared afterwards. Pausing differs by kind of animation: a point animation keeps its timer
  // running and sets animPaused, while a rotation is paused by switching the timer off.
  struct Case {
    const char* what;
    bool right;
    bool timer;
    int viewAnim, animTicks;
    uint8_t paused;
    int swallow, toolState;
    // after
    bool timerAfter;
    uint8_t pausedAfter, done;
    const char* status;
    const char* selection;
    int toolStateAfter;
    const char* enables;
    size_t popups;
  };
  // The 11 and 10 tick rows fix the boundary: a left press ends a point animation only when more
  // than 10 ticks have passed. With 11 the timer stops, animDone becomes 1 and menus and tools are
  // enabled again; with 10 the press changes none of these.
  const Case cases[] = {
      {"right pauses a point animation", true, true, 0, 3, 0, 0, 0, true, 1, 0,
       "动画处于暂停状态,按鼠标右键继续,按左键停止", "", 0, "", 0},
      {"right resumes it", true, true, 0, 3, 1, 0, 0, true, 0, 0, "", "", 0, "", 0},
      {"right pauses a rotation", true, true, 1, 0, 0, 0, 0, false, 0, 0, "自动旋转处于暂停状态,按鼠标右键或左键继续",
       "", 0, "", 0},
      {"right resumes a rotation", true, false, 1, 0, 0, 0, 0, true, 0, 0, "", "", 0, "", 0},
      {"right opens the popup", true, false, 0, 0, 0, 0, 0, false, 0, 0, "", "", 0, "", 1},
      {"left ends a point animation after 10 ticks", false, true, 0, 11, 1, 0, 0, false, 0, 1, "", "", 0, "m1 t1 ", 0},
      {"left within 10 ticks is ignored", false, true, 0, 10, 0, 0, 0, true, 0, 0, "", "", 0, "", 0},
      {"left resumes a paused rotation", false, false, 2, 0, 0, 0, 0, true, 0, 0, "", "", 0, "", 0},
      {"second press of a double click", false, false, 0, 0, 0, 1, 0, false, 0, 0, "", "", 0, "", 0},
      {"press after a confirmed dialog", false, false, 0, 0, 0, 0, model::tsSwallowPress, false, 0, 0, "", "", 0, "",
       0},
      {"plain press picks", false, false, 0, 0, 0, 0, 0, false, 0, 0, "", "A", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e->selCount = 0;
    e->animTimerEnabled = c.timer;
    e->viewAnim = c.viewAnim;
    e->animTicks = c.animTicks;
    e->animPaused = c.paused;
    e->animDone = 0;
    // A nonzero start makes the later check for 0 meaningful: it shows that ending the animation
    // cleared the count.
    e->animCount = 2;
    e->swallowNextPress = c.swallow;
    e->toolState = c.toolState;
    e->statusText.clear();
    e->enables.clear();
    popups.clear();
    // Pressing exactly on A separates an ignored press from a handled one: if the press reaches
    // the select tool the selection is "A", otherwise it stays empty.
    const auto [x, y] = At("A");
    if (c.right) RightPress(x, y);
    else Press(x, y);
    EXPECT_EQ(e->animTimerEnabled, c.timerAfter);
    EXPECT_EQ(e->animPaused, c.pausedAfter);
    EXPECT_EQ(e->animDone, c.done);
    if (c.done) {
      EXPECT_EQ(e->animCount, 0);
    }
    // Checked for all rows: the flag is used up by the one press it suppresses, so the press after
    // that works normally.
    EXPECT_EQ(e->swallowNextPress, 0);
    EXPECT_EQ(e->statusText, c.status);
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(e->toolState, c.toolStateAfter);
    EXPECT_EQ(e->enables, c.enables);
    EXPECT_EQ(popups.size(), c.popups);
    // The position is recorded even when the press is swallowed or used by an animation. A double
    // click has no coordinates of its own and relies on these two fields.
    EXPECT_EQ(e->clickX, x);
    EXPECT_EQ(e->clickY, y);
  }
}

TEST_F(MouseTest, ButtonsInRunMode) {
  // A point F lies under the button, at (150, 425).
  fig.Point("F", -12.5f, 0, -6.25f);
  // The button covers F, so a selection of "F" proves that the press was passed on to the select
  // tool, and an empty one that the button kept it.
  Engine::fxbl& button = Device("钮", model::dkButton, 100, 400, 200, 450);
  const int program = Program("程序甲");
  struct Case {
    const char* what;
    int runState;
    bool clock, rotation;
    const char* programName;
    int inactive;
    bool runs;
    const char* message;
    const char* selection;
  };
  // The two busy rows keep the press although no program runs: a message is given and F stays
  // unselected. A missing program name, an inactive button or editing mode gives no message and
  // lets the press through to F.
  const Case cases[] = {
      {"runs its program", 1, false, false, "程序甲", 0, true, nullptr, ""},
      {"paused run mode runs it too", 2, false, false, "程序甲", 0, true, nullptr, ""},
      {"not while the clock runs", 1, true, false, "程序甲", 0, false, kClockBusyMessage, ""},
      {"not while rotating", 1, false, true, "程序甲", 0, false, kRotationBusyMessage, ""},
      {"no program: the tool takes the press", 1, false, false, "无此程序", 0, false, nullptr, "F"},
      {"inactive: the tool takes the press", 1, false, false, "程序甲", 1, false, nullptr, "F"},
      {"editing: the tool takes the press", 0, false, false, "程序甲", 0, false, nullptr, "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e->selCount = 0;
    e->runState = c.runState;
    e->clockTimerEnabled = c.clock;
    e->stopRotationEnabled = c.rotation;
    button.programName = c.programName;
    button.inactive = c.inactive;
    programs.clear();
    e->messages.clear();
    Press(150, 425);
    // Compares the index as well as the count, so running a wrong program or running the right one
    // twice both fail.
    EXPECT_EQ(programs, c.runs ? std::vector<int>{program} : std::vector<int>{});
    EXPECT_EQ(e->messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(Selection(), c.selection);
  }
}

// ---- the select tool ----------------------------------------------------------------------------------

TEST_F(MouseTest, CoincidingPointsAreBothPickedAndOpenTheManager) {
  // A2 has the coordinates of A, so both are drawn at (500, 200) and one press reaches both.
  fig.Point("A2", 5, 0, 5);
  PressOn("A");
  EXPECT_EQ(Selection(), "A A2");
  ASSERT_FALSE(managerCalls.empty());
  EXPECT_TRUE(managerCalls.back());  // two objects: open the manager
  EXPECT_EQ(e->toolState, model::tsIdle);
  EXPECT_GT(redraws, 0);
  Release(500, 200);
  // One point refreshes the manager but does not open it.
  managerCalls.clear();
  PressOn("B");
  EXPECT_EQ(Selection(), "B");
  // Two refreshes: the plain click first empties the selection, then picking B reports the single
  // object. Neither call asks for the manager to open.
  EXPECT_EQ(managerCalls, (std::vector<bool>{false, false}));
}

TEST_F(MouseTest, PointOnACarrierAloneStartsItsDrag) {
  // Position 0.5 on AB gives x = 5 + 0.5 * 5 = 7.5, drawn at 400 + 20 * 7.5 = 550. Q shares that
  // place, so the selection "P" shows that a point on a carrier is taken alone and not together
  // with a free point under it.
  fig.DerivedPoint("P", model::pdOnObject, {model::otLine, "线AB"}).position = 0.5f;
  fig.Point("Q", 7.5f, 0, 5);  // on P's place, free
  Recalc();
  Press(550, 200);
  EXPECT_EQ(Selection(), "P");
  EXPECT_EQ(e->toolState, model::tsDrag);
  EXPECT_EQ(e->dragAxis, 0);
  EXPECT_EQ(e->lastMouseX, 550);
  EXPECT_EQ(e->lastMouseY, 200);
  Release(550, 200);
  EXPECT_EQ(e->toolState, model::tsIdle);
  // A selected carrier point is dragged from exactly less than 5 pixels, before anything else.
  Select("A P");
  // The press is 4 pixels from P at 550, just within the limit, and the drag drops A from the
  // selection.
  Press(554, 200);
  EXPECT_EQ(Selection(), "P");
  EXPECT_EQ(e->toolState, model::tsDrag);
  Release(554, 200);
  Select("A P");
  Press(555, 200);  // 5 pixels: not the carrier drag; a new pick
  EXPECT_EQ(Selection(), "P");
  EXPECT_EQ(e->toolState, model::tsDrag);
}

TEST_F(MouseTest, ClicksOnSelectedObjectsAndEmptySpace) {
  struct Case {
    const char* what;
    const char* before;
    int x, y;
    bool shift;
    const char* after;
    int toolState;
  };
  // The line is drawn at y = 200, so y = 202 is 2 pixels off it and still hits. The last row
  // presses 2 pixels from A along the line, where both are in reach, and the point wins. That row
  // follows the one that starts a band and leaves the pen alone, so the pen checks after the loop
  // still see the band's settings.
  const Case cases[] = {
      {"plain click on a selected line picks it again", "A 线AB", 550, 202, false, "线AB", model::tsIdle},
      {"shift click on a selected line removes it", "A 线AB", 550, 202, true, "A", model::tsIdle},
      {"shift click on a selected point removes it", "A B", 500, 200, true, "B", model::tsIdle},
      {"shift click adds an unselected point", "A", 600, 200, true, "A B", model::tsIdle},
      {"shift click on empty space keeps the selection", "A B", 700, 500, true, "A B", model::tsIdle},
      {"plain click on empty space starts a band", "A B", 700, 500, false, "", model::tsRubberBand},
      {"a press by a line's drawn end picks the point", "", 502, 200, false, "A", model::tsIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.before);
    // These presses have no release, so the band state of one row would otherwise reach the next
    // press.
    e->toolState = model::tsIdle;
    Press(c.x, c.y, c.shift);
    EXPECT_EQ(Selection(), c.after);
    EXPECT_EQ(e->toolState, c.toolState);
  }
  // The band's pen: exclusive-or, dotted, in the background colour.
  EXPECT_EQ(Pen().Mode, draw::pmXor);
  EXPECT_EQ(Pen().Style, draw::psDot);
  EXPECT_EQ(Pen().Color, e->backColor);
  EXPECT_EQ(bitmap.Canvas().Brush.Style, draw::bsClear);
}

TEST_F(MouseTest, RubberBandSelectsThePointsStrictlyInside) {
  struct Case {
    int x1, y1, x2, y2;
    const char* selection;
    bool redraw;
  };
  // The third rectangle spans 550 to 650 by 50 to 150 and holds only D at (600, 100). In the
  // fourth, A, B, C and D have x equal to 500 or 600, exactly its sides, so none is selected, yet
  // the view is redrawn because the rectangle has an area.
  const Case cases[] = {
      {450, 50, 650, 250, "A B C D", true},
      {650, 250, 450, 50, "A B C D", true},  // dragged up and to the left
      {550, 50, 650, 150, "D", true},
      {500, 250, 600, 50, "", true},  // the points lie on the band's border
      {450, 50, 450, 250, "", false},  // zero width: nothing, no redraw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " " + std::to_string(c.x2) + "," + std::to_string(c.y2));
    Press(c.x1, c.y1);
    ASSERT_EQ(e->toolState, model::tsRubberBand);
    // Taken after the press, which may redraw by itself, so that the comparison measures the
    // release alone.
    const int before = redraws;
    Release(c.x2, c.y2);
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(e->toolState, model::tsIdle);
    EXPECT_EQ(redraws > before, c.redraw);
  }
}

TEST_F(MouseTest, LabelDragsOfLinesAndCircles) {
  Engine::line& l = *e->linePool[0];
  l.labelShown = 1;
  // The rectangles are written by hand, far from the figure, so that a press inside one cannot
  // also hit a point or line.
  l.labelLeft = 300, l.labelTop = 400, l.labelRight = 340, l.labelBottom = 420;
  Engine::yuan& c = fig.Circle("圆甲", "C", "D", "A");
  Recalc();
  c.labelShown = 1;
  c.labelLeft = 700, c.labelTop = 400, c.labelRight = 740, c.labelBottom = 420;
  Press(310, 412);
  EXPECT_EQ(e->toolState, model::tsLabelDrag);
  EXPECT_EQ(e->dragKind, model::otLine);
  EXPECT_EQ(e->dragIndex, 0);
  // For a line the anchor is the press relative to the label's left-top corner: 310 - 300 = 10 and
  // 412 - 400 = 12. For a circle, below, it is the press position itself, so code using the anchor
  // must know which kind is dragged.
  EXPECT_EQ(e->anchorX, 10);
  EXPECT_EQ(e->anchorY, 12);
  Release(310, 412);
  Press(710, 412);
  EXPECT_EQ(e->toolState, model::tsLabelDrag);
  EXPECT_EQ(e->dragKind, model::otCircle);
  EXPECT_EQ(e->dragIndex, 0);
  EXPECT_EQ(e->anchorX, 710);
  EXPECT_EQ(e->anchorY, 412);
  Release(710, 412);
  Press(300, 412);  // on the border: outside
  EXPECT_EQ(e->toolState, model::tsRubberBand);
}

TEST_F(MouseTest, PicksByGroupInOrder) {
  fig.Circle("圆甲", "C", "D", "A");  // about (500,100), radius 100 px, in the x-z plane
  fig.Face("面甲", {"A", "B", "D", "C"});
  fig.Face("面乙", {"A", "B", "D"});
  fig.Line("线CD", "C", "D");
  fig.Line("线CD2", "C", "D");
  Recalc();
  struct Case {
    int x, y;
    const char* selection;
    bool opens;
  };
  // Points come before lines, lines before circles and planes. The circle's leftmost vertex is 5
  // units, or 100 pixels, left of C. The diagonal AD satisfies x + y = 700: (580, 150) gives 730
  // and lies in both the square and the triangle, while (520, 170) gives 690 and lies in the
  // square only.
  const Case cases[] = {
      {550, 202, "线AB", false},
      {550, 100, "线CD 线CD2", true},     // every ordinary line under the press
      {400, 100, "圆甲", false},          // the circle, at the vertex of its polygon
      {580, 150, "面甲 面乙", true},      // inside both planes
      {520, 170, "面甲", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    managerCalls.clear();
    Click(c.x, c.y);
    EXPECT_EQ(Selection(), c.selection);
    // Needed before back(), which has undefined behaviour on an empty vector.
    ASSERT_FALSE(managerCalls.empty());
    EXPECT_EQ(managerCalls.back(), c.opens);
  }
  // An axis is picked alone and at once, without refreshing the manager.
  e->linePool[model::kAxisXSlot]->visible = 1;
  // The axis is drawn along y = 300, so (700, 300) is on it and well away from the figure's other
  // objects.
  managerCalls.clear();
  Click(700, 300);
  EXPECT_EQ(Selection(), "坐标轴X");
  EXPECT_EQ(managerCalls, std::vector<bool>{false});  // only the plain click's emptying
}

TEST_F(MouseTest, SolidsAndSpheresByTheirGrabPoints) {
  fig.Point("E", 15, 0, 0);
  fig.Point("G", 15, 0, 10);
  Engine::yuanzui& cone = fig.Solid("锥", model::skCone, "E", "G");
  Engine::qiu& sphere = fig.Sphere("球", "C", "D");
  Recalc();
  // The grab points are asked from the hit test code instead of being written as numbers, so the
  // test follows them if their placement changes.
  int sx = 0, sy = 0, qx = 0, qy = 0;
  ASSERT_TRUE(SolidGrabPoint(*e, cone, sx, sy));
  ASSERT_TRUE(SphereGrabPoint(*e, sphere, qx, qy));
  // Keeps the two targets more than 10 pixels apart, so a click 5 pixels from one cannot be within
  // 5 pixels of the other.
  ASSERT_GT(model::ScreenDistance(sx, sy, qx, qy), 10);
  // The offset (3, 4) has length 5, and a click at exactly that distance still picks the object.
  Click(sx + 3, sy + 4);  // 5 pixels away
  EXPECT_EQ(Selection(), "锥");
  Click(qx - 4, qy + 3);
  EXPECT_EQ(Selection(), "球");
  // Selected, a plain click on it picks it again; a shift click takes it out.
  Click(qx, qy, true);
  EXPECT_EQ(Selection(), "");
}

TEST_F(MouseTest, HandlesOfSelectedObjects) {
  // The radii become pixels at 20 a unit: 3 * 20 = 60 to the right of A at 500, and 1.5 * 20 = 30
  // to the right of C.
  Engine::yuanzui& s = fig.Solid("台", model::skFrustum, "A", "C");  // radii 3 and 1.5
  Recalc();
  const int slot = model::FindYuanzui(*e, "台");
  struct Case {
    int x, y;
    int toolState, dragAxis, anchorX;
  };
  // First radius handle at (560,200), second at (530,100).
  const Case cases[] = {
      {565, 200, model::tsRadiusDrag1, slot, -5},
      {530, 108, model::tsRadiusDrag2, slot, 0},
  };
  for (const Case& c : cases) {
    e->selList[0] = {model::otSolid, slot};
    e->selCount = 1;
    // A value that neither row expects, so that the 0 of the second row proves the press wrote the
    // field.
    e->anchorX = 99;
    Press(c.x, c.y);
    EXPECT_EQ(e->toolState, c.toolState);
    EXPECT_EQ(e->dragAxis, c.dragAxis);
    EXPECT_EQ(e->anchorX, c.anchorX);
    Release(c.x, c.y);
  }
  // The same press that took the second handle of the frustum must not start that drag once the
  // solid is a cylinder.
  s.kind = model::skCylinder;  // no second handle
  e->selList[0] = {model::otSolid, slot};
  e->selCount = 1;
  Press(530, 108);
  EXPECT_NE(e->toolState, model::tsRadiusDrag2);
  Release(530, 108);

  // The axis handles at the selected free point A: x (530,200), y (521,179), z (500,170).
  e->selPointXYZ = {5, 0, 5};
  // The x and z handles are 30 pixels from A. The y handle is 21 pixels right and 21 up, which is
  // about the same distance along the slanted axis. The axis number ends up in dragAxis, and
  // grabbing a handle leaves A selected.
  for (auto [x, y, axis] : {std::tuple{530, 200, 1}, std::tuple{521, 179, 2}, std::tuple{500, 170, 3}}) {
    Select("A");
    Press(x, y);
    EXPECT_EQ(e->toolState, model::tsDrag);
    EXPECT_EQ(e->dragAxis, axis);
    EXPECT_EQ(Selection(), "A");
    Release(x, y);
  }
}

TEST_F(MouseTest, DevicesMoveAndResize) {
  Device("框", model::dkTextBox, 100, 400, 200, 450);
  Device("钮", model::dkButton, 300, 400, 400, 450);
  // An unselected device is selected and made ready to move by the same press, so no second press
  // is needed to drag it.
  Press(150, 425);
  EXPECT_EQ(Selection(), "框");
  EXPECT_EQ(e->toolState, model::tsMoveDevices);
  EXPECT_EQ(e->dragAxis, 1);
  Release(150, 425);
  // With only devices selected, a shift click on another device adds it and moves both.
  Press(350, 425, true);
  EXPECT_EQ(Selection(), "框 钮");
  EXPECT_EQ(e->toolState, model::tsMoveDevices);
  Release(350, 425);
  Press(150, 425);  // inside a selected one: both move, the selection stays
  EXPECT_EQ(Selection(), "框 钮");
  EXPECT_EQ(e->toolState, model::tsMoveDevices);
  Release(150, 425);
  // The moves above were released where they began, and a move over no distance does not count as
  // a change.
  EXPECT_EQ(e->modifiedCount, 0);

  // The one selected device's corners, tried left-top, left-bottom, right-top, right-bottom.
  struct Case {
    int x, y, corner, anchorX, anchorY;
    int releaseX, releaseY;
    float left, top, right, bottom;
  };
  // The rows build on each other, each starting from the rectangle the previous one left. In the
  // second, corner 1 of (100, 400, 250, 470) is released at (300, 500), so the old right-bottom
  // corner becomes the left-top one. In the third, the left-bottom corner goes above the fixed
  // right-top corner (300, 470), so top and bottom swap.
  const Case cases[] = {
      {203, 447, 4, 200, 450, 250, 470, 100, 400, 250, 470},
      {98, 402, 1, 100, 400, 300, 500, 250, 470, 300, 500},   // past the opposite corner: flipped
      {252, 498, 2, 250, 500, 240, 380, 240, 380, 300, 470},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    Select("");
    e->selList[0] = {model::otDevice, 0};
    e->selCount = 1;
    const int modified = e->modifiedCount;
    Press(c.x, c.y);
    EXPECT_EQ(e->toolState, model::tsResizeDevice);
    EXPECT_EQ(e->deviceCorner, c.corner);
    // The anchor is the corner itself, not the press: pressing at (203, 447) gives (200, 450).
    EXPECT_EQ(e->anchorX, c.anchorX);
    EXPECT_EQ(e->anchorY, c.anchorY);
    EXPECT_EQ(Pen().Mode, draw::pmXor);
    EXPECT_EQ(Pen().Color, 255u);
    Release(c.releaseX, c.releaseY);
    const Engine::fxbl& d = *e->fxblPool[0];
    EXPECT_EQ(d.left, c.left);
    EXPECT_EQ(d.top, c.top);
    EXPECT_EQ(d.right, c.right);
    EXPECT_EQ(d.bottom, c.bottom);
    EXPECT_EQ(e->modifiedCount, modified + 1);  // one resize, one change
    EXPECT_EQ(e->toolState, model::tsIdle);
  }
}

// ---- the point tool -------------------------------------------------------------------------------

TEST_F(MouseTest, PointToolPlacesAndSnaps) {
  // Unlike the segment AB, this one is of kind lkLine and goes on past C and D, which the row
  // behind the first end depends on.
  fig.Line("线CD", "C", "D", model::lkLine);
  fig.Point("H", 12.5f, 0, 10);
  fig.Circle("圆甲", "D", "H", "A");  // about (600,100), radius 50 px
  Recalc();
  const int circle = model::FindYuan(*e, "圆甲");
  int circleSegment = -1;
  // The position of a point on a circle is the number of a polygon segment. Asking the hit test
  // for it avoids tying the test to how the circle is divided. The press is 35 right and 36 up
  // from the centre, about 50.2 pixels away against a radius of 50.
  ASSERT_TRUE(IsNearCircle(*e->yuanPool[static_cast<size_t>(circle)], 635, 64, circleSegment));
  struct Case {
    const char* what;
    int x, y;
    bool raised;
    const char* parent;
    float position;
  };
  // Positions are fractions of the way from the first end to the second: (550 - 500) / 100 = 0.5,
  // and (490 - 500) / 100 = -0.1, negative because it lies before C. An empty parent means a free
  // point, which is also the result close to a segment's end.
  const Case cases[] = {
      {"middle of a segment", 550, 201, false, "线AB", 0.5f},
      {"within 3 px of the drawn end", 502, 200, false, "", 0},
      {"behind the first end of a line", 490, 100, false, "线CD", -0.1f},
      {"raised during the drag", 550, 201, true, "", 0},
      {"on a circle", 635, 64, false, "圆甲", static_cast<float>(circleSegment)},
      {"nowhere", 700, 500, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e->toolMode = model::tmPoint;
    const int count = e->dotCount, log = e->buildLogCount;
    Press(c.x, c.y);
    ASSERT_EQ(e->toolState, model::tsPlacePoint);
    // Stands for a drag that lifted the point off the ground plane; a lifted point stays free even
    // when released over AB.
    if (c.raised) e->placeZ = 1;
    // Any value other than -1 would do: it shows that the release resets the field.
    e->lastMouseX = 1;
    Release(c.x, c.y);
    ASSERT_EQ(e->dotCount, count + 1);
    EXPECT_EQ(e->buildLogCount, log + 1);
    EXPECT_EQ(e->BuildLog[static_cast<size_t>(log)].drawType, model::otPoint);
    const Engine::dot& d = *e->dotPool[static_cast<size_t>(count)];
    EXPECT_EQ(d.parent1Name, c.parent);
    EXPECT_EQ(d.derivation, *c.parent ? model::pdOnObject : model::pdFree);
    if (*c.parent) {
      EXPECT_NEAR(d.position, c.position, 0.01f);
    }
    EXPECT_EQ(e->selCount, 1);
    // New points take the next free slot, so the old count is the index of the point just made,
    // and it alone is selected.
    EXPECT_EQ(e->selList[0].index, count);
    EXPECT_EQ(e->toolState, model::tsIdle);
    EXPECT_EQ(e->lastMouseX, -1);
    EXPECT_EQ(Pen().Style, draw::psDot);
    EXPECT_EQ(Pen().Mode, draw::pmXor);
  }
  // One change for each of the six rows, whether the point snapped or stayed free.
  EXPECT_EQ(e->modifiedCount, 6);

  // An axis shown on screen takes the point too.
  e->linePool[model::kAxisXSlot]->visible = 1;
  Press(700, 300);
  Release(700, 300);
  EXPECT_EQ(e->dotPool[static_cast<size_t>(e->dotCount - 1)]->parent1Name, "坐标轴X");
}

TEST_F(MouseTest, PointToolPressShowsThePlaceAndSnapsToWholeUnitsWithShift) {
  e->toolMode = model::tmPoint;
  // Both presses are at the same pixel, so the shift key is the one difference between whole and
  // fractional coordinates.
  Press(523, 263, true);
  EXPECT_EQ(e->placeX, std::trunc(e->placeX));
  EXPECT_EQ(e->placeY, std::trunc(e->placeY));
  EXPECT_EQ(e->placeZ, 0);
  EXPECT_EQ(e->anchorY, 263);
  EXPECT_EQ(e->statusText, "X:" + model::FormatValue(e->placeX, 2) + "  Y:" + model::FormatValue(e->placeY, 2) + "  Z:0.00");
  Press(523, 263);
  EXPECT_NE(e->placeX, std::trunc(e->placeX));
}

TEST_F(MouseTest, PointToolRefusesWhenFull) {
  struct Case {
    const char* what;
    bool fullTable, fullLog;
    const char* message;
  };
  const Case cases[] = {
      {"point table", true, false, "点已经用完,不能再用点"},
      {"construction log", false, true, "器件用完了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case fills a fresh engine so that one limit at a time is reached. The window w is still
    // the fixture's, and its callbacks go on recording there.
    auto full = std::make_unique<RecordingEngine>();
    full->CreateFixedObjects();
    model::clearqj(*full);
    if (c.fullTable)
      for (int i = 0; i < 994; ++i) {
        full->dotPool[static_cast<size_t>(i)] = std::make_unique<Engine::dot>();
        full->dotPool[static_cast<size_t>(i)]->name = "P" + std::to_string(i);
        // At x = -100 the points are drawn around 400 - 2000 = -1600, far left of the view and of
        // the press.
        full->dotPool[static_cast<size_t>(i)]->x = -100;
        full->dotCount = i + 1;
      }
    if (c.fullLog) full->buildLogCount = model::kLogCapacity;
    const int count = full->dotCount, log = full->buildLogCount;
    full->toolMode = model::tmPoint;
    MousePress(*full, w, false, false, 700, 500);
    MouseRelease(*full, w, 700, 500);
    EXPECT_EQ(full->messages, std::vector<std::string>{c.message});
    // A refusal must leave everything as it was: no point, no log entry, no change counted, and
    // the tool back to idle.
    EXPECT_EQ(full->dotCount, count);
    EXPECT_EQ(full->buildLogCount, log);
    EXPECT_EQ(full->modifiedCount, 0);
    EXPECT_EQ(full->toolState, model::tsIdle);
  }
}

TEST_F(MouseTest, PointToolMakesNothingAfterAnIgnoredPress) {
  e->toolMode = model::tmPoint;
  // The press is suppressed, so its release comes without a placement in progress. The count must
  // stay at the four points of the fixture.
  e->swallowNextPress = 1;
  Press(700, 500);
  Release(700, 500);
  EXPECT_EQ(e->dotCount, 4);
}

// ---- segment, ray, line, plane and circle tools ------------------------------------------------------

TEST_F(MouseTest, LineToolsFromPointToPoint) {
  struct Case {
    int tool;
    const char* from;
    const char* to;
    std::vector<int> kinds;
    const char* selection;
  };
  // The selection keeps the order of the drag, so from D to A gives "D A". When no line results,
  // the first point is deselected too.
  const Case cases[] = {
      {model::tmSegment, "A", "B", {model::lkSegment}, "A B"},
      {model::tmRay, "A", "C", {model::lkRay}, "A C"},
      {model::tmLine, "D", "A", {model::lkLine}, "D A"},
      {model::tmSegment, "A", "A", {}, ""},      // back on the first end: nothing
      {model::tmSegment, "A", nullptr, {}, ""},  // released away from every point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tool) + " " + c.from);
    e->toolMode = c.tool;
    lineKinds.clear();
    const auto [x, y] = At(c.from);
    // About 3 pixels off the point, near enough to take it yet different from it, so the anchor
    // checks below can tell the point's place from the press.
    Press(x + 2, y - 2);
    EXPECT_EQ(Selection(), c.from);
    EXPECT_EQ(e->toolState, model::tsFirstPoint);
    EXPECT_EQ(e->anchorX, x);  // the point itself, not the press
    EXPECT_EQ(e->lastMouseY, y);
    EXPECT_EQ(Pen().Mode, draw::pmXor);
    EXPECT_EQ(Pen().Style, draw::psSolid);
    // Exclusive-or drawing with this colour over the background gives back ^ (cur ^ back) = cur,
    // so the preview line appears in the current colour, and drawing it a second time erases it.
    EXPECT_EQ(Pen().Color, e->curColor ^ e->backColor);
    const int before = redraws;
    if (c.to) {
      const auto [tx, ty] = At(c.to);
      Release(tx, ty - 3);
    } else {
      Release(700, 500);
    }
    EXPECT_EQ(lineKinds, c.kinds);
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(e->toolState, model::tsIdle);
    // With no line made, the release itself must redraw the view, which still shows the preview.
    if (c.kinds.empty()) {
      EXPECT_GT(redraws, before);
    }
  }
  // A press away from every point does nothing, and neither does its release.
  Select("B");
  const int before = redraws;
  Press(700, 500);
  Release(700, 500);
  EXPECT_EQ(Selection(), "B");
  EXPECT_EQ(redraws, before);
  // The last row cleared the list and expected it empty, so anything found here would come from
  // the press and release just above.
  EXPECT_TRUE(lineKinds.empty());
}

TEST_F(MouseTest, PlaneAndCircleToolsByPressSequences) {
  // Each step: a point name pressed with the left button, or "右" for a right press.
  struct Case {
    int tool;
    std::vector<std::string> steps;
    const char* selection;
    int toolState, planes, circles;
  };
  // Pressing the latest point again is ignored by both tools. For a plane, returning to the first
  // point closes it when at least three points are selected (A B D A), but with two (A B A) it
  // cancels and empties the selection. A circle ignores both earlier points and finishes on the
  // third different one. A right press ends the sequence but keeps the selection, and the next
  // left press starts a new one.
  const Case cases[] = {
      {model::tmPlane, {"A"}, "A", model::tsPolygon, 0, 0},
      {model::tmPlane, {"A", "A"}, "A", model::tsPolygon, 0, 0},
      {model::tmPlane, {"A", "B", "B"}, "A B", model::tsPolygon, 0, 0},
      {model::tmPlane, {"A", "B", "A"}, "", model::tsIdle, 0, 0},
      {model::tmPlane, {"A", "B", "D", "A"}, "A B D", model::tsIdle, 1, 0},
      {model::tmPlane, {"A", "B", "右"}, "A B", model::tsIdle, 0, 0},
      {model::tmPlane, {"A", "B", "右", "C"}, "C", model::tsPolygon, 0, 0},
      {model::tmCircle, {"A"}, "A", model::tsCircle, 0, 0},
      {model::tmCircle, {"A", "B"}, "A B", model::tsCircle, 0, 0},
      {model::tmCircle, {"A", "B", "B"}, "A B", model::tsCircle, 0, 0},
      {model::tmCircle, {"A", "B", "A"}, "A B", model::tsCircle, 0, 0},
      {model::tmCircle, {"A", "B", "C"}, "A B C", model::tsIdle, 0, 1},
      {model::tmCircle, {"A", "右"}, "A", model::tsIdle, 0, 0},
  };
  for (const Case& c : cases) {
    std::string trace = std::to_string(c.tool);
    for (const std::string& s : c.steps) trace += " " + s;
    SCOPED_TRACE(trace);
    e->toolMode = c.tool;
    e->toolState = model::tsIdle;
    e->selCount = 0;
    planes = circles = 0;
    for (const std::string& s : c.steps) {
      if (s == "右") {
        RightPress(0, 0);
      } else {
        PressOn(s);
      }
      // These tools advance on presses, so a release far from every point must not disturb the
      // sequence.
      Release(0, 0);
    }
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(e->toolState, c.toolState);
    EXPECT_EQ(planes, c.planes);
    EXPECT_EQ(circles, c.circles);
    // While points are being collected a right press ends the sequence instead of opening the menu
    // it opens in the idle state.
    EXPECT_TRUE(popups.empty());
  }
}

// ---- the text and button tools ------------------------------------------------------------------------

TEST_F(MouseTest, TextAndButtonToolsMakeDevicesFromTheDraggedRectangle) {
  const draw::TFont chosen{"黑体", 14, model::fsBold, draw::RGB(1, 2, 3)};
  std::vector<draw::TFont> offered;
  w.editTextBox = [&](std::string& text, draw::TFont& font) {
    text = "x^2";
    font = chosen;
    return true;
  };
  w.editButton = [&](std::string& text, draw::TFont& font) {
    // Stored before the font is replaced, so the test sees what the dialog was opened with: the
    // engine's current device font.
    offered.push_back(font);
    text = "开始";
    font = chosen;
    return true;
  };
  e->deviceFontName = "楷体";
  e->deviceFontSize = 11;
  struct Case {
    int kind;
    int x1, y1, x2, y2;
    const char* text;
    int captionDx;
  };
  // The first rectangle is dragged up and to the left and the second down and to the right. Both
  // must give left 250, top 400, right 300, bottom 450. The text box has to come first for the
  // check of the last command to hold in both rows.
  const Case cases[] = {
      {model::dkTextBox, 300, 450, 250, 400, "x^2", 0},
      {model::dkButton, 250, 400, 300, 450, "开始", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ChooseTool(*e, model::tmText, c.kind);
    const int count = e->fxblCount, modified = e->modifiedCount;
    Press(c.x1, c.y1);
    EXPECT_EQ(e->toolState, model::tsTextRect);
    EXPECT_EQ(Pen().Color, e->backColor);
    Release(c.x2, c.y2);
    ASSERT_EQ(e->fxblCount, count + 1);
    const Engine::fxbl& d = *e->fxblPool[static_cast<size_t>(count)];
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.left, 250);
    EXPECT_EQ(d.top, 400);
    EXPECT_EQ(d.right, 300);
    EXPECT_EQ(d.bottom, 450);
    EXPECT_EQ(d.fontName, "黑体");
    EXPECT_EQ(d.fontSize, 14);
    EXPECT_EQ(d.fontStyle, model::fsBold);
    // The chosen font has a single colour value, while the device keeps its three components
    // separately.
    EXPECT_EQ(std::vector<int>({d.colorR, d.colorG, d.colorB}), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(d.captionDx, c.captionDx);
    EXPECT_EQ(d.captionDy, c.captionDx ? 5 : 0);
    EXPECT_TRUE(d.programName.empty());
    EXPECT_EQ(e->BuildLog[static_cast<size_t>(e->buildLogCount - 1)].drawType, model::otDevice);
    EXPECT_EQ(e->modifiedCount, modified + 1);
    EXPECT_EQ(Selection(), d.name);
    EXPECT_EQ(e->toolState, model::tsIdle);
    // The text box (made first) is the last construction command; the button leaves it.
    EXPECT_EQ(e->lastCommand, "文本框");
  }
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].Name, "楷体");
  EXPECT_EQ(offered[0].Size, 11);

  // Cancelled: nothing made, the view redrawn.
  w.editTextBox = [](std::string&, draw::TFont&) { return false; };
  ChooseTool(*e, model::tmText, model::dkTextBox);
  const int count = e->fxblCount, before = redraws;
  Press(100, 100);
  Release(150, 150);
  EXPECT_EQ(e->fxblCount, count);
  EXPECT_GT(redraws, before);
}

// A full device table or log refuses before the dialog is shown: nobody types a caption that
// cannot be kept.
TEST_F(MouseTest, TextToolRefusesWhenFull) {
  // Counts dialog openings; it must still be 0 after both refusals.
  int asked = 0;
  w.editButton = [&asked](std::string& text, draw::TFont&) {
    ++asked;
    text = "钮";
    return true;
  };
  struct Case {
    bool fullTable;
    const char* message;
  };
  for (const Case& c : {Case{true, "辅助器件已经用完,不能再用"}, Case{false, "器件用完了"}}) {
    SCOPED_TRACE(c.message);
    auto full = std::make_unique<RecordingEngine>();
    full->CreateFixedObjects();
    model::clearqj(*full);
    // Only the count is raised and no devices stand behind it, so the refusal has to come from
    // comparing the count, before a slot is used.
    if (c.fullTable) full->fxblCount = 999;
    else full->buildLogCount = model::kLogCapacity;
    ChooseTool(*full, model::tmText, model::dkButton);
    MousePress(*full, w, false, false, 100, 100);
    MouseRelease(*full, w, 150, 150);
    EXPECT_EQ(full->messages, std::vector<std::string>{c.message});
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(full->modifiedCount, 0);
    EXPECT_EQ(full->selCount, 0);
    EXPECT_EQ(full->toolState, model::tsIdle);
    if (c.fullTable) {
      EXPECT_EQ(full->fxblCount, 999);
    }
    else EXPECT_EQ(full->buildLogCount, model::kLogCapacity);
  }
}

TEST_F(MouseTest, ToolButtonsSetStateAndPens) {
  struct Case {
    int mode;
    draw::TPenStyle style;
    uint32_t color;
  };
  // Three different colours let the expected pen show its source. The point tool gets cur ^ back =
  // 0x0000FF ^ 0xFFFFFF = 0xFFFF00, and the other tools in the table get the foreground colour
  // unchanged.
  e->curColor = 0x0000FF;
  e->backColor = 0xFFFFFF;
  e->foreColor = 0x00FF00;
  const Case cases[] = {
      {model::tmPoint, draw::psDot, 0xFFFF00},
      {model::tmSegment, draw::psDot, 0x00FF00},
      {model::tmRay, draw::psDot, 0x00FF00},
      {model::tmLine, draw::psDot, 0x00FF00},
      {model::tmCircle, draw::psDot, 0x00FF00},
      {model::tmPlane, draw::psDot, 0x00FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Puts a half-finished polygon and an old mouse position in place, so the checks prove that
    // choosing a tool abandons them while keeping the selection.
    e->toolState = model::tsPolygon;
    e->lastMouseX = e->lastMouseY = 5;
    Select("A B");
    ChooseTool(*e, c.mode);
    EXPECT_EQ(e->toolMode, c.mode);
    EXPECT_EQ(e->toolState, model::tsIdle);
    EXPECT_EQ(e->lastMouseX, -1);
    EXPECT_EQ(Pen().Mode, draw::pmXor);
    EXPECT_EQ(Pen().Style, c.style);
    EXPECT_EQ(Pen().Color, c.color);
    EXPECT_EQ(Selection(), "A B");
  }
  // The text tools change the kind only.
  e->toolState = model::tsPolygon;
  ChooseTool(*e, model::tmText, model::dkButton);
  EXPECT_EQ(e->toolMode, model::tmText);
  EXPECT_EQ(e->textToolKind, model::dkButton);
  EXPECT_EQ(e->toolState, model::tsPolygon);
  ChooseTool(*e, model::tmSelect);
  EXPECT_EQ(e->toolState, model::tsIdle);
}

// ---- double clicks ------------------------------------------------------------------------------------

TEST_F(MouseTest, DoubleClickOnAButtonRunsItsProgramAndSwallowsTheSecondPress) {
  Device("钮", model::dkButton, 100, 400, 200, 450).programName = "程序甲";
  const int program = Program("程序甲");
  Select("A");
  // This click also records the position that DoubleClick works from, so it must come before it.
  Click(150, 425);  // the first click selects the button and lets it go
  DoubleClick(*e, w);
  EXPECT_EQ(programs, std::vector<int>{program});
  EXPECT_EQ(e->selCount, 0);
  EXPECT_EQ(e->swallowNextPress, 1);
  // In this sequence the double click is handled before its second press. Without the flag, that
  // press would select the button again after its program was started.
  Press(150, 425);  // the second press of the double click
  EXPECT_EQ(e->swallowNextPress, 0);
  EXPECT_EQ(e->toolState, model::tsIdle);
  EXPECT_EQ(e->selCount, 0);
  // Not in run mode, not with another tool.
  for (auto [runState, tool] : {std::pair{1, model::tmSelect}, std::pair{0, model::tmPoint}}) {
    e->runState = runState;
    e->toolMode = tool;
    programs.clear();
    DoubleClick(*e, w);
    EXPECT_TRUE(programs.empty());
  }
}

TEST_F(MouseTest, DoubleClickOnFreePointsAndLabels) {
  fig.Point("A2", 5, 0, 5);
  // Position 0 puts P on A, but it is a derived point, so its coordinates are not offered for
  // editing: the dialog is expected twice, for A and A2, not three times.
  fig.DerivedPoint("P", model::pdOnObject, {model::otLine, "线AB"}).position = 0.0f;  // on A too
  Recalc();
  Engine::dot& a = *e->dotPool[0];
  a.labelShown = 1;
  a.labelText = "A", a.labelSub = "";
  a.labelLeft = 300, a.labelTop = 400, a.labelRight = 320, a.labelBottom = 420;
  Engine::line& l = *e->linePool[0];
  l.labelShown = 1;
  l.labelLeft = 330, l.labelTop = 400, l.labelRight = 360, l.labelBottom = 420;

  // Two coinciding free points: the first dialog cancelled, the second confirmed.
  std::vector<std::array<std::string, 3>> shown;
  // Refusing the first call checks that cancelling one point moves on to the next one under the
  // click instead of ending the double click.
  w.editPoint = [&](std::array<std::string, 3>& xyz) {
    shown.push_back(xyz);
    if (shown.size() == 1) return false;
    xyz = {"1", "2", "3"};
    return true;
  };
  // Set directly instead of through a press. The place is about 3.6 pixels from A: 2 across and 3
  // down.
  e->clickX = 502, e->clickY = 203;
  DoubleClick(*e, w);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::array<std::string, 3>{"5.00", "0.00", "5.00"}));
  // The fixture's points take slots 0 to 3, so A2 is in slot 4. The typed strings come back as
  // numbers, and only this confirmed edit is counted as a change.
  const Engine::dot& a2 = *e->dotPool[4];
  EXPECT_EQ(std::vector<float>({a2.x, a2.y, a2.z}), std::vector<float>({1, 2, 3}));
  EXPECT_EQ(e->toolState, model::tsSwallowPress);
  EXPECT_EQ(e->modifiedCount, 1);
  Press(502, 203);
  EXPECT_EQ(e->toolState, model::tsIdle);
  EXPECT_EQ(e->selCount, 0);  // the second press picked nothing

  // Labels: the point's, then the line's; a cancelled dialog changes nothing.
  struct Case {
    int x, y;
    bool confirm;
    const char* text;
    const char* sub;
  };
  std::vector<std::pair<std::string, std::string>> offered;
  // The first position lies in the label rectangle of point A, the other two in that of the line.
  // The cancelled row must not swallow the next press, since there was no confirmed dialog to
  // protect against.
  for (const Case& c : {Case{310, 410, true, "甲", "1"}, Case{340, 410, false, "", ""}, Case{340, 410, true, "l", "2"}}) {
    SCOPED_TRACE(std::to_string(c.x) + (c.confirm ? " confirmed" : " cancelled"));
    w.editLabel = [&](std::string& text, std::string& sub) {
      offered.emplace_back(text, sub);
      if (!c.confirm) return false;
      text = c.text;
      sub = c.sub;
      return true;
    };
    // A confirmed row leaves the swallowing state behind, which would make the check of a
    // cancelled row fail.
    e->toolState = model::tsIdle;
    const int modified = e->modifiedCount;
    e->clickX = c.x, e->clickY = c.y;
    DoubleClick(*e, w);
    EXPECT_EQ(e->modifiedCount, modified + (c.confirm ? 1 : 0));
    EXPECT_EQ(e->toolState, c.confirm ? model::tsSwallowPress : model::tsIdle);
  }
  EXPECT_EQ(offered.front(), std::make_pair(std::string("A"), std::string("")));
  EXPECT_EQ(a.labelText, "甲");
  EXPECT_EQ(a.labelSub, "1");
  EXPECT_EQ(l.labelText, "l");
  EXPECT_EQ(l.labelSub, "2");
}

// ---- free rotation ------------------------------------------------------------------------------------

TEST_F(MouseTest, FreeRotationIsUndoneByStopRotation) {
  fig.Solid("台", model::skFrustum, "A", "C");
  fig.Sphere("球", "B", "D");
  Recalc();
  // Radii are remembered here because a solid and a sphere hold them as values of their own:
  // putting back the points alone would not restore them.
  const float radius1 = e->yuanzuiPool[0]->radius1, radius = e->qiuPool[0]->radius;
  Select("A B");
  ASSERT_TRUE(StartFreeRotation(*e));
  EXPECT_EQ(e->enables, "m0 t0 f0 ");
  EXPECT_EQ(e->toolMode, model::tmFreeRotate);
  EXPECT_TRUE(e->stopRotationEnabled);
  EXPECT_EQ(e->selCount, 0);
  // A second start must be refused; taking a new copy now would replace the coordinates that
  // StopRotation has to bring back.
  EXPECT_FALSE(StartFreeRotation(*e));  // already active
  // A drag turns the figure (as the move handler does, here by hand).
  Press(100, 100);
  EXPECT_EQ(e->toolState, model::tsDrag);
  // Coordinates and radii are all spoiled, so each check after StopRotation depends on the saved
  // copy being written back.
  for (int i = 0; i < e->dotCount; ++i) e->dotPool[static_cast<size_t>(i)]->x += 3;
  e->yuanzuiPool[0]->radius1 = 9;
  e->qiuPool[0]->radius = 9;
  Release(120, 100);
  EXPECT_EQ(e->toolState, model::tsIdle);
  StopRotation(*e);
  EXPECT_EQ(e->enables, "m0 t0 f0 m1 t1 f1 ");
  EXPECT_EQ(e->dotPool[0]->x, 5);
  EXPECT_EQ(e->dotPool[3]->x, 10);
  EXPECT_EQ(e->yuanzuiPool[0]->radius1, radius1);
  EXPECT_EQ(e->qiuPool[0]->radius, radius);
  EXPECT_FALSE(e->stopRotationEnabled);
  EXPECT_TRUE(e->rotationSnapshot.empty());
  EXPECT_EQ(e->toolMode, model::tmSelect);
  // Turning the figure and stopping again restores it, so the document does not count as modified.
  EXPECT_EQ(e->modifiedCount, 0);

  // During a view animation the animation's copy is kept: no second snapshot, no disabling.
  e->enables.clear();
  e->viewAnim = 1;
  e->animTimerEnabled = true;
  SnapshotCoords(*e);
  // Changed after the animation's copy was taken. If StartFreeRotation made a new copy,
  // StopRotation would bring back 50 instead of 5.
  e->dotPool[0]->x = 50;
  ASSERT_TRUE(StartFreeRotation(*e));
  EXPECT_EQ(e->enables, "");
  EXPECT_EQ(e->viewAnim, 0);
  EXPECT_FALSE(e->animTimerEnabled);
  StopRotation(*e);
  EXPECT_EQ(e->dotPool[0]->x, 5);
}

}  // namespace
}  // namespace editing
