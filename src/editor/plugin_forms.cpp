#include "editor/plugin_forms.h"

#include "document/document.h"
#include "export/plugin.h"
#include "platform/core/files.h"
#include "platform/forms/application.h"

using namespace forms;

TZtcjForm::TZtcjForm(TComponent* AOwner) : TPropertyDialog(AOwner, "ZtcjForm", "作图插件", 380, 300, "确认(&O)") {
  FileListBox1 = new TFileListBox(this);
  FileListBox1->Name = "FileListBox1";
  FileListBox1->SetParent(this);
  FileListBox1->SetBounds(12, 12, 170, 236);
  FileListBox1->SetMask(std::string("*.") + exports::kPluginExt);
  Label1 = NewLabel("Label1", "说明:", 194, 12);
  Memo1 = new TMemo(this);
  Memo1->Name = "Memo1";
  Memo1->SetParent(this);
  Memo1->SetBounds(194, 30, 174, 186);
  Memo1->ReadOnly = true;
  Memo1->ScrollBars = ssVertical;
  SpeedButton1 = new TSpeedButton(this);
  SpeedButton1->Name = "SpeedButton1";
  SpeedButton1->SetParent(this);
  SpeedButton1->Caption = "删除";
  SpeedButton1->Flat = false;
  SpeedButton1->SetBounds(194, 223, 60, 25);

  FileListBox1->OnClick = [this](TObject* s) { FileListBox1Click(s); };
  FileListBox1->OnDblClick = [this](TObject* s) { FileListBox1DblClick(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
}

// Every show reads the folder again and starts with no choice made.
void TZtcjForm::FormShow(TObject* Sender) {
  TPropertyDialog::FormShow(Sender);
  FileListBox1->SetDirectory(folder);
}

// 确认: only with a plug-in chosen.
void TZtcjForm::Button1Click(TObject*) {
  if (FileListBox1->ItemIndex() < 0) return ShowMessage("请选择插件");
  Confirm();
}

// The description line (line 2) of the clicked plug-in, each "<HC>" a line break; a file that
// cannot be read, or has no such line, shows none.
void TZtcjForm::FileListBox1Click(TObject*) {
  core::TStringList lines;
  const bool read = lines.LoadFromFile(FileListBox1->FileName());
  Memo1->Lines.SetText(read && lines.Count() > 2 ? document::DescriptionText(lines[2]) : std::string());
}

void TZtcjForm::FileListBox1DblClick(TObject* Sender) { Button1Click(Sender); }

// 删除: the chosen plug-in, after the question.
void TZtcjForm::SpeedButton1Click(TObject*) {
  if (FileListBox1->ItemIndex() < 0) return;
  if (Application->MessageBox("确认要删除选中的插件吗?", "?", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  core::RemoveFile(FileListBox1->FileName());
  FileListBox1->Update();
}
