// What the two dialogs that make a variable share (度量 and 计算): 确认 takes only a name that is
// given and not yet used, and a symbol or template chosen from a list goes in at an edit's caret.
#pragma once
#include "model/engine.h"
#include "view/property_dialogs.h"

class TVariableDialog : public TPropertyDialog {
 protected:
  using TPropertyDialog::TPropertyDialog;
  // 确认: "请输入变量名称" for an empty name, "已经有此名称的变量,请用另外一个名称" for a name
  // a variable bears (the focus then on the name); otherwise confirmed and closed.
  void ConfirmName(const model::Engine& e, forms::TEdit* name);
  // The chosen item of the list replaces the edit's selected part (or goes in at its caret).
  static void InsertChosen(const forms::TComboBox* list, forms::TEdit* edit);
};
