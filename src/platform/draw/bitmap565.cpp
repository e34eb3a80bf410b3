/*
 * Keeps the 16-bit pixels in one block, row after row without padding, so row y starts at word y *
 * width_.
 */
#include "platform/draw/bitmap565.h"

#include <algorithm>
#include <stdexcept>

namespace draw {

// Negative sizes become 0; widening before the product keeps it from overflowing int.
TBitmap565::TBitmap565(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      words_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

uint16_t* TBitmap565::ScanLine(int y) {
  return const_cast<uint16_t*>(static_cast<const TBitmap565*>(this)->ScanLine(y));
}

const uint16_t* TBitmap565::ScanLine(int y) const {
  if (y < 0 || y >= height_) throw std::out_of_range("TBitmap565::ScanLine: row outside the bitmap");
  return words_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
}

void TBitmap565::Fill(TColor c) { std::fill(words_.begin(), words_.end(), ColorTo565(c)); }

}  // namespace draw
