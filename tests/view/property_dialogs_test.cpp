// The property dialogs under the test host: each test shows a dialog modally and acts inside it
// through its handlers, as the user would, then reads what the caller reads afterwards.
#include "view/property_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/dialog_fixture.h"

using namespace forms;

namespace {

using PropertyDialogTest = ModalDialogTest;

// Pins down what the property dialogs accept, refuse and hand back to their caller. The tests of
// checked input run tables of texts through PressOk, whose lambda fills the edits and whose last
// argument is the message expected, "" for none; the others mostly give Show a lambda that clicks,
// scrolls and types. One dialog object serves a whole table, so a row has to set each edit it
// depends on, or the text of the row before stays in it. Answers for the colour and font dialogs
// are queued on host before the show that uses them.
constexpr const char* kTooLarge = "输入数值过大可能会导致计算错误。";
constexpr const char* kNoNumber = "你输入的数据有误，请检查";
constexpr const char* kBadRadius = "你输入的数据有误";

// The limit is on the magnitude and includes its end: 1e15 and -1e15 pass, 1.1e15 and -1.1e15 do
// not. Text that is no number gets a different message from a number that is too large.
TEST_F(PropertyDialogTest, PointDialogChecksNumbersAndTheirSize) {
  struct {
    const char *x, *y, *z;
    bool accepted;
    const char* message;  // "" for none
    int focused;          // 1..3: the edit that gets the focus, 0: none
  } const cases[] = {
      {"1e15", "-1e15", "0", true, "", 0},
      {"1.25", "-3", "4.5E2", true, "", 0},
      {"1.1e15", "0", "0", false, kTooLarge, 0},
      {"0", "0", "-1.1e15", false, kTooLarge, 0},
      {"1", "abc", "2", false, kNoNumber, 2},
      {"", "1", "1", false, kNoNumber, 1},
      {"1", "2", "3x", false, kNoNumber, 3},
      // The number test runs over all three edits before any size is looked at.
      {"2e15", "1", "abc", false, kNoNumber, 3},
  };
  TDianForm d(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y + " " + c.z);
    const Outcome o = PressOk(
        d,
        [&] {
          d.Edit1->SetText(c.x);
          d.Edit2->SetText(c.y);
          d.Edit3->SetText(c.z);
        },
        c.message);
    EXPECT_EQ(o.closed, c.accepted);
    for (const auto& m : host.Messages) {  // the size warning is a "警告" box with the warning icon
      // Made a std::string so that the texts are compared; == on two const char* would compare
      // addresses.
      const bool warning = std::string(c.message) == kTooLarge;
      EXPECT_EQ(m.Caption == "警告", warning);
      // The icon is a numbered field within the flags, so it is masked out and compared whole.
      // With the Win32 values a test for a common bit would also accept the error icon, 0x10,
      // which overlaps the warning's 0x30.
      EXPECT_EQ((m.Flags & MB_ICONMASK) == MB_ICONWARNING, warning);
    }
    // The empty slot 0 lets c.focused, 1 to 3, be used directly as the index.
    TEdit* edits[] = {nullptr, d.Edit1, d.Edit2, d.Edit3};
    // With 0 the focus is not looked at, so the rows refused for size say nothing about where it
    // goes.
    if (c.focused) {
      EXPECT_EQ(o.focus, edits[c.focused]);
    }
  }
  for (TEdit* e : {d.Edit1, d.Edit2, d.Edit3}) EXPECT_EQ(e->MaxLength, 15);
}

struct RadiusCase {
  const char* text;
  bool accepted;
};

// Shared by the cylinder and frustum tests. 100 and 100.5 fix the closed upper end, 0.001 and 0
// the open lower one. 1e40 is beyond the range of a float. NAN is text that C's number parsing
// accepts, and since each ordered comparison with it is false, a check written as "refuse if <= 0
// or > 100" would let it pass.
const RadiusCase kRadii[] = {
    {"100", true},    {"0.001", true}, {"2.5e1", true}, {"0", false}, {"-2", false},
    {"100.5", false}, {"1e40", false}, {"abc", false},  {"", false},  {"NAN", false},
};

TEST_F(PropertyDialogTest, CylinderDialogTakesRadiiAbove0UpTo100) {
  TYuanzuiForm d(nullptr);
  for (const RadiusCase& c : kRadii) {
    SCOPED_TRACE(c.text);
    const Outcome o = PressOk(
        d, [&] { d.Edit1->SetText(c.text); }, c.accepted ? "" : kBadRadius);
    EXPECT_EQ(o.closed, c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(o.focus, d.Edit1);
    }
  }
}

// Each radius of the frustum dialog is checked in turn; the first refused one gets the focus and
// the only message.
TEST_F(PropertyDialogTest, FrustumDialogChecksTopThenBottomRadius) {
  TYuantaiForm d(nullptr);
  // All 100 pairs go through the same dialog; 9 are accepted, from the three good radii. Pairs
  // such as 100 / 0.001 and 100 / 100 are among them, so neither radius has to be the larger.
  for (const RadiusCase& top : kRadii)
    for (const RadiusCase& bottom : kRadii) {
      SCOPED_TRACE(std::string(top.text) + " / " + bottom.text);
      const bool accepted = top.accepted && bottom.accepted;
      const Outcome o = PressOk(
          d,
          [&] {
            d.Edit1->SetText(top.text);
            d.Edit2->SetText(bottom.text);
          },
          accepted ? "" : kBadRadius);
      EXPECT_EQ(o.closed, accepted);
      if (!accepted) {
        // When both are bad the top one wins: "0 / abc" expects Edit1, "100 / abc" expects Edit2.
        EXPECT_EQ(o.focus, top.accepted ? d.Edit2 : d.Edit1);
      }
    }
}

TEST_F(PropertyDialogTest, LabelDialogNeedsALabelButNoSubscript) {
  struct {
    const char *label, *sub;
    bool accepted;
  } const cases[] = {{"A", "", true}, {"AB", "1", true}, {"", "1", false}, {"", "", false}};
  TNameForm d(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + "_" + c.sub);
    const Outcome o = PressOk(
        d,
        [&] {
          // From the second row on this also shows that the focus is set anew on each show, since
          // the row before moved it to Edit2.
          EXPECT_EQ(d.ActiveControl, d.Edit1);  // the show puts the focus on the label
          d.Edit1->SetText(c.label);
          d.Edit2->SetText(c.sub);
          // Takes the focus off the label first; otherwise finding it on Edit1 after a refusal
          // could be just the focus from the start of the show.
          d.Edit2->SetFocus();
        },
        c.accepted ? "" : "标签不能为空");
    EXPECT_EQ(o.closed, c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(o.focus, d.Edit1);
    }
  }
}

TEST_F(PropertyDialogTest, EnterInTheSubscriptGoesToOk) {
  TNameForm d(nullptr);
  Show(d, [&](TForm&) {
    d.Edit2->SetFocus();
    // An ordinary character comes first, to show that the move to OK depends on the Enter key and
    // not on any key press.
    char key = 'a';
    d.Edit2->KeyPress(key);
    EXPECT_EQ(d.ActiveControl, d.Edit2);
    key = '\r';
    d.Edit2->KeyPress(key);
    EXPECT_EQ(d.ActiveControl, d.Button1);
    EXPECT_EQ(d.ModalResult, mrNone);  // only the focus moves
  });
  // Neither button was clicked during the show, so having the focus on OK must not count as
  // confirming.
  EXPECT_EQ(d.confirmed, 0);
}

// Every dialog: OK confirms; the next showing starts at 0; Cancel and the close box leave it 0.
TEST_F(PropertyDialogTest, ConfirmedBelongsToTheCurrentShowing) {
  struct Entry {
    std::unique_ptr<TPropertyDialog> dialog;
    const char* caption;
    // The first three entries have the digit 0 after the ampersand, the later ones the letter O.
    // They look alike but compare as different texts.
    const char* ok;
    // Captures the plain pointer to the dialog. It stays valid when the vector grows, because
    // moving an Entry moves the unique_ptr and leaves the dialog where it is on the heap.
    std::function<void()> fillValid;
  };
  std::vector<Entry> entries;
  // The typed pointer is kept for the lambda, which needs the edits of this form; the entry that
  // owns the dialog knows it only as a TPropertyDialog.
  auto dian = new TDianForm(nullptr);
  entries.push_back({std::unique_ptr<TPropertyDialog>(dian), "点属性", "确认(&0)", [dian] {
                       for (TEdit* e : {dian->Edit1, dian->Edit2, dian->Edit3}) e->SetText("1");
                     }});
  auto tai = new TYuantaiForm(nullptr);
  entries.push_back({std::unique_ptr<TPropertyDialog>(tai), "圆台属性", "确认(&0)", [tai] {
                       tai->Edit1->SetText("1");
                       tai->Edit2->SetText("2");
                     }});
  auto zui = new TYuanzuiForm(nullptr);
  entries.push_back(
      {std::unique_ptr<TPropertyDialog>(zui), "圆柱属性", "确认(&0)", [zui] { zui->Edit1->SetText("3"); }});
  auto name = new TNameForm(nullptr);
  entries.push_back({std::unique_ptr<TPropertyDialog>(name), "改变标签", "确认(&O)",
                     [name] { name->Edit1->SetText("P"); }});
  // From here on nothing is filled in: these five dialogs have to confirm with the contents they
  // are created with.
  entries.push_back({std::make_unique<TMiansxForm>(nullptr), "面属性", "确认(&O)", [] {}});
  entries.push_back({std::make_unique<TSyForm>(nullptr), "课件属性", "确认(&O)", [] {}});
  entries.push_back({std::make_unique<TButtonForm>(nullptr), "按钮", "确认(&O)", [] {}});
  entries.push_back({std::make_unique<TYddForm>(nullptr), "移动", "确认(&O)", [] {}});
  entries.push_back({std::make_unique<TDhForm>(nullptr), "动画", "确认(&O)", [] {}});

  for (Entry& e : entries) {
    TPropertyDialog& d = *e.dialog;
    SCOPED_TRACE(d.Name);
    EXPECT_EQ(d.Caption, e.caption);
    EXPECT_EQ(d.Button1->Caption, e.ok);
    EXPECT_EQ(d.Button2->Caption, "取消(&C)");
    ExpectConfirmedPerShowing(d, e.fillValid);
  }
}

TEST_F(PropertyDialogTest, CoursewareSwatchesChooseColoursFromTheColourDialog) {
  TSyForm d(nullptr);
  EXPECT_EQ(d.Label5->Caption, "(点击选择)    ");
  EXPECT_EQ(d.Label12->Caption, "(点击选择)    ");
  const draw::TColor back = draw::RGB(10, 20, 30), axes = draw::RGB(200, 100, 0);
  const draw::TColor chosen = draw::RGB(1, 2, 3);
  d.Label5->Color = back;
  d.Label12->Color = axes;
  // The answers are used in the order queued, one for each click on a swatch: cancel, chosen,
  // cancel.
  host.AnswerColorDialog(std::nullopt);  // cancelled: the swatch keeps its colour
  host.AnswerColorDialog(chosen);
  host.AnswerColorDialog(std::nullopt);
  Show(d, [&](TForm&) {
    d.Label5->Click();
    EXPECT_EQ(d.ColorDialog1->Color, back);  // the dialog opened with the swatch's colour
    EXPECT_EQ(d.Label5->Color, back);
    d.Label5->Click();
    EXPECT_EQ(d.Label5->Color, chosen);
    d.Label12->Click();
    // Both swatches share ColorDialog1, so finding axes here shows that it was preset from Label12
    // and not left with a colour of Label5.
    EXPECT_EQ(d.ColorDialog1->Color, axes);
    EXPECT_EQ(d.Label12->Color, axes);
    d.Button1->Click();
  });
  // Cancelled showings are counted too: three clicks, three entries.
  ASSERT_EQ(host.Dialogs.size(), 3u);
  for (const auto& dialog : host.Dialogs) EXPECT_EQ(dialog.Kind, "color");
  EXPECT_EQ(d.confirmed, 1);
  EXPECT_EQ(d.Label5->Color, chosen);
  EXPECT_EQ(d.Label12->Color, axes);
}

// The description memo is the caller's: edits in it stay even when the dialog is cancelled.
TEST_F(PropertyDialogTest, CoursewareMemoKeepsEditsAfterCancel) {
  TSyForm d(nullptr);
  EXPECT_EQ(d.Memo1->ScrollBars, ssVertical);
  d.Memo1->SetText("第一行\r\n第二行");
  Show(d, [&](TForm&) {
    d.Memo1->Lines.Add("第三行");
    d.Button2->Click();
  });
  EXPECT_EQ(d.confirmed, 0);
  // A caller cannot take confirmed == 0 to mean that the text is unchanged; to undo the edits it
  // needs its own copy from before the show.
  EXPECT_EQ(d.Memo1->Text(), "第一行\r\n第二行\r\n第三行");
}

TEST_F(PropertyDialogTest, ButtonSampleTakesTheChosenFont) {
  TButtonForm d(nullptr);
  EXPECT_EQ(d.Label7->Caption, "按此选择字体");
  draw::TFont start;
  start.Name = "宋体";
  start.Size = 12;
  start.Color = draw::RGB(0, 0, 255);
  d.Label7->Font = start;
  draw::TFont chosen;
  chosen.Name = "Times New Roman";
  chosen.Size = 20;
  chosen.Style = draw::fsBold | draw::fsItalic;
  chosen.Color = draw::RGB(255, 0, 0);
  host.AnswerFontDialog(std::nullopt);
  host.AnswerFontDialog(chosen);
  Show(d, [&](TForm&) {
    EXPECT_EQ(d.ActiveControl, d.Edit5);
    d.Label7->Click();
    // Has to be read before the second click, which opens the font dialog again with another
    // answer.
    const draw::TFont& preset = d.FontDialog1->Font;  // opened with the sample's font
    EXPECT_EQ(preset.Name, start.Name);
    EXPECT_EQ(preset.Size, start.Size);
    EXPECT_EQ(preset.Color, start.Color);
    // The first answer was a cancel, so the sample still has its starting font.
    EXPECT_EQ(d.Label7->Font.Name, start.Name);
    d.Label7->Click();
    d.Edit5->SetText("运行");
    d.Button1->Click();
  });
  EXPECT_EQ(d.confirmed, 1);
  EXPECT_EQ(d.Edit5->Text(), "运行");
  EXPECT_EQ(d.Label7->Font.Name, chosen.Name);
  EXPECT_EQ(d.Label7->Font.Size, chosen.Size);
  EXPECT_EQ(d.Label7->Font.Style, chosen.Style);
  EXPECT_EQ(d.Label7->Font.Color, chosen.Color);
}

TEST_F(PropertyDialogTest, SpeedLabelAndHintFollowTheBar) {
  TYddForm ydd(nullptr);
  TDhForm dh(nullptr);
  // The list type is spelled out because &ydd and &dh are pointers to different classes, from
  // which a plain braced list could not deduce a common type.
  for (TSpeedDialog* d : std::initializer_list<TSpeedDialog*>{&ydd, &dh}) {
    SCOPED_TRACE(d->Name);
    EXPECT_EQ(d->ScrollBar1->Min(), 0);
    EXPECT_EQ(d->ScrollBar1->Max(), 100);
    EXPECT_EQ(d->ScrollBar1->Position(), 5);
    EXPECT_EQ(d->Label5->Caption, "5");
    EXPECT_EQ(d->ScrollBar1->Hint, "5");
    EXPECT_EQ(d->Label5->Font.Color, draw::clBlue);
    // Values outside the bar are brought to its nearest end: 150 shows 100 and -4 shows 0. Each
    // step changes the shown text from the one before, so a label that failed to follow would be
    // noticed.
    const struct {
      int scrollTo;
      const char* shown;
    } moves[] = {{0, "0"}, {100, "100"}, {37, "37"}, {150, "100"}, {-4, "0"}, {64, "64"}};
    for (const auto& m : moves) {
      d->ScrollBar1->Scroll(scTrack, m.scrollTo);
      EXPECT_EQ(d->Label5->Caption, m.shown);
      EXPECT_EQ(d->ScrollBar1->Hint, m.shown);
    }
    d->ScrollBar1->SetPosition(12);  // a change by code shows as well
    EXPECT_EQ(d->Label5->Caption, "12");
  }
}

TEST_F(PropertyDialogTest, AnimationDialogsReturnSpeedAndModeAndKeepThem) {
  TYddForm ydd(nullptr);
  Show(ydd, [&](TForm&) {
    ydd.ScrollBar1->Scroll(scTrack, 80);
    ydd.Button1->Click();
  });
  EXPECT_EQ(ydd.confirmed, 1);
  EXPECT_EQ(ydd.speed, 80);

  TDhForm dh(nullptr);
  EXPECT_EQ(dh.CheckBox1->Caption, "反向");
  EXPECT_EQ(dh.ComboBox1->Text(), "单向");
  // Stops the test here if the count is wrong, since the next lines index items 1 and 2.
  ASSERT_EQ(dh.ComboBox1->Items.Count(), 3);
  EXPECT_EQ(dh.ComboBox1->Items[1], "双向");
  EXPECT_EQ(dh.ComboBox1->Items[2], "一次");
  Show(dh, [&](TForm&) {
    dh.ScrollBar1->Scroll(scTrack, 20);
    dh.ComboBox1->ChooseItem(2);
    dh.CheckBox1->Click();
    dh.Button1->Click();
  });
  EXPECT_EQ(dh.confirmed, 1);
  EXPECT_EQ(dh.speed, 20);
  EXPECT_EQ(dh.modeText, "一次");
  EXPECT_TRUE(dh.CheckBox1->Checked());

  // Cancelled: the results stay those of the last OK; the controls keep what was set.
  Show(dh, [&](TForm&) {
    EXPECT_EQ(dh.ScrollBar1->Position(), 20);
    EXPECT_EQ(dh.Label5->Caption, "20");
    EXPECT_EQ(dh.ComboBox1->Text(), "一次");
    EXPECT_TRUE(dh.CheckBox1->Checked());
    dh.ScrollBar1->Scroll(scTrack, 90);
    dh.ComboBox1->ChooseItem(1);
    dh.Button2->Click();
  });
  EXPECT_EQ(dh.confirmed, 0);
  // The caller has to read speed and modeText, not the controls: after this cancel the bar stands
  // at 90 while the confirmed speed is still 20.
  EXPECT_EQ(dh.speed, 20);
  EXPECT_EQ(dh.modeText, "一次");
  EXPECT_EQ(dh.ScrollBar1->Position(), 90);
}

TEST_F(PropertyDialogTest, DialogsKeepTheirFieldsBetweenShows) {
  TMiansxForm plane(nullptr);
  EXPECT_TRUE(plane.RadioButton1->Checked());
  EXPECT_EQ(plane.RadioButton1->Caption, "透明(不填充颜色）");
  EXPECT_EQ(plane.RadioButton2->Caption, "填充颜色");
  Show(plane, [&](TForm&) {
    plane.RadioButton2->Click();
    plane.Button1->Click();
  });
  // Sets nothing before it looks, so the choice it finds can only come from the first show.
  Show(plane, [&](TForm&) {
    EXPECT_TRUE(plane.RadioButton2->Checked());
    EXPECT_FALSE(plane.RadioButton1->Checked());
    plane.Button1->Click();
  });

  TDianForm point(nullptr);
  Show(point, [&](TForm&) {
    point.Edit1->SetText("1.00");
    // OK would refuse this text, but Cancel closes without checking it, and the next show brings
    // it back as typed. The "1.00" beside it shows that the numbers are not reformatted either.
    point.Edit2->SetText("abc");
    point.Edit3->SetText("3.00");
    point.Button2->Click();
  });
  Show(point, [&](TForm&) {
    EXPECT_EQ(point.Edit1->Text(), "1.00");
    EXPECT_EQ(point.Edit2->Text(), "abc");
    EXPECT_EQ(point.Edit3->Text(), "3.00");
    point.Button2->Click();
  });
}

}  // namespace
