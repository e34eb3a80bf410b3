// Speed of the web player control's window: a FileName put to the first drawing. The page's
// address names a server this benchmark runs on 127.0.0.1, which serves render_bench's typical
// figure as a courseware; each put downloads it into a private temporary file, reads it with the
// control's checked reader, draws it and removes the file. Goal: under 100 ms. (One clock tick of the
// window is the stand-alone player's: see player_bench.)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/bench_scene.h"
#include "../tests/support/documents.h"
#include "../tests/support/temp_folder.h"
#include "../tests/support/test_server.h"
#include "../tests/view/courseware_figure.h"
#include "document/document.h"
#include "model/recalc.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"
#include "webplayer/webplayer_form.h"

namespace {

void BM_FileNamePutToFirstDrawing(benchmark::State& state) {
  bench_support::EnsureGui();
  test_support::TempFolder data("webplayer-bench");
  setenv("XDG_DATA_HOME", data.Root().c_str(), 1);
  auto figure = test_support::NewEngine();
  view::testing::BuildCourseware(*figure);
  model::RecalcModel(*figure, 1);
  test_support::TestServer server;
  test_support::TestServer::Response course;
  course.body = document::DocumentFileText(*figure);
  server.routes["/course/a.wv3"] = course;

  testhost::TestHost host;
  auto* form = forms::Application->CreateForm<webplayer::TTavo3dX>();
  form->PutCaption(server.Base() + "/course/page.htm");
  for (auto _ : state) {
    const webplayer::PutResult r = form->PutFileName("a.wv3");
    if (!r.ok || !form->runSnapshot || form->dotCount != figure->dotCount) {
      state.SkipWithError("the courseware was not downloaded and loaded");
      break;
    }
    benchmark::DoNotOptimize(form->Image1->Picture.Generation());
  }
  forms::Application->DestroyForms();
}
BENCHMARK(BM_FileNamePutToFirstDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
