// Fuzz entry point of pagehost's page reader: any bytes as a page. The reader must not fail, and
// what it gives must hold together: every object's place lies within the texts, its size within
// the bounds, and a script's assignment names a target and a property.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "utilities/pagehost/page_reader.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "page fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pagehost::Page page = pagehost::ReadPage(std::string_view(reinterpret_cast<const char*>(data), size));
  size_t before = 0;
  for (const pagehost::PageObject& object : page.objects) {
    if (object.textsBefore > page.texts.size() || object.textsBefore < before) Fail("an object out of its place");
    before = object.textsBefore;
    if (object.width < 0 || object.width > 10000 || object.height < 0 || object.height > 10000) Fail("a size out of bounds");
  }
  for (const pagehost::ScriptAssignment& a : page.assignments)
    if (a.target.empty() || a.property.empty() || (a.pageAddress && !a.text.empty())) Fail("a broken assignment");
  return 0;
}
