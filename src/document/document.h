// The courseware document: a list of GBK text lines, one value a line, whose positions alone say
// what each line holds. The editor saves and opens it as a qv3 file, run mode keeps an in-memory
// copy of it, the exports append it to the player stubs, and the players read it back.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "model/engine.h"
#include "model/reset.h"
#include "platform/core/strings.h"

namespace document {

extern const char kDocumentHeader[];   // "Korvane-立体版  Quillex Lemrick Nomvero 2002"
extern const char kDocumentVersion[];  // "2"

// Where a program's reader and writer differ from the editor's; the defaults are the editor's.
// Every other line is the same in all of them, with the same checks.
struct Format {
  // The description line after the last program. The editor writes it, and its reader needs it
  // and reads it into Engine::description. The players write none (their list ends with the last
  // program) and read documents with or without it, never reading the line: after LoadDocument
  // their description is empty.
  bool descriptionLine = true;
  // The reset LoadDocument gives the fresh engine it reads into and the engine that takes the
  // document; a caller of OpenFromStrings resets with it too.
  model::ResetOptions reset;
  // The plug-in counter (line 39). A program that keeps no counter reads past its line unread.
  bool pluginCounter = true;
};
// The stand-alone player's reader and writer.
inline constexpr Format kPlayerFormat{.descriptionLine = false, .reset = model::kPlayerReset};
// The OpenGL player's reader: the stand-alone player's, without the plug-in counter.
inline constexpr Format kGlPlayerFormat{.descriptionLine = false, .reset = model::kPlayerReset, .pluginCounter = false};

// The whole document into `list` (emptied first). Reads the engine only.
void SaveToStrings(const model::Engine& e, core::TStringList& list, const Format& format = {});

// Reads a document from line 2 on into `e`, which must have just been reset (clearqj with
// format.reset). False on the first missing/unconvertible line or out-of-range value; `e` is then
// consistent (no count larger than the records present, no log entry naming a record that was not
// read).
bool OpenFromStrings(model::Engine& e, const core::TStringList& list, const Format& format = {});

enum class DocumentCheck { ok, badHeader, newerVersion };  // lines 0 and 1
// badHeader: line 0 is there and is not kDocumentHeader ("文件格式不对"); newerVersion: line 1 is an
// integer above 2 ("这是更高版本的课件..."). Anything else is ok here: an empty list, a missing line
// 1 or a line 1 that is no integer is an unreadable document, which LoadDocument refuses
// ("打开文件失败").
DocumentCheck CheckHeader(const core::TStringList& list);

// Reads `list` into a fresh engine model and, only when the whole read succeeded, moves the document
// part of it into `e` (the previous document is untouched on failure). `checkHeader` false skips
// lines 0/1 (run mode's copy, the stand-alone player). Returns false on failure.
// On success `e` is first reset with clearqj (so its AfterReset hook runs, with the empty document)
// and then takes the read document with Engine::TakeDocumentFrom; the caller then mirrors the read
// settings in its windows (projection, 坐标显示, 标签显示, 点辅助线显示 and 四舍五入 checks),
// recomputes and redraws.
bool LoadDocument(model::Engine& e, const core::TStringList& list, bool checkHeader = true,
                  const Format& format = {});

// The bytes of a document file: SaveToStrings's lines (description line included), GBK, each
// ending in CR LF.
std::string DocumentFileText(const model::Engine& e);

// Writes DocumentFileText to `path` through a temporary file and a rename; false when the file
// could not be written (the old file is untouched).
bool SaveDocumentFile(const model::Engine& e, const std::string& path);

// --- Records of the sections --------------------------------------------------------------------
// The drawing plug-in file holds the log entries and the geometric record sections of a document
// line for line, so it writes and reads them through these. A writer appends one record's lines to
// `list`. A reader reads one record from the cursor's line on, converting and checking every line
// as OpenFromStrings does, and moves the cursor past what it read; it returns false at the first
// missing or refused line, leaving the record partly filled.

struct LineCursor {
  const core::TStringList& list;
  size_t next;  // the index of the next line to read
};

void WriteLogEntry(core::TStringList& list, const model::Engine::LogEntry& l);  // word 0 is not written
void WriteDotRecord(core::TStringList& list, const model::Engine::dot& d);
void WriteLineRecord(core::TStringList& list, const model::Engine::line& l);  // ordinary or owned
void WriteMianRecord(core::TStringList& list, const model::Engine::mian& m);
void WriteYuanRecord(core::TStringList& list, const model::Engine::yuan& y);  // ordinary or owned
void WriteYuanzuiRecord(core::TStringList& list, const model::Engine::yuanzui& s);
void WriteQiuRecord(core::TStringList& list, const model::Engine::qiu& q);

bool ReadLogEntry(LineCursor& cursor, model::Engine::LogEntry& l);
bool ReadDotRecord(LineCursor& cursor, model::Engine::dot& d);
bool ReadLineRecord(LineCursor& cursor, model::Engine::line& l);
bool ReadMianRecord(LineCursor& cursor, model::Engine::mian& m);
bool ReadYuanRecord(LineCursor& cursor, model::Engine::yuan& y);
bool ReadYuanzuiRecord(LineCursor& cursor, model::Engine::yuanzui& s);
bool ReadQiuRecord(LineCursor& cursor, model::Engine::qiu& q);
// One count line: an integer from 0 to `max`, as the settings block reads its counts.
bool ReadCount(LineCursor& cursor, int& v, int max);

// The description line: the description's text with every line break written as "<HC>" (so each
// memo line ends in one), and the text a description line stands for, each "<HC>" a CR.
std::string DescriptionLine(const core::TStringList& description);
std::string DescriptionText(std::string_view line);

}  // namespace document
