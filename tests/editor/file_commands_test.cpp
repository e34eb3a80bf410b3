// New, open, save, save as, the command-line document and the recent-files list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor_fixture.h"
#include "model/lookup.h"
#include "model/records.h"
#include "platform/draw/canvas.h"

using namespace forms;

namespace {

constexpr const char* kSaveQuestion = "要保存当前课件吗?";
constexpr const char* kRunningQuestion = "现在处于运行状态,确认要保存当前的状态吗?";

void Remove(const std::string& path) { std::filesystem::remove(core::ToNativePath(path)); }

}  // namespace

// The question of New, Open and closing the window, answered every way. "Yes" goes on only when
// the save really wrote the file: a cancelled save dialog or a failed write counts as Cancel.
TEST_F(EditorTest, AskToSaveBeforeNewOpenAndClose) {
  enum class Command { New, Open, Close };
  enum class Save { Writes, DialogCancelled, WriteFails };
  struct Case {
    Command command;
    int answer;
    Save save;
    bool proceeds;
  };
  const Case cases[] = {
      {Command::New, IDCANCEL, Save::Writes, false},   {Command::New, IDNO, Save::Writes, true},
      {Command::New, IDYES, Save::Writes, true},       {Command::New, IDYES, Save::DialogCancelled, false},
      {Command::New, IDYES, Save::WriteFails, false},  {Command::Open, IDCANCEL, Save::Writes, false},
      {Command::Open, IDNO, Save::Writes, true},       {Command::Open, IDYES, Save::Writes, true},
      {Command::Open, IDYES, Save::DialogCancelled, false}, {Command::Open, IDYES, Save::WriteFails, false},
      {Command::Close, IDCANCEL, Save::Writes, false}, {Command::Close, IDNO, Save::Writes, true},
      {Command::Close, IDYES, Save::Writes, true},     {Command::Close, IDYES, Save::DialogCancelled, false},
      {Command::Close, IDYES, Save::WriteFails, false},
  };
  const std::string first = Path("一个点.qv3"), second = Path("两个点.qv3");
  WriteDocument(second, 2);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    testhost::TestHost h;  // a fresh script for each case
    WriteDocument(first, 1);
    TMainForm& f = Start();
    h.AnswerFileDialog(first);
    f.O2Click(f.O2);
    ASSERT_EQ(f.dotCount, 1);
    f.modifiedCount = 1;
    switch (c.save) {
      case Save::Writes: Remove(first); break;
      case Save::DialogCancelled: f.docPath.clear(); break;
      case Save::WriteFails: f.docPath = Path("没有的目录/x.qv3"); break;
    }
    h.Messages.clear();
    h.Dialogs.clear();
    h.AnswerMessageBox(c.answer);
    if (c.answer == IDYES && c.save == Save::DialogCancelled) h.AnswerFileDialog(std::nullopt);
    if (c.command == Command::Open) h.AnswerFileDialog(second);

    switch (c.command) {
      case Command::New: f.N16Click(f.N16); break;
      case Command::Open: f.O2Click(f.O2); break;
      case Command::Close: f.Close(); break;
    }

    ASSERT_FALSE(h.Messages.empty());
    EXPECT_EQ(h.Messages[0].Text, kSaveQuestion);
    EXPECT_EQ(h.Messages[0].Caption, "?");
    EXPECT_EQ(h.Messages[0].Flags & MB_TYPEMASK, MB_YESNOCANCEL);
    // New and closing empty the model, Open reads the two points; a stopped command keeps all.
    const int dots = !c.proceeds ? 1 : c.command == Command::Open ? 2 : 0;
    EXPECT_EQ(f.dotCount, dots);
    EXPECT_EQ(f.Visible, !(c.proceeds && c.command == Command::Close));
    if (!c.proceeds) {
      EXPECT_EQ(f.modifiedCount, 1);
      for (const auto& d : h.Dialogs) {
        EXPECT_NE(d.Kind, "open");
      }
    }
    if (c.answer == IDYES && c.save == Save::Writes) {
      EXPECT_TRUE(core::FileExists(first));
    }
    if (c.answer == IDYES && c.save == Save::WriteFails) {
      EXPECT_EQ(h.Messages.back().Text, "保存文件失败");
    }
    if (c.answer != IDYES) {
      EXPECT_EQ(h.Messages.size(), 1u);
    }
    EXPECT_TRUE(h.Failures.empty());
    Application->DestroyForms();
  }
}

// An opened document replaces the model; the path goes into the caption and heads the recent
// list, and the display marks follow the document.
TEST_F(EditorTest, OpenReadsTheDocumentAndShowsItsPath) {
  const std::string path = Path("斜面.qv3");
  WriteDocument(path, 2, [](model::Engine& e) {
    e.projection = model::pjIsometric;
    e.showAxes = 0;
    e.showLabels = 1;
    e.roundValues = 0;
  });
  TMainForm& f = Start();
  host.AnswerFileDialog(path);
  f.SpeedButton6->Click();

  ASSERT_EQ(host.Dialogs.size(), 1u);
  EXPECT_EQ(host.Dialogs[0].Kind, "open");
  EXPECT_EQ(host.Dialogs[0].Filter, "*.qv3|*.qv3");
  EXPECT_EQ(host.Dialogs[0].InitialDir, core::FromNativePath(std::filesystem::current_path().string()));
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.dotCount, 2);
  EXPECT_EQ(model::FindDot(f, "B"), 1);
  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.Caption, "立体几何-" + path);
  EXPECT_TRUE(f.FileItems[0]->Visible);
  EXPECT_EQ(f.FileItems[0]->Caption, path);
  EXPECT_FALSE(f.N140->Checked);
  EXPECT_TRUE(f.N141->Checked);
  EXPECT_FALSE(f.N82->Checked);
  EXPECT_TRUE(f.N80->Checked);
  EXPECT_FALSE(f.N136->Checked);
  EXPECT_EQ(f.dotPool[model::kOriginSlot]->visible, 0);
  EXPECT_EQ(f.modifiedCount, 0);
}

// A refused or failed open names its cause and leaves the open document, its path, the caption,
// the recent list and the drawing as they were.
TEST_F(EditorTest, RefusedOrFailedOpenKeepsThePreviousDocument) {
  const std::string good = Path("好.qv3");
  WriteDocument(good, 1);
  core::TStringList lines;
  ASSERT_TRUE(lines.LoadFromFile(good));
  auto variant = [&lines](auto change) {
    core::TStringList l = lines;
    change(l);
    return l.Text();
  };
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: the file does not exist
    const char* message;
  };
  const Case cases[] = {
      {"header with one blank less",
       variant([](core::TStringList& l) { l[0] = "Korvane-立体版 Quillex Lemrick Nomvero 2002"; }), "文件格式不对"},
      {"newer version", variant([](core::TStringList& l) { l[1] = "3"; }),
       "这是更高版本的课件,请升级你的Korvane后再打开"},
      {"version not a number", variant([](core::TStringList& l) { l[1] = "二"; }), "打开文件失败"},
      {"cut short", variant([](core::TStringList& l) { l.Lines().resize(30); }), "打开文件失败"},
      {"empty file", std::string(), "打开文件失败"},
      {"missing file", std::nullopt, "打开文件失败"},
  };

  TMainForm& f = Start();
  host.AnswerFileDialog(good);
  f.O2Click(f.O2);
  ASSERT_EQ(f.dotCount, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bad = Path("坏.qv3");
    Remove(bad);
    if (c.bytes) {
      ASSERT_TRUE(core::WriteFileReplacing(bad, *c.bytes));
    }
    f.Image1->Canvas().SetPixel(5, 5, draw::clRed);
    host.Messages.clear();
    host.AnswerFileDialog(bad);

    f.O2Click(f.O2);

    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, c.message);
    EXPECT_EQ(f.dotCount, 1);
    EXPECT_EQ(model::FindDot(f, "A"), 0);
    EXPECT_EQ(f.docPath, good);
    EXPECT_EQ(f.Caption, "立体几何-" + good);
    EXPECT_EQ(f.FileItems[0]->Caption, good);
    EXPECT_FALSE(f.FileItems[1]->Visible);
    EXPECT_EQ(f.Image1->Canvas().Pixel(5, 5), draw::clRed);
  }
}

// Save as: its dialog, the caption and the recent list; refusing to overwrite an existing file
// leaves the document untitled (the caption keeps the old path), so the next save asks again.
TEST_F(EditorTest, SaveAsNamesTheDocument) {
  TMainForm& f = Start();
  const std::string path = Path("新课件.qv3");
  host.AnswerFileDialog(path);
  f.A1Click(f.A1);

  ASSERT_EQ(host.Dialogs.size(), 1u);
  EXPECT_EQ(host.Dialogs[0].Kind, "save");
  EXPECT_EQ(host.Dialogs[0].Filter, "*.qv3|*.qv3");
  EXPECT_EQ(host.Dialogs[0].FileName, "");
  EXPECT_EQ(host.Dialogs[0].InitialDir, core::FromNativePath(std::filesystem::current_path().string()));
  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.Caption, "立体几何-" + path);
  EXPECT_EQ(f.FileItems[0]->Caption, path);
  core::TStringList written;
  ASSERT_TRUE(written.LoadFromFile(path));
  EXPECT_EQ(written[0], document::kDocumentHeader);
  EXPECT_TRUE(host.Messages.empty());

  const std::string other = Path("已有.qv3");
  WriteDocument(other, 3);
  const std::string before = ReadBytes(other);
  host.AnswerFileDialog(other);
  host.AnswerMessageBox(IDCANCEL);
  f.A1Click(f.A1);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "此文件已存在,是否覆盖?");
  EXPECT_EQ(host.Messages[0].Flags & MB_TYPEMASK, MB_OKCANCEL);
  EXPECT_EQ(ReadBytes(other), before);
  EXPECT_EQ(f.docPath, "");
  EXPECT_EQ(f.Caption, "立体几何-" + path);

  host.AnswerFileDialog(std::nullopt);
  f.S1Click(f.S1);
  EXPECT_EQ(host.Dialogs.back().Kind, "save");
  EXPECT_EQ(host.Dialogs.size(), 3u);
}

// While the courseware runs, save from its menu item or button asks first; the save that the
// question of New or closing asks for does not.
TEST_F(EditorTest, SaveWhileRunningAsksFirst) {
  TMainForm& f = Start();
  const std::string path = Path("运行中.qv3");
  host.AnswerFileDialog(path);
  f.A1Click(f.A1);
  Remove(path);
  f.runState = 1;

  host.AnswerMessageBox(IDCANCEL);
  f.SpeedButton5->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, kRunningQuestion);
  EXPECT_FALSE(core::FileExists(path));

  host.AnswerMessageBox(IDOK);
  f.S1Click(f.S1);
  EXPECT_TRUE(core::FileExists(path));

  Remove(path);
  EXPECT_TRUE(f.SaveDocument(&f));
  EXPECT_EQ(host.Messages.size(), 2u);
  EXPECT_TRUE(core::FileExists(path));
}

// New and Open during a run leave run mode first; New gives an untitled document with the view
// defaults.
TEST_F(EditorTest, NewStopsARunAndStartsAnUntitledDocument) {
  TMainForm& f = Start();
  f.runState = 1;
  f.clockTimerEnabled = true;
  f.Timer1->SetEnabled(true);
  f.SpeedButton8->Enabled = false;
  f.SpeedButton20->Enabled = f.T1->Enabled = true;
  f.SpeedButton29->Enabled = true;
  f.SpeedButton29->SetDown(true);
  f.docPath = "/x/y.qv3";
  f.Caption = "立体几何-/x/y.qv3";
  f.originX = 17;
  f.scale = 35.0f;

  f.SpeedButton7->Click();

  EXPECT_EQ(f.runState, 0);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(f.SpeedButton8->Enabled);
  EXPECT_TRUE(f.S2->Enabled);
  EXPECT_FALSE(f.SpeedButton20->Enabled);
  EXPECT_FALSE(f.T1->Enabled);
  EXPECT_FALSE(f.SpeedButton29->Enabled);
  EXPECT_FALSE(f.SpeedButton29->Down());
  EXPECT_EQ(f.docPath, "");
  EXPECT_EQ(f.Caption, "立体几何");
  EXPECT_EQ(f.originX, 400);
  EXPECT_EQ(f.scale, 20.0f);
  EXPECT_TRUE(host.Messages.empty());
}

// The document named on the command line opens at the first show, with or without the double
// quotes a shell may add; a path that cannot be opened is reported and leaves the empty document.
TEST_F(EditorTest, CommandLineDocumentOpensAtFirstShow) {
  const std::string path = Path("命令行.qv3");
  WriteDocument(path, 1);
  for (const std::string& commandLine : {"\"" + path + "\"", path}) {
    SCOPED_TRACE(commandLine);
    TMainForm& f = Start(commandLine);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(f.dotCount, 1);
    EXPECT_EQ(f.docPath, path);
    EXPECT_EQ(f.Caption, "立体几何-" + path);
    EXPECT_EQ(f.FileItems[0]->Caption, path);
    EXPECT_TRUE(host.Dialogs.empty());
    Application->DestroyForms();
  }

  TMainForm& f = Start(Path("不存在.qv3"));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "打开文件失败");
  EXPECT_EQ(f.Caption, "立体几何");
  EXPECT_EQ(f.dotCount, 0);
  EXPECT_FALSE(f.FileItems[0]->Visible);
}

// The list keeps the ten newest paths, newest first; closing writes it and the next start reads
// it back. A longer list file fills the ten items only.
TEST_F(EditorTest, RecentListKeepsTheTenNewestAndSurvivesARestart) {
  TMainForm& f = Start();
  for (int i = 1; i <= 11; ++i) f.AddRecentFile("/d/" + std::to_string(i) + ".qv3");
  EXPECT_EQ(f.FileItems[0]->Caption, "/d/11.qv3");
  EXPECT_EQ(f.FileItems[9]->Caption, "/d/2.qv3");
  f.Close();
  core::TStringList list;
  ASSERT_TRUE(list.LoadFromFile(Path("usedfile.kel")));
  ASSERT_EQ(list.Count(), 10);
  EXPECT_EQ(list[0], "/d/11.qv3");
  EXPECT_EQ(list[9], "/d/2.qv3");
  Application->DestroyForms();

  TMainForm& again = Start();
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(again.FileItems[static_cast<size_t>(i)]->Visible);
    EXPECT_EQ(again.FileItems[static_cast<size_t>(i)]->Caption, list[i]);
  }
  Application->DestroyForms();

  list.Add("/d/extra1.qv3");
  list.Add("/d/extra2.qv3");
  ASSERT_TRUE(list.SaveToFile(Path("usedfile.kel")));
  TMainForm& third = Start();
  EXPECT_EQ(third.FileItems[9]->Caption, "/d/2.qv3");
  third.Close();
  ASSERT_TRUE(list.LoadFromFile(Path("usedfile.kel")));
  EXPECT_EQ(list.Count(), 10);
}

// Choosing a recent file opens it without a dialog and leaves the list's order; while an animation
// runs it and the open command refuse.
TEST_F(EditorTest, RecentFileOpensInPlace) {
  const std::string p1 = Path("1.qv3"), p2 = Path("2.qv3"), p3 = Path("3.qv3");
  WriteDocument(p3, 3);
  TMainForm& f = Start();
  for (const std::string& p : {p3, p2, p1}) f.AddRecentFile(p);

  f.animTimerEnabled = true;
  f.FileItems[2]->Click();
  f.O2Click(f.O2);
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[0].Text, "请先停止动画");
  EXPECT_EQ(host.Messages[1].Text, "请先停止动画");
  EXPECT_EQ(f.dotCount, 0);
  EXPECT_TRUE(host.Dialogs.empty());

  f.animTimerEnabled = false;
  host.Messages.clear();
  f.FileItems[2]->Click();
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_TRUE(host.Dialogs.empty());
  EXPECT_EQ(f.dotCount, 3);
  EXPECT_EQ(f.docPath, p3);
  EXPECT_EQ(f.Caption, "立体几何-" + p3);
  EXPECT_EQ(f.openPath, "");
  EXPECT_EQ(f.FileItems[0]->Caption, p1);
  EXPECT_EQ(f.FileItems[1]->Caption, p2);
  EXPECT_EQ(f.FileItems[2]->Caption, p3);
  EXPECT_FALSE(f.FileItems[3]->Visible);
}

// A recent file's path is the item's caption as plain text: an "&" in it is no mnemonic, and the
// item opens the file it names.
TEST_F(EditorTest, RecentFileWithAnAmpersandShowsAndOpensItsPath) {
  const std::string path = Path("A&B 课件.qv3");
  WriteDocument(path, 2);
  TMainForm& f = Start();
  f.AddRecentFile(path);
  f.AddRecentFile(Path("其他.qv3"));
  for (const TMenuItem* item : f.FileItems) EXPECT_FALSE(item->ShowAccelChar) << item->Name;
  EXPECT_EQ(f.FileItems[1]->Caption, path);
  f.FileItems[1]->Click();
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.dotCount, 2);
}

// A save as that cannot write keeps the document's name: the caption, the path and the recent list
// stay as they were, and the next save goes to the old file.
TEST_F(EditorTest, FailedSaveAsKeepsTheDocumentsName) {
  const std::string path = Path("原来.qv3");
  WriteDocument(path, 1);
  TMainForm& f = Start();
  host.AnswerFileDialog(path);
  f.O2Click(f.O2);
  const std::string nowhere = Path("没有的目录/新.qv3");
  host.AnswerFileDialog(nowhere);
  f.A1Click(f.A1);

  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "保存文件失败");
  EXPECT_FALSE(core::FileExists(nowhere));
  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.Caption, "立体几何-" + path);
  EXPECT_EQ(f.FileItems[0]->Caption, path);
  EXPECT_FALSE(f.FileItems[1]->Visible);

  Remove(path);
  f.S1Click(f.S1);
  EXPECT_TRUE(core::FileExists(path));
  EXPECT_EQ(host.Dialogs.size(), 2u);
}

// 保存 whose flush to the disk fails is a failed save: the old file stays as it was and the user is
// told.
TEST_F(EditorTest, ASaveThatCannotReachTheDiskKeepsTheOldFile) {
  const std::string path = Path("原来.qv3");
  WriteDocument(path, 1);
  std::string before;
  ASSERT_TRUE(core::ReadFile(path, before));
  TMainForm& f = Start();
  host.AnswerFileDialog(path);
  f.O2Click(f.O2);
  model::testing::LoggedFigure(f).Point("新", 1, 1, 1);
  f.modifiedCount = 1;
  core::FileReplacement::SetSyncForTesting([](int) { return -1; });
  f.S1Click(f.S1);
  core::FileReplacement::SetSyncForTesting(nullptr);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "保存文件失败");
  std::string after;
  ASSERT_TRUE(core::ReadFile(path, after));
  EXPECT_EQ(after, before);
  f.S1Click(f.S1);  // the disk answers again: the save goes through
  ASSERT_TRUE(core::ReadFile(path, after));
  EXPECT_NE(after, before);
}

// The file dialogs start in the current document's folder; an untitled document's start where the
// last dialog was left, and before any, in the current folder.
TEST_F(EditorTest, FileDialogsStartInTheDocumentsFolderElseTheLastOne) {
  const std::string sub = Path("子目录");
  std::filesystem::create_directory(core::ToNativePath(sub));
  const std::string doc = core::JoinPath(sub, "课件.qv3");
  WriteDocument(doc, 1);
  TMainForm& f = Start();
  const std::string cwd = core::FromNativePath(std::filesystem::current_path().string());

  host.AnswerFileDialog(std::nullopt);
  f.O2Click(f.O2);
  host.AnswerFileDialog(doc);
  f.O2Click(f.O2);
  host.AnswerFileDialog(std::nullopt);
  f.A1Click(f.A1);
  f.N16Click(f.N16);  // untitled again
  host.AnswerFileDialog(std::nullopt);
  f.O2Click(f.O2);
  host.AnswerFileDialog(Path("另存.qv3"));
  f.A1Click(f.A1);
  host.AnswerFileDialog(std::nullopt);
  f.O2Click(f.O2);

  ASSERT_EQ(host.Dialogs.size(), 6u);
  const std::string expected[6] = {cwd, cwd, sub, sub, sub, Path("")};
  for (size_t i = 0; i < 6; ++i) {
    std::string dir = host.Dialogs[i].InitialDir;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string want = expected[i];
    if (want.size() > 1 && want.back() == '/') want.pop_back();
    EXPECT_EQ(dir, want) << i;
  }
}

// A document named by a relative path (the command line of a program started from another folder)
// is found against the current folder, and the editor keeps its absolute path, so the recent list
// reopens it from anywhere.
TEST_F(EditorTest, RelativeDocumentPathsAreKeptAbsolute) {
  const std::string path = Path("相对.qv3");
  WriteDocument(path, 2);
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(core::ToNativePath(Path("")));
  TMainForm& f = Start("相对.qv3");
  std::filesystem::current_path(saved);

  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.dotCount, 2);
  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.Caption, "立体几何-" + path);
  EXPECT_EQ(f.FileItems[0]->Caption, path);

  f.N16Click(f.N16);
  f.FileItems[0]->Click();
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.dotCount, 2);
}

// An installed copy whose program folder takes no new file keeps its recent list in the per-user
// data folder, and reads it from there at the next start.
TEST_F(EditorTest, RecentListGoesToTheUserFolderWhenTheProgramFolderIsNotWritable) {
  const std::string plain = Path("普通文件");
  ASSERT_TRUE(core::WriteFileReplacing(plain, "x"));
  core::SetAppDir(core::JoinPath(plain, "程序"));  // a folder under a plain file: nothing is made there
  TMainForm& f = Start();
  f.AddRecentFile("/d/1.qv3");
  f.AddRecentFile("/d/2.qv3");
  f.Close();
  core::TStringList list;
  ASSERT_TRUE(list.LoadFromFile(UserDataPath("usedfile.kel")));
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"/d/2.qv3", "/d/1.qv3"}));
  Application->DestroyForms();

  TMainForm& again = Start();
  EXPECT_EQ(again.FileItems[0]->Caption, "/d/2.qv3");
  EXPECT_EQ(again.FileItems[1]->Caption, "/d/1.qv3");
  EXPECT_FALSE(again.FileItems[2]->Visible);
}

// A text box of three lines, saved and opened again, is drawn on three lines.
TEST_F(EditorTest, ReopenedTextBoxesKeepTheirLines) {
  const std::string path = Path("三行.qv3");
  WriteDocument(path, 0, [](model::Engine& e) {
    const int slot = e.fxblCount++;
    e.fxblPool[static_cast<size_t>(slot)] = std::make_unique<model::Engine::fxbl>();
    model::NewFxbl(e, slot);
    model::Engine::fxbl& box = *e.fxblPool[static_cast<size_t>(slot)];
    box.kind = model::dkTextBox;
    box.text = "一\r\n一\r\n一";  // one level stroke a line
    box.left = 100;
    box.top = 100;
    box.right = 300;
    box.bottom = 200;
    box.colorR = 255;
    box.colorG = box.colorB = 0;
    model::AppendLogEntry(e, model::otDevice, slot);
  });
  TMainForm& f = Start();
  host.AnswerFileDialog(path);
  f.O2Click(f.O2);
  ASSERT_TRUE(host.Messages.empty());

  // The box keeps its three lines, and the drawing typesets them as the formula editor reads them:
  // joined into one line of ink in the box's colour.
  ASSERT_EQ(f.fxblCount, 1);
  EXPECT_EQ(core::SplitLines(f.fxblPool[0]->text), (std::vector<std::string>{"一", "一", "一"}));
  const draw::TCanvas& c = f.Image1->Canvas();
  int bands = 0;
  bool inBand = false;
  for (int y = 100; y < 200; ++y) {
    bool ink = false;
    for (int x = 100; x < 300 && !ink; ++x) ink = draw::GetRValue(c.Pixel(x, y)) > 200 && draw::GetGValue(c.Pixel(x, y)) < 100;
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  EXPECT_EQ(bands, 1);
}
