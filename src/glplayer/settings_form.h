// The OpenGL player's dialog "环境设置": the background colour, the colour of translucent faces,
// the default colour of solids of revolution (a red, a green and a blue scroll bar each, with a
// swatch of the colour) and the strength of the light (one bar from 弱 to 强).
//
// Made once at program start; its working values and bar positions persist between showings. The
// main window shows it modally from 环境设置 and, when `confirmed` is true (ShowModal returned
// mrOk), applies the settings it handed over to the scene. Only 确定 hands values over: 取消 and the
// window's close button leave the main window's settings as they were.
//
// Scaling: a colour component v stands at position trunc(v × 255 + 0.001) held within 10..245, the
// light strength at trunc(v × 10 + 0.001) held within 2..9 (the small tolerance keeps a value that
// came from a position, such as 0.9 or 76/255, at that position however it rounded in single
// precision); a position p gives the component p ÷ 255 and the strength p × 0.1.
#pragma once

#include <array>

#include "glplayer/settings.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

namespace glplayer {

class TForm2 : public forms::TForm {
 public:
  // The dialog edits `settings`, which must outlive it (the main window's).
  TForm2(forms::TComponent* AOwner, SceneSettings& settings);

  forms::TPanel* Panel1;  // fills the dialog
  // Group headings: 背景色, 透明面色, 默认旋转体颜色, 光线强弱.
  forms::TLabel *Label1, *Label2, *Label3, *Label4;
  // 红色分量, 绿色分量, 蓝色分量 beside the bars of each colour group, top to bottom.
  forms::TLabel *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11, *Label12, *Label13;
  forms::TLabel* Label14;  // 弱, left of the light bar
  forms::TLabel* Label15;  // 强, right of the light bar
  // Red, green, blue of the background (1-3), translucent faces (4-6), solids (7-9), 10..245.
  forms::TScrollBar *ScrollBar1, *ScrollBar2, *ScrollBar3, *ScrollBar4, *ScrollBar5, *ScrollBar6, *ScrollBar7,
      *ScrollBar8, *ScrollBar9;
  forms::TScrollBar* ScrollBar10;  // the light strength, 2..9
  // The swatches of the three colours.
  forms::TImage *Image1, *Image2, *Image3;
  forms::TPanel* Panel2;              // the raised frame of SpeedButton1
  forms::TPanel* Panel3;              // the raised frame of SpeedButton2
  forms::TSpeedButton* SpeedButton1;  // 确定
  forms::TSpeedButton* SpeedButton2;  // 取消

  // The background's red, green, blue (0-2), the translucent faces' (3-5), the solids' (6-8) and
  // the light strength (9), as the bars set them.
  float workValues[10] = {};
  // False at every showing; true only when 确定 closed the dialog.
  bool confirmed = false;

  // Paints the swatches from the main window's colours, copies those nine components into
  // workValues 0-8 and puts the bars at their positions (the light bar from the main window's
  // strength). A bar whose position changes fires its change handler, which replaces the working
  // value by its position's; a bar that stays keeps the exact value (the light keeps what
  // workValues 9 held).
  void FormShow(forms::TObject* Sender);
  // Colour bars: their working value := position ÷ 255, then the swatches are repainted.
  void ScrollBar1Change(forms::TObject* Sender);
  void ScrollBar2Change(forms::TObject* Sender);
  void ScrollBar3Change(forms::TObject* Sender);
  void ScrollBar4Change(forms::TObject* Sender);
  void ScrollBar5Change(forms::TObject* Sender);
  void ScrollBar6Change(forms::TObject* Sender);
  void ScrollBar7Change(forms::TObject* Sender);
  void ScrollBar8Change(forms::TObject* Sender);
  void ScrollBar9Change(forms::TObject* Sender);
  // The light bar: workValues 9 := position × 0.1.
  void ScrollBar10Change(forms::TObject* Sender);
  // 确定: the nine colour components are taken from the positions once more, then the dialog
  // closes confirmed.
  void SpeedButton1Click(forms::TObject* Sender);
  // 取消: the dialog closes.
  void SpeedButton2Click(forms::TObject* Sender);
  // Hands the ten working values to the main window's settings, only when 确定 closed the dialog.
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
  // Fills each swatch with its group's colour from workValues.
  void PaintSwatches();

 private:
  // The colour bars in the order of workValues.
  std::array<forms::TScrollBar*, 9> ColourBars() const;
  std::array<forms::TImage*, 3> Swatches() const { return {Image1, Image2, Image3}; }
  // A colour bar moved: its working value follows, the swatches are repainted.
  void ColourBarChanged(int index);
  // Fills each swatch with the colour of three consecutive values of `colours`.
  void PaintSwatchesFrom(const float* colours);

  SceneSettings& settings_;
};

}  // namespace glplayer
