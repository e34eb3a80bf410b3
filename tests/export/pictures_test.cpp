// The JPEG encoder (decoded back with libjpeg), the choice of picture format by the name, and the
// deletion of old recording frames.
#include "export/pictures.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "../support/temp_folder.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/draw/canvas.h"

namespace {

// The example quantisation tables of the JPEG standard (Annex K), natural order.
constexpr int kLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40, 57,
    69, 56, 14, 17, 22, 29, 51,  87,  80,  62,  18, 22, 37, 56, 68,  109, 103, 77, 24, 35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
// Chrominance counterpart in the same natural order, checked against quantisation table 1. Most
// entries are 99, which AtQuality90 turns into (99 * 20 + 50) / 100 = 20 in integer division; the
// first, 17, gives 390 / 100 = 3.
constexpr int kChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// A standard table at quality 90: scaled to 20 %, rounded, kept within 1..255.
int AtQuality90(int q) { return std::clamp((q * 20 + 50) / 100, 1, 255); }

// libjpeg keeps only a pointer to mgr, and JumpOnError casts that pointer back to the whole
// struct. This works because mgr is the first member, so nothing may be placed before it.
struct DecodeErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process and would take the whole test run
// with it. libjpeg does not expect this handler to return, so it jumps back to the setjmp in
// DecodeInto.
[[noreturn]] void JumpOnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<DecodeErrors*>(cinfo->err)->jump, 1); }

// What libjpeg reads back from a JPEG file in memory.
struct Decoded {
  // Set only once the last scanline has been read and the decoder closed. The other fields may
  // already be filled when a decode fails, so check this one first.
  bool ok = false;
  int width = 0, height = 0, components = 0;
  J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
  bool progressive = false, arithmetic = false;
  std::vector<int> quant[2];        // tables 0 (luminance) and 1 (chrominance), natural order
  std::vector<unsigned char> rgb;  // decoded pixels, three bytes each
};

// Fills a Decoded owned by the caller instead of returning one. The long jump out of libjpeg would
// skip the destructors of local objects, so the vectors must not live in this function.
void DecodeInto(const std::string& bytes, Decoded& d) {
  jpeg_decompress_struct cinfo;
  DecodeErrors errors;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = JumpOnError;
  // Gives 0 when first reached and 1 when JumpOnError jumps back here. It has to come before the
  // libjpeg calls below, since the jump needs a filled buffer.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    d.ok = false;
    return;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  d.width = static_cast<int>(cinfo.image_width);
  d.height = static_cast<int>(cinfo.image_height);
  d.components = cinfo.num_components;
  d.colorSpace = cinfo.jpeg_color_space;
  d.progressive = cinfo.progressive_mode != 0;
  d.arithmetic = cinfo.arith_code != 0;
  // The tables belong to cinfo and go away with it, so they are copied now. libjpeg holds them in
  // natural order, so no zigzag reordering is needed. An absent table leaves its vector empty,
  // which the size checks in the test detect.
  for (int t = 0; t < 2; ++t)
    if (cinfo.quant_tbl_ptrs[t])
      d.quant[t].assign(cinfo.quant_tbl_ptrs[t]->quantval, cinfo.quant_tbl_ptrs[t]->quantval + 64);
  // Must stand between jpeg_read_header, which sets a default output space, and
  // jpeg_start_decompress, which acts on the choice. RGB output is what makes the three bytes per
  // pixel of the buffer below correct.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  d.rgb.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height) * 3);
  // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out afresh
  // on each pass. In a picture 37 pixels wide, row 2 starts at byte 2 * 37 * 3 = 222.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = d.rgb.data() + static_cast<size_t>(cinfo.output_scanline) * static_cast<size_t>(d.width) * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  d.ok = true;
}

Decoded Decode(const std::string& bytes) {
  Decoded d;
  DecodeInto(bytes, d);
  return d;
}

// The marker that starts the frame: 0xC0 for a baseline frame (0xC1 extended, 0xC2 progressive).
int FrameMarker(const std::string& bytes) {
  // Starts after the two-byte start-of-image marker and steps from segment to segment. A segment's
  // length counts its own two bytes but not the marker's, hence 2 + length: a segment at 2 with
  // length 16 is followed by one at 20.
  for (size_t i = 2; i + 1 < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) != 0xFF) return -1;
    const int marker = static_cast<unsigned char>(bytes[i + 1]);
    // 0xC4, 0xC8 and 0xCC lie in the range of the frame markers but start no frame: they are
    // Huffman tables, a reserved code and arithmetic conditioning.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return marker;
    const size_t length = (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    i += 2 + length;
  }
  return -1;
}

// A filled rectangle given by its edges, not by its size. Picture paints blocks in list order, so
// a later one covers those before it.
struct Block {
  int left, top, right, bottom;
  draw::TColor color;
};

// A white picture with flat coloured blocks, drawn with the canvas as the view is.
draw::TBitmap Picture(int width, int height, const std::vector<Block>& blocks) {
  draw::TBitmap b(width, height);
  b.Canvas().Brush.Color = draw::clWhite;
  b.Canvas().FillRect(0, 0, width, height);
  for (const Block& k : blocks) {
    b.Canvas().Brush.Color = k.color;
    b.Canvas().FillRect(k.left, k.top, k.right, k.bottom);
  }
  return b;
}

TEST(JpegEncoder, BaselineColourFramesAtQuality90DecodeCloseToThePicture) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<Block> blocks;
  };
  const Case cases[] = {
      {"the main view's size",
       800,
       600,
       {{0, 0, 400, 300, draw::RGB(255, 0, 0)},
        {400, 0, 800, 300, draw::RGB(0, 160, 0)},
        {0, 300, 400, 600, draw::RGB(0, 0, 255)},
        {420, 320, 780, 580, draw::RGB(250, 240, 10)}}},
      // Sizes that are no multiple of the 16-pixel blocks of subsampled colour.
      {"odd size", 37, 19, {{0, 0, 37, 10, draw::RGB(20, 40, 200)}}},
      {"one pixel", 1, 1, {{0, 0, 1, 1, draw::RGB(200, 30, 90)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const draw::TBitmap picture = Picture(c.width, c.height, c.blocks);
    const std::string bytes = exports::EncodeJpeg(picture);
    // Ends the test before the bytes are indexed if the encoder returned nothing usable.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    EXPECT_EQ(FrameMarker(bytes), 0xC0);  // baseline sequential

    const Decoded d = Decode(bytes);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.components, 3);
    EXPECT_EQ(d.colorSpace, JCS_YCbCr);
    EXPECT_FALSE(d.progressive);
    EXPECT_FALSE(d.arithmetic);
    ASSERT_EQ(d.quant[0].size(), 64u);
    ASSERT_EQ(d.quant[1].size(), 64u);
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(d.quant[0][static_cast<size_t>(i)], AtQuality90(kLuminance[i])) << "luminance " << i;
      EXPECT_EQ(d.quant[1][static_cast<size_t>(i)], AtQuality90(kChrominance[i])) << "chrominance " << i;
    }

    // Away from the edges of the blocks (16 pixels: the colour is sampled at half resolution, in
    // blocks of 8 samples) every channel stays close to the picture's colour.
    int worst = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // A pixel counts as near an edge when it is less than 16 pixels from the line and within
        // the block's extent widened by 16. For the edge at x = 400 and y = 100, columns 385 to
        // 415 are left out, while 384 and 416 are compared.
        bool nearEdge = false;
        for (const Block& k : c.blocks)
          for (int e : {k.left, k.right})
            if (std::abs(x - e) < 16 && y >= k.top - 16 && y < k.bottom + 16) nearEdge = true;
        for (const Block& k : c.blocks)
          for (int e : {k.top, k.bottom})
            if (std::abs(y - e) < 16 && x >= k.left - 16 && x < k.right + 16) nearEdge = true;
        // In the one-pixel picture the only pixel is near an edge, so without the width condition
        // nothing would be compared there.
        if (nearEdge && c.width > 32) continue;
        // A TColor holds red in its lowest byte, then green, then blue. RGB(250, 240, 10) is
        // 0x0AF0FA, so masking with 0xFF gives 250, to be compared with the first decoded byte.
        const draw::TColor want = picture.Canvas().Pixel(x, y);
        const unsigned char* got = &d.rgb[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 3];
        worst = std::max({worst, std::abs(got[0] - static_cast<int>(want & 0xFF)),
                          std::abs(got[1] - static_cast<int>((want >> 8) & 0xFF)),
                          std::abs(got[2] - static_cast<int>((want >> 16) & 0xFF))});
      }
    EXPECT_LE(worst, 6);
  }
}

TEST(JpegEncoder, AnEmptyPictureGivesNoFile) {
  EXPECT_EQ(exports::EncodeJpeg(draw::TBitmap()), "");
}

// A final p in either case means bitmap and a final g means JPEG, whatever comes before. That is
// why "a.png" counts as JPEG, while a trailing space turns "a.jpg " into none.
TEST(PictureFormat, TheLastCharacterAloneDecides) {
  struct Case {
    const char* name;
    exports::PictureFormat format;
  };
  const Case cases[] = {
      {"a.bmp", exports::PictureFormat::bmp},  {"a.BMP", exports::PictureFormat::bmp},
      {"a.jpg", exports::PictureFormat::jpeg}, {"a.JPG", exports::PictureFormat::jpeg},
      {"a.jpeg", exports::PictureFormat::jpeg}, {"a.png", exports::PictureFormat::jpeg},
      {"a.gif", exports::PictureFormat::none}, {"图.jpg", exports::PictureFormat::jpeg},
      {"a.txt", exports::PictureFormat::none}, {"a.jpg ", exports::PictureFormat::none},
      {"a", exports::PictureFormat::none},     {"", exports::PictureFormat::none},
  };
  for (const Case& c : cases) EXPECT_EQ(exports::PictureFormatOf(c.name), c.format) << c.name;
}

// Gives each test its own temporary folder with a non-ASCII subfolder, so the paths used also
// exercise the name conversion.
class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an empty
    // dir_.
    ASSERT_TRUE(temp_.Made());
    dir_ = temp_.Folder("图片");
    ASSERT_FALSE(dir_.empty());
  }
  std::string Path(const std::string& name) const { return core::JoinPath(dir_, name); }
  static std::string Bytes(const std::string& path) {
    std::string b;
    core::ReadFile(path, b);
    return b;
  }
  test_support::TempFolder temp_{"pictures"};
  std::string dir_;
};

// The bitmap is lossless and is compared by its pixels after loading. The JPEG is lossy, so its
// file is compared with a second encoding of the same picture, which relies on the encoder giving
// equal bytes each time.
TEST_F(PictureFiles, SavePictureWritesTheChosenFormatWhole) {
  const draw::TBitmap picture = Picture(40, 30, {{5, 5, 20, 20, draw::RGB(10, 200, 30)}});
  const std::string bmp = Path("a.bmp"), jpg = Path("a.jpg");
  ASSERT_TRUE(core::WriteFileReplacing(jpg, "an older, longer file that must go entirely"));
  ASSERT_TRUE(exports::SavePicture(picture, bmp, exports::PictureFormat::bmp));
  ASSERT_TRUE(exports::SavePicture(picture, jpg, exports::PictureFormat::jpeg));
  draw::TBitmap back;
  ASSERT_TRUE(back.LoadFromFile(bmp));
  EXPECT_EQ(back.Image(), picture.Image());
  EXPECT_EQ(Bytes(jpg), exports::EncodeJpeg(picture));
  EXPECT_FALSE(exports::SavePicture(picture, Path("a.txt"), exports::PictureFormat::none));
  EXPECT_FALSE(core::FileExists(Path("a.txt")));
}

// The parent folder does not exist. The save must neither create it nor leave a partial file
// behind, so dir_ has to stay empty.
TEST_F(PictureFiles, AJpegThatCannotBeWrittenFailsAndLeavesNothing) {
  const draw::TBitmap picture = Picture(8, 8, {});
  EXPECT_FALSE(exports::SaveJpeg(picture, Path("缺少的目录/a.jpg")));
  EXPECT_TRUE(std::filesystem::is_empty(core::ToNativePath(dir_)));
}

// Frames are named by plain decimal numbers counted from 0. With 0, 1 and 3 present, the deletion
// stops at the missing 2 and 3.bmp survives; "00.bmp" is not taken for frame 0.
TEST_F(PictureFiles, OldFramesAreDeletedUpToTheFirstMissingNumber) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"a gap ends the deletion", {"0.bmp", "1.bmp", "3.bmp"}, {"3.bmp"}},
      {"no frame 0 deletes nothing", {"1.bmp", "2.bmp"}, {"1.bmp", "2.bmp"}},
      {"other files stay", {"0.bmp", "00.bmp", "1.jpg", "avi"}, {"00.bmp", "1.jpg", "avi"}},
      {"ten and more", {"0.bmp", "1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp", "7.bmp", "8.bmp", "9.bmp",
                        "10.bmp", "11.bmp"}, {}},
      {"an empty folder", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, so the folder is rebuilt here; files left by one case
    // would otherwise show up in the next.
    std::filesystem::remove_all(core::ToNativePath(dir_));
    ASSERT_TRUE(core::CreateFolder(dir_));
    for (const std::string& f : c.files) ASSERT_TRUE(core::WriteFileReplacing(Path(f), "BM"));
    exports::DeleteFrames(dir_);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(core::ToNativePath(dir_)))
      left.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no specified order, so the names are sorted; the
    // expected lists must be written in sorted order too.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
  }
}

// Neither a folder that does not exist nor an empty path may cause a failure, and the missing
// folder must not be created along the way.
TEST_F(PictureFiles, AMissingFrameFolderDeletesNothing) {
  exports::DeleteFrames(Path("picture"));
  exports::DeleteFrames("");
  EXPECT_TRUE(std::filesystem::is_empty(core::ToNativePath(dir_)));
}

}  // namespace
