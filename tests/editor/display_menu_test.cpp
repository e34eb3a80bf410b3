// The 显示 menu, the drawing surface's popup and the style boxes of the tool bar, driven through
// the main window's items and boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/mixed_figure.h"
#include "editor_fixture.h"
#include "view/property_dialogs.h"

using namespace forms;
using testfigure::AllKinds;
using testfigure::ChangedKinds;
using testfigure::Kind;
using testfigure::OrdinaryKinds;
using testfigure::Select;
using testfigure::Snapshot;

namespace {

class DisplayMenuTest : public EditorTest {
 protected:
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    testfigure::AddMixedFigure(f);
    return f;
  }
  // Marks the drawing surface; a redraw paints over the mark.
  void Mark() { form->Image1->Picture.Canvas().SetPixel(5, 5, draw::clRed); }
  bool Redrawn() const { return form->Image1->Picture.Canvas().Pixel(5, 5) != draw::clRed; }

  // The names of the enabled items among `items`, joined with " ".
  static std::string Enabled(std::initializer_list<TMenuItem*> items) {
    std::string out;
    for (TMenuItem* item : items)
      if (item->Enabled) out += (out.empty() ? "" : " ") + item->Name;
    return out;
  }
};

struct HandlerCase {
  const char* item;     // clicked item
  const char* changed;  // kinds whose records change
  int counted;
  bool redraws;
};

}  // namespace

// Each item over a selection of every kind: the kinds it changes, the count and the redraw.
TEST_F(DisplayMenuTest, ItemsActOnTheSelection) {
  const HandlerCase cases[] = {
      {"N61", "point line circle", 1, true},
      {"N76", "point line circle", 1, true},
      {"N62", "", 1, true},
      {"N44", "", 1, true},
      {"X4", "point line circle", 1, true},
      {"B2", "", 1, true},
      {"Y4", "point line plane circle solid sphere device", 1, true},
      {"N39", "point line plane circle solid sphere device", 1, true},
      {"N59", "", 1, true},
      {"N37", "", 1, true},
      {"N89", "", 1, true},
      {"N73", "point", 1, true},
      {"N88", "point", 1, true},
      {"N14", "line", 1, true},
      {"N29", "", 1, true},
      {"N30", "", 1, true},
      {"N31", "line", 1, true},
      {"N161", "point line circle", 1, true},
      {"N162", "device", 1, true},
      {"N226", "point line circle", 1, true},
      {"N230", "point line circle", 1, true},
      {"N197", "device", 1, true},
      {"N201", "device", 1, true},
      {"N225", "", 0, true},
      {"N233", "", 0, true},
      {"N410", "line", 1, true},
      {"N64", "", 0, true},
      {"N115", "", 0, true},
      {"N510", "line", 1, true},
      {"N128", "point", 1, true},
      {"N116", "", 0, true},
      {"N82", "", 0, true},
      {"N141", "", 0, true},
      {"N140", "", 0, true},
      {"N80", "", 0, false},
      {"N93", "", 0, false},
      {"N136", "", 0, false},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.item);
    TMainForm& f = StartWithFigure();
    auto* item = dynamic_cast<TMenuItem*>(f.FindComponent(c.item));
    ASSERT_NE(item, nullptr);
    Select(f, OrdinaryKinds());
    const auto before = Snapshot(f);
    f.modifiedCount = 0;
    Mark();
    item->Click();
    EXPECT_EQ(ChangedKinds(before, Snapshot(f)), c.changed);
    EXPECT_EQ(f.modifiedCount, c.counted);
    EXPECT_EQ(Redrawn(), c.redraws);
    EXPECT_TRUE(host.Messages.empty());
    Application->DestroyForms();
  }
}

struct EnablingCase {
  const char* name;
  std::vector<Kind> selection;
  const char* menu;   // enabled among Y4 N61 N62 Q1 N14 N29 N30 N31 N37 N73
  const char* popup;  // enabled among N39 N44 N76 N85 N88 N89 D2 N23
};

// Opening 显示 and the popup enables their items from the selection.
TEST_F(DisplayMenuTest, MenusEnableTheirItemsFromTheSelection) {
  const Kind A{"point", model::otPoint, 0}, B{"point", model::otPoint, 1}, L{"line", model::otLine, 0},
      P{"plane", model::otPlane, 0}, C{"circle", model::otCircle, 0}, S{"solid", model::otSolid, 0},
      Q{"sphere", model::otSphere, 0}, D{"device", model::otDevice, 0};
  const EnablingCase cases[] = {
      {"empty", {}, "", "N23"},
      {"one point", {A}, "Y4 N61 N62 Q1 N37 N73", "N39 N44 N76 N85 N88 N89 D2 N23"},
      {"two points", {A, B}, "Y4 N61 N62 N37 N73", "N39 N44 N76 N88 N89 D2"},
      {"one line", {L}, "Y4 N61 N62 Q1 N14 N29 N30 N31", "N39 N44 N76 N85 D2"},
      {"one circle", {C}, "Y4 N61 N62 Q1", "N39 N44 N76 N85 D2"},
      {"one plane", {P}, "Y4", "N39 D2 N23"},
      {"solid and sphere", {S, Q}, "Y4", "N39 D2"},
      {"one device", {D}, "Y4", "N39 D2 N23"},
      {"plane and line", {P, L}, "Y4 N61 N62 N14 N29 N30 N31", "N39 N44 N76 D2"},
  };
  TMainForm& f = StartWithFigure();
  for (const EnablingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Select(f, c.selection);
    f.N56->Click();
    EXPECT_EQ(Enabled({f.Y4, f.N61, f.N62, f.Q1, f.N14, f.N29, f.N30, f.N31, f.N37, f.N73}), c.menu);
    f.PopupMenu2->Popup(0, 0);
    EXPECT_EQ(Enabled({f.N39, f.N44, f.N76, f.N85, f.N88, f.N89, f.D2, f.N23}), c.popup);
    // The other items of 显示 stay enabled.
    EXPECT_EQ(Enabled({f.C5, f.X4, f.B2, f.N59, f.N82, f.N140}), "C5 X4 B2 N59 N82 N140");
  }
}

// Ctrl+H opens 显示 first: with a selection it hides; with none 隐藏 is disabled and nothing counts.
TEST_F(DisplayMenuTest, CtrlHHidesTheSelection) {
  TMainForm& f = StartWithFigure();
  Select(f, {{"line", model::otLine, 0}});
  EXPECT_TRUE(f.MainMenu1->DispatchShortCut("Ctrl+H"));
  EXPECT_EQ(f.linePool[0]->visible, 0);
  EXPECT_EQ(f.selCount, 0);
  EXPECT_EQ(f.modifiedCount, 1);
  f.MainMenu1->DispatchShortCut("Ctrl+H");
  EXPECT_FALSE(f.Y4->Enabled);
  EXPECT_EQ(f.modifiedCount, 1);
}

// The width box: anything but a whole number from 1 to 10 shows "你的输入有误", gives the box the
// focus and changes nothing; a good width goes to the selected lines, the default and the ticks.
TEST_F(DisplayMenuTest, LineWidthBoxChecksItsText) {
  TMainForm& f = StartWithFigure();
  Select(f, OrdinaryKinds());
  for (const char* bad : {"0", "11", "abc", "3.5", ""}) {
    SCOPED_TRACE(bad);
    host.Messages.clear();
    f.Edit1->SetFocus();
    f.ComboBox4->SetText(bad);
    f.ComboBox4Click(f.ComboBox4);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "你的输入有误");
    EXPECT_TRUE(f.ComboBox4->Focused());
    EXPECT_EQ(f.linePool[0]->width, 1);
    EXPECT_EQ(f.curLineWidth, 1);
    EXPECT_TRUE(f.N115->Checked);
  }
  host.Messages.clear();
  const std::array<TMenuItem*, 10> items = {f.N115, f.N211, f.N311, f.N411, f.N510,
                                            f.N610, f.N711, f.N812, f.N912, f.N105};
  for (int width = 1; width <= 10; ++width) {
    SCOPED_TRACE(width);
    f.ComboBox4->SetText(std::to_string(width));
    f.ComboBox4Click(f.ComboBox4);
    EXPECT_EQ(f.linePool[0]->width, width);
    EXPECT_EQ(f.curLineWidth, width);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->Checked, i == width - 1);
    EXPECT_TRUE(f.Edit1->Focused());
  }
  EXPECT_TRUE(host.Messages.empty());
  // Choosing from the list runs the same command.
  f.ComboBox4->ChooseItem(2);
  EXPECT_EQ(f.linePool[0]->width, 3);
}

// The line-form and point-form boxes fall back to their first text for a text they do not list;
// the menu items put their box's text in and follow the box.
TEST_F(DisplayMenuTest, FormBoxesAndItemsKeepInStep) {
  TMainForm& f = StartWithFigure();
  Select(f, OrdinaryKinds());
  f.N65->Click();  // 虚线-点划
  EXPECT_EQ(f.ComboBox2->Text(), "虚线(点划)");
  EXPECT_EQ(f.linePool[0]->lineForm, model::lfDashDot);
  EXPECT_TRUE(f.N65->Checked);
  EXPECT_FALSE(f.N64->Checked);

  f.ComboBox2->SetText("波浪线");
  f.ComboBox2Click(f.ComboBox2);
  EXPECT_EQ(f.ComboBox2->Text(), "自动");
  EXPECT_EQ(f.linePool[0]->lineForm, model::lfAuto);
  EXPECT_TRUE(f.N64->Checked);
  EXPECT_FALSE(f.N65->Checked);

  f.ComboBox2->ChooseItem(3);
  EXPECT_EQ(f.curLineForm, model::lfDash);
  EXPECT_TRUE(f.N410->Checked);

  f.N128->Click();
  EXPECT_EQ(f.ComboBox3->Text(), "实心点");
  EXPECT_EQ(f.dotPool[0]->pointForm, model::pfSolid);
  EXPECT_TRUE(f.N128->Checked);
  f.ComboBox3->SetText("方点");
  f.ComboBox3Click(f.ComboBox3);
  EXPECT_EQ(f.ComboBox3->Text(), "空心点");
  EXPECT_EQ(f.dotPool[1]->pointForm, model::pfHollow);
  EXPECT_TRUE(f.N116->Checked);
  EXPECT_FALSE(f.N128->Checked);
}

// Sizes tick one item; style items combine weight and toggles and tick from the result.
TEST_F(DisplayMenuTest, FontItemsSetTheDefaultsAndTheirTicks) {
  TMainForm& f = StartWithFigure();
  f.selCount = 0;
  f.N181->Click();
  EXPECT_EQ(f.labelFontSize, 18);
  EXPECT_TRUE(f.N181->Checked);
  EXPECT_FALSE(f.N1010->Checked);
  f.N710->Click();
  EXPECT_EQ(f.labelFontSize, 7);
  EXPECT_FALSE(f.N181->Checked);

  f.N231->Click();  // 删除线
  f.N227->Click();  // 斜体
  EXPECT_EQ(f.labelFontStyle, model::fsItalic | model::fsStrikeOut);
  EXPECT_TRUE(f.N227->Checked);
  EXPECT_FALSE(f.N225->Checked);
  EXPECT_TRUE(f.N231->Checked);
  f.N231->Click();
  EXPECT_EQ(f.labelFontStyle, model::fsItalic);
  EXPECT_FALSE(f.N231->Checked);
  f.N225->Click();  // 规则
  EXPECT_EQ(f.labelFontStyle, 0);
  EXPECT_TRUE(f.N225->Checked);

  f.N198->Click();  // 字体 > 粗斜体
  f.N200->Click();  // 字体 > 下划线
  EXPECT_EQ(f.deviceFontStyle, model::fsBold | model::fsItalic | model::fsUnderline);
  EXPECT_TRUE(f.N198->Checked);
  EXPECT_TRUE(f.N200->Checked);
  EXPECT_EQ(f.labelFontStyle, 0);  // the label font is apart
  f.N242->Click();
  EXPECT_EQ(f.deviceFontSize, 24);
  EXPECT_TRUE(f.N242->Checked);
  EXPECT_EQ(f.labelFontSize, 7);
}

// A screen font under 其它... becomes the default, shows on the font-name item, and the selection
// takes it; the font-name item then gives it to later selections.
TEST_F(DisplayMenuTest, ScreenFontItemsSetTheFontName) {
  host.Fonts = {"F0", "F1", "宋体"};
  TMainForm& f = StartWithFigure();
  Select(f, {{"point", model::otPoint, 0}});
  f.modifiedCount = 0;
  f.N234->Items(1)->Click();  // "F1"
  EXPECT_EQ(f.labelFontName, "F1");
  EXPECT_EQ(f.N233->Caption, "F1");
  EXPECT_EQ(f.dotPool[0]->labelFontName, "F1");
  EXPECT_EQ(f.modifiedCount, 1);

  Select(f, {{"line", model::otLine, 0}, {"device", model::otDevice, 0}});
  f.N233->Click();
  EXPECT_EQ(f.linePool[0]->labelFontName, "F1");
  EXPECT_EQ(f.fxblPool[0]->fontName, "宋体");
  EXPECT_EQ(f.modifiedCount, 2);

  f.N204->Items(2)->Click();  // "F0"
  EXPECT_EQ(f.deviceFontName, "F0");
  EXPECT_EQ(f.N203->Caption, "F0");
  EXPECT_EQ(f.fxblPool[0]->fontName, "F0");
  EXPECT_EQ(f.linePool[0]->labelFontName, "F1");
}

// 改变标签 fills the dialog with the label and its subscript and writes back only on OK.
TEST_F(DisplayMenuTest, ChangeLabelGoesThroughTheNameDialog) {
  TMainForm& f = StartWithFigure();
  Select(f, {{"circle", model::otCircle, 0}});
  host.ExpectModal<TNameForm>([](TNameForm& d) {
    EXPECT_EQ(d.Edit1->Text(), "L");
    EXPECT_EQ(d.Edit2->Text(), "0");
    d.Edit1->SetText("O");
    d.Edit2->SetText("1");
    d.Button1->Click();
  });
  Mark();
  f.Q1->Click();
  EXPECT_EQ(f.yuanPool[0]->labelText, "O");
  EXPECT_EQ(f.yuanPool[0]->labelSub, "1");
  EXPECT_EQ(f.modifiedCount, 1);
  EXPECT_TRUE(Redrawn());

  host.ExpectModal<TNameForm>([](TNameForm& d) {
    d.Edit1->SetText("X");
    d.Button2->Click();
  });
  f.N85->Click();
  EXPECT_EQ(f.yuanPool[0]->labelText, "O");
  EXPECT_EQ(f.modifiedCount, 1);

  // Two objects or a plane: no dialog.
  Select(f, {{"point", model::otPoint, 0}, {"point", model::otPoint, 1}});
  f.Q1Click(f.Q1);
  Select(f, {{"plane", model::otPlane, 0}});
  f.Q1Click(f.Q1);
  EXPECT_EQ(host.ModalForms.size(), 2u);
  EXPECT_TRUE(host.Failures.empty());
}

// The colour: with nothing selected it becomes the colour of new objects and of the swatch; with a
// selection only the selection takes it; Cancel changes nothing.
TEST_F(DisplayMenuTest, ColourGoesToTheDefaultOrTheSelection) {
  TMainForm& f = StartWithFigure();
  f.selCount = 0;
  host.AnswerColorDialog(std::nullopt);
  f.C5->Click();
  EXPECT_EQ(f.modifiedCount, 0);
  EXPECT_EQ(f.curColor, 0u);

  host.AnswerColorDialog(draw::TColor(0x0000FF00));
  f.C5->Click();
  EXPECT_EQ(f.curColor, 0x0000FF00u);
  EXPECT_EQ(f.ComboBox1->Color, 0x0000FF00u);
  EXPECT_EQ(f.modifiedCount, 1);

  Select(f, {{"sphere", model::otSphere, 0}});
  host.AnswerColorDialog(draw::TColor(0x00FF0000));
  f.ComboBox1->SetFocus();  // entering the swatch
  EXPECT_EQ(f.qiuPool[0]->colorB, 255);
  EXPECT_EQ(f.curColor, 0x0000FF00u);
  EXPECT_EQ(f.ComboBox1->Color, 0x0000FF00u);
  EXPECT_EQ(f.modifiedCount, 2);
  EXPECT_TRUE(f.Edit1->Focused());  // so the swatch can be entered again
  ASSERT_EQ(host.Dialogs.size(), 3u);
  EXPECT_EQ(host.Dialogs[2].Kind, "color");
}

// The switches: 坐标显示 shows and hides the origin and axes; 标签显示 and 点辅助线显示 change only
// what new objects take; 斜二测/正等测 move the ticks and recompute; 四舍五入 flips its check.
TEST_F(DisplayMenuTest, SwitchesFollowTheirChecks) {
  TMainForm& f = StartWithFigure();
  f.N82->Click();
  EXPECT_FALSE(f.N82->Checked);
  EXPECT_EQ(f.showAxes, 0);
  EXPECT_EQ(f.dotPool[model::kOriginSlot]->visible, 0);
  EXPECT_EQ(f.linePool[model::kAxisZSlot]->visible, 0);
  f.N82->Click();
  EXPECT_EQ(f.linePool[model::kAxisXSlot]->visible, 1);
  // A new document turns 坐标显示 back on, and the origin and axes show with it.
  f.N82->Click();
  f.N16Click(f.N16);
  EXPECT_TRUE(f.N82->Checked);
  EXPECT_EQ(f.dotPool[model::kOriginSlot]->visible, 1);
  EXPECT_EQ(f.linePool[model::kAxisYSlot]->visible, 1);
  testfigure::AddMixedFigure(f);

  f.N80->Click();
  EXPECT_EQ(f.showLabels, 1);
  EXPECT_TRUE(f.N80->Checked);
  EXPECT_EQ(f.dotPool[0]->labelShown, 0);
  f.N93->Click();
  EXPECT_EQ(f.showPointAuxLines, 0);
  EXPECT_EQ(f.dotPool[0]->auxLinesShown, 1);

  f.N141->Click();
  EXPECT_EQ(f.projection, model::pjIsometric);
  EXPECT_TRUE(f.N141->Checked);
  EXPECT_FALSE(f.N140->Checked);
  f.N140->Click();
  EXPECT_EQ(f.projection, model::pjOblique);
  EXPECT_TRUE(f.N140->Checked);
  EXPECT_FALSE(f.N141->Checked);

  f.N136->Click();
  EXPECT_FALSE(f.N136->Checked);
  EXPECT_EQ(f.roundValues, 0);
  f.N136->Click();
  EXPECT_EQ(f.roundValues, 1);
  EXPECT_EQ(f.modifiedCount, 0);
}

// 工具栏, 状态栏 and 三视图 show and hide their parts of the window (the side views with their bar)
// and the drawing area takes the room; nothing counts as a change.
TEST_F(DisplayMenuTest, ViewItemsShowAndHideTheirParts) {
  TMainForm& f = Start();
  const TRect drawing = f.ScrollBox2->BoundsRect();
  EXPECT_EQ(f.Splitter1->Left, f.ScrollBox1->Width);
  EXPECT_EQ(drawing.Left, f.Splitter1->Left + f.Splitter1->Width);

  f.P5->Click();
  EXPECT_FALSE(f.P5->Checked);
  EXPECT_FALSE(f.ScrollBox1->Visible);
  EXPECT_FALSE(f.Splitter1->Visible);
  EXPECT_EQ(f.ScrollBox2->Left, 0);
  f.P5->Click();
  EXPECT_TRUE(f.P5->Checked && f.ScrollBox1->Visible && f.Splitter1->Visible);
  EXPECT_EQ(f.ScrollBox2->BoundsRect(), drawing);

  f.G1->Click();
  EXPECT_FALSE(f.G1->Checked);
  EXPECT_FALSE(f.ControlBar1->Visible);
  EXPECT_EQ(f.ScrollBox2->Top, 0);
  f.N15->Click();
  EXPECT_FALSE(f.N15->Checked);
  EXPECT_FALSE(f.StatusBar1->Visible);
  EXPECT_EQ(f.ScrollBox2->Top + f.ScrollBox2->Height, f.ClientHeight);
  f.G1->Click();
  f.N15->Click();
  EXPECT_TRUE(f.ControlBar1->Visible && f.StatusBar1->Visible && f.G1->Checked && f.N15->Checked);
  EXPECT_EQ(f.ScrollBox2->BoundsRect(), drawing);
  EXPECT_EQ(f.modifiedCount, 0);
}
