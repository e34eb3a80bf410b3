#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/strings.h"

using namespace core;

TEST(SplitLines, BreaksAtCrLfLoneCrAndLoneLf) {
  struct Case { std::string text; std::vector<std::string> lines; };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r", {"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(StringList, FileRoundTripIsGbkWithCrLfAfterEveryLine) {
  const std::string dir = PrivateTempDir();
  ASSERT_FALSE(dir.empty());
  const std::string path = JoinPath(dir, "课件.qv3");
  TStringList list;
  list.Add("立体几何");
  list.Add("");
  list.Add("x=1.5");
  ASSERT_TRUE(list.SaveToFile(path));

  std::string bytes;
  ASSERT_TRUE(ReadFile(path, bytes));
  EXPECT_EQ(bytes, "\xC1\xA2\xCC\xE5\xBC\xB8\xBA\xCE\r\n\r\nx=1.5\r\n");
  // The file system name is the UTF-8 form of the GBK name.
  EXPECT_TRUE(std::filesystem::exists(ToNativePath(path)));

  TStringList back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(back, list);
  std::filesystem::remove(ToNativePath(path));
}

TEST(StringList, FailedLoadKeepsLinesAndFailedSaveLeavesNoFile) {
  TStringList list;
  list.Add("keep");
  EXPECT_FALSE(list.LoadFromFile(JoinPath(PrivateTempDir(), "missing.txt")));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.SaveToFile(JoinPath(PrivateTempDir(), "no-such-folder/x.txt")));
}

TEST(StringList, EditingOperations) {
  TStringList list;
  list.SetText("a\r\nb\r\nc");
  list.Insert(1, "x");
  list.Delete(0);
  EXPECT_EQ(list.Text(), "x\r\nb\r\nc\r\n");
  EXPECT_EQ(list.IndexOf("c"), 2);
  EXPECT_EQ(list.IndexOf("a"), -1);
}
