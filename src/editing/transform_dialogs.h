// The dialogs of the 变换 menu: 平移 (TPyForm), 旋转 (TXzForm), 缩放 (TSfForm) and 镜像 (TJxForm).
// The caller shows one modally and, when `confirmed` is 1, reads its fields and choices. A
// parameter may be a number or the name of an existing variable; the dialogs look variables up in
// the engine their owner gives them (`engine`, none: no variable exists) and never change it. Each
// is made once at start-up and keeps its fields, choices and option box from one showing to the
// next.
#pragma once
#include <array>
#include <string>

#include "model/engine.h"
#include "view/property_dialogs.h"

// What the four transform dialogs share: the option "保持动态约束关系" (ticked at start) and the
// engine whose variables a parameter may name.
class TTransformDialog : public TPropertyDialog {
 public:
  forms::TCheckBox* CheckBox1;  // 保持动态约束关系
  const model::Engine* engine = nullptr;

 protected:
  TTransformDialog(forms::TComponent* AOwner, const std::string& name, const std::string& caption,
                   int clientWidth, int clientHeight);
  // The index of the variable named `text`, or -1.
  int FindVariable(const std::string& text) const;
  // A parameter text: a number or the name of an existing variable.
  bool IsParamText(const std::string& text) const;
  // The red bold "支持变量".
  forms::TLabel* NewVariableHint(const std::string& name, int left, int top);
  // GroupBox2 with RadioButton5 "角度" (chosen) and RadioButton6 "弧度".
  void NewAngleUnitGroup(int left, int top, forms::TGroupBox*& group, forms::TRadioButton*& degrees,
                         forms::TRadioButton*& radians);
};

// "平移": offsets along the axes, or a vector's length and direction angles, or the marked vector.
class TPyForm : public TTransformDialog {
 public:
  explicit TPyForm(forms::TComponent* AOwner);
  forms::TLabel* Label9;                                 // 支持变量
  forms::TRadioButton* RadioButton1;                     // 按直角坐标平移
  forms::TRadioButton* RadioButton2;                     // 按向量平移
  forms::TRadioButton* RadioButton3;                     // 按标记的向量平移
  forms::TLabel *Label1, *Label2, *Label3;               // X方向平移:, Y方向平移:, Z方向平移:
  forms::TEdit *Edit1, *Edit2, *Edit5;                   // the offsets x, y, z
  forms::TLabel *Label4, *Label5, *Label6, *Label7;      // 数量:, 方向α:, 方向β:, 方向γ:
  forms::TEdit* Edit3;                                   // the amount
  forms::TEdit *Edit4, *Edit6, *Edit7;                   // the angles α, β, γ
  forms::TLabel *Label10, *Label11, *Label12, *Label13;  // "单位" after the offsets and the amount
  forms::TLabel *Label14, *Label15, *Label16;            // "度" after the angles
  forms::TGroupBox* GroupBox2;
  forms::TRadioButton* RadioButton5;  // 角度
  forms::TRadioButton* RadioButton6;  // 弧度

  // After OK: 0 by the axes (paramTexts 0..2 = x, y, z), 1 by a vector in radians, 2 in degrees
  // (paramTexts = amount, α, β, γ), 3 by the marked vector.
  std::array<std::string, 4> paramTexts;
  int mode = 0;

  void FormShow(forms::TObject* Sender) override;
  void RadioButton1Click(forms::TObject* Sender);
  void RadioButton2Click(forms::TObject* Sender);
  void RadioButton3Click(forms::TObject* Sender);
  void RadioButton5Click(forms::TObject* Sender);
  void RadioButton6Click(forms::TObject* Sender);
  void AngleEditEnter(forms::TObject* Sender);
  void EditKeyPress(forms::TObject* Sender, char& Key);
  void Button1Click(forms::TObject* Sender) override;

 private:
  void ShowDegreeLabels(bool show);
  bool CheckByAxes();
  bool CheckByVector();
};

// "旋转": the angle about the axis, in degrees or radians.
class TXzForm : public TTransformDialog {
 public:
  explicit TXzForm(forms::TComponent* AOwner);
  forms::TLabel* Label1;  // 旋转:
  forms::TEdit* Edit1;    // the angle
  forms::TLabel* Label2;  // 度
  forms::TLabel* Label3;  // 支持变量
  forms::TGroupBox* GroupBox2;
  forms::TRadioButton* RadioButton5;  // 角度
  forms::TRadioButton* RadioButton6;  // 弧度
  void RadioButton5Click(forms::TObject* Sender);
  void RadioButton6Click(forms::TObject* Sender);
  void Edit1KeyPress(forms::TObject* Sender, char& Key);
  void Button1Click(forms::TObject* Sender) override;
};

// "缩放": the factor about the centre.
class TSfForm : public TTransformDialog {
 public:
  explicit TSfForm(forms::TComponent* AOwner);
  forms::TLabel* Label1;  // 缩放比例:
  forms::TEdit* Edit1;    // the factor
  forms::TLabel* Label2;  // 支持变量
  void Edit1KeyPress(forms::TObject* Sender, char& Key);
  void Button1Click(forms::TObject* Sender) override;
};

// "镜像": only the option box.
class TJxForm : public TTransformDialog {
 public:
  explicit TJxForm(forms::TComponent* AOwner);
};
