// The standard controls: edits and memos, combo and list boxes, check and radio buttons, speed
// button groups, scroll bars and the string grid.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

TEST(Edit, SettingTextFiresOnChangeOnlyWhenItChanges) {
  TEdit edit(nullptr);
  std::vector<std::string> seen;
  // The handler reads the text back, so the log also shows that the new text is in place before
  // the event fires.
  edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };
  edit.SetText("a*2");
  edit.SetText("a*2");
  edit.Clear();
  EXPECT_EQ(seen, (std::vector<std::string>{"a*2", ""}));
}

TEST(Edit, SelectionReplaceAndClipboard) {
  testhost::TestHost host;
  TEdit edit(nullptr);
  edit.SetText("点A到面B");
  // Positions count bytes, and a Chinese character takes two: 点 is 0 and 1, A is 2, 到 starts at 3.
  edit.SelStart = 2;  // after 点
  edit.SelLength = 1;
  EXPECT_EQ(edit.SelText(), "A");
  edit.CopyToClipboard();
  EXPECT_EQ(host.ClipboardTextValue, "A");

  edit.SetSelText("C");
  EXPECT_EQ(edit.Text(), "点C到面B");
  // The caret lands behind the inserted text, 2 + 1 = 3, with nothing selected, so the paste below
  // goes in there and replaces nothing.
  EXPECT_EQ(edit.SelStart, 3);
  EXPECT_EQ(edit.SelLength, 0);

  host.ClipboardTextValue = "线";
  edit.PasteFromClipboard();  // inserted at the caret
  EXPECT_EQ(edit.Text(), "点C线到面B");

  edit.SelectAll();
  EXPECT_EQ(edit.SelText(), "点C线到面B");
  // The whole text was selected just before. Moving the caret to the end leaves nothing to
  // replace, so the "!" is appended.
  edit.SelStart = 100;  // a caret beyond the end counts as the end
  edit.SetSelText("!");
  EXPECT_EQ(edit.Text(), "点C线到面B!");
  edit.ReadOnly = true;
  edit.PasteFromClipboard();
  EXPECT_EQ(edit.Text(), "点C线到面B!");
}

// An edit that gets the focus selects its whole text, so what the user types replaces it (the
// label dialog opens on the old label); without AutoSelect the caret stays where it was. A memo
// keeps its caret.
TEST(Edit, FocusSelectsTheWholeTextUnlessAutoSelectIsOff) {
  TForm form(nullptr);
  auto* first = new TEdit(&form);
  first->SetParent(&form);
  first->SetText("标签A");
  auto* second = new TEdit(&form);
  second->SetParent(&form);
  second->SetText("下标");
  second->AutoSelect = false;
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  memo->SetText("一行");
  first->SetFocus();
  EXPECT_EQ(first->SelStart, 0);
  // Two characters of two bytes and one letter make 5.
  EXPECT_EQ(first->SelLength, 5);
  second->SetFocus();
  EXPECT_EQ(second->SelLength, 0);
  memo->SetFocus();
  EXPECT_EQ(memo->SelLength, 0);
}

TEST(Memo, LinesAndTextWithCrLf) {
  TMemo memo(nullptr);
  int changes = 0;
  memo.OnChange = [&](TObject*) { ++changes; };

  // Lines are joined with CR LF between them and none after the last, so two lines contain one
  // break.
  memo.Lines.Add("第一行");
  memo.Lines.Add("second");
  EXPECT_EQ(memo.Text(), "第一行\r\nsecond");
  EXPECT_EQ(changes, 0);  // changing Lines fires nothing

  struct Case {
    std::string text;
    std::vector<std::string> lines;
    std::string back;
  };
  // CR LF, a lone LF and a lone CR each end a line, and the text comes back with CR LF for all of
  // them. A break at the end opens one more empty line, so two breaks give three lines, while an
  // empty text has no lines at all.
  const Case cases[] = {
      {"", {}, ""},
      {"a", {"a"}, "a"},
      {"a\r\nb", {"a", "b"}, "a\r\nb"},
      {"a\r\n", {"a", ""}, "a\r\n"},
      {"a\nb\rc", {"a", "b", "c"}, "a\r\nb\r\nc"},
      {"\r\n\r\n", {"", "", ""}, "\r\n\r\n"},
      {"面A\r\n\r\n线", {"面A", "", "线"}, "面A\r\n\r\n线"},
  };
  for (const Case& c : cases) {
    memo.SetText(c.text);
    EXPECT_EQ(memo.Lines.Lines(), c.lines) << c.text;
    EXPECT_EQ(memo.Text(), c.back) << c.text;
  }
  // Unlike edits of Lines, SetText fires the event. The exact number is left open.
  EXPECT_GT(changes, 0);
}

TEST(Memo, CaretLine) {
  TMemo memo(nullptr);
  memo.SetText("ab\r\ncd\r\nef");
  struct Case {
    int selStart, line;
  };
  for (Case c : {Case{0, 0}, Case{2, 0}, Case{4, 1}, Case{7, 1}, Case{8, 2}, Case{99, 2}}) {
    memo.SelStart = c.selStart;
    EXPECT_EQ(memo.CaretLine(), c.line) << c.selStart;
  }
}

// Arrow presses and selections count characters: a two-byte character and a CR LF break are one.
TEST(Memo, ArrowPressesAndSelectionsStepWholeCharacters) {
  TMemo memo(nullptr);
  memo.SetText("a面\r\nb");  // a(0) 面(1,2) CR LF(3,4) b(5)
  struct Case {
    int selStart, selLength, presses, caret;
  };
  // From the end, single steps left go 6, 5, 3, 1, 0, skipping both bytes of the break and of 面.
  // The selection from 1 to 5 uses up the first press to collapse to the side of the arrow, so two
  // presses left end at 0 and two right at 6. Presses past either end stop there.
  const Case cases[] = {
      {6, 0, -1, 5}, {5, 0, -1, 3}, {3, 0, -1, 1}, {1, 0, -1, 0}, {0, 0, -1, 0}, {6, 0, -9, 0},
      {0, 0, 2, 3},  {3, 0, 1, 5},  {5, 0, 5, 6},  {2, 0, -1, 0},  // inside 面: the caret is at 面
      {1, 4, -1, 1}, {1, 4, 1, 5},  {1, 4, -2, 0}, {1, 4, 2, 6},   // a selection collapses first
  };
  for (const Case& c : cases) {
    memo.SelStart = c.selStart;
    memo.SelLength = c.selLength;
    memo.PressArrows(c.presses);
    EXPECT_EQ(memo.SelStart, c.caret) << c.selStart << "+" << c.selLength << " " << c.presses;
    EXPECT_EQ(memo.SelLength, 0);
  }
  struct Select {
    int caret, count, start, length;
  };
  // Counts are characters and lengths are bytes: two characters from 0 are a and 面, 3 bytes, and
  // the break alone is 2. Asking for three at 5 gives the one that is left, and at the end the
  // length is 0.
  for (Select c : {Select{0, 2, 0, 3}, Select{1, 1, 1, 2}, Select{3, 1, 3, 2}, Select{5, 3, 5, 1}, Select{6, 1, 6, 0}}) {
    memo.SelStart = c.caret;
    // The length is reset so that a selection from the previous case does not carry over into this
    // one.
    memo.SelLength = 0;
    memo.SelectAfterCaret(c.count);
    EXPECT_EQ(memo.SelStart, c.start) << c.caret;
    EXPECT_EQ(memo.SelLength, c.length) << c.caret;
  }
}

TEST(ComboBox, ItemIndexAndTextFollowEachOther) {
  TComboBox combo(nullptr);
  combo.Items.Add("自动");
  combo.Items.Add("实线");
  combo.Items.Add("虚线");
  EXPECT_EQ(combo.ItemIndex(), -1);

  combo.SetItemIndex(1);
  EXPECT_EQ(combo.Text(), "实线");
  // An index outside the list means no choice, and it clears the text as well.
  combo.SetItemIndex(7);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");

  // The text is looked up among the items, so setting it also moves the index.
  combo.SetText("虚线");
  EXPECT_EQ(combo.ItemIndex(), 2);
  combo.SetText("其它");  // free text in a drop-down
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "其它");

  combo.Style = csDropDownList;
  combo.SetText("其它");  // a list takes only its items
  EXPECT_EQ(combo.Text(), "");
  combo.SetText("自动");
  EXPECT_EQ(combo.ItemIndex(), 0);

  combo.SetItemIndex(2);
  // Index 2 was valid for three items. With two left it reads as -1 and not as an item that is
  // gone.
  combo.Items.Delete(2);  // the index no longer fits
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST(ComboBox, UserChoiceAndTypingFireEvents) {
  TComboBox combo(nullptr);
  combo.Items.Add("厘米");
  combo.Items.Add("米");
  std::vector<std::string> log;
  combo.OnClick = [&](TObject*) { log.push_back("click " + combo.Text()); };
  combo.OnChange = [&](TObject*) { log.push_back("change " + combo.Text()); };
  combo.SetItemIndex(0);  // by code: no event
  // A choice by the user fires OnClick first and then OnChange, and both already see the new text.
  combo.ChooseItem(1);
  // Typing fires OnChange although the text was 米 already, and it does not fire OnClick.
  combo.TypeText("米");
  EXPECT_EQ(combo.ItemIndex(), 1);
  combo.OnSelect = [&](TObject*) { log.push_back("select"); };
  combo.ChooseItem(0);  // OnSelect takes the place of OnChange
  combo.Enabled = false;
  combo.ChooseItem(1);
  EXPECT_EQ(log, (std::vector<std::string>{"click 米", "change 米", "change 米", "click 厘米", "select"}));
}

TEST(ListBox, SingleAndMultiSelection) {
  TListBox list(nullptr);
  for (const char* s : {"a", "b", "c"}) list.Items.Add(s);
  int clicks = 0;
  list.OnClick = [&](TObject*) { ++clicks; };

  list.ChooseItem(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_TRUE(list.Selected(1));
  EXPECT_FALSE(list.Selected(0));
  // Without MultiSelect a new selection replaces the old one, so the count stays 1.
  list.SetSelected(2, true);
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(list.SelCount(), 1);
  EXPECT_THROW(list.Selected(3), std::out_of_range);

  list.MultiSelect = true;
  list.ClearSelection();
  list.ChooseItem(0);
  list.ChooseItem(2);
  list.ChooseItem(0);  // toggles off
  EXPECT_EQ(list.SelCount(), 1);
  EXPECT_TRUE(list.Selected(2));
  // One choice in single mode and three in multi mode make 4; SetSelected and ClearSelection fire
  // no click.
  EXPECT_EQ(clicks, 4);
}

TEST(CheckAndRadio, CheckedChangesFireOnClickAndRadiosGroupByParent) {
  TForm form(nullptr);
  auto* check = new TCheckBox(&form);
  check->SetParent(&form);
  int checkClicks = 0;
  check->OnClick = [&](TObject*) { ++checkClicks; };
  check->SetChecked(true);
  check->SetChecked(true);
  // Click turns the box off and fires once. With the first SetChecked that makes 2, since the
  // repeated one changed nothing.
  check->Click();
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(checkClicks, 2);

  auto* groupA = new TPanel(&form);
  auto* groupB = new TPanel(&form);
  groupA->SetParent(&form);
  groupB->SetParent(&form);
  // The form owns all the radio buttons, and the parent given here decides which of them exclude
  // each other.
  auto radio = [&](TWinControl* parent) {
    auto* r = new TRadioButton(&form);
    r->SetParent(parent);
    return r;
  };
  TRadioButton* a1 = radio(groupA);
  TRadioButton* a2 = radio(groupA);
  TRadioButton* b1 = radio(groupB);
  int a2Clicks = 0;
  a2->OnClick = [&](TObject*) { ++a2Clicks; };
  a1->Click();
  b1->Click();
  EXPECT_TRUE(a1->Checked());
  a2->Click();
  a2->Click();  // already checked: no event
  EXPECT_FALSE(a1->Checked());
  EXPECT_TRUE(a2->Checked());
  EXPECT_TRUE(b1->Checked());  // another parent, another group
  EXPECT_EQ(a2Clicks, 1);

  TRadioGroup group(nullptr);
  group.Items.Add("单向");
  group.Items.Add("双向");
  int groupClicks = 0;
  group.OnClick = [&](TObject*) { ++groupClicks; };
  group.SetItemIndex(1);
  group.SetItemIndex(1);
  // 5 is outside the two items and becomes -1. That is still a change from 1, so it fires the
  // second click.
  group.SetItemIndex(5);
  EXPECT_EQ(group.ItemIndex(), -1);
  EXPECT_EQ(groupClicks, 2);
}

TEST(SpeedButton, GroupsKeepOneDownAndAllowAllUpToggles) {
  TToolBar bar(nullptr);
  auto button = [&](int group) {
    auto* b = new TSpeedButton(&bar);
    b->SetParent(&bar);
    b->GroupIndex = group;
    return b;
  };
  TSpeedButton* select = button(1);
  TSpeedButton* point = button(1);
  TSpeedButton* plain = button(0);
  TSpeedButton* toggle = button(2);
  toggle->AllowAllUp = true;
  int clicks = 0;
  select->OnClick = [&](TObject*) { ++clicks; };

  select->Click();
  EXPECT_TRUE(select->Down());
  // Both buttons have group 1, so pressing one releases the other.
  point->Click();
  EXPECT_TRUE(point->Down());
  EXPECT_FALSE(select->Down());
  point->Click();  // the group keeps one down
  EXPECT_TRUE(point->Down());
  // Code cannot release the last button of the group either, as AllowAllUp is off for it.
  point->SetDown(false);
  EXPECT_TRUE(point->Down());

  // A button in group 0 fires like a plain button and does not stay down.
  plain->Click();
  EXPECT_FALSE(plain->Down());
  toggle->Click();
  EXPECT_TRUE(toggle->Down());
  toggle->Click();
  EXPECT_FALSE(toggle->Down());

  select->Enabled = false;
  select->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(point->Down());
}

TEST(Button, ModalResultGoesToItsFormBeforeOnClick) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* ok = new TButton(&form);
  // The button sits on a panel, so its result has to get past the direct parent to reach the form.
  ok->SetParent(panel);
  ok->ModalResult = mrOk;
  int seen = -1;
  ok->OnClick = [&](TObject*) { seen = form.ModalResult; };
  ok->Click();
  EXPECT_EQ(seen, mrOk);
  // The result is reset first; otherwise the mrOk of the earlier click would hide whether the
  // disabled button set it.
  form.ModalResult = mrNone;
  ok->Enabled = false;
  ok->Click();
  EXPECT_EQ(form.ModalResult, mrNone);
}

TEST(ScrollBar, PositionStaysInRangeAndChangesFire) {
  TScrollBar bar(nullptr);
  std::vector<int> seen;
  bar.OnChange = [&](TObject*) { seen.push_back(bar.Position()); };
  bar.SetPosition(5);
  bar.SetPosition(5);
  bar.SetPosition(500);
  bar.SetPosition(-3);
  // The arguments are position, minimum and maximum. The maximum becomes 20, and the position 10
  // is lifted to 20, which fires a change.
  bar.SetParams(10, 20, 10);  // Max below Min is raised
  EXPECT_EQ(bar.Min(), 20);
  EXPECT_EQ(bar.Max(), 20);
  bar.SetMax(255);
  EXPECT_EQ(bar.Position(), 20);

  bar.OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    EXPECT_EQ(code, scTrack);
    // The handler may replace the position before it is applied: 30 was asked for, 100 is stored,
    // and OnChange reports 100.
    pos = 100;
  };
  bar.Scroll(scTrack, 30);
  EXPECT_EQ(seen, (std::vector<int>{5, 100, 0, 20, 100}));
}

TEST(StringGrid, CellsResizeAndSelection) {
  TStringGrid grid(nullptr);
  grid.SetColCount(4);
  grid.SetRowCount(3);
  grid.Cells[0][0] = "名称";
  // The column comes first and the row second: 3 is the last of four columns and 2 the last of
  // three rows.
  grid.Cells[3][2] = "t";
  EXPECT_EQ(grid.Cells[0][0], "名称");
  EXPECT_EQ(grid.Cells[1][1], "");
  EXPECT_THROW(grid.Cells[4][0], std::out_of_range);
  EXPECT_THROW(grid.Cells[0][3], std::out_of_range);
  EXPECT_THROW(grid.Cells[-1][0], std::out_of_range);
  EXPECT_EQ(grid.ColWidths.size(), 4u);

  grid.SetRowCount(5);  // cells that fit stay; new ones are empty
  EXPECT_EQ(grid.Cells[3][2], "t");
  EXPECT_EQ(grid.Cells[3][4], "");
  grid.SetColCount(2);
  EXPECT_EQ(grid.Cells[0][0], "名称");
  EXPECT_THROW(grid.Cells[3][2], std::out_of_range);
  grid.SetColCount(4);
  EXPECT_EQ(grid.Cells[3][2], "");  // cut columns do not come back

  // Column 0 must not be fixed for the selections below. Row 0 still is, by default.
  grid.FixedCols = 0;
  std::vector<int> rows;
  grid.OnSelectCell = [&](TObject*, int, int row, bool& can) {
    rows.push_back(row);
    can = row != 3;
  };
  EXPECT_TRUE(grid.SelectCell(0, 2));
  EXPECT_FALSE(grid.SelectCell(0, 3));  // refused by the handler
  EXPECT_FALSE(grid.SelectCell(0, 0));  // a fixed row
  EXPECT_FALSE(grid.SelectCell(0, 9));
  EXPECT_EQ(grid.Row(), 2);
  // The handler is asked about rows 2 and 3 alone; the fixed row and row 9 are refused before it
  // is called.
  EXPECT_EQ(rows, (std::vector<int>{2, 3}));

  // Row 2 was current, and with two rows left the last one is 1.
  grid.SetRowCount(2);  // the current row moves back inside
  EXPECT_EQ(grid.Row(), 1);

  std::string edited;
  grid.OnSetEditText = [&](TObject*, int c, int r, const std::string& v) { edited = v; };
  // Editing a cell stores the value and passes the same text to the handler.
  grid.EditCell(1, 1, "3.5");
  EXPECT_EQ(grid.Cells[1][1], "3.5");
  EXPECT_EQ(edited, "3.5");
}

TEST(StatusBar, PanelsAndSimpleText) {
  TStatusBar bar(nullptr);
  bar.SimplePanel = true;
  bar.SimpleText = "就绪";
  bar.Panels.push_back({"x", 80});
  EXPECT_EQ(bar.Panels[0].Width, 80);
  // The bar lies at the bottom without being told to.
  EXPECT_EQ(bar.Align, alBottom);
}

}  // namespace
