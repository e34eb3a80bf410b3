// pagehost opening a hostile page: 300 OBJECT elements of the web player control, in the page host's
// window under the Qt host (offscreen unless a platform is named), with the control of this build's
// program folder registered in a private registry. One iteration is the whole road: the window
// shown, the page loaded and read, its texts and sites shown, the hosted controls made one per turn
// of the event loop, the window closed and its controls released.
//
// Counters: longest_turn_ms, the longest time the event loop went without a turn meanwhile (how long
// the window could not answer); controls, the controls made; peak_rss_MB, the process's peak
// resident size (getrusage ru_maxrss). Goals: under 300 MB peak, no turn near a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>

#include "../tests/support/temp_folder.h"
#include "../tests/support/web_control.h"
#include "platform/core/files.h"
#include "platform/qt/qt_host.h"
#include "utilities/pagehost/page_host.h"

namespace {

void BM_OpenAPageOf300Objects(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  test_support::TempFolder temp("pagehost-bench");
  setenv("XDG_DATA_HOME", (temp.Root() + "/data").c_str(), 1);
  if (!test_support::RegisterWebControl({test_support::kSafeForScripting, test_support::kSafeForInitializing})) {
    state.SkipWithError("the control could not be registered");
    return;
  }
  std::string page = "<title>三百个控件</title><h1>三百个控件</h1>";
  for (int i = 0; i < 300; ++i)
    page += "<object id=t" + std::to_string(i) +
            " classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=800 height=600></object>\n";
  const std::string path = temp.Root() + "/page.htm";
  core::WriteFileReplacing(path, page);

  int argc = 1;
  char name[] = "pagehost";
  char* argv[] = {name, nullptr};
  qthost::QtHost host(argc, argv);

  // The event loop's turns: a timer of no interval fires once in each.
  QElapsedTimer sinceTurn;
  qint64 longestTurn = 0;
  QTimer turns;
  turns.setInterval(0);
  QObject::connect(&turns, &QTimer::timeout, [&] {
    longestTurn = std::max(longestTurn, sinceTurn.restart());
  });
  size_t controls = 0;
  for (auto _ : state) {
    auto form = std::make_unique<pagehost::TPageForm>(nullptr, path);
    form->Show();
    host.Sync();
    sinceTurn.start();
    turns.start();
    form->Open([&](forms::TPanel& panel) { return reinterpret_cast<uintptr_t>(host.WidgetOf(panel)); });
    while (form->Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    turns.stop();
    controls = form->Sites.size();
    form.reset();
  }
  // The controls' windows go at the next turn.
  QCoreApplication::processEvents();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["longest_turn_ms"] = static_cast<double>(longestTurn);
  state.counters["controls"] = static_cast<double>(controls);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_OpenAPageOf300Objects)->Unit(benchmark::kMillisecond);

}  // namespace
