// The page reader of pagehost on the worst shapes of a page within its 1 MB limit (nesting, one
// element's attributes, unclosed and closed OBJECT tags, and the other shapes of
// tests/support/hostile_pages.h), each with a courseware OBJECT at its end. Goal: each is read in
// under 1 s and 100 MB. The counter peak_rss_MB is the process's peak resident size after the
// runs: run one shape a process for its own figure, e.g.
//   for i in $(seq 0 13); do build-bench/bench/page_bench --benchmark_filter="/$i\$"; done
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "../tests/support/hostile_pages.h"
#include "utilities/pagehost/page_reader.h"

namespace {

void BM_ReadHostilePage(benchmark::State& state) {
  const support::HostilePage shape = support::HostilePages()[static_cast<size_t>(state.range(0))];
  state.SetLabel(shape.name);
  const std::string bytes = shape.make();
  for (auto _ : state) {
    pagehost::Page read = pagehost::ReadPage(bytes);
    benchmark::DoNotOptimize(read);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReadHostilePage)->DenseRange(0, static_cast<int>(support::HostilePages().size()) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
