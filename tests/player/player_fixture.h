// The stand-alone player's window under the test host, playing a packaged file made for the test:
// a tiny player stub followed by a document, in a private folder whose name holds Chinese
// characters (so the program's path goes through the GBK conversion). The window reads the file
// named by selfFile when it is shown, and 打开 resolves names against the folder of exePath.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/documents.h"
#include "../support/gui_environment.h"
#include "../support/logged_figure.h"
#include "../support/stubs.h"
#include "../support/temp_folder.h"
#include "behaviour/programs.h"
#include "document/document.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"
#include "player/player_form.h"

namespace player_test {

using model::Engine;
using player::TForm1;

using model::testing::AddButton;
inline void SetLines(Engine& e, int index, const std::vector<std::string>& lines) {
  model::testing::SetProgramLines(e, index, lines);
}

// The lines of a document as the editor's 保存 writes them, and the bytes of such lines in a file.
inline core::TStringList EditorLines(const std::function<void(Engine&)>& build) {
  auto e = test_support::NewEngine();
  if (build) build(*e);
  return test_support::DocumentOf(*e);
}
inline std::string FileBytes(const core::TStringList& lines) { return lines.Text(); }

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dir_ = temp_.Folder("课件目录");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { forms::Application->DestroyForms(); }

  // A GBK path in the courseware's folder.
  std::string Path(const std::string& name) const { return core::JoinPath(dir_, name); }

  // Writes the packaged program `name`: the stub's image, then `appendix`; its GBK path.
  std::string Package(const std::string& appendix, const std::string& name = "课件") const {
    const std::string path = Path(name);
    EXPECT_TRUE(core::WriteFileReplacing(path, test_support::TinyStub() + appendix));
    return path;
  }

  // Makes the window, points it at the program file `path` and shows it (the start-up).
  TForm1& Start(const std::string& path) {
    form = forms::Application->CreateForm<TForm1>();
    form->selfFile = core::ToNativePath(path);
    form->exePath = path;
    form->Show();
    return *form;
  }

  // Plays the document that `build` makes on a fresh editor model, packaged.
  TForm1& Play(const std::function<void(Engine&)>& build) { return Start(Package(FileBytes(EditorLines(build)))); }

  // Points A (1, 2, 3), B (4, 0, -1), C (0, 8, 0) and the far point F (60, 0, 0).
  static void Points(Engine& e) {
    model::testing::LoggedFigure fig(e);
    fig.Point("A", 1, 2, 3);
    fig.Point("B", 4, 0, -1);
    fig.Point("C", 0, 8, 0);
    fig.Point("F", 60, 0, 0);
  }

  // The pixel of Image1 on which point `name` is drawn.
  std::pair<int, int> PixelOf(const std::string& name) const {
    const Engine::dot& d = *form->dotPool[static_cast<size_t>(model::FindDot(*form, name))];
    float sx = 0, sy = 0;
    model::ProjectToScreen(*form, form->projection, d.x, d.y, d.z, sx, sy);
    return {static_cast<int>(sx), static_cast<int>(sy)};
  }

  const Engine::dot& Dot(const std::string& name) const {
    const int i = model::FindDot(*form, name);
    EXPECT_GE(i, 0) << name;
    return *form->dotPool[static_cast<size_t>(i)];
  }
  static std::vector<float> Coordinates(const Engine& e) {
    std::vector<float> v;
    for (int i = 0; i < e.dotCount; ++i) {
      const Engine::dot& d = *e.dotPool[static_cast<size_t>(i)];
      v.insert(v.end(), {d.x, d.y, d.z});
    }
    return v;
  }
  const std::string& T() const { return form->vars.items[0].value; }

  // A left (or right) press and release at (x, y) of Image1.
  void Click(int x, int y, forms::TMouseButton button = forms::mbLeft, forms::TShiftState shift = 0) {
    form->Image1->MouseDown(button, shift, x, y);
    form->Image1->MouseUp(button, shift, x, y);
  }

  // A left press at (x0, y0), the mouse moved to (x1, y1) and let go there.
  void Drag(int x0, int y0, int x1, int y1) {
    form->Image1->MouseDown(forms::mbLeft, 0, x0, y0);
    form->Image1->MouseMove(0, x1, y1);
    form->Image1->MouseUp(forms::mbLeft, 0, x1, y1);
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : host.Messages) texts.push_back(m.Text);
    return texts;
  }

  testhost::TestHost host;
  TForm1* form = nullptr;

 private:
  test_support::TempFolder temp_{"player"};
  std::string dir_;
};

}  // namespace player_test
