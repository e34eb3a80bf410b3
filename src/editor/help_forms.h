// The online-help window, which shows the help block of the control under the mouse, and the about
// box with its picture.
#pragma once
#include "platform/draw/canvas.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

// A small tool window that stays above the editor; its memo fills it.
class TOLHelpForm : public forms::TForm {
 public:
  explicit TOLHelpForm(forms::TComponent* AOwner);
  forms::TMemo* Memo1;
};

// "关于立体几何": a picture of our own that closes the box when a mouse button is released over it.
class TAboutForm : public forms::TForm {
 public:
  explicit TAboutForm(forms::TComponent* AOwner);
  forms::TImage* Image1;

 private:
  bool drawn_ = false;
};

// The about picture: a cube in oblique projection, hidden edges dotted, and the title beside it.
void DrawAboutPicture(draw::TCanvas& canvas, int width, int height);
