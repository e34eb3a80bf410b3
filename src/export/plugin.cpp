#include "export/plugin.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "document/document.h"
#include "model/names.h"
#include "platform/core/files.h"
#include "platform/core/numtext.h"

namespace exports {

namespace {

using model::Engine;

// The insertion tells owned lines and circles from ordinary ones by their slot.
constexpr int kFirstOwnedSlot = 500;
// What the format holds: ordinary lines and circles below slot 500, owned ones from the top of
// their region down to slot 500.
constexpr int kMaxOrdinaryLines = kFirstOwnedSlot;
constexpr int kMaxOrdinaryCircles = kFirstOwnedSlot;
constexpr int kMaxOwnedLines = model::kFirstOwnedLineSlot - kFirstOwnedSlot + 1;
constexpr int kMaxOwnedCircles = model::kFirstOwnedCircleSlot - kFirstOwnedSlot + 1;
// The drawing types a plug-in keeps: the six geometric kinds (text boxes and buttons are 10).
constexpr int kLastGeometricType = model::otSphere;
// The counts of points, lines and circles at which the name generators refuse; every added point,
// line and circle takes a fresh label name.
constexpr int kDotNameLimit = 994;
constexpr int kLineNameLimit = 996;
constexpr int kYuanNameLimit = 996;

// --- Saving -------------------------------------------------------------------------------------

template <class Rec, class Write>
void WriteRecords(core::TStringList& list, const std::array<std::unique_ptr<Rec>, model::kTableSize>& pool,
                  int count, int first, int step, Write write) {
  for (int i = 0; i < count; ++i) write(list, *pool[static_cast<size_t>(first + step * i)]);
}

// --- Reading ------------------------------------------------------------------------------------

template <class Rec, class Read>
bool ReadRecords(document::LineCursor& cursor, int count, std::vector<Rec>& out, Read read) {
  out.assign(static_cast<size_t>(count), Rec{});
  for (Rec& r : out)
    if (!read(cursor, r)) return false;
  return true;
}

// The slot of an ordinary record of a kind with `count` records, or of an owned one in the region
// that fills down from `top` with `owned` records.
bool NamesOrdinary(int slot, int count) { return slot >= 0 && slot < count; }
bool NamesOwned(int slot, int top, int owned) { return slot <= top && slot > top - owned; }

// The entry names a record of the plug-in by its one type code; lines and circles below slot 500
// are ordinary, from 500 on owned.
bool LogEntryNamesRecord(const StagedPlugin& p, const Engine::LogEntry& l) {
  if (l.drawType != l.recalcType) return false;
  const auto count = [](const auto& records) { return static_cast<int>(records.size()); };
  switch (l.recalcType) {
    case model::otPoint: return NamesOrdinary(l.slot, count(p.dots));
    case model::otLine:
      return l.slot < kFirstOwnedSlot ? NamesOrdinary(l.slot, count(p.lines))
                                      : NamesOwned(l.slot, model::kFirstOwnedLineSlot, count(p.ownedLines));
    case model::otPlane: return NamesOrdinary(l.slot, count(p.mians));
    case model::otCircle:
      return l.slot < kFirstOwnedSlot ? NamesOrdinary(l.slot, count(p.yuans))
                                      : NamesOwned(l.slot, model::kFirstOwnedCircleSlot, count(p.ownedYuans));
    case model::otSolid: return NamesOrdinary(l.slot, count(p.yuanzuis));
    case model::otSphere: return NamesOrdinary(l.slot, count(p.qius));
    default: return false;
  }
}

bool NamesOwnedRecord(const Engine::LogEntry& l) {
  return (l.recalcType == model::otLine || l.recalcType == model::otCircle) && l.slot >= kFirstOwnedSlot;
}

// --- Inserting ----------------------------------------------------------------------------------

// The names a reference field keeps unsuffixed: the empty name, and the fixed objects and the
// owned lines' end marker where the field can name them.
using Kept = std::span<const std::string_view>;
constexpr std::string_view kKeepEmpty[] = {""};
constexpr std::string_view kKeepOrigin[] = {"", "原点"};
constexpr std::string_view kKeepEnds[] = {"", "原点", "自动"};
constexpr std::string_view kKeepFixed[] = {"", "原点", "坐标轴X", "坐标轴Y", "坐标轴Z", "LS面", "XY面", "XZ面", "YZ面"};

class Renamer {
 public:
  explicit Renamer(const Engine& e) : suffix_("_cj" + core::IntToStr(e.pluginCounter)) {}
  void Own(std::string& name) const { name += suffix_; }
  void Ref(std::string& name, Kept kept) const {
    if (std::find(kept.begin(), kept.end(), name) == kept.end()) name += suffix_;
  }

 private:
  std::string suffix_;
};

// The label of a fresh name of the kind, drawn while the new record is not yet counted.
template <class Rec>
void FreshLabel(Engine& e, Rec& r, std::optional<std::string> (*next)(Engine&)) {
  if (const std::optional<std::string> name = next(e)) {
    r.labelText = model::LabelOfName(*name);
    r.labelSub = model::SubscriptOfName(*name);
  }
}

void Rename(const Renamer& n, Engine::dot& d) {
  n.Own(d.name);
  for (std::string* parent : {&d.parent1Name, &d.parent2Name, &d.parent3Name}) n.Ref(*parent, kKeepFixed);
}

void Rename(const Renamer& n, Engine::line& l) {
  n.Own(l.name);
  n.Ref(l.end1Name, kKeepEnds);
  n.Ref(l.end2Name, kKeepEnds);
  n.Ref(l.parent1Name, kKeepFixed);
  n.Ref(l.parent2Name, kKeepFixed);
}

void Rename(const Renamer& n, Engine::mian& m) {
  n.Own(m.name);
  for (int i = 0; i < std::clamp(m.vertexCount, 0, model::kMaxPlaneVertices); ++i)
    n.Ref(m.vertexNames[static_cast<size_t>(i)], kKeepOrigin);
}

void Rename(const Renamer& n, Engine::yuan& y) {
  n.Own(y.name);
  for (std::string* point : {&y.point1Name, &y.point2Name, &y.point3Name}) n.Ref(*point, kKeepOrigin);
}

void Rename(const Renamer& n, Engine::yuanzui& s) {
  n.Own(s.name);
  n.Ref(s.point1Name, kKeepOrigin);
  n.Ref(s.point2Name, kKeepOrigin);
  for (std::string* owned : {&s.axisLineName, &s.circle1Name, &s.circle2Name}) n.Ref(*owned, kKeepEmpty);
}

void Rename(const Renamer& n, Engine::qiu& q) {
  n.Own(q.name);
  n.Ref(q.point1Name, kKeepOrigin);
  n.Ref(q.point2Name, kKeepOrigin);
  for (std::string* owned : {&q.axisLineName, &q.circleName, &q.spareName}) n.Ref(*owned, kKeepEmpty);
}

// Each record of `records` into the next slot of its kind (counted by `count`, the slots going
// `step` from `first`), renamed, after `label` gave it its label; then counted.
template <class Rec, class Label>
void AddRecords(Engine& e, const Renamer& n, std::array<std::unique_ptr<Rec>, model::kTableSize>& pool,
                int& count, int first, int step, const std::vector<Rec>& records, Label label) {
  for (const Rec& staged : records) {
    auto r = std::make_unique<Rec>(staged);
    label(*r);
    Rename(n, *r);
    pool[static_cast<size_t>(first + step * count)] = std::move(r);
    ++count;
  }
}

constexpr auto kKeepLabel = [](auto&) {};

}  // namespace

void SavePluginToStrings(const Engine& e, core::TStringList& list) {
  list.Clear();
  list.Add(document::kDocumentHeader);
  list.Add(document::kDocumentVersion);
  list.Add(document::DescriptionLine(e.description));
  for (int count : {e.dotCount, e.lineCount, e.ownedLineCount, e.mianCount, e.yuanCount, e.ownedYuanCount,
                    e.yuanzuiCount, e.qiuCount})
    list.Add(core::IntToStr(count));
  const auto first = e.BuildLog.begin();
  const auto last = first + std::clamp(e.buildLogCount, 0, model::kLogCapacity);
  const auto geometric = [](const Engine::LogEntry& l) { return l.drawType <= kLastGeometricType; };
  list.Add(core::IntToStr(static_cast<int>(std::count_if(first, last, geometric))));
  for (auto l = first; l != last; ++l)
    if (geometric(*l)) document::WriteLogEntry(list, *l);

  WriteRecords(list, e.dotPool, e.dotCount, 0, 1, document::WriteDotRecord);
  WriteRecords(list, e.linePool, e.lineCount, 0, 1, document::WriteLineRecord);
  WriteRecords(list, e.linePool, e.ownedLineCount, model::kFirstOwnedLineSlot, -1, document::WriteLineRecord);
  WriteRecords(list, e.mianPool, e.mianCount, 0, 1, document::WriteMianRecord);
  WriteRecords(list, e.yuanPool, e.yuanCount, 0, 1, document::WriteYuanRecord);
  WriteRecords(list, e.yuanPool, e.ownedYuanCount, model::kFirstOwnedCircleSlot, -1,
               document::WriteYuanRecord);
  WriteRecords(list, e.yuanzuiPool, e.yuanzuiCount, 0, 1, document::WriteYuanzuiRecord);
  WriteRecords(list, e.qiuPool, e.qiuCount, 0, 1, document::WriteQiuRecord);
}

bool SavePluginFile(const Engine& e, const std::string& path) {
  core::TStringList list;
  SavePluginToStrings(e, list);
  return core::WriteFileReplacing(path, list.Text());
}

bool ReadPlugin(const core::TStringList& list, StagedPlugin& out) {
  document::LineCursor cursor{list, 3};  // after the header, the version and the description
  int dots = 0, lines = 0, ownedLines = 0, mians = 0, yuans = 0, ownedYuans = 0, yuanzuis = 0, qius = 0, m = 0;
  if (!(document::ReadCount(cursor, dots, model::kOriginSlot) &&
        document::ReadCount(cursor, lines, kMaxOrdinaryLines) &&
        document::ReadCount(cursor, ownedLines, kMaxOwnedLines) &&
        document::ReadCount(cursor, mians, model::kTempPlaneSlot) &&
        document::ReadCount(cursor, yuans, kMaxOrdinaryCircles) &&
        document::ReadCount(cursor, ownedYuans, kMaxOwnedCircles) &&
        document::ReadCount(cursor, yuanzuis, model::kTableSize) &&
        document::ReadCount(cursor, qius, model::kTableSize) &&
        document::ReadCount(cursor, m, model::kLogCapacity)))
    return false;
  StagedPlugin p;
  if (!(ReadRecords(cursor, m, p.log, document::ReadLogEntry) &&
        ReadRecords(cursor, dots, p.dots, document::ReadDotRecord) &&
        ReadRecords(cursor, lines, p.lines, document::ReadLineRecord) &&
        ReadRecords(cursor, ownedLines, p.ownedLines, document::ReadLineRecord) &&
        ReadRecords(cursor, mians, p.mians, document::ReadMianRecord) &&
        ReadRecords(cursor, yuans, p.yuans, document::ReadYuanRecord) &&
        ReadRecords(cursor, ownedYuans, p.ownedYuans, document::ReadYuanRecord) &&
        ReadRecords(cursor, yuanzuis, p.yuanzuis, document::ReadYuanzuiRecord) &&
        ReadRecords(cursor, qius, p.qius, document::ReadQiuRecord)))
    return false;
  // The entries are checked once every record is known.
  for (const Engine::LogEntry& l : p.log)
    if (!LogEntryNamesRecord(p, l)) return false;
  out = std::move(p);
  return true;
}

bool PluginFits(const Engine& e, const StagedPlugin& p) {
  const auto n = [](const auto& records) { return static_cast<int>(records.size()); };
  const int logEntries = static_cast<int>(
      std::count_if(p.log.begin(), p.log.end(), [](const Engine::LogEntry& l) { return !NamesOwnedRecord(l); }));
  return e.dotCount + n(p.dots) <= kDotNameLimit && e.lineCount + n(p.lines) <= kLineNameLimit &&
         e.CanAddLines(n(p.lines) + n(p.ownedLines)) && e.mianCount + n(p.mians) <= model::kTempPlaneSlot &&
         e.yuanCount + n(p.yuans) <= kYuanNameLimit && e.CanAddCircles(n(p.yuans) + n(p.ownedYuans)) &&
         e.yuanzuiCount + n(p.yuanzuis) <= model::kTableSize && e.qiuCount + n(p.qius) <= model::kTableSize &&
         e.buildLogCount + logEntries <= model::kLogCapacity;
}

int ShiftedLogSlot(const Engine& e, int recalcType, int slot) {
  switch (recalcType) {
    case model::otPoint: return slot + e.dotCount;
    case model::otLine: return slot < kFirstOwnedSlot ? slot + e.lineCount : slot - e.ownedLineCount;
    case model::otPlane: return slot + e.mianCount;
    case model::otCircle: return slot < kFirstOwnedSlot ? slot + e.yuanCount : slot - e.ownedYuanCount;
    case model::otSolid: return slot + e.yuanzuiCount;
    case model::otSphere: return slot + e.qiuCount;
    default: return slot;
  }
}

void InsertPlugin(Engine& e, const StagedPlugin& p) {
  // The log first: its slots shift by the counts from before the insertion.
  for (Engine::LogEntry l : p.log) {
    if (NamesOwnedRecord(l)) continue;
    l.slot = ShiftedLogSlot(e, l.recalcType, l.slot);
    e.BuildLog[static_cast<size_t>(e.buildLogCount++)] = l;
  }

  const Renamer n(e);
  const auto dotLabel = [&e](Engine::dot& d) { FreshLabel(e, d, model::NextDotName); };
  const auto lineLabel = [&e](Engine::line& l) { FreshLabel(e, l, model::NextLineName); };
  const auto yuanLabel = [&e](Engine::yuan& y) { FreshLabel(e, y, model::NextYuanName); };
  AddRecords(e, n, e.dotPool, e.dotCount, 0, 1, p.dots, dotLabel);
  AddRecords(e, n, e.linePool, e.lineCount, 0, 1, p.lines, lineLabel);
  AddRecords(e, n, e.linePool, e.ownedLineCount, model::kFirstOwnedLineSlot, -1, p.ownedLines, kKeepLabel);
  AddRecords(e, n, e.mianPool, e.mianCount, 0, 1, p.mians, kKeepLabel);
  AddRecords(e, n, e.yuanPool, e.yuanCount, 0, 1, p.yuans, yuanLabel);
  AddRecords(e, n, e.yuanPool, e.ownedYuanCount, model::kFirstOwnedCircleSlot, -1, p.ownedYuans, kKeepLabel);
  AddRecords(e, n, e.yuanzuiPool, e.yuanzuiCount, 0, 1, p.yuanzuis, kKeepLabel);
  AddRecords(e, n, e.qiuPool, e.qiuCount, 0, 1, p.qius, kKeepLabel);

  ++e.pluginCounter;
  ++e.modifiedCount;
}

PluginInsert InsertPluginLines(Engine& e, const core::TStringList& list) {
  StagedPlugin p;
  if (!ReadPlugin(list, p)) return PluginInsert::malformed;
  if (!PluginFits(e, p)) return PluginInsert::tooBig;
  InsertPlugin(e, p);
  return PluginInsert::inserted;
}

}  // namespace exports
