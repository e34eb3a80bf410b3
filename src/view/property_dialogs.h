// The small modal dialogs that edit one object's properties, the courseware's colours and
// description, or the parameters of an auto-button. The caller fills the controls, shows the
// dialog modally and, when `confirmed` is 1, copies the controls back; the dialogs check their own
// input and never touch the model. Each is made once at start-up and keeps its controls' contents
// from one showing to the next.
#pragma once
#include <cstdint>
#include <string>

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

// What every property dialog shares: `confirmed` (0 at every show, 1 only when OK closed the
// dialog after its checks), the OK button Button1 and the Cancel button Button2.
class TPropertyDialog : public forms::TForm {
 public:
  uint8_t confirmed = 0;
  forms::TButton* Button1;  // OK
  forms::TButton* Button2;  // 取消(&C)

  // Every show starts unconfirmed; dialogs that do more at a show extend this.
  virtual void FormShow(forms::TObject* Sender);
  // OK: dialogs with checks override this and confirm only when their input passes.
  virtual void Button1Click(forms::TObject* Sender);
  // Cancel: closes, leaving `confirmed` 0.
  void Button2Click(forms::TObject* Sender);

 protected:
  // A dialog named `name` with that caption and client size; `okCaption` is its OK button's text.
  TPropertyDialog(forms::TComponent* AOwner, const std::string& name, const std::string& caption,
                  int clientWidth, int clientHeight, const std::string& okCaption);
  // The dialog passed its checks: confirmed and closed.
  void Confirm();
  // Shows `message` and puts the focus on `edit`; the dialog stays open.
  static void Refuse(forms::TEdit* edit, const char* message);
  forms::TLabel* NewLabel(const std::string& name, const std::string& caption, int left, int top);
  forms::TEdit* NewEdit(const std::string& name, int left, int top, int width);
  forms::TRadioButton* NewRadio(forms::TWinControl* parent, const std::string& name,
                                const std::string& caption, int left, int top, int width);
};

// "点属性": the coordinates of a free point.
class TDianForm : public TPropertyDialog {
 public:
  explicit TDianForm(forms::TComponent* AOwner);
  forms::TLabel *Label1, *Label2, *Label3;
  forms::TEdit *Edit1, *Edit2, *Edit3;
  void Button1Click(forms::TObject* Sender) override;
};

// "圆台属性": the top and bottom radius of a frustum.
class TYuantaiForm : public TPropertyDialog {
 public:
  explicit TYuantaiForm(forms::TComponent* AOwner);
  forms::TLabel *Label1, *Label2;
  forms::TEdit* Edit1;  // top radius
  forms::TEdit* Edit2;  // bottom radius
  void Button1Click(forms::TObject* Sender) override;
};

// "圆柱属性" or "圆锥属性" (the caller sets the caption): the radius of a cylinder or cone.
class TYuanzuiForm : public TPropertyDialog {
 public:
  explicit TYuanzuiForm(forms::TComponent* AOwner);
  forms::TLabel* Label1;
  forms::TEdit* Edit1;
  void Button1Click(forms::TObject* Sender) override;
};

// "面属性": whether a plane is filled.
class TMiansxForm : public TPropertyDialog {
 public:
  explicit TMiansxForm(forms::TComponent* AOwner);
  forms::TRadioButton* RadioButton1;  // 透明
  forms::TRadioButton* RadioButton2;  // 填充颜色
};

// "改变标签": an object's label and subscript.
class TNameForm : public TPropertyDialog {
 public:
  explicit TNameForm(forms::TComponent* AOwner);
  forms::TLabel *Label1, *Label2;
  forms::TEdit* Edit1;  // label
  forms::TEdit* Edit2;  // subscript
  void FormShow(forms::TObject* Sender) override;
  void Button1Click(forms::TObject* Sender) override;
  void Edit2KeyPress(forms::TObject* Sender, char& Key);
};

// "课件属性": background and axis colours as clickable swatches, and the description memo.
class TSyForm : public TPropertyDialog {
 public:
  explicit TSyForm(forms::TComponent* AOwner);
  forms::TLabel *Label1, *Label2, *Label3;
  forms::TLabel* Label5;   // background colour swatch
  forms::TLabel* Label12;  // axis colour swatch
  forms::TMemo* Memo1;     // the description
  forms::TColorDialog* ColorDialog1;
  void Label5Clcik(forms::TObject* Sender);
  void Label12Click(forms::TObject* Sender);

 private:
  void ChooseSwatchColor(forms::TLabel& swatch);
};

// "按钮": a button's caption and font; the sample label carries the font.
class TButtonForm : public TPropertyDialog {
 public:
  explicit TButtonForm(forms::TComponent* AOwner);
  forms::TLabel* Label1;
  forms::TEdit* Edit5;    // the button's caption
  forms::TLabel* Label7;  // the font sample
  forms::TFontDialog* FontDialog1;
  void FormShow(forms::TObject* Sender) override;
  void Label7Click(forms::TObject* Sender);
};

// The speed bar shared by the 移动 and 动画 dialogs: 慢 ScrollBar1 快 (0 to 100, 5 at first), its
// value shown in Label5 and in the bar's hint.
class TSpeedDialog : public TPropertyDialog {
 public:
  forms::TLabel *Label1, *Label2, *Label3;
  forms::TLabel* Label5;  // the value
  forms::TScrollBar* ScrollBar1;
  int speed = 5;
  void ScrollBar1Change(forms::TObject* Sender);

 protected:
  TSpeedDialog(forms::TComponent* AOwner, const std::string& name, const std::string& caption,
               int clientHeight);
};

// "移动": the speed of a move auto-button.
class TYddForm : public TSpeedDialog {
 public:
  explicit TYddForm(forms::TComponent* AOwner);
  void Button1Click(forms::TObject* Sender) override;
};

// "动画": speed, direction and mode of an animation auto-button.
class TDhForm : public TSpeedDialog {
 public:
  explicit TDhForm(forms::TComponent* AOwner);
  forms::TCheckBox* CheckBox1;  // 反向
  forms::TLabel* Label4;
  forms::TComboBox* ComboBox1;  // 单向, 双向, 一次
  std::string modeText;
  void Button1Click(forms::TObject* Sender) override;
};
