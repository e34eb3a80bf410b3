// Fuzz entry point of StubLength, which a player runs on its own file (a player stub followed by a
// courseware document). The bytes are such a file. A length found must lie inside the bytes and
// hold at least an ELF header; the image must be self-contained: its own bytes give the same
// length, one byte fewer gives none, and bytes appended behind it change nothing.
#include <elf.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/stub_length.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "stub length fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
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
