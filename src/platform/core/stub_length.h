// The length of a player stub, read from its own ELF headers. A packaged courseware is a copy of a
// player stub directly followed by the courseware document, with no marker between them: the
// player finds the document in its own file at this length, and the export knows by it how long
// the stub it copies is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace core {

// The length in bytes of the ELF image at the start of `bytes`: the largest end of its ELF header,
// its program header table, every segment's file contents (p_offset + p_filesz), every section's
// contents (sh_offset + sh_size) and its section header table. Sections of type SHT_NOBITS hold
// no bytes of the file; unused entries (PT_NULL, SHT_NULL) and empty parts claim none. Bytes
// after the image (an appended document) do not change the result.
//
// 32-bit and 64-bit little-endian ELF, with the extended numbering of section 0 for counts that do
// not fit the ELF header. Every number in the headers is untrusted: empty (no length) when the
// bytes are not such an ELF image, its headers are cut short, a header or table entry has a size
// other than its structure's, a count is inconsistent, or an offset, count or size reaches past
// `bytes` or overflows.
std::optional<size_t> StubLength(std::span<const uint8_t> bytes);
// The same for a file's bytes held as text.
inline std::optional<size_t> StubLength(std::string_view bytes) {
  return StubLength(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace core
