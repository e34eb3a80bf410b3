// The formula as an enhanced metafile: EMF records written by hand, in pixel units.
//
// The file is the header record, the records of the drawing calls and the end-of-file record. Device
// units are pixels of a 96 dpi reference screen. Pen, brush, font and the text and background
// settings are written lazily: a drawing call first writes what it uses that differs from what the
// records last set, so a formula drawn in one pen and one font holds each object once. A replaced
// object is deleted once its successor is selected.
#include "formula/metafile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "formula/paint.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"

namespace formula {

namespace {

using namespace emf;

constexpr uint32_t TRANSPARENT = 1, OPAQUE = 2;
constexpr uint32_t R2_XORPEN = 7, R2_COPYPEN = 13;
constexpr uint32_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5;
constexpr uint32_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2;
constexpr uint32_t HS_BDIAGONAL = 3;
constexpr uint32_t TA_LEFT_TOP = 0;
constexpr uint32_t ETO_OPAQUE = 2, ETO_CLIPPED = 4;
constexpr uint32_t GM_COMPATIBLE = 1;
constexpr uint8_t kGb2312Charset = 134;
constexpr uint8_t kNonAntialiasedQuality = 3;

// The reference screen: 1920 × 1440 pixels at 96 dpi are exactly 508 × 381 millimetres, so the
// ratio of pixels to millimetres that readers take from the header has no rounding in it.
constexpr int kDeviceWidth = 1920, kDeviceHeight = 1440;
constexpr int kDeviceWidthMm = 508, kDeviceHeightMm = 381;
constexpr size_t kHeaderSize = 108;
constexpr size_t kEofSize = 20;

// Hundredths of a millimetre in `pixels` at 96 dpi, rounded.
int32_t HundredthsMm(int pixels) { return static_cast<int32_t>((int64_t{pixels} * 2540 + 48) / 96); }

// Little-endian writers.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutInt(std::string& out, int32_t v) { Put32(out, static_cast<uint32_t>(v)); }
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void Put8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }
void PutRect(std::string& out, int32_t l, int32_t t, int32_t r, int32_t b) {
  PutInt(out, l);
  PutInt(out, t);
  PutInt(out, r);
  PutInt(out, b);
}
void PutFloat(std::string& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Put32(out, v);
}
void Patch32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t PenStyleOf(draw::TPenStyle s) {
  switch (s) {
    case draw::psDot: return PS_DOT;
    case draw::psDash: return PS_DASH;
    case draw::psDashDot: return PS_DASHDOT;
    case draw::psDashDotDot: return PS_DASHDOTDOT;
    case draw::psClear: return PS_NULL;
    case draw::psSolid: break;
  }
  return PS_SOLID;
}

// What a font object records: the face, the pixel height and the style.
struct FontKey {
  std::string name;
  int pixels = 0;
  draw::TFontStyles style = 0;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};
FontKey KeyOf(const draw::TFont& f) { return {f.Name, draw::FontPixelHeight(f), f.Style}; }

// A pen as a record sees it: the mode is a setting of its own (EMR_SETROP2).
struct PenKey {
  draw::TColor color = 0;
  int width = 0;
  draw::TPenStyle style = draw::psSolid;
  friend bool operator==(const PenKey&, const PenKey&) = default;
};
PenKey KeyOf(const draw::TPen& p) { return {p.Color, std::max(p.Width, 1), p.Style}; }

bool SameBrush(const draw::TBrush& a, const draw::TBrush& b) {
  if (a.Style != b.Style) return false;
  return a.Style == draw::bsClear || a.Color == b.Color;  // a clear brush has no colour
}

}  // namespace

struct MetafileCanvas::Impl {
  draw::TCanvas& reference;
  int width, height;
  draw::TFont font;
  draw::TPen pen;
  draw::TBrush brush;
  std::string records;  // every record after the header
  uint32_t recordCount = 0;
  // Object slots in use (slot 0 is the metafile itself); the handle count covers the highest.
  std::vector<bool> inUse{true};
  uint32_t handleCount = 1;
  // What the records have set so far; empty before the first call that uses it.
  std::optional<PenKey> pen_;
  std::optional<draw::TBrush> brush_;
  std::optional<FontKey> font_;
  // The slots of the pen, brush and font selected last (0: none yet).
  uint32_t penSlot = 0, brushSlot = 0, fontSlot = 0;
  std::optional<draw::TColor> textColor_, bkColor_;
  std::optional<uint32_t> bkMode_, rop2_;

  Impl(draw::TCanvas& ref, int w, int h) : reference(ref), width(std::max(w, 0)), height(std::max(h, 0)) {
    Record(EMR_SETTEXTALIGN, [](std::string& r) { Put32(r, TA_LEFT_TOP); });
  }

  // What `measure` answers on the reference canvas set to this canvas's font; the reference gets
  // its own font back.
  template <class F>
  int Measure(F&& measure) {
    const draw::TFont saved = reference.Font;
    reference.Font = font;
    const int answer = measure(std::as_const(reference));
    reference.Font = saved;
    return answer;
  }

  // Appends one record: type, size, then what `body` writes, padded to four bytes.
  template <class F>
  void Record(uint32_t type, F&& body) {
    const size_t start = records.size();
    Put32(records, type);
    Put32(records, 0);
    body(records);
    while ((records.size() - start) % 4) records.push_back('\0');
    Patch32(records, start + 4, static_cast<uint32_t>(records.size() - start));
    ++recordCount;
  }
  void Setting(uint32_t type, uint32_t value) {
    Record(type, [&](std::string& r) { Put32(r, value); });
  }
  void SettingIfChanged(std::optional<uint32_t>& last, uint32_t type, uint32_t value) {
    if (last == value) return;
    Setting(type, value);
    last = value;
  }

  uint32_t NewSlot() {
    auto free = std::find(inUse.begin() + 1, inUse.end(), false);
    const auto index = static_cast<uint32_t>(free - inUse.begin());
    if (free == inUse.end())
      inUse.push_back(true);
    else
      *free = true;
    handleCount = std::max<uint32_t>(handleCount, index + 1);
    return index;
  }
  // Selects the object just created in `slot` and deletes the one it replaces.
  void SelectReplacing(uint32_t& current, uint32_t slot) {
    Setting(EMR_SELECTOBJECT, slot);
    if (current != 0) {
      Setting(EMR_DELETEOBJECT, current);
      inUse[current] = false;
    }
    current = slot;
  }

  void UsePen() {
    SettingIfChanged(rop2_, EMR_SETROP2, pen.Mode == draw::pmXor ? R2_XORPEN : R2_COPYPEN);
    const PenKey key = KeyOf(pen);
    if (pen_ == key) return;
    const uint32_t slot = NewSlot();
    Record(EMR_CREATEPEN, [&](std::string& r) {
      Put32(r, slot);
      Put32(r, PenStyleOf(key.style));
      PutInt(r, key.width);
      PutInt(r, 0);
      Put32(r, key.color);
    });
    SelectReplacing(penSlot, slot);
    pen_ = key;
  }

  void UseBrush() {
    if (brush_ && SameBrush(*brush_, brush)) return;
    const uint32_t slot = NewSlot();
    Record(EMR_CREATEBRUSHINDIRECT, [&](std::string& r) {
      Put32(r, slot);
      Put32(r, brush.Style == draw::bsSolid ? BS_SOLID : brush.Style == draw::bsClear ? BS_NULL : BS_HATCHED);
      Put32(r, brush.Color);
      Put32(r, brush.Style == draw::bsBDiagonal ? HS_BDIAGONAL : 0);
    });
    SelectReplacing(brushSlot, slot);
    brush_ = brush;
  }

  // The background of text cells and of the gaps of styled pens follows the brush: opaque in its
  // colour when it is solid, transparent otherwise.
  void UseBackground() {
    const bool opaque = brush.Style == draw::bsSolid;
    SettingIfChanged(bkMode_, EMR_SETBKMODE, opaque ? OPAQUE : TRANSPARENT);
    if (opaque) SettingIfChanged(bkColor_, EMR_SETBKCOLOR, brush.Color);
  }
  // Lines draw their gaps in the background only with a styled pen of width 1.
  void UseLineBackground() {
    if (pen.Style != draw::psSolid && pen.Style != draw::psClear && pen.Width <= 1) UseBackground();
  }

  void UseFont() {
    SettingIfChanged(textColor_, EMR_SETTEXTCOLOR, font.Color);
    FontKey key = KeyOf(font);
    if (font_ == key) return;
    const uint32_t slot = NewSlot();
    Record(EMR_EXTCREATEFONTINDIRECTW, [&](std::string& r) {
      Put32(r, slot);
      // LOGFONTW: a negative height asks for the characters' height in pixels.
      PutInt(r, -key.pixels);
      PutInt(r, 0);  // width: the face's own
      PutInt(r, 0);  // escapement
      PutInt(r, 0);  // orientation
      PutInt(r, (key.style & draw::fsBold) ? 700 : 400);
      Put8(r, (key.style & draw::fsItalic) ? 1 : 0);
      Put8(r, (key.style & draw::fsUnderline) ? 1 : 0);
      Put8(r, (key.style & draw::fsStrikeOut) ? 1 : 0);
      Put8(r, kGb2312Charset);
      Put8(r, 0);  // output precision: default
      Put8(r, 0);  // clip precision: default
      Put8(r, kNonAntialiasedQuality);
      Put8(r, 0);  // pitch and family: default
      std::u16string face = core::GbkToUtf16(key.name);
      face.resize(31);  // 32 characters with the terminating zero; the rest zero
      for (char16_t ch : face) Put16(r, ch);
      Put16(r, 0);
    });
    SelectReplacing(fontSlot, slot);
    font_ = std::move(key);
  }

  void Text(int x, int y, std::string_view gbk, const draw::TRect* clip) {
    UseFont();
    UseBackground();
    const std::u16string text = core::GbkToUtf16(gbk);
    // Advances of the characters as measured: the width of each prefix less the one before, so a
    // reader with other fonts still places every character where ours stands.
    std::vector<int32_t> dx;
    dx.reserve(text.size());
    const int cellHeight = Measure([&](const draw::TCanvas& ref) { return ref.TextHeight(gbk); });
    const int cellWidth = Measure([&](const draw::TCanvas& ref) {
      int before = 0;
      for (size_t i = 1; i <= text.size(); ++i) {
        const int w = ref.TextWidth(core::Utf16ToGbk(std::u16string_view(text).substr(0, i)));
        dx.push_back(w - before);
        before = w;
      }
      return before;
    });
    const bool opaque = brush.Style == draw::bsSolid;
    Record(EMR_EXTTEXTOUTW, [&](std::string& r) {
      const size_t start = r.size() - 8;
      // Bounds: the clip rectangle, or the text's cell (both inclusive).
      if (clip)
        PutRect(r, clip->Left, clip->Top, clip->Right - 1, clip->Bottom - 1);
      else
        PutRect(r, x, y, x + cellWidth - 1, y + cellHeight - 1);
      Put32(r, GM_COMPATIBLE);
      PutFloat(r, 0);
      PutFloat(r, 0);
      PutInt(r, x);
      PutInt(r, y);
      Put32(r, static_cast<uint32_t>(text.size()));
      const size_t offString = 76, stringBytes = (text.size() * 2 + 3) / 4 * 4;
      Put32(r, static_cast<uint32_t>(offString));
      // A clipped text with a solid brush fills its whole clip rectangle, as the canvas's TextRect does.
      Put32(r, clip ? (ETO_CLIPPED | (opaque ? ETO_OPAQUE : 0)) : 0);
      if (clip)
        PutRect(r, clip->Left, clip->Top, clip->Right, clip->Bottom);
      else
        PutRect(r, 0, 0, -1, -1);
      Put32(r, static_cast<uint32_t>(offString + stringBytes));
      for (char16_t ch : text) Put16(r, ch);
      while ((r.size() - start) % 4) r.push_back('\0');
      for (int32_t d : dx) PutInt(r, d);
    });
  }

  void Polyline(const draw::TPoint* pts, int n) {
    UsePen();
    UseLineBackground();
    int32_t l = INT32_MAX, t = INT32_MAX, rt = INT32_MIN, b = INT32_MIN;
    bool small = true;
    for (int i = 0; i < n; ++i) {
      l = std::min(l, pts[i].x);
      t = std::min(t, pts[i].y);
      rt = std::max(rt, pts[i].x);
      b = std::max(b, pts[i].y);
      small = small && pts[i].x >= INT16_MIN && pts[i].x <= INT16_MAX && pts[i].y >= INT16_MIN && pts[i].y <= INT16_MAX;
    }
    Record(small ? EMR_POLYLINE16 : EMR_POLYLINE, [&](std::string& r) {
      PutRect(r, l, t, rt, b);
      Put32(r, static_cast<uint32_t>(n));
      for (int i = 0; i < n; ++i) {
        if (small) {
          Put16(r, static_cast<uint16_t>(pts[i].x));
          Put16(r, static_cast<uint16_t>(pts[i].y));
        } else {
          PutInt(r, pts[i].x);
          PutInt(r, pts[i].y);
        }
      }
    });
  }

  std::string Header(size_t totalBytes) const {
    std::string h;
    Put32(h, EMR_HEADER);
    Put32(h, kHeaderSize);
    PutRect(h, 0, 0, width - 1, height - 1);                     // bounds, pixels, inclusive
    PutRect(h, 0, 0, HundredthsMm(width), HundredthsMm(height));  // frame, 0.01 mm
    Put32(h, 0x464D4520);                                          // " EMF"
    Put32(h, 0x10000);
    Put32(h, static_cast<uint32_t>(totalBytes));
    Put32(h, recordCount + 2);
    Put16(h, static_cast<uint16_t>(handleCount));
    Put16(h, 0);
    Put32(h, 0);  // no description
    Put32(h, 0);
    Put32(h, 0);  // no palette
    PutInt(h, kDeviceWidth);
    PutInt(h, kDeviceHeight);
    PutInt(h, kDeviceWidthMm);
    PutInt(h, kDeviceHeightMm);
    Put32(h, 0);  // no pixel format
    Put32(h, 0);
    Put32(h, 0);  // no OpenGL records
    PutInt(h, kDeviceWidthMm * 1000);
    PutInt(h, kDeviceHeightMm * 1000);
    return h;
  }
};

MetafileCanvas::MetafileCanvas(draw::TCanvas& reference, int width, int height)
    : impl_(new Impl(reference, width, height)) {}

MetafileCanvas::~MetafileCanvas() { delete impl_; }

draw::TFont& MetafileCanvas::Font() { return impl_->font; }
draw::TPen& MetafileCanvas::Pen() { return impl_->pen; }
draw::TBrush& MetafileCanvas::Brush() { return impl_->brush; }
int MetafileCanvas::Width() const { return impl_->width; }
int MetafileCanvas::Height() const { return impl_->height; }

int MetafileCanvas::TextWidth(std::string_view gbk) {
  return impl_->Measure([&](const draw::TCanvas& ref) { return ref.TextWidth(gbk); });
}

int MetafileCanvas::TextHeight(std::string_view gbk) {
  return impl_->Measure([&](const draw::TCanvas& ref) { return ref.TextHeight(gbk); });
}

void MetafileCanvas::TextOut(int x, int y, std::string_view gbk) { impl_->Text(x, y, gbk, nullptr); }

void MetafileCanvas::TextRect(const draw::TRect& clip, int x, int y, std::string_view gbk) {
  impl_->Text(x, y, gbk, &clip);
}

void MetafileCanvas::MoveTo(int x, int y) {
  impl_->Record(EMR_MOVETOEX, [&](std::string& r) {
    PutInt(r, x);
    PutInt(r, y);
  });
}

void MetafileCanvas::LineTo(int x, int y) {
  impl_->UsePen();
  impl_->UseLineBackground();
  impl_->Record(EMR_LINETO, [&](std::string& r) {
    PutInt(r, x);
    PutInt(r, y);
  });
}

void MetafileCanvas::Polyline(const draw::TPoint* pts, int n) {
  if (n > 0) impl_->Polyline(pts, n);
}

void MetafileCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  impl_->UsePen();
  impl_->UseBrush();
  impl_->UseLineBackground();
  // The box as given: a reader draws it without its right and bottom edges, as GDI does.
  impl_->Record(EMR_RECTANGLE, [&](std::string& r) { PutRect(r, x1, y1, x2, y2); });
}

std::string MetafileCanvas::Bytes() const {
  const size_t total = kHeaderSize + impl_->records.size() + kEofSize;
  std::string out = impl_->Header(total);
  out.reserve(total);
  out += impl_->records;
  Put32(out, EMR_EOF);
  Put32(out, kEofSize);
  Put32(out, 0);  // no palette entries
  Put32(out, 16);  // where they would start
  Put32(out, kEofSize);
  return out;
}

void PaintFormulaToMetafile(Typesetter& st, TreeNode* node, MetafileCanvas& canvas) {
  PaintFormula(st, node, canvas);
}

bool SaveMetafile(const MetafileCanvas& canvas, const std::string& gbkPath) {
  return core::WriteFileReplacing(gbkPath, canvas.Bytes());
}

}  // namespace formula
