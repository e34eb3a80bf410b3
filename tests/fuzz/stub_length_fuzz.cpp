// Fuzz entry point of StubLength, which a player runs on its own file (a player stub followed by a
// courseware document). The bytes are such a file. A length found must lie inside the bytes and
// hold at least an ELF header; the image must be self-contained: its own bytes give the same
// length, one byte fewer gives none, and bytes appended behind it change nothing. Read as a program
// file, from its headers and its document alone, the bytes give what they give in memory.
#include <elf.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/appendix.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/stub_length.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "stub length fuzz: %s\n", what);
  std::abort();
}

const std::string& ProgramFile() {
  static const std::string path = core::ToNativePath(core::JoinPath(core::PrivateTempDir(), "fuzz-program"));
  return path;
}

// The bytes written as a program file and read from there as a player reads its own file.
void CheckProgramFile(std::string_view bytes) {
  {
    std::ofstream out(ProgramFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("the program file cannot be written");
  }
  core::TStringList fromFile, inMemory;
  const document::AppendixRead read = document::ReadAppendix(ProgramFile(), fromFile);
  if (read != document::AppendixLines(bytes, inMemory) || fromFile != inMemory)
    Fail("the program file gives another document than its bytes");
}

}  // namespace

extern "C" void TavoFuzzerCleanup() { unlink(ProgramFile().c_str()); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  CheckProgramFile(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<size_t> length = core::StubLength(bytes);
  if (!length) return -1;
  if (*length > size) Fail("the length reaches past the bytes");
  if (*length < sizeof(Elf32_Ehdr)) Fail("the length is shorter than an ELF header");
  if (core::StubLength(bytes.first(*length)) != length) Fail("the image alone gives another length");
  if (core::StubLength(bytes.first(*length - 1))) Fail("the image cut by one byte still gives a length");
  std::vector<uint8_t> longer(data, data + size);
  longer.resize(size + 4096, 0x7F);
  if (core::StubLength(longer) != length) Fail("bytes appended behind the image change its length");
  return 0;
}
