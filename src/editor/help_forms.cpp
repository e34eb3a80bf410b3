#include "editor/help_forms.h"

using namespace forms;

TOLHelpForm::TOLHelpForm(TComponent* AOwner) : TForm(AOwner) {
  Name = "OLHelpForm";
  Caption = "在线帮助";
  BorderStyle = bsSizeToolWin;
  FormStyle = fsStayOnTop;
  Position = poDefault;
  Width = 201;
  Height = 377;
  Memo1 = new TMemo(this);
  Memo1->Name = "Memo1";
  Memo1->SetParent(this);
  Memo1->Align = alClient;
  Memo1->ReadOnly = true;
  Memo1->Color = draw::RGB(0, 128, 128);
  Memo1->Font.Name = "宋体";
  Memo1->Font.Size = 10;  // 13 pixels
  Memo1->Font.Color = draw::clYellow;
}

TAboutForm::TAboutForm(TComponent* AOwner) : TForm(AOwner) {
  Name = "AboutForm";
  Caption = "关于立体几何";
  BorderStyle = bsDialog;
  Position = poDesktopCenter;
  Color = draw::clWhite;
  ClientWidth = 480;
  ClientHeight = 360;
  Image1 = new TImage(this);
  Image1->Name = "Image1";
  Image1->SetParent(this);
  Image1->SetBounds(0, 0, 480, 360);
  Image1->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Close(); };
  // Text needs the font engine, which is there once the program runs: draw at the first show.
  OnShow = [this](TObject*) {
    if (drawn_) return;
    DrawAboutPicture(Image1->Canvas(), Image1->Width, Image1->Height);
    drawn_ = true;
  };
}

void DrawAboutPicture(draw::TCanvas& c, int width, int height) {
  c.Brush.Color = draw::clWhite;
  c.Brush.Style = draw::bsSolid;
  c.FillRect(0, 0, width, height);

  // Front face ABCD, back face moved up and right by half the edge: the oblique view of a cube.
  constexpr int kEdge = 150, kDepth = kEdge / 2 * 7 / 10, kLeft = 50, kBottom = 290;
  const draw::TPoint A{kLeft, kBottom}, B{kLeft + kEdge, kBottom}, C{kLeft + kEdge, kBottom - kEdge},
      D{kLeft, kBottom - kEdge};
  auto back = [](draw::TPoint p) { return draw::TPoint{p.x + kDepth, p.y - kDepth}; };
  const draw::TPoint A1 = back(A), B1 = back(B), C1 = back(C), D1 = back(D);

  auto edge = [&c](draw::TPoint p, draw::TPoint q) {
    c.MoveTo(p.x, p.y);
    c.LineTo(q.x, q.y);
    c.SetPixel(q.x, q.y, c.Pen.Color);  // a line leaves out its last pixel
  };
  // The top and the right face, lightly filled, under the edges.
  c.Pen.Color = draw::RGB(0, 0, 160);
  c.Pen.Width = 1;
  c.Pen.Style = draw::psSolid;
  c.Brush.Color = draw::RGB(220, 232, 255);
  const draw::TPoint top[] = {D, C, C1, D1};
  const draw::TPoint right[] = {B, B1, C1, C};
  c.Polygon(top, 4);
  c.Brush.Color = draw::RGB(196, 214, 250);
  c.Polygon(right, 4);
  c.Pen.Width = 2;
  for (auto [p, q] : {std::pair{A, B}, {B, C}, {C, D}, {D, A}, {B, B1}, {C, C1}, {D, D1}, {B1, C1}, {C1, D1}})
    edge(p, q);
  c.Pen.Width = 1;
  c.Pen.Style = draw::psDash;
  c.Brush.Style = draw::bsClear;
  for (auto [p, q] : {std::pair{A, A1}, {A1, B1}, {A1, D1}}) edge(p, q);

  c.Font.Name = "宋体";
  c.Font.Color = draw::RGB(0, 0, 160);
  c.Font.Style = draw::fsBold;
  c.Font.Size = 30;
  c.TextOut(270, 120, "立体几何");
  c.Font.Style = 0;
  c.Font.Size = 11;
  c.Font.Color = draw::clGray;
  c.TextOut(272, 182, "动态立体几何课件编辑器");
}
