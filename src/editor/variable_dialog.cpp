/*
 * Checks a new variable's name before confirming, first for being empty and then for being taken,
 * and puts list choices into an edit.
 */
#include "editor/variable_dialog.h"

#include "model/lookup.h"

using namespace forms;

void TVariableDialog::ConfirmName(const model::Engine& e, TEdit* name) {
  if (name->Text().empty()) return Refuse(name, "请输入变量名称");
  if (model::FindBl(e, name->Text()) >= 0) return Refuse(name, "已经有此名称的变量,请用另外一个名称");
  Confirm();
}

void TVariableDialog::InsertChosen(const TComboBox* list, TEdit* edit) {
  const int i = list->ItemIndex();
  if (i >= 0) edit->SetSelText(list->Items[i]);
}
