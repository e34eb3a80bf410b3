// The web player's window under the test host: made as its container makes it, in a private folder
// (its own per-user data folder too) where the tests write their coursewares.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/documents.h"
#include "../support/gui_environment.h"
#include "../support/logged_figure.h"
#include "../support/temp_folder.h"
#include "behaviour/programs.h"
#include "model/lookup.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"
#include "webplayer/webplayer_form.h"

namespace web_test {

using model::Engine;
using webplayer::TTavo3dX;

// The lines of a document as the editor saves it, with points named in `points` along the x axis.
inline core::TStringList Document(const std::vector<std::string>& points,
                                  const std::function<void(Engine&)>& more = nullptr) {
  auto e = test_support::NewEngine();
  model::testing::LoggedFigure fig(*e);
  float x = 1;
  for (const std::string& name : points) fig.Point(name, x++, 2, 3);
  if (more) more(*e);
  return test_support::DocumentOf(*e);
}

class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    setenv("XDG_DATA_HOME", (temp_.Root() + "/data").c_str(), 1);
    dir_ = temp_.Folder("课件 目录");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { forms::Application->DestroyForms(); }

  TTavo3dX& Make() { return *forms::Application->CreateForm<TTavo3dX>(); }

  const std::string& Dir() const { return dir_; }
  // Writes `lines` as the file `name` of the folder; its GBK path.
  std::string Write(const std::string& name, const core::TStringList& lines) const {
    const std::string path = core::JoinPath(dir_, name);
    EXPECT_TRUE(core::WriteFileReplacing(path, lines.Text()));
    return path;
  }

  static bool HasDot(const Engine& e, const std::string& name) { return model::FindDot(e, name) >= 0; }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : host.Messages) texts.push_back(m.Text);
    return texts;
  }

  // A program at the end of the table, run at once; its result.
  static int Run(Engine& e, const std::vector<std::string>& lines) {
    const int slot = e.cxCount++;
    e.cxPool[static_cast<size_t>(slot)] = std::make_unique<Engine::cx>();
    e.cxPool[static_cast<size_t>(slot)]->name = "程序" + std::to_string(slot);
    model::testing::SetProgramLines(e, slot, lines);
    return behaviour::RunCx(e, slot);
  }

  testhost::TestHost host;

 private:
  test_support::TempFolder temp_{"web"};
  std::string dir_;
};

}  // namespace web_test
