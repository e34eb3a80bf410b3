// pluginsetup: installs the web player control with one button. It copies the control's library
// Tavo3dProj1.ocx from its own folder into the system folder (registry::SystemFolder), replacing an
// older copy, has regsvr32 (beside it) register the copy, marks the control's class with the
// component categories that let pages script and initialise it, and opens the test page 测试.htm that
// lies beside it in pagehost.
#pragma once
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

namespace pluginsetup {

// The control's library, in the installer's folder and in the system folder.
inline constexpr char kLibraryName[] = "Tavo3dProj1.ocx";
// The test page beside the installer.
inline constexpr char kTestPageName[] = "测试.htm";
// The key below the control's class key that holds its component categories.
std::string CategoriesKey();

// The installer's window: 315 x 145 inside, a single frame that cannot be resized, two buttons.
class TForm1 : public forms::TForm {
 public:
  explicit TForm1(forms::TComponent* AOwner);
  forms::TButton* Button1;
  forms::TButton* Button2;
  // The library to install: Tavo3dProj1.ocx in the installer's folder, set when the window shows.
  std::string sourcePath;

  void FormShow(forms::TObject* Sender);
  void Button1Click(forms::TObject* Sender);
  void Button2Click(forms::TObject* Sender);
};

}  // namespace pluginsetup
