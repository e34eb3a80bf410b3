// 变量编辑器 (程序 menu) and 计算 (度量 menu): the variable editor shows current values and
// the model follows its changes at the next recomputation; a calculation becomes a variable with
// a text box that shows its value at once.
#include <string>

#include "behaviour/variable_editing.h"
#include "behaviour/variables.h"
#include "editor/main_form.h"
#include "editor/variable_forms.h"

using namespace forms;

void TMainForm::BindVariableCommands() {
  N49->OnClick = [this](TObject* s) { N49Click(s); };
  N134->OnClick = [this](TObject* s) { N134Click(s); };
  N49->Enabled = N134->Enabled = true;
}

// 程序 > 变量编辑器
void TMainForm::N49Click(TObject*) {
  model::RecalcBl(*this);
  BlForm->ShowModal();
  model::RecalcBl(*this);
  ReDraw();
}

// 度量 > 计算
void TMainForm::N134Click(TObject*) {
  const auto name = behaviour::PrepareCalculation(*this);
  if (!name) return;
  JsForm->Edit1->Clear();
  JsForm->Edit2->SetText(*name);
  JsForm->Edit3->Clear();
  JsForm->ShowModal();
  if (JsForm->confirmed == 0) return;
  const std::string label = JsForm->Edit3->Text();
  if (behaviour::AddCalculation(*this, JsForm->Edit2->Text(), JsForm->Edit1->Text(),
                                label + "?" + JsForm->ComboBox1->Text(), JsForm->Label6->Caption) < 0)
    return;
  ReDraw();
}
