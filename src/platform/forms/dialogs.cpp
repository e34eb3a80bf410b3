#include "platform/forms/dialogs.h"

#include <utility>

#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/host.h"

namespace forms {

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
  if (!GetHost().FileDialog(*this, IsSaveDialog())) return false;
  if (!DefaultExt.empty() && !FileName.empty() && core::ExtractFileExt(FileName).empty())
    FileName += "." + DefaultExt;
  return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TColorDialog::Execute() { return GetHost().ColorDialog(*this); }

TFontDialog::TFontDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TFontDialog::Execute() { return GetHost().FontDialog(*this); }

void ShowMessage(const std::string& text) { Application->MessageBox(text, Application->Title, MB_OK); }

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  std::string typed = value;
  if (!GetHost().InputQuery(caption, prompt, typed)) return false;
  value = std::move(typed);
  return true;
}

}  // namespace forms
