// The registry file: values in and out through GBK, its text, the classes root, deleting trees,
// changes from two processes at once, failed writes, damaged files and the system folder.
#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/registry/registry_file.h"
#include "../../support/stubs.h"
#include "../../support/temp_folder.h"

namespace {

using registry::Keys;

constexpr const char* kClass = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}";

// Every test has a data folder of its own: $XDG_DATA_HOME is a folder inside a fresh temporary one,
// not made yet.
class RegistryTest : public ::testing::Test {
 protected:
  // HOME is saved here because one test unsets it, and later tests in the same process would
  // otherwise run without it.
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    if (const char* home = getenv("HOME")) savedHome_ = home;
    // Set only once the temporary folder is known to exist. The data folder itself is left unmade
    // so that a test can tell whether a call creates it.
    dataHome_.emplace("XDG_DATA_HOME", temp_.Root() + "/data");
  }
  // A HOME that was unset at the start needs nothing put back, since no test here gives it a
  // value.
  void TearDown() override {
    if (savedHome_) setenv("HOME", savedHome_->c_str(), 1);
  }

  std::string Folder() const { return temp_.Root() + "/data/Tavo3d"; }
  // Gives the raw UTF-8 text on disk, so a test can check the stored form itself and not just what
  // the registry's own reader makes of it.
  std::string FileText() const {
    std::string text;
    core::ReadFile(registry::FilePath(), text);
    return text;
  }
  // Puts a file in place without going through Change, which is how the tests supply text that
  // Change would not write. The folder has to be made first, as SetUp leaves it out. The return
  // type is void because ASSERT_TRUE needs that.
  void WriteText(const std::string& text) {
    std::filesystem::create_directories(Folder());
    ASSERT_TRUE(core::WriteFileReplacing(registry::FilePath(), text));
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) names.push_back(entry.path().filename());
    // A directory iterator gives entries in no fixed order, so the names are sorted before they
    // are compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::TempFolder temp_{"registry"};
  // Stays empty when HOME was unset, which keeps that apart from a HOME set to an empty string.
  std::optional<std::string> savedHome_;
  // Optional because its value needs temp_'s root, which is checked in SetUp. Being declared after
  // temp_, it is destroyed before the folder object.
  std::optional<test_support::ScopedEnv> dataHome_;
};

TEST_F(RegistryTest, ValuesComeBackAsTheyWereWrittenAndStandEscapedInUtf8) {
  struct Case {
    const char* name;
    const char* data;
  };
  // The empty name is the key's default value, which the file writes as @ instead of a quoted
  // name.
  const Case cases[] = {
      {"", "Tavo3dX Control"},
      {"课件", "立体几何 网络课件"},
      {"Quote", "say \"hi\""},
      {"Path", "C:\\Windows\\System32\\"},  // a trailing backslash before the closing quote
      {"a\\\"b", "\\\""},
      {"Empty", ""},
      {"\x81\x5C", "\x81\x5C\\"},  // a GBK character whose second byte is '\', then a '\'
  };
  const std::string key = std::string(kClass) + "\\InprocServer32";
  // All the cases go in as one change; Change hands the callback the keys to edit and returns true
  // once the result is stored.
  ASSERT_TRUE(registry::Change([&](Keys& k) {
    for (const Case& c : cases) EXPECT_TRUE(k.SetValue(key, c.name, c.data));
  }));
  // The "Empty" case must come back as an empty string, not as nullopt, which stands for a value
  // or key that does not exist.
  for (const Case& c : cases) EXPECT_EQ(registry::ReadValue(key, c.name), std::string(c.data)) << c.name;
  EXPECT_EQ(registry::ReadValue(key, "Missing"), std::nullopt);
  EXPECT_EQ(registry::ReadValue(key + "\\None", ""), std::nullopt);

  const std::string text = FileText();
  EXPECT_NE(text.find("[" + std::string(kClass) + "\\InprocServer32]\n@=\"Tavo3dX Control\"\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(core::GbkToUtf8("\"课件\"=\"立体几何 网络课件\"\n")), std::string::npos) << text;
  EXPECT_NE(text.find("\"Quote\"=\"say \\\"hi\\\"\"\n"), std::string::npos) << text;
  // The final backslash is doubled as well; written singly, it would escape the closing quote and
  // the value would have no end.
  EXPECT_NE(text.find("\"Path\"=\"C:\\\\Windows\\\\System32\\\\\"\n"), std::string::npos) << text;
  // The name a\"b is stored as a\\\"b: the backslash is doubled and the quote gains a backslash of
  // its own. Names and data follow the same escaping.
  EXPECT_NE(text.find("\"a\\\\\\\"b\"=\"\\\\\\\"\"\n"), std::string::npos) << text;
  // Every key has its own section, the parents included.
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]\n"), std::string::npos) << text;
}

TEST_F(RegistryTest, ClassesRootIsTheMachinesClassesKey) {
  ASSERT_TRUE(registry::Change([](Keys& k) {
    EXPECT_TRUE(k.SetValue("HKEY_CLASSES_ROOT\\Tavo3dProj1.Tavo3dX\\CLSID", "", "{8B74C2EF}"));
    EXPECT_TRUE(k.SetValue("HKCR\\CLSID\\{8B74C2EF}", "", "Tavo3dX Control"));
  }));
  EXPECT_EQ(registry::ReadValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Tavo3dProj1.Tavo3dX\\CLSID", ""),
            "{8B74C2EF}");
  EXPECT_EQ(registry::ReadValue("HKLM\\SOFTWARE\\Classes\\CLSID\\{8B74C2EF}", ""), "Tavo3dX Control");
  EXPECT_EQ(registry::ReadValue("HKEY_CLASSES_ROOT\\CLSID\\{8B74C2EF}", ""), "Tavo3dX Control");
  // Only the direct children are listed, by name and not by path. CLSID comes first although it
  // was created second, so the order is not that of creation.
  EXPECT_EQ(registry::Subkeys("HKEY_CLASSES_ROOT"), (std::vector<std::string>{"CLSID", "Tavo3dProj1.Tavo3dX"}));
  const std::string text = FileText();
  // The alias is resolved before storing. A section under the alias would give one key two places
  // in the file.
  EXPECT_EQ(text.find("HKEY_CLASSES_ROOT"), std::string::npos) << text;
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{8B74C2EF}]\n"), std::string::npos) << text;
}

TEST_F(RegistryTest, NamesAreFoundWhateverTheirCaseAndKeepTheCaseFirstWritten) {
  ASSERT_TRUE(registry::Change([](Keys& k) {
    k.SetValue("HKLM\\Software\\Classes\\CLSID\\{8b74c2ef}\\InprocServer32", "ThreadingModel", "Free");
  }));
  ASSERT_TRUE(registry::Change([](Keys& k) {
    // Root, path, key and value name are all spelled differently from the first write, yet this
    // must replace "Free" and not add a second key or value.
    k.SetValue("hkey_local_machine\\SOFTWARE\\CLASSES\\clsid\\{8B74C2EF}\\INPROCSERVER32", "threadingmodel",
               "Apartment");
  }));
  EXPECT_EQ(registry::ReadValue("HKCR\\Clsid\\{8B74C2EF}\\InProcServer32", "THREADINGMODEL"), "Apartment");
  EXPECT_TRUE(registry::KeyExists("HKEY_LOCAL_MACHINE\\software\\classes\\CLSID\\{8B74C2EF}"));
  EXPECT_EQ(registry::Subkeys("HKLM\\SOFTWARE\\CLASSES\\CLSID"), std::vector<std::string>{"{8b74c2ef}"});
  const std::string text = FileText();
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{8b74c2ef}\\InprocServer32]\n"
                      "\"ThreadingModel\"=\"Apartment\"\n"),
            std::string::npos)
      << text;
  // GBK characters whose second bytes are letters of different case are different names, and one
  // whose second byte is '\' does not split the path.
  ASSERT_TRUE(registry::Change([](Keys& k) {
    // The trail bytes 0x41 and 0x61 are "A" and "a" in ASCII. Folding case byte by byte would make
    // 0x81 0x41 and 0x81 0x61 the same name.
    k.SetValue("HKCU\\\x81\x41", "", "upper");
    // The literal is split before B because B is a hex digit and would otherwise be read as part
    // of the \x5C escape.
    k.CreateKey("HKCU\\\x81\x5C" "B");
  }));
  EXPECT_EQ(registry::ReadValue("HKCU\\\x81\x61", ""), std::nullopt);
  EXPECT_EQ(registry::Subkeys("HKCU"), (std::vector<std::string>{"\x81\x41", "\x81\x5C" "B"}));
}

TEST_F(RegistryTest, DeleteTreeRemovesTheKeyAndItsSubkeysAndNothingElse) {
  const std::string base = kClass;
  // Verb gets a value of its own, a subkey with a value and a deeper branch without values, so the
  // deletion has to deal with each kind.
  ASSERT_TRUE(registry::Change([&](Keys& k) {
    k.SetValue(base, "", "Tavo3dX Control");
    k.SetValue(base + "\\Verb\\0", "", "Properties,0,2");
    k.CreateKey(base + "\\Verb\\1\\deep");
    k.SetValue(base + "\\Verb", "", "");
    k.SetValue(base + "\\Verbose", "", "kept");  // a sibling whose name begins with the deleted one's
    k.SetValue(base + "\\Version", "", "1.0");
    k.SetValue("HKCU\\Verb", "", "other root");
  }));
  // Both flags start at the opposite of the expected result, so a callback that never ran would
  // fail the checks below.
  bool deleted = false, missing = true;
  ASSERT_TRUE(registry::Change([&](Keys& k) {
    deleted = k.DeleteTree(base + "\\VERB");
    // The second deletion already sees the effect of the first within the same change. It returns
    // false, yet the change as a whole still succeeds, unlike the refused steps in the next test.
    missing = k.DeleteTree(base + "\\Verb\\0");  // already gone with its parent: not a failure
  }));
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(registry::KeyExists(base + "\\Verb"));
  EXPECT_FALSE(registry::KeyExists(base + "\\Verb\\0"));
  EXPECT_FALSE(registry::KeyExists(base + "\\Verb\\1\\deep"));
  EXPECT_EQ(registry::Subkeys(base), (std::vector<std::string>{"Verbose", "Version"}));
  EXPECT_EQ(registry::ReadValue(base, ""), "Tavo3dX Control");
  EXPECT_EQ(registry::ReadValue(base + "\\Verbose", ""), "kept");
  EXPECT_EQ(registry::ReadValue("HKEY_CURRENT_USER\\Verb", ""), "other root");
  // The closing bracket finds the key's own section and the backslash below finds its subkeys. A
  // search for "\Verb" alone would also match Verbose and always fail.
  EXPECT_EQ(FileText().find(base + "\\Verb]"), std::string::npos);
  EXPECT_EQ(FileText().find(base + "\\Verb\\"), std::string::npos);
}

// A step that cannot be done abandons the whole change: the file stays as it was.
TEST_F(RegistryTest, ARefusedStepAbandonsTheWholeChange) {
  ASSERT_TRUE(registry::Change([](Keys& k) { k.SetValue("HKLM\\A", "v", "old"); }));
  const std::string before = FileText();
  struct Case {
    const char* what;
    std::function<bool(Keys&)> step;
  };
  const Case cases[] = {
      {"unknown root", [](Keys& k) { return k.SetValue("HKEY_NOWHERE\\A", "", "x"); }},
      {"no root", [](Keys& k) { return k.CreateKey("SOFTWARE\\A"); }},
      {"line break in data", [](Keys& k) { return k.SetValue("HKLM\\A", "v", "one\ntwo"); }},
      {"line break in a name", [](Keys& k) { return k.SetValue("HKLM\\A", "v\r", "x"); }},
      {"line break in a key", [](Keys& k) { return k.CreateKey("HKLM\\A\nB"); }},
      {"a root deleted", [](Keys& k) { return k.DeleteTree("HKEY_LOCAL_MACHINE"); }},
      {"too deep", [](Keys& k) {
         std::string key = "HKLM";
         // The loop runs kMaxDepth + 1 times, so the path is one name deeper than the limit: with
         // a limit of 3 it would be HKLM\k\k\k\k.
         for (size_t i = 0; i <= registry::kMaxDepth; ++i) key += "\\k";
         return k.CreateKey(key);
       }},
  };
  for (const Case& c : cases) {
    bool stepDone = true;
    EXPECT_FALSE(registry::Change([&](Keys& k) {
      // Good steps stand on both sides of the refused one. Neither the earlier edit may be saved,
      // nor may the later success clear the failure.
      k.SetValue("HKLM\\A", "v", "new");
      stepDone = c.step(k);
      k.SetValue("HKLM\\B", "", "new");
    })) << c.what;
    EXPECT_FALSE(stepDone) << c.what;
    EXPECT_EQ(FileText(), before) << c.what;
  }
  EXPECT_FALSE(registry::Change([](Keys& k) {
    k.SetValue("HKLM\\A", "v", "new");
    // The callback can also give up by itself, with no step having been refused.
    k.Fail();
  }));
  EXPECT_EQ(registry::ReadValue("HKLM\\A", "v"), "old");
}

// Each change reads the file afresh under the lock: changes from two processes at once all stay.
TEST_F(RegistryTest, TwoProcessesChangingAtOnceLoseNothing) {
  constexpr int kChanges = 200;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      bool ok = true;
      for (int i = 0; i < kChanges; ++i) {
        // Each process has a key of its own and adds a new value name each time, so nothing is
        // overwritten on purpose. If one process wrote back a stale copy, values of the other
        // would be missing from the 2 * 200 = 400 checked below.
        const std::string key = "HKLM\\SOFTWARE\\P" + std::to_string(p);
        // The call stands before "&& ok" so that every change is still made after an earlier one
        // has failed.
        ok = registry::Change([&](Keys& k) { k.SetValue(key, "v" + std::to_string(i), std::to_string(i)); }) && ok;
      }
      // _exit ends the child at once. Returning or calling exit would let it run the fixture's
      // cleanup on the folder the parent still uses, or go on with the remaining tests.
      _exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A failed check in a child never reaches the parent's test results, so the exit status is the
    // only report.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < 2; ++p) {
    for (int i = 0; i < kChanges; ++i) {
      EXPECT_EQ(registry::ReadValue("HKLM\\SOFTWARE\\P" + std::to_string(p), "v" + std::to_string(i)),
                std::to_string(i))
          << p << " " << i;
    }
  }
  // No temporary file and no damaged copy may be left over from the 400 changes.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"registry.lock", "registry.reg"}));
}

TEST_F(RegistryTest, AFailedWriteLeavesTheOldFile) {
  ASSERT_TRUE(registry::Change([](Keys& k) { k.SetValue(kClass, "", "Tavo3dX Control"); }));
  const std::string before = FileText();
  {
    // The limit leaves room for 10 bytes more than the present file, while the change adds a value
    // of 4000, so the new text cannot be written in full. The inner block ends the limit before
    // the checks that follow.
    test_support::FileSizeLimit limit(before.size() + 10);
    EXPECT_FALSE(registry::Change([](Keys& k) {
      k.SetValue(std::string(kClass) + "\\InprocServer32", "", std::string(4000, 'x'));
    }));
  }
  EXPECT_EQ(FileText(), before);
  // The partly written text must not stay behind under another name either.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"registry.lock", "registry.reg"}));
  EXPECT_EQ(registry::ReadValue(kClass, ""), "Tavo3dX Control");
}

// A damaged file reads what it can. A value after a section line that cannot be read belongs to no
// key known: it is neither read nor moved into the key before it when the file is written again,
// and the damaged text is kept aside.
TEST_F(RegistryTest, ADamagedFileReadsWhatItCanAndAWriteKeepsTheGoodKeys) {
  const std::string damaged =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\"orphan\"=\"before any key\"\r\n"
      "[HKEY_LOCAL_MACHINE\\Good]\r\n"
      "@=\"kept\"\r\n"
      "\"bad escape\"=\"a\\nb\"\r\n"
      "\"unterminated\"=\"abc\r\n"
      "\"trailing\"=\"x\" junk\r\n"
      "; a comment\r\n"
      "  \"spaced\"=\"ok\"  \r\n"
      "[HKEY_LOCAL_MACHINE\\Broken\r\n"
      "\"lost\"=\"not Good's\"\r\n"
      "[HKEY_NOWHERE\\Key]\r\n"
      "\"lost too\"=\"x\"\r\n"
      "garbage \x01\xFF line\r\n"
      "[HKEY_LOCAL_MACHINE\\Good\\Sub]\r\n"
      "\"n\"=\"" +
      core::GbkToUtf8("中文") + "\"\r\n";
  // Good\Sub comes after all the damage, so reading it shows that the next readable section line
  // puts the reader back on course.
  WriteText(damaged);
  EXPECT_EQ(registry::ReadValue("HKLM\\Good", ""), "kept");
  EXPECT_EQ(registry::ReadValue("HKLM\\Good", "spaced"), "ok");
  EXPECT_EQ(registry::ReadValue("HKLM\\Good\\Sub", "n"), "中文");
  // All are asked of Good, the last readable key before them. "bad escape" is dropped because \n
  // is not an accepted escape, "trailing" because of the text after its closing quote; "spaced"
  // above passes since only blanks surround it.
  for (const char* lost : {"orphan", "bad escape", "unterminated", "trailing", "lost", "lost too"}) {
    EXPECT_EQ(registry::ReadValue("HKLM\\Good", lost), std::nullopt) << lost;
  }
  EXPECT_FALSE(registry::KeyExists("HKLM\\Broken"));

  ASSERT_TRUE(registry::Change([](Keys& k) { k.SetValue("HKLM\\New", "", "1"); }));
  // Starts as true so that the check fails unless the parser itself reports the rewritten text as
  // sound.
  bool stillDamaged = true;
  const registry::Tree written = registry::ParseRegistry(FileText(), &stillDamaged);
  EXPECT_FALSE(stillDamaged) << FileText();
  EXPECT_EQ(registry::ReadValue("HKLM\\Good", ""), "kept");
  EXPECT_EQ(registry::ReadValue("HKLM\\Good\\Sub", "n"), "中文");
  EXPECT_EQ(registry::ReadValue("HKLM\\New", ""), "1");
  EXPECT_EQ(registry::ReadValue("HKLM\\Good", "lost"), std::nullopt);
  std::string kept;
  ASSERT_TRUE(core::ReadFile(Folder() + "/registry.reg.damaged", kept));
  // The copy is compared byte for byte, with its byte-order mark, CR LF ends and unreadable lines.
  EXPECT_EQ(kept, damaged);
}

// What people and other tools put into such files is no damage: a file with no header, CR LF
// ends, a byte-order mark, blank lines of blanks, comments and blanks around lines reads whole, and
// a change writes it again with nothing kept aside.
TEST_F(RegistryTest, BlanksCommentsAndLineEndsAreNoDamage) {
  const char* texts[] = {
      "[HKEY_CURRENT_USER\\A]\n@=\"v\"\n",
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n@=\"v\"\r\n",
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n \t\n \r\n; note\n  [HKCU\\A]\t\n\t@=\"v\" \r\n",
  };
  for (const char* text : texts) {
    // Each text replaces the file left by the previous round, while the folder is shared by all
    // rounds.
    WriteText(text);
    EXPECT_EQ(registry::ReadValue("HKCU\\A", ""), "v") << text;
    // The change touches another key, so the whole file is written anew and A must survive the
    // rewrite.
    ASSERT_TRUE(registry::Change([](Keys& k) { k.CreateKey("HKCU\\B"); }));
    EXPECT_EQ(registry::ReadValue("HKCU\\A", ""), "v") << text;
    // A damaged copy made in any round would stay in the folder and show up here.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"registry.lock", "registry.reg"})) << text;
  }
}

TEST_F(RegistryTest, ReadingMakesNothingAndTheSystemFolderIsPrivate) {
  EXPECT_EQ(registry::ReadValue(kClass, ""), std::nullopt);
  // A known root exists even with no file, and has no subkeys; an unknown root does not exist.
  EXPECT_TRUE(registry::KeyExists("HKEY_LOCAL_MACHINE"));
  EXPECT_FALSE(registry::KeyExists(kClass));
  EXPECT_FALSE(registry::KeyExists("HKEY_NOWHERE"));
  EXPECT_TRUE(registry::Subkeys("HKLM").empty());
  // The reads above create neither the folder nor a lock file in it.
  EXPECT_FALSE(std::filesystem::exists(temp_.Root() + "/data"));

  // Unlike the reads, this call creates the folder, along with the data folder above it.
  const std::string system = registry::SystemFolder();
  EXPECT_EQ(system, Folder() + "/system");
  for (const std::string& folder : {Folder(), system}) {
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the permission bits are compared: 0700 gives the owner full access and everyone else
    // none.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_EQ(registry::SystemFolder(), system);  // already there

  // A relative XDG_DATA_HOME does not count, and without HOME there is no default to fall back on,
  // so no location is left. The paths come back empty and a change is refused. TearDown restores
  // HOME.
  setenv("XDG_DATA_HOME", "relative", 1);
  unsetenv("HOME");
  EXPECT_EQ(registry::FilePath(), "");
  EXPECT_EQ(registry::SystemFolder(), "");
  EXPECT_FALSE(registry::Change([](Keys& k) { k.CreateKey("HKLM\\A"); }));
}

}  // namespace
