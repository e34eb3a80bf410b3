// Replacing a file: the new contents reach the disk before they take the target's name, and the
// rename reaches it before the save counts as done; a flush that fails is a failed save.
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/temp_folder.h"
#include "platform/core/paths.h"

namespace {

using core::FileReplacement;

// What the flush seam saw: for each call, whether it flushed a folder, and the target's contents
// at that moment. The calls from `failFrom` on fail.
struct Flushes {
  static inline std::string target;
  static inline std::vector<std::pair<bool, std::string>> seen;
  static inline int failFrom = 1 << 30;

  static int Sync(int fd) {
    struct stat st {};
    fstat(fd, &st);
    std::string now;
    if (!core::ReadFile(target, now)) now = "<none>";
    seen.emplace_back(S_ISDIR(st.st_mode), now);
    return static_cast<int>(seen.size()) > failFrom ? -1 : 0;
  }
};

class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    Flushes::target = temp_.Root() + "/课件.qv3";
    Flushes::seen.clear();
    Flushes::failFrom = 1 << 30;
    FileReplacement::SetSyncForTesting(&Flushes::Sync);
  }
  void TearDown() override { FileReplacement::SetSyncForTesting(nullptr); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(core::ToNativePath(temp_.Root())))
      names.push_back(core::FromNativePath(entry.path().filename().string()));
    return names;
  }

  test_support::TempFolder temp_{"replace"};
};

// The file is flushed while the target still holds the old contents, the folder once it holds the
// new ones.
TEST_F(FileReplacementTest, FlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
  ASSERT_TRUE(core::WriteFileReplacing(Flushes::target, "old"));
  Flushes::seen.clear();
  ASSERT_TRUE(core::WriteFileReplacing(Flushes::target, "new"));
  const std::vector<std::pair<bool, std::string>> expected = {{false, "old"}, {true, "new"}};
  EXPECT_EQ(Flushes::seen, expected);
}

// A flush that fails fails the save. When the file's own flush fails, the old file stays whole and
// no temporary file is left; when only the folder's does, the new file is in place but the save is
// not known to be on the disk.
TEST_F(FileReplacementTest, AFailedFlushIsAFailedSave) {
  struct Case {
    const char* what;
    int failFrom;  // flushes that succeed before the failing one
    FileReplacement::Mode mode;
    std::string left;  // the target afterwards
  } cases[] = {
      {"the document's flush", 0, FileReplacement::Mode::document, "old"},
      {"the program's flush", 0, FileReplacement::Mode::program, "old"},
      {"the folder's flush", 1, FileReplacement::Mode::document, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(core::WriteFileReplacing(Flushes::target, "old"));
    Flushes::seen.clear();
    Flushes::failFrom = c.failFrom;
    FileReplacement file(Flushes::target);
    ASSERT_TRUE(file.Opened());
    ASSERT_TRUE(file.Write("new"));
    EXPECT_FALSE(file.Commit(c.mode));
    Flushes::failFrom = 1 << 30;
    std::string now;
    ASSERT_TRUE(core::ReadFile(Flushes::target, now));
    EXPECT_EQ(now, c.left);
    EXPECT_EQ(Names(), std::vector<std::string>{"课件.qv3"});
  }
}

}  // namespace
