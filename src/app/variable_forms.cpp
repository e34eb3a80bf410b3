/*
 * Builds two dialogs that each hold a reference to the caller's engine, not a copy.
 */
#include "app/variable_forms.h"

using namespace forms;

TBlForm::TBlForm(TComponent* AOwner, model::Engine& engine) : TForm(AOwner), e_(engine) {
  Name = "BlForm";
  Caption = "变量编辑器";
}

TJsForm::TJsForm(TComponent* AOwner, model::Engine& engine) : TForm(AOwner), e_(engine) {
  Name = "JsForm";
  Caption = "计算";
}
