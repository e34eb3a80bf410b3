// The main window's 编辑 menu: 删除, 属性, 选择子女 and 选择后代. The editing layer's commands decide what
// fits the selection and write the confirmed values back; the handlers fill the dialogs, show them
// and redraw after a change.
#include "editing/delete.h"
#include "editing/edit_commands.h"
#include "editor/main_form.h"
#include "formula/formula_editor.h"
#include "view/property_dialogs.h"

using namespace forms;

void TMainForm::BindEditCommands() {
  N1->OnClick = [this](TObject* s) { N1Click(s); };
  for (TMenuItem* item : {N5, N23}) item->OnClick = [this](TObject* s) { N5Click(s); };
  N130->OnClick = [this](TObject* s) { N130Click(s); };
  N131->OnClick = [this](TObject* s) { N131Click(s); };
  for (TMenuItem* item : {D1, D2}) item->OnClick = [this](TObject* s) { D1Click(s); };
}

// 编辑 (opening the menu): the items that fit the selection are enabled. 选择父母 has no command.
void TMainForm::N1Click(TObject*) {
  const editing::EditChoices c = editing::EditChoicesFor(*this);
  D1->Enabled = c.remove;
  N129->Enabled = false;
  N130->Enabled = N131->Enabled = c.dependants;
  N5->Enabled = c.properties;
  N101->Enabled = c.remove;
  N102->Enabled = c.move;
  N106->Enabled = c.animate;
  N104->Enabled = N43->Enabled = c.buttons;
  // Buttons that restore the courseware or drive the clock need no selection.
  N177->Enabled = N138->Enabled = N175->Enabled = true;
}

// 编辑 > 属性 (and the drawing surface's 属性): the dialog that fits the selection.
void TMainForm::N5Click(TObject*) {
  const editing::PropertyTarget t = editing::PropertyTargetOf(*this);
  switch (t.subject) {
    case editing::psCourseware:
      SyForm->Label5->Color = backColor;
      SyForm->Label12->Color = foreColor;
      SyForm->Memo1->Lines = description;
      SyForm->ShowModal();
      if (SyForm->confirmed != 1) return;
      editing::SetCoursewareProperties(*this, SyForm->Label5->Color, SyForm->Label12->Color, SyForm->Memo1->Lines);
      break;
    case editing::psPoint: {
      const auto texts = editing::PointTexts(*this, t.slot);
      DianForm->Edit1->SetText(texts[0]);
      DianForm->Edit2->SetText(texts[1]);
      DianForm->Edit3->SetText(texts[2]);
      DianForm->ShowModal();
      if (DianForm->confirmed != 1) return;
      editing::SetPointCoordinates(*this, t.slot,
                                   {DianForm->Edit1->Text(), DianForm->Edit2->Text(), DianForm->Edit3->Text()});
      break;
    }
    case editing::psPlane:
      if (mianPool[static_cast<size_t>(t.slot)]->filled != 0) MiansxForm->RadioButton2->SetChecked(true);
      else MiansxForm->RadioButton1->SetChecked(true);
      MiansxForm->ShowModal();
      if (MiansxForm->confirmed != 1) return;
      editing::SetPlaneFilled(*this, t.slot, MiansxForm->RadioButton2->Checked());
      break;
    case editing::psTextBox:
      formularymain->Memo1->Lines.SetText(fxblPool[static_cast<size_t>(t.slot)]->text);
      formularymain->Label7->Font = editing::DeviceFont(*this, t.slot);
      formularymain->ShowModal();
      if (!formularymain->confirmed) return;
      editing::SetDeviceProperties(*this, t.slot, formularymain->Memo1->Lines.Text(), formularymain->Label7->Font);
      break;
    case editing::psButton:
      ButtonForm->Edit5->SetText(fxblPool[static_cast<size_t>(t.slot)]->text);
      ButtonForm->Label7->Font = editing::DeviceFont(*this, t.slot);
      ButtonForm->ShowModal();
      if (ButtonForm->confirmed != 1) return;
      editing::SetDeviceProperties(*this, t.slot, ButtonForm->Edit5->Text(), ButtonForm->Label7->Font);
      break;
    case editing::psFrustum: {
      const auto radii = editing::RadiusTexts(*this, t.slot);
      YuantaiForm->Edit1->SetText(radii[1]);  // top
      YuantaiForm->Edit2->SetText(radii[0]);  // bottom
      YuantaiForm->ShowModal();
      if (YuantaiForm->confirmed != 1) return;
      editing::SetSolidRadii(*this, t.slot, YuantaiForm->Edit2->Text(), YuantaiForm->Edit1->Text());
      break;
    }
    case editing::psCone:
    case editing::psCylinder:
      YuanzuiForm->Caption = t.subject == editing::psCone ? "圆锥属性" : "圆柱属性";
      YuanzuiForm->Edit1->SetText(editing::RadiusTexts(*this, t.slot)[0]);
      YuanzuiForm->ShowModal();
      if (YuanzuiForm->confirmed != 1) return;
      editing::SetSolidRadii(*this, t.slot, YuanzuiForm->Edit1->Text(), "");
      break;
    default:
      return;
  }
  ReDraw();
}

// 编辑 > 选择子女
void TMainForm::N130Click(TObject*) {
  if (editing::SelectDependants(*this, false)) ReDraw();
}

// 编辑 > 选择后代
void TMainForm::N131Click(TObject*) {
  if (editing::SelectDependants(*this, true)) ReDraw();
}

// 编辑 > 删除 (and the drawing surface's 删除): the managers list what is left.
void TMainForm::D1Click(TObject*) {
  if (!editing::DeleteSelection(*this)) return;
  RefreshHiddenManager();
  RefreshSelectionManager();
  ReDraw();
}
