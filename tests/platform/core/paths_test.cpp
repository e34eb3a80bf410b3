#include <gtest/gtest.h>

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
