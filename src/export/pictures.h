// Pictures of the main view: the JPEG encoder, picture files by the name's last character, and the
// numbered frame files of a recording.
#pragma once
#include <string>

namespace draw {
class TBitmap;
}

namespace exports {

// The bitmap as a baseline JPEG file: 24-bit RGB samples, three components, quality 90, every
// other setting libjpeg's default.
std::string EncodeJpeg(const draw::TBitmap& bitmap);
// Writes EncodeJpeg to the file (replacing it whole); false when it cannot be written.
bool SaveJpeg(const draw::TBitmap& bitmap, const std::string& gbkPath);

// What 另存为图片 writes, chosen by the last character of the path alone: "p"/"P" a BMP file,
// "g"/"G" a JPEG file (so "a.jpeg" and "a.png" get JPEG data too), anything else nothing.
enum class PictureFormat { none, bmp, jpeg };
PictureFormat PictureFormatOf(const std::string& path);
// Writes the picture in that format (replacing the file whole); false when it cannot be written
// or the format is none.
bool SavePicture(const draw::TBitmap& bitmap, const std::string& gbkPath, PictureFormat format);

// Frame n of a recording: "<n>.bmp" in the frame folder.
std::string FramePath(const std::string& folder, int n);
// Deletes the frames 0.bmp, 1.bmp, ... of the folder up to the first missing number (later ones
// stay); a frame that cannot be deleted is passed over. A missing folder deletes nothing.
void DeleteFrames(const std::string& folder);

}  // namespace exports
