/*
 * Builds the small property dialogs control by control and decides when OK may close them. The
 * base constructor makes both buttons and routes their clicks and the show event through virtual
 * methods, so a derived dialog adds its controls and overrides only what differs. A show clears
 * the confirmed flag, a click on OK runs the dialog's checks, and Confirm sets the flag and the
 * modal result. A refused input returns before Confirm, which leaves the dialog open. Results stay
 * in the controls, except for the speed and mode, which are copied to fields at OK.
 */
#include "view/property_dialogs.h"

#include <cmath>

#include "model/records.h"
#include "platform/core/numtext.h"
#include "platform/forms/application.h"

using namespace forms;

namespace {

// A radius text: a number above 0 and at most 100, read as a single-precision value.
bool IsRadiusText(const std::string& text) {
  double value = 0;
  // The range is tested after narrowing to float, so 1e-50 becomes 0 and is refused, while
  // 100.000001 rounds to exactly 100 and passes.
  if (!model::ReadNumber(text, value)) return false;
  const float radius = static_cast<float>(value);
  return radius > 0 && radius <= 100;
}

// Checks the radius edits in order; the first one refused gets the message and the focus.
bool CheckRadii(std::initializer_list<TEdit*> edits) {
  // Stops at the first bad edit, so one click on OK gives at most one message even when several
  // radii are wrong.
  for (TEdit* edit : edits) {
    if (IsRadiusText(edit->Text())) continue;
    ShowMessage("你输入的数据有误");
    edit->SetFocus();
    return false;
  }
  return true;
}

}  // namespace

// ---- common ------------------------------------------------------------------------------------

TPropertyDialog::TPropertyDialog(TComponent* AOwner, const std::string& name, const std::string& caption,
                                 int clientWidth, int clientHeight, const std::string& okCaption)
    : TForm(AOwner) {
  Name = name;
  Caption = caption;
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  // The buttons are 25 high, which leaves 12 pixels below them: a client height of 122 puts them
  // from 85 to 110. A derived dialog has to keep its own controls above this row.
  const int buttonTop = clientHeight - 37;
  Button1 = new TButton(this);
  Button1->Name = "Button1";
  Button1->SetParent(this);
  Button1->Caption = okCaption;
  // The pair sits symmetrically about the middle with a 20-pixel gap: at width 220 OK spans 25 to
  // 100 and Cancel 120 to 195.
  Button1->SetBounds(clientWidth / 2 - 85, buttonTop, 75, 25);
  // The buttons are created before the edits, so they take high numbers to come after them in the
  // tab order; NewEdit hands out small ones.
  Button1->TabOrder = 100;
  Button2 = new TButton(this);
  Button2->Name = "Button2";
  Button2->SetParent(this);
  Button2->Caption = "取消(&C)";
  Button2->SetBounds(clientWidth / 2 + 10, buttonTop, 75, 25);
  Button2->TabOrder = 101;
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  // The virtual call is resolved at the click, when the derived dialog is fully built, so its
  // override runs although the handler is set in the base constructor.
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// The dialog object is reused, so without this reset a 1 from an earlier OK would survive a
// showing closed by other means than the buttons.
void TPropertyDialog::FormShow(TObject*) { confirmed = 0; }

// 确认
void TPropertyDialog::Button1Click(TObject*) { Confirm(); }

// 取消
void TPropertyDialog::Button2Click(TObject*) {
  confirmed = 0;
  Close();
}

void TPropertyDialog::Confirm() {
  // Setting a nonzero modal result ends the modal showing. Anything the caller will read must
  // therefore be stored before Confirm is called.
  confirmed = 1;
  ModalResult = mrOk;
}

void TPropertyDialog::Refuse(TEdit* edit, const char* message) {
  ShowMessage(message);
  edit->SetFocus();
}

TLabel* TPropertyDialog::NewLabel(const std::string& name, const std::string& caption, int left, int top) {
  auto* label = new TLabel(this);
  label->Name = name;
  label->SetParent(this);
  label->Caption = caption;
  // The width allows 6 pixels per byte plus 6, so "X:" gets 18. The size counts bytes, not
  // characters, so a Chinese character takes more than one step.
  label->SetBounds(left, top, 6 * static_cast<int>(caption.size()) + 6, 12);
  return label;
}

TEdit* TPropertyDialog::NewEdit(const std::string& name, int left, int top, int width) {
  auto* edit = new TEdit(this);
  edit->Name = name;
  edit->SetParent(this);
  edit->SetBounds(left, top, width, 21);
  // The number of controls grows as the dialog is built, so edits are tabbed through in the order
  // they are created.
  edit->TabOrder = static_cast<int>(Controls().size());
  return edit;
}

TRadioButton* TPropertyDialog::NewRadio(TWinControl* parent, const std::string& name,
                                        const std::string& caption, int left, int top, int width) {
  auto* radio = new TRadioButton(this);
  radio->Name = name;
  // The dialog stays the owner while the parent is chosen by the caller, so a radio button can be
  // placed inside another container.
  radio->SetParent(parent);
  radio->Caption = caption;
  radio->SetBounds(left, top, width, 17);
  return radio;
}

// ---- 点属性 --------------------------------------------------------------------------------------

TDianForm::TDianForm(TComponent* AOwner)
    : TPropertyDialog(AOwner, "DianForm", "点属性", 220, 150, "确认(&0)") {
  Label1 = NewLabel("Label1", "X:", 24, 20);
  Edit1 = NewEdit("Edit1", 48, 16, 145);
  Label2 = NewLabel("Label2", "Y:", 24, 48);
  Edit2 = NewEdit("Edit2", 48, 44, 145);
  Label3 = NewLabel("Label3", "Z:", 24, 76);
  Edit3 = NewEdit("Edit3", 48, 72, 145);
  for (TEdit* edit : {Edit1, Edit2, Edit3}) edit->MaxLength = 15;
}

// 确认: three numbers, none beyond 1e15 in size.
void TDianForm::Button1Click(TObject*) {
  TEdit* edits[] = {Edit1, Edit2, Edit3};
  // All three texts are checked for being numbers before any size is looked at, so a malformed Z
  // is reported ahead of an oversized X.
  for (TEdit* edit : edits) {
    if (model::IsFloatText(edit->Text())) continue;
    ShowMessage("你输入的数据有误，请检查");
    edit->SetFocus();
    return;
  }
  for (TEdit* edit : edits) {
    double value = 0;
    model::ReadNumber(edit->Text(), value);
    // Written as a negated comparison so that NaN is refused too. Exactly 1e15 passes, and 2e15
    // and -2e15 do not. This refusal keeps the dialog open but does not move the focus.
    if (!(std::fabs(value) <= 1e15)) {
      Application->MessageBox("输入数值过大可能会导致计算错误。", "警告", MB_OK | MB_ICONWARNING);
      return;
    }
  }
  Confirm();
}

// ---- 圆台属性, 圆柱属性 ------------------------------------------------------------------------------

TYuantaiForm::TYuantaiForm(TComponent* AOwner)
    : TPropertyDialog(AOwner, "YuantaiForm", "圆台属性", 240, 122, "确认(&0)") {
  Label1 = NewLabel("Label1", "上底面半径：", 16, 20);
  Edit1 = NewEdit("Edit1", 100, 16, 120);
  Label2 = NewLabel("Label2", "下底面半径：", 16, 52);
  Edit2 = NewEdit("Edit2", 100, 48, 120);
}

// 确认: both radii above 0 and at most 100.
void TYuantaiForm::Button1Click(TObject*) {
  // The radii are checked one by one and never compared, so a top radius equal to or larger than
  // the bottom one is accepted.
  if (CheckRadii({Edit1, Edit2})) Confirm();
}

TYuanzuiForm::TYuanzuiForm(TComponent* AOwner)
    : TPropertyDialog(AOwner, "YuanzuiForm", "圆柱属性", 220, 90, "确认(&0)") {
  Label1 = NewLabel("Label1", "半径：", 24, 20);
  Edit1 = NewEdit("Edit1", 72, 16, 120);
}

// 确认: a radius above 0 and at most 100.
void TYuanzuiForm::Button1Click(TObject*) {
  if (CheckRadii({Edit1})) Confirm();
}

// ---- 面属性 --------------------------------------------------------------------------------------

TMiansxForm::TMiansxForm(TComponent* AOwner)
    : TPropertyDialog(AOwner, "MiansxForm", "面属性", 220, 110, "确认(&O)") {
  RadioButton1 = new TRadioButton(this);
  RadioButton1->Name = "RadioButton1";
  RadioButton1->SetParent(this);
  RadioButton1->Caption = "透明(不填充颜色）";
  RadioButton1->SetBounds(40, 14, 150, 17);
  // Both radio buttons have the dialog as parent and so form one group, with this one chosen at
  // first. There is no input to check, so the base class's OK handler confirms directly.
  RadioButton1->SetChecked(true);
  RadioButton2 = new TRadioButton(this);
  RadioButton2->Name = "RadioButton2";
  RadioButton2->SetParent(this);
  RadioButton2->Caption = "填充颜色";
  RadioButton2->SetBounds(40, 40, 150, 17);
}

// ---- 改变标签 ------------------------------------------------------------------------------------

TNameForm::TNameForm(TComponent* AOwner)
    : TPropertyDialog(AOwner, "NameForm", "改变标签", 220, 122, "确认(&O)") {
  Label1 = NewLabel("Label1", "标签:", 24, 20);
  Edit1 = NewEdit("Edit1", 64, 16, 130);
  Label2 = NewLabel("Label2", "下标:", 24, 52);
  Edit2 = NewEdit("Edit2", 64, 48, 130);
  Edit2->OnKeyPress = [this](TObject* s, char& k) { Edit2KeyPress(s, k); };
}

void TNameForm::FormShow(TObject* Sender) {
  // The base call has to stay, since it clears the confirmed flag for this showing.
  TPropertyDialog::FormShow(Sender);
  Edit1->SetFocus();
}

// 确认: the label may not be empty; the subscript may.
void TNameForm::Button1Click(TObject*) {
  // Only a text of length zero is refused; a label made of spaces passes.
  if (Edit1->Text().empty()) {
    ShowMessage("标签不能为空");
    Edit1->SetFocus();
    return;
  }
  Confirm();
}

// Enter in the subscript goes on to the OK button.
void TNameForm::Edit2KeyPress(TObject*, char& Key) {
  if (Key == '\r') Button1->SetFocus();
}

// ---- 课件属性 ------------------------------------------------------------------------------------

TSyForm::TSyForm(TComponent* AOwner) : TPropertyDialog(AOwner, "SyForm", "课件属性", 320, 250, "确认(&O)") {
  Label1 = NewLabel("Label1", "背景颜色:", 16, 18);
  // The trailing spaces are part of the layout: NewLabel counts them, so the four of them make the
  // swatch 24 pixels wider.
  Label5 = NewLabel("Label5", "(点击选择)    ", 90, 18);
  Label2 = NewLabel("Label2", "坐标颜色:", 16, 44);
  Label12 = NewLabel("Label12", "(点击选择)    ", 90, 44);
  for (TLabel* swatch : {Label5, Label12}) {
    // An opaque label paints its own background, which is what makes its Color visible as a
    // swatch.
    swatch->Transparent = false;
    swatch->Cursor = crHandPoint;
  }
  Label5->OnClick = [this](TObject* s) { Label5Clcik(s); };
  Label12->OnClick = [this](TObject* s) { Label12Click(s); };
  Label3 = NewLabel("Label3", "简介:", 16, 70);
  Memo1 = new TMemo(this);
  Memo1->Name = "Memo1";
  Memo1->SetParent(this);
  Memo1->SetBounds(16, 88, 288, 116);
  Memo1->ScrollBars = ssVertical;
  ColorDialog1 = new TColorDialog(this);
  ColorDialog1->Name = "ColorDialog1";
}

// The background swatch: choose its colour.
void TSyForm::Label5Clcik(TObject*) { ChooseSwatchColor(*Label5); }

// The axis swatch: choose its colour.
void TSyForm::Label12Click(TObject*) { ChooseSwatchColor(*Label12); }

void TSyForm::ChooseSwatchColor(TLabel& swatch) {
  // The label's Color is the only place the choice is kept. The colour dialog starts from it, and
  // cancelling leaves it unchanged.
  ColorDialog1->Color = swatch.Color;
  if (ColorDialog1->Execute()) swatch.Color = ColorDialog1->Color;
}

// ---- 按钮 ----------------------------------------------------------------------------------------

TButtonForm::TButtonForm(TComponent* AOwner)
    : TPropertyDialog(AOwner, "ButtonForm", "按钮", 260, 130, "确认(&O)") {
  Label1 = NewLabel("Label1", "文字:", 16, 20);
  Edit5 = NewEdit("Edit5", 56, 16, 180);
  Label7 = NewLabel("Label7", "按此选择字体", 56, 54);
  Label7->Cursor = crHandPoint;
  Label7->OnClick = [this](TObject* s) { Label7Click(s); };
  FontDialog1 = new TFontDialog(this);
  FontDialog1->Name = "FontDialog1";
}

void TButtonForm::FormShow(TObject* Sender) {
  TPropertyDialog::FormShow(Sender);
  Edit5->SetFocus();
}

// The font sample: choose the button's font, colour included.
void TButtonForm::Label7Click(TObject*) {
  // The sample label both shows and stores the font, so the font dialog opens on the current
  // choice and a cancel keeps it.
  FontDialog1->Font = Label7->Font;
  if (FontDialog1->Execute()) Label7->Font = FontDialog1->Font;
}

// ---- 移动, 动画 ----------------------------------------------------------------------------------

TSpeedDialog::TSpeedDialog(TComponent* AOwner, const std::string& name, const std::string& caption,
                           int clientHeight)
    : TPropertyDialog(AOwner, name, caption, 260, clientHeight, "确认(&O)") {
  Label1 = NewLabel("Label1", "速度:", 16, 18);
  Label5 = NewLabel("Label5", "5", 64, 18);
  Label5->Font.Color = draw::clBlue;
  Label2 = NewLabel("Label2", "慢", 16, 46);
  ScrollBar1 = new TScrollBar(this);
  ScrollBar1->Name = "ScrollBar1";
  ScrollBar1->SetParent(this);
  ScrollBar1->SetBounds(40, 44, 176, 16);
  // Position 5 in the range 0 to 100. The change handler is attached only afterwards, so the label
  // and the hint are given their "5" by hand; a new starting value has to be changed in all these
  // places and in the speed field's initial value.
  ScrollBar1->SetParams(5, 0, 100);
  ScrollBar1->Hint = "5";
  ScrollBar1->ShowHint = true;
  ScrollBar1->OnChange = [this](TObject* s) { ScrollBar1Change(s); };
  Label3 = NewLabel("Label3", "快", 224, 46);
}

// The bar moved: show its position.
void TSpeedDialog::ScrollBar1Change(TObject*) {
  // Only the display follows the bar here; the speed field keeps its value until OK.
  const std::string text = core::IntToStr(ScrollBar1->Position());
  Label5->Caption = text;
  ScrollBar1->Hint = text;
}

TYddForm::TYddForm(TComponent* AOwner) : TSpeedDialog(AOwner, "YddForm", "移动", 110) {
}

// 确认: take the speed.
void TYddForm::Button1Click(TObject*) {
  // Cancel does not reach this line: after confirming 20, dragging to 60 and cancelling leaves
  // speed at 20.
  speed = ScrollBar1->Position();
  Confirm();
}

TDhForm::TDhForm(TComponent* AOwner) : TSpeedDialog(AOwner, "DhForm", "动画", 170) {
  CheckBox1 = new TCheckBox(this);
  CheckBox1->Name = "CheckBox1";
  CheckBox1->SetParent(this);
  CheckBox1->Caption = "反向";
  CheckBox1->SetBounds(16, 76, 60, 17);
  Label4 = NewLabel("Label4", "方式:", 100, 78);
  ComboBox1 = new TComboBox(this);
  ComboBox1->Name = "ComboBox1";
  ComboBox1->SetParent(this);
  ComboBox1->SetBounds(140, 74, 90, 20);
  // A drop-down list takes no free typing, so with the first item selected below, the mode text is
  // one of these three strings.
  ComboBox1->Style = csDropDownList;
  ComboBox1->Items.Add("单向");
  ComboBox1->Items.Add("双向");
  ComboBox1->Items.Add("一次");
  ComboBox1->SetItemIndex(0);
}

// 确认: take the speed and the mode.
void TDhForm::Button1Click(TObject*) {
  speed = ScrollBar1->Position();
  // The mode is handed on as the displayed item text, not as an index, so rewording an item also
  // changes the value stored here. The reverse check box is not copied and is read from the
  // control itself.
  modeText = ComboBox1->Text();
  Confirm();
}
