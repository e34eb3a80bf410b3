/*
 * Builds the variable editor and the calculation dialog in code and handles their events. In
 * TBlForm the grid mirrors a table that the behaviour layer makes from the engine: row 0 is the
 * header, so grid row r stands for variable r - 1. Adding, changing and deleting go through the
 * behaviour layer and then refill the grid; selecting a row copies it to the edit row, from which
 * 修改 takes its texts. TJsForm itself changes no variable: the expression feeds the label, label
 * and unit feed the preview, and 确认 tests only the name against the engine.
 */
#include "editor/variable_forms.h"

#include <iterator>

#include "behaviour/variable_editing.h"
#include "editor/variable_lists.h"
#include "model/lookup.h"
#include "platform/forms/dialogs.h"

using namespace forms;
using behaviour::VariableField;
using behaviour::VariableRefusal;

namespace {

// The calculation dialog offers the measurement units without the last one, "°".
constexpr int kCalculationUnits = static_cast<int>(std::size(editor::kUnits)) - 1;

// The form is both owner and parent. The width is reckoned from the caption's size(), 6 pixels per
// unit plus 6, so a caption of size 6 gets 42.
TLabel* NewBlueLabel(TForm& form, const char* name, const char* caption, int left, int top) {
  auto* label = new TLabel(&form);
  label->Name = name;
  label->SetParent(&form);
  label->Caption = caption;
  label->SetBounds(left, top, 6 * static_cast<int>(label->Caption.size()) + 6, 12);
  label->Font.Color = draw::clBlue;
  return label;
}

// Serves TBlForm alone: inside TJsForm the name NewEdit finds the base dialog's member first.
TEdit* NewEdit(TForm& form, const char* name, int left, int top, int width) {
  auto* edit = new TEdit(&form);
  edit->Name = name;
  edit->SetParent(&form);
  edit->SetBounds(left, top, width, 21);
  return edit;
}

// The editor's buttons: flat, blue and underlined.
TSpeedButton* NewLinkButton(TForm& form, const char* name, const char* caption, int left, int top, int width) {
  auto* b = new TSpeedButton(&form);
  b->Name = name;
  b->SetParent(&form);
  b->Caption = caption;
  b->Flat = true;
  b->Font.Color = draw::clBlue;
  b->Font.Style = draw::fsUnderline;
  b->SetBounds(left, top, width, 24);
  return b;
}

// A drop-down list showing `text` until an item is chosen.
TComboBox* NewCombo(TForm& form, const char* name, const char* text, int left, int top, int width) {
  auto* box = new TComboBox(&form);
  box->Name = name;
  box->SetParent(&form);
  box->SetBounds(left, top, width, 21);
  // The text may be a prompt such as 数学函数 that is no item of the list; InsertChosen inserts only
  // for an item index of 0 or more.
  box->SetText(text);
  return box;
}

// Shows the refusal's message and puts the focus on the field at fault.
void Refuse(const VariableRefusal& r, TEdit* nameEdit, TEdit* valueEdit) {
  // The message comes before the focus change, so the user lands in the field after closing it. A
  // refusal that names neither field moves no focus.
  ShowMessage(r.message);
  if (r.field == VariableField::name) nameEdit->SetFocus();
  else if (r.field == VariableField::value) valueEdit->SetFocus();
}

}  // namespace

// ---- 变量编辑器 ---------------------------------------------------------------------------------

TBlForm::TBlForm(TComponent* AOwner, model::Engine& engine) : TForm(AOwner), e_(engine) {
  Name = "BlForm";
  Caption = "变量编辑器";
  BorderStyle = bsSingle;
  Position = poScreenCenter;
  ClientWidth = 523;
  ClientHeight = 308;

  Label1 = NewBlueLabel(*this, "Label1", "自由变量", 8, 8);
  Label2 = NewBlueLabel(*this, "Label2", "名称", 8, 32);
  Edit1 = NewEdit(*this, "Edit1", 36, 28, 96);
  Label3 = NewBlueLabel(*this, "Label3", "值", 142, 32);
  Edit2 = NewEdit(*this, "Edit2", 160, 28, 84);
  Label4 = NewBlueLabel(*this, "Label4", "类别", 254, 32);
  ComboBox1 = NewCombo(*this, "ComboBox1", "", 282, 28, 80);
  ComboBox1->Style = csDropDownList;
  ComboBox1->Items.Add("数值");
  ComboBox1->Items.Add("字符串");
  // Chosen only after the items are in, since index 0 needs an item to point at.
  ComboBox1->SetItemIndex(0);
  SpeedButton1 = NewLinkButton(*this, "SpeedButton1", "添加(&A)", 372, 26, 64);

  StringGrid1 = new TStringGrid(this);
  StringGrid1->Name = "StringGrid1";
  StringGrid1->SetParent(this);
  StringGrid1->SetBounds(8, 60, 436, 192);
  // Row 0 is the fixed header, and goRowSelect marks whole rows, so Row() alone tells which
  // variable is meant. The six column widths add up to 428 of the grid's 436 pixels.
  StringGrid1->FixedRows = 1;
  StringGrid1->FixedCols = 0;
  StringGrid1->DefaultRowHeight = 20;
  StringGrid1->SetColCount(6);
  StringGrid1->ColWidths = {37, 71, 130, 53, 70, 67};
  StringGrid1->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect | goColSizing;
  SpeedButton2 = NewLinkButton(*this, "SpeedButton2", "删除(&D)", 452, 60, 64);

  Label6 = NewBlueLabel(*this, "Label6", "名称", 8, 270);
  Edit3 = NewEdit(*this, "Edit3", 36, 266, 96);
  Label7 = NewBlueLabel(*this, "Label7", "值", 142, 270);
  Edit4 = NewEdit(*this, "Edit4", 160, 266, 84);
  Label5 = NewBlueLabel(*this, "Label5", "说明", 254, 270);
  Edit5 = NewEdit(*this, "Edit5", 282, 266, 100);
  SpeedButton4 = NewLinkButton(*this, "SpeedButton4", "修改(&X)", 390, 264, 60);
  SpeedButton3 = NewLinkButton(*this, "SpeedButton3", "关闭(&C)", 456, 264, 60);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
  StringGrid1->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { StringGrid1SelectCell(s, c, r, ok); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Filled anew at each showing, because the form outlives its showings and the variables may change
// in between.
void TBlForm::FormShow(TObject*) { FillGrid(); }

// The grid must already have its six columns, as only the row count is set here. The table comes
// with its header as row 0, and its [row][column] order is turned into the grid's [column][row].
void FillVariableGrid(TStringGrid& g, const model::Engine& e, const char* kindHeader) {
  const auto rows = behaviour::VariableTable(e, kindHeader);
  g.SetRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < 6; ++c) g.Cells[c][r] = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

void TBlForm::FillGrid() { FillVariableGrid(*StringGrid1, e_, "变量类型"); }

// 添加: a free number variable; the add row keeps its texts.
void TBlForm::SpeedButton1Click(TObject*) {
  // A filled result means the variable was refused; the grid then stays as it is and the focus
  // goes to the name or value at fault.
  if (auto refusal = behaviour::AddFreeVariable(e_, Edit1->Text(), Edit2->Text())) {
    Refuse(*refusal, Edit1, Edit2);
    return;
  }
  FillGrid();
}

// 删除: the variable of the current row goes, and the points it translates with their dependants.
void TBlForm::SpeedButton2Click(TObject*) {
  // Row 1 is variable 0, hence the minus one; the header row would give -1. When nothing was
  // removed, neither the delete command nor the refill runs.
  if (!behaviour::RemoveVariable(e_, StringGrid1->Row() - 1)) return;
  // Calling an empty std::function throws, so the command is tested first. It runs before the
  // refill so that the grid shows the state after both steps.
  if (DeleteCommand) DeleteCommand();
  FillGrid();
}

// A variable's row fills the edit row; a calculation cannot be changed here.
void TBlForm::StringGrid1SelectCell(TObject*, int, int ARow, bool&) {
  const TStringGrid& g = *StringGrid1;
  // The range tests come first and keep the cell read inside the grid. Column 4 holds the type,
  // where "3" is a calculation: it empties the edit row and disables 修改.
  const bool editable = ARow >= 1 && ARow < g.RowCount() && g.Cells[4][ARow] != "3";
  // The edit row is ordered differently from the grid: name from column 1, value from column 3,
  // description from column 2.
  Edit3->SetText(editable ? g.Cells[1][ARow] : "");
  Edit4->SetText(editable ? g.Cells[3][ARow] : "");
  Edit5->SetText(editable ? g.Cells[2][ARow] : "");
  SpeedButton4->Enabled = editable;
}

// 修改: the variable of the current row takes the edit row.
void TBlForm::SpeedButton4Click(TObject*) {
  // The index is reckoned as in 删除. After a refusal the typed texts stay in place to be corrected,
  // and the grid is not refilled.
  if (auto refusal =
          behaviour::ChangeVariable(e_, StringGrid1->Row() - 1, Edit3->Text(), Edit4->Text(), Edit5->Text())) {
    Refuse(*refusal, Edit3, Edit4);
    return;
  }
  FillGrid();
}

// 关闭
void TBlForm::SpeedButton3Click(TObject*) { Close(); }

// ---- 计算 ---------------------------------------------------------------------------------------

TJsForm::TJsForm(TComponent* AOwner, model::Engine& engine)
    : TVariableDialog(AOwner, "JsForm", "计算", 257, 245, "确认(&O)"), e_(engine) {
  Label1 = NewLabel("Label1", "算式:", 8, 12);
  Label1->Font.Color = draw::clBlue;
  Label7 = NewLabel("Label7", "支持变量", 56, 12);
  Label7->Font.Color = draw::clRed;
  Label7->Font.Style = draw::fsBold;
  Label7->Hint = "支持变量";
  Label7->ShowHint = true;
  ComboBox3 = NewCombo(*this, "ComboBox3", "数学函数", 136, 8, 112);
  for (const char* item : editor::kMathTemplates) ComboBox3->Items.Add(item);
  Edit1 = NewEdit("Edit1", 8, 32, 240);

  Label3 = NewLabel("Label3", "名称:", 8, 66);
  Edit2 = NewEdit("Edit2", 48, 62, 200);

  Label2 = NewLabel("Label2", "显示:", 8, 96);
  Label2->Font.Color = draw::clBlue;
  ComboBox2 = NewCombo(*this, "ComboBox2", "特殊符号", 136, 92, 112);
  for (const char* item : editor::kSpecialSymbols) ComboBox2->Items.Add(item);
  Label4 = NewLabel("Label4", "标签:", 8, 124);
  Edit3 = NewEdit("Edit3", 48, 120, 200);
  Label5 = NewLabel("Label5", "单位:", 8, 152);
  ComboBox1 = NewCombo(*this, "ComboBox1", "", 48, 148, 200);
  // Indexes 0 to 19 of the 21 units, so the list ends at 瓦特.
  for (int i = 0; i < kCalculationUnits; ++i) ComboBox1->Items.Add(editor::kUnits[i]);
  Label6 = NewLabel("Label6", "", 8, 182);
  Label6->Font.Color = draw::clBlue;

  // Each change of the expression rebuilds the whole label and replaces what was typed there by
  // hand. Edit2 has no such handler, so a later change of the name reaches the label only with the
  // next change of the expression.
  Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
  // Label and unit share one handler because both are parts of the preview: name a, expression
  // sin(b) and unit 米 give the label a=sin(b)= and the preview a=sin(b)=数值米.
  Edit3->OnChange = [this](TObject* s) { ComboBox1Click(s); };
  ComboBox1->OnClick = [this](TObject* s) { ComboBox1Click(s); };
  ComboBox2->OnClick = [this](TObject* s) { ComboBox2Click(s); };
  ComboBox3->OnClick = [this](TObject* s) { ComboBox3Click(s); };
  for (TEdit* edit : {Edit1, Edit2, Edit3}) edit->OnKeyPress = [this](TObject* s, char& k) { Edit1KeyPress(s, k); };
  // Fills the preview once before the first event; with label and unit empty it reads just 数值.
  ComboBox1Click(this);
}

// 确认: the name must be given and free.
void TJsForm::Button1Click(TObject*) { ConfirmName(e_, Edit2); }

// The label follows the expression: name=expression=.
void TJsForm::Edit1Change(TObject*) { Edit3->SetText(Edit2->Text() + "=" + Edit1->Text() + "="); }

// The preview: label, "数值", unit.
void TJsForm::ComboBox1Click(TObject*) { Label6->Caption = Edit3->Text() + "数值" + ComboBox1->Text(); }

// 特殊符号: the chosen symbol goes into the label at the caret.
void TJsForm::ComboBox2Click(TObject*) { InsertChosen(ComboBox2, Edit3); }

// 数学函数: the chosen function goes into the expression at the caret.
void TJsForm::ComboBox3Click(TObject*) { InsertChosen(ComboBox3, Edit1); }

// Enter in the expression, name or label moves on to 确认.
void TJsForm::Edit1KeyPress(TObject*, char& Key) {
  // Only the focus moves; the name is checked when Button1 itself is clicked.
  if (Key == '\r') Button1->SetFocus();
}
