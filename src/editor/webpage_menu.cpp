// 生成网络课件: the open courseware as a web courseware file (.wv3) and, beside it, the page that
// embeds the web player control and tells it to play that file.
#include "document/document.h"
#include "editor/main_form.h"
#include "editor/netset_form.h"
#include "export/webpage.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

using namespace forms;

void TMainForm::BindWebPageCommands() {
  N13->OnClick = [this](TObject* s) { N13Click(s); };
}

// 文件 > 生成网络课件: the file, the overwrite question, then the page's settings; nothing is
// written unless the settings dialog closes with 确定. The document goes first, written as 保存
// writes it; the page replaces an existing one without a question. The editor's document, its
// path and caption stay as they are.
void TMainForm::N13Click(TObject*) {
  const std::string path = ChooseExportFile("wv3", "*.wv3|*.wv3");
  if (path.empty()) return;
  Netset->Edit1->Clear();
  Netset->Memo1->SetText(webIntro);
  Netset->accepted = 0;
  Netset->ShowModal();
  if (Netset->accepted != 1) return;
  if (!document::SaveDocumentFile(*this, path)) {
    Message("无法创建文件 " + path);
    return;
  }
  const std::string page = exports::WebPagePath(path);
  const exports::WebPageFields fields{Netset->Edit1->Text(), Netset->Memo1->Text(), Netset->Edit2->Text(),
                                      Netset->Edit3->Text(), Netset->Edit4->Text(), core::ExtractFileName(path)};
  if (!core::WriteFileReplacing(page, exports::WebPageText(fields))) Message("无法创建文件 " + page);
}
