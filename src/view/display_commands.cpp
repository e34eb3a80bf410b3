/*
 * Changes how the model's objects look by writing fields of their records. The selection is a list
 * of kind and index entries; ForSelectedAny turns each into a typed record, and the two narrower
 * walks filter its records by type at compile time. Style commands also keep the engine's defaults
 * for new objects, which can change even when nothing is selected. All commands that mark a
 * modification share modifiedCount: some raise it on every call, others go through Assign and
 * CountIf and raise it when a field really took a new value.
 */
#include "view/display_commands.h"

#include <type_traits>

#include "model/lookup.h"
#include "model/recalc.h"
#include "platform/core/numtext.h"
#include "platform/draw/types.h"

namespace view {

using model::Engine;
using model::RecordAt;

namespace {

// Runs f on the record of every selected entry, whatever its kind.
template <class F>
void ForSelectedAny(Engine& e, F f) {
  // The bound is read again on each round, so f must leave selCount and selList alone.
  for (int i = 0; i < e.selCount; ++i) {
    const Engine::SelEntry s = e.selList[static_cast<size_t>(i)];
    // The generic lambda is compiled for all seven pools, so f must compile for every record type,
    // or discard the unfit ones with if constexpr as the two walks below do.
    auto visit = [&](auto& pool) {
      // An entry for which RecordAt finds no record is passed over.
      if (auto* r = RecordAt(pool, s.index)) f(*r);
    };
    switch (s.type) {
      case model::otPoint:
        visit(e.dotPool);
        break;
      case model::otLine:
        visit(e.linePool);
        break;
      case model::otPlane:
        visit(e.mianPool);
        break;
      case model::otCircle:
        visit(e.yuanPool);
        break;
      case model::otSolid:
        visit(e.yuanzuiPool);
        break;
      case model::otSphere:
        visit(e.qiuPool);
        break;
      case model::otDevice:
        visit(e.fxblPool);
        break;
      default:
        break;
    }
  }
}

// Runs f on the record of every selected entry of the labelled kinds (points, lines, circles).
template <class F>
void ForSelectedLabelled(Engine& e, F f) {
  ForSelectedAny(e, [&](auto& r) {
    // The test is made on the type, not on a value: for a record without a labelShown field the
    // call is discarded, so f may use label fields that other kinds lack.
    if constexpr (requires { r.labelShown; }) f(r);
  });
}

// Runs f on the record of every selected entry of one kind.
template <class Record, class F>
void ForSelectedOf(Engine& e, F f) {
  ForSelectedAny(e, [&](auto& r) {
    // Only an exact type match reaches f, which can therefore take a plain Record& and use fields
    // of that kind alone.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r)>, Record>) f(r);
  });
}

// Runs f on the records in slots 0 to count - 1. Slots may be empty and are skipped, and the walk
// stops at kTableSize even if count is larger.
template <class Pool, class F>
void ForOrdinary(Pool& pool, int count, F f) {
  for (int i = 0; i < count && i < model::kTableSize; ++i)
    if (auto* r = pool[static_cast<size_t>(i)].get()) f(*r);
}

// Sets a field and reports whether it changed.
template <class T, class V>
bool Assign(T& field, const V& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Adds one for the whole command, however many records changed.
void CountIf(Engine& e, bool changed) {
  if (changed) ++e.modifiedCount;
}

}  // namespace

SelectionSummary SummariseSelection(const Engine& e) {
  SelectionSummary s;
  s.count = e.selCount;
  for (int i = 0; i < e.selCount; ++i) {
    const int type = e.selList[static_cast<size_t>(i)].type;
    s.point |= type == model::otPoint;
    s.line |= type == model::otLine;
    s.circle |= type == model::otCircle;
  }
  // With no entry or several, `only` keeps its default value, so check count before using it.
  if (e.selCount == 1) s.only = e.selList[0];
  return s;
}

// ---- labels ----------------------------------------------------------------------------------

void SetSelectionLabelsShown(Engine& e, int shown) {
  ForSelectedLabelled(e, [shown](auto& r) { r.labelShown = shown; });
  ++e.modifiedCount;
}

void SetAllLabelsShown(Engine& e, int shown) {
  auto set = [shown](auto& r) { r.labelShown = shown; };
  ForOrdinary(e.dotPool, e.dotCount, set);
  ForOrdinary(e.linePool, e.lineCount, set);
  ForOrdinary(e.yuanPool, e.yuanCount, set);
  ++e.modifiedCount;
}

bool SelectedLabel(const Engine& e, std::string& text, std::string& sub) {
  // This checks the entry's kind only; its record may still be absent, which is what `found`
  // reports.
  if (!SummariseSelection(e).OnlyOneLabelled()) return false;
  bool found = false;
  // The walk takes a mutable engine, hence the cast; the lambda receives each record as const and
  // only copies its texts out.
  ForSelectedLabelled(const_cast<Engine&>(e), [&](const auto& r) {
    text = r.labelText;
    sub = r.labelSub;
    found = true;
  });
  return found;
}

bool SetSelectedLabel(Engine& e, const std::string& text, const std::string& sub) {
  if (!SummariseSelection(e).OnlyOneLabelled()) return false;
  bool found = false;
  ForSelectedLabelled(e, [&](auto& r) {
    r.labelText = text;
    r.labelSub = sub;
    found = true;
  });
  if (found) ++e.modifiedCount;
  return found;
}

// ---- visibility --------------------------------------------------------------------------------

void HideSelection(Engine& e) {
  ForSelectedAny(e, [](auto& r) { r.visible = 0; });
  // Emptied after the walk, which is bounded by selCount; clearing it first would hide nothing.
  e.selCount = 0;
  ++e.modifiedCount;
}

void ShowAll(Engine& e) {
  ++e.modifiedCount;
  auto show = [](auto& r) { r.visible = 1; };
  ForOrdinary(e.dotPool, e.dotCount, show);
  ForOrdinary(e.linePool, e.lineCount, show);
  ForOrdinary(e.mianPool, e.mianCount, show);
  ForOrdinary(e.yuanPool, e.yuanCount, show);
  ForOrdinary(e.yuanzuiPool, e.yuanzuiCount, show);
  ForOrdinary(e.qiuPool, e.qiuCount, show);
  ForOrdinary(e.fxblPool, e.fxblCount, show);
  // The owned lines fill downward from kFirstOwnedLineSlot, the owned circles from the top.
  for (int i = 0; i < e.ownedLineCount; ++i)
    if (auto* l = RecordAt(e.linePool, model::kFirstOwnedLineSlot - i)) l->visible = 1;
  for (int i = 0; i < e.ownedYuanCount; ++i)
    if (auto* y = RecordAt(e.yuanPool, model::kFirstOwnedCircleSlot - i)) y->visible = 1;
}

void SetSelectionAuxLines(Engine& e, int shown) {
  ForSelectedOf<Engine::dot>(e, [shown](Engine::dot& d) { d.auxLinesShown = shown; });
  ++e.modifiedCount;
}

void SetProjection(Engine& e, int projection) {
  // Stored before the recalculation, which is handed the projection only through the engine.
  e.projection = projection;
  model::RecalcModel(e, 1);
}

// ---- line form, width, point form, arrowheads ---------------------------------------------------

const std::array<const char*, 6> kLineFormTexts = {"自动",     "实线",       "虚线(点)",
                                                   "虚线(划)", "虚线(点划)", "虚线(点点划)"};
const std::array<const char*, 2> kPointFormTexts = {"空心点", "实心点"};

int LineFormFromText(std::string_view text) {
  // The position in the table is the form's value, so the order of the texts must not change: "实线"
  // gives 1 and "虚线(点划)" gives 4. The text must match exactly.
  for (size_t i = 0; i < kLineFormTexts.size(); ++i)
    if (text == kLineFormTexts[i]) return static_cast<int>(i);
  return -1;
}

int PointFormFromText(std::string_view text) {
  for (size_t i = 0; i < kPointFormTexts.size(); ++i)
    if (text == kPointFormTexts[i]) return static_cast<int>(i);
  // 0 is a valid form, so failure needs -1. Callers must test for it, because SetPointForm stores
  // whatever it is given.
  return -1;
}

bool LineWidthFromText(std::string_view text, int& width) {
  int32_t value = 0;
  // Parsed into a local first, so a refused text such as "0" or "11" leaves the caller's width as
  // it was.
  if (!core::ParseInt(text, value) || value < 1 || value > 10) return false;
  width = value;
  return true;
}

void SetLineForm(Engine& e, int form) {
  e.curLineForm = form;
  bool changed = false;
  // The |= calls Assign for every record; a short-circuiting || would stop writing after the first
  // change.
  ForSelectedOf<Engine::line>(e, [&](Engine::line& l) { changed |= Assign(l.lineForm, form); });
  CountIf(e, changed);
}

void SetLineWidth(Engine& e, int width) {
  e.curLineWidth = width;
  bool changed = false;
  ForSelectedOf<Engine::line>(e, [&](Engine::line& l) { changed |= Assign(l.width, width); });
  CountIf(e, changed);
}

void SetPointForm(Engine& e, int form) {
  e.curPointForm = form;
  bool changed = false;
  ForSelectedOf<Engine::dot>(e, [&](Engine::dot& d) { changed |= Assign(d.pointForm, form); });
  CountIf(e, changed);
}

void SetSelectionArrow(Engine& e, bool end, int shown) {
  // The conditional yields the field itself, not a copy, so the assignment writes the chosen
  // arrowhead.
  ForSelectedOf<Engine::line>(e, [&](Engine::line& l) { (end ? l.endArrow : l.startArrow) = shown; });
  ++e.modifiedCount;
}

// ---- fonts -------------------------------------------------------------------------------------

model::FontStyles WithWeight(model::FontStyles current, model::FontStyles weight) {
  // Bold and italic come from weight alone: underlined bold with an italic weight becomes
  // underlined italic, and a weight without either bit clears both.
  return static_cast<model::FontStyles>((current & (model::fsUnderline | model::fsStrikeOut)) |
                                        (weight & (model::fsBold | model::fsItalic)));
}

model::FontStyles Toggled(model::FontStyles current, model::FontStyles attribute) {
  // Exclusive or flips the given bit, so applying the same attribute twice restores the style.
  return static_cast<model::FontStyles>(current ^ attribute);
}

void SetLabelFontSize(Engine& e, int size) {
  e.labelFontSize = size;
  ForSelectedLabelled(e, [size](auto& r) { r.labelFontSize = size; });
  // Counts even when no labelled object is selected or the size is the same, unlike
  // SetLabelFontStyle below.
  ++e.modifiedCount;
}

void SetLabelFontStyle(Engine& e, model::FontStyles style) {
  e.labelFontStyle = style;
  bool changed = false;
  ForSelectedLabelled(e, [&](auto& r) { changed |= Assign(r.labelFontStyle, style); });
  CountIf(e, changed);
}

void ApplyLabelFontName(Engine& e) {
  bool changed = false;
  // Reads the default name without changing it, so a selection already using that font leaves the
  // modified count alone.
  ForSelectedLabelled(e, [&](auto& r) { changed |= Assign(r.labelFontName, e.labelFontName); });
  CountIf(e, changed);
}

void SetLabelFontName(Engine& e, const std::string& name) {
  e.labelFontName = name;
  ForSelectedLabelled(e, [&](auto& r) { r.labelFontName = name; });
  ++e.modifiedCount;
}

void SetDeviceFontSize(Engine& e, int size) {
  ++e.modifiedCount;
  e.deviceFontSize = size;
  // Only device records are touched; selected points, lines and circles keep their label size.
  ForSelectedOf<Engine::fxbl>(e, [size](Engine::fxbl& f) { f.fontSize = size; });
}

void SetDeviceFontStyle(Engine& e, model::FontStyles style) {
  e.deviceFontStyle = style;
  bool changed = false;
  ForSelectedOf<Engine::fxbl>(e, [&](Engine::fxbl& f) { changed |= Assign(f.fontStyle, style); });
  CountIf(e, changed);
}

void ApplyDeviceFontName(Engine& e) {
  bool changed = false;
  ForSelectedOf<Engine::fxbl>(e, [&](Engine::fxbl& f) { changed |= Assign(f.fontName, e.deviceFontName); });
  CountIf(e, changed);
}

void SetDeviceFontName(Engine& e, const std::string& name) {
  e.deviceFontName = name;
  ForSelectedOf<Engine::fxbl>(e, [&](Engine::fxbl& f) { f.fontName = name; });
  ++e.modifiedCount;
}

// ---- colour --------------------------------------------------------------------------------------

void SetColor(Engine& e, uint32_t color) {
  ++e.modifiedCount;
  // The default colour changes only here; with a selection the function goes on to the records
  // instead.
  if (e.selCount == 0) {
    e.curColor = color;
    return;
  }
  // Records hold the colour as three separate fields: 0x0000FF becomes red 255, green 0 and blue
  // 0. All seven kinds must have these fields for this to compile.
  ForSelectedAny(e, [color](auto& r) {
    r.colorR = draw::GetRValue(color);
    r.colorG = draw::GetGValue(color);
    r.colorB = draw::GetBValue(color);
  });
}

}  // namespace view
