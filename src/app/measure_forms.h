// The dialog "度量" (TDlForm) that every measurement command shows.
#pragma once
#include "model/engine.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TDlForm : public forms::TForm {
 public:
  TDlForm(forms::TComponent* AOwner, model::Engine& engine);

 private:
  model::Engine& e_;
};
