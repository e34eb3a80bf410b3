/*
 * Turns coordinate texts, whether typed, taken from the selection or loaded from a file, into free
 * points of the engine. The cells of StringGrid1 are the shared store: filling, loading, scaling,
 * replacing and saving work on them as text, and numbers are made from them for points only in
 * ChosenPoints. That method does not test its reads, so it relies on Button1Click having checked
 * the same fields or rows and set rowCount first. The owner has to set folder, ThForm and MdsfForm
 * before the buttons that use them are clicked.
 */
#include "editing/plot_points.h"

#include <algorithm>

#include "editing/construction.h"
#include "model/lookup.h"
#include "model/names.h"
#include "model/records.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/numtext.h"
#include "platform/core/paths.h"
#include "platform/core/strings.h"

using namespace forms;

namespace {

constexpr const char* kNotNumber = "这不是一个有效的数值";
constexpr const char* kEnterData = "请在表格中输入数据";
constexpr const char* kBadData = "你输入的数据有误，请检查";
constexpr const char* kReplaceTooLarge = "你输入的数值过大，可能会造成运算错误。";
constexpr const char* kScaleTooLarge = "你输入的数值过大，可能会导致计算错误。";
constexpr const char* kSaveFailed = "保存文件失败";
constexpr const char* kOpenFailed = "打开文件失败";
// Saving appends this to the typed name and the file list filters by it, so both must agree for a
// saved table to be listed.
constexpr const char* kFileExt = ".md";

// The largest value 替换 searches for and the largest factor of 缩放.
constexpr double kLargestReplaced = 1e15;
constexpr double kLargestFactor = 1e10;

// Why the value field of 替换 or 缩放 is refused: not a number, or greater than `largest`;
// nullptr when it is accepted.
const char* ValueRefusal(const std::string& text, double largest, const char* tooLarge) {
  // The text must first fit single precision, as the cells do; it is then read again as a double
  // for the comparison with the limit. The limit itself passes: for 缩放 1e10 is accepted and 2e10
  // gives `tooLarge`.
  if (!editing::IsCoordinateText(text)) return kBadData;
  double value = 0;
  model::ReadNumber(text, value);
  return value > largest ? tooLarge : nullptr;
}

}  // namespace

namespace editing {

// The condition i + 3 <= lines.size() admits complete groups only. With 7 lines the groups at 0
// and 3 are taken, and at 6 the test 9 <= 7 ends the loop, so 2 rows result. The texts are not
// checked here; Button1Click does that on confirming.
std::vector<CoordinateTexts> ReadPointFile(std::string_view text, int maxRows) {
  const std::vector<std::string> lines = core::SplitLines(text);
  std::vector<CoordinateTexts> rows;
  for (size_t i = 0; i + 3 <= lines.size() && static_cast<int>(rows.size()) < maxRows; i += 3)
    rows.push_back({lines[i], lines[i + 1], lines[i + 2]});
  return rows;
}

// The inverse of ReadPointFile: the row {"1", "2", "3"} becomes three consecutive lines, with no
// header and no row number.
std::string PointFileText(const std::vector<CoordinateTexts>& rows) {
  core::TStringList lines;
  for (const CoordinateTexts& row : rows)
    for (const std::string& text : row) lines.Add(text);
  return lines.Text();
}

bool IsPointFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // "\" may be the second byte of a GBK character: walk whole characters.
  for (size_t i = 0; i < name.size(); i += core::GbkCharLength(name, i))
    if (name[i] == '/' || name[i] == '\\') return false;
  return true;
}

// The value read is dropped. ChosenPoints converts with the same ReadFloat, so a text accepted
// here can be converted there.
bool IsCoordinateText(std::string_view text) {
  float value = 0;
  return model::ReadFloat(text, value);
}

bool MakeFreePoints(model::Engine& e, const std::vector<Coordinates>& points) {
  const int n = static_cast<int>(points.size());
  // Both room checks come before the first AddPoint, which is what makes the call all or none. An
  // empty list is turned away first, before either check is asked.
  if (n == 0 || !model::DotNamesLeft(e, n) || !LogHasRoom(e, n)) return false;
  for (const Coordinates& p : points) {
    model::Engine::dot* d = AddPoint(e);
    if (!d) break;  // not after the checks above
    d->x = p[0];
    d->y = p[1];
    d->z = p[2];
  }
  return true;
}

}  // namespace editing

// ---- 替换 ----------------------------------------------------------------------------------------

TThForm::TThForm(TComponent* AOwner) : TPropertyDialog(AOwner, "ThForm", "替换", 240, 130, "确认(&O)") {
  Label1 = NewLabel("Label1", "原来值：", 20, 20);
  Edit1 = NewEdit("Edit1", 90, 16, 120);
  Label2 = NewLabel("Label2", "替换成：", 20, 52);
  Edit2 = NewEdit("Edit2", 90, 48, 120);
}

// 确认: the value searched for must be a number of sensible size; the new text may be anything.
void TThForm::Button1Click(TObject*) {
  if (const char* refusal = ValueRefusal(Edit1->Text(), kLargestReplaced, kReplaceTooLarge))
    return Refuse(Edit1, refusal);
  Confirm();
}

// ---- 缩放 ----------------------------------------------------------------------------------------

TMdsfForm::TMdsfForm(TComponent* AOwner) : TPropertyDialog(AOwner, "MdsfForm", "缩放", 240, 100, "确认(&O)") {
  Label1 = NewLabel("Label1", "缩放倍数：", 20, 20);
  Edit1 = NewEdit("Edit1", 100, 16, 110);
}

// 确认: a number of sensible size.
void TMdsfForm::Button1Click(TObject*) {
  if (const char* refusal = ValueRefusal(Edit1->Text(), kLargestFactor, kScaleTooLarge))
    return Refuse(Edit1, refusal);
  Confirm();
}

// ---- 描点 ----------------------------------------------------------------------------------------

namespace {

// `left` and `top` count from `parent`, the group box in this dialog, while `owner` is the form
// itself.
TSpeedButton* NewSpeedButton(TComponent* owner, TWinControl* parent, const std::string& name,
                             const std::string& caption, int left, int top, int width) {
  auto* button = new TSpeedButton(owner);
  button->Name = name;
  button->SetParent(parent);
  button->Caption = caption;
  button->Flat = false;
  button->SetBounds(left, top, width, 25);
  return button;
}

}  // namespace

TMdForm::TMdForm(TComponent* AOwner) : TPropertyDialog(AOwner, "MdForm", "描点", 520, 420, "确认(&O)") {
  GroupBox1 = new TGroupBox(this);
  GroupBox1->Name = "GroupBox1";
  GroupBox1->SetParent(this);
  GroupBox1->SetBounds(8, 8, 504, 364);

  RadioButton1 = NewRadio(GroupBox1, "RadioButton1", "单个", 12, 18, 60);
  RadioButton1->SetChecked(true);
  // The entries hold references to the member pointers, so the loop below fills Label1 to Label3
  // and Edit1 to Edit3 directly. Labels start at 80, 218 and 356 with each field 42 further right;
  // the last field ends at 398 + 86 = 484, inside the 504 wide box.
  const struct {
    TLabel*& label;
    TEdit*& edit;
    const char* caption;
  } fields[] = {{Label1, Edit1, "X坐标:"}, {Label2, Edit2, "Y坐标:"}, {Label3, Edit3, "Z坐标:"}};
  int left = 80;
  for (int i = 0; i < 3; ++i) {
    const std::string n = core::IntToStr(i + 1);
    fields[i].label = NewLabel("Label" + n, fields[i].caption, left, 20);
    fields[i].edit = NewEdit("Edit" + n, left + 42, 16, 86);
    // NewLabel and NewEdit take no parent, so both controls are moved into the group box here.
    fields[i].label->SetParent(GroupBox1);
    fields[i].edit->SetParent(GroupBox1);
    left += 138;
  }
  RadioButton2 = NewRadio(GroupBox1, "RadioButton2", "多点", 12, 48, 60);

  StringGrid1 = new TStringGrid(this);
  StringGrid1->Name = "StringGrid1";
  StringGrid1->SetParent(GroupBox1);
  StringGrid1->SetBounds(12, 70, 300, 246);
  StringGrid1->SetColCount(4);
  // One row more than the points, because row 0 holds the headings.
  StringGrid1->SetRowCount(editing::kPlotRows + 1);
  StringGrid1->Options |= goEditing;
  StringGrid1->DefaultRowHeight = 20;
  StringGrid1->ColWidths = {40, 80, 80, 80};

  SpeedButton5 = NewSpeedButton(this, GroupBox1, "SpeedButton5", "缩放", 12, 324, 60);
  SpeedButton4 = NewSpeedButton(this, GroupBox1, "SpeedButton4", "替换", 92, 324, 60);
  SpeedButton3 = NewSpeedButton(this, GroupBox1, "SpeedButton3", "清空", 172, 324, 60);
  SpeedButton1 = NewSpeedButton(this, GroupBox1, "SpeedButton1", "保存", 252, 324, 60);

  Label4 = NewLabel("Label4", "现成表", 324, 52);
  Label4->SetParent(GroupBox1);
  FileListBox1 = new TFileListBox(this);
  FileListBox1->Name = "FileListBox1";
  FileListBox1->SetParent(GroupBox1);
  FileListBox1->SetBounds(324, 70, 168, 246);
  FileListBox1->SetMask(std::string("*") + kFileExt);
  SpeedButton2 = NewSpeedButton(this, GroupBox1, "SpeedButton2", "删除选中", 324, 324, 80);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
  FileListBox1->OnClick = [this](TObject* s) { FileListBox1Click(s); };
  FileListBox1->OnDblClick = [this](TObject* s) { FileListBox1DblClick(s); };
}

// Run again after a save or a deletion, so that the list follows what is on disk.
void TMdForm::ShowPointFolder() {
  FileListBox1->SetDirectory(core::KeptFileToRead(folder, editing::kPointFolder));
}

// `row` advances only when a point was written, so the table has no gaps: a selection of point,
// line, point fills rows 1 and 2. Since k stays below kPlotRows, `row` cannot pass the last table
// row.
void TMdForm::FillFromSelection(const model::Engine& e) {
  ClearRows(editing::kPlotRows);
  int row = 1;
  for (int k = 0; k < std::min(e.selCount, editing::kPlotRows); ++k) {
    const model::Engine::SelEntry s = e.selList[static_cast<size_t>(k)];
    const model::Engine::dot* d = s.type == model::otPoint ? model::RecordAt(e.dotPool, s.index) : nullptr;
    if (!d) continue;
    const float coordinates[] = {d->x, d->y, d->z};
    // Column 0 holds the row number, so coordinate c goes to column c + 1.
    for (int c = 0; c < 3; ++c) StringGrid1->Cells[c + 1][row] = model::FormatValue(coordinates[c], 4);
    ++row;
  }
}

// With 多点 the rows come from rowCount, which Button1Click sets afresh before it confirms; a save
// in between may have left another value there. With rowCount 0 the result is empty, and
// MakeFreePoints then returns false.
std::vector<editing::Coordinates> TMdForm::ChosenPoints() const {
  std::vector<editing::Coordinates> points;
  auto add = [&points](const editing::CoordinateTexts& texts) {
    editing::Coordinates p{};
    for (int c = 0; c < 3; ++c) model::ReadFloat(texts[static_cast<size_t>(c)], p[static_cast<size_t>(c)]);
    points.push_back(p);
  };
  if (RadioButton1->Checked())
    add({Edit1->Text(), Edit2->Text(), Edit3->Text()});
  else
    for (int row = 1; row <= rowCount && row <= editing::kPlotRows; ++row) add(RowTexts(row));
  return points;
}

// Returns copies, so callers may loop over the result directly, but changing it does not change
// the table.
editing::CoordinateTexts TMdForm::RowTexts(int row) const {
  return {StringGrid1->Cells[1][row], StringGrid1->Cells[2][row], StringGrid1->Cells[3][row]};
}

// Searches upward from the bottom, so empty rows in between are included: with rows 1 and 3 filled
// the result is 3, and CheckRows then has to judge row 2 as well.
int TMdForm::LastFilledRow(int rows) const {
  for (int row = rows; row >= 1; --row)
    for (const std::string& text : RowTexts(row))
      if (!text.empty()) return row;
  return 0;
}

// An empty cell is not a number, so a gap above the last filled row is refused too. The check
// stops at the first bad row, which gives one message at a time.
bool TMdForm::CheckRows(int last) const {
  for (int row = 1; row <= last; ++row)
    for (const std::string& text : RowTexts(row))
      if (!editing::IsCoordinateText(text)) {
        ShowMessage("第" + core::IntToStr(row) + "数据有误");
        return false;
      }
  return true;
}

// Starts at row 1 and column 1, so the headings and row numbers survive.
void TMdForm::ClearRows(int rows) {
  for (int row = 1; row <= rows; ++row)
    for (int c = 1; c <= 3; ++c) StringGrid1->Cells[c][row].clear();
}

// `f` receives the cell by reference and may change its text in place, as 替换 and 缩放 do.
template <class F>
void TMdForm::ForFileRowCells(F f) {
  for (int row = 1; row <= editing::kPlotFileRows; ++row)
    for (int c = 1; c <= 3; ++c) f(StringGrid1->Cells[c][row]);
}

// Each showing starts unconfirmed, with the headings and the row numbers written.
void TMdForm::FormShow(TObject* Sender) {
  TPropertyDialog::FormShow(Sender);
  const char* headings[] = {"编号", "X坐标", "Y坐标", "Z坐标"};
  for (int c = 0; c < 4; ++c) StringGrid1->Cells[c][0] = headings[c];
  for (int row = 1; row <= editing::kPlotRows; ++row) StringGrid1->Cells[0][row] = core::IntToStr(row);
}

// 确认: the three fields, or the table's rows down to the last filled one, must hold numbers.
void TMdForm::Button1Click(TObject*) {
  if (RadioButton1->Checked()) {
    for (TEdit* edit : {Edit1, Edit2, Edit3})
      if (!editing::IsCoordinateText(edit->Text())) return Refuse(edit, kNotNumber);
  } else {
    const int last = LastFilledRow(editing::kPlotRows);
    if (last == 0) return ShowMessage(kEnterData);
    // Stored before the check, but it matters to ChosenPoints only after Confirm, which a bad row
    // prevents.
    rowCount = last;
    if (!CheckRows(last)) return;
  }
  Confirm();
}

// 保存: rows 1 to 20 down to the last filled one into a point file named by the user.
void TMdForm::SpeedButton1Click(TObject*) {
  const int last = LastFilledRow(editing::kPlotFileRows);
  if (last == 0) return ShowMessage(kEnterData);
  rowCount = last;
  if (!CheckRows(last)) return;
  std::string name;
  if (!InputQuery("Korvane-立体版", "请输入保存的名字", name)) return;
  // An empty answer is refused here as well, since it is no file name.
  if (!editing::IsPointFileName(name)) return ShowMessage(kBadData);
  std::vector<editing::CoordinateTexts> rows;
  for (int row = 1; row <= last; ++row) rows.push_back(RowTexts(row));
  const std::string dir = core::KeptFileToWrite(folder, editing::kPointFolder);
  // The order counts: the folder must be found and exist before the file is written into it.
  // Failure at any of the three steps gives the same message and leaves the list as it was.
  if (dir.empty() || !core::CreateFolder(dir) ||
      !core::WriteFileReplacing(core::JoinPath(dir, name + kFileExt), editing::PointFileText(rows)))
    return ShowMessage(kSaveFailed);
  ShowPointFolder();
}

// 删除选中: the selected point file goes at once, without a question.
void TMdForm::SpeedButton2Click(TObject*) {
  if (FileListBox1->ItemIndex() < 0) return;
  core::RemoveFile(FileListBox1->FileName());
  ShowPointFolder();
}

// 清空
void TMdForm::SpeedButton3Click(TObject*) { ClearRows(editing::kPlotFileRows); }

// 替换: cells whose text equals the value's text (as texts, "1" is not "1.0") get the new text.
void TMdForm::SpeedButton4Click(TObject*) {
  // The dialog object is reused and keeps its texts, so the previous search is wiped before each
  // showing.
  ThForm->Edit1->SetText("");
  ThForm->Edit2->SetText("");
  ThForm->ShowModal();
  if (ThForm->confirmed != 1) return;
  const std::string from = ThForm->Edit1->Text();
  const std::string to = ThForm->Edit2->Text();
  // Confirming required `from` to be a number, so empty cells never match. `to` may be empty or no
  // number; CheckRows catches such a cell when the table is confirmed or saved.
  ForFileRowCells([&](std::string& cell) {
    if (cell == from) cell = to;
  });
}

// 缩放: every number of the cells times the factor, at single precision; other cells stay.
void TMdForm::SpeedButton5Click(TObject*) {
  MdsfForm->Edit1->SetText("");
  MdsfForm->ShowModal();
  if (MdsfForm->confirmed != 1) return;
  float factor = 0;
  // The result needs no test: TMdsfForm confirms only a text that IsCoordinateText, and so
  // ReadFloat, accepts.
  model::ReadFloat(MdsfForm->Edit1->Text(), factor);
  ForFileRowCells([factor](std::string& cell) {
    float value = 0;
    if (!model::ReadFloat(cell, value)) return;
    // Kept in a float so that the product is rounded to single precision before it becomes text.
    const float product = factor * value;
    cell = core::FormatReal(product);
  });
}

bool TMdForm::LoadSelectedFile() {
  const std::string path = FileListBox1->FileName();
  if (path.empty()) return false;
  std::string text;
  if (!core::ReadFile(path, text)) {
    ShowMessage(kOpenFailed);
    return false;
  }
  // The table is touched only after the file was read, so a failed read leaves its cells as they
  // were.
  ClearRows(editing::kPlotFileRows);
  const std::vector<editing::CoordinateTexts> rows = editing::ReadPointFile(text, editing::kPlotRows);
  for (size_t k = 0; k < rows.size(); ++k)
    for (int c = 0; c < 3; ++c)
      StringGrid1->Cells[c + 1][static_cast<int>(k) + 1] = rows[k][static_cast<size_t>(c)];
  // Makes Button1Click and ChosenPoints use the table instead of the three fields, which the
  // double click depends on.
  RadioButton2->SetChecked(true);
  return true;
}

// A click on a point file loads it into the table.
void TMdForm::FileListBox1Click(TObject*) { LoadSelectedFile(); }

// A double click loads the file and confirms.
void TMdForm::FileListBox1DblClick(TObject* Sender) {
  // Confirming runs the usual checks on the loaded rows, so a file with a bad number gives a
  // message and the dialog stays unconfirmed.
  if (LoadSelectedFile()) Button1Click(Sender);
}
