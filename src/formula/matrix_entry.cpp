#include "formula/matrix_entry.h"

#include <algorithm>

#include "formula/formula_editor.h"
#include "formula/language.h"
#include "formula/place.h"
#include "platform/forms/dialogs.h"

using namespace forms;
using formula::Place;

namespace {

// The value of a text of digits, or -1 when it exceeds the most cells a grid may have.
int CountOf(const std::string& digits) {
  int value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > formula::kMaxMatrixCells) return -1;
  }
  return value;
}


}  // namespace

// ---- 矩阵和行列式的填写 --------------------------------------------------------------------------

Tmarrangform::Tmarrangform(TComponent* AOwner, Tformularymain& editor) : TForm(AOwner), editor_(editor) {
  Name = "marrangform";
  Caption = "矩阵和行列式的填写";
  BorderStyle = bsDialog;  // a single border with the system menu only
  Position = poScreenCenter;
  Font.Name = "宋体";
  Font.Size = 9;  // 12 pixels
  GroupBox1 = Place<TGroupBox>(*this, this, "GroupBox1", "生成矩阵:", 16, 8, 0, 0);
  StringGrid1 = Place<TStringGrid>(*this, GroupBox1, "StringGrid1", "", 10, 14, 0, 0);
  // Every cell is an element: no header row or column, cells editable. The grid is laid out to
  // show every cell, so it needs no scroll bars.
  StringGrid1->FixedRows = 0;
  StringGrid1->FixedCols = 0;
  StringGrid1->Options |= goEditing;
  BitBtn1 = Place<TBitBtn>(*this, this, "BitBtn1", "确定", 0, 0, 60, 25);
  BitBtn2 = Place<TBitBtn>(*this, this, "BitBtn2", "重填", 0, 0, 60, 25);
  BitBtn3 = Place<TBitBtn>(*this, this, "BitBtn3", "取消", 0, 0, 60, 25);
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };
  ArrangeGrid(2, 2);
}

void Tmarrangform::ArrangeGrid(int rows, int columns) {
  StringGrid1->SetRowCount(rows);
  StringGrid1->SetColCount(columns);
  StringGrid1->Height = StringGrid1->RowCount() * 26;
  StringGrid1->Width = StringGrid1->ColCount() * 66;
  GroupBox1->Height = StringGrid1->Height + 20;
  GroupBox1->Width = StringGrid1->Width + 20;
  const int top = GroupBox1->Top + GroupBox1->Height + 20;
  const int okLeft = GroupBox1->Left + GroupBox1->Width / 10;
  const int refillLeft = GroupBox1->Left + okLeft + 50;
  const int cancelLeft = GroupBox1->Left + refillLeft + 50;
  BitBtn1->Left = okLeft;
  BitBtn2->Left = refillLeft;
  BitBtn3->Left = cancelLeft;
  BitBtn1->Top = BitBtn2->Top = BitBtn3->Top = top;
  Height = GroupBox1->Height + 100;
  Width = GroupBox1->Width < cancelLeft + 60 ? cancelLeft + 100 : GroupBox1->Width + 70;
}

void Tmarrangform::ClearCells() {
  for (int r = 0; r < StringGrid1->RowCount(); ++r)
    for (int c = 0; c < StringGrid1->ColCount(); ++c) StringGrid1->Cells[c][r].clear();
}

// 确定: the cells become the elements, row by row, joined with ";" (an empty cell an empty element).
void Tmarrangform::BitBtn1Click(TObject*) {
  std::string elements;
  for (int r = 0; r < StringGrid1->RowCount(); ++r)
    for (int c = 0; c < StringGrid1->ColCount(); ++c) {
      if (r > 0 || c > 0) elements += ';';
      elements += StringGrid1->Cells[c][r];
    }
  editor_.Memo1->SetSelText(elements);
  Close();
}

// 重填
void Tmarrangform::BitBtn2Click(TObject*) { ClearCells(); }

// 取消: the "rows,columns," already written stays in the input.
void Tmarrangform::BitBtn3Click(TObject*) {
  ClearCells();
  Close();
}

// ---- 维数 ----------------------------------------------------------------------------------------

Tdimension::Tdimension(TComponent* AOwner, Tformularymain& editor, Tmarrangform& cells)
    : TForm(AOwner), editor_(editor), cells_(cells) {
  Name = "dimension";
  Caption = "维数";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  Width = 267;
  Height = 205;
  Font.Name = "宋体";
  Font.Size = 9;  // 12 pixels
  GroupBox1 = Place<TGroupBox>(*this, this, "GroupBox1", "创建矩阵", 8, 8, 243, 56);
  Label1 = Place<TLabel>(*this, GroupBox1, "Label1", "行数:", 12, 26, 36, 12);
  Edit1 = Place<TEdit>(*this, GroupBox1, "Edit1", "", 48, 22, 60, 20);
  Label2 = Place<TLabel>(*this, GroupBox1, "Label2", "列数:", 126, 26, 36, 12);
  Edit2 = Place<TEdit>(*this, GroupBox1, "Edit2", "", 162, 22, 60, 20);
  GroupBox2 = Place<TGroupBox>(*this, this, "GroupBox2", "输入方式", 8, 72, 243, 52);
  RadioButton1 = Place<TRadioButton>(*this, GroupBox2, "RadioButton1", "简单矩阵", 12, 24, 100, 17);
  RadioButton1->SetChecked(true);
  RadioButton2 = Place<TRadioButton>(*this, GroupBox2, "RadioButton2", "复杂矩阵", 126, 24, 100, 17);
  BitBtn1 = Place<TBitBtn>(*this, this, "BitBtn1", "确定", 40, 136, 75, 25);
  BitBtn2 = Place<TBitBtn>(*this, this, "BitBtn2", "取消", 144, 136, 75, 25);
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
}

void Tdimension::SetKind(bool determinant) {
  GroupBox1->Caption = determinant ? "创建行列式" : "创建矩阵";
  RadioButton1->Caption = determinant ? "简单行列式" : "简单矩阵";
  RadioButton2->Caption = determinant ? "复杂行列式" : "复杂矩阵";
}

// 确定: a refusal shows its message and leaves the dialog open with its fields as they are.
void Tdimension::BitBtn1Click(TObject*) {
  const std::string rowText = Edit1->Text(), columnText = Edit2->Text();
  if (rowText.empty() || columnText.empty()) {
    ShowMessage("请输入您想创建对象的维数!!!");
    return;
  }
  if (!formula::IsNaturalNumberText(rowText, false) || !formula::IsNaturalNumberText(columnText, false)) return;
  // A grid of more cells than a formula can hold is refused; so is a count beyond that, even
  // beside a zero, which would still make a grid that wide.
  const int rows = CountOf(rowText), columns = CountOf(columnText);
  if (rows < 0 || columns < 0 || rows * columns > formula::kMaxMatrixCells) {
    ShowMessage("输入有误");
    return;
  }
  const bool determinant = GroupBox1->Caption == "创建行列式";
  cells_.GroupBox1->Caption = GroupBox1->Caption == "创建矩阵" ? "生成矩阵:" : "生成行列式";
  // A determinant is square; the counts are compared as texts ("02" and "2" differ).
  if (determinant && rowText != columnText) {
    ShowMessage("行列式的行和列的数目不等！");
    return;
  }
  if (!RadioButton1->Checked() && !RadioButton2->Checked()) {
    ShowMessage("你选择要输入的方式！");
    return;
  }
  TMemo& input = *editor_.Memo1;
  // The texts hold digits only, so they need no trimming.
  input.SetSelText(rowText + "," + columnText + ",");
  if (RadioButton1->Checked()) {
    cells_.ArrangeGrid(rows, columns);
    cells_.ClearCells();
    cells_.ShowModal();
    Edit1->Clear();
    Edit2->Clear();
    Close();
    return;
  }
  std::string elements;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) {
      if (r > 1 || c > 1) elements += ';';
      elements += "X_ _" + std::to_string(r) + std::to_string(c);
    }
  input.SetSelText(elements);
  Close();
  // Back to the editor, where the user edits the placeholders. A modal editor is the window that
  // gets the focus back anyway; showing it again would end its modality.
  if (editor_.Visible && !editor_.Modal()) editor_.Show();
}

// 取消: the "matrix()" or "range()" the key wrote stays in the input.
void Tdimension::BitBtn2Click(TObject*) {
  Edit1->Clear();
  Edit2->Clear();
  Close();
}
