/*
 * Shows and edits the lines of the engine's program table in two windows that share the helpers
 * below for layout and for reading records. The browser lists the records and previews one; to
 * edit, it hands that record's index to the editor and shows it modally. The editor works on a
 * copy in its memo and writes it back only on 确定, so the other ways out leave the program alone.
 * Both windows refill from the engine at every show, and changes made here raise the engine's
 * modifiedCount.
 */
#include "editor/program_forms.h"
#include "editor/variable_forms.h"
#include "editor/variable_lists.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "model/lookup.h"
#include "platform/core/numtext.h"

using namespace forms;
using model::Engine;

namespace {

// The block templates that 判断 and 循环 insert.
constexpr const char* kIfBlock[3] = {"判断1:如果(    )则执行", "                      ", "结束判断1"};
constexpr const char* kLoopBlock[3] = {"循环1:当(     )成立", "                   ", "结束循环1"};

// The 1000 is fixed text, while the test in TGcForm compares with model::kProgramLineCapacity, so
// the two have to change together.
constexpr const char* kTooLong = "程序不能超过1000行";

// The program record at `index`, nullptr when there is none.
Engine::cx* ProgramAt(Engine& e, int index) {
  // The index is held against both the count in use and the table's size before the slot is
  // touched: with a count of 5, index 5 already gives nullptr. A slot within the bounds can be
  // empty too, so callers test the result.
  if (index < 0 || index >= e.cxCount || index >= model::kTableSize) return nullptr;
  return e.cxPool[static_cast<size_t>(index)].get();
}

// Fills the memo with the lines of program `index` (nothing for a missing one).
void ShowLines(Engine& e, int index, TMemo& memo) {
  memo.Lines.Clear();
  if (const Engine::cx* p = ProgramAt(e, index)) {
    // The clamp keeps the loop inside the record's line array whatever the stored count says; a
    // negative count shows no lines.
    const int n = std::clamp(p->textLineCount, 0, model::kProgramLineCapacity);
    for (int i = 0; i < n; ++i) memo.Lines.Add(p->lines[static_cast<size_t>(i)]);
  }
  memo.SelStart = memo.SelLength = 0;
}

// Texts fill the columns from the left, so their order at the call has to match the grid's
// columns.
void WriteRow(TStringGrid& g, int row, std::initializer_list<std::string_view> texts) {
  int col = 0;
  for (std::string_view text : texts) g.Cells[col++][row] = text;
}

// A grid on top of its window, whole rows selected, no fixed column.
TStringGrid* MakeGrid(TForm& form, std::initializer_list<int> widths, TGridOptions extra) {
  auto* g = new TStringGrid(&form);
  g->Name = "StringGrid1";
  g->SetParent(&form);
  g->Align = alTop;
  g->Height = 150;
  g->FixedRows = 1;
  g->FixedCols = 0;
  g->DefaultRowHeight = 20;
  g->SetColCount(static_cast<int>(widths.size()));
  g->ColWidths.assign(widths);
  g->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect | extra;
  return g;
}

TSplitter* MakeSplitter(TForm& form) {
  auto* s = new TSplitter(&form);
  s->Name = "Splitter1";
  s->SetParent(&form);
  s->Align = alTop;
  s->Height = 3;
  return s;
}

// The program memo: blue 宋体 text, both scroll bars.
TMemo* MakeProgramMemo(TForm& form, bool readOnly) {
  auto* m = new TMemo(&form);
  m->Name = "Memo1";
  m->SetParent(&form);
  m->Align = alClient;
  m->ReadOnly = readOnly;
  m->WordWrap = false;
  m->ScrollBars = ssBoth;
  m->Font.Name = "宋体";
  m->Font.Size = 10;
  m->Font.Color = draw::clBlue;
  return m;
}

TPanel* MakePanel(TForm& form, const char* name, TAlign align) {
  auto* p = new TPanel(&form);
  p->Name = name;
  p->SetParent(&form);
  p->Align = align;
  p->Height = 30;
  return p;
}

TSpeedButton* MakeButton(TForm& form, TWinControl* parent, const char* name, const char* caption, int left,
                         int width) {
  auto* b = new TSpeedButton(&form);
  b->Name = name;
  b->SetParent(parent);
  b->Caption = caption;
  b->Flat = true;
  // Top 3 and height 24 leave 3 pixels below the button in a panel 30 high.
  b->SetBounds(left, 3, width, 24);
  return b;
}

}  // namespace

// ---- 事件程序编辑器 -----------------------------------------------------------------------------------

TGcForm::TGcForm(TComponent* AOwner, Engine& engine) : TForm(AOwner), e_(engine) {
  Name = "GcForm";
  Caption = "事件程序编辑器";
  Position = poScreenCenter;
  Width = 640;
  Height = 520;

  StringGrid1 = MakeGrid(*this, {48, 76, 285, 64, 60, 60}, goColSizing);
  Splitter1 = MakeSplitter(*this);

  Panel1 = MakePanel(*this, "Panel1", alTop);
  SpeedButton1 = MakeButton(*this, Panel1, "SpeedButton1", "判断", 4, 48);
  SpeedButton3 = MakeButton(*this, Panel1, "SpeedButton3", "循环", 56, 48);
  // The member pointer comes in by reference so that the lambda can set it. The heading text is
  // set after the items and is not added to the list itself.
  auto combo = [this](TComboBox*& box, const char* name, const char* text, int left,
                      std::initializer_list<const char*> items) {
    box = new TComboBox(this);
    box->Name = name;
    box->SetParent(Panel1);
    box->SetBounds(left, 4, 150, 22);
    for (const char* item : items) box->Items.Add(item);
    box->SetText(text);
  };
  combo(ComboBox1, "ComboBox1", "数学函数", 112, {});
  for (const char* item : editor::kMathTemplates) ComboBox1->Items.Add(item);
  combo(ComboBox2, "ComboBox2", "内部函数", 270,
        {"简单发声", "打开(网址或相对目录下要打开的文件名)", "停止", "启动时钟", "暂停时钟", "停止时钟",
         "字符串赋值(字符串变量,字符串)", "隐藏(器件名称)", "显示(器件名称)"});
  Label1 = new TLabel(this);
  Label1->Name = "Label1";
  Label1->SetParent(Panel1);
  Label1->SetBounds(430, 8, 160, 16);
  Label1->Font.Color = draw::clRed;

  Panel2 = MakePanel(*this, "Panel2", alBottom);
  SpeedButton2 = MakeButton(*this, Panel2, "SpeedButton2", "停止", 300, 80);
  // Off until FormShow decides, from errorNote, whether stopping is offered.
  SpeedButton2->Enabled = false;
  SpeedButton4 = MakeButton(*this, Panel2, "SpeedButton4", "确定(&O)", 390, 80);
  SpeedButton5 = MakeButton(*this, Panel2, "SpeedButton5", "取消(&C)", 480, 80);
  // Never visible: InsertBlock uses this memo as scratch space to assemble a template.
  Memo2 = new TMemo(this);
  Memo2->Name = "Memo2";
  Memo2->SetParent(Panel2);
  Memo2->Visible = false;

  Memo1 = MakeProgramMemo(*this, false);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
  ComboBox1->OnClick = [this](TObject* s) { ComboBox1Click(s); };
  ComboBox2->OnClick = [this](TObject* s) { ComboBox2Click(s); };
  StringGrid1->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { StringGrid1SelectCell(s, c, r, ok); };
  Memo1->OnKeyUp = [this](TObject*, uint16_t&, TShiftState) { ShowCaretLine(); };
  Memo1->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ShowCaretLine(); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

// Reads cxIndex, errorNote and errorLine, so whoever opens the window sets them before ShowModal.
void TGcForm::FormShow(TObject*) {
  FillVariableGrid(*StringGrid1, e_, "类型");

  ShowLines(e_, cxIndex, *Memo1);
  std::string suffix;
  // Program 0 is named by its position alone, the others by their kind; a missing record gets no
  // suffix.
  if (cxIndex == 0) {
    suffix = "-系统时钟事件";
  } else if (const Engine::cx* p = ProgramAt(e_, cxIndex)) {
    if (p->kind == model::prMoveEvent) suffix = "-系统移动事件";
    else if (p->kind == model::prClickEvent) suffix = "-" + p->deviceName + "点击事件";
  }
  Caption = "程序编辑器" + suffix + errorNote;
  stopRequested = 0;
  // 停止 is offered while the window shows a failed clock program, so that a program failing on
  // every tick can end run mode.
  SpeedButton2->Enabled = !errorNote.empty();
  ActiveControl = Memo1;
  if (!errorNote.empty()) {
    // The caret goes to the start of line errorLine (below the last line: its end).
    const std::string text = Memo1->Text();
    // Each pass moves past one line break, so errorLine counts from 0. For "a", "bc", "d" and
    // errorLine 2, the position goes from 0 to 3 to 7, the start of "d". Without a further break
    // it becomes the text's length, which also ends the loop.
    size_t at = 0;
    for (int line = 0; line < errorLine && at < text.size(); ++line) {
      const size_t br = text.find("\r\n", at);
      at = br == std::string::npos ? text.size() : br + 2;
    }
    Memo1->SelStart = static_cast<int>(at);
    Memo1->SelLength = 0;
  }
  // Comes last because the label is computed from the caret just placed.
  ShowCaretLine();
}

// Cleared however the window closes, so the next ordinary opening has no error caption, no 停止 and
// no jump to a line. errorLine can stay, as it is read only while there is a note.
void TGcForm::FormClose(TObject*, TCloseAction&) { errorNote.clear(); }

// 确定: the memo becomes the program; a memo longer than a program can be stays open.
void TGcForm::SpeedButton4Click(TObject*) {
  const int n = Memo1->Lines.Count();
  // Tested before anything is written, so a refused memo leaves the stored program and
  // modifiedCount unchanged. Exactly the capacity is still accepted.
  if (n > model::kProgramLineCapacity) {
    e_.Message(kTooLong);
    return;
  }
  if (Engine::cx* p = ProgramAt(e_, cxIndex)) {
    ++e_.modifiedCount;
    for (int i = 0; i < n; ++i) p->lines[static_cast<size_t>(i)] = Memo1->Lines[i];
    p->textLineCount = n;
  }
  stopRequested = 0;
  ModalResult = mrOk;
  Close();
}

// 取消
void TGcForm::SpeedButton5Click(TObject*) {
  stopRequested = 0;
  ModalResult = mrCancel;
  Close();
}

// 停止: the window closes without storing the memo, asking its opener to end run mode.
void TGcForm::SpeedButton2Click(TObject*) {
  stopRequested = 1;
  // The result is the same as for 取消; only stopRequested tells the two apart.
  ModalResult = mrCancel;
  Close();
}

// The parameter is a reference to an array of exactly three lines, so a template of another length
// does not compile. Every line gets a break, the last one included, so text behind the caret
// continues on a line of its own.
void TGcForm::InsertBlock(const char* const (&lines)[3]) {
  Memo2->Lines.Clear();
  for (const char* line : lines) Memo2->Lines.Add(line);
  std::string text;
  for (const std::string& line : Memo2->Lines) text += line + "\r\n";
  Memo1->SetSelText(text);
  ShowCaretLine();
}

// 判断
void TGcForm::SpeedButton1Click(TObject*) { InsertBlock(kIfBlock); }
// 循环
void TGcForm::SpeedButton3Click(TObject*) { InsertBlock(kLoopBlock); }

// 数学函数: the chosen function goes in at the caret.
void TGcForm::ComboBox1Click(TObject*) {
  if (ComboBox1->ItemIndex() >= 0) Memo1->SetSelText(ComboBox1->Items[ComboBox1->ItemIndex()]);
}

// 内部函数: the chosen statement goes in at the caret.
void TGcForm::ComboBox2Click(TObject*) {
  if (ComboBox2->ItemIndex() >= 0) Memo1->SetSelText(ComboBox2->Items[ComboBox2->ItemIndex()]);
}

// A variable's row puts its name in at the caret; the clipboard is left alone.
void TGcForm::StringGrid1SelectCell(TObject*, int, int ARow, bool&) {
  // Row 0 is the heading, so row 1 stands for variable 0; this relies on FillVariableGrid listing
  // the variables in table order. With 3 variables, rows 1 to 3 insert a name and row 4 does
  // nothing.
  const int r = ARow - 1;
  if (r < 0 || r >= std::min(e_.vars.count, model::kVariableCapacity)) return;
  Memo1->SetSelText(e_.vars.items[static_cast<size_t>(r)].name);
}

void TGcForm::ShowCaretLine() {
  const int n = Memo1->CaretLine() + 1;
  const int m = std::max(Memo1->Lines.Count(), n);
  Label1->Caption = "第" + core::IntToStr(n) + "行   共" + core::IntToStr(m) + "行";
}

// ---- 程序浏览器 -------------------------------------------------------------------------------------

TCxForm::TCxForm(TComponent* AOwner, Engine& engine) : TForm(AOwner), e_(engine) {
  Name = "CxForm";
  Caption = "程序浏览器";
  Position = poScreenCenter;
  Width = 580;
  Height = 460;
  StringGrid1 = MakeGrid(*this, {88, 339, 52, 52}, 0);
  Splitter1 = MakeSplitter(*this);
  Panel1 = MakePanel(*this, "Panel1", alBottom);
  SpeedButton1 = MakeButton(*this, Panel1, "SpeedButton1", "编辑(&E)", 250, 80);
  SpeedButton2 = MakeButton(*this, Panel1, "SpeedButton2", "删除(&D)", 340, 80);
  SpeedButton4 = MakeButton(*this, Panel1, "SpeedButton4", "确定(&O)", 430, 80);
  Memo1 = MakeProgramMemo(*this, true);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  StringGrid1->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { StringGrid1SelectCell(s, c, r, ok); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Also called directly after a deletion to rebuild the list, which puts the selection back on
// program 0.
void TCxForm::FormShow(TObject*) {
  selectedCx = 0;
  TStringGrid& g = *StringGrid1;
  // Sized for the largest possible list first, so that every row exists when it is written, and
  // trimmed after the loop. With 5 slots of which one is empty, 6 rows shrink to 5, heading
  // included.
  g.SetRowCount(std::min(e_.cxCount, model::kTableSize) + 1);
  WriteRow(g, 0, {"编号", "名称", "相关器件", "系统编号"});
  int row = 0;
  for (int i = 0; i < e_.cxCount && i < model::kTableSize; ++i) {
    const Engine::cx* p = e_.cxPool[static_cast<size_t>(i)].get();
    if (!p) continue;
    std::string name, device;
    switch (p->kind) {
      case model::prClockEvent: name = "时钟事件"; break;
      case model::prMoveEvent: name = "系统移动事件"; break;
      case model::prClickEvent:
        name = p->deviceName + "点击事件";
        device = p->deviceName;
        break;
      // This continues the for loop, so a record of another kind takes no row.
      default: continue;
    }
    ++row;
    // The first column numbers the rows, the last holds the table index. They differ, as program 0
    // stands in row 1, and StringGrid1SelectCell reads the last column back to find the program.
    WriteRow(g, row, {core::IntToStr(row), name, device, core::IntToStr(i)});
  }
  g.SetRowCount(row + 1);
  SpeedButton2->Enabled = false;
  ShowProgram(0);
}

void TCxForm::ShowProgram(int index) {
  selectedCx = index;
  ShowLines(e_, index, *Memo1);
  // Indexes 0 and 1 belong to the clock and move programs, so 2 is the first that can be deleted.
  SpeedButton2->Enabled = index > 1;
}

// A row shows its program; 删除 is offered for click programs only.
void TCxForm::StringGrid1SelectCell(TObject*, int, int ARow, bool&) {
  int32_t index = 0;
  if (ARow < 1 || ARow >= StringGrid1->RowCount() || !core::ParseInt(StringGrid1->Cells[3][ARow], index)) return;
  ShowProgram(index);
}

// 编辑
void TCxForm::SpeedButton1Click(TObject*) {
  if (!GcForm) return;
  // Set before ShowModal, because the editor's FormShow loads the program by this index.
  GcForm->cxIndex = selectedCx;
  GcForm->ShowModal();
  // Read again whatever the result, since 确定 may have changed the lines. The grid needs no refill:
  // the editor changes neither kind nor device name.
  ShowLines(e_, selectedCx, *Memo1);
}

// 删除: a click program goes without asking; the two event programs stay.
void TCxForm::SpeedButton2Click(TObject*) {
  if (selectedCx == 0) {
    e_.Message("系统时钟事件程序不能删除");
    return;
  }
  if (selectedCx == 1) {
    e_.Message("系统移动事件程序不能删除");
    return;
  }
  // Also ensures that the index lies below cxCount, which the iterator arithmetic below needs.
  if (!ProgramAt(e_, selectedCx)) return;
  auto& pool = e_.cxPool;
  const auto first = pool.begin() + selectedCx;
  const auto end = pool.begin() + e_.cxCount;
  first->reset();
  // Closes the gap: with 5 programs, deleting index 2 moves 3 and 4 down to 2 and 3, and the count
  // becomes 4. Every program behind the deleted one changes its index, so an index kept from
  // before may name another program.
  std::move(first + 1, end, first);  // the last slot is left empty
  --e_.cxCount;
  ++e_.modifiedCount;
  // The system numbers in the grid are out of date after the shift, so the list is rebuilt at
  // once.
  FormShow(this);
}

// 确定
void TCxForm::SpeedButton4Click(TObject*) { Close(); }
