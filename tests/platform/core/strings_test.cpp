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

// Widths here are byte counts, so a two-byte character is twice as wide as a one-byte one.
TEST(WrapLines, BreaksAtLineBreaksAndAtTheWidthWithoutSplittingACharacter) {
  struct Case { std::string text; int width; std::vector<std::string> lines; };
  const Case cases[] = {
      // Without a width the text breaks at its line breaks only, empty lines kept.
      {"abcdefgh\r\ncd", 0, {"abcdefgh", "cd"}},
      {"一二三四\n\nx", -3, {"一二三四", "", "x"}},
      // Two-byte characters break between any two of them, never inside one, at odd offsets too.
      {"一二三四五", 5, {"一二", "三四", "五"}},
      {"a一二三", 4, {"a一", "二三"}},
      {"ab一二", 5, {"ab一", "二"}},
      // A run of one-byte characters breaks after its last blank that fits, the blank kept...
      {"hello world foo", 8, {"hello ", "world ", "foo"}},
      // ...a blank that would overflow hangs at the line's end...
      {"abcd efg", 4, {"abcd ", "efg"}},
      // ...and a run without one breaks at the last character that fits.
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      // A character wider than the line stands alone.
      {"一x", 1, {"一", "x"}},
      // Line breaks still end lines inside wrapped text; a lead byte at the very end is one byte.
      {"abc\rdefgh\x81", 3, {"abc", "def", "gh\x81"}},
  };
  const auto bytes = [](std::string_view s) { return static_cast<int>(s.size()); };
  for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.width, bytes), c.lines) << c.text << " / " << c.width;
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
