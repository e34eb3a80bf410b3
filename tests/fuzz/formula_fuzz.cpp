// Fuzz entry point of the formula language. The bytes are one formula text as the formula editor
// joins it: spaces are removed, and every check runs quietly on the text with and without its
// spaces. No check may show a message when quiet, and the text without spaces must hold every
// other byte in order.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formula/language.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "formula fuzz: %s\n", what);
  std::abort();
}

bool RunChecks(std::string_view text) {
  bool passes = formula::CheckBrackets(text, true);
  passes = formula::CheckFunctions(text, true) && passes;
  passes = formula::CheckCommas(text, true) && passes;
  passes = formula::CheckAfterBrackets(text, true) && passes;
  passes = formula::CheckDimensions(text, true) && passes;
  formula::IsNaturalNumberText(text, true);
  return passes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string joined = formula::RemoveSpaces(text);
  std::string kept(text);
  std::erase(kept, ' ');
  if (joined != kept) Fail("RemoveSpaces removed more or less than the spaces");

  RunChecks(text);
  return RunChecks(joined) ? 0 : -1;
}
