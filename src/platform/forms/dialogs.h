// The common dialogs (open and save file, colour, font), ShowMessage and InputQuery. Each Execute() asks the
// host and returns whether the user confirmed; the chosen value is then in the dialog's fields.
#pragma once
#include <cstdint>
#include <string>

#include "platform/draw/types.h"
#include "platform/forms/component.h"

namespace forms {

using TOpenOptions = uint16_t;
enum : TOpenOptions {
  ofOverwritePrompt = 1,  // a save dialog asks before replacing an existing file
  ofHideReadOnly = 2,
  ofPathMustExist = 4,
  ofFileMustExist = 8,
  ofNoChangeDir = 16,
};

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* AOwner);
  std::string FileName;  // GBK path; in: the proposed name, out: the chosen one
  // Pairs "description|pattern", joined with "|": "课件(*.qv3)|*.qv3|所有文件(*.*)|*.*";
  // a pattern may hold several masks separated by ";".
  std::string Filter;
  int FilterIndex = 1;     // 1-based, in and out
  std::string DefaultExt;  // without the dot; added to a chosen name that has no extension
  std::string InitialDir;
  std::string Title;
  TOpenOptions Options = ofHideReadOnly;

  bool Execute();
  virtual bool IsSaveDialog() const { return false; }
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* AOwner);
  bool IsSaveDialog() const override { return true; }
};

class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* AOwner);
  draw::TColor Color = 0;
  bool Execute();
};

class TFontDialog : public TComponent {
 public:
  explicit TFontDialog(TComponent* AOwner);
  draw::TFont Font;
  bool Execute();
};

// A message box with only OK, captioned with the application's title.
void ShowMessage(const std::string& text);

// Asks for a text in an input box: true, with the typed text in `value`, when the user confirmed;
// false (value unchanged) when cancelled. `value` comes in as the proposed text.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

}  // namespace forms
