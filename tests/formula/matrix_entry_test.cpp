// Matrix and determinant entry as the editor's keys use it: the key writes "matrix()" or "range()"
// with the caret before ")", the dimension dialog takes the size and the mode, and the elements come
// from the cell dialog or as placeholders.
#include "formula/matrix_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "formula/formula_editor.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

class MatrixEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.Memo1->OnChange = [this](TObject*) { ++changes; };
  }

  // What a matrix or determinant key does before it shows the dimension dialog.
  void PressKey(bool determinant, const std::string& before = "") {
    const std::string construct = determinant ? "range()" : "matrix()";
    editor.Memo1->SetText(before + construct);
    editor.Memo1->SelStart = static_cast<int>(before.size() + construct.size() - 1);
    editor.Memo1->SelLength = 0;
    dim.GroupBox1->Caption = determinant ? "创建行列式" : "创建矩阵";
    dim.RadioButton1->Caption = determinant ? "简单行列式" : "简单矩阵";
    dim.RadioButton2->Caption = determinant ? "复杂行列式" : "复杂矩阵";
    changes = 0;
    host.Messages.clear();
    host.ModalForms.clear();
  }

  // Shows the dimension dialog modally, lets `act` work in it and returns whether it closed;
  // `inCells` acts in the cell dialog when the dimension dialog opens it.
  bool ShowDimension(const std::function<void()>& act, const std::function<void()>& inCells = nullptr) {
    bool closed = false;
    host.ExpectModal("dimension", [&](TForm&) {
      act();
      closed = dim.ModalResult != mrNone;
    });
    if (inCells) host.ExpectModal("marrangform", [&](TForm&) { inCells(); });
    dim.ShowModal();
    EXPECT_TRUE(host.Failures.empty());
    return closed;
  }

  // Fills the fields, chooses the mode (1 simple, 2 complex, 0 neither) and presses OK.
  bool EnterSize(const std::string& rows, const std::string& columns, int mode,
                 const std::function<void()>& inCells = nullptr) {
    return ShowDimension(
        [&] {
          dim.Edit1->SetText(rows);
          dim.Edit2->SetText(columns);
          dim.RadioButton1->SetChecked(mode == 1);
          dim.RadioButton2->SetChecked(mode == 2);
          dim.BitBtn1->Click();
        },
        inCells);
  }

  // Sets the cells of the shown cell dialog, row by row.
  void FillCells(const std::vector<std::string>& texts) {
    const int columns = cells.StringGrid1->ColCount();
    for (size_t i = 0; i < texts.size(); ++i)
      cells.StringGrid1->Cells[static_cast<int>(i) % columns][static_cast<int>(i) / columns] = texts[i];
  }

  std::vector<std::string> AllCells() const {
    std::vector<std::string> out;
    for (int r = 0; r < cells.StringGrid1->RowCount(); ++r)
      for (int c = 0; c < cells.StringGrid1->ColCount(); ++c) out.push_back(cells.StringGrid1->Cells[c][r]);
    return out;
  }

  std::string CaretTail() const { return editor.Memo1->Text().substr(static_cast<size_t>(editor.Memo1->SelStart)); }

  testhost::TestHost host;
  Tformularymain editor{nullptr};
  Tmarrangform cells{nullptr, editor};
  Tdimension dim{nullptr, editor, cells};
  int changes = 0;
};

TEST_F(MatrixEntryTest, DialogsStartAsTheKeysExpect) {
  EXPECT_EQ(dim.Caption, "维数");
  EXPECT_EQ(dim.Width, 267);
  EXPECT_EQ(dim.Height, 205);
  EXPECT_EQ(dim.GroupBox2->Caption, "输入方式");
  EXPECT_EQ(dim.Label1->Caption, "行数:");
  EXPECT_EQ(dim.Label2->Caption, "列数:");
  EXPECT_TRUE(dim.RadioButton1->Checked());
  EXPECT_FALSE(dim.RadioButton2->Checked());
  EXPECT_EQ(cells.Caption, "矩阵和行列式的填写");
  EXPECT_EQ(cells.BitBtn1->Caption, "确定");
  EXPECT_EQ(cells.BitBtn2->Caption, "重填");
  EXPECT_EQ(cells.BitBtn3->Caption, "取消");
  EXPECT_EQ(cells.StringGrid1->FixedRows, 0);
  EXPECT_EQ(cells.StringGrid1->FixedCols, 0);
  EXPECT_TRUE(cells.StringGrid1->Options & goEditing);
}

// Every refusal shows one message, keeps the dialog open with its fields, writes nothing and opens
// no cell dialog.
TEST_F(MatrixEntryTest, RefusalsShowTheirMessageAndChangeNothing) {
  struct Case {
    bool determinant;
    std::string rows, columns;
    int mode;
    std::string message;
  };
  const std::vector<Case> cases = {
      {false, "", "3", 1, "请输入您想创建对象的维数!!!"},
      {false, "2", "", 2, "请输入您想创建对象的维数!!!"},
      {false, " 2", "3", 1, "输入有误"},
      {false, "2", "3a", 1, "输入有误"},
      {false, "2", "-3", 1, "输入有误"},
      {false, "二", "3", 1, "输入有误"},
      {false, "33", "32", 1, "输入有误"},  // 1056 cells
      {false, "1025", "1", 2, "输入有误"},
      {false, "0", "5000", 2, "输入有误"},
      {false, "99999999999999999999", "1", 1, "输入有误"},
      {true, "2", "3", 1, "行列式的行和列的数目不等！"},
      {true, "02", "2", 2, "行列式的行和列的数目不等！"},  // compared as texts
      {false, "2", "3", 0, "你选择要输入的方式！"},
      {true, "2", "2", 0, "你选择要输入的方式！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows + " x " + c.columns);
    PressKey(c.determinant, "y=");
    EXPECT_FALSE(EnterSize(c.rows, c.columns, c.mode));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, c.message);
    EXPECT_EQ(editor.Memo1->Text(), c.determinant ? "y=range()" : "y=matrix()");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dim.Edit1->Text(), c.rows);
    EXPECT_EQ(dim.Edit2->Text(), c.columns);
    EXPECT_EQ(host.ModalForms, std::vector<std::string>{"dimension"});
  }
}

// Simple entry: the size, then the cells row by row; an empty cell is an empty element. Each
// insertion is one text change, the caret ends before ")", and the size fields are emptied.
TEST_F(MatrixEntryTest, SimpleEntryWritesTheCellsRowByRow) {
  struct Case {
    bool determinant;
    std::string rows, columns;
    std::vector<std::string> texts;
    std::string group, expected;
  };
  const std::vector<Case> cases = {
      {false, "2", "3", {"1", "2", "3", "4", "5", "6"}, "生成矩阵:", "matrix(2,3,1;2;3;4;5;6)"},
      {false, "1", "3", {"a", "", "c"}, "生成矩阵:", "matrix(1,3,a;;c)"},
      {true, "2", "2", {"α", "b_1", "c", "d"}, "生成行列式", "range(2,2,α;b_1;c;d)"},
      {false, "32", "32", {}, "生成矩阵:", "matrix(32,32," + std::string(1023, ';') + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    PressKey(c.determinant);
    cells.ArrangeGrid(1, 1);
    cells.StringGrid1->Cells[0][0] = "left over";
    const auto inCells = [&] {
      EXPECT_EQ(cells.GroupBox1->Caption, c.group);
      EXPECT_EQ(cells.StringGrid1->RowCount(), std::stoi(c.rows));
      EXPECT_EQ(cells.StringGrid1->ColCount(), std::stoi(c.columns));
      for (const std::string& cell : AllCells()) EXPECT_EQ(cell, "");
      // The size is written before the cell dialog opens.
      EXPECT_EQ(CaretTail(), ")");
      EXPECT_EQ(editor.Memo1->Text(), (c.determinant ? "range(" : "matrix(") + c.rows + "," + c.columns + ",)");
      FillCells(c.texts);
      cells.BitBtn1->Click();
    };
    EXPECT_TRUE(EnterSize(c.rows, c.columns, 1, inCells));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(host.ModalForms, (std::vector<std::string>{"dimension", "marrangform"}));
    EXPECT_EQ(editor.Memo1->Text(), c.expected);
    EXPECT_EQ(CaretTail(), ")");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dim.Edit1->Text(), "");
    EXPECT_EQ(dim.Edit2->Text(), "");
  }
}

// Complex entry: placeholders X_ _rc; the fields stay for the next showing; no cell dialog.
TEST_F(MatrixEntryTest, ComplexEntryWritesPlaceholders) {
  struct Case {
    bool determinant;
    std::string rows, columns, expected;
  };
  const std::vector<Case> cases = {
      {false, "2", "3", "matrix(2,3,X_ _11;X_ _12;X_ _13;X_ _21;X_ _22;X_ _23)"},
      {true, "2", "2", "range(2,2,X_ _11;X_ _12;X_ _21;X_ _22)"},
      {false, "1", "12", "matrix(1,12,X_ _11;X_ _12;X_ _13;X_ _14;X_ _15;X_ _16;X_ _17;X_ _18;X_ _19;X_ _110;"
                         "X_ _111;X_ _112)"},
      {false, "0", "3", "matrix(0,3,)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    PressKey(c.determinant);
    EXPECT_TRUE(EnterSize(c.rows, c.columns, 2));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(host.ModalForms, std::vector<std::string>{"dimension"});
    EXPECT_EQ(editor.Memo1->Text(), c.expected);
    EXPECT_EQ(CaretTail(), ")");
    EXPECT_EQ(dim.Edit1->Text(), c.rows);
    EXPECT_EQ(dim.Edit2->Text(), c.columns);
  }
}

// The palette shows the determinant dialog without waiting, over the modal editor: after a complex
// entry the dialog hides and the editor stays the modal window it was.
TEST_F(MatrixEntryTest, ModelessComplexEntryLeavesTheModalEditorAsItWas) {
  PressKey(true);
  host.ExpectModal<Tformularymain>([&](Tformularymain&) {
    dim.Show();
    dim.Edit1->SetText("3");
    dim.Edit2->SetText("3");
    dim.RadioButton2->SetChecked(true);
    dim.BitBtn1->Click();
    EXPECT_FALSE(dim.Visible);
    EXPECT_TRUE(editor.Visible);
    EXPECT_TRUE(editor.Modal());
    editor.BitBtn4->Click();
  });
  editor.ShowModal();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(editor.Memo1->Text(), "range(3,3,X_ _11;X_ _12;X_ _13;X_ _21;X_ _22;X_ _23;X_ _31;X_ _32;X_ _33)");
}

// 重填 empties every cell and keeps the dialog open; 取消 empties them and closes, leaving the
// size that was written.
TEST_F(MatrixEntryTest, RefillAndCancelOfTheCellDialog) {
  PressKey(false);
  EXPECT_TRUE(EnterSize("1", "5", 1, [&] {
    FillCells({"1", "2", "3", "4", "5"});
    cells.BitBtn2->Click();
    EXPECT_EQ(cells.ModalResult, mrNone);
    EXPECT_EQ(AllCells(), std::vector<std::string>(5, ""));
    FillCells({"6", "7", "8", "9", "0"});
    cells.BitBtn1->Click();
  }));
  EXPECT_EQ(editor.Memo1->Text(), "matrix(1,5,6;7;8;9;0)");

  PressKey(false);
  EXPECT_TRUE(EnterSize("2", "2", 1, [&] {
    FillCells({"1", "2", "3", "4"});
    cells.BitBtn3->Click();
  }));
  EXPECT_EQ(AllCells(), std::vector<std::string>(4, ""));
  EXPECT_EQ(editor.Memo1->Text(), "matrix(2,2,)");
  EXPECT_EQ(CaretTail(), ")");
  EXPECT_EQ(dim.Edit1->Text(), "");
}

// 取消 of the dimension dialog empties its fields and leaves the key's text; the close box keeps
// the fields.
TEST_F(MatrixEntryTest, CancelAndCloseBoxOfTheDimensionDialog) {
  PressKey(false, "A=");
  EXPECT_TRUE(ShowDimension([&] {
    dim.Edit1->SetText("4");
    dim.Edit2->SetText("5");
    dim.BitBtn2->Click();
  }));
  EXPECT_EQ(dim.Edit1->Text(), "");
  EXPECT_EQ(dim.Edit2->Text(), "");
  EXPECT_EQ(editor.Memo1->Text(), "A=matrix()");
  EXPECT_EQ(changes, 0);

  EXPECT_TRUE(ShowDimension([&] {
    dim.Edit1->SetText("4");
    dim.Edit2->SetText("5");
    dim.Close();
  }));
  EXPECT_EQ(dim.Edit1->Text(), "4");
  EXPECT_EQ(dim.Edit2->Text(), "5");
  EXPECT_EQ(editor.Memo1->Text(), "A=matrix()");
}

// The cell dialog as the simple entry lays it out: 26 pixels a row, 66 a column, the group 20
// larger at (16, 8), the buttons 20 below it, and the dialog around them.
TEST_F(MatrixEntryTest, CellDialogLayout) {
  struct Case {
    int rows, columns;
    int gridHeight, gridWidth, groupHeight, groupWidth, buttonTop, okLeft, refillLeft, cancelLeft, height, width;
  };
  const std::vector<Case> cases = {
      {2, 2, 52, 132, 72, 152, 100, 31, 97, 163, 172, 263},   // group narrower than Cancel + 60
      {3, 3, 78, 198, 98, 218, 126, 37, 103, 169, 198, 269},  // 218 < 229
      {4, 4, 104, 264, 124, 284, 152, 44, 110, 176, 224, 354},
      {1, 5, 26, 330, 46, 350, 74, 51, 117, 183, 146, 420},
      {4, 1, 104, 66, 124, 86, 152, 24, 90, 156, 224, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
    PressKey(false);
    const auto inCells = [&] {
      EXPECT_EQ(cells.StringGrid1->Height, c.gridHeight);
      EXPECT_EQ(cells.StringGrid1->Width, c.gridWidth);
      EXPECT_EQ(cells.GroupBox1->BoundsRect(), (TRect{16, 8, 16 + c.groupWidth, 8 + c.groupHeight}));
      for (TBitBtn* b : {cells.BitBtn1, cells.BitBtn2, cells.BitBtn3}) EXPECT_EQ(b->Top, c.buttonTop);
      EXPECT_EQ(cells.BitBtn1->Left, c.okLeft);
      EXPECT_EQ(cells.BitBtn2->Left, c.refillLeft);
      EXPECT_EQ(cells.BitBtn3->Left, c.cancelLeft);
      EXPECT_EQ(cells.Height, c.height);
      EXPECT_EQ(cells.Width, c.width);
      cells.BitBtn3->Click();
    };
    EXPECT_TRUE(EnterSize(std::to_string(c.rows), std::to_string(c.columns), 1, inCells));
  }
}

// Insertion replaces the selection or goes in at the caret, never inside a two-byte character or
// a line break, and leaves the caret after the new text. 乢 is 81 5F: its trail byte is "_".
TEST(InsertAtCaretTest, WholeCharactersAroundTheCaret) {
  struct Case {
    std::string text;
    int selStart, selLength;
    std::string inserted, expected;
    int caret;
  };
  const std::vector<Case> cases = {
      {"解:matrix()", 10, 0, "2,2,", "解:matrix(2,2,)", 14},
      {"ab矩阵cd", 2, 4, "x", "abxcd", 3},
      {"矩阵", 1, 0, "x", "x矩阵", 1},       // caret inside 矩
      {"矩阵", 3, 0, "x", "矩x阵", 3},       // caret inside 阵
      {"矩阵", 0, 3, "x", "x", 1},           // selection ending inside 阵
      {"乢乢()", 3, 0, "1", "乢1乢()", 3},   // inside the second 乢, after its lead byte
      {"a\r\nb", 2, 0, "x", "ax\r\nb", 2},   // between CR and LF
      {"ab", 7, 3, "x", "abx", 3},           // caret past the end
      {"中文说明\r\nmatrix()", 17, 0, "1,1,", "中文说明\r\nmatrix(1,1,)", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TMemo memo(nullptr);
    memo.SetText(c.text);
    int changes = 0;
    memo.OnChange = [&](TObject*) { ++changes; };
    memo.SelStart = c.selStart;
    memo.SelLength = c.selLength;
    memo.SetSelText(c.inserted);
    EXPECT_EQ(memo.Text(), c.expected);
    EXPECT_EQ(memo.SelStart, c.caret);
    EXPECT_EQ(memo.SelLength, 0);
    EXPECT_EQ(changes, 1);
  }
}

}  // namespace
