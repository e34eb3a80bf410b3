// The dialog "网络课件设置" that 生成网络课件 shows before it writes: the page's title, the
// introduction and the author, and the player's size on the page (800 x 600 pixels, not editable).
// Made once at start-up; the author is kept from one export to the next, the command sets the
// title and the introduction afresh before every showing.
#pragma once
#include <cstdint>

#include "view/property_dialogs.h"

class TNetset : public TPropertyDialog {
 public:
  explicit TNetset(forms::TComponent* AOwner);

  forms::TLabel* Label1;  // 网页标题:
  forms::TEdit* Edit1;    // the page's title
  forms::TLabel* Label2;  // 课件简介:
  forms::TMemo* Memo1;    // the introduction, several lines
  forms::TLabel* Label3;  // 课件作者:
  forms::TEdit* Edit2;    // the author
  forms::TLabel* Label4;  // 课件尺寸:
  forms::TLabel* Label5;  // 宽度:
  forms::TEdit* Edit3;    // width in pixels, "800", disabled
  forms::TLabel* Label6;  // 像素
  forms::TLabel* Label7;  // 高度:
  forms::TEdit* Edit4;    // height in pixels, "600", disabled
  forms::TLabel* Label8;  // 像素

  // 1 only when 确定 closed the dialog; 取消 and the close box leave 0 (the property dialogs' flag).
  uint8_t& accepted = confirmed;

  // 确定: the width and then the height must be whole numbers from 0 to 5000; the first that is
  // not shows "你输入的数据有误" and the dialog stays open.
  void Button1Click(forms::TObject* Sender) override;
};
