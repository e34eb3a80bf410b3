// The variable editor "变量编辑器" (TBlForm): a table of every variable, an add row for free
// variables, an edit row for the chosen variable, and 删除. The calculation dialog "计算" (TJsForm):
// an expression over variables and functions, the variable's name and the label, unit and
// preview of its text box. Both are modal, made once with the main window, and keep their fields
// from one showing to the next.
#pragma once
#include <functional>

#include "model/engine.h"
#include "platform/forms/form.h"
#include "platform/forms/grids.h"
#include "platform/forms/stdctrls.h"
#include "editor/variable_dialog.h"

class TBlForm : public forms::TForm {
 public:
  TBlForm(forms::TComponent* AOwner, model::Engine& engine);

  forms::TLabel* Label1;  // 自由变量
  forms::TLabel *Label2, *Label3, *Label4;
  forms::TEdit* Edit1;          // name of a new free variable
  forms::TEdit* Edit2;          // its value
  forms::TComboBox* ComboBox1;  // 类别: 数值, 字符串 (a variable added here is a number all the same)
  forms::TSpeedButton* SpeedButton1;  // 添加(&A)
  forms::TSpeedButton* SpeedButton2;  // 删除(&D)
  forms::TStringGrid* StringGrid1;
  forms::TLabel *Label6, *Label7, *Label5;
  forms::TEdit* Edit3;                // name of the chosen variable
  forms::TEdit* Edit4;                // its value
  forms::TEdit* Edit5;                // its description
  forms::TSpeedButton* SpeedButton4;  // 修改(&X)
  forms::TSpeedButton* SpeedButton3;  // 关闭(&C)

  // The main window's delete command, run by 删除 on the points the deleted variable translated.
  std::function<void()> DeleteCommand;

  void FormShow(forms::TObject* Sender);
  void SpeedButton1Click(forms::TObject* Sender);  // 添加
  void SpeedButton2Click(forms::TObject* Sender);  // 删除
  void StringGrid1SelectCell(forms::TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void SpeedButton4Click(forms::TObject* Sender);  // 修改
  void SpeedButton3Click(forms::TObject* Sender);  // 关闭

 private:
  model::Engine& e_;
  // Writes the table of variables into the grid.
  void FillGrid();
};

class TJsForm : public TVariableDialog {
 public:
  TJsForm(forms::TComponent* AOwner, model::Engine& engine);

  forms::TLabel* Label1;        // 算式:
  forms::TComboBox* ComboBox3;  // 数学函数
  forms::TLabel* Label7;        // 支持变量
  forms::TEdit* Edit1;          // the expression
  forms::TLabel* Label3;
  forms::TEdit* Edit2;  // the variable's name
  forms::TLabel* Label2;        // 显示:
  forms::TComboBox* ComboBox2;  // 特殊符号
  forms::TLabel* Label4;
  forms::TEdit* Edit3;  // the label
  forms::TLabel* Label5;
  forms::TComboBox* ComboBox1;  // the unit
  forms::TLabel* Label6;        // the preview: label + "数值" + unit

  void Button1Click(forms::TObject* Sender) override;
  void Edit1Change(forms::TObject* Sender);
  void ComboBox1Click(forms::TObject* Sender);
  void ComboBox2Click(forms::TObject* Sender);
  void ComboBox3Click(forms::TObject* Sender);
  void Edit1KeyPress(forms::TObject* Sender, char& Key);

 private:
  model::Engine& e_;
};

// Fills the grid with the table of the variables (header row and one row per variable), the
// source column headed `kindHeader`.
void FillVariableGrid(forms::TStringGrid& g, const model::Engine& e, const char* kindHeader);
