#include "platform/core/stub_length.h"

#include <elf.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace core {
namespace {

// The headers are copied byte for byte into <elf.h>'s structures, whose fields hold the host's
// byte order; only little-endian images are read.
static_assert(std::endian::native == std::endian::little, "ELF headers are read in the host's byte order");

struct Elf32 {
  using Ehdr = Elf32_Ehdr;
  using Phdr = Elf32_Phdr;
  using Shdr = Elf32_Shdr;
};
struct Elf64 {
  using Ehdr = Elf64_Ehdr;
  using Phdr = Elf64_Phdr;
  using Shdr = Elf64_Shdr;
};

// The structure at `offset`; false when it does not lie wholly inside the bytes or cannot be read.
template <class T>
bool Read(ByteSource& bytes, uint64_t offset, T& out) {
  return bytes.ReadAt(offset, &out, sizeof(T));
}

// The end of the image so far: the largest end of the parts taken, each of them inside the bytes.
class Extent {
 public:
  explicit Extent(uint64_t size) : size_(size) {}

  // Takes the part of `length` bytes at `offset`; false when it reaches past the bytes (or its end
  // overflows). An empty part holds no bytes and is not placed.
  bool Take(uint64_t offset, uint64_t length) {
    if (length == 0) return true;
    if (offset > size_ || length > size_ - offset) return false;
    end_ = std::max<uint64_t>(end_, offset + length);
    return true;
  }

  // Takes a table of `count` entries of `entrySize` bytes at `offset`.
  bool TakeTable(uint64_t offset, uint64_t count, uint64_t entrySize) {
    if (count != 0 && entrySize > size_ / count) return false;  // count * entrySize past the bytes
    return Take(offset, count * entrySize);
  }

  uint64_t end() const { return end_; }

 private:
  uint64_t size_;
  uint64_t end_ = 0;
};

template <class Elf>
std::optional<uint64_t> ImageLength(ByteSource& bytes) {
  using Ehdr = typename Elf::Ehdr;
  using Phdr = typename Elf::Phdr;
  using Shdr = typename Elf::Shdr;

  Ehdr header;
  if (!Read(bytes, 0, header) || header.e_ehsize != sizeof(Ehdr)) return {};
  Extent extent(bytes.Size());
  extent.Take(0, sizeof(Ehdr));

  // The counts. With extended numbering the ELF header holds 0 sections or PN_XNUM segments, and
  // the real counts are the size and the info of section 0.
  uint64_t sections = header.e_shnum;
  uint64_t segments = header.e_phnum;
  if (header.e_shoff == 0) {
    if (sections != 0 || segments == PN_XNUM) return {};  // no section header table to hold them
  } else {
    if (header.e_shentsize != sizeof(Shdr)) return {};
    if (sections == 0 || segments == PN_XNUM) {
      Shdr first;
      if (!Read(bytes, header.e_shoff, first)) return {};
      if (sections == 0) sections = first.sh_size;
      if (segments == PN_XNUM) segments = first.sh_info;
      if (sections == 0) return {};  // a table that holds not even section 0
    }
  }
  if (segments != 0 && header.e_phentsize != sizeof(Phdr)) return {};

  if (!extent.TakeTable(header.e_phoff, segments, sizeof(Phdr))) return {};
  for (uint64_t i = 0; i < segments; ++i) {
    Phdr segment;
    if (!Read(bytes, header.e_phoff + i * sizeof(Phdr), segment)) return {};  // inside the table: a read error
    if (segment.p_type == PT_NULL) continue;  // an unused entry; its other fields mean nothing
    if (!extent.Take(segment.p_offset, segment.p_filesz)) return {};
  }

  if (!extent.TakeTable(header.e_shoff, sections, sizeof(Shdr))) return {};
  for (uint64_t i = 0; i < sections; ++i) {
    Shdr section;
    if (!Read(bytes, header.e_shoff + i * sizeof(Shdr), section)) return {};  // inside the table: a read error
    if (section.sh_type == SHT_NULL || section.sh_type == SHT_NOBITS) continue;  // no file bytes
    if (!extent.Take(section.sh_offset, section.sh_size)) return {};
  }
  return extent.end();
}

}  // namespace

bool MemoryBytes::ReadAt(uint64_t offset, void* out, size_t length) {
  if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
  if (length != 0) std::memcpy(out, bytes_.data() + offset, length);
  return true;
}

std::optional<uint64_t> StubLength(ByteSource& bytes) {
  uint8_t ident[EI_NIDENT];
  if (!bytes.ReadAt(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return {};
  if (ident[EI_DATA] != ELFDATA2LSB || ident[EI_VERSION] != EV_CURRENT) return {};
  switch (ident[EI_CLASS]) {
    case ELFCLASS32:
      return ImageLength<Elf32>(bytes);
    case ELFCLASS64:
      return ImageLength<Elf64>(bytes);
    default:
      return {};
  }
}

}  // namespace core
