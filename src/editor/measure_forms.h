// The dialog "度量" (TDlForm) that every measurement command shows: the user confirms the
// variable's name, edits the label of its text box, picks a unit and, for angles, degrees or
// radians; the blue preview (label + value + unit) becomes the text box's first text. Made once at
// start-up; the tick of 显示度量值, the unit and the last symbol stay as the user left them.
#pragma once
#include <string>

#include "model/engine.h"
#include "editor/variable_dialog.h"

class TDlForm : public TVariableDialog {
 public:
  TDlForm(forms::TComponent* AOwner, model::Engine& engine);

  forms::TLabel* Label1;              // the description line
  forms::TRadioButton* RadioButton1;  // 角度, shown only for angles
  forms::TRadioButton* RadioButton2;  // 弧度
  forms::TEdit* Edit1;                // the measured value
  forms::TLabel* Label3;
  forms::TEdit* Edit2;          // 变量名称
  forms::TCheckBox* CheckBox1;  // 显示度量值
  forms::TComboBox* ComboBox2;  // 特殊符号
  forms::TLabel* Label4;
  forms::TEdit* Edit3;    // 标签
  forms::TLabel* Label7;  // (可修改)
  forms::TLabel* Label5;
  forms::TComboBox* ComboBox1;  // 单位
  forms::TLabel* Label6;        // the preview

  // `confirmed` (the property dialogs' own) is 1 only when 确认 closed the dialog with a usable
  // name. The measured angle in degrees, which 角度 and 弧度 show:
  float measuredAngle = 0;

  // Sets the dialog up for one measurement: the description line, the proposed variable name, the
  // value, the unit and, for an angle (value in degrees), both angle buttons with 角度 chosen.
  void Prepare(const std::string& description, const std::string& name, float value, const std::string& unit,
               bool angle);

  void Button1Click(forms::TObject* Sender) override;  // 确认
  void ComboBox1Click(forms::TObject* Sender);         // a unit chosen, or the label changed
  void ComboBox2Click(forms::TObject* Sender);         // a symbol chosen
  void Edit2KeyPress(forms::TObject* Sender, char& Key);
  void Edit3KeyPress(forms::TObject* Sender, char& Key);
  void RadioButton1Click(forms::TObject* Sender);  // 角度
  void RadioButton2Click(forms::TObject* Sender);  // 弧度
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);

 private:
  model::Engine& e_;
};
