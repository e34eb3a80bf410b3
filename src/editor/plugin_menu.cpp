// Drawing plug-ins: 保存为作图插件 and 作图插件. The dialogs start in the plug-in folder beside the
// programs; neither command changes the process's working folder.
#include "editor/main_form.h"
#include "editor/plugin_forms.h"
#include "export/plugin.h"
#include "model/recalc.h"
#include "platform/core/paths.h"

using namespace forms;

namespace {

std::string PluginFolder(const std::string& appDir) { return core::JoinPath(appDir, exports::kPluginFolder); }

}  // namespace

void TMainForm::BindPluginCommands() {
  N97->OnClick = [this](TObject* s) { N97Click(s); };
  SpeedButton24->OnClick = [this](TObject* s) { SpeedButton24Click(s); };
  N12->OnClick = [this](TObject* s) { SpeedButton24Click(s); };
}

// 文件 > 保存为作图插件: the document's geometry as a plug-in file; the document stays as it is.
void TMainForm::N97Click(TObject*) {
  // The dialog opens in the plug-in folder; the other commands' dialogs keep their own folder.
  const std::string before = SaveDialog1->InitialDir;
  SaveDialog1->InitialDir = PluginFolder(appDir);
  SaveDialog1->FileName.clear();
  SaveDialog1->DefaultExt = exports::kPluginExt;
  SaveDialog1->Filter = "*.qvc|*.qvc";
  const bool chosen = SaveDialog1->Execute();
  SaveDialog1->InitialDir = before;
  if (!chosen) return;
  const std::string path = core::AbsolutePath(SaveDialog1->FileName);
  if (!OverwriteConfirmed(path)) return;
  if (!exports::SavePluginFile(*this, path)) Message("无法创建文件 " + path);
}

// 插件 and 作图 > 作图插件: the chosen plug-in is added whole, or (with a message) not at all.
void TMainForm::SpeedButton24Click(TObject*) {
  ZtcjForm->folder = PluginFolder(appDir);
  ZtcjForm->ShowModal();
  if (!ZtcjForm->accepted()) return;
  core::TStringList lines;
  if (!lines.LoadFromFile(ZtcjForm->FileListBox1->FileName())) return Message(exports::kPluginOpenFailed);
  switch (exports::InsertPluginLines(*this, lines)) {
    case exports::PluginInsert::malformed: return Message(exports::kPluginOpenFailed);
    case exports::PluginInsert::tooBig: return Message(exports::kPluginTooBig);
    case exports::PluginInsert::inserted: break;
  }
  model::RecalcModel(*this, 1);
  RefreshHiddenManager();
  ReDraw();
}
