// The common dialogs' own rules: the classic filter and the extension a typed name gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

TEST(FileFilter, PairsAndMasksSplitWalkingWholeCharacters) {
  // "東" is 0x96 0x7C in GBK: its second byte is "|" and must not split the description.
  const std::vector<TFileFilter> filters = ParseFileFilter("東图(*.bmp)|*.bmp; *.jpg |所有文件|*.*|无模式");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].Description, "東图(*.bmp)");
  EXPECT_EQ(filters[0].Masks, (std::vector<std::string>{"*.bmp", "*.jpg"}));
  EXPECT_EQ(filters[1].Description, "所有文件");
  EXPECT_EQ(filters[1].Masks, (std::vector<std::string>{"*.*"}));
  EXPECT_EQ(filters[2].Description, "无模式");
  EXPECT_TRUE(filters[2].Masks.empty());
  EXPECT_TRUE(ParseFileFilter("").empty());
}

// A typed name without extension gets the chosen filter's one extension; several masks, a
// wildcard extension or no filter give the default one; a name with an extension keeps it; no
// default extension adds nothing.
TEST(FileFilter, TypedNameGetsTheChosenFiltersExtension) {
  const char* picture = "*.bmp|*.bmp|*.jpg|*.jpg";
  struct Case {
    const char* name;
    const char* filter;
    int index;
    const char* defaultExt;
    const char* want;
  } cases[] = {
      {"/tmp/a", picture, 1, "bmp", "/tmp/a.bmp"},
      {"/tmp/a", picture, 2, "bmp", "/tmp/a.jpg"},
      {"/tmp/a", picture, 3, "bmp", "/tmp/a.bmp"},  // out of range: the first filter
      {"/tmp/a", picture, 0, "bmp", "/tmp/a.bmp"},
      {"/tmp/a.png", picture, 2, "bmp", "/tmp/a.png"},
      {"/tmp/a.b/c", picture, 2, "bmp", "/tmp/a.b/c.jpg"},  // a dot in a folder is no extension
      {"/tmp/a", "课件|*.qv3|所有文件(*.*)|*.*", 2, "qv3", "/tmp/a.qv3"},
      {"/tmp/a", "图片|*.bmp;*.jpg", 1, "bmp", "/tmp/a.bmp"},
      {"/tmp/a", "图片|*.jp?", 1, "bmp", "/tmp/a.bmp"},
      {"/tmp/a", "", 1, "wrl", "/tmp/a.wrl"},
      {"/tmp/a", "Bitmaps (*.bmp)|*.bmp|矢量图(*.emf)|*.emf", 2, "", "/tmp/a"},
      {"", picture, 2, "bmp", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.filter + " " + std::to_string(c.index));
    EXPECT_EQ(WithDialogExtension(c.name, c.filter, c.index, c.defaultExt), c.want);
  }
}

// Execute adds the extension by the filter the dialog ends with.
TEST(FileFilter, SaveDialogAddsTheExtensionOfTheChosenFilter) {
  testhost::TestHost host;
  TSaveDialog save(nullptr);
  save.Filter = "*.bmp|*.bmp|*.jpg|*.jpg";
  save.DefaultExt = "bmp";
  save.FilterIndex = 2;  // the type the user chose; the test host leaves it
  host.AnswerFileDialog("/tmp/图");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "/tmp/图.jpg");
}

}  // namespace
