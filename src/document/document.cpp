#include "document/document.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string_view>
#include <vector>

#include "model/reset.h"
#include "platform/core/files.h"
#include "platform/core/numtext.h"

namespace document {

const char kDocumentHeader[] = "Korvane-立体版  Quillex Lemrick Nomvero 2002";
const char kDocumentVersion[] = "2";

namespace {

using model::Engine;

constexpr int kNewestVersion = 2;  // kDocumentVersion as a number

// A circle's polygon holds kCirclePolyCapacity pairs, the closing pair included; a smaller
// angular step than this would not close it within them.
constexpr float kMinAngleStep = float(2 * std::numbers::pi / (model::kCirclePolyCapacity - 1));

// --- The line-break escape ----------------------------------------------------------------------
// A text box's text and the description are kept on one line, each break (CR LF, CR or LF)
// standing as "<HC>". Texts of any length are written and read whole. Scanning byte by byte is
// safe in GBK text: CR, LF and "<" are never the second byte of a two-byte character.

constexpr std::string_view kBreakMark = "<HC>";

// The members of a style set in the order of their four lines.
constexpr model::FontStyles kStyleBits[] = {model::fsBold, model::fsItalic, model::fsUnderline,
                                            model::fsStrikeOut};

std::string EscapeBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      out += text[i];
      continue;
    }
    // CR LF, a lone CR and a lone LF are one break each: a raw LF would split the document's line.
    out += kBreakMark;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

std::string UnescapeBreaks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line.substr(i, kBreakMark.size()) == kBreakMark) {
      out += '\r';
      i += kBreakMark.size() - 1;
    } else {
      out += line[i];
    }
  }
  return out;
}

// --- Writing and reading one value a line -------------------------------------------------------
// The record layouts below are written once, as templates over these two classes, so the writer
// and the reader agree line for line. The writer's checks always pass; the reader's refuse values
// that would put the model outside its capacities.

class Writer {
 public:
  explicit Writer(core::TStringList& list) : lines_(list.Lines()) {}

  bool Int(int v) { return Add(core::IntToStr(v)); }
  bool Real(float v) { return Add(core::FormatReal(v)); }
  bool Text(const std::string& v) { return Add(v); }
  bool Flag(uint8_t v) { return Int(v != 0 ? 1 : 0); }
  bool Styles(model::FontStyles s) {
    for (model::FontStyles bit : kStyleBits) Int((s & bit) != 0 ? 1 : 0);
    return true;
  }
  // Component `shift` (0 red, 8 green, 16 blue) of a colour word.
  bool ColorByte(uint32_t word, int shift) { return Int(int((word >> shift) & 0xFF)); }

  bool Count(int v, int /*max*/) { return Int(v); }
  bool Scale(float v) { return Real(v); }
  bool AngleStep(float v) { return Real(v); }
  bool LabelPos(int v) { return Int(v); }
  bool AxesShown(const Engine& e) { return Int(e.showAxes); }
  bool PluginCounter(int v) { return Int(v); }
  // A text box's text is escaped; a button's caption is written as it is.
  bool DeviceText(const Engine::fxbl& f) {
    return Add(f.kind == model::dkTextBox ? EscapeBreaks(f.text) : f.text);
  }

 private:
  bool Add(std::string line) {
    lines_.push_back(std::move(line));
    return true;
  }
  std::vector<std::string>& lines_;
};

class Reader {
 public:
  explicit Reader(LineCursor& cursor, bool pluginCounter = true)
      : lines_(cursor.list.Lines()), next_(cursor.next), pluginCounter_(pluginCounter) {}

  bool Int(int& v) {
    std::string_view s;
    int32_t x = 0;
    if (!Next(s) || !core::ParseInt(s, x)) return false;
    v = x;
    return true;
  }
  // A single-precision value; a number beyond the float range does not convert.
  bool Real(float& v) {
    std::string_view s;
    double x = 0;
    if (!Next(s) || !core::ParseReal(s, x)) return false;
    const float f = float(x);
    if (std::isinf(f) && !std::isinf(x)) return false;
    v = f;
    return true;
  }
  bool Text(std::string& v) {
    std::string_view s;
    if (!Next(s)) return false;
    v.assign(s);
    return true;
  }
  bool Flag(uint8_t& v) {
    int x = 0;
    if (!Int(x)) return false;
    v = x != 0 ? 1 : 0;
    return true;
  }
  // A style is in the set when its line reads exactly 1.
  bool Styles(model::FontStyles& s) {
    model::FontStyles read = 0;
    for (model::FontStyles bit : kStyleBits) {
      int x = 0;
      if (!Int(x)) return false;
      if (x == 1) read |= bit;
    }
    s = read;
    return true;
  }
  // The colour components of the settings block keep the low 8 bits of their integer.
  bool ColorByte(uint32_t& word, int shift) {
    int x = 0;
    if (!Int(x)) return false;
    word = (word & ~(0xFFu << shift)) | ((uint32_t(x) & 0xFF) << shift);
    return true;
  }

  bool Count(int& v, int max) { return Int(v) && v >= 0 && v <= max; }
  bool Scale(float& v) { return Real(v) && std::isfinite(v) && v > 0; }
  // Rejects NaN too: a step that would not close the polygon within its room, or never end it.
  bool AngleStep(float& v) { return Real(v) && v >= kMinAngleStep; }
  // Written as an int, read as a real cut toward zero; it indexes the circle's polygon.
  bool LabelPos(int& v) {
    float x = 0;
    if (!Real(x) || !(x >= 0 && x < float(model::kCirclePolyCapacity))) return false;
    v = int(x);
    return true;
  }
  // The plug-in counter's line; a reader that keeps no counter passes over it, whatever it holds.
  bool PluginCounter(int& v) {
    std::string_view skipped;
    return pluginCounter_ ? Int(v) : Next(skipped);
  }
  // The coordinate system's switch is copied into the origin and the three axes.
  bool AxesShown(Engine& e) {
    if (!Int(e.showAxes)) return false;
    model::SetAxesShown(e, e.showAxes);
    return true;
  }
  // Read raw; the escape is undone once the record's kind is known.
  bool DeviceText(Engine::fxbl& f) { return Text(f.text); }

 private:
  bool Next(std::string_view& s) {
    if (next_ >= lines_.size()) return false;
    s = lines_[next_++];
    return true;
  }
  const std::vector<std::string>& lines_;
  size_t& next_;  // the cursor's
  bool pluginCounter_;
};

// --- Layouts ------------------------------------------------------------------------------------
// `E` and the record types are const for the writer and mutable for the reader.

template <class IO, class E>
bool Settings(IO& io, E& e) {
  return io.Int(e.originX) && io.Int(e.originY) && io.Scale(e.scale) && io.ColorByte(e.backColor, 0) &&
         io.ColorByte(e.backColor, 8) && io.ColorByte(e.backColor, 16) && io.Int(e.viewWidth) &&
         io.Int(e.viewHeight) && io.ColorByte(e.foreColor, 0) && io.ColorByte(e.foreColor, 8) &&
         io.ColorByte(e.foreColor, 16) && io.AxesShown(e) && io.Int(e.projection) && io.Int(e.showLabels) &&
         io.Int(e.showPointAuxLines) && io.Flag(e.roundValues) &&
         // The counts, each against its table's room.
         io.Count(e.buildLogCount, model::kLogCapacity) && io.Count(e.dotCount, model::kOriginSlot) &&
         io.Count(e.lineCount, model::kLineRoom) &&
         io.Count(e.ownedLineCount, model::kLineRoom - e.lineCount) &&
         io.Count(e.mianCount, model::kTempPlaneSlot) && io.Count(e.yuanCount, model::kCircleRoom) &&
         io.Count(e.ownedYuanCount, model::kCircleRoom - e.yuanCount) &&
         io.Count(e.yuanzuiCount, model::kTableSize) && io.Count(e.qiuCount, model::kTableSize) &&
         io.Count(e.fxblCount, model::kTableSize) && io.Count(e.vars.count, model::kVariableCapacity) &&
         io.Count(e.cxCount, model::kTableSize) &&
         // The name counters: text boxes and buttons before variables.
         io.Int(e.dotNameCounter) && io.Int(e.lineNameCounter) && io.Int(e.mianNameCounter) &&
         io.Int(e.yuanNameCounter) && io.Int(e.yuanzuiNameCounter) && io.Int(e.qiuNameCounter) &&
         io.Int(e.fxblNameCounter) && io.Int(e.blNameCounter) && io.Int(e.cxNameCounter) &&
         io.PluginCounter(e.pluginCounter) && io.Int(e.nextDeviceX) && io.Int(e.nextDeviceY);
}

template <class IO, class L>
bool LogFields(IO& io, L& l) {
  return io.Int(l.drawType) && io.Int(l.recalcType) && io.Int(l.slot) && io.Int(l.extra1) &&
         io.Int(l.extra2) && io.Int(l.extra3) && io.Int(l.extra4);
}

template <class IO, class D>
bool DotFields(IO& io, D& d) {
  return io.Text(d.name) && io.Real(d.x) && io.Real(d.y) && io.Real(d.z) && io.Int(d.colorR) &&
         io.Int(d.colorG) && io.Int(d.colorB) && io.Int(d.derivation) && io.Int(d.parent1Type) &&
         io.Text(d.parent1Name) && io.Int(d.parent2Type) && io.Text(d.parent2Name) && io.Int(d.parent3Type) &&
         io.Text(d.parent3Name) && io.Int(d.visible) && io.Int(d.defined) && io.Int(d.spareInt) &&
         io.Int(d.labelShown) && io.Text(d.labelText) && io.Text(d.labelSub) && io.Int(d.labelLeft) &&
         io.Int(d.labelTop) && io.Int(d.labelRight) && io.Int(d.labelBottom) && io.Int(d.labelFontSize) &&
         io.Styles(d.labelFontStyle) && io.Text(d.labelFontName) && io.Int(d.transformMode) &&
         io.Text(d.param1) && io.Text(d.param2) && io.Text(d.param3) && io.Text(d.param4) &&
         io.Real(d.position) && io.Real(d.spareReal1) && io.Real(d.spareReal2) && io.Int(d.pointForm) &&
         io.Int(d.auxLinesShown);
}

template <class IO, class L>
bool LineFields(IO& io, L& l) {
  return io.Text(l.name) && io.Text(l.end1Name) && io.Text(l.end2Name) && io.Real(l.x1) && io.Real(l.y1) &&
         io.Real(l.z1) && io.Real(l.x2) && io.Real(l.y2) && io.Real(l.z2) && io.Int(l.lineForm) &&
         io.Int(l.width) && io.Int(l.kind) && io.Int(l.derivation) && io.Int(l.parent1Type) &&
         io.Text(l.parent1Name) && io.Int(l.parent2Type) && io.Text(l.parent2Name) && io.Int(l.colorR) &&
         io.Int(l.colorG) && io.Int(l.colorB) && io.Int(l.startArrow) && io.Int(l.endArrow) &&
         io.Int(l.spareInt) && io.Int(l.visible) && io.Int(l.defined) && io.Int(l.labelShown) &&
         io.Text(l.labelText) && io.Text(l.labelSub) && io.Int(l.labelLeft) && io.Int(l.labelTop) &&
         io.Int(l.labelRight) && io.Int(l.labelBottom) && io.Int(l.labelFontSize) &&
         io.Styles(l.labelFontStyle) && io.Text(l.labelFontName) && io.Real(l.labelPos) &&
         io.Real(l.spareReal);
}

template <class IO, class M>
bool MianFields(IO& io, M& m) {
  if (!(io.Text(m.name) && io.Int(m.kind) && io.Real(m.a) && io.Real(m.b) && io.Real(m.c) && io.Real(m.d) &&
        io.Count(m.vertexCount, model::kMaxPlaneVertices)))
    return false;
  for (int i = 0; i < std::clamp(m.vertexCount, 0, model::kMaxPlaneVertices); ++i)
    if (!io.Text(m.vertexNames[i])) return false;
  return io.Int(m.filled) && io.Int(m.defined) && io.Int(m.visible) && io.Int(m.colorR) && io.Int(m.colorG) &&
         io.Int(m.colorB);
}

template <class IO, class Y>
bool YuanFields(IO& io, Y& y) {
  return io.Text(y.name) && io.Int(y.kind) && io.Real(y.a) && io.Real(y.b) && io.Real(y.c) && io.Real(y.d) &&
         io.Text(y.point1Name) && io.Text(y.point2Name) && io.Text(y.point3Name) &&
         io.AngleStep(y.angleStep) && io.Int(y.defined) && io.Int(y.visible) && io.Int(y.colorR) &&
         io.Int(y.colorG) && io.Int(y.colorB) && io.Int(y.labelShown) && io.Text(y.labelText) &&
         io.Text(y.labelSub) && io.Int(y.labelLeft) && io.Int(y.labelTop) && io.Int(y.labelRight) &&
         io.Int(y.labelBottom) && io.Int(y.labelFontSize) && io.Styles(y.labelFontStyle) &&
         io.Text(y.labelFontName) && io.LabelPos(y.labelPos) && io.Real(y.spareReal) && io.Real(y.radius);
}

template <class IO, class S>
bool YuanzuiFields(IO& io, S& s) {
  return io.Text(s.name) && io.Int(s.kind) && io.Text(s.point1Name) && io.Text(s.point2Name) &&
         io.Text(s.axisLineName) && io.Text(s.circle1Name) && io.Text(s.circle2Name) && io.Real(s.radius1) &&
         io.Real(s.radius2) && io.AngleStep(s.angleStep) && io.Int(s.defined) && io.Int(s.visible) &&
         io.Int(s.colorR) && io.Int(s.colorG) && io.Int(s.colorB);
}

template <class IO, class Q>
bool QiuFields(IO& io, Q& q) {
  return io.Text(q.name) && io.Int(q.kind) && io.Text(q.point1Name) && io.Text(q.point2Name) &&
         io.Text(q.axisLineName) && io.Text(q.circleName) && io.Text(q.spareName) && io.Real(q.radius) &&
         io.Real(q.spareReal) && io.AngleStep(q.angleStep) && io.Int(q.defined) && io.Int(q.visible) &&
         io.Int(q.colorR) && io.Int(q.colorG) && io.Int(q.colorB);
}

template <class IO, class F>
bool FxblFields(IO& io, F& f) {
  return io.Text(f.name) && io.Text(f.textTemplate) && io.DeviceText(f) && io.Int(f.kind) &&
         io.Int(f.boundVar) && io.Real(f.left) && io.Real(f.top) && io.Real(f.right) && io.Real(f.bottom) &&
         io.Int(f.captionDx) && io.Int(f.captionDy) && io.Int(f.spareInt) && io.Int(f.colorR) &&
         io.Int(f.colorG) && io.Int(f.colorB) && io.Int(f.fontSize) && io.Styles(f.fontStyle) &&
         io.Text(f.fontName) && io.Text(f.programName) && io.Int(f.inactive) && io.Int(f.framed) &&
         io.Int(f.defined) && io.Int(f.visible);
}

// The value type is not in the document.
template <class IO, class B>
bool BlFields(IO& io, B& b) {
  return io.Text(b.name) && io.Text(b.description) && io.Text(b.expression) && io.Int(b.source) &&
         io.Text(b.value) && io.Int(b.measureKind) && io.Int(b.obj1Type) && io.Text(b.obj1Name) &&
         io.Text(b.attribute) && io.Int(b.obj2Type) && io.Text(b.obj2Name) && io.Int(b.obj3Type) &&
         io.Text(b.obj3Name) && io.Int(b.valid);
}

template <class IO, class C>
bool CxFields(IO& io, C& c) {
  if (!(io.Text(c.name) && io.Count(c.textLineCount, model::kProgramLineCapacity) && io.Int(c.kind)))
    return false;
  for (int i = 0; i < std::clamp(c.textLineCount, 0, model::kProgramLineCapacity); ++i)
    if (!io.Text(c.lines[i])) return false;
  return io.Int(c.spareInt) && io.Text(c.deviceName);
}

// --- Sections -----------------------------------------------------------------------------------

// One section: `count` records in the slots first, first + step, ... (step -1 for the owned regions,
// which fill downward).
struct Section {
  int count;
  int first;
  int step;
};

Section Ordinary(int count) { return {count, 0, 1}; }
Section OwnedLines(const Engine& e) { return {e.ownedLineCount, model::kFirstOwnedLineSlot, -1}; }
Section OwnedCircles(const Engine& e) { return {e.ownedYuanCount, model::kFirstOwnedCircleSlot, -1}; }

template <class Rec, class Fields>
void WriteSection(Writer& w, const std::array<std::unique_ptr<Rec>, model::kTableSize>& pool, Section s,
                  Fields fields) {
  for (int i = 0; i < s.count; ++i) fields(w, *pool[s.first + s.step * i]);
}

// Reads each record into a new one and stores it once complete; `stored` counts the stored records.
template <class Rec, class Fields>
bool ReadSection(Reader& r, std::array<std::unique_ptr<Rec>, model::kTableSize>& pool, Section s, int& stored,
                 Fields fields) {
  for (int i = 0; i < s.count; ++i) {
    auto rec = std::make_unique<Rec>();
    if (!fields(r, *rec)) return false;
    pool[s.first + s.step * i] = std::move(rec);
    ++stored;
  }
  return true;
}

// Records of a table that the document holds; -1 for a type code with no table.
int RecordCount(const Engine& e, int type) {
  switch (type) {
    case model::otPoint:
      return e.dotCount;
    case model::otLine:
      return e.lineCount;
    case model::otPlane:
      return e.mianCount;
    case model::otCircle:
      return e.yuanCount;
    case model::otSolid:
      return e.yuanzuiCount;
    case model::otSphere:
      return e.qiuCount;
    case model::otDevice:
      return e.fxblCount;
    default:
      return -1;
  }
}

// Both type codes of the entry name a record within its table's count.
bool LogEntryFits(const Engine& e, const Engine::LogEntry& l) {
  return l.slot >= 0 && l.slot < RecordCount(e, l.drawType) && l.slot < RecordCount(e, l.recalcType);
}

// A text variable is one that reads a text attribute (not x, y, z or the visibility v).
int DerivedValueType(const Engine::bl& b) {
  const bool number = b.source != model::vsAttribute || b.attribute == "x" || b.attribute == "y" ||
                      b.attribute == "z" || b.attribute == "v";
  return number ? model::vtNumber : model::vtString;
}

// How many records of each table there are: those the reset left (the variable "t" and the two
// event programs) or those read completely, and the log entries read.
struct Present {
  int log = 0, dots = 0, lines = 0, ownedLines = 0, mians = 0, yuans = 0, ownedYuans = 0, yuanzuis = 0,
      qius = 0, fxbls = 0, vars = 0, cxs = 0;
};

Present PresentIn(const Engine& e) {
  return {0,           e.dotCount,  e.lineCount,      e.ownedLineCount,
          e.mianCount, e.yuanCount, e.ownedYuanCount, e.yuanzuiCount,
          e.qiuCount,  e.fxblCount, e.vars.count,     e.cxCount};
}

// After a failed read: every count to the records present, and the log without the entries that
// name others.
void KeepWhatWasRead(Engine& e, const Present& before, const Present& read) {
  e.dotCount = std::max(before.dots, read.dots);
  e.lineCount = std::max(before.lines, read.lines);
  e.ownedLineCount = std::max(before.ownedLines, read.ownedLines);
  e.mianCount = std::max(before.mians, read.mians);
  e.yuanCount = std::max(before.yuans, read.yuans);
  e.ownedYuanCount = std::max(before.ownedYuans, read.ownedYuans);
  e.yuanzuiCount = std::max(before.yuanzuis, read.yuanzuis);
  e.qiuCount = std::max(before.qius, read.qius);
  e.fxblCount = std::max(before.fxbls, read.fxbls);
  e.vars.count = std::max(before.vars, read.vars);
  e.cxCount = std::max(before.cxs, read.cxs);
  const auto end = std::remove_if(e.BuildLog.begin(), e.BuildLog.begin() + read.log,
                                  [&e](const Engine::LogEntry& l) { return !LogEntryFits(e, l); });
  e.buildLogCount = int(end - e.BuildLog.begin());
}

// Reads lines 2 on; `read` follows what has been read completely.
bool ReadDocument(Reader& r, Engine& e, const Format& format, Present& read) {
  if (!Settings(r, e)) return false;
  for (int i = 0; i < e.buildLogCount; ++i) {
    Engine::LogEntry l = e.BuildLog[i];  // `reserved` is not in the document
    if (!LogFields(r, l) || !LogEntryFits(e, l)) return false;
    e.BuildLog[i] = l;
    read.log = i + 1;
  }

  const auto dot = [](Reader& io, Engine::dot& d) { return DotFields(io, d); };
  const auto line = [](Reader& io, Engine::line& l) { return LineFields(io, l); };
  const auto yuan = [](Reader& io, Engine::yuan& y) { return YuanFields(io, y); };
  const auto fxbl = [&e](Reader& io, Engine::fxbl& f) {
    if (!FxblFields(io, f)) return false;
    if (f.kind == model::dkTextBox) f.text = UnescapeBreaks(f.text);
    // -1, or 200 + the index of one of the document's variables.
    return f.boundVar == -1 || (f.boundVar >= 200 && f.boundVar < 200 + e.vars.count);
  };
  if (!(ReadSection(r, e.dotPool, Ordinary(e.dotCount), read.dots, dot) &&
        ReadSection(r, e.linePool, Ordinary(e.lineCount), read.lines, line) &&
        ReadSection(r, e.linePool, OwnedLines(e), read.ownedLines, line) &&
        ReadSection(r, e.mianPool, Ordinary(e.mianCount), read.mians,
                    [](Reader& io, Engine::mian& m) { return MianFields(io, m); }) &&
        ReadSection(r, e.yuanPool, Ordinary(e.yuanCount), read.yuans, yuan) &&
        ReadSection(r, e.yuanPool, OwnedCircles(e), read.ownedYuans, yuan) &&
        ReadSection(r, e.yuanzuiPool, Ordinary(e.yuanzuiCount), read.yuanzuis,
                    [](Reader& io, Engine::yuanzui& s) { return YuanzuiFields(io, s); }) &&
        ReadSection(r, e.qiuPool, Ordinary(e.qiuCount), read.qius,
                    [](Reader& io, Engine::qiu& q) { return QiuFields(io, q); }) &&
        ReadSection(r, e.fxblPool, Ordinary(e.fxblCount), read.fxbls, fxbl)))
    return false;

  // Variables sit in the table itself; the fields the document does not hold keep their values,
  // but the value type follows from the variable's source.
  for (int i = 0; i < e.vars.count; ++i) {
    Engine::bl b = e.vars.items[i];
    if (!BlFields(r, b)) return false;
    b.valueType = DerivedValueType(b);
    e.vars.items[i] = std::move(b);
    read.vars = i + 1;
  }
  // Every program is read into a new record: after the editor's reset, programs 0 and 1 replace
  // its event programs, which the document holds whole; after a player's, the table holds
  // exactly the document's programs.
  if (!ReadSection(r, e.cxPool, Ordinary(e.cxCount), read.cxs,
                   [](Reader& io, Engine::cx& c) { return CxFields(io, c); }))
    return false;

  if (!format.descriptionLine) return true;  // whatever follows the programs is not read
  std::string description;
  if (!r.Text(description)) return false;
  e.description.SetText(DescriptionText(description));
  return true;
}

}  // namespace

void SaveToStrings(const Engine& e, core::TStringList& list, const Format& format) {
  list.Clear();
  Writer w(list);
  w.Text(kDocumentHeader);
  w.Text(kDocumentVersion);
  Settings(w, e);
  for (int i = 0; i < e.buildLogCount; ++i) LogFields(w, e.BuildLog[i]);

  const auto dot = [](Writer& io, const Engine::dot& d) { return DotFields(io, d); };
  const auto line = [](Writer& io, const Engine::line& l) { return LineFields(io, l); };
  const auto yuan = [](Writer& io, const Engine::yuan& y) { return YuanFields(io, y); };
  WriteSection(w, e.dotPool, Ordinary(e.dotCount), dot);
  WriteSection(w, e.linePool, Ordinary(e.lineCount), line);
  WriteSection(w, e.linePool, OwnedLines(e), line);
  WriteSection(w, e.mianPool, Ordinary(e.mianCount),
               [](Writer& io, const Engine::mian& m) { return MianFields(io, m); });
  WriteSection(w, e.yuanPool, Ordinary(e.yuanCount), yuan);
  WriteSection(w, e.yuanPool, OwnedCircles(e), yuan);
  WriteSection(w, e.yuanzuiPool, Ordinary(e.yuanzuiCount),
               [](Writer& io, const Engine::yuanzui& s) { return YuanzuiFields(io, s); });
  WriteSection(w, e.qiuPool, Ordinary(e.qiuCount),
               [](Writer& io, const Engine::qiu& q) { return QiuFields(io, q); });
  WriteSection(w, e.fxblPool, Ordinary(e.fxblCount),
               [](Writer& io, const Engine::fxbl& f) { return FxblFields(io, f); });
  for (int i = 0; i < e.vars.count; ++i) BlFields(w, e.vars.items[i]);
  WriteSection(w, e.cxPool, Ordinary(e.cxCount),
               [](Writer& io, const Engine::cx& c) { return CxFields(io, c); });
  if (format.descriptionLine) w.Text(DescriptionLine(e.description));
}

bool OpenFromStrings(Engine& e, const core::TStringList& list, const Format& format) {
  LineCursor cursor{list, 2};  // lines 0 and 1 are the header and the version
  Reader r(cursor, format.pluginCounter);
  const Present before = PresentIn(e);
  Present read;
  if (ReadDocument(r, e, format, read)) return true;
  KeepWhatWasRead(e, before, read);
  return false;
}

DocumentCheck CheckHeader(const core::TStringList& list) {
  if (list.Count() >= 1 && list[0] != kDocumentHeader) return DocumentCheck::badHeader;
  int32_t version = 0;
  if (list.Count() >= 2 && core::ParseInt(list[1], version) && version > kNewestVersion)
    return DocumentCheck::newerVersion;
  return DocumentCheck::ok;
}

bool LoadDocument(Engine& e, const core::TStringList& list, bool checkHeader, const Format& format) {
  int32_t version = 0;
  if (checkHeader &&
      (CheckHeader(list) != DocumentCheck::ok || list.Count() < 2 || !core::ParseInt(list[1], version)))
    return false;

  // The fresh model: fixed objects for line 13's visibility, the reset's variable "t" (and, after
  // the editor's reset, its event programs) to be filled.
  auto fresh = std::make_unique<Engine>();
  fresh->CreateFixedObjects();
  model::clearqj(*fresh, format.reset);
  if (!OpenFromStrings(*fresh, list, format)) return false;

  model::clearqj(e, format.reset);
  e.TakeDocumentFrom(*fresh);
  return true;
}

// --- Records of the sections --------------------------------------------------------------------

namespace {

template <class Rec>
void WriteRecord(core::TStringList& list, const Rec& r, bool (*fields)(Writer&, const Rec&)) {
  Writer w(list);
  fields(w, r);
}

template <class Rec>
bool ReadRecord(LineCursor& cursor, Rec& r, bool (*fields)(Reader&, Rec&)) {
  Reader reader(cursor);
  return fields(reader, r);
}

}  // namespace

void WriteLogEntry(core::TStringList& list, const Engine::LogEntry& l) { WriteRecord(list, l, LogFields); }
void WriteDotRecord(core::TStringList& list, const Engine::dot& d) { WriteRecord(list, d, DotFields); }
void WriteLineRecord(core::TStringList& list, const Engine::line& l) { WriteRecord(list, l, LineFields); }
void WriteMianRecord(core::TStringList& list, const Engine::mian& m) { WriteRecord(list, m, MianFields); }
void WriteYuanRecord(core::TStringList& list, const Engine::yuan& y) { WriteRecord(list, y, YuanFields); }
void WriteYuanzuiRecord(core::TStringList& list, const Engine::yuanzui& s) { WriteRecord(list, s, YuanzuiFields); }
void WriteQiuRecord(core::TStringList& list, const Engine::qiu& q) { WriteRecord(list, q, QiuFields); }

bool ReadLogEntry(LineCursor& cursor, Engine::LogEntry& l) { return ReadRecord(cursor, l, LogFields); }
bool ReadDotRecord(LineCursor& cursor, Engine::dot& d) { return ReadRecord(cursor, d, DotFields); }
bool ReadLineRecord(LineCursor& cursor, Engine::line& l) { return ReadRecord(cursor, l, LineFields); }
bool ReadMianRecord(LineCursor& cursor, Engine::mian& m) { return ReadRecord(cursor, m, MianFields); }
bool ReadYuanRecord(LineCursor& cursor, Engine::yuan& y) { return ReadRecord(cursor, y, YuanFields); }
bool ReadYuanzuiRecord(LineCursor& cursor, Engine::yuanzui& s) { return ReadRecord(cursor, s, YuanzuiFields); }
bool ReadQiuRecord(LineCursor& cursor, Engine::qiu& q) { return ReadRecord(cursor, q, QiuFields); }

bool ReadCount(LineCursor& cursor, int& v, int max) {
  Reader r(cursor);
  return r.Count(v, max);
}

std::string DescriptionLine(const core::TStringList& description) { return EscapeBreaks(description.Text()); }
std::string DescriptionText(std::string_view line) { return UnescapeBreaks(line); }

std::string DocumentFileText(const Engine& e) {
  core::TStringList list;
  SaveToStrings(e, list);
  return list.Text();
}

bool SaveDocumentFile(const Engine& e, const std::string& path) {
  return core::WriteFileReplacing(path, DocumentFileText(e));
}

}  // namespace document
