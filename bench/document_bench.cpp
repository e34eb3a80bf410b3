// Writing and reading a courseware document at table capacity.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/documents.h"
#include "../tests/support/full_document.h"
#include "../tests/support/temp_folder.h"
#include "document/document.h"
#include "model/names.h"
#include "model/records.h"
#include "model/reset.h"

namespace {

using model::Engine;

using test_support::FullDocument;

void BM_SaveToStrings(benchmark::State& state) {
  const auto e = FullDocument();
  core::TStringList list;
  for (auto _ : state) {
    document::SaveToStrings(*e, list);
    benchmark::DoNotOptimize(list.Count());
  }
  state.counters["lines"] = list.Count();
}
BENCHMARK(BM_SaveToStrings)->Unit(benchmark::kMillisecond);

// 文件 > 保存 of the capacity document: written beside the target, flushed to the disk, renamed over
// the old file and the folder flushed. The folder lies on the disk under /tmp (TMPDIR is not used:
// it may be a memory file system, where a flush costs nothing).
void BM_SaveDocumentFile(benchmark::State& state) {
  const auto e = FullDocument();
  test_support::TempFolder folder("bench-save");
  if (!folder.Made()) {
    state.SkipWithError("no folder");
    return;
  }
  const std::string path = core::JoinPath(folder.Root(), "capacity.qv3");
  for (auto _ : state)
    if (!document::SaveDocumentFile(*e, path)) state.SkipWithError("the document was not saved");
  state.counters["bytes"] = static_cast<double>(document::DocumentFileText(*e).size());
}
BENCHMARK(BM_SaveDocumentFile)->Unit(benchmark::kMillisecond);

// The whole open: a fresh model read, the previous document reset and the read one taken over.
void BM_LoadDocument(benchmark::State& state) {
  core::TStringList list;
  document::SaveToStrings(*FullDocument(), list);
  auto target = std::make_unique<Engine>();
  target->CreateFixedObjects();
  model::clearqj(*target);
  for (auto _ : state) {
    const bool ok = document::LoadDocument(*target, list);
    if (!ok) state.SkipWithError("the document was refused");
  }
  state.counters["lines"] = list.Count();
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

}  // namespace
