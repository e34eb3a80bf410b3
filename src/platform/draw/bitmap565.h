// The face-filling back buffer: 16-bit pixels of 5 bits red (high), 6 green, 5 blue (low), written
// row by row through ScanLine and copied into a 32-bit canvas with TCanvas::CopyFrom565.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/draw/types.h"

namespace draw {

// (R div 8)·2048 + (G div 4)·32 + (B div 8).
constexpr uint16_t ColorTo565(TColor c) {
  return static_cast<uint16_t>(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) |
                               (GetBValue(c) >> 3));
}
// Widens 5 and 6 bits to 8 by repeating their top bits, so pure colours come back exactly.
constexpr TColor Expand565(uint16_t p) {
  const int r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
  return RGB((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

class TBitmap565 {
 public:
  explicit TBitmap565(int width = 800, int height = 600);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Row y (0 <= y < Height(), else std::out_of_range) as Width() words.
  uint16_t* ScanLine(int y);
  const uint16_t* ScanLine(int y) const;
  void Fill(TColor c);

 private:
  int width_;
  int height_;
  std::vector<uint16_t> words_;
};

}  // namespace draw
