// The family start menu "Morvath": a picture with three drawn buttons that start the editor, start
// the family's sibling program, or show the credits picture.
#pragma once
#include <string>

#include "platform/draw/canvas.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"

class TForm2;

// What a point of the menu picture lies on.
enum class MenuRegion { None, Credits, Sibling, Editor };

// The button under the pixel (x, y) of the menu picture: the regions are tested in the order
// credits, sibling program, editor, their bounds included.
MenuRegion MenuRegionAt(int x, int y);

// The menu window: 800 x 500 inside, a fixed single frame without a maximise button, centred.
class TForm1 : public forms::TForm {
 public:
  explicit TForm1(forms::TComponent* AOwner);
  forms::TImage* Image1;
  // The credits window that the credits button shows modally (the program sets it).
  TForm2* Form2 = nullptr;
  // The folder of the running program, taken at creation; the started programs lie below it.
  std::string programDir;

  void FormCreate(forms::TObject* Sender);
  void Image1MouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
  void Image1MouseMove(forms::TObject* Sender, forms::TShiftState Shift, int X, int Y);
};

// "职员表": the credits picture; a click anywhere on it closes the window.
class TForm2 : public forms::TForm {
 public:
  explicit TForm2(forms::TComponent* AOwner);
  forms::TImage* Image1;

  void Image1MouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
};

// The two pictures, drawn on canvases of 800 x 500 (text needs the font engine: a QGuiApplication).
void DrawMenuPicture(draw::TCanvas& canvas);
void DrawCreditsPicture(draw::TCanvas& canvas);
