// Help texts and the online-help window, the about box, and the commands that lead outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/help.h"
#include "editor/help_forms.h"
#include "editor_fixture.h"
#include "platform/core/gbk.h"

using namespace forms;

namespace {

core::TStringList HelpFile() {
  core::TStringList l;
  for (const char* line : {"前言", "////", "新建", "第一行", "第二行", "////", "打开", "打开的说明", "////",
                           "新建", "重复的块", "////"})
    l.Add(line);
  return l;
}

std::vector<std::string> MemoLines(const TMainForm& f) { return f.OLHelpForm->Memo1->Lines.Lines(); }

}  // namespace

TEST(HelpBlocks, FindsTheFirstBlockOfAKey) {
  const core::TStringList help = HelpFile();
  struct Case {
    const char* key;
    std::vector<std::string> block;
  };
  const Case cases[] = {
      {"新建", {"新建", "第一行", "第二行"}},  // the first of two blocks with that key
      {"打开", {"打开", "打开的说明"}},
      {"前言", {}},    // before the first marker: no block
      {"第一行", {}},  // a help line is no key
      {"保存", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::FindHelpBlock(help, c.key), c.block) << c.key;
  // A marker on the last line starts no block, even for an empty key.
  EXPECT_TRUE(editor::FindHelpBlock(help, "").empty());
}

// The application's hint (its long part) selects the block the online-help window shows; a hint
// without a block leaves the window as it is.
TEST_F(EditorTest, DisplayHintShowsTheBlockOfTheCurrentHint) {
  ASSERT_TRUE(HelpFile().SaveToFile(Path("help.txt")));
  TMainForm& f = Start();

  Application->ShowHintOf(f.SpeedButton7);  // hint "新建"
  EXPECT_EQ(MemoLines(f), (std::vector<std::string>{"新建", "第一行", "第二行"}));
  Application->SetHint("保存");
  EXPECT_EQ(MemoLines(f), (std::vector<std::string>{"新建", "第一行", "第二行"}));
  Application->SetHint("打开文件|打开");
  EXPECT_EQ(MemoLines(f), (std::vector<std::string>{"打开", "打开的说明"}));
}

// The help.txt we ship is the GBK form of its UTF-8 source and has a block for every hint of the
// main window's controls and menu items.
TEST_F(EditorTest, ShippedHelpCoversEveryHint) {
  const std::string shipped = ReadBytes(core::JoinPath(TAVO_APP_DIR, "help.txt"));
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(shipped, core::Utf8ToGbk(ReadBytes(core::JoinPath(TAVO_FIXTURES, "../../data/help.utf8.txt"))));
  ASSERT_TRUE(core::WriteFileReplacing(Path("help.txt"), shipped));
  TMainForm& f = Start();

  std::vector<std::string> hints;
  for (const TComponent* c : f.Components()) {
    if (auto* control = dynamic_cast<const TControl*>(c); control && !control->Hint.empty())
      hints.push_back(control->Hint);
    if (auto* item = dynamic_cast<const TMenuItem*>(c); item && !item->Hint.empty()) hints.push_back(item->Hint);
  }
  EXPECT_FALSE(hints.empty());
  for (const std::string& hint : hints) {
    EXPECT_FALSE(editor::FindHelpBlock(f.helpTexts, GetLongHint(hint)).empty()) << core::GbkToUtf8(hint);
  }
}

// 在线帮助系统 shows and hides the window with its check mark; closing the window by its own close
// box leaves the mark, and the next command shows it again.
TEST_F(EditorTest, OnlineHelpCommandTogglesTheWindow) {
  TMainForm& f = Start();
  EXPECT_EQ(f.OLHelpForm->FormStyle, fsStayOnTop);
  f.N223->Click();
  EXPECT_TRUE(f.N223->Checked);
  EXPECT_TRUE(f.OLHelpForm->Visible);
  f.N223->Click();
  EXPECT_FALSE(f.N223->Checked);
  EXPECT_FALSE(f.OLHelpForm->Visible);

  f.N223->Click();
  f.OLHelpForm->Close();
  EXPECT_TRUE(f.N223->Checked);
  f.N223->Click();
  EXPECT_TRUE(f.N223->Checked);
  EXPECT_TRUE(f.OLHelpForm->Visible);
}

// The about box shows our picture (a cube and the title) and closes when a mouse button is
// released over it.
TEST_F(EditorTest, AboutBoxShowsItsPictureAndClosesOnRelease) {
  TMainForm& f = Start();

  bool closed = false;
  host.ExpectModal<TAboutForm>([&closed](TAboutForm& about) {
    EXPECT_EQ(about.Caption, "关于立体几何");
    draw::TCanvas& c = about.Image1->Canvas();
    EXPECT_EQ(c.Pixel(100, 290), draw::RGB(0, 0, 160));  // the cube's front bottom edge
    int title = 0;
    for (int y = 120; y < 170; ++y)
      for (int x = 270; x < 470; ++x) title += c.Pixel(x, y) != draw::clWhite;
    EXPECT_GT(title, 200);
    about.Image1->MouseUp(mbLeft, 0, 10, 10);
    closed = about.ModalResult != mrNone;
  });
  f.N8Click(f.N8);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(host.Failures.empty());
}

// Help pages, home page and mail go to the desktop's opener; a second editor starts from our own
// executable with an argument list.
TEST_F(EditorTest, OutsideTargetsOpenSafely) {
  Application->Initialize();
  TMainForm& f = Start();
  const std::string page = core::JoinPath(f.appDir, "帮助/index.htm");
  std::filesystem::create_directory(core::ToNativePath(core::JoinPath(f.appDir, "帮助")));
  ASSERT_TRUE(core::WriteFileReplacing(page, "<html></html>"));
  f.SpeedButton28->Click();
  f.H2->Click();
  f.Z2->Click();
  f.N10->Click();
  f.O1->Click();
  ASSERT_EQ(host.ShellOpens.size(), 5u);
  EXPECT_EQ(host.ShellOpens[0], page);
  EXPECT_EQ(host.ShellOpens[1], host.ShellOpens[0]);
  EXPECT_EQ(host.ShellOpens[2].rfind("https://", 0), 0u);
  EXPECT_EQ(host.ShellOpens[3], host.ShellOpens[2]);
  EXPECT_EQ(host.ShellOpens[4].rfind("mailto:", 0), 0u);
  EXPECT_TRUE(host.Messages.empty());

  f.N45->Click();
  ASSERT_EQ(host.ProgramStarts.size(), 1u);
  EXPECT_EQ(host.ProgramStarts[0].Program, Application->ExeName);
  EXPECT_FALSE(host.ProgramStarts[0].Program.empty());
  EXPECT_TRUE(host.ProgramStarts[0].Args.empty());
}

// 帮助 > 帮助 says so, naming the file, when the help page is missing or nothing opens it.
TEST_F(EditorTest, HelpPagesThatCannotBeShownAreReported) {
  TMainForm& f = Start();
  const std::string page = core::JoinPath(f.appDir, "帮助/index.htm");
  f.H2->Click();
  EXPECT_TRUE(host.ShellOpens.empty());
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].Text.find(page), std::string::npos) << host.Messages[0].Text;

  std::filesystem::create_directory(core::ToNativePath(core::JoinPath(f.appDir, "帮助")));
  ASSERT_TRUE(core::WriteFileReplacing(page, "<html></html>"));
  host.ShellOpenResult = false;
  host.Messages.clear();
  f.SpeedButton28->Click();
  EXPECT_EQ(host.ShellOpens.size(), 1u);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].Text, "");
  EXPECT_NE(host.Messages[0].Text.find(page), std::string::npos) << host.Messages[0].Text;
}
