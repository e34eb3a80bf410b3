// Text on a canvas through Qt's font engine.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <stdexcept>

#include "platform/core/gbk.h"
#include "platform/draw/canvas.h"

namespace draw {

namespace {

// Glyphs larger than this are drawn at this size: a document may ask for any size.
constexpr int kMaxPixelSize = 1000;

void RequireGuiApplication() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw std::logic_error("text drawing needs a QGuiApplication");
}

// Labels and numbers are mostly ASCII, which GBK shares; only other text goes through the converter.
QString ToQString(std::string_view gbk) {
  if (std::all_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));
  return QString::fromStdU16String(core::GbkToUtf16(gbk));
}

// The family name of the last call is kept: a drawing sets the same font for label after label,
// and its name ("宋体") would go through the converter every time.
QFont MakeFont(const TFont& f) {
  RequireGuiApplication();
  thread_local std::string lastName;
  thread_local QString lastFamily;
  if (lastFamily.isNull() || lastName != f.Name) {
    lastFamily = ToQString(f.Name);
    lastName = f.Name;
  }
  QFont font(lastFamily);
  const long pixels = f.Height != 0 ? std::labs(f.Height)
                                     : std::lround(std::abs(static_cast<double>(f.Size)) * 96.0 / 72.0);
  font.setPixelSize(static_cast<int>(std::clamp(pixels, 1L, static_cast<long>(kMaxPixelSize))));
  font.setBold((f.Style & fsBold) != 0);
  font.setItalic((f.Style & fsItalic) != 0);
  font.setUnderline((f.Style & fsUnderline) != 0);
  font.setStrikeOut((f.Style & fsStrikeOut) != 0);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Widths of texts already measured, by font and text: a drawing measures the same labels and
// values frame after frame, and measuring shapes the whole text. Emptied when it grows large.
int CachedWidth(const TFont& f, const QFont& font, std::string_view gbk) {
  thread_local std::unordered_map<std::string, int> widths;
  std::string key = f.Name;
  key += '\0';
  key += std::to_string(f.Size);
  key += '\0';
  key += std::to_string(f.Style);
  key += '\0';
  key += std::to_string(f.Height);
  key += '\0';
  key += gbk;
  if (const auto it = widths.find(key); it != widths.end()) return it->second;
  if (widths.size() >= 4096) widths.clear();
  const int width = QFontMetrics(font).horizontalAdvance(ToQString(gbk));
  widths.emplace(std::move(key), width);
  return width;
}

}  // namespace

int TCanvas::TextWidth(std::string_view gbk) const {
  return CachedWidth(Font, MakeFont(Font), gbk);
}

int TCanvas::TextHeight(std::string_view) const { return QFontMetrics(MakeFont(Font)).height(); }

void TCanvas::TextOut(int x, int y, std::string_view gbk) { PaintText(x, y, gbk, nullptr); }

void TCanvas::TextRect(const TRect& clip, int x, int y, std::string_view gbk) { PaintText(x, y, gbk, &clip); }

void TCanvas::PaintText(int x, int y, std::string_view gbk, const TRect* clip) {
  const QFont font = MakeFont(Font);
  bmp_->Touch();
  QImage& image = bmp_->image_;
  if (image.isNull()) return;
  const QFontMetrics metrics(font);
  const QString text = ToQString(gbk);
  const int64_t width = CachedWidth(Font, font, gbk), height = metrics.height();
  // The area drawn in (the text's cell unless a clip is given), within the bitmap.
  int64_t l = x, t = y, r = l + width, b = t + height;
  if (clip) {
    l = clip->Left;
    t = clip->Top;
    r = clip->Right;
    b = clip->Bottom;
  }
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, image.width());
  b = std::min<int64_t>(b, image.height());
  if (l >= r || t >= b) return;
  const QRect area(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                   static_cast<int>(b - t));

  QPainter painter(&image);
  if (Brush.Style == bsSolid)
    painter.fillRect(area, QColor(GetRValue(Brush.Color), GetGValue(Brush.Color), GetBValue(Brush.Color)));
  // Glyphs of a text far outside the bitmap are skipped, so Qt only meets coordinates near the bitmap;
  // a cell's height of slack covers overhanging glyphs.
  if (int64_t{x} + width + height < 0 || int64_t{x} - height > image.width() || int64_t{y} + 2 * height < 0 ||
      int64_t{y} - height > image.height())
    return;
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor(GetRValue(Font.Color), GetGValue(Font.Color), GetBValue(Font.Color)));
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

}  // namespace draw
