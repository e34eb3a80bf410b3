// The formula editor window "公式编辑器", through which text boxes are edited. The caller fills the
// input memo and the font of the hidden label Label7, shows the window modally and, when
// `confirmed` is 1, takes the memo's lines and Label7's font back. The typesetter reads its base
// font and paint origin from here.
#pragma once
#include <cstdint>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class Tformularymain : public forms::TForm {
 public:
  explicit Tformularymain(forms::TComponent* AOwner);

  forms::TMemo* Memo1;      // the formula source, one memo line a text line
  forms::TLabel* Label7;    // hidden; its font carries the text box's font and colour
  forms::TButton* Button1;  // 确定
  forms::TButton* Button2;  // 取消

  uint8_t confirmed = 0;  // 0 at every show; 1 when 确定 closed the window

  // The typesetter's base font, which the scene pass sets before it typesets a text box.
  int baseFontSize = 12;
  std::string baseFontName = "宋体";
  // Where painting a formula starts, in canvas pixels.
  int paintX = 0, paintY = 0;

  void FormShow(forms::TObject* Sender);
  void Button1Click(forms::TObject* Sender);
  void Button2Click(forms::TObject* Sender);
};
