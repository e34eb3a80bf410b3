// 另存为图片, 复制到外部 and 输出动画, driven through the menu items under the test host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "export/pictures.h"
#include "platform/draw/bmp.h"

using namespace forms;

namespace {

// Clicks the save, copy and record menu items of a running editor and checks what reaches the
// disk, the clipboard, the timers and the message boxes. Answers for dialogs and message boxes are
// handed to the host before the click that uses them; afterwards the host's lists show what was
// asked and said. Those lists keep growing until cleared, so message counts in a test are running
// totals. Expected files are encoded from the picture the form still holds.
constexpr const char* kRecordingMessage =
    "现在你可以通过启动自动动画、自动旋转动画、时钟动画来录制动画，当动画停止时，会弹出动画生成窗体";

class PictureMenuTest : public EditorTest {
 protected:
  // The editor with a mark drawn on Image1 after its last redraw: the commands must take it as is.
  TMainForm& StartWithMarkedView() {
    TMainForm& f = Start();
    // Must come before the marks, since a later redraw would paint over them.
    f.ReDraw();
    draw::TCanvas& c = f.Image1->Picture.Canvas();
    c.Brush.Color = draw::RGB(30, 90, 200);
    c.FillRect(100, 100, 300, 220);
    c.SetPixel(0, 0, draw::RGB(1, 2, 3));
    // The opposite corner of the 800 by 600 picture; with the pixel at 0,0 it shows a cropped or
    // shifted image.
    c.SetPixel(799, 599, draw::RGB(250, 0, 7));
    return f;
  }
  // Numbers are not padded: Frame(3) is picture/3.bmp.
  std::string Frame(int n) const { return Path("picture/" + std::to_string(n) + ".bmp"); }
};

TEST_F(PictureMenuTest, SaveAsPictureWritesByTheNamesLastCharacter) {
  enum class Written { bmp, jpeg, nothing };
  struct Case {
    const char* typed;  // as the dialog returns it
    const char* file;   // what is written, with the default extension added
    Written written;
  };
  // The last character decides, in either case: "a.png" ends in g like "a.jpg" and so becomes a
  // JPEG, while "a.txt" ends in t and matches neither type. "a" is judged after ".bmp" has been
  // added.
  const Case cases[] = {
      {"a.bmp", "a.bmp", Written::bmp},     {"a.BMP", "a.BMP", Written::bmp},
      {"a", "a.bmp", Written::bmp},         {"a.jpg", "a.jpg", Written::jpeg},
      {"a.JPG", "a.JPG", Written::jpeg},    {"a.jpeg", "a.jpeg", Written::jpeg},
      {"a.png", "a.png", Written::jpeg},    {"a.txt", "a.txt", Written::nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // "a.bmp" and "a" write the same file, so without this the later case would run into the
    // overwrite question.
    core::RemoveFile(Path(c.file));
    TMainForm& f = StartWithMarkedView();
    // Comparing the file with the picture would not reveal a redraw, as both would then show the
    // redrawn view; the generation does.
    const uint64_t generation = f.Image1->Picture.Generation();
    // A stale name, so that the empty FileName seen by the dialog proves the command clears it.
    f.SaveDialog1->FileName = "left over";
    host.AnswerFileDialog(Path(c.typed));
    f.N185->Click();

    ASSERT_EQ(host.Dialogs.size(), 1u);
    EXPECT_EQ(host.Dialogs[0].Kind, "save");
    EXPECT_EQ(host.Dialogs[0].Filter, "*.bmp|*.bmp|*.jpg|*.jpg");
    EXPECT_EQ(host.Dialogs[0].FileName, "");
    EXPECT_EQ(f.SaveDialog1->DefaultExt, "bmp");
    EXPECT_EQ(f.Image1->Picture.Generation(), generation);  // not redrawn
    const std::string bytes = ReadBytes(Path(c.file));
    switch (c.written) {
      case Written::bmp: {
        EXPECT_EQ(bytes, draw::EncodeBmp(f.Image1->Picture));
        draw::TBitmap back;
        ASSERT_TRUE(back.LoadFromFile(Path(c.file)));
        EXPECT_EQ(back.Image(), f.Image1->Picture.Image());
        EXPECT_TRUE(host.Messages.empty());
        break;
      }
      case Written::jpeg:
        EXPECT_EQ(bytes, exports::EncodeJpeg(f.Image1->Picture));
        EXPECT_TRUE(host.Messages.empty());
        break;
      case Written::nothing:
        EXPECT_FALSE(core::FileExists(Path(c.file)));
        ASSERT_EQ(host.Messages.size(), 1u);  // said, and no overwrite question first
        EXPECT_NE(host.Messages[0].Text.find(Path(c.file)), std::string::npos);
        break;
    }
    // The host outlives the pass, and the next one again expects exactly one dialog.
    host.Dialogs.clear();
    host.Messages.clear();
    Application->DestroyForms();
  }
}

// A name typed without extension gets the extension of the type chosen in the dialog: *.jpg gives
// a JPEG named .jpg.
TEST_F(PictureMenuTest, SaveAsPictureTakesTheChosenTypesExtension) {
  TMainForm& f = StartWithMarkedView();
  // The index counts the filter's pairs from 1, so 2 is the second pair.
  f.SaveDialog1->FilterIndex = 2;  // *.jpg, as the dialog leaves it when the user chose it
  host.AnswerFileDialog(Path("图"));
  f.N185->Click();
  EXPECT_EQ(ReadBytes(Path("图.jpg")), exports::EncodeJpeg(f.Image1->Picture));
  EXPECT_FALSE(core::FileExists(Path("图.bmp")));
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(PictureMenuTest, CancelAndTheOverwriteQuestion) {
  TMainForm& f = StartWithMarkedView();
  const std::string path = Path("图.jpg");

  // An empty optional stands for a cancelled dialog.
  host.AnswerFileDialog(std::nullopt);
  f.N185->Click();
  EXPECT_FALSE(core::FileExists(path));
  EXPECT_TRUE(host.Messages.empty());

  ASSERT_TRUE(core::WriteFileReplacing(path, "old"));
  host.AnswerFileDialog(path);
  host.AnswerMessageBox(IDCANCEL);
  f.N185->Click();
  EXPECT_EQ(ReadBytes(path), "old");
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "此文件已存在,是否覆盖?");
  EXPECT_EQ(host.Messages[0].Caption, "?");
  // The low four bits of the flags hold the button set; masking leaves icon and other flags out of
  // the comparison.
  EXPECT_EQ(host.Messages[0].Flags & 0xF, static_cast<unsigned>(MB_OKCANCEL));

  host.AnswerFileDialog(path);
  host.AnswerMessageBox(IDOK);
  f.N185->Click();
  EXPECT_EQ(ReadBytes(path), exports::EncodeJpeg(f.Image1->Picture));
  // One question from each of the two clicks; the successful write adds no message.
  EXPECT_EQ(host.Messages.size(), 2u);
}

TEST_F(PictureMenuTest, APictureThatCannotBeWrittenIsReportedWithItsName) {
  TMainForm& f = StartWithMarkedView();
  // The folder is never created, so the write fails once for each format.
  for (const char* name : {"没有的目录/a.bmp", "没有的目录/a.jpg"}) {
    SCOPED_TRACE(name);
    host.Messages.clear();
    host.AnswerFileDialog(Path(name));
    f.N185->Click();
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find(Path(name)), std::string::npos);
  }
}

TEST_F(PictureMenuTest, CopyPutsTheViewAsLastDrawnOnTheClipboard) {
  TMainForm& f = StartWithMarkedView();
  // Text put there first shows that the copy replaces the old clipboard content instead of adding
  // to it.
  host.SetClipboardText("text before");
  const uint64_t generation = f.Image1->Picture.Generation();
  f.N192->Click();
  EXPECT_EQ(f.Image1->Picture.Generation(), generation);
  EXPECT_EQ(host.ClipboardImage.size(), QSize(800, 600));
  EXPECT_EQ(host.ClipboardImage, f.Image1->Picture.Image());
  EXPECT_EQ(host.ClipboardTextValue, "");
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.N192->ShortCut, "Ctrl+C");
}

TEST_F(PictureMenuTest, RecordingDeletesOldFramesSlowsTheTimersOnceAndEndsAsBefore) {
  TMainForm& f = Start();
  ASSERT_TRUE(core::CreateFolder(Path("picture")));
  // The gap at 2 matters: deletion runs from 0 up to the first missing number, so frame 3
  // survives.
  for (int n : {0, 1, 3}) ASSERT_TRUE(core::WriteFileReplacing(Frame(n), "old frame"));
  f.Timer1->SetEnabled(true);  // running or not, both timers slow down
  f.frameCount = 7;
  const bool n12 = f.N12->Enabled;

  f.N218->Click();
  EXPECT_FALSE(core::FileExists(Frame(0)));
  EXPECT_FALSE(core::FileExists(Frame(1)));
  EXPECT_EQ(ReadBytes(Frame(3)), "old frame");
  // Five times the normal 100, and 250 below is five times 50.
  EXPECT_EQ(f.Timer1->Interval(), 500);
  EXPECT_EQ(f.Timer2->Interval(), 250);
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_FALSE(f.N12->Enabled);
  EXPECT_EQ(f.recording, 1);
  EXPECT_EQ(f.frameCount, 0);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, kRecordingMessage);
  EXPECT_EQ(host.Messages[0].Flags & 0xF, static_cast<unsigned>(MB_OK));

  // Frames go to the folder the command cleared.
  f.SaveFrame();
  f.SaveFrame();
  // Counting restarted at 0, so the second saved frame is number 1.
  EXPECT_EQ(ReadBytes(Frame(1)), draw::EncodeBmp(f.Image1->Picture));

  // Started again while recording: the frames start anew, the timers stay five times slower.
  f.N218->Click();
  EXPECT_FALSE(core::FileExists(Frame(0)));
  EXPECT_FALSE(core::FileExists(Frame(1)));
  EXPECT_TRUE(core::FileExists(Frame(3)));
  EXPECT_EQ(f.frameCount, 0);
  EXPECT_EQ(f.recording, 1);
  // Slowing down a second time would give 2500 here and 1250 for Timer2.
  EXPECT_EQ(f.Timer1->Interval(), 500);
  EXPECT_EQ(f.Timer2->Interval(), 250);
  EXPECT_EQ(host.Messages.size(), 2u);

  f.EndRecording();
  EXPECT_EQ(f.recording, 0);
  EXPECT_EQ(f.Timer1->Interval(), 100);
  EXPECT_EQ(f.Timer2->Interval(), 50);
  // Compared with the state read before recording, not with a fixed value.
  EXPECT_EQ(f.N12->Enabled, n12);
}

TEST_F(PictureMenuTest, RecordingStartsWithoutAFrameFolder) {
  TMainForm& f = Start();
  // No picture folder exists here, and the instructions are still the only message.
  f.N218->Click();
  EXPECT_EQ(f.recording, 1);
  EXPECT_EQ(f.Timer2->Interval(), 250);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, kRecordingMessage);
}

}  // namespace
