// The main window's 视图 menu: the hidden-object and selection managers, the tool bars, the status
// bar and the side views.
#include "editing/managers.h"
#include "editor/main_form.h"

using namespace forms;

void TMainForm::BindViewCommands() {
  N174->OnClick = [this](TObject* s) { N174Click(s); };
  N168->OnClick = [this](TObject* s) { N168Click(s); };
}

// 视图 > 隐藏管理器
void TMainForm::N174Click(TObject* Sender) {
  N174->Checked = true;
  if (HideManForm->Visible) HideManForm->FormShow(Sender);
  else HideManForm->Show();
}

// 视图 > 选中管理器
void TMainForm::N168Click(TObject*) {
  N168->Checked = true;
  SelManForm->Show();
}

void TMainForm::RefreshSelectionManager() {
  if (SelManForm && SelManForm->Visible) SelManForm->FormShow(this);
}

void TMainForm::RefreshHiddenManager() {
  if (HideManForm && HideManForm->Visible) HideManForm->FormShow(this);
}
