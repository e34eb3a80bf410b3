/*
 * Checks how the length of an ELF executable is worked out from its headers when other data may
 * follow it. A Layout describes a small image, a table entry alters it, Build turns it into bytes
 * and LengthOf measures them. Well-formed images must give the end of their last part, with or
 * without a document behind them; damaged or cut ones must give no length at all. Each case runs
 * on a fresh layout in both the 32-bit and the 64-bit form. The last tests measure real
 * executables, where the file size is the expected answer.
 */
#include "platform/core/stub_length.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/paths.h"

using core::StubLength;

namespace {

using Bytes = std::vector<uint8_t>;

// Lets the tests pass a vector, or {} for no bytes at all, where StubLength is otherwise given a
// span.
std::optional<size_t> LengthOf(const Bytes& bytes) { return StubLength(bytes); }

// Appends the start of a courseware document.
Bytes WithDocument(Bytes bytes) {
  // No header in the image refers to these bytes, so adding them must not change the measured
  // length.
  const std::string document = "立体几何课件\r\n1\r\n";
  bytes.insert(bytes.end(), document.begin(), document.end());
  return bytes;
}

// --- Small ELF images built in memory --------------------------------------------------------------

struct Segment {
  uint32_t type;
  uint64_t offset, size;
};
struct Section {
  uint32_t type;
  uint64_t offset, size;
  // Matters only in section 0, where it can hold the true number of program headers.
  uint32_t info = 0;
};

// An ELF image as its headers describe it. The header fields are written as they stand (in a
// 32-bit image cut to 32 bits), so a test can make them disagree with the tables; the tables are
// written where the header places them, as far as they fit in the file (at offset 0 none is).
struct Layout {
  int bits;
  size_t ehdrSize, phdrSize, shdrSize;  // of this class's structures
  std::string magic = ELFMAG;
  unsigned char elfClass, data = ELFDATA2LSB, version = EV_CURRENT;
  uint64_t ehsize, phentsize, shentsize;
  // The counts are separate from the vectors below: Build writes every entry in the vectors,
  // whatever the header claims.
  uint64_t phoff, shoff, phnum, shnum;
  std::vector<Segment> segments;
  std::vector<Section> sections;
  // May reach past the last part; Build fills the bytes that no header covers with its pattern.
  size_t fileSize;
};

// A well-formed image: the ELF header, two program headers, .text and .data (each in a loaded
// segment), .bss (no file bytes, reaching past the file), and the section header table last.
Layout BaseLayout(int bits) {
  Layout l;
  l.bits = bits;
  l.elfClass = bits == 32 ? ELFCLASS32 : ELFCLASS64;
  l.ehdrSize = bits == 32 ? sizeof(Elf32_Ehdr) : sizeof(Elf64_Ehdr);
  l.phdrSize = bits == 32 ? sizeof(Elf32_Phdr) : sizeof(Elf64_Phdr);
  l.shdrSize = bits == 32 ? sizeof(Elf32_Shdr) : sizeof(Elf64_Shdr);
  l.ehsize = l.ehdrSize;
  l.phentsize = l.phdrSize;
  l.shentsize = l.shdrSize;
  l.phoff = l.ehdrSize;
  // In a 64-bit image the ELF header takes 64 bytes and the two program headers 112, so text is
  // 176, data 240 and bss 276.
  const uint64_t text = l.phoff + 2 * l.phdrSize, data = text + 0x40, bss = data + 0x24;
  l.segments = {{PT_LOAD, 0, data}, {PT_LOAD, data, 0x24}};
  l.sections = {{SHT_NULL, 0, 0}, {SHT_PROGBITS, text, 0x40}, {SHT_PROGBITS, data, 0x24}, {SHT_NOBITS, bss, 0x1000}};
  // Rounds up to a multiple of 8: 276 becomes 280, and four section headers of 64 bytes then end
  // the 64-bit file at 536.
  l.shoff = (bss + 7) / 8 * 8;
  l.phnum = l.segments.size();
  l.shnum = l.sections.size();
  l.fileSize = l.shoff + l.sections.size() * l.shdrSize;
  return l;
}

template <class T>
void Put(Bytes& bytes, uint64_t offset, const T& value) {
  // A structure is written whole or not at all. Offset 0 stands for "no table" and would overwrite
  // the ELF header. The room left is found by subtraction, because offset plus size could wrap.
  if (offset != 0 && offset <= bytes.size() && sizeof(T) <= bytes.size() - offset)
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

template <class Ehdr, class Phdr, class Shdr>
Bytes Build(const Layout& l) {
  Bytes bytes(l.fileSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(0xA5 ^ i);  // contents: not zeros
  Ehdr h{};
  std::memcpy(h.e_ident, l.magic.data(), SELFMAG);
  h.e_ident[EI_CLASS] = l.elfClass;
  h.e_ident[EI_DATA] = l.data;
  h.e_ident[EI_VERSION] = l.version;
  h.e_type = ET_EXEC;
  h.e_machine = l.bits == 32 ? EM_386 : EM_X86_64;
  h.e_version = EV_CURRENT;
  h.e_ehsize = decltype(h.e_ehsize)(l.ehsize);
  h.e_phentsize = decltype(h.e_phentsize)(l.phentsize);
  h.e_shentsize = decltype(h.e_shentsize)(l.shentsize);
  h.e_phoff = decltype(h.e_phoff)(l.phoff);
  h.e_shoff = decltype(h.e_shoff)(l.shoff);
  h.e_phnum = decltype(h.e_phnum)(l.phnum);
  h.e_shnum = decltype(h.e_shnum)(l.shnum);
  // Put ignores offset 0, so the header is copied directly, and cut short if the file is smaller
  // than it.
  std::memcpy(bytes.data(), &h, std::min(sizeof h, bytes.size()));
  for (size_t i = 0; i < l.segments.size(); ++i) {
    Phdr p{};
    p.p_type = l.segments[i].type;
    p.p_offset = decltype(p.p_offset)(l.segments[i].offset);
    p.p_filesz = decltype(p.p_filesz)(l.segments[i].size);
    p.p_memsz = p.p_filesz;
    // Entries are spaced by their real size, not by the header's phentsize, so damaging that field
    // leaves the table itself intact.
    Put(bytes, l.phoff + i * sizeof(Phdr), p);
  }
  for (size_t i = 0; i < l.sections.size(); ++i) {
    Shdr s{};
    s.sh_type = l.sections[i].type;
    s.sh_offset = decltype(s.sh_offset)(l.sections[i].offset);
    s.sh_size = decltype(s.sh_size)(l.sections[i].size);
    s.sh_info = l.sections[i].info;
    Put(bytes, l.shoff + i * sizeof(Shdr), s);
  }
  return bytes;
}

Bytes Build(const Layout& l) {
  // The choice follows bits, not elfClass, so a damaged class byte sits on an otherwise unchanged
  // image.
  return l.bits == 32 ? Build<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(l) : Build<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(l);
}

// Close enough to the top that adding 0x20 wraps round to 0x10, which a careless end check would
// take for an offset inside the file.
constexpr uint64_t kHuge = ~uint64_t(0) - 0xF;  // in a 32-bit image 0xFFFFFFF0

// --- Well-formed images -----------------------------------------------------------------------------

// Each case changes the base image and gives the length expected: the end of the part that ends last.
struct Shape {
  const char* what;
  // Changes the layout and returns the expected length, computed from the changed layout so that
  // one entry serves both classes.
  std::function<uint64_t(Layout&)> apply;
};

const Shape kShapes[] = {
    {"the section header table ends last", [](Layout& l) { return l.fileSize; }},
    {"the ELF header alone",
     [](Layout& l) {
       // The file keeps its full size, so the answer must be the 52 or 64 bytes of the header and
       // not the number of bytes given.
       l.phnum = l.shnum = l.shoff = 0;
       l.segments.clear();
       l.sections.clear();
       return l.ehdrSize;
     }},
    {"the program header table ends last",
     [](Layout& l) {
       l.shnum = l.shoff = 0;
       l.sections.clear();
       // Both segments end inside the program header table: in a 64-bit image the note covers 64
       // to 80, the table 64 to 176.
       l.segments = {{PT_LOAD, 0, l.ehdrSize}, {PT_NOTE, l.ehdrSize, 0x10}};
       return l.phoff + 2 * l.phdrSize;
     }},
    {"a segment ends last",
     [](Layout& l) {
       l.fileSize += 0x100;
       // Stretches the segment over the 0x100 bytes added behind the section header table: in a
       // 64-bit image it runs from 240 to 792.
       l.segments[1].size = l.fileSize - l.segments[1].offset;
       return l.fileSize;
     }},
    {"a section ends last",
     [](Layout& l) {
       l.fileSize += 0x100;
       l.sections[2].size = l.fileSize - l.sections[2].offset;
       return l.fileSize;
     }},
    {"a section without file bytes reaches anywhere",
     [](Layout& l) {
       l.sections[3] = {SHT_NOBITS, kHuge, kHuge};
       return l.fileSize;
     }},
    {"unused entries hold anything",
     [](Layout& l) {
       l.segments[1] = {PT_NULL, kHuge, kHuge};
       l.sections[0] = {SHT_NULL, kHuge, kHuge};
       return l.fileSize;
     }},
    {"empty parts lie anywhere",
     [](Layout& l) {
       // Offset plus size lies far beyond the file, but a part of no bytes needs none, so it must
       // be neither counted nor refused.
       l.segments[1] = {PT_NOTE, kHuge, 0};
       l.sections[2] = {SHT_PROGBITS, kHuge, 0};
       return l.fileSize;
     }},
    {"the counts are kept in section 0",
     [](Layout& l) {
       // ELF's way to hold counts too large for the 16-bit header fields: shnum 0 sends the reader
       // to section 0's size, and PN_XNUM in phnum to its info.
       l.shnum = 0;
       l.phnum = PN_XNUM;
       l.sections[0].size = l.sections.size();
       l.sections[0].info = uint32_t(l.segments.size());
       return l.fileSize;
     }},
};

TEST(StubLength, IsTheEndOfThePartThatEndsLast) {
  for (int bits : {32, 64}) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::to_string(bits) + "-bit: " + shape.what);
      Layout l = BaseLayout(bits);
      const uint64_t expected = shape.apply(l);
      const Bytes image = Build(l);
      EXPECT_EQ(LengthOf(image), expected);
      EXPECT_EQ(LengthOf(WithDocument(image)), expected);
    }
  }
}

// --- Damaged images ----------------------------------------------------------------------------------

struct Damage {
  const char* what;
  // Returns nothing, since each damage must lead to the same result, no length.
  std::function<void(Layout&)> apply;
};

const Damage kDamages[] = {
    {"not ELF", [](Layout& l) { l.magic = "\x7f" "ELE"; }},
    {"no class", [](Layout& l) { l.elfClass = ELFCLASSNONE; }},
    {"an unknown class", [](Layout& l) { l.elfClass = 3; }},
    {"big-endian", [](Layout& l) { l.data = ELFDATA2MSB; }},
    {"no byte order", [](Layout& l) { l.data = ELFDATANONE; }},
    {"an unknown version", [](Layout& l) { l.version = EV_NONE; }},
    {"the ELF header's size", [](Layout& l) { l.ehsize += 4; }},
    {"the program header entry size", [](Layout& l) { l.phentsize += 8; }},
    {"the section header entry size", [](Layout& l) { l.shentsize -= 4; }},
    {"program headers cut by the end", [](Layout& l) { l.phoff = l.fileSize - l.phdrSize; }},
    {"program headers far past the end", [](Layout& l) { l.phoff = kHuge; }},
    {"section headers at the end", [](Layout& l) { l.shoff = l.fileSize; }},
    {"section headers far past the end", [](Layout& l) { l.shoff = kHuge; }},
    {"many program headers", [](Layout& l) { l.phnum = 0xFFFE; }},
    {"many sections", [](Layout& l) { l.shnum = 0xFEFF; }},
    {"sections without a table", [](Layout& l) { l.shoff = 0; }},
    {"an extended segment count without a table",
     [](Layout& l) {
       // PN_XNUM sends the reader to section 0, but without a section header table there is none.
       l.shoff = l.shnum = 0;
       l.phnum = PN_XNUM;
     }},
    {"an extended section count that is huge",
     [](Layout& l) {
       l.shnum = 0;
       l.sections[0].size = 0xFFFFFFFF;
     }},
    {"an extended section count whose table size wraps to none",  // in a 32-bit image: none
     [](Layout& l) {
       l.shnum = 0;
       // In a 64-bit image 2^58 entries of 64 bytes make 2^64, which wraps to 0 and would look
       // like an empty table that fits.
       l.sections[0].size = uint64_t(1) << 58;
     }},
    {"an extended section count of none",
     [](Layout& l) {
       l.shnum = 0;
       l.sections[0].size = 0;
     }},
    {"an extended segment count that is huge",
     [](Layout& l) {
       l.phnum = PN_XNUM;
       l.sections[0].info = 0x7FFFFFFF;
     }},
    {"a segment past the end", [](Layout& l) { l.segments[1].size = l.fileSize; }},
    {"a segment's end overflows", [](Layout& l) { l.segments[1] = {PT_LOAD, kHuge, 0x20}; }},
    {"a segment's size overflows", [](Layout& l) { l.segments[1] = {PT_LOAD, 0x10, ~uint64_t(0)}; }},
    {"a section past the end", [](Layout& l) { l.sections[2].size = l.fileSize; }},
    {"a section's end overflows", [](Layout& l) { l.sections[1] = {SHT_PROGBITS, kHuge, 0x20}; }},
    {"a section's size overflows", [](Layout& l) { l.sections[1] = {SHT_PROGBITS, 0x10, ~uint64_t(0)}; }},
};

TEST(StubLength, RefusesDamagedHeaders) {
  for (int bits : {32, 64}) {
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(std::to_string(bits) + "-bit: " + damage.what);
      Layout l = BaseLayout(bits);
      damage.apply(l);
      EXPECT_EQ(LengthOf(Build(l)), std::nullopt);
    }
  }
}

// The section header table ends at the image's last byte, so even a cut of one byte removes part
// of it.
TEST(StubLength, RefusesEveryCutOfAnImage) {
  EXPECT_EQ(LengthOf({}), std::nullopt);
  for (int bits : {32, 64}) {
    const Bytes image = Build(BaseLayout(bits));
    // Without this, a base image that was refused anyway would make every cut below pass.
    ASSERT_EQ(LengthOf(image), image.size());
    for (size_t n = 0; n < image.size(); ++n) {
      SCOPED_TRACE(std::to_string(bits) + "-bit, cut at " + std::to_string(n));
      EXPECT_EQ(StubLength(std::span(image.data(), n)), std::nullopt);
    }
  }
}

// --- Real executables ---------------------------------------------------------------------------------

Bytes ReadBytes(const std::string& path) {
  std::string text;
  // A fatal ASSERT needs a function returning void, so a failed read is only recorded here and the
  // caller goes on.
  EXPECT_TRUE(core::ReadFile(path, text)) << path;
  return Bytes(text.begin(), text.end());
}

TEST(StubLength, OfThisTestProgramIsItsFileSize) {
  const Bytes self = ReadBytes("/proc/self/exe");
  // Stops here if nothing was read, as the comparisons below would say little about an empty
  // image.
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(LengthOf(self), self.size());
  EXPECT_EQ(LengthOf(WithDocument(self)), self.size());
}

// Runs a program from an argument list; true when it exits with 0.
bool RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the call; the cast is there because
  // posix_spawnp takes char* without const.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // A program ended by a signal has no exit code, so WIFEXITED is tested before the code is read.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(StubLength, OfAStrippedProgramIsItsFileSize) {
  const std::string stripped = core::JoinPath(core::PrivateTempDir(), "stub_length_stripped");
  // A missing or failing objcopy skips the test rather than failing it.
  if (!RunProgram({"objcopy", "--strip-all", "/proc/self/exe", stripped})) GTEST_SKIP() << "objcopy cannot strip";
  const Bytes bytes = ReadBytes(stripped);
  // The contents are in memory by now, so the file goes before the checks and a failing one leaves
  // nothing behind.
  std::filesystem::remove(stripped);
  const Bytes self = ReadBytes("/proc/self/exe");
  EXPECT_LT(bytes.size(), self.size());
  EXPECT_EQ(LengthOf(bytes), bytes.size());
  EXPECT_EQ(LengthOf(WithDocument(bytes)), bytes.size());
}

}  // namespace
