// pluginsetup: the installation that its button runs: the old copy in the system folder replaced
// (or the message when it cannot be removed), the library copied, regsvr32 and the test page
// started from the installer's folder, and the control's class marked with its seven categories.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/registry/registry.h"
#include "platform/testing/test_host.h"
#include "utilities/pluginsetup/setup_form.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kClassKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}";
// The categories in the order they are written: the three persistence kinds, control,
// programmable, safe for scripting, safe for initialising.
const std::vector<std::string> kCategories = {
    "{0DE86A52-2BAA-11CF-A229-00AA003D7352}", "{0DE86A53-2BAA-11CF-A229-00AA003D7352}",
    "{0DE86A57-2BAA-11CF-A229-00AA003D7352}", "{40FC6ED4-2438-11CF-A3DB-080036F12502}",
    "{40FC6ED5-2438-11CF-A3DB-080036F12502}", "{7DD95801-9882-11CF-9FA9-00AA006C42C4}",
    "{7DD95802-9882-11CF-9FA9-00AA006C42C4}",
};
const std::string kCannotRemove = "删除旧版本插件失败，请检查是否正在使用中";

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  core::ReadFile(path, bytes);
  return bytes;
}

// The installer in a folder of its own (a Chinese name) holding the control's library, with a data
// folder of its own ($XDG_DATA_HOME inside the temporary folder), its window shown under the test
// host.
class PluginSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    if (const char* xdg = getenv("XDG_DATA_HOME")) savedXdg_ = xdg;
    savedAppDir_ = core::AppDir();
    setenv("XDG_DATA_HOME", (temp_.Root() + "/data").c_str(), 1);
    appDir_ = temp_.Folder("安装程序");
    ASSERT_FALSE(appDir_.empty());
    core::SetAppDir(appDir_);
    source_ = core::JoinPath(appDir_, "Tavo3dProj1.ocx");
    ASSERT_TRUE(core::WriteFileReplacing(source_, "new library"));
    form_.Show();
  }
  void TearDown() override {
    core::SetAppDir(savedAppDir_);
    if (savedXdg_) {
      setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  std::string SystemFolder() const { return temp_.Root() + "/data/Tavo3d/system"; }
  std::string Target() const { return SystemFolder() + "/Tavo3dProj1.ocx"; }
  std::vector<std::string> SystemFolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SystemFolder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : host_.Messages) texts.push_back(m.Text);
    return texts;
  }
  // The programs started, each with its arguments after it.
  std::vector<std::vector<std::string>> Started() const {
    std::vector<std::vector<std::string>> starts;
    for (const auto& s : host_.ProgramStarts) {
      starts.push_back({s.Program});
      starts.back().insert(starts.back().end(), s.Args.begin(), s.Args.end());
    }
    return starts;
  }
  // What one installation starts: regsvr32 on the installed copy, then pagehost on the test page,
  // both from the installer's folder.
  std::vector<std::vector<std::string>> OneInstallation() const {
    return {{appDir_ + "/regsvr32", Target()}, {appDir_ + "/pagehost", appDir_ + "/测试.htm"}};
  }
  // The seven categories below the class key, each with an empty default value.
  void ExpectCategoriesMarked() const {
    const std::string parent = std::string(kClassKey) + "\\Implemented Categories";
    EXPECT_EQ(pluginsetup::CategoriesKey(), parent);
    EXPECT_EQ(registry::Subkeys(parent), kCategories);
    for (const std::string& category : kCategories) {
      EXPECT_EQ(registry::ReadValue(parent + "\\" + category, ""), std::optional<std::string>("")) << category;
    }
  }
  // The installed copy holds `bytes` and can be read and loaded (read and execute for its owner).
  void ExpectInstalled(const std::string& bytes) const {
    EXPECT_EQ(ReadBytes(Target()), bytes);
    struct stat st;
    ASSERT_EQ(stat(Target().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & (S_IRUSR | S_IXUSR), S_IRUSR | S_IXUSR) << std::oct << st.st_mode;
  }

  test_support::TempFolder temp_{"pluginsetup"};
  testhost::TestHost host_;
  pluginsetup::TForm1 form_{nullptr};
  std::string appDir_, source_, savedAppDir_;
  std::optional<std::string> savedXdg_;
};

}  // namespace

// Whatever lies at the target (nothing, a writable or read-only older copy, a link) is replaced by
// a copy of the installer's library, and nothing but the library is left in the system folder. A
// link is removed itself: the file it points at keeps its content and its permissions.
TEST_F(PluginSetupTest, InstallationReplacesWhatLiesAtTheTarget) {
  enum Old { None, Writable, ReadOnly, Link };
  const std::string elsewhere = core::JoinPath(temp_.Root(), "elsewhere.ocx");
  for (Old old : {None, Writable, ReadOnly, Link}) {
    SCOPED_TRACE(old);
    fs::create_directories(SystemFolder());
    fs::remove(Target());
    if (old == Writable || old == ReadOnly) {
      ASSERT_TRUE(core::WriteFileReplacing(Target(), "old library"));
    }
    if (old == ReadOnly) fs::permissions(Target(), fs::perms::owner_read | fs::perms::group_read);
    if (old == Link) {
      ASSERT_TRUE(core::WriteFileReplacing(elsewhere, "not ours"));
      fs::permissions(elsewhere, fs::perms::owner_read);
      fs::create_symlink(elsewhere, Target());
    }
    host_.ProgramStarts.clear();

    form_.Button1->Click();

    ExpectInstalled("new library");
    EXPECT_EQ(SystemFolderNames(), std::vector<std::string>{"Tavo3dProj1.ocx"});
    EXPECT_EQ(Started(), OneInstallation());
    if (old == Link) {
      EXPECT_EQ(ReadBytes(elsewhere), "not ours");
      EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms::owner_read);
    }
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ExpectCategoriesMarked();
}

// The categories are added beside what the control's self-registration wrote under its class key,
// which stays as it was.
TEST_F(PluginSetupTest, CategoriesJoinTheControlsOwnEntries) {
  ASSERT_TRUE(registry::Change([](registry::Keys& k) {
    k.SetValue(kClassKey, "", "Tavo3dX Control");
    k.SetValue(std::string(kClassKey) + "\\InprocServer32", "", "/x/Tavo3dProj1.ocx");
  }));
  form_.Button1->Click();
  ExpectCategoriesMarked();
  EXPECT_EQ(registry::ReadValue(kClassKey, ""), "Tavo3dX Control");
  EXPECT_EQ(registry::ReadValue(std::string(kClassKey) + "\\InprocServer32", ""), "/x/Tavo3dProj1.ocx");
  EXPECT_EQ(registry::Subkeys(kClassKey), (std::vector<std::string>{"Implemented Categories", "InprocServer32"}));
}

// A second press does everything again: the first copy is replaced by the library as it is now,
// both programs are started again, and the categories are written again (a value changed in
// between is emptied again).
TEST_F(PluginSetupTest, SecondInstallationRepeatsEverything) {
  form_.Button1->Click();
  ExpectInstalled("new library");
  ASSERT_TRUE(core::WriteFileReplacing(source_, "newer library"));
  const std::string scripting = pluginsetup::CategoriesKey() + "\\" + kCategories[5];
  ASSERT_TRUE(registry::Change([&](registry::Keys& k) { k.SetValue(scripting, "", "changed"); }));

  form_.Button1->Click();

  ExpectInstalled("newer library");
  const auto once = OneInstallation();
  auto twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Started(), twice);
  ExpectCategoriesMarked();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// An older copy that cannot be removed (here a folder of that name) stops the installation with
// the message: nothing is copied, started or written to the registry.
TEST_F(PluginSetupTest, OldCopyThatCannotBeRemovedStopsWithTheMessage) {
  fs::create_directories(Target() + "/inside");
  form_.Button1->Click();
  EXPECT_EQ(Messages(), std::vector<std::string>{kCannotRemove});
  EXPECT_TRUE(fs::is_directory(Target() + "/inside"));
  EXPECT_TRUE(host_.ProgramStarts.empty());
  EXPECT_FALSE(registry::KeyExists(kClassKey));
  EXPECT_EQ(SystemFolderNames(), std::vector<std::string>{"Tavo3dProj1.ocx"});
}

// Without the library beside the installer the old copy is still removed, and regsvr32 is still
// started on the (missing) target, the categories written and the test page opened, without a
// message of the installer's own.
TEST_F(PluginSetupTest, MissingLibraryStillRegistersAndOpensThePage) {
  fs::create_directories(SystemFolder());
  ASSERT_TRUE(core::WriteFileReplacing(Target(), "old library"));
  ASSERT_TRUE(core::RemoveFile(source_));
  form_.Button1->Click();
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_TRUE(SystemFolderNames().empty());
  EXPECT_EQ(Started(), OneInstallation());
  ExpectCategoriesMarked();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// A registry that cannot be changed (its file is a folder) gives the message "error", and the
// installation goes on: the library is installed and both programs are started.
TEST_F(PluginSetupTest, RegistryThatCannotBeChangedSaysErrorAndGoesOn) {
  fs::create_directories(registry::FilePath());
  form_.Button1->Click();
  EXPECT_EQ(Messages(), std::vector<std::string>{"error"});
  ExpectInstalled("new library");
  EXPECT_EQ(Started(), OneInstallation());
}

// The installer's window and its 关闭 button, which closes it.
TEST_F(PluginSetupTest, WindowShowsBothButtonsAndClosesOnTheSecond) {
  EXPECT_EQ(form_.Caption, "Korvane-立体几何 网络插件安装");
  EXPECT_EQ(form_.ClientWidth, 315);
  EXPECT_EQ(form_.ClientHeight, 145);
  EXPECT_EQ(form_.BorderStyle, forms::bsSingle);
  EXPECT_EQ(form_.Button1->Caption, "安装Korvane-立体几何 网络插件");
  EXPECT_EQ(form_.Button2->Caption, "关闭");
  EXPECT_EQ(form_.sourcePath, source_);
  ASSERT_TRUE(form_.Visible);
  form_.Button2->Click();
  EXPECT_FALSE(form_.Visible);
  EXPECT_TRUE(host_.ProgramStarts.empty());
}
