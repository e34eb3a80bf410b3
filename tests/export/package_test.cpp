// Packaged coursewares: the stub's ELF image directly followed by the document file as the editor
// saves it, built beside the target and put in its place only when complete.
#include "export/package.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../support/documents.h"
#include "../support/stubs.h"
#include "../support/temp_folder.h"
#include "document/document.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/stub_length.h"

using exports::PackageCourseware;
using exports::PackageResult;
using test_support::TinyStub;

namespace {

class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    root_ = temp_.Root();
    appDir = temp_.Folder("程序");
    targetDir = temp_.Folder("课件");
    ASSERT_FALSE(appDir.empty() || targetDir.empty());
    core::TStringList list;
    ASSERT_TRUE(list.LoadFromFile(std::string(TAVO_FIXTURES) + "/document_all_kinds.qv3"));
    engine = test_support::NewEngine();
    ASSERT_TRUE(document::LoadDocument(*engine, list));
  }
  void PutStub(const std::string& bytes) const {
    ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(appDir, exports::kPlayerStub), bytes));
  }
  // The document file the editor's 保存 writes for `e`.
  std::string SavedDocument(const model::Engine& e) const {
    const std::string path = core::JoinPath(root_, "保存.qv3");
    EXPECT_TRUE(document::SaveDocumentFile(e, path));
    std::string bytes;
    core::ReadFile(path, bytes);
    core::RemoveFile(path);
    return bytes;
  }
  static std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(core::ReadFile(path, bytes));
    return bytes;
  }
  static std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(core::ToNativePath(dir)))
      names.insert(entry.path().filename().string());
    return names;
  }
  static mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(core::ToNativePath(path).c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  static mode_t Umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
  }

  test_support::TempFolder temp_{"package"};
  std::string root_, appDir, targetDir;
  std::unique_ptr<model::Engine> engine;
};

// The file is the stub's image and the saved document, nothing else: a stub that already carries a
// document gives its image alone; a real executable works as well as the tiny one. The result
// replaces an old file, is executable, ends in the description line's CR LF, and nothing is left
// beside it or in the program folder.
TEST_F(PackageTest, TheFileIsTheStubImageFollowedByTheDocumentFile) {
  std::string self;
  ASSERT_TRUE(core::ReadFile("/proc/self/exe", self));
  const std::string tiny = TinyStub();
  struct Case {
    const char* what;
    std::string image, appended;
    bool emptyDocument, oldTarget;
  };
  const Case cases[] = {
      {"tiny stub", tiny, "", false, false},
      {"stub with a document appended", tiny, "Korvane\r\n旧课件\r\n", false, true},
      {"real executable with bytes appended", self, std::string("\0\x7f" "ELF", 5), false, false},
      {"new empty document", tiny, "", true, true},
  };
  const std::string target = core::JoinPath(targetDir, "立体课件");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutStub(c.image + c.appended);
    core::RemoveFile(target);
    if (c.oldTarget) {
      ASSERT_TRUE(core::WriteFileReplacing(target, "old file"));
      chmod(core::ToNativePath(target).c_str(), 0644);
    }
    const std::unique_ptr<model::Engine> empty = test_support::NewEngine();
    const model::Engine& e = c.emptyDocument ? *empty : *engine;
    const std::string document = SavedDocument(e);

    EXPECT_EQ(PackageCourseware(e, appDir, exports::kPlayerStub, target), PackageResult::ok);
    const std::string packaged = Bytes(target);
    ASSERT_EQ(packaged.size(), c.image.size() + document.size());
    EXPECT_TRUE(packaged.compare(0, c.image.size(), c.image) == 0);
    EXPECT_EQ(packaged.substr(c.image.size()), document);
    const std::string lastLine = c.emptyDocument ? "\r\n" : "\r\n说明第一行<HC>第二行<HC>\r\n";
    EXPECT_TRUE(packaged.ends_with(lastLine));
    EXPECT_EQ(Mode(target), 0777 & ~Umask());
    EXPECT_EQ(Names(targetDir), std::set<std::string>{core::ToNativePath("立体课件")});
    EXPECT_EQ(Names(appDir), std::set<std::string>{exports::kPlayerStub});
  }
}

// Any failure leaves the target as it was (absent, or the old file with its bytes and mode) and no
// file behind: a missing stub, a stub that is no ELF image, a target folder that is gone, and
// writes that fail in the stub or in the document.
TEST_F(PackageTest, AFailureLeavesTheTargetAsItWas) {
  const std::string stub = TinyStub();
  const size_t documentSize = document::DocumentFileText(*engine).size();
  struct Case {
    const char* what;
    const char* stubBytes;  // nullptr: no stub
    const char* folder;
    size_t sizeLimit;  // 0: none
    PackageResult expected;
  };
  const Case cases[] = {
      {"stub missing", nullptr, "课件", 0, PackageResult::stubUnreadable},
      {"stub no ELF image", "Korvane-立体版\r\n", "课件", 0, PackageResult::stubNotElf},
      {"target folder gone", "", "没有的目录", 0, PackageResult::targetNotCreated},
      {"write fails in the stub", "", "课件", stub.size() / 2, PackageResult::stubNotWritten},
      {"write fails in the document", "", "课件", stub.size() + documentSize / 2, PackageResult::documentNotWritten},
  };
  for (const bool oldTarget : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (oldTarget ? ", old target" : ""));
      core::RemoveFile(core::JoinPath(appDir, exports::kPlayerStub));
      if (c.stubBytes) PutStub(*c.stubBytes ? std::string(c.stubBytes) : stub);
      const std::string folder = core::JoinPath(root_, c.folder);
      const std::string target = core::JoinPath(folder, "立体课件");
      const bool folderExists = core::DirectoryExists(folder);
      const std::string old = "old courseware\r\n";
      if (oldTarget && folderExists) {
        ASSERT_TRUE(core::WriteFileReplacing(target, old));
        chmod(core::ToNativePath(target).c_str(), 0640);
      }
      PackageResult result;
      {
        std::unique_ptr<test_support::FileSizeLimit> limit;
        if (c.sizeLimit) limit = std::make_unique<test_support::FileSizeLimit>(c.sizeLimit);
        result = PackageCourseware(*engine, appDir, exports::kPlayerStub, target);
      }
      EXPECT_EQ(result, c.expected);
      if (oldTarget && folderExists) {
        EXPECT_EQ(Bytes(target), old);
        EXPECT_EQ(Mode(target), 0640u);
      } else {
        EXPECT_FALSE(std::filesystem::exists(core::ToNativePath(target)));
      }
      if (folderExists) {
        EXPECT_EQ(Names(folder).size(), oldTarget ? 1u : 0u);
      }
      EXPECT_EQ(Names(appDir).size(), c.stubBytes ? 1u : 0u);
      core::RemoveFile(target);
    }
  }
}

// The real player stub of the program folder, packaged with a document into an empty folder and
// started there as a process, headless and without our font mapping in its environment: it reads
// the document behind its own image and plays it (it stays up), and with the start-up benchmark's
// variable it ends cleanly once it has drawn.
TEST_F(PackageTest, APackagedCoursewareRunsAloneFromAnEmptyFolder) {
  const std::string target = core::JoinPath(targetDir, "课件");
  ASSERT_EQ(PackageCourseware(*engine, TAVO_APP_DIR, exports::kPlayerStub, target), PackageResult::ok);
  ASSERT_EQ(Names(targetDir).size(), 1u);
  // The built stub's length, as its own headers give it, is its whole file.
  const std::string stub = Bytes(core::JoinPath(TAVO_APP_DIR, exports::kPlayerStub));
  EXPECT_EQ(core::StubLength(std::string_view(stub)), std::optional<size_t>(stub.size()));
  EXPECT_EQ(Bytes(target), stub + SavedDocument(*engine));

  auto start = [&](bool quitAfterDrawing) {
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v) {
      const std::string_view var = *v;
      if (!var.starts_with("FONTCONFIG_FILE=") && !var.starts_with("QT_QPA_PLATFORM=") &&
          !var.starts_with("TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING="))
        env.emplace_back(var);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    if (quitAfterDrawing) env.emplace_back("TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING=1");
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string program = core::ToNativePath(target);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, core::ToNativePath(targetDir).c_str());
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  };
  // Waits up to `seconds` for the process to end; its wait status, or -1 while it still runs.
  auto waitFor = [](pid_t pid, int seconds) {
    int status = 0;
    for (int i = 0; i < seconds * 10; ++i) {
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      usleep(100000);
    }
    return -1;
  };

  const pid_t playing = start(false);
  ASSERT_GT(playing, 0);
  EXPECT_EQ(waitFor(playing, 3), -1) << "the player ended on its own";
  kill(playing, SIGKILL);
  waitpid(playing, nullptr, 0);

  const pid_t quitting = start(true);
  ASSERT_GT(quitting, 0);
  const int status = waitFor(quitting, 60);
  if (status == -1) {
    kill(quitting, SIGKILL);
    waitpid(quitting, nullptr, 0);
  }
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(Names(targetDir).size(), 1u);  // the player wrote nothing beside itself
}

}  // namespace
