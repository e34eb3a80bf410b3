#include "utilities/familymenu/menu_forms.h"

#include <utility>

#include "platform/core/paths.h"
#include "platform/forms/host.h"

using namespace forms;

namespace {

constexpr int kPictureWidth = 800, kPictureHeight = 500;

// The buttons of the menu picture, in pixels of Image1, bounds included, in the order they are tested.
struct RegionBounds {
  MenuRegion region;
  int left, right, top, bottom;
};
constexpr RegionBounds kRegions[] = {
    {MenuRegion::Credits, 25, 94, 454, 477},
    {MenuRegion::Sibling, 598, 755, 184, 231},
    {MenuRegion::Editor, 598, 755, 269, 315},
};

const RegionBounds& BoundsOf(MenuRegion region) {
  for (const RegionBounds& r : kRegions)
    if (r.region == region) return r;
  return kRegions[0];
}

// Sets the form up as a window of one picture: named and captioned, centred on the screen, its inside
// 800 x 500 and covered by the picture's control Image1, which it returns.
TImage* MakePictureWindow(TForm* form, const char* name, const char* caption, TFormBorderStyle border) {
  form->Name = name;
  form->Caption = caption;
  form->BorderStyle = border;
  form->Position = poScreenCenter;
  form->ClientWidth = kPictureWidth;
  form->ClientHeight = kPictureHeight;
  auto* image = new TImage(form);
  image->Name = "Image1";
  image->SetParent(form);
  image->SetBounds(0, 0, kPictureWidth, kPictureHeight);
  image->Stretch = true;
  return image;
}

// Text of the canvas's font centred in the box (left..right-1, top..bottom-1), over what is there.
void CentredText(draw::TCanvas& c, int left, int top, int right, int bottom, const char* gbk) {
  c.Brush.Style = draw::bsClear;
  c.TextOut(left + (right - left - c.TextWidth(gbk)) / 2, top + (bottom - top - c.TextHeight(gbk)) / 2, gbk);
}

// Rows from `top` to `bottom` coloured from one colour to the other.
void VerticalGradient(draw::TCanvas& c, int top, int bottom, draw::TColor from, draw::TColor to) {
  auto mix = [&](int shift, int y) {
    int a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return a + (b - a) * (y - top) / (bottom - top);
  };
  c.Brush.Style = draw::bsSolid;
  for (int y = top; y < bottom; ++y) {
    c.Brush.Color = draw::RGB(mix(0, y), mix(8, y), mix(16, y));
    c.FillRect(0, y, kPictureWidth, y + 1);
  }
}

// A raised button filling exactly the pixels of its region, with its caption in the middle.
void DrawButton(draw::TCanvas& c, MenuRegion region, const char* caption, int fontSize) {
  const RegionBounds& r = BoundsOf(region);
  const int left = r.left, top = r.top, right = r.right + 1, bottom = r.bottom + 1;
  c.Pen.Style = draw::psSolid;
  c.Pen.Width = 1;
  c.Pen.Color = draw::RGB(16, 24, 48);
  c.Brush.Style = draw::bsSolid;
  c.Brush.Color = draw::RGB(236, 232, 216);
  c.Rectangle(left, top, right, bottom);
  // Light along the top and left, shadow along the bottom and right, inside the dark frame.
  c.Pen.Color = draw::clWhite;
  c.MoveTo(left + 1, bottom - 2);
  c.LineTo(left + 1, top + 1);
  c.LineTo(right - 1, top + 1);
  c.Pen.Color = draw::RGB(150, 140, 120);
  c.MoveTo(left + 1, bottom - 2);
  c.LineTo(right - 2, bottom - 2);
  c.LineTo(right - 2, top);
  c.Font.Name = "宋体";
  c.Font.Size = fontSize;
  c.Font.Style = draw::fsBold;
  c.Font.Color = draw::RGB(20, 40, 110);
  CentredText(c, left, top, right, bottom, caption);
}

}  // namespace

MenuRegion MenuRegionAt(int x, int y) {
  for (const RegionBounds& r : kRegions)
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return r.region;
  return MenuRegion::None;
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  // A single frame: system menu and minimise button, no maximise, not resizable.
  Image1 = MakePictureWindow(this, "Form1", "Morvath", bsSingle);
  Color = clBtnFace;
  DrawMenuPicture(Image1->Canvas());
  OnCreate = [this](TObject* s) { FormCreate(s); };
  Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
    Image1MouseDown(s, b, shift, x, y);
  };
  Image1->OnMouseMove = [this](TObject* s, TShiftState shift, int x, int y) { Image1MouseMove(s, shift, x, y); };
}

void TForm1::FormCreate(TObject*) { programDir = core::AppDir(); }

// A press of any button on a button of the picture. The programs are started without a word when
// they start or not: a missing one leaves the menu as it was.
void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  switch (MenuRegionAt(X, Y)) {
    case MenuRegion::Credits:
      if (Form2) Form2->ShowModal();
      break;
    case MenuRegion::Sibling:
      GetHost().StartProgram(core::JoinPath(programDir, "plenar"), {});
      break;
    case MenuRegion::Editor:
      GetHost().StartProgram(core::JoinPath(core::JoinPath(programDir, "立体几何"), "Tavo3d"), {});
      break;
    case MenuRegion::None:
      break;
  }
}

// The pointing hand exactly over the buttons, the arrow elsewhere.
void TForm1::Image1MouseMove(TObject*, TShiftState, int X, int Y) {
  Image1->Cursor = crArrow;
  if (MenuRegionAt(X, Y) != MenuRegion::None) Image1->Cursor = crHandPoint;
}

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
  Image1 = MakePictureWindow(this, "Form2", "职员表", bsDialog);
  DrawCreditsPicture(Image1->Canvas());
  Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
    Image1MouseDown(s, b, shift, x, y);
  };
}

// Any press on the picture closes the credits, which ends their modal showing.
void TForm2::Image1MouseDown(TObject*, TMouseButton, TShiftState, int, int) { Close(); }

void DrawMenuPicture(draw::TCanvas& c) {
  VerticalGradient(c, 0, kPictureHeight, draw::RGB(14, 30, 72), draw::RGB(70, 120, 178));

  c.Font.Name = "宋体";
  c.Font.Style = draw::fsBold;
  c.Font.Size = 40;
  c.Font.Color = draw::clWhite;
  c.Brush.Style = draw::bsClear;
  c.TextOut(60, 48, "Morvath");
  c.Font.Style = 0;
  c.Font.Size = 16;
  c.Font.Color = draw::RGB(200, 215, 240);
  c.TextOut(64, 118, "数学教学软件家族");

  // A pyramid on a square base, its hidden edges dashed.
  const draw::TPoint apex{250, 170}, a{120, 390}, b{330, 410}, cc{420, 340}, d{210, 320};
  auto edge = [&c](draw::TPoint p, draw::TPoint q) {
    c.MoveTo(p.x, p.y);
    c.LineTo(q.x, q.y);
  };
  c.Pen.Color = draw::RGB(230, 236, 250);
  c.Pen.Width = 2;
  c.Pen.Style = draw::psSolid;
  for (auto [p, q] : {std::pair{a, b}, {b, cc}, {apex, a}, {apex, b}, {apex, cc}}) edge(p, q);
  c.Pen.Width = 1;
  c.Pen.Style = draw::psDash;
  for (auto [p, q] : {std::pair{a, d}, {d, cc}, {apex, d}}) edge(p, q);
  c.Pen.Style = draw::psSolid;

  DrawButton(c, MenuRegion::Sibling, "Plenar", 18);
  DrawButton(c, MenuRegion::Editor, "立体几何", 18);
  DrawButton(c, MenuRegion::Credits, "职员表", 11);
}

void DrawCreditsPicture(draw::TCanvas& c) {
  VerticalGradient(c, 0, kPictureHeight, draw::RGB(252, 248, 236), draw::RGB(226, 218, 196));
  c.Pen.Color = draw::RGB(120, 100, 70);
  c.Pen.Width = 2;
  c.Pen.Style = draw::psSolid;
  c.Brush.Style = draw::bsClear;
  c.Rectangle(16, 16, kPictureWidth - 16, kPictureHeight - 16);

  c.Font.Name = "宋体";
  c.Font.Style = draw::fsBold;
  c.Font.Size = 28;
  c.Font.Color = draw::RGB(60, 40, 20);
  CentredText(c, 0, 40, kPictureWidth, 100, "职员表");

  static const char* const kLines[] = {
      "Morvath 数学教学软件家族",
      "",
      "立体几何 —— 动态立体几何课件编辑器",
      "设计与编程：立体几何开发组",
      "图形与排版：立体几何开发组",
      "试用与建议：各校数学教师",
  };
  c.Font.Style = 0;
  c.Font.Size = 15;
  c.Font.Color = draw::RGB(40, 40, 40);
  int y = 140;
  for (const char* line : kLines) {
    CentredText(c, 0, y, kPictureWidth, y + 36, line);
    y += 36;
  }
  c.Font.Size = 10;
  c.Font.Color = draw::clGray;
  CentredText(c, 0, kPictureHeight - 70, kPictureWidth, kPictureHeight - 40, "单击画面返回");
}
