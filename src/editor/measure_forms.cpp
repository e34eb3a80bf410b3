/*
 * Fills and runs the dialog that confirms one measurement. The constructor lays out the controls
 * and ties their events to the handlers; Prepare then loads a measurement before the dialog is
 * shown. Label, value and unit are the parts of the preview, which ComboBox1Click puts together.
 * For angles, measuredAngle keeps the value in degrees, and the two radio buttons rewrite value
 * and unit from it. Closing hides those buttons again, so that the next measurement starts without
 * them.
 */
#include "editor/measure_forms.h"

#include "behaviour/measurements.h"
#include "editor/variable_lists.h"
#include "platform/core/numtext.h"

using namespace forms;

TDlForm::TDlForm(TComponent* AOwner, model::Engine& engine)
    : TVariableDialog(AOwner, "DlForm", "度量", 258, 239, "确认(&O)"), e_(engine) {
  Label1 = NewLabel("Label1", "", 12, 14);
  RadioButton1 = NewRadio(this, "RadioButton1", "角度", 150, 12, 48);
  RadioButton2 = NewRadio(this, "RadioButton2", "弧度", 200, 12, 48);
  RadioButton1->SetChecked(true);
  RadioButton1->Visible = RadioButton2->Visible = false;
  Edit1 = NewEdit("Edit1", 12, 34, 234);
  Label3 = NewLabel("Label3", "变量名称:", 12, 68);
  Edit2 = NewEdit("Edit2", 72, 64, 70);
  CheckBox1 = new TCheckBox(this);
  CheckBox1->Name = "CheckBox1";
  CheckBox1->SetParent(this);
  CheckBox1->Caption = "显示度量值";
  CheckBox1->SetBounds(156, 66, 90, 17);
  CheckBox1->SetChecked(true);
  auto combo = [this](const char* name, int left, int top, int width) {
    auto* box = new TComboBox(this);
    box->Name = name;
    box->SetParent(this);
    box->SetBounds(left, top, width, 20);
    box->DropDownCount = 16;
    return box;
  };
  ComboBox2 = combo("ComboBox2", 156, 94, 90);
  for (const char* symbol : editor::kSpecialSymbols) ComboBox2->Items.Add(symbol);
  ComboBox2->SetText("特殊符号");
  Label4 = NewLabel("Label4", "标签:", 12, 126);
  Edit3 = NewEdit("Edit3", 48, 122, 140);
  Label7 = NewLabel("Label7", "(可修改)", 192, 126);
  Label7->Font.Color = draw::clRed;
  Label5 = NewLabel("Label5", "单位:", 12, 154);
  ComboBox1 = combo("ComboBox1", 48, 150, 110);
  for (const char* unit : editor::kUnits) ComboBox1->Items.Add(unit);
  Label6 = NewLabel("Label6", "", 12, 180);
  Label6->Font.Color = draw::clBlue;

  RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  RadioButton2->OnClick = [this](TObject* s) { RadioButton2Click(s); };
  ComboBox1->OnClick = [this](TObject* s) { ComboBox1Click(s); };
  // Typing in the label refreshes the preview through the unit box's handler, which reads all
  // three parts afresh.
  Edit3->OnChange = [this](TObject* s) { ComboBox1Click(s); };
  ComboBox2->OnClick = [this](TObject* s) { ComboBox2Click(s); };
  Edit2->OnKeyPress = [this](TObject* s, char& k) { Edit2KeyPress(s, k); };
  Edit3->OnKeyPress = [this](TObject* s, char& k) { Edit3KeyPress(s, k); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TDlForm::Prepare(const std::string& description, const std::string& name, float value,
                      const std::string& unit, bool angle) {
  Label1->Caption = description;
  Edit2->SetText(name);
  Edit1->SetText(core::FormatReal(value));
  ComboBox1->SetText(unit);
  // The name enters the label once, here: name "m1" and description "AB" give "(m1)AB". Renaming
  // the variable in Edit2 afterwards leaves the label as it is.
  Edit3->SetText("(" + name + ")" + description);
  if (angle) {
    // Has to be set before RadioButton1Click is called below, which takes the value from it and
    // replaces `unit` with "°".
    measuredAngle = value;
    RadioButton1->Visible = RadioButton2->Visible = true;
    RadioButton1->SetChecked(true);
    RadioButton1Click(RadioButton1);
  }
  // Measurements other than angles skip the branch above, so the preview is rebuilt here for them.
  ComboBox1Click(this);
}

// 确认: a name that is empty or already used keeps the dialog open.
void TDlForm::Button1Click(TObject*) { ConfirmName(e_, Edit2); }

// The preview: label, value and unit.
void TDlForm::ComboBox1Click(TObject*) {
  Label6->Caption = Edit3->Text() + Edit1->Text() + ComboBox1->Text();
}

// A special symbol goes into the label at the caret, in place of a selected part.
void TDlForm::ComboBox2Click(TObject*) { InsertChosen(ComboBox2, Edit3); }

// Enter moves on to 确认.
void TDlForm::Edit2KeyPress(TObject*, char& Key) {
  if (Key == '\r') Button1->SetFocus();
}

void TDlForm::Edit3KeyPress(TObject*, char& Key) {
  if (Key == '\r') Button1->SetFocus();
}

// 角度
void TDlForm::RadioButton1Click(TObject* Sender) {
  Edit1->SetText(core::FormatReal(measuredAngle));
  ComboBox1->SetText("°");
  ComboBox1Click(Sender);
}

// 弧度
void TDlForm::RadioButton2Click(TObject* Sender) {
  // Converts the stored degrees, not the text in Edit1, so switching back and forth adds no
  // rounding: 180 gives about 3.14 each time, and 角度 shows 180 again.
  Edit1->SetText(core::FormatReal(behaviour::AngleInRadians(measuredAngle)));
  ComboBox1->SetText("弧度");
  ComboBox1Click(Sender);
}

// The angle buttons show only while an angle is measured.
void TDlForm::FormClose(TObject*, TCloseAction&) { RadioButton1->Visible = RadioButton2->Visible = false; }
