// The main window's start-up, shutdown, menus and tool bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/help_forms.h"
#include "editor/plugin_forms.h"
#include "editor/program_forms.h"
#include "editor/measure_forms.h"
#include "editor/variable_forms.h"
#include "editor/netset_form.h"
#include "editor/vrml_forms.h"
#include "editor_fixture.h"
#include "editing/managers.h"
#include "editing/plot_points.h"
#include "editing/transform_dialogs.h"
#include "formula/formula_editor.h"
#include "formula/matrix_entry.h"
#include "formula/palette.h"
#include "view/property_dialogs.h"
#include "model/lookup.h"

using namespace forms;

namespace {

std::vector<std::string> Captions(const TMenuItem* menu) {
  std::vector<std::string> out;
  for (const TMenuItem* item : menu->ItemList()) out.push_back(item->Caption);
  return out;
}

}  // namespace

// Started without arguments: an empty document (the fixed objects, "t" and the two event programs),
// the title alone, the timers stopped, the buffers made and the first drawing done.
TEST_F(EditorTest, StartsWithAnEmptyDocument) {
  TMainForm& f = Start();
  EXPECT_EQ(Application->MainForm, &f);
  EXPECT_EQ(f.Caption, "立体几何");
  EXPECT_EQ(f.appDir, Path(""));
  EXPECT_EQ(f.firstShow, 0);

  EXPECT_EQ(f.dotCount, 0);
  EXPECT_EQ(f.lineCount, 0);
  EXPECT_EQ(f.mianCount, 0);
  EXPECT_EQ(model::FindDot(f, "原点"), 999);
  EXPECT_EQ(model::FindMian(f, "XY面"), 997);
  EXPECT_EQ(f.vars.count, 1);
  EXPECT_EQ(f.vars.items[0].name, "t");
  EXPECT_EQ(f.cxCount, 2);

  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_EQ(f.Timer1->Interval(), 100);
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(f.Timer2->Interval(), 50);
  EXPECT_TRUE(f.N140->Checked);
  EXPECT_FALSE(f.N141->Checked);
  EXPECT_TRUE(f.N82->Checked);
  EXPECT_TRUE(f.N136->Checked);
  EXPECT_TRUE(f.SpeedButton13->Down());

  ASSERT_NE(f.backBuffer, nullptr);
  EXPECT_EQ(f.backBuffer->Width(), 800);
  EXPECT_EQ(f.backBuffer->Height(), 600);
  EXPECT_EQ(f.mainView.bitmap, &f.Image1->Picture);
  EXPECT_EQ(f.viewWidth, 800);
  EXPECT_EQ(f.originX, 400);
  EXPECT_EQ(f.originY, 300);
  EXPECT_EQ(f.sideOriginX1, f.sideWidth / 2);
  EXPECT_EQ(f.sideOriginY3, f.sideHeight / 2);
  // The first drawing went onto the pictures, sized to their controls: the coordinate system of
  // the empty document shows in black on white.
  const draw::TBitmap& picture = f.Image1->Picture;
  ASSERT_EQ(picture.Width(), 800);
  ASSERT_EQ(picture.Height(), 600);
  int black = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) black += picture.Canvas().Pixel(x, y) == draw::clBlack;
  EXPECT_GT(black, 100);
  EXPECT_EQ(picture.Canvas().Pixel(5, 5), draw::clWhite);
  EXPECT_EQ(f.Image2->Picture.Width(), f.Image2->Width);

  for (const TMenuItem* item : f.FileItems) EXPECT_FALSE(item->Visible);
  EXPECT_TRUE(f.helpTexts.Empty());  // no help.txt in this folder
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_TRUE(host.Failures.empty());
}

// Each "其它..." menu holds the screen's fonts in reverse order, the designed item first.
TEST_F(EditorTest, FontMenusListTheScreenFontsInReverse) {
  host.Fonts = {"F0", "F1", "F2"};
  TMainForm& f = Start();
  const std::vector<std::string> reversed = {"F2", "F1", "F0"};
  EXPECT_EQ(Captions(f.N204), reversed);
  EXPECT_EQ(Captions(f.N234), reversed);
  EXPECT_EQ(f.N204->Items(0), f.N205);
  EXPECT_EQ(f.N234->Items(0), f.N235);
}

// The start-up steps belong to the first show: neither a later show nor New runs them again.
TEST_F(EditorTest, StartUpStepsRunOnce) {
  host.Fonts = {"F0", "F1", "F2"};
  TMainForm& f = Start();
  core::TStringList recent;
  recent.Add("/x/a.qv3");
  ASSERT_TRUE(recent.SaveToFile(Path("usedfile.kel")));

  f.N16Click(f.N16);
  EXPECT_EQ(f.firstShow, 0);
  f.Hide();
  f.Show();
  EXPECT_EQ(f.N204->Count(), 3);
  EXPECT_FALSE(f.FileItems[0]->Visible);
}

// The dialog windows are made with the window, once, in the order of the start-up list, and stay
// hidden until a command shows them.
TEST_F(EditorTest, DialogWindowsAreMadeOnceInStartUpOrder) {
  TMainForm& f = Start();
  const std::vector<TForm*> expected = {
      f.PyForm,      f.MdForm,     f.SfForm,     f.DlForm,     f.BlForm,     f.JsForm,     f.XzForm,     f.MiansxForm, f.YddForm,      f.DhForm,
      f.NameForm,    f.CxForm,     f.GcForm,     f.HideManForm, f.SelManForm, f.SyForm,      f.ThForm,
      f.MdsfForm,    f.OLHelpForm, f.JxForm,     f.ButtonForm, f.DianForm,   f.AboutForm,    f.YuantaiForm,
      f.YuanzuiForm, f.ZtcjForm, f.VRMLSetForm, f.Netset, f.formularymain, f.operationbuttonform, f.marrangform, f.dimension};
  std::vector<TForm*> made;
  for (TComponent* c : f.Components())
    if (auto* dialog = dynamic_cast<TForm*>(c)) made.push_back(dialog);
  EXPECT_EQ(made, expected);
  for (TForm* dialog : made) EXPECT_FALSE(dialog->Visible) << dialog->Name;
  // The transform dialogs look variables up in the window's own engine.
  const model::Engine* engine = &f;
  const std::vector<TTransformDialog*> transforms = {f.PyForm, f.SfForm, f.XzForm, f.JxForm};
  for (TTransformDialog* dialog : transforms) EXPECT_EQ(dialog->engine, engine) << dialog->Name;
  // 描点 shows the window's own 替换 and 缩放 dialogs.
  EXPECT_EQ(f.MdForm->ThForm, f.ThForm);
  EXPECT_EQ(f.MdForm->MdsfForm, f.MdsfForm);
}

// A reset puts the window's marks, timers and select button back in step with the engine.
TEST_F(EditorTest, ResetMirrorsTheEngineInTheWindow) {
  TMainForm& f = Start();
  f.Timer1->SetEnabled(true);
  f.Timer2->SetEnabled(true);
  f.N140->Checked = false;
  f.N141->Checked = true;
  f.N82->Checked = false;
  f.SpeedButton19->SetDown(true);

  model::clearqj(f);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_TRUE(f.N140->Checked);
  EXPECT_FALSE(f.N141->Checked);
  EXPECT_TRUE(f.N82->Checked);
  EXPECT_TRUE(f.SpeedButton13->Down());
  EXPECT_FALSE(f.SpeedButton19->Down());
}

// Closing an unchanged document asks nothing; the window writes the recent-files list (created when
// missing), stops the timers and frees the fixed objects and the back buffer.
TEST_F(EditorTest, CloseWithoutChangesAsksNothingAndTidiesUp) {
  TMainForm& f = Start();
  f.AddRecentFile("/x/b.qv3");
  f.N18Click(f.N18);
  EXPECT_FALSE(f.Visible);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.dotPool[model::kOriginSlot], nullptr);
  EXPECT_EQ(f.linePool[model::kAxisXSlot], nullptr);
  EXPECT_EQ(f.backBuffer, nullptr);
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(ReadBytes(Path("usedfile.kel")), "/x/b.qv3\r\n");
}

// Designer names, captions, shortcut keys and hints; the items and buttons whose command applies at
// start are enabled, those that wait for a selection or run mode, and those the editor has no
// command for, are not.
TEST_F(EditorTest, MenuItemsAndToolButtonsCarryTheirNamesAndCaptions) {
  TMainForm& f = Start();
  EXPECT_EQ(Captions(f.MainMenu1->Items), (std::vector<std::string>{"文件(&F)", "编辑(&E)", "显示(&X)", "视图(&V)",
                                                                     "作图(&T)", "变换(&B)", "度量(&D)", "程序(&P)",
                                                                     "运行(&R)", "帮助(&H)", "网络(&N)"}));
  EXPECT_FALSE(f.N7->Visible);  // 网络 is hidden

  struct Item {
    const char* name;
    const char* caption;
    const char* shortCut;
    bool enabled;
  };
  const Item items[] = {
      {"N16", "新建(&N)", "Ctrl+N", true},         {"O2", "打开(&O)", "Ctrl+O", true},
      {"S1", "保存(&S)", "Ctrl+S", true},          {"A1", "另存为(&A)", "", true},
      {"R2", "重新打开(&R)", "", true},            {"N18", "退出(&Q)", "", true},
      {"N45", "打开一个新窗口", "", true},         {"H2", "帮助(&H)", "", true},
      {"N223", "在线帮助系统(&O)", "", true},      {"N8", "关于", "", true},
      {"Z2", "访问软件主页(&Z)", "", true},        {"N10", "软件最新更新(&N)", "", true},
      {"O1", "写信给作者(&E)", "", true},          {"N33", "基本", "", true},
      {"N53", "帮助", "", true},                   {"A3", "自动按钮(&A)", "", true},
      {"N22", "生成可执行文件(&E)", "", true},     {"OpenGL1", "生成OpenGL动画", "", true},
      {"D1", "删除(&D)", "Del", false},            {"N192", "复制到外部(&C)", "Ctrl+C", true},
      {"N101", "显示/隐藏", "", false},            {"Y4", "隐藏(&H)", "Ctrl+H", true},
      {"N82", "坐标显示", "", true},               {"N140", "斜二测", "", true},
      {"X7", "线段(&X)", "Ctrl+L", false},         {"S5", "射线(&S)", "Ctrl+Alt+R", false},
      {"N20", "平移(&P)", "Ctrl+F5", false},       {"W1", "取消向量标记(&W)", "", false},
      {"C3", "长度(&C)", "Ctrl+E", false},         {"N134", "计算(&S)", "Ctrl+F3", true},
      {"N49", "变量编辑器(&L)", "F3", true},       {"N78", "系统时钟事件程序", "Ctrl+A", true},
      {"S2", "开始(&K)", "F9", true},             {"T1", "停止(&T)", "F12", false},
      {"N109", "停止时钟(&O)", "F8", false},       {"N174", "隐藏管理器", "", true},
      {"D2", "删除", "", false},                   {"N23", "属性", "", false},
  };
  for (const Item& it : items) {
    SCOPED_TRACE(it.name);
    auto* item = dynamic_cast<TMenuItem*>(f.FindComponent(it.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption, it.caption);
    EXPECT_EQ(item->ShortCut, it.shortCut);
    EXPECT_EQ(item->Enabled, it.enabled);
  }

  struct Button {
    const char* name;
    const char* caption;
    const char* hint;
    const char* bar;
    bool enabled;
  };
  const Button buttons[] = {
      {"SpeedButton7", "新建", "新建", "ToolBar2", true},
      {"SpeedButton6", "打开", "打开", "ToolBar2", true},
      {"SpeedButton5", "保存", "保存", "ToolBar2", true},
      {"SpeedButton8", "运行", "运行", "ToolBar2", true},
      {"SpeedButton29", "暂停", "暂停时钟", "ToolBar2", false},
      {"SpeedButton23", "输出动画", "停止时钟", "ToolBar2", false},
      {"SpeedButton13", "选取", "选中工具", "ToolBar3", true},
      {"SpeedButton18", "平面", "面工具", "ToolBar3", true},
      {"SpeedButton24", "插件", "作图插件", "ToolBar3", true},
      {"SpeedButton31", "停止转动", "停止转动", "ToolBar3", false},
      {"SpeedButton9", "访问软件主页", "访问软件主页", "ToolBar4", true},
      {"SpeedButton28", "帮助", "帮助", "ToolBar4", true},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    auto* button = dynamic_cast<TSpeedButton*>(f.FindComponent(b.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption, b.caption);
    EXPECT_EQ(button->Hint, b.hint);
    EXPECT_EQ(button->Parent()->Name, b.bar);
    EXPECT_EQ(button->Enabled, b.enabled);
  }
  // The drawing tools are one group, of which one button is down.
  f.SpeedButton19->SetDown(true);
  EXPECT_FALSE(f.SpeedButton13->Down());

  // Every submenu opens, whatever the state of its items.
  auto submenusOpen = [](auto& self, const TMenuItem* menu) -> void {
    for (const TMenuItem* item : menu->ItemList())
      if (item->Count() > 0) {
        EXPECT_TRUE(item->Enabled) << item->Name;
        self(self, item);
      }
  };
  submenusOpen(submenusOpen, f.MainMenu1->Items);
}

// The tool-bar area's popup: each command flips its mark and shows or hides its bar. 帮助 starts
// marked over a hidden bar, so its first command leaves the bar hidden.
TEST_F(EditorTest, ToolBarTogglesShowAndHideTheirBars) {
  TMainForm& f = Start();
  const int height = f.ControlBar1->Height;
  EXPECT_FALSE(f.ToolBar4->Visible);

  f.N53->Click();
  EXPECT_FALSE(f.N53->Checked);
  EXPECT_FALSE(f.ToolBar4->Visible);
  f.N53->Click();
  EXPECT_TRUE(f.ToolBar4->Visible);
  EXPECT_EQ(f.ControlBar1->Height, height + f.ToolBar4->Height);

  f.N33->Click();
  EXPECT_FALSE(f.ToolBar2->Visible);
  EXPECT_EQ(f.ToolBar3->Top, 0);
  EXPECT_EQ(f.ControlBar1->Height, height);
  EXPECT_EQ(f.ScrollBox2->Top, f.ControlBar1->Height);  // the window is laid out again
}
