// The formula as an enhanced metafile: the file's structure read back record by record, and the
// picture a small EMF player of ours draws from the records, compared pixel for pixel with the
// same measured tree painted straight on a canvas.
#include "formula/metafile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <QProcess>
#include <QStringList>

#include "../support/gui_environment.h"
#include "formula/layout.h"
#include "formula/paint.h"
#include "formula/parse.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"

using draw::TBitmap;
using draw::TCanvas;
using draw::TColor;

namespace {

using namespace formula::emf;

uint32_t U32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}
int32_t I32(std::string_view b, size_t at) { return static_cast<int32_t>(U32(b, at)); }
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b.at(at)) | static_cast<unsigned char>(b.at(at + 1)) << 8);
}
int16_t I16(std::string_view b, size_t at) { return static_cast<int16_t>(U16(b, at)); }
std::u16string Utf16At(std::string_view b, size_t at, size_t chars) {
  std::u16string s;
  for (size_t i = 0; i < chars; ++i) s.push_back(static_cast<char16_t>(U16(b, at + 2 * i)));
  return s;
}

struct Record {
  uint32_t type;
  std::string_view bytes;  // the whole record, type and size included
};

// The records of a file, each checked to be a whole number of 4-byte words inside the file.
std::vector<Record> Records(std::string_view file) {
  std::vector<Record> out;
  size_t at = 0;
  while (at < file.size()) {
    if (file.size() - at < 8) {
      ADD_FAILURE() << "a record header is cut off at " << at;
      break;
    }
    const uint32_t size = U32(file, at + 4);
    if (size < 8 || size % 4 != 0 || size > file.size() - at) {
      ADD_FAILURE() << "record at " << at << " has size " << size;
      break;
    }
    out.push_back({U32(file, at), file.substr(at, size)});
    at += size;
  }
  return out;
}

// The LOGFONTW of a font record.
struct LogFont {
  int32_t height;
  int32_t weight;
  bool italic, underline, strikeOut;
  uint8_t charset;
  std::u16string face;
};
LogFont FontOf(const Record& r) {
  const std::string_view b = r.bytes;
  const size_t lf = 12;
  std::u16string face = Utf16At(b, lf + 28, 32);
  face.resize(face.find(u'\0'));
  return {I32(b, lf), I32(b, lf + 16), b[lf + 20] != 0, b[lf + 21] != 0, b[lf + 22] != 0,
          static_cast<uint8_t>(b[lf + 23]), face};
}

// A text record: its reference point, options, clip rectangle, text and advances.
struct TextRecord {
  int32_t x, y;
  uint32_t options;
  draw::TRect clip;
  std::u16string text;
  std::vector<int32_t> dx;
};
TextRecord TextOf(const Record& r) {
  const std::string_view b = r.bytes;
  TextRecord t{I32(b, 36), I32(b, 40), U32(b, 52), {I32(b, 56), I32(b, 60), I32(b, 64), I32(b, 68)}, {}, {}};
  const uint32_t chars = U32(b, 44), offString = U32(b, 48), offDx = U32(b, 72);
  t.text = Utf16At(b, offString, chars);
  for (uint32_t i = 0; i < chars && offDx; ++i) t.dx.push_back(I32(b, offDx + 4 * i));
  return t;
}

// Plays the records that MetafileCanvas writes onto a canvas, mapping the device context's state
// (selected objects, text colour, background mode and colour, mix mode) onto the canvas's pen,
// brush and font for each drawing record.
void Play(std::string_view file, TCanvas& canvas) {
  using Object = std::variant<draw::TPen, draw::TBrush, draw::TFont>;
  std::map<uint32_t, Object> objects;
  draw::TPen pen;
  draw::TBrush brush;
  draw::TFont font;
  TColor textColor = draw::clBlack, bkColor = draw::clWhite;
  bool opaque = true;
  draw::TPenMode mode = draw::pmCopy;
  draw::TPoint position;
  const auto background = [&](bool on) {
    canvas.Brush.Style = on ? draw::bsSolid : draw::bsClear;
    canvas.Brush.Color = bkColor;
  };
  const auto linePen = [&] {
    canvas.Pen = pen;
    canvas.Pen.Mode = mode;
    background(opaque);
  };
  for (const Record& r : Records(file)) {
    const std::string_view b = r.bytes;
    switch (r.type) {
      case EMR_HEADER: case EMR_EOF: break;
      case EMR_SETTEXTALIGN: EXPECT_EQ(U32(b, 8), 0u) << "text aligned by the top left corner"; break;
      case EMR_SETBKMODE: opaque = U32(b, 8) == 2; break;
      case EMR_SETBKCOLOR: bkColor = U32(b, 8); break;
      case EMR_SETTEXTCOLOR: textColor = U32(b, 8); break;
      case EMR_SETROP2: mode = U32(b, 8) == 7 ? draw::pmXor : draw::pmCopy; break;
      case EMR_CREATEPEN: {
        draw::TPen p;
        const draw::TPenStyle styles[] = {draw::psSolid, draw::psDash, draw::psDot, draw::psDashDot,
                                          draw::psDashDotDot, draw::psClear};
        p.Style = styles[U32(b, 12)];
        p.Width = I32(b, 16);
        p.Color = U32(b, 24);
        EXPECT_FALSE(objects.contains(U32(b, 8))) << "slot in use";
        objects[U32(b, 8)] = p;
        break;
      }
      case EMR_CREATEBRUSHINDIRECT: {
        draw::TBrush br;
        const uint32_t style = U32(b, 12);
        br.Style = style == 0 ? draw::bsSolid : style == 1 ? draw::bsClear : draw::bsBDiagonal;
        br.Color = U32(b, 16);
        EXPECT_FALSE(objects.contains(U32(b, 8))) << "slot in use";
        objects[U32(b, 8)] = br;
        break;
      }
      case EMR_EXTCREATEFONTINDIRECTW: {
        const LogFont lf = FontOf(r);
        draw::TFont f;
        f.Name = core::Utf16ToGbk(lf.face);
        f.Height = -lf.height;
        f.Style = (lf.weight >= 700 ? draw::fsBold : 0) | (lf.italic ? draw::fsItalic : 0) |
                  (lf.underline ? draw::fsUnderline : 0) | (lf.strikeOut ? draw::fsStrikeOut : 0);
        EXPECT_FALSE(objects.contains(U32(b, 8))) << "slot in use";
        objects[U32(b, 8)] = f;
        break;
      }
      case EMR_SELECTOBJECT: {
        const auto it = objects.find(U32(b, 8));
        if (it == objects.end()) {
          ADD_FAILURE() << "selects a slot that holds nothing";
          break;
        }
        if (auto* p = std::get_if<draw::TPen>(&it->second)) pen = *p;
        if (auto* br = std::get_if<draw::TBrush>(&it->second)) brush = *br;
        if (auto* f = std::get_if<draw::TFont>(&it->second)) font = *f;
        break;
      }
      case EMR_DELETEOBJECT: EXPECT_EQ(objects.erase(U32(b, 8)), 1u) << "deletes a slot that holds nothing"; break;
      case EMR_MOVETOEX: position = {I32(b, 8), I32(b, 12)}; break;
      case EMR_LINETO:
        linePen();
        canvas.MoveTo(position.x, position.y);
        position = {I32(b, 8), I32(b, 12)};
        canvas.LineTo(position.x, position.y);
        break;
      case EMR_POLYLINE16: case EMR_POLYLINE: {
        const uint32_t n = U32(b, 24);
        std::vector<draw::TPoint> pts;
        for (uint32_t i = 0; i < n; ++i)
          pts.push_back(r.type == EMR_POLYLINE16 ? draw::TPoint{I16(b, 28 + 4 * i), I16(b, 30 + 4 * i)}
                                                 : draw::TPoint{I32(b, 28 + 8 * i), I32(b, 32 + 8 * i)});
        linePen();
        canvas.Polyline(pts.data(), static_cast<int>(n));
        break;
      }
      case EMR_RECTANGLE:
        linePen();
        canvas.Brush = brush;
        canvas.Rectangle(I32(b, 8), I32(b, 12), I32(b, 16), I32(b, 20));
        break;
      case EMR_EXTTEXTOUTW: {
        const TextRecord t = TextOf(r);
        canvas.Font = font;
        canvas.Font.Color = textColor;
        const std::string gbk = core::Utf16ToGbk(t.text);
        if (t.options & 4) {  // clipped; filled only when asked to be opaque
          background((t.options & 2) != 0);
          canvas.TextRect(t.clip, t.x, t.y, gbk);
        } else {
          background(opaque);
          canvas.TextOut(t.x, t.y, gbk);
        }
        break;
      }
      default: ADD_FAILURE() << "record type " << r.type << " is not one the canvas writes";
    }
  }
}

// Fills the picture as the editor's export does: a white-pen rectangle over a near-white brush, then
// a black pen. Both surfaces get the same calls.
void Background(formula::FormulaCanvas& c, const std::function<void(int, int, int, int)>& rectangle, int w, int h) {
  c.Brush().Style = draw::bsSolid;
  c.Brush().Color = draw::RGB(250, 250, 250);
  c.Pen().Color = draw::clWhite;
  rectangle(0, 0, w, h);
  c.Pen().Color = draw::clBlack;
}

// The first pixel where two bitmaps differ, with the number of differing pixels; "" when equal.
std::string Difference(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  int count = 0;
  std::string first;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.ScanLine(y)[x] != b.ScanLine(y)[x] && count++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count ? std::to_string(count) + " pixels differ, " + first : "";
}

int InkPixels(const TBitmap& b, uint32_t paper) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.ScanLine(y)[x] != paper;
  return n;
}

// A formula measured on a canvas in the typesetter's base font, as the editor's export does.
struct Measured {
  formula::Typesetter st;
  std::unique_ptr<formula::TreeNode> root;
  int width = 0, height = 0;

  Measured(std::string_view text, TCanvas& canvas) {
    root = formula::ParseFormula(formula::ToPrefixForm(text));
    formula::LinkFormulaTree(root.get());
    canvas.Font.Name = st.baseFontName;
    canvas.Font.Size = st.baseFontSize;
    formula::MeasureFormulaHeight(root.get(), canvas);
    formula::MeasureFormulaWidth(st, root.get(), canvas);
    width = root->width + 10;
    height = root->height + 10;
  }
  void StartPen() {
    st.penX = 5;
    st.penY = height / 2;
  }
};

// The picture of a metafile canvas, played onto a bitmap of its size.
TBitmap Played(const formula::MetafileCanvas& m) {
  TBitmap out(m.Width(), m.Height());
  Play(m.Bytes(), out.Canvas());
  return out;
}

TEST(MetafileTest, FormulasPlayBackAsThePreviewPaintsThem) {
  // Colours of their own for the six roles, so a role drawn in the wrong colour shows.
  const formula::TypesetColours colours{draw::RGB(0, 0, 160), draw::RGB(160, 0, 0), draw::RGB(0, 120, 0),
                                        draw::RGB(120, 0, 120), draw::RGB(0, 100, 100), draw::RGB(90, 60, 0)};
  const char* formulas[] = {
      "1/(x+1)+a/b",
      "sqrt(x+1)*ext(x,3)",
      "matrix(2,2,x_ _11;x_ _12;x_ _21;x_ _22)",
      "range(2,2,a;b;c;d)",
      "lim(x,∞,f(x))",
      "ing1(a;b,x,x)",
      "lak(3,con(2,x+1,x>0;x<3);con(2,x-1,x>3;x<5);con(1,sqrt(x),x>6))",
      "tab(i,j,x)+cub(sin(x),2)+x_ _i",
      "sum(i=0,n,x_ _i)+vec(AB)",
      "面积=底×高/2",
  };
  for (const char* text : formulas) {
    SCOPED_TRACE(text);
    TBitmap direct;
    Measured f(text, direct.Canvas());
    f.st.colours = colours;
    direct.SetSize(f.width, f.height);
    TCanvas& dc = direct.Canvas();
    formula::CanvasSurface surface(dc);
    Background(surface, [&](int l, int t, int r, int b) { dc.Rectangle(l, t, r, b); }, f.width, f.height);
    f.StartPen();
    formula::PaintFormula(f.st, f.root.get(), surface);

    // Measured text comes from the direct canvas, whose font the metafile must leave alone.
    TBitmap reference(1, 1);
    reference.Canvas().Font.Name = "宋体";
    reference.Canvas().Font.Size = 9;
    formula::MetafileCanvas m(reference.Canvas(), f.width, f.height);
    m.Font().Name = f.st.baseFontName;
    m.Font().Size = f.st.baseFontSize;
    Background(m, [&](int l, int t, int r, int b) { m.Rectangle(l, t, r, b); }, f.width, f.height);
    f.StartPen();
    formula::PaintFormulaToMetafile(f.st, f.root.get(), m);
    EXPECT_EQ(reference.Canvas().Font.Name, "宋体");
    EXPECT_EQ(reference.Canvas().Font.Size, 9);

    EXPECT_GT(InkPixels(direct, draw::ColorToPixel(draw::RGB(250, 250, 250))), 20);
    EXPECT_EQ(Difference(direct, Played(m)), "");
  }
}

// Calls the painter never makes on its own but the canvas records all the same: opaque text cells,
// filled clip rectangles, styled and wide pens, exclusive-or lines, hatched and unoutlined rectangles,
// font styles and pixel heights, and settings changed back and forth.
void Script(formula::FormulaCanvas& c, const std::function<void(int, int, int, int)>& rectangle) {
  c.Font().Name = "Times New Roman";
  c.Font().Size = 14;
  c.Brush().Color = draw::clYellow;
  c.TextOut(4, 4, "opaque");
  c.Font().Style = draw::fsBold | draw::fsItalic;
  c.Font().Color = draw::clRed;
  c.TextRect({60, 6, 90, 16}, 56, 2, "clipped");
  c.Brush().Style = draw::bsClear;
  c.TextRect({100, 6, 130, 16}, 96, 2, "clipped");
  c.Font().Style = draw::fsUnderline | draw::fsStrikeOut;
  c.Font().Height = 30;
  c.Font().Name = "宋体";
  c.TextOut(4, 30, "汉字");
  c.Font().Height = 0;
  c.Font().Style = 0;
  c.TextOut(80, 30, "back");
  c.Brush().Style = draw::bsSolid;
  c.Brush().Color = draw::clSilver;
  c.Pen().Style = draw::psDot;
  c.MoveTo(2, 70);
  c.LineTo(150, 70);
  c.Brush().Style = draw::bsClear;
  c.Pen().Style = draw::psDashDot;
  c.Pen().Color = draw::clBlue;
  c.MoveTo(2, 74);
  c.LineTo(150, 90);
  c.Pen().Style = draw::psSolid;
  c.Pen().Width = 3;
  const draw::TPoint zigzag[] = {{10, 100}, {30, 120}, {50, 100}, {70, 120}};
  c.Polyline(zigzag, 4);
  c.Pen().Width = 1;
  c.Pen().Mode = draw::pmXor;
  c.Pen().Color = draw::clWhite;
  c.MoveTo(0, 110);
  c.LineTo(160, 110);
  c.Pen().Mode = draw::pmCopy;
  c.Pen().Color = draw::clGreen;
  c.Brush().Style = draw::bsBDiagonal;
  c.Brush().Color = draw::clRed;
  rectangle(90, 95, 150, 130);
  c.Pen().Style = draw::psClear;
  c.Brush().Style = draw::bsSolid;
  rectangle(5, 125, 40, 140);
  c.Pen().Style = draw::psSolid;
  const draw::TPoint far[] = {{100000, 5}, {150, 140}, {159, 0}};
  c.Polyline(far, 3);
}

TEST(MetafileTest, EveryKindOfCallPlaysBackAsOnTheCanvas) {
  constexpr int w = 160, h = 145;
  TBitmap direct(w, h);
  TCanvas& dc = direct.Canvas();
  formula::CanvasSurface surface(dc);
  Script(surface, [&](int l, int t, int r, int b) { dc.Rectangle(l, t, r, b); });

  TBitmap reference(1, 1);
  formula::MetafileCanvas m(reference.Canvas(), w, h);
  Script(m, [&](int l, int t, int r, int b) { m.Rectangle(l, t, r, b); });
  EXPECT_EQ(Difference(direct, Played(m)), "");

  // The far polyline needs 32-bit points; the zigzag fits 16-bit ones.
  int wide = 0, narrow = 0;
  for (const Record& r : Records(m.Bytes())) {
    wide += r.type == EMR_POLYLINE;
    narrow += r.type == EMR_POLYLINE16;
  }
  EXPECT_EQ(wide, 1);
  EXPECT_EQ(narrow, 1);
}

TEST(MetafileTest, TheFileHoldsAWellFormedHeaderRecordsAndEnd) {
  TBitmap canvas;
  Measured f("lak(2,x_ _1+sqrt(x);ing1(0;1,x,x))+cub(y,2)", canvas.Canvas());
  formula::MetafileCanvas m(canvas.Canvas(), f.width, f.height);
  m.Font().Name = f.st.baseFontName;
  m.Font().Size = f.st.baseFontSize;
  Background(m, [&](int l, int t, int r, int b) { m.Rectangle(l, t, r, b); }, f.width, f.height);
  f.StartPen();
  formula::PaintFormulaToMetafile(f.st, f.root.get(), m);
  const std::string file = m.Bytes();

  const std::vector<Record> records = Records(file);
  ASSERT_GE(records.size(), 2u);
  size_t total = 0;
  for (const Record& r : records) total += r.bytes.size();
  EXPECT_EQ(total, file.size());

  const std::string_view head = records.front().bytes;
  EXPECT_EQ(records.front().type, EMR_HEADER);
  ASSERT_GE(head.size(), 108u);
  EXPECT_EQ(I32(head, 8), 0);  // bounds: the picture, inclusive
  EXPECT_EQ(I32(head, 12), 0);
  EXPECT_EQ(I32(head, 16), f.width - 1);
  EXPECT_EQ(I32(head, 20), f.height - 1);
  EXPECT_EQ(I32(head, 24), 0);  // frame in hundredths of a millimetre at 96 dpi
  EXPECT_EQ(I32(head, 28), 0);
  EXPECT_NEAR(I32(head, 32), f.width * 2540.0 / 96, 0.5);
  EXPECT_NEAR(I32(head, 36), f.height * 2540.0 / 96, 0.5);
  EXPECT_EQ(file.substr(40, 4), " EMF");
  EXPECT_EQ(U32(head, 44), 0x10000u);
  EXPECT_EQ(U32(head, 48), file.size());
  EXPECT_EQ(U32(head, 52), records.size());
  // Device size in pixels and in millimetres (and micrometres) at 96 dpi.
  const int32_t devW = I32(head, 72), devH = I32(head, 76), mmW = I32(head, 80), mmH = I32(head, 84);
  EXPECT_GT(devW, 0);
  EXPECT_NEAR(mmW, devW * 25.4 / 96, 0.5);
  EXPECT_NEAR(mmH, devH * 25.4 / 96, 0.5);
  EXPECT_EQ(I32(head, 100), mmW * 1000);
  EXPECT_EQ(I32(head, 104), mmH * 1000);

  const Record& end = records.back();
  EXPECT_EQ(end.type, EMR_EOF);
  EXPECT_EQ(end.bytes.size(), 20u);
  EXPECT_EQ(U32(end.bytes, 16), 20u);
  for (size_t i = 1; i + 1 < records.size(); ++i) {
    EXPECT_NE(records[i].type, EMR_HEADER);
    EXPECT_NE(records[i].type, EMR_EOF);
  }

  // Every object lives in a slot below the handle count, is created in a free slot, selected and
  // deleted only while it lives; the formula's several fonts go through few slots.
  const uint16_t handles = U16(head, 56);
  std::set<uint32_t> alive;
  int fonts = 0;
  for (const Record& r : records) {
    const uint32_t slot = r.bytes.size() >= 12 ? U32(r.bytes, 8) : 0;
    switch (r.type) {
      case EMR_CREATEPEN: case EMR_CREATEBRUSHINDIRECT: case EMR_EXTCREATEFONTINDIRECTW:
        fonts += r.type == EMR_EXTCREATEFONTINDIRECTW;
        EXPECT_GT(slot, 0u);
        EXPECT_LT(slot, handles);
        EXPECT_TRUE(alive.insert(slot).second);
        break;
      case EMR_SELECTOBJECT: EXPECT_TRUE(alive.contains(slot)); break;
      case EMR_DELETEOBJECT: EXPECT_EQ(alive.erase(slot), 1u); break;
      default: break;
    }
  }
  EXPECT_GT(fonts, 3);  // base size, script size, the brace's and the integral's heights
  EXPECT_LE(handles, 1 + 2 * 3);
  EXPECT_LE(alive.size(), 3u);
}

// Counts of records by type.
std::map<uint32_t, int> Census(const formula::MetafileCanvas& m) {
  std::map<uint32_t, int> n;
  for (const Record& r : Records(m.Bytes())) ++n[r.type];
  return n;
}

TEST(MetafileTest, ObjectsAndSettingsAreWrittenOnlyWhenADrawingCallNeedsAChange) {
  TBitmap reference(1, 1);
  formula::MetafileCanvas m(reference.Canvas(), 100, 50);
  m.Pen().Color = draw::clRed;  // changed, never drawn with
  m.Pen().Color = draw::clBlack;
  m.Brush().Style = draw::bsClear;
  m.TextOut(0, 0, "a");
  m.TextOut(10, 0, "b");
  m.MoveTo(0, 20);
  m.LineTo(50, 20);
  m.LineTo(50, 40);
  auto n = Census(m);
  EXPECT_EQ(n[EMR_EXTCREATEFONTINDIRECTW], 1);
  EXPECT_EQ(n[EMR_SETTEXTCOLOR], 1);
  EXPECT_EQ(n[EMR_SETBKMODE], 1);
  EXPECT_EQ(n[EMR_SETBKCOLOR], 0);  // the background stays transparent
  EXPECT_EQ(n[EMR_CREATEPEN], 1);
  EXPECT_EQ(n[EMR_CREATEBRUSHINDIRECT], 0);  // nothing filled
  EXPECT_EQ(n[EMR_DELETEOBJECT], 0);
  EXPECT_EQ(n[EMR_SETTEXTALIGN], 1);

  // A change drawn with replaces the object: created, selected, the old one deleted.
  m.Font().Size = 20;
  m.TextOut(0, 0, "c");
  m.Font().Color = draw::clBlue;
  m.TextOut(0, 0, "d");
  m.Pen().Color = draw::clRed;
  m.LineTo(0, 0);
  n = Census(m);
  EXPECT_EQ(n[EMR_EXTCREATEFONTINDIRECTW], 2);
  EXPECT_EQ(n[EMR_SETTEXTCOLOR], 2);
  EXPECT_EQ(n[EMR_CREATEPEN], 2);
  EXPECT_EQ(n[EMR_DELETEOBJECT], 2);
  EXPECT_EQ(n[EMR_SELECTOBJECT], 4);
}

TEST(MetafileTest, ChineseFontNamesAndTextsAreKeptAsUtf16) {
  TBitmap reference(1, 1);
  reference.Canvas().Font.Name = "Times New Roman";
  formula::MetafileCanvas m(reference.Canvas(), 200, 60);
  m.Font().Name = "宋体";
  m.Font().Size = 12;
  m.Font().Style = draw::fsBold;
  m.Brush().Style = draw::bsClear;
  m.TextRect({1, 2, 150, 40}, 5, 6, "立体几何");

  // Measured on the reference canvas in the metafile's font, which the reference gets back.
  TBitmap probe(1, 1);
  probe.Canvas().Font = m.Font();
  const int width = probe.Canvas().TextWidth("立体几何");
  EXPECT_EQ(m.TextWidth("立体几何"), width);
  EXPECT_EQ(m.TextHeight("立体几何"), probe.Canvas().TextHeight("立体几何"));
  EXPECT_EQ(reference.Canvas().Font.Name, "Times New Roman");

  const std::string file = m.Bytes();
  int texts = 0, fonts = 0;
  for (const Record& r : Records(file)) {
    if (r.type == EMR_EXTCREATEFONTINDIRECTW) {
      ++fonts;
      const LogFont lf = FontOf(r);
      EXPECT_EQ(lf.face, u"宋体");
      EXPECT_EQ(lf.height, -16);  // 12 points at 96 dpi
      EXPECT_EQ(lf.weight, 700);
      EXPECT_FALSE(lf.italic);
      EXPECT_EQ(lf.charset, 134);  // GB2312
    }
    if (r.type == EMR_EXTTEXTOUTW) {
      ++texts;
      const TextRecord t = TextOf(r);
      EXPECT_EQ(t.text, u"立体几何");
      EXPECT_EQ(t.x, 5);
      EXPECT_EQ(t.y, 6);
      EXPECT_EQ(t.options, 4u);  // clipped, transparent
      EXPECT_EQ(t.clip, (draw::TRect{1, 2, 150, 40}));
      ASSERT_EQ(t.dx.size(), 4u);
      int sum = 0;
      for (int d : t.dx) sum += d;
      EXPECT_EQ(sum, width);
    }
  }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(fonts, 1);

  // Saved whole; a folder that does not exist refuses it.
  const std::string path = core::PrivateTempDir() + "/公式.emf";
  ASSERT_TRUE(formula::SaveMetafile(m, path));
  std::string back;
  ASSERT_TRUE(core::ReadFile(path, back));
  EXPECT_EQ(back, file);
  core::RemoveFile(path);
  EXPECT_FALSE(formula::SaveMetafile(m, core::PrivateTempDir() + "/no such folder/a.emf"));
}

// An outside reader takes the file: Debian's emf2svg-conv (installed by the set-up) turns an
// exported formula into SVG holding its texts and fonts.
TEST(MetafileTest, AnOutsideReaderConvertsTheFile) {
  TBitmap reference(1, 1);
  std::unique_ptr<formula::TreeNode> root = formula::ParseFormula(formula::ToPrefixForm("面积=1/2*a*h+sqrt(x)"));
  formula::LinkFormulaTree(root.get());
  formula::Typesetter st;
  reference.Canvas().Font.Name = "宋体";
  reference.Canvas().Font.Size = 16;
  formula::MeasureFormulaHeight(root.get(), reference.Canvas());
  formula::MeasureFormulaWidth(st, root.get(), reference.Canvas());
  formula::MetafileCanvas m(reference.Canvas(), root->width + 10, root->height + 10);
  m.Font().Name = "宋体";
  m.Font().Size = 16;
  st.penX = 5;
  st.penY = m.Height() / 2;
  formula::PaintFormulaToMetafile(st, root.get(), m);
  const std::string emf = core::PrivateTempDir() + "/outside.emf", svg = core::PrivateTempDir() + "/outside.svg";
  ASSERT_TRUE(formula::SaveMetafile(m, emf));
  QProcess convert;
  convert.start("emf2svg-conv", {"-i", QString::fromStdString(emf), "-o", QString::fromStdString(svg)});
  ASSERT_TRUE(convert.waitForFinished(30000)) << "emf2svg-conv (Debian package emf2svg) did not run";
  EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
  std::string out;
  ASSERT_TRUE(core::ReadFile(svg, out));
  EXPECT_NE(out.find("<svg"), std::string::npos);
  EXPECT_NE(out.find(core::GbkToUtf8("面积")), std::string::npos);  // SVG is UTF-8
  EXPECT_NE(out.find(core::GbkToUtf8("宋体")), std::string::npos);
  core::RemoveFile(emf);
  core::RemoveFile(svg);
}

}  // namespace
