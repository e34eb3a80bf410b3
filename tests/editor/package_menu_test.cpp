// 生成可执行文件 under the test host: the save dialog and the overwrite question answered by
// scripts, the stub "tavo3d.kel" put into the program folder by the test. The packaged file is the
// stub's image and the document; cancelling writes nothing, failures say "failed" or "failed1" and
// keep an old file; the editor's document, path, caption and counter stay.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "../support/stubs.h"
#include "editor_fixture.h"
#include "export/package.h"

using namespace forms;
using test_support::TinyStub;

namespace {

class PackageMenuTest : public EditorTest {
 protected:
  void PutStub(const std::string& bytes) { ASSERT_TRUE(core::WriteFileReplacing(Path("tavo3d.kel"), bytes)); }
  std::set<std::string> ProgramFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(core::ToNativePath(Path(""))))
      names.insert(entry.path().filename().string());
    return names;
  }
};

// The whole road: the dialog lists every file and keeps the name as typed; the file is the stub's
// image (not what the stub file carries behind it) and the document, executable; again onto the
// same file after the question. Nothing of the editor changes, and nothing is left in the program
// folder.
TEST_F(PackageMenuTest, PackagesTheOpenDocumentOnTheStub) {
  TMainForm& f = StartWithDocument();
  EXPECT_TRUE(f.N22->Enabled);
  const std::string stub = TinyStub();
  PutStub(stub + "旧课件\r\n");
  const std::string path = f.docPath, caption = f.Caption, document = document::DocumentFileText(f);
  const std::set<std::string> before = ProgramFolder();
  const std::string target = Path("课件一");

  host.AnswerFileDialog(target);
  f.N22->Click();
  ASSERT_EQ(host.Dialogs.size(), 1u);
  EXPECT_EQ(host.Dialogs[0].Kind, "save");
  EXPECT_EQ(host.Dialogs[0].Filter, "所有文件|*");
  EXPECT_EQ(host.Dialogs[0].FileName, "");
  EXPECT_EQ(f.SaveDialog1->DefaultExt, "");
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(ReadBytes(target), stub + document);
  EXPECT_TRUE(ReadBytes(target).ends_with("\r\n"));
  struct stat st {};
  ASSERT_EQ(stat(core::ToNativePath(target).c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  std::set<std::string> after = before;
  after.insert(core::ToNativePath("课件一"));
  EXPECT_EQ(ProgramFolder(), after);

  f.dotPool[0]->x = 5;
  host.AnswerFileDialog(target);
  host.AnswerMessageBox(IDOK);
  f.N22->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "此文件已存在,是否覆盖?");
  EXPECT_EQ(host.Messages[0].Caption, "?");
  EXPECT_EQ(ReadBytes(target), stub + document::DocumentFileText(f));
  EXPECT_NE(document::DocumentFileText(f), document);

  EXPECT_EQ(f.docPath, path);
  EXPECT_EQ(f.Caption, caption);
  EXPECT_EQ(f.modifiedCount, 2);
  EXPECT_EQ(f.dotCount, 3);
  EXPECT_EQ(host.PendingScripts(), 0);
  EXPECT_TRUE(host.Failures.empty());
}

// Cancel in the dialog or at the question, and every failure: nothing written, an old file kept
// byte for byte, the failure's words shown; the editor's state stays.
TEST_F(PackageMenuTest, CancelsAndFailuresWriteNothing) {
  enum class Stub { good, missing, notElf };
  struct Case {
    const char* what;
    bool dialogCancelled, oldTarget, overwriteCancelled;
    Stub stub;
    const char* target;
    size_t sizeLimit;     // 0: none
    const char* message;  // nullptr: none but the question
  };
  const std::string stub = TinyStub();
  const Case cases[] = {
      {"save dialog cancelled", true, true, false, Stub::good, "课件", 0, nullptr},
      {"overwrite question cancelled", false, true, true, Stub::good, "课件", 0, nullptr},
      {"stub missing", false, false, false, Stub::missing, "课件", 0, "failed"},
      {"stub missing, old file", false, true, false, Stub::missing, "课件", 0, "failed"},
      {"stub no ELF image, old file", false, true, false, Stub::notElf, "课件", 0, "failed"},
      {"target folder gone", false, false, false, Stub::good, "没有的目录/课件", 0, "failed"},
      {"write fails in the document, old file", false, true, false, Stub::good, "课件", stub.size() + 100,
       "failed1"},
  };
  TMainForm& f = StartWithDocument();
  const std::string path = f.docPath, caption = f.Caption;
  const std::string old = "old courseware\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::RemoveFile(Path("tavo3d.kel"));
    if (c.stub == Stub::good) PutStub(stub);
    if (c.stub == Stub::notElf) PutStub("MZ not a program");
    const std::string target = Path(c.target);
    core::RemoveFile(target);
    if (c.oldTarget) {
      ASSERT_TRUE(core::WriteFileReplacing(target, old));
    }
    const std::set<std::string> before = ProgramFolder();
    host.Messages.clear();
    host.AnswerFileDialog(c.dialogCancelled ? std::nullopt : std::optional<std::string>(target));
    if (c.oldTarget && !c.dialogCancelled) host.AnswerMessageBox(c.overwriteCancelled ? IDCANCEL : IDOK);
    {
      std::unique_ptr<test_support::FileSizeLimit> limit;
      if (c.sizeLimit) limit = std::make_unique<test_support::FileSizeLimit>(c.sizeLimit);
      f.N22->Click();
    }
    EXPECT_EQ(host.PendingScripts(), 0);
    const size_t questions = c.oldTarget && !c.dialogCancelled ? 1 : 0;
    ASSERT_EQ(host.Messages.size(), questions + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(host.Messages.back().Text, c.message);
    }
    if (c.oldTarget) {
      EXPECT_EQ(ReadBytes(target), old);
    } else {
      EXPECT_FALSE(std::filesystem::exists(core::ToNativePath(target)));
    }
    EXPECT_EQ(ProgramFolder(), before);
    EXPECT_EQ(f.docPath, path);
    EXPECT_EQ(f.Caption, caption);
    EXPECT_EQ(f.modifiedCount, 2);
  }
  EXPECT_TRUE(host.Failures.empty());
}

}  // namespace

namespace {

// Each packaging item copies its own stub: 生成可执行文件 the stand-alone player, 生成OpenGL动画 the
// OpenGL player; a missing stub says "failed" and writes nothing.
TEST_F(PackageMenuTest, EachItemPackagesOnItsOwnStub) {
  TMainForm& f = StartWithDocument();
  EXPECT_TRUE(f.OpenGL1->Enabled);
  const std::string kel = TinyStub(600), fan = TinyStub(900);
  ASSERT_NE(kel, fan);
  struct Case {
    TMenuItem* item;
    const char* target;
    const std::string& stub;
  };
  for (const Case& c : {Case{f.OpenGL1, "动画", fan}, Case{f.N22, "可执行", kel}}) {
    SCOPED_TRACE(c.target);
    core::RemoveFile(Path("tavo3d.kel"));
    core::RemoveFile(Path("tavo3d.fan"));
    host.Messages.clear();
    host.AnswerFileDialog(Path(c.target));
    c.item->Click();
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "failed");
    EXPECT_FALSE(core::FileExists(Path(c.target)));

    ASSERT_TRUE(core::WriteFileReplacing(Path("tavo3d.kel"), kel));
    ASSERT_TRUE(core::WriteFileReplacing(Path("tavo3d.fan"), fan));
    host.Messages.clear();
    host.AnswerFileDialog(Path(c.target));
    c.item->Click();
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(ReadBytes(Path(c.target)), c.stub + document::DocumentFileText(f));
  }
}

}  // namespace
