// The picker of 作图插件 (TZtcjForm): the plug-in files of a folder, the clicked one's description,
// deleting a plug-in, and the choice. Made once at start-up; the list is read afresh at every show,
// and the description shown stays from one showing to the next.
#pragma once
#include <string>

#include "platform/forms/filectrl.h"
#include "view/property_dialogs.h"

class TZtcjForm : public TPropertyDialog {
 public:
  explicit TZtcjForm(forms::TComponent* AOwner);

  forms::TFileListBox* FileListBox1;  // the plug-in files ("*.qvc")
  forms::TLabel* Label1;              // 说明:
  forms::TMemo* Memo1;                // the clicked plug-in's description, read-only
  forms::TSpeedButton* SpeedButton1;  // 删除

  // The folder the list shows; the command sets it before showing the picker.
  std::string folder;
  // True when the picker was closed by choosing a file (确认 or a double click).
  bool accepted() const { return confirmed == 1; }

  void FormShow(forms::TObject* Sender) override;
  void Button1Click(forms::TObject* Sender) override;  // 确认(&O)
  void FileListBox1Click(forms::TObject* Sender);
  void FileListBox1DblClick(forms::TObject* Sender);
  void SpeedButton1Click(forms::TObject* Sender);  // 删除
};
