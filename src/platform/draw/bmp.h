// The BMP writer: recorded animation frames and pictures saved as BMP files.
#pragma once
#include <string>

namespace draw {

class TBitmap;

// The bitmap as an uncompressed 24-bit BMP file: the 14-byte file header, the 40-byte
// information header, then the rows bottom-up, blue, green, red, each padded to four bytes.
std::string EncodeBmp(const TBitmap& bitmap);
// Writes EncodeBmp to the file (replacing it whole); false when it cannot be written.
bool SaveBmp(const TBitmap& bitmap, const std::string& gbkPath);

}  // namespace draw
