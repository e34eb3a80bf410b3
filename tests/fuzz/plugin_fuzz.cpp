// Fuzz entry point of the drawing plug-in reader. The bytes are a plug-in file as 作图插件 loads it.
// A refused plug-in leaves the document as it was. A taken one is inserted into a fresh document,
// twice (the second time with every slot shifted, or refused as too big); the result is recomputed
// and must read back as a document, and the plug-in saved from it must be taken again with the
// same counts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "../support/documents.h"
#include "document/document.h"
#include "export/plugin.h"
#include "model/engine.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/core/strings.h"

namespace {

using test_support::DocumentOf;
using test_support::NewEngine;

// A list as it comes back from a file.
core::TStringList Reread(const core::TStringList& list) {
  core::TStringList again;
  again.SetText(list.Text());
  return again;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "plug-in fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  core::TStringList file;
  file.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
  auto e = NewEngine();
  const core::TStringList empty = DocumentOf(*e);
  if (exports::InsertPluginLines(*e, file) != exports::PluginInsert::inserted) {
    if (DocumentOf(*e) != empty) Fail("a refused plug-in changed the document");
    return -1;
  }
  const core::TStringList once = DocumentOf(*e);
  switch (exports::InsertPluginLines(*e, file)) {
    case exports::PluginInsert::malformed: Fail("a plug-in taken once is refused as malformed");
    case exports::PluginInsert::tooBig:
      if (DocumentOf(*e) != once) Fail("a plug-in refused as too big changed the document");
      break;
    case exports::PluginInsert::inserted: break;
  }
  model::RecalcModel(*e, 1);

  auto reopened = NewEngine();
  if (!document::LoadDocument(*reopened, Reread(DocumentOf(*e))))
    Fail("the document with the plug-in does not read back");

  core::TStringList saved;
  exports::SavePluginToStrings(*e, saved);
  auto again = NewEngine();
  if (exports::InsertPluginLines(*again, Reread(saved)) != exports::PluginInsert::inserted)
    Fail("the plug-in saved from the result is refused");
  if (again->dotCount != e->dotCount || again->lineCount != e->lineCount ||
      again->ownedLineCount != e->ownedLineCount || again->mianCount != e->mianCount ||
      again->yuanCount != e->yuanCount || again->ownedYuanCount != e->ownedYuanCount ||
      again->yuanzuiCount != e->yuanzuiCount || again->qiuCount != e->qiuCount)
    Fail("the plug-in saved from the result inserts other counts");
  return 0;
}
