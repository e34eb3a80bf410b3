// The editor's main window under the test host, with its program folder in a private temporary
// folder (whose name holds Chinese characters, so every path goes through the GBK conversion).
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "document/document.h"
#include "editor/main_form.h"
#include "../support/gui_environment.h"
#include "../support/temp_folder.h"
#include "model/reset.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<test_support::TempFolder>("editor");
    ASSERT_TRUE(temp_->Made());
    root_ = temp_->Root();
    dir_ = temp_->Folder("课件目录");
    savedAppDir_ = core::AppDir();
    core::SetAppDir(dir_);
    // The per-user data folder, where files go when the program folder is not writable.
    const char* xdg = getenv("XDG_DATA_HOME");
    savedXdg_ = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    dataHome_ = root_ + "/data";
    setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
  }
  void TearDown() override {
    forms::Application->DestroyForms();
    core::SetAppDir(savedAppDir_);
    if (savedXdg_) setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    temp_.reset();
  }

  // Makes the editor's window (FormCreate) and shows it (the start-up steps).
  TMainForm& Start(const std::string& commandLine = "") {
    form = forms::Application->CreateForm<TMainForm>();
    form->commandLine = commandLine;
    form->Show();
    return *form;
  }

  // The per-user data folder of the editor under this test (GBK).
  std::string UserDataPath(const std::string& name) const {
    return core::JoinPath(core::FromNativePath(dataHome_), "Tavo3d/" + name);
  }

  // A red pixel in the drawing surface's corner: a redraw paints over it.
  void MarkView() { form->Image1->Picture.Canvas().SetPixel(5, 5, draw::clRed); }
  bool Redrawn() const { return form->Image1->Picture.Canvas().Pixel(5, 5) != draw::clRed; }

  // A GBK path inside the program folder.
  std::string Path(const std::string& name) const { return core::JoinPath(dir_, name); }

  // Writes a document with `points` free points "A", "B", ... (logged), after `tweak` changed the
  // model further.
  static void WriteDocument(const std::string& path, int points,
                            const std::function<void(model::Engine&)>& tweak = {}) {
    auto e = std::make_unique<model::Engine>();
    e->CreateFixedObjects();
    model::clearqj(*e);
    for (int i = 0; i < points; ++i) {
      auto d = std::make_unique<model::Engine::dot>();
      d->name = std::string(1, static_cast<char>('A' + i));
      d->x = static_cast<float>(i);
      e->dotPool[static_cast<size_t>(i)] = std::move(d);
      e->dotCount = i + 1;
      model::AppendLogEntry(*e, model::otPoint, i);
    }
    if (tweak) tweak(*e);
    ASSERT_TRUE(document::SaveDocumentFile(*e, path));
  }

  // The editor with the document 图形.qv3 of three points, saved and modified since (counter 2).
  TMainForm& StartWithDocument() {
    WriteDocument(Path("图形.qv3"), 3);
    TMainForm& f = Start(Path("图形.qv3"));
    f.modifiedCount = 2;
    return f;
  }

  static std::string ReadBytes(const std::string& path) {
    std::string bytes;
    core::ReadFile(path, bytes);
    return bytes;
  }

  testhost::TestHost host;
  TMainForm* form = nullptr;

 private:
  std::unique_ptr<test_support::TempFolder> temp_;
  std::string root_, dir_, savedAppDir_, dataHome_;
  std::optional<std::string> savedXdg_;
};
