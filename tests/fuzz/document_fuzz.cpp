// Fuzz entry point of the courseware document reader. The bytes are a document file as the editor
// opens it. A document the reader takes is recomputed, then saved and read back: the saved document
// must be taken by its own reader and must save again line for line the same.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "../support/documents.h"
#include "app/document.h"
#include "model/engine.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/core/strings.h"

namespace {

using test_support::DocumentOf;
using test_support::NewEngine;

// Reports what went wrong, with the first line where `again` differs from `saved` when given.
[[noreturn]] void Fail(const char* what, const core::TStringList& saved, const core::TStringList* again) {
  std::fprintf(stderr, "document fuzz: %s\n", what);
  for (int i = 0; again && i < std::max(saved.Count(), again->Count()); ++i) {
    if (i < saved.Count() && i < again->Count() && saved[i] == (*again)[i]) continue;
    std::fprintf(stderr, "  line %d: saved \"%s\", read back and saved \"%s\"\n", i,
                 i < saved.Count() ? saved[i].c_str() : "(none)",
                 i < again->Count() ? (*again)[i].c_str() : "(none)");
    break;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  core::TStringList file;
  file.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
  auto e = NewEngine();
  if (!app::LoadDocument(*e, file)) return -1;
  model::RecalcModel(*e, 1);

  // The file the editor would write, read as the editor would open it.
  const core::TStringList saved = DocumentOf(*e);
  core::TStringList reopened;
  reopened.SetText(saved.Text());
  auto again = NewEngine();
  if (!app::LoadDocument(*again, reopened))
    Fail("the saved document is refused by its own reader", saved, nullptr);
  const core::TStringList resaved = DocumentOf(*again);
  if (resaved != saved) Fail("the saved document reads back different", saved, &resaved);
  return 0;
}
