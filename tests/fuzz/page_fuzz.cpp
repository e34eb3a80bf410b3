// Fuzz entry point of pagehost's page reader: any bytes as a page. The reader must not fail, and
// what it gives must hold together: every object's place lies within the texts, its size within
// the bounds, and a script's assignment names a target and a property. The markup the reader
// gives the parser must keep the parser's tree within twice the depth bound (and a little); a page
// the reader refuses (out of memory) is a fault here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "../support/hostile_pages.h"
#include "platform/core/gbk.h"
#include "utilities/pagehost/page_bounds.h"
#include "utilities/pagehost/page_reader.h"

namespace {

constexpr size_t kMeasuredBytes = size_t{64} << 10;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "page fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const pagehost::Page page = pagehost::ReadPage(bytes);
  if (page.refused) Fail("a page refused");
  // The tree is measured by a second parse, for inputs of a mutation's size; a replayed page of
  // the full size is only read, so that its replay measures the reader alone.
  if (size <= kMeasuredBytes) {
    const std::string markup = pagehost::BoundMarkup(core::GbkToUtf8(bytes));
    if (support::ParsedDepth(markup) > 2 * pagehost::kMaxElementDepth + 8) Fail("a tree deeper than the bound");
  }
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
