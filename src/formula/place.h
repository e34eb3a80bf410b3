// Making the controls of the formula windows: one call names, parents, captions and places each.
#pragma once
#include "platform/forms/form.h"

namespace formula {

template <class T>
T* Place(forms::TForm& form, forms::TWinControl* parent, const char* name, const char* caption, int left, int top,
         int width, int height) {
  auto* control = new T(&form);
  control->Name = name;
  control->SetParent(parent);
  control->Caption = caption;
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace formula
