// The OpenGL player's window under the test host, with real GL behind its view (EGL, llvmpipe):
// start-up from a packaged file, the scene built from the model in both solid modes, the update
// that carries the model's changes into it, dragging, zooming, auto-rotation, the popup's
// auto-buttons and its right-button order, keys and wheel, 环境设置, the animation timer and the
// engine's differences in programs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/documents.h"
#include "../support/full_document.h"
#include "../support/gui_environment.h"
#include "../support/logged_figure.h"
#include "../support/stubs.h"
#include "../support/temp_folder.h"
#include "document/document.h"
#include "glplayer/glplayer_form.h"
#include "glplayer/settings_form.h"
#include "model/lookup.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"

using namespace forms;
using glplayer::TMainForm;
using model::Engine;

namespace {

constexpr int kWidth = 400, kHeight = 300;

class GlPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.Made()); }
  void TearDown() override { Application->DestroyForms(); }

  // Writes a packaged file of the stub and `appendix`; its path as the file system spells it.
  std::string Package(const std::string& appendix, const std::string& name = "课件") {
    const std::string path = core::JoinPath(temp_.Root(), name);
    EXPECT_TRUE(core::WriteFileReplacing(path, test_support::TinyStub() + appendix));
    return core::ToNativePath(path);
  }
  static std::string DocumentBytes(const std::function<void(Engine&)>& build) {
    auto e = test_support::NewEngine();
    build(*e);
    return test_support::DocumentOf(*e).Text();
  }

  // Makes the window on `file`, the settings dialog after it, shows it and draws its first frame.
  TMainForm& Start(const std::string& file) {
    form = Application->CreateForm<TMainForm>(file);
    form->settingsForm = Application->CreateForm<glplayer::TForm2>(static_cast<glplayer::SceneSettings&>(*form));
    form->ClientWidth = kWidth;
    form->ClientHeight = kHeight;
    form->Show();
    host.ProcessMessages();
    return *form;
  }
  TMainForm& Play(const std::function<void(Engine&)>& build) { return Start(Package(DocumentBytes(build))); }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : host.Messages) texts.push_back(m.Text);
    return texts;
  }
  // The object and label built for the model object `name` of `type`.
  const glplayer::BuiltObject& Built(int type, const std::string& name) const {
    for (const glplayer::BuiltObject& b : form->built)
      if (b.type == type && b.object->name == name) return b;
    ADD_FAILURE() << name;
    return form->built.front();
  }
  // Red, green, blue of the last frame at (x, y).
  std::array<int, 3> Pixel(int x, int y) const {
    const std::vector<uint8_t> p = form->GLView1->ReadPixels(x, y, 1, 1);
    if (p.size() < 3) return {-1, -1, -1};
    return {p[0], p[1], p[2]};
  }

  // Points A (0, 0, 0), B (4, 0, 0), C (0, 4, 0), D (0, 0, 4), E (4, 4, 0).
  static void Points(Engine& e) {
    model::testing::LoggedFigure fig(e);
    for (auto [name, x, y, z] : {std::tuple{"A", 0.f, 0.f, 0.f}, {"B", 4.f, 0.f, 0.f}, {"C", 0.f, 4.f, 0.f},
                                 {"D", 0.f, 0.f, 4.f}, {"E", 4.f, 4.f, 0.f}}) {
      Engine::dot& d = fig.Point(name, x, y, z);
      d.labelText = name;
      d.labelShown = 1;
      d.labelFontSize = 12;
    }
  }

  testhost::TestHost host;
  TMainForm* form = nullptr;

 private:
  test_support::TempFolder temp_{"glplayer"};
};

// Every kind of object once: an auto segment, a dotted line, a filled and an open face, a circle,
// a sphere and a cone, with the points above; point A hidden.
void AllKinds(Engine& e) {
  model::testing::LoggedFigure fig(e);
  fig.Line("AB", "A", "B");
  fig.Line("BC", "B", "C").lineForm = model::lfDot;
  fig.Face("ABC", {"A", "B", "C"}).filled = 1;
  fig.Face("BCD", {"B", "C", "D"}).filled = 0;
  fig.Circle("圆", "A", "B", "C");
  fig.Sphere("球", "C", "E");
  fig.Solid("锥", model::skCone, "A", "D");
  e.dotPool[0]->visible = 0;
}

}  // namespace

// A packaged document: no word, the scene made at the first frame, "Loading" gone, the timers
// stopped at 100 ms. A file without a readable document says so and stays at "Loading" with no
// scene and no view, every command harmless.
TEST_F(GlPlayerTest, StartsFromThePackagedFileOrSaysWhyNot) {
  struct Case {
    const char* what;
    std::string file;
    const char* message;  // nullptr: the document plays
  };
  const std::string document = DocumentBytes(Points);
  const Case cases[] = {
      {"packaged", Package(document, "一"), nullptr},
      {"bare stub", Package("", "二"), "打开文件失败"},
      {"cut short", Package(document.substr(0, document.size() / 2), "三"), "打开文件失败"},
      {"missing file", core::ToNativePath(core::JoinPath(core::AbsolutePath("."), "没有这个文件")), "failed1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Messages.clear();
    TMainForm& f = Start(c.file);
    EXPECT_EQ(f.Caption, "立体几何");
    EXPECT_EQ(f.Timer1->Interval(), 100);
    EXPECT_EQ(f.Timer3->Interval(), 100);
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_FALSE(f.Timer3->Enabled());
    if (c.message == nullptr) {
      EXPECT_TRUE(host.Messages.empty());
      ASSERT_NE(f.glScene, nullptr);
      EXPECT_EQ(f.frames, 1);
      EXPECT_FALSE(f.Label1->Visible);
      EXPECT_TRUE(f.GLView1->Visible);
      EXPECT_EQ(f.dotCount, 5);
    } else {
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
      EXPECT_EQ(f.glScene, nullptr);
      EXPECT_TRUE(f.Label1->Visible);
      EXPECT_EQ(f.Label1->Caption, "Loading");
      EXPECT_EQ(f.Label1->Left, 232);
      EXPECT_EQ(f.Label1->Top, 160);
      // With nothing to draw the view stays hidden ("Loading" is on the window itself, and no GL
      // driver is loaded for it).
      EXPECT_FALSE(f.GLView1->Visible);
      // A frame asked for draws no scene.
      f.GLView1->RequestFrame();
      f.GLView1->RenderPendingFrame();
      EXPECT_EQ(f.frames, 0);
      // Nothing reaches a missing scene.
      for (TMenuItem* item : {f.N1, f.N2, f.N3, f.N9, f.N12, f.N13, f.N15, f.N16})
        item->Click();
      f.Timer1Timer(&f);
      f.Timer3Timer(&f);
      f.FormMouseDown(&f, mbLeft, 0, 5, 5);
      f.FormMouseMove(&f, 0, 50, 50);
      host.ProcessMessages();
      EXPECT_EQ(f.glScene, nullptr);
    }
    Application->DestroyForms();
  }
}

// White shows dark grey; any other background keeps its colour, and the frame is cleared to it.
TEST_F(GlPlayerTest, TheBackgroundIsTheDocumentsExceptWhite) {
  struct Case {
    draw::TColor colour;
    std::array<float, 3> back;
  } cases[] = {{draw::RGB(255, 255, 255), {0.3f, 0.3f, 0.3f}},
               {draw::RGB(255, 255, 254), {1, 1, 254 / 255.0f}},
               {draw::RGB(0, 0, 0), {0, 0, 0}},
               {draw::RGB(10, 200, 30), {10 / 255.0f, 200 / 255.0f, 30 / 255.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    TMainForm& f = Play([&](Engine& e) {
      Points(e);
      e.backColor = c.colour;
    });
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(f.glBackColor[i], c.back[static_cast<size_t>(i)]) << i;
    const std::array<int, 3> corner = Pixel(2, 2);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(corner[static_cast<size_t>(i)], c.back[static_cast<size_t>(i)] * 255, 1.5) << i;
    Application->DestroyForms();
  }
}

// Each kind goes into its list as the mode says; switching rebuilds the same objects in the other
// list, keeps the light and moves the check mark. Hidden objects are built invisible.
TEST_F(GlPlayerTest, BuildsEachKindIntoItsListInBothModes) {
  TMainForm& f = Play([](Engine& e) {
    Points(e);
    AllKinds(e);
  });
  struct Mode {
    TMenuItem* item;
    size_t objects, blended;
  };
  // 5 points, 2 lines, the filled face and the circle are opaque; the open face always blended;
  // the sphere and the cone follow the mode.
  for (const Mode& m : {Mode{f.N12, 11, 1}, Mode{f.N13, 9, 3}, Mode{f.N12, 11, 1}}) {
    m.item->Click();
    EXPECT_EQ(f.glObjects.size(), m.objects);
    EXPECT_EQ(f.glBlendObjects.size(), m.blended);
    EXPECT_EQ(f.glScene->objectList.size(), m.objects);
    EXPECT_EQ(f.glScene->blendList.size(), m.blended);
    EXPECT_EQ(f.glTexts.size(), 8u);  // points, lines, the circle
    EXPECT_EQ(f.glScene->lightList.size(), 1u);
    EXPECT_EQ(f.N12->Checked, m.item == f.N12);
    EXPECT_EQ(f.N13->Checked, m.item == f.N13);
  }
  EXPECT_EQ(Built(model::otLine, "AB").object->kind, glplayer::okFrustum);
  EXPECT_EQ(Built(model::otLine, "BC").object->kind, glplayer::okLine);
  EXPECT_EQ(Built(model::otLine, "BC").object->stipplePattern, 0x8888);
  EXPECT_EQ(Built(model::otPoint, "A").object->visible, 0);
  EXPECT_EQ(Built(model::otPoint, "A").label->visible, 0);
  EXPECT_EQ(Built(model::otPoint, "B").label->visible, 1);
  EXPECT_TRUE(Built(model::otPlane, "BCD").object->blended);
  EXPECT_FALSE(Built(model::otPlane, "ABC").object->blended);
  // A black sphere and cone show in the solid colour.
  EXPECT_EQ(Built(model::otSphere, "球").object->color, (glplayer::Vec3{0, 0, 1}));
  // Many switches leave exactly one build behind (the leak checker sees the rest freed).
  for (int i = 0; i < 1000; ++i) (i % 2 ? f.N12 : f.N13)->Click();
  EXPECT_EQ(f.built.size(), 11u + 1u);
  host.ProcessMessages();
  EXPECT_GT(f.frames, 1);
}

// The update follows the model: a moved point with its label one unit off on every axis, a hidden
// one with its label, a ring's radius, and the open faces' colour; each label follows its own
// object even when two labels read the same.
TEST_F(GlPlayerTest, TheUpdateCarriesTheModelIntoTheScene) {
  TMainForm& f = Play([](Engine& e) {
    Points(e);
    AllKinds(e);
    e.dotPool[0]->visible = 1;
    e.dotPool[4]->labelText = "B";  // E's label reads as B's
  });
  Engine::dot& b = *f.dotPool[1];
  Engine::dot& e = *f.dotPool[4];
  b.x = 2;
  e.x = 8;
  f.dotPool[2]->visible = 0;
  f.glTransparentColor[0] = 1;
  f.yuanPool[0]->radius = 10;
  f.DataUpdate();
  const glplayer::BuiltObject& bb = Built(model::otPoint, "B");
  const glplayer::BuiltObject& eb = Built(model::otPoint, "E");
  EXPECT_FLOAT_EQ(bb.object->vertices[0][0], 3.0f);
  EXPECT_FLOAT_EQ(bb.label->textPos[0], 4.0f);
  EXPECT_FLOAT_EQ(eb.label->textPos[0], 13.0f);
  EXPECT_FLOAT_EQ(eb.label->textPos[1], 7.0f);
  EXPECT_EQ(Built(model::otPoint, "C").object->visible, 0);
  EXPECT_EQ(Built(model::otPoint, "C").label->visible, 0);
  EXPECT_FLOAT_EQ(Built(model::otCircle, "圆").object->outerRadius, 15.0f);
  EXPECT_EQ(Built(model::otPlane, "BCD").object->color, (glplayer::Vec3{1, 0, 1}));
  host.ProcessMessages();
}

// Drags turn the scene 0.2° a pixel, horizontally by the folded X angle's half; the angles fold
// once a move. Zoom steps stop at their limits; auto-rotation adds 2° a tick without folding.
TEST_F(GlPlayerTest, DragsZoomsAndAutoRotation) {
  TMainForm& f = Play(Points);
  struct Drag {
    float xBefore;
    int dx, dy;
    float yAfter, xAfter;
  } drags[] = {
      {0, 10, 0, 2, 0},      {100, 10, 0, 2, 100},   {200, 10, 0, 358, 200}, {300, 10, 0, 358, 300},
      {270, 10, 0, 2, 270},  {560, 10, 0, 358, 200}, {359, 0, 10, 0, 1},     {1, 0, -10, 0, 359},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.xBefore);
    f.glScene->viewAngle = {d.xBefore, 0, 0};
    f.FormMouseDown(&f, mbMiddle, 0, 100, 100);
    f.FormMouseMove(&f, 0, 100 + d.dx, 100 + d.dy);
    f.FormMouseUp(&f, mbMiddle, 0, 100 + d.dx, 100 + d.dy);
    EXPECT_NEAR(f.glScene->viewAngle[1], d.yAfter, 1e-3);
    EXPECT_NEAR(f.glScene->viewAngle[0], d.xAfter, 1e-3);
    f.FormMouseMove(&f, 0, 300, 300);  // no drag after the release
    EXPECT_NEAR(f.glScene->viewAngle[1], d.yAfter, 1e-3);
  }

  int in = 0, out = 0;
  for (int i = 0; i < 40; ++i, ++in) {
    const float before = f.glScene->viewScale[0];
    f.N1->Click();
    if (f.glScene->viewScale[0] == before) break;
  }
  EXPECT_EQ(in, 12);
  EXPECT_NEAR(f.glScene->viewScale[0], 3.2f, 1e-4);
  f.glScene->viewScale = {2, 2, 2};
  for (int i = 0; i < 60; ++i, ++out) {
    const float before = f.glScene->viewScale[0];
    f.N2->Click();
    if (f.glScene->viewScale[0] == before) break;
  }
  EXPECT_EQ(out, 19);
  EXPECT_NEAR(f.glScene->viewScale[0], 0.1f, 1e-4);

  f.glScene->viewAngle = {350, 0, 0};
  f.N5->Click();  // 绕X轴旋转 > 正转
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_FALSE(f.N14->Enabled);
  host.Advance(1200);
  EXPECT_NEAR(f.glScene->viewAngle[0], 374, 1e-3);  // twelve ticks, not folded
  f.N9->Click();
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(f.N14->Enabled);
}

// A, S and the space key; the wheel's notches.
TEST_F(GlPlayerTest, KeysAndWheel) {
  TMainForm& f = Play(Points);
  uint16_t key = 65;
  f.FormKeyDown(&f, key, 0);
  EXPECT_NEAR(f.glScene->viewScale[0], 2.1f, 1e-5);
  key = 83;
  f.FormKeyDown(&f, key, ssShift);
  f.FormKeyDown(&f, key, 0);
  EXPECT_NEAR(f.glScene->viewScale[0], 1.9f, 1e-5);
  bool handled = false;
  f.MouseWheel(0, 120, {10, 10});
  EXPECT_NEAR(f.glScene->viewScale[0], 2.0f, 1e-5);
  f.FormMouseWheelDown(&f, 0, {10, 10}, handled);
  EXPECT_NEAR(f.glScene->viewScale[0], 1.9f, 1e-5);
  f.N3->Click();
  key = 32;
  f.FormKeyDown(&f, key, 0);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_EQ(key, 32);  // passed on unchanged
}

// Shown, active buttons in device slots 2, 5 and 7: N15 takes the first, items "a5" and "a7" the
// others; each runs the program of its own button.
TEST_F(GlPlayerTest, AutoButtonItemsRunTheirOwnButtons) {
  TMainForm& f = Play([](Engine& e) {
    Points(e);
    auto text = [&e](const char* name) { model::testing::LoggedFigure(e).TextBox(name, -1).boundVar = -1; };
    text("t0");
    text("t1");
    model::testing::AddButton(e, "隐A", 0, {"隐藏(A)"});
    text("t3");
    model::testing::AddButton(e, "不显示", 0, {"隐藏(E)"});
    e.fxblPool[4]->visible = 0;  // a hidden button gets no item
    model::testing::AddButton(e, "隐B", 0, {"隐藏(B)"});
    text("t6");
    model::testing::AddButton(e, "隐C", 0, {"隐藏(C)"});
  });
  ASSERT_TRUE(host.Messages.empty());
  ASSERT_EQ(f.N14->Count(), 4);
  EXPECT_EQ(f.N14->Items(0), f.N16);
  EXPECT_EQ(f.N14->Items(1), f.N15);
  EXPECT_EQ(f.N15->Caption, f.fxblPool[2]->text);
  EXPECT_EQ(f.N14->Items(2)->Name, "a5");
  EXPECT_EQ(f.N14->Items(3)->Name, "a7");
  EXPECT_EQ(f.N14->Items(3)->Caption, f.fxblPool[7]->text);
  f.N14->Items(2)->Click();
  EXPECT_EQ(f.dotPool[1]->visible, 0);  // B
  EXPECT_EQ(f.dotPool[0]->visible, 1);
  EXPECT_EQ(Built(model::otPoint, "B").object->visible, 0);
  f.N15->Click();
  EXPECT_EQ(f.dotPool[0]->visible, 0);  // A
  f.N14->Items(3)->Click();
  EXPECT_EQ(f.dotPool[2]->visible, 0);  // C
  EXPECT_EQ(f.dotPool[4]->visible, 1);
}

// The right button during an auto-rotation: 停止 first (the point animation stops for good), the
// menu at the pointer, the rotation on again afterwards, then the chosen command, so that 停止
// chosen there leaves it stopped.
TEST_F(GlPlayerTest, RightButtonPausesTheRotationAndRunsTheChoiceAfter) {
  TMainForm& f = Play(Points);
  struct Case {
    const char* what;
    TMenuItem* TMainForm::*choice;  // nullptr: the menu closes with nothing chosen
    bool rotating;
  } cases[] = {{"nothing chosen", nullptr, true}, {"停止", &TMainForm::N9, false}, {"放大", &TMainForm::N1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.N7->Click();
    f.animTimerEnabled = true;
    f.Timer3->SetEnabled(true);
    bool rotatingInMenu = true, animatingInMenu = true;
    if (c.choice) {
      host.PopupChoice = [&](TPopupMenu&) {
        rotatingInMenu = f.Timer1->Enabled();
        animatingInMenu = f.Timer3->Enabled();
        (f.*c.choice)->Click();
      };
    } else {
      host.PopupChoice = [&](TPopupMenu&) {
        rotatingInMenu = f.Timer1->Enabled();
        animatingInMenu = f.Timer3->Enabled();
      };
    }
    host.Popups.clear();
    f.FormMouseDown(&f, mbRight, 0, 30, 40);
    ASSERT_EQ(host.Popups.size(), 1u);
    EXPECT_EQ(host.Popups[0].Menu, f.PopupMenu1);
    EXPECT_FALSE(rotatingInMenu);
    EXPECT_FALSE(animatingInMenu);
    EXPECT_EQ(f.Timer1->Enabled(), c.rotating);
    EXPECT_EQ(f.N14->Enabled, !c.rotating);
    EXPECT_FALSE(f.Timer3->Enabled());
    f.N9->Click();
  }
  // Without a rotation the menu simply opens; a chosen command runs.
  host.Popups.clear();
  host.PopupChoice = [&](TPopupMenu&) { f.N3->Click(); };
  f.FormMouseDown(&f, mbRight, 0, 30, 40);
  EXPECT_EQ(host.Popups.size(), 1u);
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_EQ(f.turnMode, 1);
}

// 环境设置: 确定 applies the dialog's values to the background and the light; 取消 changes nothing.
TEST_F(GlPlayerTest, SettingsApplyOnlyWhenConfirmed) {
  TMainForm& f = Play(Points);
  const auto clear = f.glScene->clearColor;
  host.ExpectModal<glplayer::TForm2>([](glplayer::TForm2& d) {
    d.ScrollBar1->SetPosition(128);
    d.ScrollBar10->SetPosition(9);
    d.SpeedButton2->Click();
  });
  f.N10->Click();
  EXPECT_EQ(f.glScene->clearColor, clear);
  EXPECT_FLOAT_EQ(f.glLightLevel, 0.3f);
  host.ExpectModal<glplayer::TForm2>([](glplayer::TForm2& d) {
    d.ScrollBar1->SetPosition(128);
    d.ScrollBar10->SetPosition(9);
    d.SpeedButton1->Click();
  });
  f.N10->Click();
  EXPECT_FLOAT_EQ(f.glScene->clearColor[0], 128 / 255.0f);
  EXPECT_FLOAT_EQ(f.glLight->lightDiffuse[0], 0.9f);
  EXPECT_FLOAT_EQ(f.glLight->lightSpecular[2], 0.9f);
  EXPECT_TRUE(host.Failures.empty());
  host.ProcessMessages();
  EXPECT_NEAR(Pixel(2, 2)[0], 128, 1.5);
}

// The animation runs on Timer3 at 100 ms; the program waits for it; the last tick recomputes,
// updates and counts; the point's sphere and label end where the point does.
TEST_F(GlPlayerTest, AnimationTicksMoveTheSceneAndEnd) {
  TMainForm& f = Play([](Engine& e) {
    Points(e);
    model::testing::AddButton(e, "走", 0, {"移动(B,E,1)", "隐藏(C)"});
  });
  const uint64_t start = host.Now();
  f.N15->Click();
  EXPECT_FALSE(f.Timer3->Enabled());
  EXPECT_GT(f.animTicks, 0);
  EXPECT_EQ(host.Now() - start, static_cast<uint64_t>(f.animTicks) * 100);
  EXPECT_FLOAT_EQ(f.dotPool[1]->y, 4.0f);
  EXPECT_FLOAT_EQ(Built(model::otPoint, "B").object->vertices[0][1], 6.0f);
  EXPECT_FLOAT_EQ(Built(model::otPoint, "B").label->textPos[1], 7.0f);
  EXPECT_EQ(Built(model::otPoint, "C").object->visible, 0);
}

// A left press stops the animation where it is; the middle one does not.
TEST_F(GlPlayerTest, ALeftPressStopsTheAnimation) {
  TMainForm& f = Play(Points);
  for (auto [button, stops] : {std::pair{mbMiddle, false}, {mbLeft, true}}) {
    f.animTimerEnabled = true;
    f.Timer3->SetEnabled(true);
    f.FormMouseDown(&f, button, 0, 5, 5);
    f.FormMouseUp(&f, button, 0, 5, 5);
    EXPECT_EQ(f.Timer3->Enabled(), !stops);
  }
}

// The engine's differences in programs: 启动时钟 only sets t to 0 and starts nothing; 暂停时钟,
// 停止时钟 and 恢复原状 change nothing; 关闭 closes the window once the remaining lines ran.
TEST_F(GlPlayerTest, ClockRestoreAndCloseStatements) {
  TMainForm& f = Play([](Engine& e) {
    Points(e);
    model::testing::AddButton(e, "钟", 0, {"启动时钟", "暂停时钟", "停止时钟", "恢复原状", "隐藏(A)"});
    model::testing::AddButton(e, "关", 0, {"关闭", "简单发声", "隐藏(B)"});
  });
  f.vars.items[0].value = "7";
  f.N15->Click();
  EXPECT_EQ(f.vars.items[0].value, "0");
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer3->Enabled());
  EXPECT_EQ(f.runState, 0);
  EXPECT_EQ(f.dotPool[0]->visible, 0);  // 恢复原状 put nothing back
  EXPECT_EQ(Built(model::otPoint, "A").object->visible, 0);
  EXPECT_TRUE(host.Messages.empty());

  f.N14->Items(2)->Click();
  EXPECT_EQ(host.Beeps, 1);
  EXPECT_EQ(f.dotPool[1]->visible, 0);
  EXPECT_TRUE(host.QuitRequested);
}

// A GL view that cannot draw says why, in the words of each failure, and the window stays at
// "Loading" with no scene.
TEST_F(GlPlayerTest, AViewThatCannotDrawSaysWhy) {
  struct Case {
    gl::GLFailure failure;
    std::vector<std::string> messages;
  } cases[] = {
      {gl::GLFailure::NoPixelFormat, {"选择像素模式失败", "严重错误，无法设置像素格式"}},
      {gl::GLFailure::NoContext, {":-)~ hrc == NULL"}},
      {gl::GLFailure::NotCurrent, {"Could not MakeCurrent"}},
  };
  const std::string file = Package(DocumentBytes(Points));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    host.Messages.clear();
    form = Application->CreateForm<TMainForm>(file);
    form->GLView1->AdoptSurface(std::make_unique<gl::FailedSurface>(*form->GLView1, c.failure));
    form->Show();
    host.Advance(50);
    EXPECT_EQ(MessageTexts(), c.messages);
    if (c.failure == gl::GLFailure::NoPixelFormat) {
      EXPECT_EQ(host.Messages[0].Caption, "Error");
    }
    EXPECT_EQ(form->glScene, nullptr);
    EXPECT_TRUE(form->Label1->Visible);
    form->N13->Click();
    form->N1->Click();
    EXPECT_EQ(form->glScene, nullptr);
    Application->DestroyForms();
  }
}

// 退出 while a program waits for its move: the wait ends at once, the program's remaining lines
// run, and nothing touches the scene after the window has gone.
TEST_F(GlPlayerTest, ExitDuringAWaitEndsTheWait) {
  TMainForm& f = Play([](Engine& e) {
    Points(e);
    model::testing::AddButton(e, "慢", 0, {"移动(B,E,50)", "隐藏(C)"});
  });
  auto* exit = new TTimer(&f);
  exit->SetInterval(250);
  exit->OnTimer = [&f, exit](TObject*) {
    exit->SetEnabled(false);
    f.N18->Click();
  };
  const uint64_t start = host.Now();
  f.N15->Click();
  EXPECT_LE(host.Now() - start, 500u);
  EXPECT_TRUE(host.QuitRequested);
  EXPECT_EQ(f.dotPool[2]->visible, 0);
  EXPECT_FALSE(f.Timer3->Enabled());
  Application->DestroyForms();
}

// A document at table capacity: every object built, its frame drawn, everything freed with the
// window (the sanitizers watch).
TEST_F(GlPlayerTest, ACapacityDocumentPlays) {
  const std::string bytes = test_support::DocumentOf(*test_support::FullDocument()).Text();
  TMainForm& f = Start(Package(bytes));
  ASSERT_TRUE(host.Messages.empty()) << MessageTexts()[0];
  ASSERT_NE(f.glScene, nullptr);
  EXPECT_GE(f.built.size(), 2000u);
  EXPECT_EQ(f.frames, 1);
  f.N12->Click();
  f.DataUpdate();
  host.ProcessMessages();
  EXPECT_EQ(f.frames, 2);
}

// What the frame shows: a point at its place, moving outward as the scene zooms; a point inside a
// sphere hidden by it in 遮挡式 and showing through it in 半透明式.
TEST_F(GlPlayerTest, TheFrameShowsPointsZoomAndTheSolidModes) {
  TMainForm& f = Play([](Engine& e) {
    Points(e);
    model::testing::LoggedFigure(e).Sphere("球", "A", "B");
    e.qiuPool[0]->colorR = 255;  // a red sphere of radius 4 around A
  });
  const int cx = kWidth / 2, cy = kHeight / 2;
  auto dark = [&](int x, int y) {
    const auto p = Pixel(x, y);
    return p[0] < 40 && p[1] < 40 && p[2] < 40;
  };
  // B (4, 0, 0): 6 scene units right of the centre, 10 pixels a unit at the view scale 2 → 120.
  f.N12->Click();
  host.ProcessMessages();
  EXPECT_TRUE(dark(cx + 120, cy));
  EXPECT_FALSE(dark(cx + 110, cy - 40));
  for (int i = 0; i < 5; ++i) f.N1->Click();  // view scale 2.5 → 150
  host.ProcessMessages();
  EXPECT_TRUE(dark(cx + 150, cy));
  EXPECT_FALSE(dark(cx + 120, cy));
  // A (black) at the centre: hidden by the opaque sphere, which looks there as it does beside it;
  // seen through the translucent one, which adds its colour to what lies behind, so darker there
  // than beside it, where the grey background lies behind.
  for (int i = 0; i < 5; ++i) f.N2->Click();
  auto sum = [](const std::array<int, 3>& p) { return p[0] + p[1] + p[2]; };
  host.ProcessMessages();
  EXPECT_GT(Pixel(cx, cy)[0], 100);
  EXPECT_NEAR(sum(Pixel(cx, cy)), sum(Pixel(cx + 12, cy)), 30);
  f.N13->Click();
  host.ProcessMessages();
  EXPECT_LT(sum(Pixel(cx, cy)), sum(Pixel(cx + 12, cy)) - 30);
}
