/*
 * Moves nine colour components and a light strength between the caller's SceneSettings and a set
 * of scroll bars, by way of workValues. Showing the form loads the settings into workValues and
 * the bars, and each bar movement then writes its own entry back, a colour bar also repainting the
 * swatches. Confirming reads the colour bars once more and closes. The close handler is the one
 * place that writes to settings_, and it does so only when confirmed is set, so edits stay private
 * to the form until then.
 */
#include "glplayer/settings_form.h"

#include <algorithm>
#include <string>

#include "platform/core/pixels.h"

using namespace forms;

namespace glplayer {

namespace {

// As components these ends are 10/255 (about 0.04) and 245/255 (about 0.96), so a bar can produce
// neither pure black nor full intensity.
constexpr int kColourMin = 10, kColourMax = 245;
constexpr int kLightMin = 2, kLightMax = 9;

// trunc(value × scale + 0.001), saturated: the step that a value made from a step (k ÷ 255,
// k × 0.1) stands for, even when single precision left it a hair below.
int StepOf(float value, int scale) { return core::TruncToInt(static_cast<double>(value) * scale + 0.001); }

// The colour component that a colour bar's position stands for.
float ColourValue(const TScrollBar& bar) { return static_cast<float>(bar.Position() / 255.0); }

// The colour word of red, green and blue in 0..1.
draw::TColor ColourOf(const float* rgb) {
  // Nothing here limits the settings to 0..1, so each channel is clamped before packing: 0.5 gives
  // 127, while 1.2 gives 306 and is held at 255.
  int c[3];
  for (int i = 0; i < 3; ++i) c[i] = std::clamp(StepOf(rgb[i], 255), 0, 255);
  return draw::RGB(c[0], c[1], c[2]);
}

// A control of class C named `name` on `parent`, at that place.
template <class C>
C* Place(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top, int width,
         int height) {
  // Left and top are relative to the parent, which may differ from the owner: the buttons belong
  // to the form but sit at 2, 2 inside their frames.
  auto* control = new C(owner);
  control->Name = name;
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

TLabel* NewLabel(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                 int left, int top) {
  // The width allows 12 pixels for every two bytes of the caption, one double-byte character; a
  // six-byte caption gets 36.
  auto* label = Place<TLabel>(owner, parent, name, left, top, 12 * static_cast<int>(caption.size() / 2), 12);
  label->Caption = caption;
  return label;
}

TScrollBar* NewBar(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top,
                   int width, int min, int max) {
  auto* bar = Place<TScrollBar>(owner, parent, name, left, top, width, 17);
  // The first argument is the position, so a new bar starts at its minimum.
  bar->SetParams(min, min, max);
  return bar;
}

}  // namespace

TForm2::TForm2(TComponent* AOwner, SceneSettings& settings) : TForm(AOwner), settings_(settings) {
  Name = "Form2";
  Caption = "环境设置";
  BorderStyle = bsDialog;
  Position = poDesigned;
  Left = 249;
  Top = 101;
  ClientWidth = 263;
  ClientHeight = 410;

  Panel1 = Place<TPanel>(this, this, "Panel1", 0, 0, 263, 410);
  Panel1->Align = alClient;

  // Three colour groups, 94 pixels apart: the heading, then a row of label and bar for red, green
  // and blue, with the swatch at the right.
  const char* headings[3] = {"背景色", "透明面色", "默认旋转体颜色"};
  const char* components[3] = {"红色分量", "绿色分量", "蓝色分量"};
  // These tables hold the addresses of the member pointers, so the loop below can fill the named
  // fields by index. Their order must match workValues: three groups, each red, green, blue.
  TLabel** headingLabels[3] = {&Label1, &Label2, &Label3};
  TLabel** componentLabels[9] = {&Label5,  &Label6,  &Label7,  &Label8, &Label9,
                                 &Label10, &Label11, &Label12, &Label13};
  TScrollBar** bars[9] = {&ScrollBar1, &ScrollBar2, &ScrollBar3, &ScrollBar4, &ScrollBar5,
                          &ScrollBar6, &ScrollBar7, &ScrollBar8, &ScrollBar9};
  TImage** swatches[3] = {&Image1, &Image2, &Image3};
  for (int g = 0; g < 3; ++g) {
    const int top = 8 + 94 * g;
    *headingLabels[g] = NewLabel(this, Panel1, "Label" + std::to_string(g + 1), headings[g], 8, top);
    for (int c = 0; c < 3; ++c) {
      // For the blue bar of the second group, g = 1 and c = 2 give i = 5, top = 102 and row = 168,
      // which makes ScrollBar6 with Label10 beside it. Component labels are numbered from 5
      // because 1 to 4 are the group headings.
      const int i = 3 * g + c, row = top + 22 + 22 * c;
      *componentLabels[i] =
          NewLabel(this, Panel1, "Label" + std::to_string(i + 5), components[c], 16, row + 3);
      *bars[i] =
          NewBar(this, Panel1, "ScrollBar" + std::to_string(i + 1), 70, row, 112, kColourMin, kColourMax);
      (*bars[i])->TabOrder = i;
    }
    *swatches[g] = Place<TImage>(this, Panel1, "Image" + std::to_string(g + 1), 192, top + 20, 61, 56);
  }

  Label4 = NewLabel(this, Panel1, "Label4", "光线强弱", 8, 290);
  ScrollBar10 = NewBar(this, Panel1, "ScrollBar10", 6, 312, 250, kLightMin, kLightMax);
  ScrollBar10->TabOrder = 9;
  Label14 = NewLabel(this, Panel1, "Label14", "弱", 8, 333);
  Label15 = NewLabel(this, Panel1, "Label15", "强", 243, 333);

  // The buttons, each flat in a raised frame.
  TPanel** frames[2] = {&Panel2, &Panel3};
  TSpeedButton** buttons[2] = {&SpeedButton1, &SpeedButton2};
  const char* captions[2] = {"确定", "取消"};
  for (int b = 0; b < 2; ++b) {
    auto* frame =
        Place<TPanel>(this, Panel1, "Panel" + std::to_string(b + 2), b == 0 ? 40 : 143, 360, 80, 34);
    *frames[b] = frame;
    auto* button = Place<TSpeedButton>(this, frame, "SpeedButton" + std::to_string(b + 1), 2, 2, 76, 30);
    button->Caption = captions[b];
    button->Flat = true;
    *buttons[b] = button;
  }

  // The handlers are attached last, when every control exists, so setting the bars' ranges above
  // cannot reach ColourBarChanged while the swatch pointers are still unset.
  ScrollBar1->OnChange = [this](TObject* s) { ScrollBar1Change(s); };
  ScrollBar2->OnChange = [this](TObject* s) { ScrollBar2Change(s); };
  ScrollBar3->OnChange = [this](TObject* s) { ScrollBar3Change(s); };
  ScrollBar4->OnChange = [this](TObject* s) { ScrollBar4Change(s); };
  ScrollBar5->OnChange = [this](TObject* s) { ScrollBar5Change(s); };
  ScrollBar6->OnChange = [this](TObject* s) { ScrollBar6Change(s); };
  ScrollBar7->OnChange = [this](TObject* s) { ScrollBar7Change(s); };
  ScrollBar8->OnChange = [this](TObject* s) { ScrollBar8Change(s); };
  ScrollBar9->OnChange = [this](TObject* s) { ScrollBar9Change(s); };
  ScrollBar10->OnChange = [this](TObject* s) { ScrollBar10Change(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

// The index here is also the index into workValues and the argument of ColourBarChanged; all three
// must change together.
std::array<TScrollBar*, 9> TForm2::ColourBars() const {
  return {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5,
          ScrollBar6, ScrollBar7, ScrollBar8, ScrollBar9};
}

void TForm2::FormShow(TObject*) {
  // The form is reused, so a confirmation from an earlier showing must be cleared, or closing by
  // the window button would hand values over.
  confirmed = false;
  float colours[9];
  std::copy_n(settings_.backColor, 3, colours);
  std::copy_n(settings_.transparentColor, 3, colours + 3);
  std::copy_n(settings_.solidColor, 3, colours + 6);
  PaintSwatchesFrom(colours);
  // This copy must come before the bars move. Their handlers write into workValues and repaint
  // from all nine entries, so copying later would undo their results, and skipping it would paint
  // leftovers of a cancelled showing.
  std::copy_n(colours, 9, workValues);
  const auto bars = ColourBars();
  // Each handler replaces only its own entry, so the entries still to be read are intact. A
  // component of 0.5 puts its bar at 127, and if that is a move, the entry becomes 127/255, about
  // 0.498.
  for (int i = 0; i < 9; ++i) bars[i]->SetPosition(StepOf(workValues[i], 255));
  ScrollBar10->SetPosition(StepOf(settings_.lightLevel, 10));
}

void TForm2::ColourBarChanged(int index) {
  workValues[index] = ColourValue(*ColourBars()[index]);
  PaintSwatches();
}

void TForm2::ScrollBar1Change(TObject*) { ColourBarChanged(0); }
void TForm2::ScrollBar2Change(TObject*) { ColourBarChanged(1); }
void TForm2::ScrollBar3Change(TObject*) { ColourBarChanged(2); }
void TForm2::ScrollBar4Change(TObject*) { ColourBarChanged(3); }
void TForm2::ScrollBar5Change(TObject*) { ColourBarChanged(4); }
void TForm2::ScrollBar6Change(TObject*) { ColourBarChanged(5); }
void TForm2::ScrollBar7Change(TObject*) { ColourBarChanged(6); }
void TForm2::ScrollBar8Change(TObject*) { ColourBarChanged(7); }
void TForm2::ScrollBar9Change(TObject*) { ColourBarChanged(8); }

// No swatch depends on the light, so nothing is repainted; position 7 gives 0.7.
void TForm2::ScrollBar10Change(TObject*) {
  workValues[9] = static_cast<float>(ScrollBar10->Position() * 0.1);
}

// 确定
void TForm2::SpeedButton1Click(TObject*) {
  const auto bars = ColourBars();
  // Bars that never moved may still have exact values in workValues; this replaces them by what
  // the bars show. A component of 0, whose bar stands at 10, is therefore handed over as 10/255.
  for (int i = 0; i < 9; ++i) workValues[i] = ColourValue(*bars[i]);
  // Must be set before Close, since FormClose tests it.
  confirmed = true;
  ModalResult = mrOk;
  Close();
}

// 取消
void TForm2::SpeedButton2Click(TObject*) { Close(); }

void TForm2::FormClose(TObject*, TCloseAction&) {
  // After a cancel, workValues keeps the abandoned edits until FormShow overwrites the colours.
  if (!confirmed) return;
  std::copy_n(workValues, 3, settings_.backColor);
  std::copy_n(workValues + 3, 3, settings_.transparentColor);
  std::copy_n(workValues + 6, 3, settings_.solidColor);
  settings_.lightLevel = workValues[9];
}

void TForm2::PaintSwatches() { PaintSwatchesFrom(workValues); }

// Needs nine readable floats. Taking a pointer lets FormShow paint from its local copy before
// workValues is loaded.
void TForm2::PaintSwatchesFrom(const float* colours) {
  const auto swatches = Swatches();
  for (int g = 0; g < 3; ++g) {
    TImage& image = *swatches[g];
    draw::TCanvas& canvas = image.Canvas();
    // Pen and brush share the colour so that the rectangle's outline does not show as a border.
    canvas.Pen.Color = canvas.Brush.Color = ColourOf(colours + 3 * g);
    canvas.Rectangle(0, 0, image.Width, image.Height);
  }
}

}  // namespace glplayer
