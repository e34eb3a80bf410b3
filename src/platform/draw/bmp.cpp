/*
 * Builds a whole BMP file in a string, then hands it to the file writer. The headers go out field
 * by field through PutLE, so their bytes depend neither on the host's byte order nor on structure
 * padding.
 */
#include "platform/draw/bmp.h"

#include <cstdint>

#include "platform/core/files.h"
#include "platform/draw/canvas.h"

namespace draw {

namespace {

// Appends the low `bytes` bytes of v, lowest first: 54 in 4 bytes gives 36 00 00 00 in hex.
void PutLE(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeBmp(const TBitmap& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 is 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
  constexpr uint32_t kHeaders = 14 + 40;
  std::string out;
  out.reserve(kHeaders + imageBytes);
  out += "BM";
  PutLE(out, kHeaders + imageBytes, 4);
  PutLE(out, 0, 4);  // reserved
  // Offset of the pixels, directly after the headers because 24-bit pixels need no colour table.
  PutLE(out, kHeaders, 4);
  PutLE(out, 40, 4);
  PutLE(out, static_cast<uint32_t>(w), 4);
  PutLE(out, static_cast<uint32_t>(h), 4);  // positive: rows bottom-up
  PutLE(out, 1, 2);                          // planes
  PutLE(out, 24, 2);                         // bits a pixel
  PutLE(out, 0, 4);                          // no compression
  PutLE(out, imageBytes, 4);
  PutLE(out, 2835, 4);  // 72 dots an inch
  PutLE(out, 2835, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];  // 0xFFRRGGBB
      out.push_back(static_cast<char>(p & 0xFF));
      out.push_back(static_cast<char>((p >> 8) & 0xFF));
      out.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    // Appends 0 to 3 bytes, so that each row fills rowBytes.
    out.append(rowBytes - static_cast<uint32_t>(w) * 3, '\0');
  }
  return out;
}

bool SaveBmp(const TBitmap& bitmap, const std::string& gbkPath) {
  return core::WriteFileReplacing(gbkPath, EncodeBmp(bitmap));
}

}  // namespace draw
