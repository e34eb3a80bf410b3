// Help texts, the online-help window, the about box and the commands that lead outside the editor.
#include "editor/help.h"

#include "editor/help_forms.h"
#include "editor/main_form.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/host.h"

using namespace forms;

namespace editor {

namespace {
constexpr std::string_view kBlockMarker = "////";
}  // namespace

std::vector<std::string> FindHelpBlock(const core::TStringList& helpTexts, const std::string& key) {
  const std::vector<std::string>& lines = helpTexts.Lines();
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != kBlockMarker || lines[i + 1] != key) continue;
    size_t end = i + 2;
    while (end < lines.size() && lines[end] != kBlockMarker) ++end;
    return {lines.begin() + static_cast<std::ptrdiff_t>(i + 1), lines.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  return {};
}

}  // namespace editor

namespace {
// The author's mail address.
constexpr const char* kMailAddress = "mailto:author@tavo3d.example.org";
}  // namespace

// Runs whenever the application's hint changes: the block of its long part, if help.txt has one,
// replaces what the online-help window shows.
void TMainForm::DisplayHint(TObject*) {
  std::vector<std::string> block = editor::FindHelpBlock(helpTexts, GetLongHint(Application->Hint()));
  if (block.empty()) return;
  OLHelpForm->Memo1->Lines.Lines() = std::move(block);
}

void TMainForm::N223Click(TObject*) {
  if (OLHelpForm->Visible) {
    N223->Checked = false;
    OLHelpForm->Close();
  } else {
    N223->Checked = true;
    OLHelpForm->Show();
  }
}

// 帮助 > 帮助: the help pages are a file inside the program folder, opened by the desktop's opener.
// The editor ships none, so a missing page, or one that nothing can open, is said in a message
// that names the file expected.
void TMainForm::H2Click(TObject*) {
  const std::string page = core::JoinPath(appDir, "帮助/index.htm");
  if (!core::FileExists(page))
    Message("没有找到帮助页面: " + page);
  else if (!GetHost().ShellOpen(page))
    Message("无法打开帮助页面: " + page);
}

void TMainForm::Z2Click(TObject*) { GetHost().ShellOpen(editor::kHomePage); }

void TMainForm::O1Click(TObject*) { GetHost().ShellOpen(kMailAddress); }

void TMainForm::N8Click(TObject*) { AboutForm->ShowModal(); }

// A second, independent editor: our own executable, started without a shell and without arguments.
void TMainForm::N45Click(TObject*) { GetHost().StartProgram(Application->ExeName, {}); }
