// The courseware document that a packaged program carries: a player stub's ELF image directly
// followed by the document's bytes, nothing between them. The players read it from their own file
// ("/proc/self/exe"), in memory: no temporary document file is made.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/strings.h"

namespace document {

// A document larger than this behind the image is refused, before any of it is read.
inline constexpr size_t kMaxAppendixBytes = size_t{64} << 20;

enum class AppendixRead {
  ok,          // `lines` holds the document's lines
  unreadable,  // the program file cannot be opened or read (the players say "failed1")
  noDocument,  // no ELF image, nothing behind it (a bare stub), or too much: `lines` is empty
};

// The document behind the ELF image at the start of `bytes` (a packaged program file's bytes), split
// into lines as a document file is; ok or noDocument.
AppendixRead AppendixLines(std::string_view bytes, core::TStringList& lines);

// Reads the program file at `nativePath` (a path as the file system spells it) and gives the
// document behind its ELF image, split into lines as a document file is. Only the image's headers
// and the document are read (the image's length comes from its headers), so what the read costs
// is bounded by kMaxAppendixBytes whatever the file's size.
AppendixRead ReadAppendix(const std::string& nativePath, core::TStringList& lines);

}  // namespace document
