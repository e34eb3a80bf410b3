// The web player's shape of a window for tests of forms and their windows: a form of a given
// inside size filled by one client-aligned panel.
#pragma once

#include "platform/forms/forms.h"

namespace test_support {

// Gives `form` that inside size and a client-aligned panel, which it returns.
inline forms::TPanel* ClientPanel(forms::TForm& form, int clientWidth, int clientHeight) {
  form.ClientWidth = clientWidth;
  form.ClientHeight = clientHeight;
  auto* panel = new forms::TPanel(&form);
  panel->SetParent(&form);
  panel->Align = forms::alClient;
  return panel;
}

}  // namespace test_support
