// 作图 > 描点: free points at typed coordinates, one from three fields or a table of them, the
// table filled from the selected points and kept in point files.
#include "editing/plot_points.h"
#include "editor/main_form.h"

using namespace forms;

void TMainForm::BindPlotCommands() {
  N35->OnClick = [this](TObject* s) { N35Click(s); };
  N35->Enabled = true;
}

// 作图 > 描点
void TMainForm::N35Click(TObject*) {
  MdForm->folder = appDir;
  MdForm->ShowPointFolder();
  if (selCount > 0) MdForm->FillFromSelection(*this);
  MdForm->ShowModal();
  if (MdForm->confirmed != 1) return;
  if (!editing::MakeFreePoints(*this, MdForm->ChosenPoints())) return;
  RefreshSelectionManager();
  ReDraw();
}
