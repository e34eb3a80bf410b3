// The editor's drawing surface receiving mouse moves and its window receiving the wheel: the
// events reach the gestures, the read-outs reach the status bar, and the wheel takes its keys from
// the keyboard at the time of the notch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../support/logged_figure.h"
#include "editor_fixture.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "model/records.h"

using namespace forms;
using model::Engine;

namespace {

class MouseMoveHandlersTest : public EditorTest {
 protected:
  // The editor with free point P at (2, 1, 3).
  TMainForm& StartWithPoint() {
    TMainForm& f = Start();
    model::testing::LoggedFigure(f).Point("P", 2, 1, 3);
    model::RecalcModel(f, 1);
    f.ReDraw();
    return f;
  }
};

// A move with no button held over the drawing surface moves the point tool's cross: the status bar
// shows the ground position under the mouse, in whole units when the event says Shift (Ctrl does
// not count).
TEST_F(MouseMoveHandlersTest, MovesReachThePointToolsCrossAndTheStatusBar) {
  TMainForm& f = StartWithPoint();
  f.SpeedButton19->Click();  // 点
  struct Case {
    TShiftState shift;
    bool whole;
  };
  for (const Case c : {Case{0, false}, Case{ssShift, true}, Case{ssCtrl, false}}) {
    SCOPED_TRACE(int(c.shift));
    f.Image1->MouseMove(c.shift, 447, 290);
    float u = 0, v = 0;
    model::UnprojectPoint(f, f.projection, 447, 290, u, v);
    const float x = c.whole ? std::trunc(u) : u, y = c.whole ? std::trunc(v) : v;
    EXPECT_EQ(f.placeX, x);
    EXPECT_EQ(f.placeY, y);
    EXPECT_EQ(f.StatusBar1->SimpleText, "X:" + model::FormatValue(x, 2) + "  Y:" + model::FormatValue(y, 2));
  }
}

// A drag that changes the model redraws through the window, whose redraw puts the drawing's
// read-out on the status bar.
TEST_F(MouseMoveHandlersTest, DragsRedrawTheWindow) {
  TMainForm& f = StartWithPoint();
  f.selList[0] = {model::otPoint, 0};
  f.selCount = 1;
  f.toolMode = model::tmSelect;
  f.toolState = model::tsDrag;
  f.dragAxis = 3;  // along z
  f.lastMouseX = 500;
  f.lastMouseY = 300;
  MarkView();
  f.Image1->MouseMove(0, 500, 260);  // 40 pixels up: two units
  EXPECT_NEAR(f.dotPool[0]->z, 5.0f, 1e-5f);
  EXPECT_TRUE(Redrawn());
  EXPECT_EQ(f.StatusBar1->SimpleText, "X:2.00  Y:1.00  Z:5.00");
}

// The wheel turns the figure only with 自由旋转, by the keys held when the notch comes, whatever
// the event says: Ctrl zooms (up then down leaves 0.9975 of the figure), no key turns about z.
TEST_F(MouseMoveHandlersTest, WheelReadsTheKeysFromTheKeyboard) {
  TMainForm& f = StartWithPoint();
  Engine::dot& p = *f.dotPool[0];
  f.MouseWheel(0, 120, {400, 300});
  EXPECT_EQ(p.x, 2.0f);  // the select tool: nothing

  f.SpeedButton21->Click();  // 自由旋转
  ASSERT_EQ(f.toolMode, model::tmFreeRotate);
  host.Keys = ssCtrl;
  MarkView();
  f.MouseWheel(0, 120, {400, 300});
  f.MouseWheel(0, -120, {400, 300});
  EXPECT_FLOAT_EQ(p.x, 2 * 0.9975f);
  EXPECT_FLOAT_EQ(p.y, 1 * 0.9975f);
  EXPECT_FLOAT_EQ(p.z, 3 * 0.9975f);
  EXPECT_TRUE(Redrawn());

  // The event's Ctrl without the key held: a turn about z, which keeps the height.
  host.Keys = 0;
  const float x = p.x, y = p.y;
  f.MouseWheel(ssCtrl, 120, {400, 300});
  EXPECT_FLOAT_EQ(p.z, 3 * 0.9975f);
  EXPECT_NEAR(std::hypot(p.x, p.y), std::hypot(x, y), 1e-5f);
  EXPECT_NE(p.x, x);
  EXPECT_EQ(f.modifiedCount, 0);
}

}  // namespace
