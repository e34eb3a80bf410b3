// Bitmaps, the RGB565 back buffer and block copies.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/bmp.h"
#include "platform/draw/canvas.h"

namespace draw {
namespace {

TEST(Color, WordsHoldRedInTheLowByte) {
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
  EXPECT_EQ(GetRValue(0x00563412u), 0x12);
  EXPECT_EQ(GetGValue(0x00563412u), 0x34);
  EXPECT_EQ(GetBValue(0x00563412u), 0x56);
  EXPECT_EQ(ColorToPixel(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
  EXPECT_EQ(PixelToColor(0xFF123456u), RGB(0x12, 0x34, 0x56));
}

TEST(Bitmap565, PureColoursSurviveTheRoundTrip) {
  for (TColor c :
       {clBlack, clWhite, clRed, RGB(0, 255, 0), clBlue, clYellow, RGB(0, 255, 255), RGB(255, 0, 255)})
    EXPECT_EQ(Expand565(ColorTo565(c)), c) << std::hex << c;
  // Channels are cut to their top 5, 6 and 5 bits, red highest.
  EXPECT_EQ(ColorTo565(RGB(255, 0, 0)), 0xF800);
  EXPECT_EQ(ColorTo565(RGB(0, 255, 0)), 0x07E0);
  EXPECT_EQ(ColorTo565(RGB(0, 0, 255)), 0x001F);
  EXPECT_EQ(ColorTo565(RGB(200, 100, 50)), (200 / 8) * 2048 + (100 / 4) * 32 + 50 / 8);
  EXPECT_EQ(Expand565(0x8410), RGB(0x84, 0x82, 0x84));  // 10000 100000 10000: top bits repeated
}

TEST(Bitmap565, IsEightHundredBySixHundredWithCheckedRows) {
  TBitmap565 buffer;
  EXPECT_EQ(buffer.Width(), 800);
  EXPECT_EQ(buffer.Height(), 600);
  buffer.Fill(clBlue);
  EXPECT_EQ(buffer.ScanLine(599)[799], 0x001F);
  EXPECT_THROW(buffer.ScanLine(600), std::out_of_range);
  EXPECT_THROW(buffer.ScanLine(-1), std::out_of_range);
}

TEST(Canvas, CopyFrom565ExpandsAndClips) {
  TBitmap565 buffer(20, 10);
  buffer.Fill(clRed);
  for (int x = 0; x < 20; ++x) buffer.ScanLine(2)[x] = ColorTo565(clBlue);
  TBitmap bmp(15, 12);
  const uint64_t g = bmp.Generation();
  bmp.Canvas().CopyFrom565(buffer, {1, 1, 6, 4}, 3, 5);  // rows 1..3 of the buffer to rows 5..7
  EXPECT_GT(bmp.Generation(), g);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 15; ++x) {
      const bool inside = x >= 3 && x < 8 && y >= 5 && y < 8;
      EXPECT_EQ(bmp.Canvas().Pixel(x, y), !inside ? clWhite : y == 6 ? clBlue : clRed) << x << "," << y;
    }
  // Source corners beyond the buffer and destinations beyond the bitmap are cut off together.
  // Here bitmap (x, y) takes buffer (x + 5, y - 2) for rows 2..11.
  bmp.Canvas().CopyFrom565(buffer, {-5, -5, 25, 15}, -10, -3);
  EXPECT_EQ(bmp.Canvas().Pixel(0, 1), clWhite);
  EXPECT_EQ(bmp.Canvas().Pixel(0, 2), clRed);
  EXPECT_EQ(bmp.Canvas().Pixel(9, 4), clBlue);
  EXPECT_EQ(bmp.Canvas().Pixel(14, 11), clRed);
  bmp.Canvas().CopyFrom565(buffer, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MIN);
}

TEST(Canvas, CopyRectCopiesUnscaledEvenWithinOneBitmap) {
  TBitmap src(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) src.Canvas().SetPixel(x, y, RGB(x, y, 7));
  TBitmap dst(10, 10);
  dst.Canvas().CopyRect({4, 5, 8, 20}, src, {1, 2, 9, 5});  // 4 x 3: the smaller of the two sizes
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 4 && x < 8 && y >= 5 && y < 8;
      EXPECT_EQ(dst.Canvas().Pixel(x, y), inside ? RGB(x - 3, y - 3, 7) : clWhite) << x << "," << y;
    }
  // Overlapping copies inside one bitmap read every source pixel before overwriting it.
  TBitmap self(src);
  self.Canvas().CopyRect({2, 3, 10, 10}, self, {0, 0, 8, 7});
  EXPECT_EQ(self.Canvas().Pixel(9, 9), RGB(7, 6, 7));
  EXPECT_EQ(self.Canvas().Pixel(2, 3), RGB(0, 0, 7));
  self.Canvas().CopyRect({0, 0, 8, 7}, self, {2, 3, 10, 10});
  EXPECT_EQ(self.Canvas().Pixel(0, 0), RGB(0, 0, 7));
  EXPECT_EQ(self.Canvas().Pixel(7, 6), RGB(7, 6, 7));
  dst.Canvas().CopyRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, src, {INT_MAX, INT_MAX, INT_MIN, INT_MIN});
}

TEST(Bitmap, SetSizeKeepsTheOverlapAndWhitensTheRest) {
  TBitmap bmp(4, 3);
  bmp.Canvas().Brush.Color = clRed;
  bmp.Canvas().FillRect(0, 0, 4, 3);
  const uint64_t g = bmp.Generation();
  bmp.SetSize(6, 2);
  EXPECT_GT(bmp.Generation(), g);
  EXPECT_EQ(bmp.Width(), 6);
  EXPECT_EQ(bmp.Height(), 2);
  EXPECT_EQ(bmp.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(bmp.Canvas().Pixel(3, 1), clRed);
  EXPECT_EQ(bmp.Canvas().Pixel(4, 1), clWhite);
  EXPECT_EQ(bmp.Canvas().Pixel(0, 2), clInvalid);
  EXPECT_EQ(bmp.ScanLine(1)[3], ColorToPixel(clRed));
  EXPECT_THROW(bmp.ScanLine(2), std::out_of_range);

  bmp.SetSize(-5, 7);
  EXPECT_EQ(bmp.Width(), 0);
  EXPECT_EQ(bmp.Height(), 7);
  EXPECT_THROW(bmp.ScanLine(0), std::out_of_range);
  bmp.Canvas().Rectangle(0, 0, 5, 5);  // nothing to draw on, and no harm
  EXPECT_EQ(bmp.Canvas().Pixel(0, 0), clInvalid);
}

TEST(Bitmap, CopiesDrawOnThemselves) {
  TBitmap a(5, 5);
  TBitmap b(a);
  b.Canvas().SetPixel(1, 1, clRed);
  EXPECT_EQ(a.Canvas().Pixel(1, 1), clWhite);
  a = b;
  a.Canvas().SetPixel(2, 2, clBlue);
  EXPECT_EQ(a.Canvas().Pixel(1, 1), clRed);
  EXPECT_EQ(b.Canvas().Pixel(2, 2), clWhite);
}

// A picture file replaces size and pixels; a file that cannot be read changes nothing.
TEST(Bitmap, LoadsPictureFilesOrStaysAsItWas) {
  TBitmap saved(3, 2);
  saved.Canvas().SetPixel(0, 0, RGB(0x10, 0x20, 0x30));
  saved.Canvas().SetPixel(2, 1, RGB(0xA0, 0xB0, 0xC0));
  const std::string dir = core::PrivateTempDir();
  ASSERT_FALSE(dir.empty());
  const std::string path = core::JoinPath(dir, "例子.bmp");  // a GBK name reaches the file system
  ASSERT_TRUE(SaveBmp(saved, path));
  ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(dir, "broken.bmp"), "BM not a picture"));

  TBitmap bmp(7, 9);
  bmp.Canvas().SetPixel(4, 4, clRed);
  uint64_t g = bmp.Generation();
  for (const char* name : {"missing.bmp", "broken.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(bmp.LoadFromFile(core::JoinPath(dir, name)));
    EXPECT_EQ(bmp.Width(), 7);
    EXPECT_EQ(bmp.Height(), 9);
    EXPECT_EQ(bmp.Canvas().Pixel(4, 4), clRed);
    EXPECT_EQ(bmp.Generation(), g);
  }
  ASSERT_TRUE(bmp.LoadFromFile(path));
  EXPECT_GT(bmp.Generation(), g);
  ASSERT_EQ(bmp.Width(), 3);
  ASSERT_EQ(bmp.Height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(bmp.Canvas().Pixel(x, y), saved.Canvas().Pixel(x, y)) << x << "," << y;
      EXPECT_EQ(bmp.ScanLine(y)[x] >> 24, 0xFFu);  // the bitmap's own 32-bit words
    }
  // The loaded picture is drawn on like any other.
  g = bmp.Generation();
  bmp.Canvas().SetPixel(1, 1, clBlue);
  EXPECT_EQ(bmp.Canvas().Pixel(1, 1), clBlue);
  EXPECT_GT(bmp.Generation(), g);
}

}  // namespace
}  // namespace draw
