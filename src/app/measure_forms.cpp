/*
 * Builds a dialog around an engine reference, so the engine must outlive it.
 */
#include "app/measure_forms.h"

using namespace forms;

TDlForm::TDlForm(TComponent* AOwner, model::Engine& engine) : TForm(AOwner), e_(engine) {
  Name = "DlForm";
  Caption = "度量";
}
