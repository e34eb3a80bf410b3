// The operator palette "运算符按钮": a borderless popup beside the formula editor window holding 19
// panels of symbol and template buttons, one panel shown at a time. The editor's openers show a
// panel below the opening button (Tformularymain::OpenPalettePanel); a palette button inserts its
// text at the editor's caret, closes the palette, puts the caret into the template and, for many
// templates, shows an example (its text and a picture from the "tubiaolizi" folder) in the
// editor's example area.
#pragma once
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class Tformularymain;
namespace formula {
struct TemplateText;
}

class Toperationbuttonform : public forms::TForm {
 public:
  // `appDir` is the program folder, where the example pictures are found. The matrix and
  // determinant buttons use the editor's dimension dialog (Tformularymain::Dimension()).
  Toperationbuttonform(forms::TComponent* AOwner, Tformularymain& editor, std::string appDir);

  // The 19 panels, by their names.
  forms::TPanel* denghao;
  forms::TPanel* kuohao;
  forms::TPanel* putongyunsuan;
  forms::TPanel* biaohao;
  forms::TPanel* sanjiao;
  forms::TPanel* duishu;
  forms::TPanel* heji;
  forms::TPanel* juzhen;
  forms::TPanel* jiecheng;
  forms::TPanel* daoshu;
  forms::TPanel* fuhao1;
  forms::TPanel* fuhao2;
  forms::TPanel* jihe;
  forms::TPanel* zuhe;
  forms::TPanel* sec;
  forms::TPanel* chenghao;
  forms::TPanel* dayu;
  forms::TPanel* teshufuhao;
  forms::TPanel* teshuzimu;
  // The buttons are found by their names (FindComponent), e.g. "SpeedButton82" (sec(x)).

  // All 19 panels, in the order above.
  const std::vector<forms::TPanel*>& Panels() const { return panels_; }
  // Hides the editor's example picture and empties its example text.
  void ClearExample();

  void SpeedButton35Click(forms::TObject* Sender);  // 矩阵
  void SpeedButton36Click(forms::TObject* Sender);  // 行列式

 private:
  // What every symbol and template button does: clears the example, inserts `t` at the editor's
  // caret, closes the palette and, with a picture name, shows the example.
  void InsertAndClose(const formula::TemplateText& t, const char* picture);
  // Sets the editor's example text, shows its picture area and loads "tubiaolizi/<picture>.bmp"
  // from the program folder into it; a picture that cannot be read leaves the previous one and
  // shows a message.
  void ShowExample(const std::string& text, const char* picture);
  // The matrix or determinant button's work through the editor's dimension dialog (nothing
  // without one): the dialog waits for a matrix and stays open beside the editor for a determinant.
  void OpenDimension(bool determinant);

  Tformularymain& editor_;
  std::string appDir_;
  std::vector<forms::TPanel*> panels_;
};
