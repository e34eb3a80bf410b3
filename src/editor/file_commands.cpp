// The file commands of the main window: new, open, save, save as and the recent-files list.
//
// A command never loses the user's work halfway:
// - answering Yes to "要保存当前课件吗?" and then cancelling the save dialog, refusing to overwrite,
//   or failing to write counts as Cancel: the command stops and the document stays;
// - an open that is refused (format, version) or fails leaves the previous document, its path,
//   the caption, the recent-files list and the drawing as they were;
// - saving writes a temporary file and renames it over the document.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "document/document.h"
#include "editor/main_form.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"

using namespace forms;

namespace {

constexpr const char* kRecentListFile = "usedfile.kel";
constexpr const char* kDocumentFilter = "*.qv3|*.qv3";
constexpr const char* kRunningQuestion = "现在处于运行状态,确认要保存当前的状态吗?";

// An OK/Cancel question; true only for OK.
bool ConfirmedOk(const std::string& question) {
  return Application->MessageBox(question, "?", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

std::string CurrentFolder() {
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string(".") : core::FromNativePath(cwd.string());
}

// The folder of a path, without its trailing "/" (the root stays "/").
std::string FolderOf(const std::string& path) {
  std::string folder = core::ExtractFilePath(path);
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

bool TMainForm::AskToSave(TObject* Sender, const core::TStringList* runCopy) {
  if ((runCopy ? runModifiedCount_ : modifiedCount) <= 0) return true;
  switch (Application->MessageBox("要保存当前课件吗?", "?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SaveDocument(Sender, runCopy);
    case IDNO: return true;
    default: return false;
  }
}

void TMainForm::StopRun() {
  runState = 0;
  clockTimerEnabled = false;
  animTimerEnabled = false;
  clockPauseDown = 0;
  SpeedButton8->Enabled = S2->Enabled = true;
  SpeedButton20->Enabled = T1->Enabled = false;
  SpeedButton16->Enabled = N108->Enabled = false;
  SpeedButton29->Enabled = P2->Enabled = false;
  SpeedButton23->Enabled = N109->Enabled = false;
  MirrorEngineState();
}

void TMainForm::N16Click(TObject* Sender) {
  if (!AskToSave(Sender)) return;
  StopRun();
  model::clearqj(*this);  // also: no changes, select tool
  docPath.clear();
  ShowDocumentCaption();
  SetViewDefaults();
  openPath.clear();
  ReDraw();
}

void TMainForm::O2Click(TObject* Sender) {
  if (animTimerEnabled) {
    Message("请先停止动画");
    return;
  }
  if ((Sender == O2 || Sender == SpeedButton6) && !AskToSave(Sender)) return;
  std::string path = openPath;
  if (path.empty()) {
    OpenDialog1->InitialDir = DialogFolder();
    if (!OpenDialog1->Execute()) return;
    path = OpenDialog1->FileName;
    lastDialogFolder = FolderOf(core::AbsolutePath(path));
  }
  // Kept absolute, so that the caption and the recent list name the file from anywhere.
  path = core::AbsolutePath(path);
  StopRun();
  if (!OpenDocumentFile(path)) return;
  docPath = path;
  ShowDocumentCaption();
  // A recent file keeps its place; a file from the dialog or the command line goes to the top.
  if (std::find(FileItems.begin(), FileItems.end(), Sender) == FileItems.end()) AddRecentFile(path);
  model::RecalcModel(*this, 1);
  ReDraw();
}

bool TMainForm::OpenDocumentFile(const std::string& path) {
  core::TStringList list;
  if (!list.LoadFromFile(path)) {
    Message("打开文件失败");
    return false;
  }
  switch (document::CheckHeader(list)) {
    case document::DocumentCheck::badHeader: Message("文件格式不对"); return false;
    case document::DocumentCheck::newerVersion: Message("这是更高版本的课件,请升级你的Korvane后再打开"); return false;
    case document::DocumentCheck::ok: break;
  }
  // Lines missing or unreadable: the open document stays as it was.
  if (!document::LoadDocument(*this, list)) {
    Message("打开文件失败");
    return false;
  }
  MirrorEngineState();
  return true;
}

bool TMainForm::SaveDocument(TObject* Sender, const core::TStringList* runCopy) {
  if (docPath.empty()) return SaveDocumentAs(runCopy);
  ShowDocumentCaption();
  if (!runCopy && (Sender == S1 || Sender == SpeedButton5) && runState > 0 && !ConfirmedOk(kRunningQuestion))
    return false;
  return WriteDocumentFile(docPath, runCopy);
}

// The new path, the caption and the recent list change only once the file was written.
bool TMainForm::SaveDocumentAs(const core::TStringList* runCopy) {
  if (!runCopy && runState > 0 && !ConfirmedOk(kRunningQuestion)) return false;
  SaveDialog1->InitialDir = DialogFolder();
  SaveDialog1->FileName.clear();
  SaveDialog1->DefaultExt = "qv3";
  SaveDialog1->Filter = kDocumentFilter;
  if (!SaveDialog1->Execute()) return false;
  const std::string path = core::AbsolutePath(SaveDialog1->FileName);
  lastDialogFolder = FolderOf(path);
  if (!OverwriteConfirmed(path)) {
    docPath.clear();  // the document is untitled now; the caption still shows the old path
    return false;
  }
  if (!WriteDocumentFile(path, runCopy)) return false;
  docPath = path;
  ShowDocumentCaption();
  AddRecentFile(docPath);
  return true;
}

bool TMainForm::WriteDocumentFile(const std::string& path, const core::TStringList* runCopy) {
  // The copy holds the lines SaveToStrings wrote at 运行: written as they are, the file is the one
  // 保存 would have written then.
  if (runCopy ? core::WriteFileReplacing(path, runCopy->Text()) : document::SaveDocumentFile(*this, path))
    return true;
  Message("保存文件失败");
  return false;
}

bool TMainForm::OverwriteConfirmed(const std::string& path) {
  return !core::FileExists(path) || ConfirmedOk("此文件已存在,是否覆盖?");
}

std::string TMainForm::ChooseExportFile(const char* defaultExt, const char* filter) {
  SaveDialog1->InitialDir = DialogFolder();
  SaveDialog1->FileName.clear();
  SaveDialog1->DefaultExt = defaultExt;
  SaveDialog1->Filter = filter;
  if (!SaveDialog1->Execute()) return "";
  std::string path = core::AbsolutePath(SaveDialog1->FileName);
  return OverwriteConfirmed(path) ? path : "";
}

// The file dialogs start in the current document's folder, else where the last one was left.
std::string TMainForm::DialogFolder() const {
  if (!docPath.empty()) return FolderOf(docPath);
  return lastDialogFolder.empty() ? CurrentFolder() : lastDialogFolder;
}

// ---- recent files ------------------------------------------------------------------------------

void TMainForm::File1Click(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  if (animTimerEnabled) {
    Message("请先停止动画");
    return;
  }
  if (!AskToSave(Sender)) return;
  openPath = item->Caption;
  O2Click(Sender);
  openPath.clear();
}

// A missing or unreadable list leaves every item hidden.
void TMainForm::LoadRecentFiles() {
  core::TStringList list;
  if (!list.LoadFromFile(core::KeptFileToRead(appDir, kRecentListFile))) return;
  for (int i = 0; i < static_cast<int>(FileItems.size()) && i < list.Count(); ++i) {
    FileItems[static_cast<size_t>(i)]->Caption = list[i];
    FileItems[static_cast<size_t>(i)]->Visible = true;
  }
}

// The list goes to the program folder, or to the per-user data folder when the program folder is
// not writable (an installed copy); a list that cannot be written anywhere is not kept.
void TMainForm::SaveRecentFiles() const {
  core::TStringList list;
  for (const TMenuItem* item : FileItems)
    if (item->Visible) list.Add(item->Caption);
  const std::string path = core::KeptFileToWrite(appDir, kRecentListFile);
  if (!path.empty()) list.SaveToFile(path);
}

// The same path may stand in the list more than once; the last entry drops out.
void TMainForm::AddRecentFile(const std::string& path) {
  for (size_t i = FileItems.size() - 1; i > 0; --i) {
    FileItems[i]->Visible = FileItems[i - 1]->Visible;
    FileItems[i]->Caption = FileItems[i - 1]->Caption;
  }
  FileItems[0]->Visible = true;
  FileItems[0]->Caption = path;
}
