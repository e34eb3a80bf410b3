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

// Random reads of a file's bytes, so that an image's headers can be read without its contents.
class ByteSource {
 public:
  // The number of bytes.
  virtual uint64_t Size() const = 0;
  // Copies the `length` bytes at `offset` into `out`; false when they do not lie wholly inside the
  // bytes or cannot be read.
  virtual bool ReadAt(uint64_t offset, void* out, size_t length) = 0;

 protected:
  ~ByteSource() = default;
};

// Bytes held in memory as a source.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  explicit MemoryBytes(std::string_view bytes)
      : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, void* out, size_t length) override;

 private:
  std::span<const uint8_t> bytes_;
};

// The length in bytes of the ELF image at the start of `source`: the largest end of its ELF
// header, its program header table, every segment's file contents (p_offset + p_filesz), every
// section's contents (sh_offset + sh_size) and its section header table. Sections of type
// SHT_NOBITS hold no bytes of the file; unused entries (PT_NULL, SHT_NULL) and empty parts claim
// none. Bytes after the image (an appended document) do not change the result. Only the headers
// and the tables are read, never the contents: a player learns where its document starts, and how
// long it is, before it reads any of it.
//
// 32-bit and 64-bit little-endian ELF, with the extended numbering of section 0 for counts that do
// not fit the ELF header. Every number in the headers is untrusted: empty (no length) when the
// bytes are not such an ELF image, its headers are cut short or cannot be read, a header or table
// entry has a size other than its structure's, a count is inconsistent, or an offset, count or
// size reaches past the source's end or overflows.
std::optional<uint64_t> StubLength(ByteSource& source);
// The same for bytes in memory.
inline std::optional<size_t> StubLength(std::span<const uint8_t> bytes) {
  MemoryBytes source(bytes);
  const std::optional<uint64_t> length = StubLength(source);
  if (!length) return {};
  return static_cast<size_t>(*length);  // inside the span
}
// The same for a file's bytes held as text.
inline std::optional<size_t> StubLength(std::string_view bytes) {
  return StubLength(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace core
