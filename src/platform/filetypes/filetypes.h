// File types where they decide what may be opened: a file is judged by its content (Qt's MIME
// database, content matching), and by its name only to refuse more.
#pragma once
#include <string>

namespace filetypes {

// True when the file at `gbkPath` may be handed to the desktop's opener as a document: its content
// is a web page, plain text, PDF, a picture, sound, video or an office document (word processing,
// spreadsheet or presentation: OOXML, OpenDocument, the old binary formats, RTF). A zip or OLE
// container found by content counts as an office document only when the name says an office type.
// Refused whatever the name: desktop entries, scripts (any file beginning "#!" too), programs,
// shared libraries, installers and shortcuts; also refused when the type the name gives is one of
// those, or any other type that is no document (the opener may go by the name). A file that cannot
// be read, an empty one whose name gives no document type and unknown content are refused.
bool IsOpenableDocument(const std::string& gbkPath);

}  // namespace filetypes
