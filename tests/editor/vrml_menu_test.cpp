// 生成VRML文件 under the test host: the save dialog, the overwrite question and the dialog
// "VRML设置" answered by scripts; every way of cancelling writes nothing, the bars keep their
// positions from one export to the next, and the file is the scene writer's text.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor/help.h"
#include "editor/vrml_forms.h"
#include "editor_fixture.h"
#include "export/vrml.h"
#include "model/recalc.h"

using namespace forms;

namespace {

class VrmlMenuTest : public EditorTest {
 protected:
  // A(1,2,3), B(5,2,3), C(1,6,3); the transparent plane 面A (A B C) and the sphere 球A about A.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 1, 2, 3);
    fig.Point("B", 5, 2, 3);
    fig.Point("C", 1, 6, 3);
    fig.Face("面A", {"A", "B", "C"});
    fig.Sphere("球A", "A", "B");
    model::RecalcModel(f, 1);
    f.modifiedCount = 0;
    return f;
  }

  // The scene the command must write with the bars at these positions.
  std::string Expected(int face, int solid) const {
    return exports::VrmlSceneText(*form, exports::VrmlTransparency(face), exports::VrmlTransparency(solid),
                                  editor::kHomePage);
  }

  // Answers the dialog: bars to `face` and `solid` (unless -1), then 确定.
  void AcceptWith(int face = -1, int solid = -1) {
    host.ExpectModal<TVRMLSetForm>([face, solid](TVRMLSetForm& d) {
      if (face >= 0) d.ScrollBar1->SetPosition(face);
      if (solid >= 0) d.ScrollBar2->SetPosition(solid);
      d.Button1->Click();
    });
  }
};

TEST_F(VrmlMenuTest, TheDialogStartsAtFiftyPerCentWithItsCaptions) {
  TMainForm& f = Start();
  EXPECT_TRUE(f.VRML1->Enabled);
  TVRMLSetForm& d = *f.VRMLSetForm;
  EXPECT_EQ(d.Caption, "VRML设置");
  EXPECT_EQ(d.Label1->Caption, "透明面透明度:");
  EXPECT_EQ(d.Label2->Caption, "旋转体透明度:");
  EXPECT_EQ(d.Button1->Caption, "确定");
  EXPECT_EQ(d.Button2->Caption, "取消");
  EXPECT_EQ(d.accepted, 0);
  for (TScrollBar* bar : {d.ScrollBar1, d.ScrollBar2}) {
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(bar->SmallChange, 1);
    EXPECT_EQ(bar->LargeChange, 1);
    EXPECT_TRUE(bar->ShowHint);
    EXPECT_EQ(bar->Hint, "50%");
  }
  d.ScrollBar1->SetPosition(7);
  d.ScrollBar2->Scroll(forms::scLineDown, 100);
  EXPECT_EQ(d.ScrollBar1->Hint, "7%");
  EXPECT_EQ(d.ScrollBar2->Hint, "100%");
}

// Cancel in the save dialog, Cancel to the overwrite question, 取消 in the dialog, or the dialog
// closed any other way: nothing is written and an existing file keeps its bytes.
TEST_F(VrmlMenuTest, EveryCancelWritesNothing) {
  enum class Step { saveDialog, overwrite, cancelButton, closeBox };
  struct Case {
    const char* what;
    Step step;
    bool exists;
  };
  const Case cases[] = {
      {"save dialog cancelled", Step::saveDialog, false},
      {"overwrite question cancelled", Step::overwrite, true},
      {"取消 in the dialog", Step::cancelButton, false},
      {"取消 in the dialog, file existing", Step::cancelButton, true},
      {"dialog closed by its close box", Step::closeBox, false},
  };
  TMainForm& f = StartWithFigure();
  const std::string path = Path("场景.wrl");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::RemoveFile(path);
    if (c.exists) {
      ASSERT_TRUE(core::WriteFileReplacing(path, "old"));
    }
    host.Messages.clear();
    host.ModalForms.clear();
    host.AnswerFileDialog(c.step == Step::saveDialog ? std::nullopt : std::optional<std::string>(path));
    if (c.exists) host.AnswerMessageBox(c.step == Step::overwrite ? IDCANCEL : IDOK);
    if (c.step == Step::cancelButton)
      host.ExpectModal<TVRMLSetForm>([](TVRMLSetForm& d) {
        d.ScrollBar1->SetPosition(10);
        d.Button2->Click();
      });
    if (c.step == Step::closeBox) host.ExpectModal<TVRMLSetForm>([](TVRMLSetForm&) {});
    f.VRML1->Click();
    EXPECT_EQ(host.PendingScripts(), 0);
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(f.VRMLSetForm->accepted, 0);
    const bool dialogShown = c.step == Step::cancelButton || c.step == Step::closeBox;
    EXPECT_EQ(host.ModalForms.size(), dialogShown ? 1u : 0u);
    EXPECT_EQ(host.Messages.size(), c.exists ? 1u : 0u);
    if (c.exists) {
      EXPECT_EQ(ReadBytes(path), "old");
    } else {
      EXPECT_FALSE(core::FileExists(path));
    }
  }
}

// 确定: the file named in the dialog (".wrl" added), replacing an existing one after the question;
// no message, and the document's counter and caption stay.
TEST_F(VrmlMenuTest, AcceptedExportWritesTheScene) {
  TMainForm& f = StartWithFigure();
  const std::string caption = f.Caption;
  AcceptWith();
  host.AnswerFileDialog(Path("场景"));
  f.VRML1->Click();
  ASSERT_EQ(host.Dialogs.size(), 1u);
  EXPECT_EQ(host.Dialogs[0].Kind, "save");
  EXPECT_EQ(host.Dialogs[0].Filter, "*.wrl|*.wrl");
  EXPECT_EQ(host.Dialogs[0].FileName, "");
  EXPECT_EQ(f.SaveDialog1->DefaultExt, "wrl");
  EXPECT_EQ(ReadBytes(Path("场景.wrl")), Expected(50, 50));
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.modifiedCount, 0);
  EXPECT_EQ(f.Caption, caption);

  // Again onto the same file: the question, then the new scene.
  f.dotPool[0]->x = 2;
  AcceptWith();
  host.AnswerFileDialog(Path("场景.wrl"));
  host.AnswerMessageBox(IDOK);
  f.VRML1->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "此文件已存在,是否覆盖?");
  EXPECT_EQ(host.Messages[0].Caption, "?");
  EXPECT_EQ(ReadBytes(Path("场景.wrl")), Expected(50, 50));
  EXPECT_NE(ReadBytes(Path("场景.wrl")).find("translation 0.5,0.5,0.75"), std::string::npos);
  EXPECT_TRUE(host.Failures.empty());
}

// The bars keep the positions of the last export: a second export offers them again and gives the
// same transparencies.
TEST_F(VrmlMenuTest, TheBarsKeepTheirPositionsBetweenExports) {
  TMainForm& f = StartWithFigure();
  AcceptWith(30, 70);
  host.AnswerFileDialog(Path("一.wrl"));
  f.VRML1->Click();
  const std::string first = ReadBytes(Path("一.wrl"));
  EXPECT_EQ(first, Expected(30, 70));
  EXPECT_NE(first.find("transparency  0.300000011920929\r\n"), std::string::npos);
  EXPECT_NE(first.find("transparency 0.699999988079071\r\n"), std::string::npos);

  host.ExpectModal<TVRMLSetForm>([](TVRMLSetForm& d) {
    EXPECT_EQ(d.ScrollBar1->Position(), 30);
    EXPECT_EQ(d.ScrollBar2->Position(), 70);
    EXPECT_EQ(d.ScrollBar1->Hint, "30%");
    EXPECT_EQ(d.ScrollBar2->Hint, "70%");
    d.Button1->Click();
  });
  host.AnswerFileDialog(Path("二.wrl"));
  f.VRML1->Click();
  EXPECT_EQ(ReadBytes(Path("二.wrl")), first);
  EXPECT_TRUE(host.Failures.empty());
}

// A file that cannot be created is named in a message.
TEST_F(VrmlMenuTest, AFileThatCannotBeWrittenIsReported) {
  TMainForm& f = StartWithFigure();
  const std::string path = Path("没有的目录/场景.wrl");
  AcceptWith();
  host.AnswerFileDialog(path);
  f.VRML1->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "无法创建文件 " + path);
  EXPECT_FALSE(core::FileExists(path));
}

}  // namespace
