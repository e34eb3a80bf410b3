// The variable editor "变量编辑器" (TBlForm) and the calculation dialog "计算" (TJsForm).
#pragma once
#include "model/engine.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TBlForm : public forms::TForm {
 public:
  TBlForm(forms::TComponent* AOwner, model::Engine& engine);

 private:
  model::Engine& e_;
};

class TJsForm : public forms::TForm {
 public:
  TJsForm(forms::TComponent* AOwner, model::Engine& engine);

 private:
  model::Engine& e_;
};
