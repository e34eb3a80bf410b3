// Matrix and determinant entry: the two dialogs that write the middle of a "matrix(...)" or
// "range(...)" construct into the input memo of the formula editor window.
//
// The matrix and determinant keys insert "matrix()" or "range()", put the caret before the ")",
// set the captions of the dimension dialog "维数" and show it. There the user gives the numbers of
// rows and columns and an entry mode; the dialog writes "rows,columns," at the caret and then
// either opens the cell dialog "矩阵和行列式的填写" (simple entry: one cell per element, joined
// with ";") or writes placeholder elements X_ _11;X_ _12;... for the user to edit (complex entry).
// Both dialogs are made once with the main window and insert at Memo1's caret, replacing any
// selection, so every insertion is a text change that the editor's live preview sees.
#pragma once
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/grids.h"
#include "platform/forms/stdctrls.h"

class Tformularymain;

namespace formula {

// The most cells the dimension dialog accepts (rows × columns); a larger grid is refused.
inline constexpr int kMaxMatrixCells = 1024;

// What the matrix and determinant keys insert before showing the dimension dialog (the caret then
// goes between the brackets), and the example text they show afterwards.
inline const char* MatrixConstruct(bool determinant) { return determinant ? "range()" : "matrix()"; }
inline const char* MatrixExample(bool determinant) {
  return determinant ? "range(2,2,x_ _11;x_ _12;x_ _21;x_ _22)" : "matrix(2,2,x_ _11;x_ _12;x_ _21;x_ _22)";
}

}  // namespace formula

// The cell dialog: one grid cell per element.
class Tmarrangform : public forms::TForm {
 public:
  Tmarrangform(forms::TComponent* AOwner, Tformularymain& editor);

  forms::TGroupBox* GroupBox1;      // "生成矩阵:" or "生成行列式", set by the dimension dialog
  forms::TStringGrid* StringGrid1;  // the elements, row by row
  forms::TBitBtn* BitBtn1;          // 确定
  forms::TBitBtn* BitBtn2;          // 重填
  forms::TBitBtn* BitBtn3;          // 取消

  // Gives the grid rows × columns cells and lays the group, the buttons and the dialog out around
  // it: 26 pixels a row and 66 a column, the group 20 larger, the buttons 20 below the group.
  void ArrangeGrid(int rows, int columns);
  void ClearCells();

  void BitBtn1Click(forms::TObject* Sender);
  void BitBtn2Click(forms::TObject* Sender);
  void BitBtn3Click(forms::TObject* Sender);

 private:
  Tformularymain& editor_;
};

// The dimension dialog. The caller sets the captions of GroupBox1 ("创建矩阵" or "创建行列式"; the
// dialog tells a determinant by it) and of the two entry modes.
class Tdimension : public forms::TForm {
 public:
  Tdimension(forms::TComponent* AOwner, Tformularymain& editor, Tmarrangform& cells);

  forms::TGroupBox* GroupBox1;
  forms::TLabel* Label1;  // 行数:
  forms::TEdit* Edit1;    // the number of rows
  forms::TLabel* Label2;  // 列数:
  forms::TEdit* Edit2;    // the number of columns
  forms::TGroupBox* GroupBox2;         // 输入方式
  forms::TRadioButton* RadioButton1;   // simple entry, through the cell dialog
  forms::TRadioButton* RadioButton2;   // complex entry, placeholder elements
  forms::TBitBtn* BitBtn1;             // 确定
  forms::TBitBtn* BitBtn2;             // 取消

  // Captions the dialog for what it builds: "创建矩阵", "简单矩阵", "复杂矩阵" or the determinant's.
  void SetKind(bool determinant);

  void BitBtn1Click(forms::TObject* Sender);
  void BitBtn2Click(forms::TObject* Sender);

 private:
  Tformularymain& editor_;
  Tmarrangform& cells_;
};
