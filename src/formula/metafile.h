// A formula as a vector picture: an enhanced metafile (EMF) recorded by painting on it.
//
// MetafileCanvas is a typesetter surface that measures text on a reference canvas (the preview's,
// as the screen would) and records every drawing call as an EMF record in pixel units; Bytes() gives
// the finished file. The formula is painted on it by the same painter as the preview, so both give
// the same picture.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/tree.h"
#include "formula/typesetter.h"
#include "platform/draw/canvas.h"

namespace formula {

// The EMF record types that MetafileCanvas writes, numbered as the format numbers them.
namespace emf {
constexpr uint32_t EMR_HEADER = 1, EMR_POLYLINE = 4, EMR_EOF = 14, EMR_SETBKMODE = 18, EMR_SETROP2 = 20,
                   EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27,
                   EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
                   EMR_DELETEOBJECT = 40, EMR_RECTANGLE = 43, EMR_LINETO = 54,
                   EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84, EMR_POLYLINE16 = 87;
}  // namespace emf

class MetafileCanvas final : public FormulaCanvas {
 public:
  // A picture of width × height pixels; text is measured on `reference` in this canvas's font.
  MetafileCanvas(draw::TCanvas& reference, int width, int height);
  ~MetafileCanvas() override;

  draw::TFont& Font() override;
  int TextWidth(std::string_view gbk) override;
  int TextHeight(std::string_view gbk) override;
  draw::TPen& Pen() override;
  draw::TBrush& Brush() override;
  void TextOut(int x, int y, std::string_view gbk) override;
  void TextRect(const draw::TRect& clip, int x, int y, std::string_view gbk) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(const draw::TPoint* pts, int n) override;
  // A rectangle from (x1, y1) to (x2, y2), excluding the right and bottom edges, outlined with the
  // pen and filled with the brush.
  void Rectangle(int x1, int y1, int x2, int y2);

  int Width() const;
  int Height() const;
  // The whole EMF file: header, the records drawn so far, end of file.
  std::string Bytes() const;

 private:
  struct Impl;
  Impl* impl_;
};

// Paints a measured tree on a metafile exactly as PaintFormula paints it on a canvas.
void PaintFormulaToMetafile(Typesetter& st, TreeNode* node, MetafileCanvas& canvas);

// Writes the metafile to a file (GBK path), through a temporary file beside it; false when it
// cannot be written.
bool SaveMetafile(const MetafileCanvas& canvas, const std::string& gbkPath);

}  // namespace formula
