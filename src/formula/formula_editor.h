// The formula editor window "公式编辑器", through which text boxes are edited. The caller fills the
// input memo and the font of the hidden label Label7, shows the window modally and, when
// `confirmed` is 1, takes the memo's lines and Label7's font back. The window owns the typesetter.
#pragma once
#include <cstdint>
#include <string>

#include "formula/typesetter.h"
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

  // The typesetter's state (pen, colours, base font), which the drawing also uses for its text
  // boxes.
  formula::Typesetter typesetter;

  void FormShow(forms::TObject* Sender);
  void Button1Click(forms::TObject* Sender);
  void Button2Click(forms::TObject* Sender);
};
