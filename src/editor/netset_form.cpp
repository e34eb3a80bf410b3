/*
 * Lays out the web courseware dialog on the property dialog base and decides when 确定 may close it.
 * The constructor makes the fields and presets the size; Button1Click then tests the width and the
 * height and reaches Confirm only when both pass.
 */
#include "editor/netset_form.h"

#include "platform/core/numtext.h"
#include "platform/forms/application.h"

using namespace forms;

namespace {

// A size in pixels: a whole number from 0 to 5000.
bool IsSizeText(const std::string& text) {
  int32_t value = 0;
  return core::ParseInt(text, value) && value >= 0 && value <= 5000;
}

}  // namespace

TNetset::TNetset(TComponent* AOwner) : TPropertyDialog(AOwner, "Netset", "网络课件设置", 360, 272, "确定") {
  Button2->Caption = "取消";
  Label1 = NewLabel("Label1", "网页标题:", 16, 18);
  Edit1 = NewEdit("Edit1", 84, 14, 260);
  Label2 = NewLabel("Label2", "课件简介:", 16, 46);
  Memo1 = new TMemo(this);
  Memo1->Name = "Memo1";
  Memo1->SetParent(this);
  Memo1->SetBounds(84, 44, 260, 90);
  Memo1->ScrollBars = ssVertical;
  // The count is read here, before the author and size fields exist, so the memo's tab position
  // depends only on the controls made so far.
  Memo1->TabOrder = static_cast<int>(Controls().size());
  Label3 = NewLabel("Label3", "课件作者:", 16, 148);
  Edit2 = NewEdit("Edit2", 84, 144, 260);
  Label4 = NewLabel("Label4", "课件尺寸:", 16, 180);
  Label5 = NewLabel("Label5", "宽度:", 40, 206);
  Edit3 = NewEdit("Edit3", 76, 202, 60);
  Label6 = NewLabel("Label6", "像素", 142, 206);
  Label7 = NewLabel("Label7", "高度:", 200, 206);
  Edit4 = NewEdit("Edit4", 236, 202, 60);
  Label8 = NewLabel("Label8", "像素", 302, 206);
  Edit3->SetText("800");
  Edit4->SetText("600");
  Edit3->Enabled = Edit4->Enabled = false;
}

// 确定. The size fields cannot be edited, so their check passes as long as they keep 800 and 600.
void TNetset::Button1Click(TObject*) {
  // Width comes before height, and the first bad one ends the method, so at most one message
  // appears.
  for (TEdit* edit : {Edit3, Edit4}) {
    if (IsSizeText(edit->Text())) continue;
    ShowMessage("你输入的数据有误");
    return;
  }
  Confirm();
}
