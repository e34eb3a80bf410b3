/*
 * Builds the input dialogs for moving, turning, scaling and mirroring figures, and checks what is
 * typed in them. The shared base class judges a parameter text by parsing it as a number or by
 * looking it up among the variables of `engine`. An OK handler either refuses a field and returns,
 * or ends in Confirm. Translation first copies its texts and the chosen way into paramTexts and
 * mode; rotation and scaling leave the accepted text in their field. Nothing is computed or
 * transformed here, and a variable stays a name for the caller to resolve.
 */
#include "editing/transform_dialogs.h"

#include "model/lookup.h"
#include "model/records.h"
#include "platform/forms/dialogs.h"

using namespace forms;

namespace {

constexpr const char* kEnterNumber = "请输入数值";
// The translation dialog's wording differs by one character from the others'.
constexpr const char* kNotNumberOrVariable = "这不是一个有效的数值,也不是一个有效的变量名";
constexpr const char* kNotNumberOrKnownVariable = "这不是一个有效的数值,也不是一个有限的变量名";
constexpr const char* kTooLarge = "你输入的数值过大，可能会造成运算错误。";
constexpr const char* kTwoAnglesEnough = "输入两个方向角就可以了";
// Compared with the number as typed, whether the unit is degrees or radians; the limit itself
// still passes.
constexpr double kLargestAngle = 1e20;

// Set as MaxLength on the seven fields of 平移 and the angle of 旋转, so it bounds variable names as
// well as numbers.
constexpr int kFieldLength = 15;

}  // namespace

// ---- common ------------------------------------------------------------------------------------

TTransformDialog::TTransformDialog(TComponent* AOwner, const std::string& name, const std::string& caption,
                                   int clientWidth, int clientHeight)
    : TPropertyDialog(AOwner, name, caption, clientWidth, clientHeight, "确认(&0)") {
  CheckBox1 = new TCheckBox(this);
  CheckBox1->Name = "CheckBox1";
  CheckBox1->SetParent(this);
  CheckBox1->Caption = "保持动态约束关系";
  CheckBox1->SetBounds(16, 12, 150, 17);
  CheckBox1->SetChecked(true);
}

// Without an engine the answer is -1, so names are refused while plain numbers still pass. An
// index of 0 or more therefore also proves that `engine` is set, which TXzForm::Button1Click
// relies on.
int TTransformDialog::FindVariable(const std::string& text) const {
  return engine ? model::FindBl(*engine, text) : -1;
}

// For a variable only its existence counts; its type and value are not looked at. The rotation
// dialog does its own, stricter check.
bool TTransformDialog::IsParamText(const std::string& text) const {
  return model::IsFloatText(text) || FindVariable(text) >= 0;
}

TLabel* TTransformDialog::NewVariableHint(const std::string& name, int left, int top) {
  TLabel* label = NewLabel(name, "支持变量", left, top);
  label->Font.Color = draw::clRed;
  label->Font.Style = draw::fsBold;
  return label;
}

// Both buttons get the group box as parent, which keeps the unit apart from the radio buttons
// standing on the dialog itself. The new controls go back through the references because each
// dialog has its own members for them.
void TTransformDialog::NewAngleUnitGroup(int left, int top, TGroupBox*& group, TRadioButton*& degrees,
                                         TRadioButton*& radians) {
  group = new TGroupBox(this);
  group->Name = "GroupBox2";
  group->SetParent(this);
  group->SetBounds(left, top, 120, 44);
  degrees = NewRadio(group, "RadioButton5", "角度", 8, 18, 50);
  degrees->SetChecked(true);
  radians = NewRadio(group, "RadioButton6", "弧度", 62, 18, 50);
}

// ---- 平移 ----------------------------------------------------------------------------------------

TPyForm::TPyForm(TComponent* AOwner) : TTransformDialog(AOwner, "PyForm", "平移", 420, 300) {
  Label9 = NewVariableHint("Label9", 300, 12);
  RadioButton1 = NewRadio(this, "RadioButton1", "按直角坐标平移", 16, 40, 120);
  RadioButton1->SetChecked(true);
  RadioButton2 = NewRadio(this, "RadioButton2", "按向量平移", 150, 40, 100);
  RadioButton3 = NewRadio(this, "RadioButton3", "按标记的向量平移", 270, 40, 130);

  Label1 = NewLabel("Label1", "X方向平移:", 16, 76);
  Edit1 = NewEdit("Edit1", 90, 72, 90);
  Label10 = NewLabel("Label10", "单位", 184, 76);
  Label2 = NewLabel("Label2", "Y方向平移:", 16, 106);
  Edit2 = NewEdit("Edit2", 90, 102, 90);
  Label11 = NewLabel("Label11", "单位", 184, 106);
  Label3 = NewLabel("Label3", "Z方向平移:", 16, 136);
  Edit5 = NewEdit("Edit5", 90, 132, 90);
  Label12 = NewLabel("Label12", "单位", 184, 136);

  Label4 = NewLabel("Label4", "数量:", 220, 76);
  Edit3 = NewEdit("Edit3", 270, 72, 90);
  Label13 = NewLabel("Label13", "单位", 364, 76);
  Label5 = NewLabel("Label5", "方向α:", 220, 106);
  Edit4 = NewEdit("Edit4", 270, 102, 90);
  Label14 = NewLabel("Label14", "度", 364, 106);
  Label6 = NewLabel("Label6", "方向β:", 220, 136);
  Edit6 = NewEdit("Edit6", 270, 132, 90);
  Label15 = NewLabel("Label15", "度", 364, 136);
  Label7 = NewLabel("Label7", "方向γ:", 220, 166);
  Edit7 = NewEdit("Edit7", 270, 162, 90);
  Label16 = NewLabel("Label16", "度", 364, 166);
  NewAngleUnitGroup(240, 194, GroupBox2, RadioButton5, RadioButton6);

  // The field numbers do not follow the layout: Edit5 is the z offset and Edit3 the amount, so
  // lists of fields elsewhere must name them in the order they mean.
  for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) {
    edit->MaxLength = kFieldLength;
    edit->OnKeyPress = [this](TObject* s, char& k) { EditKeyPress(s, k); };
  }
  for (TEdit* edit : {Edit4, Edit6, Edit7}) edit->OnEnter = [this](TObject* s) { AngleEditEnter(s); };
  RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  RadioButton2->OnClick = [this](TObject* s) { RadioButton2Click(s); };
  RadioButton3->OnClick = [this](TObject* s) { RadioButton3Click(s); };
  RadioButton5->OnClick = [this](TObject* s) { RadioButton5Click(s); };
  RadioButton6->OnClick = [this](TObject* s) { RadioButton6Click(s); };
  // The first button was checked before its handler was attached, so the handler is run once by
  // hand to hide the unit box and the degree labels.
  RadioButton1Click(RadioButton1);
}

// Each showing starts on the marked vector when one is marked, else on the axes.
void TPyForm::FormShow(TObject* Sender) {
  TPropertyDialog::FormShow(Sender);
  const bool marked = engine && !engine->vectorMarkStart.empty();
  // With no marked vector the third way cannot be chosen, so mode 3 is confirmed only if a vector
  // was marked when the dialog was shown.
  RadioButton3->Enabled = marked;
  TRadioButton* chosen = marked ? RadioButton3 : RadioButton1;
  chosen->SetChecked(true);
  // Called directly so that the unit box and labels fit the choice even if that button was already
  // checked.
  chosen->OnClick(chosen);
}

void TPyForm::ShowDegreeLabels(bool show) {
  for (TLabel* label : {Label14, Label15, Label16}) label->Visible = show;
}

// 按直角坐标平移
void TPyForm::RadioButton1Click(TObject*) {
  GroupBox2->Visible = false;
  ShowDegreeLabels(false);
}

// 按向量平移
void TPyForm::RadioButton2Click(TObject*) {
  GroupBox2->Visible = true;
  // The unit chosen earlier is kept while the box is hidden: if it was radians, coming back to
  // this way must not show "度" again.
  ShowDegreeLabels(RadioButton5->Checked());
}

// 按标记的向量平移
void TPyForm::RadioButton3Click(TObject*) {
  GroupBox2->Visible = false;
  ShowDegreeLabels(false);
}

// 角度
void TPyForm::RadioButton5Click(TObject*) { ShowDegreeLabels(true); }

// 弧度
void TPyForm::RadioButton6Click(TObject*) { ShowDegreeLabels(false); }

// Two direction angles fix the third: an angle field is locked while the other two are filled.
void TPyForm::AngleEditEnter(TObject* Sender) {
  auto* edit = static_cast<TEdit*>(Sender);
  int othersFilled = 0;
  for (TEdit* other : {Edit4, Edit6, Edit7})
    if (other != edit && !other->Text().empty()) ++othersFilled;
  // Decided anew on each entry. With α and β filled, entering γ locks it and shows the message;
  // once α has been emptied, entering γ again unlocks it. The field's own text is not counted, so
  // a filled field can still be edited while at most one other is filled.
  edit->ReadOnly = othersFilled == 2;
  if (edit->ReadOnly) ShowMessage(kTwoAnglesEnough);
}

// Enter goes on: from the x offset and the amount to the y offset, from the others to OK.
void TPyForm::EditKeyPress(TObject* Sender, char& Key) {
  if (Key != '\r') return;
  if (Sender == Edit1 || Sender == Edit3)
    Edit2->SetFocus();
  else
    Button1->SetFocus();
}

// Empty fields are looked for in a first pass over all three, before any content is judged: with x
// "abc" and z empty, z is refused first. Refuse yields no value, so the comma supplies the false.
// The texts and mode are stored only after both passes succeed.
bool TPyForm::CheckByAxes() {
  TEdit* const edits[] = {Edit1, Edit2, Edit5};
  for (TEdit* edit : edits)
    if (edit->Text().empty()) return Refuse(edit, kEnterNumber), false;
  for (TEdit* edit : edits)
    if (!IsParamText(edit->Text())) return Refuse(edit, kNotNumberOrVariable), false;
  for (int i = 0; i < 3; ++i) paramTexts[i] = edits[i]->Text();
  mode = 0;
  return true;
}

// One of the three angles may stay empty: its cosine follows from the other two.
bool TPyForm::CheckByVector() {
  if (Edit3->Text().empty()) return Refuse(Edit3, kEnterNumber), false;
  bool emptySeen = false;
  for (TEdit* edit : {Edit4, Edit6, Edit7}) {
    if (edit->Text().empty()) {
      if (emptySeen) return Refuse(edit, kEnterNumber), false;
      emptySeen = true;
    } else if (!IsParamText(edit->Text())) {
      return Refuse(edit, kNotNumberOrVariable), false;
    }
  }
  // The amount's content is judged after the angles, although its emptiness was tested first.
  if (!IsParamText(Edit3->Text())) return Refuse(Edit3, kNotNumberOrVariable), false;
  // An angle left out is passed on as an empty text in its own place: amount 5, α 60, β 90 and no
  // γ give {"5", "60", "90", ""}. The caller must expect that gap.
  paramTexts = {Edit3->Text(), Edit4->Text(), Edit6->Text(), Edit7->Text()};
  mode = RadioButton6->Checked() ? 1 : 2;
  return true;
}

// 确认
void TPyForm::Button1Click(TObject*) {
  if (RadioButton1->Checked()) {
    if (!CheckByAxes()) return;
  } else if (RadioButton2->Checked()) {
    if (!CheckByVector()) return;
  } else {
    // The marked vector needs no typed parameter, so there is nothing to check and paramTexts
    // keeps its earlier content.
    mode = 3;
  }
  Confirm();
}

// ---- 旋转 ----------------------------------------------------------------------------------------

TXzForm::TXzForm(TComponent* AOwner) : TTransformDialog(AOwner, "XzForm", "旋转", 260, 160) {
  Label1 = NewLabel("Label1", "旋转:", 16, 44);
  Edit1 = NewEdit("Edit1", 56, 40, 110);
  Edit1->MaxLength = kFieldLength;
  Label2 = NewLabel("Label2", "度", 170, 44);
  Label3 = NewVariableHint("Label3", 190, 44);
  NewAngleUnitGroup(56, 68, GroupBox2, RadioButton5, RadioButton6);
  // The unit buttons only show or hide "度"; the angle text is not converted when the unit changes.
  RadioButton5->OnClick = [this](TObject* s) { RadioButton5Click(s); };
  RadioButton6->OnClick = [this](TObject* s) { RadioButton6Click(s); };
  Edit1->OnKeyPress = [this](TObject* s, char& k) { Edit1KeyPress(s, k); };
}

// 角度
void TXzForm::RadioButton5Click(TObject*) { Label2->Visible = true; }

// 弧度
void TXzForm::RadioButton6Click(TObject*) { Label2->Visible = false; }

// Enter moves the focus to the OK button; it does not confirm by itself.
void TXzForm::Edit1KeyPress(TObject*, char& Key) {
  if (Key == '\r') Button1->SetFocus();
}

// 确认: a number, or a variable whose value is a number; neither above 1e20.
void TXzForm::Button1Click(TObject*) {
  const std::string text = Edit1->Text();
  if (text.empty()) return Refuse(Edit1, "请输入要旋转的度数");
  // `number` is the text that gets measured: the typed one, or for a variable its value. With a
  // variable a of value "45", typing a checks 45 while the field still holds a.
  std::string number = text;
  if (!model::IsFloatText(text)) {
    const int i = FindVariable(text);
    // The index test must come first, because -1 would reach outside the variable list.
    if (i < 0 || engine->vars.items[i].valueType != model::vtNumber)
      return Refuse(Edit1, kNotNumberOrKnownVariable);
    number = engine->vars.items[i].value;
    // A variable marked as a number is still tested, since its value is held as text and has to be
    // readable below.
    if (!model::IsFloatText(number)) return Refuse(Edit1, kNotNumberOrKnownVariable);
  }
  double value = 0;
  model::ReadNumber(number, value);
  if (value > kLargestAngle) return Refuse(Edit1, kTooLarge);
  Confirm();
}

// ---- 缩放 ----------------------------------------------------------------------------------------

TSfForm::TSfForm(TComponent* AOwner) : TTransformDialog(AOwner, "SfForm", "缩放", 260, 120) {
  Label1 = NewLabel("Label1", "缩放比例:", 16, 44);
  Edit1 = NewEdit("Edit1", 80, 40, 100);
  Label2 = NewVariableHint("Label2", 186, 44);
  Edit1->OnKeyPress = [this](TObject* s, char& k) { Edit1KeyPress(s, k); };
}

void TSfForm::Edit1KeyPress(TObject*, char& Key) {
  if (Key == '\r') Button1->SetFocus();
}

// 确认: a number or the name of an existing variable.
void TSfForm::Button1Click(TObject*) {
  if (Edit1->Text().empty()) return Refuse(Edit1, "请输入缩放比例");
  // Emptiness was tested before, so that a blank field gets the request for a ratio and not the
  // message about an invalid value.
  if (!IsParamText(Edit1->Text())) return Refuse(Edit1, kNotNumberOrKnownVariable);
  Confirm();
}

// ---- 镜像 ----------------------------------------------------------------------------------------

TJxForm::TJxForm(TComponent* AOwner) : TTransformDialog(AOwner, "JxForm", "镜像", 220, 90) {
}

