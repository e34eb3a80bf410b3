// TFileListBox over a real folder with GBK names, and the mask rules.
#include "platform/forms/filectrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/paths.h"

using namespace forms;
namespace fs = std::filesystem;

namespace {

TEST(Mask, WildcardsWalkWholeCharactersAndIgnoreAsciiCase) {
  struct Case {
    std::string name, mask;
    bool match;
  };
  const Case cases[] = {
      {"a.qvc", "*.qvc", true},
      {"A.QVC", "*.qvc", true},
      {"a.qv3", "*.qvc", false},
      {"a.qvc.bak", "*.qvc", false},
      {"a.qv3", "*.qv3;*.qvc", true},
      {"a.qvc", " *.qv3 ; *.qvc ", true},
      {"noext", "*.*", true},
      {"anything", "", true},
      {"面.qvc", "?.qvc", true},  // "?" is one character, two bytes here
      {"面面.qvc", "?.qvc", false},
      {"丵", "*q", false},  // the second byte of 丵 is "Q": no match across a character
      {"abc", "a*c", true},
      {"ab", "a*c", false},
      {"a*b", "a*b", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

class FileListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "forms_filelist_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    native_ = pattern;
    // GBK folder name inside, to check that the folder path is converted too.
    gbkDir_ = core::JoinPath(core::FromNativePath(native_), "描点");
    fs::create_directory(core::ToNativePath(gbkDir_));
  }
  void TearDown() override { fs::remove_all(native_); }

  void Touch(const std::string& gbkName) {
    std::ofstream(core::ToNativePath(core::JoinPath(gbkDir_, gbkName))) << "x";
  }

  std::string native_;
  std::string gbkDir_;
};

TEST_F(FileListBoxTest, ListsMatchingFilesSortedWithGbkNames) {
  for (const char* name : {"面.qvc", "点.qvc", "B.QVC", "a.qvc", "c.txt", "正方体.qv3"}) Touch(name);
  fs::create_directory(core::ToNativePath(core::JoinPath(gbkDir_, "子.qvc")));  // a folder: left out
  // A name that GBK cannot hold is left out: it could not be opened through a GBK path.
  std::ofstream(fs::path(core::ToNativePath(gbkDir_)) / "\xF0\x9F\x98\x80.qvc") << "x";

  TFileListBox list(nullptr);
  list.SetMask("*.qvc");
  list.SetDirectory(gbkDir_);
  EXPECT_EQ(list.Items.Lines(), (std::vector<std::string>{"a.qvc", "B.QVC", "点.qvc", "面.qvc"}));

  EXPECT_EQ(list.FileName(), "");
  list.ChooseItem(3);
  EXPECT_EQ(list.FileName(), gbkDir_ + "/面.qvc");
  EXPECT_TRUE(fs::exists(core::ToNativePath(list.FileName())));

  list.SetMask("*.qv3;*.txt");  // refills and clears the current item
  EXPECT_EQ(list.Items.Lines(), (std::vector<std::string>{"c.txt", "正方体.qv3"}));
  EXPECT_EQ(list.ItemIndex(), -1);

  Touch("新.txt");
  list.Update();
  EXPECT_EQ(list.Items.Count(), 3);
}

TEST_F(FileListBoxTest, MissingOrEmptyFolderGivesNoItems) {
  TFileListBox list(nullptr);
  list.SetDirectory(core::JoinPath(gbkDir_, "没有"));
  EXPECT_EQ(list.Items.Count(), 0);
  list.SetDirectory("");
  EXPECT_EQ(list.Items.Count(), 0);
  list.SetDirectory(gbkDir_);
  EXPECT_EQ(list.Items.Count(), 0);
}

}  // namespace
