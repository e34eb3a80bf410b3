// The BMP writer: headers, bottom-up rows, blue-green-red order and row padding.
#include "platform/draw/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/draw/canvas.h"

namespace draw {
namespace {

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

TEST(Bmp, ThreeByTwoPixelsWithPaddedRowsBottomUp) {
  TBitmap bmp(3, 2);
  bmp.Canvas().SetPixel(0, 0, RGB(0x10, 0x20, 0x30));  // top-left
  bmp.Canvas().SetPixel(2, 1, RGB(0xA0, 0xB0, 0xC0));  // bottom-right
  const std::string b = EncodeBmp(bmp);
  const uint32_t row = 12;  // 9 bytes padded to 12
  ASSERT_EQ(b.size(), 54u + 2 * row);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Le(b, 2, 4), b.size());
  EXPECT_EQ(Le(b, 10, 4), 54u);  // pixels start after both headers
  EXPECT_EQ(Le(b, 14, 4), 40u);
  EXPECT_EQ(Le(b, 18, 4), 3u);
  EXPECT_EQ(Le(b, 22, 4), 2u);  // positive height: bottom-up
  EXPECT_EQ(Le(b, 26, 2), 1u);
  EXPECT_EQ(Le(b, 28, 2), 24u);
  EXPECT_EQ(Le(b, 30, 4), 0u);
  EXPECT_EQ(Le(b, 34, 4), 2 * row);
  // The bottom row comes first: its last pixel is the bottom-right one, blue first.
  EXPECT_EQ(Le(b, 54 + 6, 3), 0xA0B0C0u);
  EXPECT_EQ(Le(b, 54 + 9, 3), 0u);  // padding
  EXPECT_EQ(Le(b, 54 + row, 3), 0x102030u);
  EXPECT_EQ(Le(b, 54 + row + 3, 3), 0xFFFFFFu);  // white
}

}  // namespace
}  // namespace draw
