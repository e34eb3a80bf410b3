// 生成网络课件 under the test host: the save dialog, the overwrite question and the dialog
// "网络课件设置" answered by scripts. The courseware file is the document as 保存 writes it, the
// page beside it the page writer's text for what the dialog held; every way of cancelling writes
// nothing; the author is kept between exports, the title and introduction are not; the editor's
// document, path, caption and counter stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "editor/netset_form.h"
#include "editor_fixture.h"
#include "export/webpage.h"

using namespace forms;

namespace {

class WebPageMenuTest : public EditorTest {
 protected:
  // Answers the dialog: title, introduction and author typed, then 确定.
  void AcceptWith(const std::string& title, const std::string& intro, const std::string& author) {
    host.ExpectModal<TNetset>([=](TNetset& d) {
      d.Edit1->SetText(title);
      d.Memo1->SetText(intro);
      d.Edit2->SetText(author);
      d.Button1->Click();
    });
  }

  // The page the command must write for these fields beside a courseware file named `name`.
  static std::string Page(const std::string& title, const std::string& intro, const std::string& author,
                          const std::string& name) {
    return exports::WebPageText({title, intro, author, "800", "600", name});
  }

  static bool Exists(const std::string& path) { return std::filesystem::exists(core::ToNativePath(path)); }
};

TEST_F(WebPageMenuTest, TheDialogHasItsCaptionsAndFixedSizes) {
  TMainForm& f = Start();
  EXPECT_TRUE(f.N13->Enabled);
  EXPECT_EQ(f.N13->Caption, "生成网络课件(&N)");
  TNetset& d = *f.Netset;
  EXPECT_EQ(d.Caption, "网络课件设置");
  EXPECT_EQ(d.BorderStyle, bsDialog);
  EXPECT_EQ(d.Position, poScreenCenter);
  EXPECT_EQ(d.Label1->Caption, "网页标题:");
  EXPECT_EQ(d.Label2->Caption, "课件简介:");
  EXPECT_EQ(d.Label3->Caption, "课件作者:");
  EXPECT_EQ(d.Label4->Caption, "课件尺寸:");
  EXPECT_EQ(d.Label5->Caption, "宽度:");
  EXPECT_EQ(d.Label6->Caption, "像素");
  EXPECT_EQ(d.Label7->Caption, "高度:");
  EXPECT_EQ(d.Label8->Caption, "像素");
  EXPECT_EQ(d.Button1->Caption, "确定");
  EXPECT_EQ(d.Button2->Caption, "取消");
  EXPECT_EQ(d.Edit3->Text(), "800");
  EXPECT_EQ(d.Edit4->Text(), "600");
  EXPECT_FALSE(d.Edit3->Enabled);
  EXPECT_FALSE(d.Edit4->Enabled);
  EXPECT_TRUE(d.Edit1->Enabled);
  EXPECT_TRUE(d.Memo1->Enabled);
  EXPECT_TRUE(d.Edit2->Enabled);
  EXPECT_EQ(d.Edit2->Text(), "");
  EXPECT_EQ(d.accepted, 0);
}

// The whole road: the dialog for ".wv3" files (the extension added to a bare name), the settings
// shown with an empty title and the introduction from the courseware, then the courseware file as
// 保存 writes it and the page beside it naming that file. Again onto the same files after the
// question. No message; the editor's state stays, and what was typed as introduction is not kept.
TEST_F(WebPageMenuTest, WritesTheCoursewareFileAndItsPage) {
  TMainForm& f = StartWithDocument();
  f.webIntro = "棱锥\r\n体积";
  const std::string path = f.docPath, caption = f.Caption, document = document::DocumentFileText(f);
  const std::string w = Path("网络课件"), wv3 = Path("网络课件.wv3"), htm = Path("网络课件.htm");

  host.ExpectModal<TNetset>([](TNetset& d) {
    EXPECT_EQ(d.Edit1->Text(), "");
    EXPECT_EQ(d.Memo1->Lines.Count(), 2);
    EXPECT_EQ(d.Memo1->Text(), "棱锥\r\n体积");
    EXPECT_EQ(d.accepted, 0);
    d.Edit1->SetText("<b>棱锥</b>");
    d.Memo1->SetText("第一行\r\n第二行");
    d.Edit2->SetText("王老师");
    d.Button1->Click();
  });
  host.AnswerFileDialog(w);
  f.N13->Click();
  ASSERT_EQ(host.Dialogs.size(), 1u);
  EXPECT_EQ(host.Dialogs[0].Kind, "save");
  EXPECT_EQ(host.Dialogs[0].Filter, "*.wv3|*.wv3");
  EXPECT_EQ(host.Dialogs[0].FileName, "");
  EXPECT_EQ(f.SaveDialog1->DefaultExt, "wv3");
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(ReadBytes(wv3), document);
  const std::string page = ReadBytes(htm);
  EXPECT_EQ(page, Page("<b>棱锥</b>", "第一行\r\n第二行", "王老师", "网络课件.wv3"));
  EXPECT_NE(page.find("\r\n<p>课件简介:\r\n第一行\r\n第二行\r\n<P>\r\n"), std::string::npos);
  EXPECT_NE(page.find("\r\n    tavo3d1.FileName=\"网络课件.wv3\"\r\n"), std::string::npos);
  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.Caption, caption);
  EXPECT_EQ(f.modifiedCount, 2);
  EXPECT_EQ(f.webIntro, "棱锥\r\n体积");

  f.dotPool[0]->x = 5;
  host.ExpectModal<TNetset>([](TNetset& d) {
    EXPECT_EQ(d.Memo1->Text(), "棱锥\r\n体积");
    d.Button1->Click();
  });
  host.AnswerFileDialog(wv3);
  host.AnswerMessageBox(IDOK);
  f.N13->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "此文件已存在,是否覆盖?");
  EXPECT_EQ(host.Messages[0].Caption, "?");
  EXPECT_NE(document::DocumentFileText(f), document);
  EXPECT_EQ(ReadBytes(wv3), document::DocumentFileText(f));
  EXPECT_EQ(ReadBytes(htm), Page("", "棱锥\r\n体积", "王老师", "网络课件.wv3"));
  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.modifiedCount, 2);
  EXPECT_EQ(host.PendingScripts(), 0);
  EXPECT_TRUE(host.Failures.empty());
}

// The author typed once is offered again at the next export; the title is emptied and the
// introduction taken from the courseware afresh.
TEST_F(WebPageMenuTest, TheAuthorIsKeptTheTitleAndIntroductionAreNot) {
  TMainForm& f = StartWithDocument();
  AcceptWith("第一课", "简介一", "张老师");
  host.AnswerFileDialog(Path("一.wv3"));
  f.N13->Click();
  EXPECT_EQ(ReadBytes(Path("一.htm")), Page("第一课", "简介一", "张老师", "一.wv3"));

  host.ExpectModal<TNetset>([](TNetset& d) {
    EXPECT_EQ(d.Edit1->Text(), "");
    EXPECT_EQ(d.Memo1->Text(), "");
    EXPECT_EQ(d.Edit2->Text(), "张老师");
    d.Button1->Click();
  });
  host.AnswerFileDialog(Path("二.wv3"));
  f.N13->Click();
  EXPECT_EQ(ReadBytes(Path("二.htm")), Page("", "", "张老师", "二.wv3"));
  EXPECT_EQ(host.PendingScripts(), 0);
  EXPECT_TRUE(host.Failures.empty());
}

// Cancel in the save dialog, Cancel to the overwrite question, 取消 in the settings (also after
// the question was confirmed), or the settings closed by the close box: nothing is written and
// existing files keep their bytes.
TEST_F(WebPageMenuTest, EveryCancelWritesNothing) {
  enum class Step { saveDialog, overwrite, cancelButton, closeBox };
  struct Case {
    const char* what;
    Step step;
    bool exists;
  };
  const Case cases[] = {
      {"save dialog cancelled", Step::saveDialog, false},
      {"overwrite question cancelled", Step::overwrite, true},
      {"取消 in the settings", Step::cancelButton, false},
      {"取消 in the settings after the question", Step::cancelButton, true},
      {"settings closed by the close box", Step::closeBox, false},
      {"settings closed by the close box after the question", Step::closeBox, true},
  };
  TMainForm& f = StartWithDocument();
  const std::string path = f.docPath, caption = f.Caption;
  const std::string wv3 = Path("课件.wv3"), htm = Path("课件.htm");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::RemoveFile(wv3);
    core::RemoveFile(htm);
    if (c.exists) {
      ASSERT_TRUE(core::WriteFileReplacing(wv3, "old courseware"));
      ASSERT_TRUE(core::WriteFileReplacing(htm, "old page"));
    }
    host.Messages.clear();
    host.ModalForms.clear();
    host.AnswerFileDialog(c.step == Step::saveDialog ? std::nullopt : std::optional<std::string>(wv3));
    if (c.exists) host.AnswerMessageBox(c.step == Step::overwrite ? IDCANCEL : IDOK);
    if (c.step == Step::cancelButton)
      host.ExpectModal<TNetset>([](TNetset& d) {
        d.Edit1->SetText("标题");
        d.Button2->Click();
      });
    if (c.step == Step::closeBox) host.ExpectModal<TNetset>([](TNetset& d) { d.Edit1->SetText("标题"); });
    f.N13->Click();
    EXPECT_EQ(host.PendingScripts(), 0);
    EXPECT_EQ(f.Netset->accepted, 0);
    const bool dialogShown = c.step == Step::cancelButton || c.step == Step::closeBox;
    EXPECT_EQ(host.ModalForms.size(), dialogShown ? 1u : 0u);
    EXPECT_EQ(host.Messages.size(), c.exists ? 1u : 0u);
    if (c.exists) {
      EXPECT_EQ(ReadBytes(wv3), "old courseware");
      EXPECT_EQ(ReadBytes(htm), "old page");
    } else {
      EXPECT_FALSE(Exists(wv3));
      EXPECT_FALSE(Exists(htm));
    }
    EXPECT_EQ(f.docPath, path);
    EXPECT_EQ(f.Caption, caption);
    EXPECT_EQ(f.modifiedCount, 2);
  }
  EXPECT_TRUE(host.Failures.empty());
}

// 确定 with a size that is not a whole number from 0 to 5000 (the fields are disabled, so only a
// program could put one there): "你输入的数据有误", the dialog stays open and unaccepted, and
// closing it then writes nothing. The bounds themselves pass.
TEST_F(WebPageMenuTest, WrongSizesAreRefused) {
  struct Case {
    const char* width;
    const char* height;
    bool passes;
  };
  const Case cases[] = {
      {"800", "600", true}, {"0", "5000", true},    {"5000", "0", true},   {"5001", "600", false},
      {"-1", "600", false}, {"800", "5001", false}, {"800", "-1", false},  {"", "600", false},
      {"800", "", false},   {"8.5", "600", false},  {"800", "6e2", false}, {"80x", "600", false},
      {"800", "abc", false}, {"99999999999", "600", false},
  };
  TMainForm& f = StartWithDocument();
  const std::string wv3 = Path("课件.wv3"), htm = Path("课件.htm");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    core::RemoveFile(wv3);
    core::RemoveFile(htm);
    host.Messages.clear();
    host.AnswerFileDialog(wv3);
    host.ExpectModal<TNetset>([&c, this](TNetset& d) {
      d.Edit3->SetText(c.width);
      d.Edit4->SetText(c.height);
      d.Button1->Click();
      EXPECT_EQ(d.accepted, c.passes ? 1 : 0);
      EXPECT_EQ(d.ModalResult, c.passes ? mrOk : mrNone);
      ASSERT_EQ(host.Messages.size(), c.passes ? 0u : 1u);
      if (!c.passes) {
        EXPECT_EQ(host.Messages[0].Text, "你输入的数据有误");
      }
    });
    f.N13->Click();
    EXPECT_EQ(host.PendingScripts(), 0);
    EXPECT_EQ(Exists(wv3), c.passes);
    EXPECT_EQ(Exists(htm), c.passes);
    if (c.passes) {
      EXPECT_EQ(ReadBytes(htm), exports::WebPageText({"", "", "", c.width, c.height, "课件.wv3"}));
    }
  }
  f.Netset->Edit3->SetText("800");
  f.Netset->Edit4->SetText("600");
  EXPECT_TRUE(host.Failures.empty());
}

// An existing page alone is replaced without a question.
TEST_F(WebPageMenuTest, AnExistingPageIsReplacedWithoutAQuestion) {
  TMainForm& f = StartWithDocument();
  ASSERT_TRUE(core::WriteFileReplacing(Path("课件.htm"), "old page"));
  AcceptWith("标题", "", "");
  host.AnswerFileDialog(Path("课件.wv3"));
  f.N13->Click();
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(ReadBytes(Path("课件.htm")), Page("标题", "", "", "课件.wv3"));
  EXPECT_EQ(host.PendingScripts(), 0);
}

// A name whose extension is not three characters long still loses three: x.ab gets xhtm.
TEST_F(WebPageMenuTest, ThePageTakesThePathLessThreeCharacters) {
  TMainForm& f = StartWithDocument();
  AcceptWith("", "", "");
  host.AnswerFileDialog(Path("x.ab"));
  f.N13->Click();
  EXPECT_EQ(ReadBytes(Path("x.ab")), document::DocumentFileText(f));
  EXPECT_EQ(ReadBytes(Path("xhtm")), Page("", "", "", "x.ab"));
  EXPECT_FALSE(Exists(Path("x.htm")));
  EXPECT_TRUE(host.Messages.empty());
}

// A courseware file that cannot be written is named in a message and no page is written; a page
// that cannot be written is named after the courseware file was written.
TEST_F(WebPageMenuTest, AFileThatCannotBeWrittenIsReported) {
  TMainForm& f = StartWithDocument();
  const std::string missing = Path("没有的目录/课件.wv3");
  AcceptWith("", "", "");
  host.AnswerFileDialog(missing);
  f.N13->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "无法创建文件 " + missing);
  EXPECT_FALSE(Exists(missing));
  EXPECT_FALSE(Exists(Path("没有的目录/课件.htm")));

  // A folder where the page should go: the courseware file is written, the page is not.
  host.Messages.clear();
  const std::string htm = Path("课件.htm");
  ASSERT_TRUE(std::filesystem::create_directory(core::ToNativePath(htm)));
  AcceptWith("", "", "");
  host.AnswerFileDialog(Path("课件.wv3"));
  f.N13->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "无法创建文件 " + htm);
  EXPECT_EQ(ReadBytes(Path("课件.wv3")), document::DocumentFileText(f));
  EXPECT_TRUE(std::filesystem::is_directory(core::ToNativePath(htm)));
  EXPECT_EQ(host.PendingScripts(), 0);
}

}  // namespace
