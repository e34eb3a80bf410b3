// The OpenGL player's 环境设置 dialog under the test host: what each way of closing it hands to the
// main window's settings, the scroll positions it shows them at (no drift from one showing to the
// next), and the swatches.
#include "glplayer/settings_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/test_host.h"

namespace glplayer {
namespace {

using Script = std::function<void(TForm2&)>;

// The main window's settings at start: a white document's background, the translucent-face and
// solid colours and the light strength that the scene starts with.
SceneSettings StartSettings() { return {{0.3f, 0.3f, 0.3f}, {0, 0, 1}, {0, 0, 1}, 0.3f}; }

// The component that colour position k stands for, as the dialog stores it.
float Step(int k) { return static_cast<float>(k / 255.0); }

void ExpectSettings(const SceneSettings& got, const SceneSettings& want) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got.backColor[i], want.backColor[i]);
    EXPECT_EQ(got.transparentColor[i], want.transparentColor[i]);
    EXPECT_EQ(got.solidColor[i], want.solidColor[i]);
  }
  EXPECT_EQ(got.lightLevel, want.lightLevel);
}

class SettingsDialog : public ::testing::Test {
 protected:
  // Shows the dialog modally; `script` acts inside it. Returns what ShowModal returned.
  int Show(const Script& script) {
    host.ExpectModal<TForm2>(script);
    const int result = form.ShowModal();
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_FALSE(form.Visible);
    return result;
  }

  static void Ok(TForm2& f) { f.SpeedButton1->Click(); }
  static void Cancel(TForm2& f) { f.SpeedButton2->Click(); }
  static void CloseBox(TForm2& f) { f.Close(); }
  // The user drags a bar to `position`, then closes the dialog with `close`.
  static Script Drag(int bar, int position, void (*close)(TForm2&)) {
    return [=](TForm2& f) {
      auto* scrollBar = dynamic_cast<forms::TScrollBar*>(f.FindComponent("ScrollBar" + std::to_string(bar)));
      ASSERT_NE(scrollBar, nullptr);
      scrollBar->Scroll(forms::scEndScroll, position);
      close(f);
    };
  }

  testhost::TestHost host;
  SceneSettings settings = StartSettings();
  TForm2 form{nullptr, settings};
};

// Showings one after another from the start values, and the main window's settings afterwards.
TEST_F(SettingsDialog, OnlyConfirmingHandsTheValuesOver) {
  const SceneSettings start = StartSettings();
  // 确定 from the start: the bars' positions, the background's 0.3 at 76 and the blues' 1.0 held
  // at 245; the reds and greens 0 held at 10, which their bars stood at already, become 10/255.
  SceneSettings confirmedStart = {
      {Step(76), Step(76), Step(76)}, {Step(10), Step(10), Step(245)}, {Step(10), Step(10), Step(245)}, 0.3f};
  SceneSettings red128 = confirmedStart;
  red128.backColor[0] = Step(128);
  SceneSettings leftEnd = confirmedStart;
  leftEnd.solidColor[2] = Step(10);
  SceneSettings light9 = confirmedStart, light2 = confirmedStart, light7 = confirmedStart;
  light9.lightLevel = 0.9f;
  light2.lightLevel = 0.2f;
  light7.lightLevel = 0.7f;

  struct Case {
    const char* name;
    std::vector<Script> showings;
    SceneSettings want;
  };
  const std::vector<Case> cases = {
      {"取消 at once", {Cancel}, start},
      {"close box at once", {CloseBox}, start},
      {"确定 at once", {Ok}, confirmedStart},
      {"ScrollBar1 to 128, 取消", {Drag(1, 128, Cancel)}, start},
      {"ScrollBar1 to 128, close box", {Drag(1, 128, CloseBox)}, start},
      {"ScrollBar1 to 128, 确定", {Drag(1, 128, Ok)}, red128},
      {"ScrollBar1 to 128, 取消; reopened, 确定", {Drag(1, 128, Cancel), Ok}, confirmedStart},
      {"ScrollBar9 to its left end, 确定", {Drag(9, 0, Ok)}, leftEnd},
      {"light to 9, 取消", {Drag(10, 9, Cancel)}, start},
      {"light to 9, 确定", {Drag(10, 9, Ok)}, light9},
      {"light to 2, 确定", {Drag(10, 2, Ok)}, light2},
      {"light beyond its right end, 确定", {Drag(10, 50, Ok)}, light9},
      {"light to 9, 确定; reopened twice, 确定", {Drag(10, 9, Ok), Ok, Ok}, light9},
      {"light to 7, 确定; reopened twice, 确定", {Drag(10, 7, Ok), Ok, Ok}, light7},
      {"ScrollBar1 to 128, 确定; reopened, 取消", {Drag(1, 128, Ok), Cancel}, red128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings = StartSettings();
    for (const Script& showing : c.showings) Show(showing);
    ExpectSettings(settings, c.want);
  }
}

// What the caller reads after the dialog: 确定 returns mrOk with `confirmed`; the other ways
// return mrCancel without it, also after an earlier 确定.
TEST_F(SettingsDialog, ResultTellsWhetherConfirmed) {
  struct Case {
    const char* name;
    Script close;
    int result;
    bool confirmed;
  };
  const Case cases[] = {
      {"确定", Ok, forms::mrOk, true},
      {"取消", Cancel, forms::mrCancel, false},
      {"确定 again", Ok, forms::mrOk, true},
      {"close box", CloseBox, forms::mrCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(c.close), c.result);
    EXPECT_EQ(form.confirmed, c.confirmed);
  }
}

// Showing puts the bars at the main window's values; a bar that moves takes its position's value,
// one that stays keeps the exact value.
TEST_F(SettingsDialog, ShowingPositionsTheBars) {
  Show([](TForm2& f) {
    const int want[10] = {76, 76, 76, 10, 10, 245, 10, 10, 245, 3};
    for (int i = 0; i < 10; ++i) {
      auto* bar = dynamic_cast<forms::TScrollBar*>(f.FindComponent("ScrollBar" + std::to_string(i + 1)));
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(bar->Position(), want[i]) << "ScrollBar" << i + 1;
    }
    EXPECT_EQ(f.workValues[0], Step(76));
    EXPECT_EQ(f.workValues[3], 0.0f);  // held at 10, where the bar stood: no change
    EXPECT_EQ(f.workValues[5], Step(245));
    EXPECT_EQ(f.workValues[9], 0.3f);
    Cancel(f);
  });
  // The background's red bar stays at 76 for 0.3: the exact value is kept; the green moves.
  settings.backColor[1] = 0.5f;
  Show([](TForm2& f) {
    EXPECT_EQ(f.ScrollBar1->Position(), 76);
    EXPECT_EQ(f.workValues[0], 0.3f);
    EXPECT_EQ(f.ScrollBar2->Position(), 127);
    EXPECT_EQ(f.workValues[1], Step(127));
    Cancel(f);
  });
}

// A value that a position gave stands at that position again at the next showing, for every colour
// position and every light position, however single precision rounded it.
TEST_F(SettingsDialog, ValuesFromPositionsDoNotDrift) {
  for (int k = 10; k <= 245; ++k) {
    SCOPED_TRACE(k);
    const float v = Step(k);
    settings = {{v, v, v}, {v, v, v}, {v, v, v}, 0.3f};
    Show([k](TForm2& f) {
      for (forms::TScrollBar* bar : {f.ScrollBar1, f.ScrollBar5, f.ScrollBar9}) EXPECT_EQ(bar->Position(), k);
      EXPECT_EQ(f.Image1->Picture.Canvas().Pixel(30, 28), draw::RGB(k, k, k));
      Ok(f);
    });
    EXPECT_EQ(settings.backColor[0], v);
    EXPECT_EQ(settings.solidColor[2], v);
  }
  for (int k = 2; k <= 9; ++k) {
    SCOPED_TRACE(k);
    settings.lightLevel = static_cast<float>(k * 0.1);
    Show([k](TForm2& f) {
      EXPECT_EQ(f.ScrollBar10->Position(), k);
      Ok(f);
    });
    EXPECT_EQ(settings.lightLevel, static_cast<float>(k * 0.1));
  }
}

// The swatches fill their whole picture with their group's colour, at showing and as bars move.
TEST_F(SettingsDialog, SwatchesShowTheColours) {
  auto expectFilled = [](forms::TImage& image, draw::TColor colour) {
    SCOPED_TRACE(image.Name);
    ASSERT_EQ(image.Picture.Width(), 61);
    ASSERT_EQ(image.Picture.Height(), 56);
    for (auto [x, y] : {std::pair{0, 0}, {60, 0}, {0, 55}, {60, 55}, {30, 28}})
      EXPECT_EQ(image.Picture.Canvas().Pixel(x, y), colour) << x << "," << y;
  };
  settings.solidColor[0] = 0.5f;
  Show([&](TForm2& f) {
    expectFilled(*f.Image1, draw::RGB(76, 76, 76));
    expectFilled(*f.Image2, draw::RGB(0, 0, 245));  // the blue bar held 1.0 at 245 and changed
    expectFilled(*f.Image3, draw::RGB(127, 0, 245));
    f.ScrollBar5->Scroll(forms::scTrack, 200);
    expectFilled(*f.Image2, draw::RGB(0, 200, 245));
    f.ScrollBar1->Scroll(forms::scTrack, 245);
    expectFilled(*f.Image1, draw::RGB(245, 76, 76));
    f.ScrollBar10->Scroll(forms::scTrack, 9);  // the light has no swatch
    expectFilled(*f.Image1, draw::RGB(245, 76, 76));
    Cancel(f);
  });
  // Showing again paints from the main window's colours, which 取消 left as they were.
  Show([&](TForm2& f) {
    expectFilled(*f.Image1, draw::RGB(76, 76, 76));
    Cancel(f);
  });
}

}  // namespace
}  // namespace glplayer
