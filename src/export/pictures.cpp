#include "export/pictures.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/draw/bmp.h"
#include "platform/draw/canvas.h"

namespace exports {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
// encoder, which then gives up. Only plain C data lives between setjmp and longjmp.
struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// Compresses `rgb` (height rows of width × 3 bytes) into *out; false on a library error.
bool Compress(const unsigned char* rgb, int width, int height, unsigned char** out, unsigned long* outSize) {
  jpeg_compress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = JumpOnError;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);  // baseline sequential, YCbCr with 2x2 chroma subsampling
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(rgb + cinfo.next_scanline * rowBytes);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::string EncodeJpeg(const draw::TBitmap& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  if (w <= 0 || h <= 0) return {};
  // 24 bits a pixel first: red, green, blue bytes of each 0xFFRRGGBB word.
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  unsigned char* p = rgb.data();
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      *p++ = static_cast<unsigned char>(row[x] >> 16);
      *p++ = static_cast<unsigned char>(row[x] >> 8);
      *p++ = static_cast<unsigned char>(row[x]);
    }
  }
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok = Compress(rgb.data(), w, h, &out, &size);
  std::string bytes;
  if (ok && out) bytes.assign(reinterpret_cast<const char*>(out), size);
  std::free(out);  // jpeg_mem_dest's buffer comes from malloc
  return bytes;
}

bool SaveJpeg(const draw::TBitmap& bitmap, const std::string& gbkPath) {
  const std::string bytes = EncodeJpeg(bitmap);
  return !bytes.empty() && core::WriteFileReplacing(gbkPath, bytes);
}

PictureFormat PictureFormatOf(const std::string& path) {
  if (path.empty()) return PictureFormat::none;
  switch (path.back()) {
    case 'p':
    case 'P': return PictureFormat::bmp;
    case 'g':
    case 'G': return PictureFormat::jpeg;
    default: return PictureFormat::none;
  }
}

bool SavePicture(const draw::TBitmap& bitmap, const std::string& gbkPath, PictureFormat format) {
  switch (format) {
    case PictureFormat::bmp: return draw::SaveBmp(bitmap, gbkPath);
    case PictureFormat::jpeg: return SaveJpeg(bitmap, gbkPath);
    case PictureFormat::none: break;
  }
  return false;
}

std::string FramePath(const std::string& folder, int n) {
  return core::JoinPath(folder, std::to_string(n) + ".bmp");
}

void DeleteFrames(const std::string& folder) {
  if (folder.empty()) return;
  for (int n = 0; core::FileExists(FramePath(folder, n)); ++n) core::RemoveFile(FramePath(folder, n));
}

}  // namespace exports
