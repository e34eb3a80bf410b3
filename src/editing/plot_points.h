// 描点: free points at typed coordinates. The dialog TMdForm "描点" takes one point in three fields
// ("单个") or up to a hundred points in a table ("多点"); the table can be filled from the selected
// points, scaled (TMdsfForm "缩放"), searched and replaced (TThForm "替换"), cleared, and saved to
// and loaded from point files. The caller shows the dialog modally and, when `confirmed` is 1,
// makes the points of ChosenPoints(). Fields and cells keep their texts from one showing to the
// next.
//
// A point file is a GBK text with CR LF after every line, three lines a point: the X, Y and Z texts
// as the table holds them, in row order, nothing else. Point files live in the folder "描点" of
// the program folder, or of the per-user data folder when the program folder cannot be written.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/engine.h"
#include "platform/forms/filectrl.h"
#include "platform/forms/grids.h"
#include "view/property_dialogs.h"

namespace editing {

// The table's rows of points (rows 1 to 100), and the rows that saving, loading, 清空, 替换 and
// 缩放 work on (rows 1 to 20).
inline constexpr int kPlotRows = 100;
inline constexpr int kPlotFileRows = 20;
// The folder of the point files, inside the program folder or the per-user data folder.
inline constexpr const char* kPointFolder = "描点";

// One row of the table: the X, Y and Z texts.
using CoordinateTexts = std::array<std::string, 3>;
// A point's coordinates at single precision.
using Coordinates = std::array<float, 3>;

// The rows of a point file: its lines in groups of three, in order. One or two lines left over at
// the end are ignored, and so are the groups after the first `maxRows`.
std::vector<CoordinateTexts> ReadPointFile(std::string_view text, int maxRows = kPlotRows);
// The text of the point file that holds these rows.
std::string PointFileText(const std::vector<CoordinateTexts>& rows);
// A point file's name as the user types it (without ".md"): a plain file name, neither empty, "."
// nor "..", with no "/" or "\" in it, so the file stays inside the point folder.
bool IsPointFileName(std::string_view name);

// A coordinate text: a number that single precision holds (ReadFloat).
bool IsCoordinateText(std::string_view text);

// Free points at the given coordinates, in order, each named by the generator, logged and counted
// in modifiedCount; the selection stays and nothing is recomputed. All or none: without room for
// all of them in the point table (the generator's message) or in the log (kNoRoomMessage) none is
// made. False when none was made.
bool MakeFreePoints(model::Engine& e, const std::vector<Coordinates>& points);

}  // namespace editing

// "替换": a value of the table and the text that replaces it.
class TThForm : public TPropertyDialog {
 public:
  explicit TThForm(forms::TComponent* AOwner);
  forms::TLabel *Label1, *Label2;
  forms::TEdit* Edit1;  // 原来值: a number, compared with the cells as text
  forms::TEdit* Edit2;  // 替换成: any text
  void Button1Click(forms::TObject* Sender) override;
};

// "缩放": the factor the table's numbers are multiplied by.
class TMdsfForm : public TPropertyDialog {
 public:
  explicit TMdsfForm(forms::TComponent* AOwner);
  forms::TLabel* Label1;
  forms::TEdit* Edit1;  // 缩放倍数
  void Button1Click(forms::TObject* Sender) override;
};

// "描点": one point or a table of points.
class TMdForm : public TPropertyDialog {
 public:
  explicit TMdForm(forms::TComponent* AOwner);
  forms::TGroupBox* GroupBox1;
  forms::TRadioButton* RadioButton1;  // 单个 (chosen at start)
  forms::TLabel *Label1, *Label2, *Label3;
  forms::TEdit *Edit1, *Edit2, *Edit3;  // X, Y, Z of the one point
  forms::TRadioButton* RadioButton2;    // 多点
  // Columns 编号, X坐标, Y坐标, Z坐标; rows 1 to 100 under the heading row.
  forms::TStringGrid* StringGrid1;
  forms::TSpeedButton* SpeedButton5;  // 缩放
  forms::TSpeedButton* SpeedButton4;  // 替换
  forms::TSpeedButton* SpeedButton3;  // 清空
  forms::TSpeedButton* SpeedButton1;  // 保存
  forms::TLabel* Label4;              // 现成表
  forms::TFileListBox* FileListBox1;  // the point files ("*.md")
  forms::TSpeedButton* SpeedButton2;  // 删除选中

  // The table rows to use, found by confirm ("多点") or by save.
  int rowCount = 0;
  // The program folder; the point folder is found from it.
  std::string folder;
  // The dialogs of 替换 and 缩放.
  TThForm* ThForm = nullptr;
  TMdsfForm* MdsfForm = nullptr;

  // The file list shows the point folder, read afresh.
  void ShowPointFolder();
  // Rows 1 to 100 get the coordinates of the selected points (the first 100 selection entries,
  // other objects passed over) with 4 decimals; the rest of the rows are emptied.
  void FillFromSelection(const model::Engine& e);
  // After a confirmation: the point of the three fields ("单个") or of rows 1 to rowCount ("多点").
  std::vector<editing::Coordinates> ChosenPoints() const;

  void FormShow(forms::TObject* Sender) override;
  void Button1Click(forms::TObject* Sender) override;
  void SpeedButton1Click(forms::TObject* Sender);  // 保存
  void SpeedButton2Click(forms::TObject* Sender);  // 删除选中
  void SpeedButton3Click(forms::TObject* Sender);  // 清空
  void SpeedButton4Click(forms::TObject* Sender);  // 替换
  void SpeedButton5Click(forms::TObject* Sender);  // 缩放
  void FileListBox1Click(forms::TObject* Sender);
  void FileListBox1DblClick(forms::TObject* Sender);

 private:
  editing::CoordinateTexts RowTexts(int row) const;
  // The last of rows 1 to `rows` with a non-empty X, Y or Z cell; 0 when there is none.
  int LastFilledRow(int rows) const;
  // Rows 1 to `last` hold three numbers each; otherwise says which row does not.
  bool CheckRows(int last) const;
  // Empties the X, Y and Z cells of rows 1 to `rows`.
  void ClearRows(int rows);
  // Runs `f` on every X, Y and Z cell of rows 1 to 20.
  template <class F>
  void ForFileRowCells(F f);
  // The selected point file into rows 1 to 20 (and on, up to row 100) and "多点" chosen; false
  // when nothing is selected or the file cannot be read.
  bool LoadSelectedFile();
};
