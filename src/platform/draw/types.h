// Basic drawing types: colour words, points and rectangles, pens, brushes and fonts.
// A colour word holds red in the low byte (0x00BBGGRR), the form in which documents store colours.
#pragma once
#include <cstdint>
#include <string>

namespace draw {

using TColor = uint32_t;

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
// What TCanvas::Pixel answers outside the bitmap; no colour word of a real pixel has a high byte.
constexpr TColor clInvalid = 0xFFFFFFFF;

// A 32-bit canvas pixel is a QImage RGB32 word 0xFFRRGGBB; these convert to and from colour words.
constexpr uint32_t ColorToPixel(TColor c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr TColor PixelToColor(uint32_t p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are exclusive, as everywhere in this layer.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum TPenStyle { psSolid, psDot, psDash, psDashDot, psDashDotDot, psClear };
// pmXor combines every pixel a primitive draws with its colour word: pixel ^= colour.
enum TPenMode { pmCopy, pmXor };
// bsBDiagonal: one-pixel hatch lines rising from lower left to upper right, every 8 pixels.
enum TBrushStyle { bsSolid, bsClear, bsBDiagonal };
// Whether the gaps of styled pens and hatch brushes are painted in the canvas's BkColor.
enum : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;  // widths below 1 draw as 1
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TFont {
  std::string Name = "宋体";  // GBK
  int Size = 9;               // points; 96 pixels per inch
  TFontStyles Style = 0;
  TColor Color = clBlack;
  // When not 0, the characters' height in pixels (its absolute value), in place of Size's: a glyph
  // set to the height of what it spans.
  int Height = 0;
  // The character set the font was asked for (1: the default set). Held for those who read it back:
  // text is drawn from Unicode whatever it says.
  int Charset = 1;
};

}  // namespace draw
