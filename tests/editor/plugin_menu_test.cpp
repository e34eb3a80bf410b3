// 文件 > 保存为作图插件 and 作图插件 (the tool button 插件 and the item of the 作图 menu) in the editor,
// with the picker answered by the test host: the file saved in the plug-in folder, the picker's list,
// description and 删除, and the insertion, refused whole with its message when the plug-in is
// malformed or too big.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor/plugin_forms.h"
#include "editor_fixture.h"
#include "export/plugin.h"
#include "model/lookup.h"

using namespace forms;
using model::testing::LoggedFigure;

namespace {

class PluginMenuTest : public EditorTest {
 protected:
  // Free points A and B and the segment 线A, with a two-line description; no changes counted.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    LoggedFigure fig(f);
    fig.Point("A", 1, 2, 3);
    fig.Point("B", -1, 0.5f, 2);
    fig.Line("线A", "A", "B");
    f.description.Lines() = {"说明", "第二行"};
    f.modifiedCount = 0;
    return f;
  }

  std::string PluginDir() const { return Path("插件"); }
  // Makes the plug-in folder and puts a copy of fixture `fixture` into it as `name`.
  std::string AddPlugin(const std::string& fixture, const std::string& name) {
    core::CreateFolder(PluginDir());
    const std::string path = core::JoinPath(PluginDir(), name);
    EXPECT_TRUE(core::WriteFileReplacing(path, ReadBytes(std::string(TAVO_FIXTURES) + "/" + fixture)));
    return path;
  }

  core::TStringList Document() const {
    core::TStringList list;
    document::SaveToStrings(*form, list);
    return list;
  }

  // Runs 作图插件 from the button or the menu item `sender` with `script` acting in the picker.
  template <class Sender>
  void Pick(Sender* sender, const std::function<void(TZtcjForm&)>& script) {
    host.ExpectModal<TZtcjForm>(script);
    MarkView();
    sender->Click();
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(host.PendingScripts(), 0);
  }
  // Chooses the list's item `name` and confirms.
  static std::function<void(TZtcjForm&)> Choose(const std::string& name) {
    return [name](TZtcjForm& d) {
      d.FileListBox1->ChooseItem(d.FileListBox1->Items.IndexOf(name));
      d.Button1->Click();
    };
  }
};

std::filesystem::path WorkingFolder() { return std::filesystem::current_path(); }

}  // namespace

TEST_F(PluginMenuTest, CommandsAreEnabledAndTheButtonFollowsTheTools) {
  TMainForm& f = Start();
  EXPECT_TRUE(f.N97->Enabled);
  EXPECT_TRUE(f.N12->Enabled);
  EXPECT_TRUE(f.SpeedButton24->Enabled);
  f.EnableTools(0);
  EXPECT_FALSE(f.SpeedButton24->Enabled);
  f.EnableTools(1);
  EXPECT_TRUE(f.SpeedButton24->Enabled);
  // Off while frames are recorded, on again when the recording ends.
  f.N218->Click();
  EXPECT_FALSE(f.N12->Enabled);
  f.EndRecording();
  EXPECT_TRUE(f.N12->Enabled);
}

// --- 保存为作图插件 ---------------------------------------------------------------------------------

// The dialog opens in the plug-in folder with an empty name; the file is the document's plug-in;
// the document, its path, its changes, the caption and the working folder stay.
TEST_F(PluginMenuTest, SaveWritesThePluginAndChangesNothing) {
  TMainForm& f = StartWithFigure();
  f.modifiedCount = 2;
  f.docPath = Path("课件.qv3");
  f.Caption = "立体几何-" + f.docPath;
  const core::TStringList before = Document();
  const auto cwd = WorkingFolder();
  core::CreateFolder(PluginDir());
  f.SaveDialog1->InitialDir = "/课件";

  host.AnswerFileDialog(core::JoinPath(PluginDir(), "线段"));
  f.N97->Click();
  ASSERT_EQ(host.Dialogs.size(), 1u);
  EXPECT_EQ(host.Dialogs[0].Kind, "save");
  EXPECT_EQ(host.Dialogs[0].InitialDir, PluginDir());
  EXPECT_EQ(host.Dialogs[0].FileName, "");
  EXPECT_EQ(host.Dialogs[0].Filter, "*.qvc|*.qvc");
  EXPECT_EQ(f.SaveDialog1->DefaultExt, "qvc");
  EXPECT_TRUE(host.Messages.empty());

  core::TStringList written;
  ASSERT_TRUE(written.LoadFromFile(core::JoinPath(PluginDir(), "线段.qvc")));
  core::TStringList expected;
  exports::SavePluginToStrings(f, expected);
  EXPECT_EQ(written, expected);
  EXPECT_EQ(written[2], "说明<HC>第二行<HC>");
  EXPECT_EQ(Document(), before);
  EXPECT_EQ(f.modifiedCount, 2);
  EXPECT_EQ(f.docPath, Path("课件.qv3"));
  EXPECT_EQ(f.Caption, "立体几何-" + Path("课件.qv3"));
  EXPECT_EQ(WorkingFolder(), cwd);
  // The editor's other dialogs keep their folder.
  EXPECT_EQ(f.SaveDialog1->InitialDir, "/课件");
}

// Cancel in the dialog writes nothing; an existing file is replaced only after OK to the one
// question.
TEST_F(PluginMenuTest, SaveAsksBeforeReplacingAFile) {
  TMainForm& f = StartWithFigure();
  const std::string path = AddPlugin("plugin_cut_short.qvc", "旧.qvc");
  const std::string old = ReadBytes(path);

  host.AnswerFileDialog(std::nullopt);
  f.N97->Click();
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(ReadBytes(path), old);

  host.AnswerFileDialog(path);
  host.AnswerMessageBox(IDCANCEL);
  f.N97->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "此文件已存在,是否覆盖?");
  EXPECT_EQ(host.Messages[0].Caption, "?");
  EXPECT_EQ(host.Messages[0].Flags & 0xF, static_cast<unsigned>(MB_OKCANCEL));
  EXPECT_EQ(ReadBytes(path), old);

  host.AnswerFileDialog(path);
  host.AnswerMessageBox(IDOK);
  f.N97->Click();
  EXPECT_EQ(host.Messages.size(), 2u);
  core::TStringList expected;
  exports::SavePluginToStrings(f, expected);
  EXPECT_EQ(ReadBytes(path), expected.Text());
}

TEST_F(PluginMenuTest, SaveThatCannotWriteSaysWhichFile) {
  TMainForm& f = StartWithFigure();
  const std::string path = Path("没有的目录/a.qvc");
  host.AnswerFileDialog(path);
  f.N97->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "无法创建文件 " + path);
  EXPECT_FALSE(core::FileExists(path));
}

// --- The picker -------------------------------------------------------------------------------------

// The list holds the plug-in files of the folder (no sub-folders, no other files), read at every
// show; a click shows the description with "<HC>" as line breaks; a file without a description
// line shows none.
TEST_F(PluginMenuTest, PickerListsPluginsAndShowsTheirDescriptions) {
  TMainForm& f = StartWithFigure();
  AddPlugin("plugin_segment.qvc", "线段.qvc");
  AddPlugin("plugin_segment.qvc", "other.txt");
  core::CreateFolder(core::JoinPath(PluginDir(), "子目录.qvc"));
  ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(PluginDir(), "短.qvc"), "x\r\n"));

  Pick(f.SpeedButton24, [](TZtcjForm& d) {
    EXPECT_EQ(d.Caption, "作图插件");
    EXPECT_EQ(d.Label1->Caption, "说明:");
    EXPECT_TRUE(d.Memo1->ReadOnly);
    EXPECT_EQ(d.SpeedButton1->Caption, "删除");
    EXPECT_EQ(d.Button1->Caption, "确认(&O)");
    EXPECT_EQ(d.Button2->Caption, "取消(&C)");
    EXPECT_EQ(d.FileListBox1->Items.Lines(), (std::vector<std::string>{"短.qvc", "线段.qvc"}));
    d.FileListBox1->ChooseItem(1);
    EXPECT_EQ(d.Memo1->Lines.Lines(), (std::vector<std::string>{"两点和一条线段", "第二行"}));
    d.FileListBox1->ChooseItem(0);
    EXPECT_TRUE(d.Memo1->Lines.Empty());
    d.FileListBox1->ChooseItem(1);
    d.Button2->Click();
  });
  EXPECT_FALSE(f.ZtcjForm->accepted());
  EXPECT_EQ(f.dotCount, 2);
  EXPECT_FALSE(Redrawn());

  // A file added meanwhile is there at the next show; the description stays until a click.
  AddPlugin("plugin_segment.qvc", "新.qvc");
  Pick(f.N12, [](TZtcjForm& d) {
    EXPECT_EQ(d.FileListBox1->Items.Count(), 3);
    EXPECT_EQ(d.FileListBox1->ItemIndex(), -1);
    EXPECT_EQ(d.Memo1->Lines.Lines(), (std::vector<std::string>{"两点和一条线段", "第二行"}));
    d.Close();  // the close box
  });
  EXPECT_FALSE(f.ZtcjForm->accepted());
  EXPECT_EQ(f.modifiedCount, 0);
}

// 确认 and a double click with nothing chosen say "请选择插件" and keep the picker open.
TEST_F(PluginMenuTest, PickerWantsAChoice) {
  TMainForm& f = StartWithFigure();
  AddPlugin("plugin_segment.qvc", "线段.qvc");
  Pick(f.SpeedButton24, [this](TZtcjForm& d) {
    d.Button1->Click();
    d.FileListBox1->DblClick();
    EXPECT_EQ(d.ModalResult, mrNone);
    ASSERT_EQ(host.Messages.size(), 2u);
    for (const auto& m : host.Messages) EXPECT_EQ(m.Text, "请选择插件");
    d.FileListBox1->ChooseItem(0);
    d.FileListBox1->DblClick();
    EXPECT_EQ(d.ModalResult, mrOk);
  });
  EXPECT_TRUE(f.ZtcjForm->accepted());
  EXPECT_EQ(f.dotCount, 4);
}

// 删除 does nothing without a choice; it asks, and deletes and re-reads the list only on OK.
TEST_F(PluginMenuTest, PickerDeletesAfterTheQuestion) {
  TMainForm& f = StartWithFigure();
  const std::string a = AddPlugin("plugin_segment.qvc", "甲.qvc");
  const std::string b = AddPlugin("plugin_segment.qvc", "乙.qvc");
  Pick(f.SpeedButton24, [&](TZtcjForm& d) {
    d.SpeedButton1->Click();
    EXPECT_TRUE(host.Messages.empty());
    d.FileListBox1->ChooseItem(d.FileListBox1->Items.IndexOf("甲.qvc"));
    host.AnswerMessageBox(IDCANCEL);
    d.SpeedButton1->Click();
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "确认要删除选中的插件吗?");
    EXPECT_EQ(host.Messages[0].Caption, "?");
    EXPECT_TRUE(core::FileExists(a));
    host.AnswerMessageBox(IDOK);
    d.SpeedButton1->Click();
    EXPECT_FALSE(core::FileExists(a));
    EXPECT_TRUE(core::FileExists(b));
    EXPECT_EQ(d.FileListBox1->Items.Lines(), std::vector<std::string>{"乙.qvc"});
    d.Button2->Click();
  });
  EXPECT_EQ(f.dotCount, 2);
}

// --- The insertion ------------------------------------------------------------------------------

// The chosen plug-in is added with suffixed names and fresh labels, recomputed and drawn; it
// counts as a change; the selection stays.
TEST_F(PluginMenuTest, ChosenPluginIsInserted) {
  TMainForm& f = StartWithFigure();
  LoggedFigure(f).Point("C", 0, 0, 0);
  ASSERT_TRUE(model::testing::SelectNames(f, "B"));
  f.modifiedCount = 0;
  AddPlugin("plugin_segment.qvc", "线段.qvc");
  const auto cwd = WorkingFolder();
  Pick(f.SpeedButton24, Choose("线段.qvc"));
  EXPECT_EQ(host.ModalForms, std::vector<std::string>{"ZtcjForm"});
  EXPECT_TRUE(host.Messages.empty());
  ASSERT_EQ(f.dotCount, 5);
  EXPECT_EQ(f.dotPool[3]->name, "A_cj1");
  EXPECT_EQ(f.dotPool[3]->labelText, "D");
  EXPECT_EQ(f.dotPool[4]->labelText, "E");
  EXPECT_EQ(f.linePool[1]->name, "线A_cj1");
  EXPECT_EQ(f.linePool[1]->labelText, "线B");
  EXPECT_EQ(f.linePool[1]->x2, -1);  // recomputed from B_cj1
  EXPECT_EQ(f.pluginCounter, 2);
  EXPECT_EQ(f.modifiedCount, 1);
  EXPECT_EQ(f.selCount, 1);
  EXPECT_TRUE(Redrawn());
  EXPECT_EQ(WorkingFolder(), cwd);

  // The menu item runs the same command: the second insertion takes _cj2.
  Pick(f.N12, Choose("线段.qvc"));
  EXPECT_EQ(f.dotPool[5]->name, "A_cj2");
  EXPECT_EQ(f.dotPool[5]->labelText, "F");
}

// A plug-in that is malformed or does not fit is refused with its message; nothing changes.
TEST_F(PluginMenuTest, RefusedPluginsLeaveTheDocument) {
  const struct {
    const char* what;
    std::string fixture;
    std::function<void(TMainForm&)> fill;
    const char* message;
  } cases[] = {
      {"cut short inside a record", "plugin_cut_short.qvc", {}, "打开文件失败"},
      {"log entry naming no record", "plugin_log_names_no_record.qvc", {}, "打开文件失败"},
      {"no room for the points", "plugin_segment.qvc",
       [](TMainForm& f) {
         LoggedFigure fig(f);
         for (int i = f.dotCount; i < 993; ++i) fig.Point("P" + std::to_string(i), 0, 0, 0);
       },
       "器件用完了"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = StartWithFigure();
    if (c.fill) c.fill(f);
    f.modifiedCount = 0;
    AddPlugin(c.fixture, "插件.qvc");
    const core::TStringList before = Document();
    host.Messages.clear();
    Pick(f.SpeedButton24, Choose("插件.qvc"));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, c.message);
    EXPECT_EQ(Document(), before);
    EXPECT_EQ(f.modifiedCount, 0);
    EXPECT_FALSE(Redrawn());
    Application->DestroyForms();
  }
}

// A file that went away between the choice and the reading cannot be opened.
TEST_F(PluginMenuTest, VanishedFileCannotBeOpened) {
  TMainForm& f = StartWithFigure();
  const std::string path = AddPlugin("plugin_segment.qvc", "线段.qvc");
  Pick(f.SpeedButton24, [&](TZtcjForm& d) {
    d.FileListBox1->ChooseItem(0);
    core::RemoveFile(path);
    d.Button1->Click();
  });
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "打开文件失败");
  EXPECT_EQ(f.dotCount, 2);
}
