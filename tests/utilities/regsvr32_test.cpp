// regsvr32: its arguments, the outcome of loading a control and calling its entry (exit status and
// message box), and the program itself run silently, and where there is no display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/registry/registry.h"
#include "platform/testing/test_host.h"
#include "utilities/regsvr32/server_registration.h"

extern char** environ;

namespace {

using regsvr32::ExitStatus;

const std::string kStubs = TAVO_STUB_DIR;
const std::string kSucceeding = kStubs + "/stub_succeeding.ocx";
const std::string kFailing = kStubs + "/stub_failing.ocx";
const std::string kWithoutEntries = kStubs + "/stub_without_entries.ocx";

std::string Called() {
  const char* called = getenv("TAVO_STUB_CALLED");
  return called ? called : "";
}

TEST(Regsvr32, ArgumentsGiveTheEntryTheSilenceAndOneLibrary) {
  struct Case {
    std::vector<std::string> args;
    bool ok, unregister, silent;
    std::string library;
  };
  const Case cases[] = {
      {{"/usr/lib/控件.ocx"}, true, false, false, "/usr/lib/控件.ocx"},
      {{"/u", "a.ocx"}, true, true, false, "a.ocx"},
      {{"a.ocx", "/S", "/U"}, true, true, true, "a.ocx"},
      {{"/s"}, false, false, true, ""},
      {{}, false, false, false, ""},
      {{"/s", "/x", "a.ocx"}, false, false, true, "a.ocx"},
      {{"a.ocx", "b.ocx"}, false, false, false, "a.ocx"},
      {{"/u", "/"}, true, true, false, "/"},
  };
  for (const Case& c : cases) {
    const auto parsed = regsvr32::ParseArguments(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(!parsed.error, c.ok) << what;
    EXPECT_EQ(parsed.request.unregister, c.unregister) << what;
    EXPECT_EQ(parsed.request.silent, c.silent) << what;
    EXPECT_EQ(parsed.request.library, c.library) << what;
    if (parsed.error) {
      EXPECT_NE(parsed.error->find("用法：regsvr32 [/u] [/s]"), std::string::npos) << what;
    }
  }
}

// The outcome of each kind of library and entry: its exit status, and the message box that names the
// library and the entry (and the code in hex when the entry failed).
TEST(Regsvr32, EachOutcomeHasItsStatusAndItsMessage) {
  test_support::TempFolder temp("regsvr32");
  const std::string notALibrary = core::JoinPath(temp.Root(), "不是控件.ocx");
  ASSERT_TRUE(core::WriteFileReplacing(notALibrary, "text, not a library"));
  const std::string chineseFolder = temp.Folder("控件");
  const std::string chineseCopy = core::JoinPath(chineseFolder, "立体.ocx");
  std::filesystem::copy_file(kSucceeding, core::ToNativePath(chineseCopy));

  struct Case {
    std::vector<std::string> args;
    ExitStatus status;
    std::string called;                  // the entry that ran ("" none)
    std::vector<std::string> inMessage;  // texts the message holds
    unsigned flags;
  };
  const Case cases[] = {
      {{kSucceeding}, regsvr32::kSucceeded, "DllRegisterServer",
       {kSucceeding, "DllRegisterServer", "调用成功"}, forms::MB_ICONINFORMATION},
      {{"/u", kSucceeding}, regsvr32::kSucceeded, "DllUnregisterServer",  // S_FALSE is no failure
       {kSucceeding, "DllUnregisterServer", "调用成功"}, forms::MB_ICONINFORMATION},
      {{chineseCopy}, regsvr32::kSucceeded, "DllRegisterServer", {chineseCopy, "调用成功"}, forms::MB_ICONINFORMATION},
      {{kFailing}, regsvr32::kEntryFailed, "DllRegisterServer",
       {kFailing, "DllRegisterServer", "调用失败", "0x80004005"}, forms::MB_ICONERROR},
      {{kFailing, "/u"}, regsvr32::kEntryFailed, "DllUnregisterServer",
       {kFailing, "DllUnregisterServer", "0x80070005"}, forms::MB_ICONERROR},
      {{kWithoutEntries}, regsvr32::kNoEntry, "", {kWithoutEntries, "找不到入口 DllRegisterServer"}, forms::MB_ICONERROR},
      {{"/u", kWithoutEntries}, regsvr32::kNoEntry, "", {"找不到入口 DllUnregisterServer"}, forms::MB_ICONERROR},
      {{notALibrary}, regsvr32::kCannotLoad, "", {"无法载入控件库 " + notALibrary}, forms::MB_ICONERROR},
      {{kStubs + "/missing.ocx"}, regsvr32::kCannotLoad, "", {kStubs + "/missing.ocx"}, forms::MB_ICONERROR},
      {{"/q", kSucceeding}, regsvr32::kBadArguments, "", {"无法识别的选项 /q"}, forms::MB_ICONERROR},
  };
  for (const Case& c : cases) {
    const std::string what = c.args.back();
    testhost::TestHost host;
    unsetenv("TAVO_STUB_CALLED");
    EXPECT_EQ(regsvr32::Run(c.args), c.status) << what;
    EXPECT_EQ(Called(), c.called) << what;
    ASSERT_EQ(host.Messages.size(), 1u) << what;
    for (const std::string& text : c.inMessage) {
      EXPECT_NE(host.Messages[0].Text.find(text), std::string::npos) << what << ": " << host.Messages[0].Text;
    }
    EXPECT_EQ(host.Messages[0].Caption, "regsvr32");
    EXPECT_EQ(host.Messages[0].Flags, c.flags) << what;

    // /s: the same outcome, no message.
    std::vector<std::string> silent = c.args;
    silent.push_back("/s");
    unsetenv("TAVO_STUB_CALLED");
    EXPECT_EQ(regsvr32::Run(silent), c.status) << what;
    EXPECT_EQ(Called(), c.called) << what;
    EXPECT_EQ(host.Messages.size(), 1u) << what;
  }
}

// A relative name is the file in the current folder (dlopen alone would look for a bare name in the
// library folders and not find it there), never a library found by searching.
TEST(Regsvr32, ARelativeNameIsTheFileInTheCurrentFolder) {
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(kStubs);
  testhost::TestHost host;
  unsetenv("TAVO_STUB_CALLED");
  EXPECT_EQ(regsvr32::Run({"/s", "stub_succeeding.ocx"}), regsvr32::kSucceeded);
  EXPECT_EQ(Called(), "DllRegisterServer");
  std::filesystem::current_path("/");
  EXPECT_EQ(regsvr32::Run({"/s", "stub_succeeding.ocx"}), regsvr32::kCannotLoad);
  std::filesystem::current_path(saved);
}

// Runs the built program with the arguments and the environment ("NAME=value" each); gives its
// exit status (-1 when it did not exit) and what it wrote on standard error.
struct Ran {
  int status = -1;
  std::string error;
};
Ran RunProgram(const std::vector<std::string>& programArgs, const std::vector<std::string>& environment,
               const std::string& errorFile) {
  const std::string program = std::string(TAVO_APP_DIR) + "/regsvr32";
  std::vector<std::string> args = {program};
  args.insert(args.end(), programArgs.begin(), programArgs.end());
  std::vector<char*> argv, envp;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = environment;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Ran ran;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  if (spawned != 0) return ran;
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  if (WIFEXITED(status)) ran.status = WEXITSTATUS(status);
  core::ReadFile(errorFile, ran.error);
  return ran;
}

std::vector<std::string> Environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

// The program itself, run from its argument list with /s: its exit status is the outcome.
TEST(Regsvr32, TheProgramExitsWithTheOutcome) {
  test_support::TempFolder temp("regsvr32");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"/s", kSucceeding}, 0},
      {{"/s", "/u", kSucceeding}, 0},
      {{"/s", kFailing}, regsvr32::kEntryFailed},
      {{"/s", kWithoutEntries}, regsvr32::kNoEntry},
      {{"/s", kStubs + "/missing.ocx"}, regsvr32::kCannotLoad},
      {{"/s"}, regsvr32::kBadArguments},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunProgram(c.args, Environment(), temp.Root() + "/stderr").status, c.status) << c.args.back();
  }
}

// Where there is no display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM), as for an install
// script on a machine without a screen: /s registers and unregisters the real control into the
// registry all the same, and without /s the outcome goes to standard error with the same status.
TEST(Regsvr32, WithoutADisplayTheOutcomeGoesToStandardError) {
  test_support::TempFolder temp("regsvr32");
  ASSERT_TRUE(temp.Made());
  const std::string dataHome = temp.Root() + "/data";
  std::vector<std::string> env;
  for (const std::string& e : Environment()) {
    const std::string name = e.substr(0, e.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "XDG_DATA_HOME")
      env.push_back(e);
  }
  env.push_back("XDG_DATA_HOME=" + dataHome);
  test_support::ScopedEnv registryHere("XDG_DATA_HOME", dataHome);
  const std::string ocx = std::string(TAVO_APP_DIR) + "/Tavo3dProj1.ocx";
  const std::string classKey = "HKEY_CLASSES_ROOT\\CLSID\\{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}\\InprocServer32";
  struct Case {
    std::vector<std::string> args;
    int status;
    bool registered;     // the class is in the registry afterwards
    std::string error;   // what standard error holds (UTF-8); "" nothing
  };
  const Case cases[] = {
      {{"/s", ocx}, 0, true, ""},
      {{"/s", "/u", ocx}, 0, false, ""},
      {{ocx}, 0, true, "regsvr32: 控件库 " + ocx + " 中的 DllRegisterServer 调用成功。\n"},
      {{"/u", ocx}, 0, false, "DllUnregisterServer 调用成功"},
      {{kStubs + "/missing.ocx"}, regsvr32::kCannotLoad, false, "无法载入控件库 " + kStubs + "/missing.ocx"},
      {{"/x", ocx}, regsvr32::kBadArguments, false, "无法识别的选项 /x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const Ran ran = RunProgram(c.args, env, temp.Root() + "/stderr");
    EXPECT_EQ(ran.status, c.status) << ran.error;
    EXPECT_EQ(registry::ReadValue(classKey, "").has_value(), c.registered);
    if (c.error.empty()) {
      EXPECT_EQ(ran.error, "");
    } else {
      EXPECT_NE(ran.error.find(core::GbkToUtf8(c.error)), std::string::npos) << ran.error;
    }
  }
}

}  // namespace
