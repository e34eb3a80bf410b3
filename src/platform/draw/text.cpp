// Text on a canvas through Qt's font engine, and the outlines of characters.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>
#include <stdexcept>

#include "platform/core/gbk.h"
#include "platform/draw/canvas.h"
#include "platform/draw/glyph_outline.h"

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
  font.setPixelSize(FontPixelHeight(f));
  font.setBold((f.Style & fsBold) != 0);
  font.setItalic((f.Style & fsItalic) != 0);
  font.setUnderline((f.Style & fsUnderline) != 0);
  font.setStrikeOut((f.Style & fsStrikeOut) != 0);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The key of a font and a text in the caches below. A font is known by what MakeFont takes from
// it: the name, the pixel height it is drawn at (so sizes and heights that draw alike, such as all
// heights beyond the largest, are one font) and the style.
std::string CacheKey(const TFont& f, std::string_view gbk) {
  std::string key = f.Name;
  key += '\0';
  key += std::to_string(FontPixelHeight(f));
  key += '\0';
  key += std::to_string(f.Style);
  key += '\0';
  key += gbk;
  return key;
}

// The pixels a text inks, as runs of a row, relative to its cell's top-left corner. Glyphs are
// drawn without antialiasing, so a text inks the same pixels wherever it stands; drawing it again
// copies its runs in the font colour instead of shaping and rasterising it anew.
struct InkRun {
  int dy, dx0, dx1;  // the row, and the columns [dx0, dx1)
};
struct TextInk {
  int width = 0, height = 0;  // the cell
  std::vector<InkRun> runs;
};

// Widths and inks already found, by font and text (see CachedWidth and CachedInk), and the count of
// renders; one set per thread.
struct TextCaches {
  std::unordered_map<std::string, int> widths;
  std::unordered_map<std::string, TextInk> inks;
  TextRenderCount rendered;
};
TextCaches& Caches() {
  thread_local TextCaches caches;
  return caches;
}

// Widths of texts already measured, by font and text: a drawing measures the same labels and
// values frame after frame, and measuring shapes the whole text. Emptied when it grows large.
int CachedWidth(const TFont& f, const QFont& font, std::string_view gbk) {
  auto& widths = Caches().widths;
  std::string key = CacheKey(f, gbk);
  if (const auto it = widths.find(key); it != widths.end()) return it->second;
  if (widths.size() >= 4096) widths.clear();
  const int width = QFontMetrics(font).horizontalAdvance(ToQString(gbk));
  widths.emplace(std::move(key), width);
  return width;
}

// The rectangle, relative to the cell's top-left corner, that holds every pixel the text inks: the
// glyphs' bounds as the font engine gives them (they cover at least the pixels drawn), the cell, and
// the underline and strike-out bars, with 2 pixels to spare; never more than a margin of a cell's
// height around the cell, the most that any caller's clip rectangle reaches.
QRect InkBounds(const QFontMetrics& metrics, const QFont& font, const QString& text, int width, int height) {
  const int ascent = metrics.ascent(), bar = metrics.lineWidth();
  QRect bounds = metrics.boundingRect(text).translated(0, ascent) | QRect(0, 0, width, height);
  if (font.underline()) bounds |= QRect(0, ascent + metrics.underlinePos() - bar, width, 2 * bar + 1);
  if (font.strikeOut()) bounds |= QRect(0, ascent - metrics.strikeOutPos() - bar, width, 2 * bar + 1);
  return bounds.adjusted(-2, -2, 2, 2) & QRect(-height, -height, width + 2 * height, 3 * height);
}

// Renders the text once into a scratch image of its ink's bounds and keeps the runs it inked.
TextInk RenderInk(const TFont& f, const QFont& font, std::string_view gbk) {
  TextInk ink;
  const QFontMetrics metrics(font);
  ink.width = CachedWidth(f, font, gbk);
  ink.height = metrics.height();
  if (gbk.empty()) return ink;
  const QString text = ToQString(gbk);
  const QRect bounds = InkBounds(metrics, font, text, ink.width, ink.height);
  const int w = bounds.width(), h = bounds.height();
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > 64'000'000) return ink;
  ++Caches().rendered.renders;
  Caches().rendered.pixels += static_cast<int64_t>(w) * h;
  QImage canvas(w, h, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(-bounds.left(), -bounds.top() + metrics.ascent()), text);
  }
  for (int row = 0; row < h; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(row));
    for (int col = 0; col < w;) {
      if (qAlpha(line[col]) == 0) {
        ++col;
        continue;
      }
      const int from = col;
      while (col < w && qAlpha(line[col]) != 0) ++col;
      ink.runs.push_back({row + bounds.top(), from + bounds.left(), col + bounds.left()});
    }
  }
  return ink;
}

// Inks already rendered, by font and text; emptied when it grows large.
const TextInk& CachedInk(const TFont& f, std::string_view gbk) {
  auto& inks = Caches().inks;
  std::string key = CacheKey(f, gbk);
  if (const auto it = inks.find(key); it != inks.end()) return it->second;
  if (inks.size() >= 2048) inks.clear();
  TextInk ink = RenderInk(f, MakeFont(f), gbk);
  return inks.emplace(std::move(key), std::move(ink)).first->second;
}

// The em in pixels at which outlines are taken: Qt flattens curves to within half a pixel, which
// at this size stays below a quarter pixel for text drawn 100 pixels high.
constexpr int kOutlineEm = 256;

}  // namespace

GlyphOutline GlyphOutlineOf(const TFont& f, std::string_view gbk) {
  RequireGuiApplication();
  QFont font(ToQString(f.Name));
  font.setPixelSize(kOutlineEm);
  font.setBold((f.Style & fsBold) != 0);
  font.setItalic((f.Style & fsItalic) != 0);
  // Unhinted, so that the outline is the design's, the same at every size.
  font.setHintingPreference(QFont::PreferNoHinting);
  const QString text = ToQString(gbk);
  GlyphOutline outline;
  outline.advance = static_cast<float>(QFontMetricsF(font).horizontalAdvance(text) / kOutlineEm);
  QPainterPath path;
  path.addText(0, 0, font, text);
  for (const QPolygonF& polygon : path.toSubpathPolygons()) {
    qsizetype n = polygon.size();
    if (n > 1 && polygon.first() == polygon.last()) --n;
    if (n < 3) continue;
    std::vector<std::array<float, 2>>& contour = outline.contours.emplace_back();
    contour.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
      contour.push_back({static_cast<float>(polygon[i].x() / kOutlineEm),
                         static_cast<float>(-polygon[i].y() / kOutlineEm)});
  }
  return outline;
}

TextRenderCount TextRenders() { return Caches().rendered; }

void ForgetTextCaches() {
  Caches().widths.clear();
  Caches().inks.clear();
}

int FontPixelHeight(const TFont& f) {
  const long pixels = f.Height != 0 ? std::labs(f.Height)
                                     : std::lround(std::abs(static_cast<double>(f.Size)) * 96.0 / 72.0);
  return static_cast<int>(std::clamp(pixels, 1L, static_cast<long>(kMaxPixelSize)));
}

int TCanvas::TextWidth(std::string_view gbk) const {
  return CachedWidth(Font, MakeFont(Font), gbk);
}

int TCanvas::TextHeight(std::string_view) const { return CachedInk(Font, {}).height; }

void TCanvas::TextOut(int x, int y, std::string_view gbk) { PaintText(x, y, gbk, nullptr); }

void TCanvas::TextRect(const TRect& clip, int x, int y, std::string_view gbk) { PaintText(x, y, gbk, &clip); }

void TCanvas::PaintText(int x, int y, std::string_view gbk, const TRect* clip) {
  RequireGuiApplication();
  bmp_->Touch();
  QImage& image = bmp_->image_;
  if (image.isNull()) return;
  const TextInk& ink = CachedInk(Font, gbk);
  // The area drawn in (the text's cell unless a clip is given), within the bitmap.
  int64_t l = x, t = y, r = l + ink.width, b = t + ink.height;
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
  if (Brush.Style == bsSolid) {
    const QRgb fill = qRgb(GetRValue(Brush.Color), GetGValue(Brush.Color), GetBValue(Brush.Color));
    for (int64_t row = t; row < b; ++row) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
      std::fill(line + l, line + r, fill);
    }
  }
  const QRgb pen = qRgb(GetRValue(Font.Color), GetGValue(Font.Color), GetBValue(Font.Color));
  for (const InkRun& run : ink.runs) {
    const int64_t row = int64_t{y} + run.dy;
    if (row < t || row >= b) continue;
    const int64_t from = std::max<int64_t>(int64_t{x} + run.dx0, l), to = std::min<int64_t>(int64_t{x} + run.dx1, r);
    if (from >= to) continue;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
    std::fill(line + from, line + to, pen);
  }
}

}  // namespace draw
