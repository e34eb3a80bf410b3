// The real OpenGL player stub of the program folder, packaged with a document into an empty folder
// and started there as a process without our font mapping in its environment. Under an X server
// (this program runs under xvfb-run) it draws its first frame and, with the start-up variable, ends
// cleanly after it; without the variable it stays up. Under the offscreen platform, which has no
// GL, it says so and stays up rather than crashing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../support/documents.h"
#include "../support/logged_figure.h"
#include "../support/temp_folder.h"
#include "export/package.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

extern char** environ;

namespace {

// Starts `program` in `folder` with the environment less our font mapping, the platform and the
// start-up variable, plus `extra` (which replaces what it names); without `display` the X server is
// out of its reach too (Qt's offscreen platform would draw GL through it).
pid_t Start(const std::string& program, const std::string& folder, const std::vector<std::string>& extra,
            bool display) {
  std::vector<std::string> env;
  auto replaced = [&extra](std::string_view var) {
    for (const std::string& e : extra)
      if (var.starts_with(e.substr(0, e.find('=') + 1))) return true;
    return false;
  };
  for (char** v = environ; *v; ++v) {
    const std::string_view var = *v;
    if (replaced(var)) continue;
    if (!var.starts_with("FONTCONFIG_FILE=") && !var.starts_with("QT_QPA_PLATFORM=") &&
        !var.starts_with("TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING=") && (display || !var.starts_with("DISPLAY=")))
      env.emplace_back(var);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to `seconds` for the process to end; its wait status, or -1 while it still runs (it is
// then killed).
int WaitFor(pid_t pid, int seconds, bool killWhenRunning = true) {
  int status = 0;
  for (int i = 0; i < seconds * 10; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    usleep(100000);
  }
  if (killWhenRunning) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return -1;
}

TEST(GlPlayerProcess, APackagedCoursewareShowsItsSceneFromAnEmptyFolder) {
  test_support::TempFolder temp("glprocess");
  ASSERT_TRUE(temp.Made());
  auto e = test_support::NewEngine();
  model::testing::LoggedFigure fig(*e);
  fig.Point("A", 0, 0, 0).labelShown = 1;
  fig.Point("B", 4, 0, 0);
  fig.Line("AB", "A", "B");
  const std::string target = core::JoinPath(temp.Root(), "立体课件");
  ASSERT_EQ(exports::PackageCourseware(*e, TAVO_APP_DIR, exports::kGlPlayerStub, target), exports::PackageResult::ok);
  const std::string program = core::ToNativePath(target);
  // No leak check at the process's end: Mesa's driver is unloaded as the display closes, and what it
  // kept for itself then looks leaked with no module to name. The in-process tests check our leaks.
  const std::vector<std::string> leakCheck = {"ASAN_OPTIONS=detect_leaks=0"};

  struct Case {
    const char* what;
    std::vector<std::string> env;
    bool display;
    bool ends;  // ends by itself, with status 0
  } cases[] = {
      {"X server, first frame", {"QT_QPA_PLATFORM=xcb", "TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING=1"}, true, true},
      {"X server", {"QT_QPA_PLATFORM=xcb"}, true, false},
      {"no GL (offscreen)", {"QT_QPA_PLATFORM=offscreen", "TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING=1"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> env = c.env;
    env.insert(env.end(), leakCheck.begin(), leakCheck.end());
    const pid_t pid = Start(program, temp.Root(), env, c.display);
    ASSERT_GT(pid, 0);
    const int status = WaitFor(pid, c.ends ? 60 : 4);
    if (c.ends) {
      EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    } else {
      EXPECT_EQ(status, -1) << "the player ended on its own";
    }
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Root())) names.push_back(entry.path().filename());
  EXPECT_EQ(names.size(), 1u);  // the player wrote nothing beside itself
}

}  // namespace
