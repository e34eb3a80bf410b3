#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/core/files.h"
#include "platform/core/paths.h"

using namespace core;

TEST(Paths, JoinAndSplit) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
  EXPECT_EQ(JoinPath("/程序", "插件"), "/程序/插件");
  EXPECT_EQ(ExtractFilePath("/x/y/课件.qv3"), "/x/y/");
  EXPECT_EQ(ExtractFileName("/x/y/课件.qv3"), "课件.qv3");
  EXPECT_EQ(ExtractFileExt("/x/y.d/name"), "");
  EXPECT_EQ(ExtractFileExt("a.qv3"), ".qv3");
  EXPECT_EQ(ChangeFileExt("/x/a.qv3", ".wv3"), "/x/a.wv3");
  EXPECT_EQ(ChangeFileExt("/x.d/a", ".htm"), "/x.d/a.htm");
}

TEST(Paths, AppDirIsTheExecutablesFolderUnlessSet) {
  std::string dir = AppDir();
  EXPECT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), '/');
  SetAppDir("/opt/程序");
  EXPECT_EQ(AppDir(), "/opt/程序");
}

TEST(Paths, AbsolutePathResolvesAgainstTheCurrentFolder) {
  const std::string cwd = FromNativePath(std::filesystem::current_path().string());
  EXPECT_EQ(AbsolutePath("课件.qv3"), JoinPath(cwd, "课件.qv3"));
  EXPECT_EQ(AbsolutePath("./a/../课件.qv3"), JoinPath(cwd, "课件.qv3"));
  EXPECT_EQ(AbsolutePath("/x/./y/../课件.qv3"), "/x/课件.qv3");
  EXPECT_EQ(AbsolutePath(""), "");
}

// Kept files live in the program folder while it takes new files, else in the per-user folder,
// where a copy is read before the one shipped in the program folder.
TEST(KeptFiles, ProgramFolderWhileWritableElseThePerUserFolder) {
  char pattern[] = "/tmp/tavo-kept-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string app = JoinPath(root, "程序");
  std::filesystem::create_directory(ToNativePath(app));
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  const std::string user = JoinPath(root, "data/Tavo3d");
  EXPECT_EQ(UserDataDir(), user);

  // Writable: the program folder, for writing and reading, whatever the per-user folder holds.
  EXPECT_EQ(KeptFileToWrite(app, "usedfile.kel"), JoinPath(app, "usedfile.kel"));
  EXPECT_FALSE(DirectoryExists(user));
  std::filesystem::create_directories(ToNativePath(user));
  ASSERT_TRUE(WriteFileReplacing(JoinPath(user, "usedfile.kel"), "old\r\n"));
  EXPECT_EQ(KeptFileToRead(app, "usedfile.kel"), JoinPath(app, "usedfile.kel"));

  // Not writable (a "folder" under a plain file takes no file, even for root): the per-user copy
  // when there is one, else what the program folder has.
  const std::string plain = JoinPath(root, "plain");
  ASSERT_TRUE(WriteFileReplacing(plain, "x"));
  const std::string locked = JoinPath(plain, "程序");
  EXPECT_EQ(KeptFileToWrite(locked, "usedfile.kel"), JoinPath(user, "usedfile.kel"));
  EXPECT_EQ(KeptFileToRead(locked, "usedfile.kel"), JoinPath(user, "usedfile.kel"));
  EXPECT_EQ(KeptFileToRead(locked, "help.txt"), JoinPath(locked, "help.txt"));

  // The per-user folder is made when first needed, private to the user.
  std::filesystem::remove_all(ToNativePath(JoinPath(root, "data")));
  EXPECT_EQ(KeptFileToWrite(locked, "描点"), JoinPath(user, "描点"));
  struct stat st;
  ASSERT_EQ(stat(ToNativePath(user).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  setenv("XDG_DATA_HOME", "relative/path", 1);
  const char* home = getenv("HOME");
  if (home && home[0] == '/') {
    EXPECT_EQ(UserDataDir(), JoinPath(FromNativePath(home), ".local/share/Tavo3d"));
  }
  unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(root);
}
