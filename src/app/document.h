// The courseware document: a list of GBK text lines, one value a line, whose positions alone say
// what each line holds. The editor saves and opens it as a qv3 file, run mode keeps an in-memory
// copy of it, the exports append it to the player stubs, and the players read it back.
#pragma once
#include <string>

#include "model/engine.h"
#include "platform/core/strings.h"

namespace app {

extern const char kDocumentHeader[];   // "Korvane-立体版  Quillex Lemrick Nomvero 2002"
extern const char kDocumentVersion[];  // "2"

// The whole document into `list` (emptied first). Reads the engine only.
void SaveToStrings(const model::Engine& e, core::TStringList& list);

// Reads a document from line 2 on into `e`, which must have just been reset (clearqj). False on the
// first missing/unconvertible line or out-of-range value; `e` is then consistent (no count larger than
// the records present, no log entry naming a record that was not read).
bool OpenFromStrings(model::Engine& e, const core::TStringList& list);

enum class DocumentCheck { ok, badHeader, newerVersion };  // lines 0 and 1
// badHeader: line 0 is there and is not kDocumentHeader ("文件格式不对"); newerVersion: line 1 is an
// integer above 2 ("这是更高版本的课件..."). Anything else is ok here: an empty list, a missing line
// 1 or a line 1 that is no integer is an unreadable document, which LoadDocument refuses
// ("打开文件失败").
DocumentCheck CheckHeader(const core::TStringList& list);

// Reads `list` into a fresh engine model and, only when the whole read succeeded, moves the document
// part of it into `e` (the previous document is untouched on failure). `checkHeader` false skips
// lines 0/1 (run mode's copy). Returns false on failure.
// On success `e` is first reset with clearqj (so its AfterReset hook runs, with the empty document)
// and then takes the read document with Engine::TakeDocumentFrom; the caller then mirrors the read
// settings in its windows (projection, 坐标显示, 标签显示, 点辅助线显示 and 四舍五入 checks),
// recomputes and redraws.
bool LoadDocument(model::Engine& e, const core::TStringList& list, bool checkHeader = true);

// Writes SaveToStrings's list as GBK with CR LF to `path` through a temporary file and a rename;
// false when the file could not be written (the old file is untouched).
bool SaveDocumentFile(const model::Engine& e, const std::string& path);

}  // namespace app
