// The players' drawing: the shared scene drawing with the players' options (one view cleared edge
// to edge, plain text boxes) and the read-out handed to the player's hint label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/player_engine.h"
#include "platform/core/pixels.h"
#include "scene_fixture.h"
#include "view/labels.h"
#include "view/scene.h"

namespace view {
namespace {

using draw::TBitmap;
using model::testing::PlayerEngine;
using testing::kBlue;
using testing::kOrange;
using testing::SceneTest;

class PlayerDrawingTest : public SceneTest {
 protected:
  PlayerDrawingTest() : SceneTest(std::make_unique<PlayerEngine>()) {}
  PlayerEngine& player() { return static_cast<PlayerEngine&>(e); }
};

TEST_F(PlayerDrawingTest, ClearsTheOneViewEdgeToEdgeAndDrawsNoSideView) {
  const draw::TColor back = draw::RGB(255, 255, 200);
  e.backColor = back;
  e.foreColor = draw::clBlack;
  for (TBitmap* b : {&main, &side[0], &side[1], &side[2]}) {
    b->Canvas().Brush.Color = kOrange;
    b->Canvas().FillRect(0, 0, b->Width(), b->Height());
  }
  // A selected point would leave its marks in every side view.
  Point("A", 0, 0, 0);
  Select(model::otPoint, 0);
  ReDraw(e);

  // Every edge pixel shows the background, the right-most column and the bottom row included.
  for (int x = 0; x < 800; ++x) {
    EXPECT_EQ(Px(x, 0), back) << x;
    EXPECT_EQ(Px(x, 599), back) << x;
  }
  for (int y = 0; y < 600; ++y) {
    EXPECT_EQ(Px(0, y), back) << y;
    EXPECT_EQ(Px(799, y), back) << y;
  }
  for (const TBitmap& b : side) EXPECT_EQ(Count(b, kOrange, 0, 0, 200, 150), 200 * 150);
  // The main view is drawn as the editor draws it: the point's red selection ring.
  float sx = 0, sy = 0;
  Screen(0, 0, 0, sx, sy);
  EXPECT_EQ(Px(core::TruncToInt(sx) + 5, core::TruncToInt(sy)), draw::clRed);
}

// The read-out of a selected point goes to Label1, and stays there until the next one.
TEST_F(PlayerDrawingTest, ReadOutGoesToTheHintLabelAndStaysWithoutASelectedPoint) {
  Point("A", 1, 2, 3);
  Select(model::otPoint, 0);
  ReDraw(e);
  EXPECT_EQ(player().label1Caption, "X:1.00  Y:2.00  Z:3.00");
  EXPECT_EQ(e.statusReadout, "");

  player().label1Caption = "暂停";  // what the mouse handlers may show in between
  e.selCount = 0;
  ReDraw(e);
  EXPECT_EQ(player().label1Caption, "暂停");
}

class PlainTextBoxTest : public PlayerDrawingTest {
 protected:
  // A text box at a fractional corner, five Chinese characters wide and far too low for its lines.
  model::Engine::fxbl Box(const std::string& text, int boundVar) {
    model::Engine::fxbl box;
    box.kind = model::dkTextBox;
    box.visible = 1;
    box.text = text;
    box.boundVar = boundVar;
    box.fontName = "宋体";
    box.fontSize = 12;
    Paint(box, kBlue);
    box.left = 100.7f;
    box.top = 50.6f;
    box.right = box.left + static_cast<float>(Reference().Canvas().TextWidth(kFiveWide));
    box.bottom = box.top + 10;
    return box;
  }
  // A picture with the canvas font set to 宋体 12 in blue, with a clear brush.
  static TBitmap Reference(const std::string& font = "宋体", model::FontStyles style = 0) {
    TBitmap b(800, 600);
    draw::TCanvas& c = b.Canvas();
    c.Brush.Style = draw::bsClear;
    c.Font.Name = font;
    c.Font.Size = 12;
    c.Font.Style = style;
    c.Font.Color = kBlue;
    return b;
  }
  static constexpr const char* kFiveWide = "一二三四五";
};

TEST_F(PlainTextBoxTest, ShortOrBoundTextIsOneOutputAndLongTextIsWrappedAtTheBoxWidth) {
  const std::string twenty = "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸";  // 40 bytes
  ASSERT_EQ(twenty.size(), 40u);
  struct Case {
    const char* what;
    std::string text;
    int boundVar;
    std::vector<std::string> lines;  // empty: one output of the whole text
  };
  const Case cases[] = {
      {"39 bytes", "a" + twenty.substr(2), -1, {}},
      {"short text with a line break", "一二\r三四", -1, {}},
      {"bound to a variable", twenty + twenty, 200, {}},
      {"20 Chinese characters, 40 bytes", twenty, -1, {"一二三四五", "六七八九十", "甲乙丙丁戊", "己庚辛壬癸"}},
      {"40 bytes at an odd offset", "ab" + twenty.substr(2), -1, {"ab二三四五", "六七八九十", "甲乙丙丁戊", "己庚辛壬癸"}},
      {"line breaks end lines", "一二三四五六七\r\n八九十甲乙丙丁戊己庚辛壬癸", -1,
       {"一二三四五", "六七", "八九十甲乙", "丙丁戊己庚", "辛壬癸"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const model::Engine::fxbl box = Box(k.text, k.boundVar);
    TBitmap got(800, 600);
    DrawDevice(e, got.Canvas(), box);

    TBitmap want = Reference();
    draw::TCanvas& c = want.Canvas();
    if (k.lines.empty()) {
      c.TextOut(100, 50, k.text);
    } else {
      const int pitch = c.TextHeight("KEL");
      for (size_t i = 0; i < k.lines.size(); ++i)
        c.TextOut(100, static_cast<int>(50.6f + static_cast<float>(pitch * static_cast<int>(i))), k.lines[i]);
    }
    EXPECT_TRUE(got.Image() == want.Image());
  }
}

// Bold Times New Roman is wider than plain: the breaking is measured in the plain style, the pitch
// in the box's own (bold) font.
TEST_F(PlainTextBoxTest, BoldTextIsBrokenAsPlainTextAndSpacedByTheBoldPitch) {
  const std::string ten(10, 'm');
  TBitmap plain = Reference("Times New Roman");
  TBitmap want = Reference("Times New Roman", model::fsBold);
  draw::TCanvas& c = want.Canvas();
  ASSERT_GT(c.TextWidth(ten), plain.Canvas().TextWidth(ten));
  model::Engine::fxbl box = Box(ten + ten + ten + ten, -1);
  box.fontName = "Times New Roman";
  box.fontStyle = model::fsBold;
  box.right = box.left + static_cast<float>(plain.Canvas().TextWidth(ten));
  TBitmap got(800, 600);
  DrawDevice(e, got.Canvas(), box);

  const int pitch = c.TextHeight("KEL");
  for (int i = 0; i < 4; ++i) c.TextOut(100, static_cast<int>(50.6f + static_cast<float>(pitch * i)), ten);
  EXPECT_TRUE(got.Image() == want.Image());
}

TEST_F(PlainTextBoxTest, TextIsNotTypesetAndAnEmptyTextDrawsOnlyTheFrame) {
  struct Typesetting : PlayerEngine {
    bool TypesetTextBoxHook(draw::TCanvas&, const fxbl&) override {
      ++asked;
      return true;
    }
    int asked = 0;
  } typesetting;
  model::Engine::fxbl box = Box("x^2", -1);
  TBitmap got(800, 600);
  DrawDevice(typesetting, got.Canvas(), box);
  TBitmap want = Reference();
  want.Canvas().TextOut(100, 50, "x^2");
  EXPECT_EQ(typesetting.asked, 0);
  EXPECT_TRUE(got.Image() == want.Image());

  box.text.clear();
  box.framed = 1;
  TBitmap framed(800, 600);
  DrawDevice(e, framed.Canvas(), box);
  TBitmap frame = Reference();
  frame.Canvas().Pen.Color = kBlue;
  frame.Canvas().Rectangle(100, 50, core::TruncToInt(box.right), core::TruncToInt(box.bottom));
  EXPECT_TRUE(framed.Image() == frame.Image());
}

}  // namespace
}  // namespace view
