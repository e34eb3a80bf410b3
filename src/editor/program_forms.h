// The courseware's programs in two modal windows: the program browser "程序浏览器" (TCxForm) lists
// every event program and deletes click programs; the event-program editor (TGcForm) edits the
// lines of one program, with the variables, block templates and function names to insert.
#pragma once
#include <string>

#include "model/engine.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/grids.h"
#include "platform/forms/stdctrls.h"

class TGcForm : public forms::TForm {
 public:
  TGcForm(forms::TComponent* AOwner, model::Engine& engine);

  // 编号, 名称, 说明, 值, 类型, 值类型 of every variable
  forms::TStringGrid* StringGrid1;
  forms::TSplitter* Splitter1;
  forms::TPanel* Panel1;  // the tool strip above the memo
  forms::TSpeedButton *SpeedButton1, *SpeedButton3;  // 判断, 循环
  forms::TComboBox *ComboBox1, *ComboBox2;            // 数学函数, 内部函数
  forms::TLabel* Label1;                              // 第n行   共m行
  forms::TMemo* Memo1;                                // the program
  forms::TPanel* Panel2;                              // the bottom buttons
  forms::TSpeedButton *SpeedButton2, *SpeedButton4, *SpeedButton5;  // 停止, 确定, 取消
  forms::TMemo* Memo2;  // hidden: carries a block template

  // Set by the opener: the program to edit; the caption's error note and the line to show (from
  // 0) after a failed clock program. stopRequested is 1 when the window was closed with 停止.
  int cxIndex = 0;
  std::string errorNote;
  int errorLine = 0;
  uint8_t stopRequested = 0;

  void FormShow(forms::TObject* Sender);
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
  void SpeedButton4Click(forms::TObject* Sender);  // 确定
  void SpeedButton5Click(forms::TObject* Sender);  // 取消
  void SpeedButton2Click(forms::TObject* Sender);  // 停止
  void SpeedButton1Click(forms::TObject* Sender);  // 判断
  void SpeedButton3Click(forms::TObject* Sender);  // 循环
  void ComboBox1Click(forms::TObject* Sender);
  void ComboBox2Click(forms::TObject* Sender);
  void StringGrid1SelectCell(forms::TObject* Sender, int ACol, int ARow, bool& CanSelect);
  // Label1 shows the caret's line and the number of lines.
  void ShowCaretLine();

 private:
  model::Engine& e_;
  // Puts the block's template lines into Memo2 and its text in place of Memo1's selection.
  void InsertBlock(const char* const (&lines)[3]);
};

class TCxForm : public forms::TForm {
 public:
  TCxForm(forms::TComponent* AOwner, model::Engine& engine);

  // 编号, 名称, 相关器件, 系统编号
  forms::TStringGrid* StringGrid1;
  forms::TSplitter* Splitter1;
  forms::TMemo* Memo1;  // the lines of the chosen program
  forms::TPanel* Panel1;
  forms::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton4;  // 编辑, 删除, 确定

  // The editor that 编辑 opens (the main window's).
  TGcForm* GcForm = nullptr;
  // The program shown in the memo.
  int selectedCx = 0;

  void FormShow(forms::TObject* Sender);
  void StringGrid1SelectCell(forms::TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void SpeedButton1Click(forms::TObject* Sender);  // 编辑
  void SpeedButton2Click(forms::TObject* Sender);  // 删除
  void SpeedButton4Click(forms::TObject* Sender);  // 确定

 private:
  model::Engine& e_;
  void ShowProgram(int index);
};
