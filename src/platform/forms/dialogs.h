// The common dialogs (open and save file, colour, font), ShowMessage and InputQuery. Each Execute() asks the
// host and returns whether the user confirmed; the chosen value is then in the dialog's fields.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
  // Without the dot. A chosen name that has no extension gets one: the chosen filter's own when
  // its pattern names a single extension ("*.jpg"), else this one (see DialogExtension). Empty:
  // names stay as typed.
  std::string DefaultExt;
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

// One "description|pattern" pair of a classic filter, the pattern split into its masks (trimmed,
// empty ones dropped). The parts are split walking whole GBK characters.
struct TFileFilter {
  std::string Description;
  std::vector<std::string> Masks;
};
std::vector<TFileFilter> ParseFileFilter(const std::string& filter);

// The extension (without the dot) that a file dialog adds to a typed name without one, as the
// classic dialog does: the extension of the chosen filter (1-based `filterIndex` into the
// "description|pattern" pairs of `filter`; one out of range counts as the first) when its pattern
// is a single mask "*.ext" naming one extension; otherwise `defaultExt`, as with "*.*" or
// "*.bmp;*.jpg". Nothing ("") when `defaultExt` is empty: such a dialog adds no extension.
std::string DialogExtension(const std::string& filter, int filterIndex, const std::string& defaultExt);
// `fileName` with DialogExtension added when it has no extension of its own.
std::string WithDialogExtension(const std::string& fileName, const std::string& filter, int filterIndex,
                                const std::string& defaultExt);

// A message box with only OK, captioned with the application's title.
void ShowMessage(const std::string& text);

// Asks for a text in an input box: true, with the typed text in `value`, when the user confirmed;
// false (value unchanged) when cancelled. `value` comes in as the proposed text.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

}  // namespace forms
