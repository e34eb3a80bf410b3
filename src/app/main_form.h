// The editor's main window: the engine with the window's components around it.
#pragma once
#include <string>

#include "model/engine.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TMainForm : public forms::TForm, public model::Engine {
 public:
  explicit TMainForm(forms::TComponent* AOwner);

  // The drawing surface sits in its scroll box above the status bar.
  forms::TScrollBox* ScrollBox2;
  forms::TImage* Image1;
  forms::TStatusBar* StatusBar1;

  // Folder of the editor's executable, without a trailing "/".
  std::string appDir;
  // The command line as the program received it.
  std::string commandLine;

  void FormCreate(forms::TObject* Sender);
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
  void FormDestroy(forms::TObject* Sender);

  // Messages of the engine are modal boxes.
  void Message(const std::string& text) override;
};
