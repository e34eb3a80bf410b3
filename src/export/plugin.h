// Drawing plug-ins: the geometric part of a document (points, lines, planes, circles, solids of
// revolution and spheres with their log entries, and the description) saved as a qvc file, and
// added to another document under suffixed names.
//
// A plug-in file is GBK text, one value a line: the document header, "2", the description line,
// the counts P, L, OL, F, C, OC, S, Sp, the number m of log entries, the m entries, then the record
// sections in that order, every record written as the document writes it. Owned lines and circles
// keep their slots' order (996, 995, ... and 999, 998, ...); the insertion tells them from
// ordinary ones by a slot of 500 or above.
#pragma once
#include <string>
#include <vector>

#include "model/engine.h"
#include "platform/core/strings.h"

namespace exports {

// The plug-in folder beside the programs, and its files' extension.
inline constexpr const char* kPluginFolder = "插件";
inline constexpr const char* kPluginExt = "qvc";
// The insertion's refusals: a file that is short, holds text where a number belongs or breaks the
// format's rules; a plug-in that does not fit the document's tables or log.
inline constexpr const char* kPluginOpenFailed = "打开文件失败";
inline constexpr const char* kPluginTooBig = "器件用完了";

// The plug-in file of the document in `e` into `list` (emptied first): the log entries whose
// drawType is 6 or less, in log order, and every record of the six kinds. Reads `e` only.
void SavePluginToStrings(const model::Engine& e, core::TStringList& list);
// The same written to `path` (GBK, CR LF) through a temporary file and a rename; false when it
// could not be written.
bool SavePluginFile(const model::Engine& e, const std::string& path);

// A plug-in read whole and checked, before anything of it reaches a document. The records are in
// file order: owned lines for slots 996, 995, ..., owned circles for 999, 998, ...
struct StagedPlugin {
  std::vector<model::Engine::LogEntry> log;
  std::vector<model::Engine::dot> dots;
  std::vector<model::Engine::line> lines, ownedLines;
  std::vector<model::Engine::mian> mians;
  std::vector<model::Engine::yuan> yuans, ownedYuans;
  std::vector<model::Engine::yuanzui> yuanzuis;
  std::vector<model::Engine::qiu> qius;
};

// Reads a plug-in's lines from line 3 on (lines 0 to 2 are not looked at) with the document's
// record readers. False for a malformed plug-in: a missing line, text where a number belongs, a
// value the document reader refuses, a count beyond the format (at most 500 ordinary lines and
// circles below slot 500, owned ones from slot 996 or 999 down to 500), or a log entry whose two
// type codes differ or whose slot names no record of the plug-in. Lines after the last record
// are not looked at.
bool ReadPlugin(const core::TStringList& list, StagedPlugin& out);

// Whether the plug-in fits the document: every point, line and circle can still get a fresh label
// name, the tables keep their reserved slots and the log its capacity.
bool PluginFits(const model::Engine& e, const StagedPlugin& p);

// Where a log entry's slot goes in a document with e's counts, by its recalcType: points, planes,
// solids and spheres after the document's own; lines and circles below 500 after the ordinary
// ones, from 500 on below the document's owned ones.
int ShiftedLogSlot(const model::Engine& e, int recalcType, int slot);

// Adds a plug-in that fits (PluginFits) to the document: the log entries of ordinary objects with
// their slots shifted (entries naming owned lines or circles are left out: those objects are
// recomputed with their solid or sphere, and a document names no owned slot in its log), every
// record in the next slot of its kind, its own name and the references to other records of the
// plug-in suffixed with "_cj" and pluginCounter, the labels of points, lines and circles from
// fresh names of the document (owned lines and circles keep theirs). Then pluginCounter and
// modifiedCount rise by one. The selection stays; nothing is recomputed or drawn.
void InsertPlugin(model::Engine& e, const StagedPlugin& p);

enum class PluginInsert { inserted, malformed, tooBig };
// Reads, checks and inserts a plug-in's lines: all of it, or (malformed, tooBig) nothing.
PluginInsert InsertPluginLines(model::Engine& e, const core::TStringList& list);

}  // namespace exports
