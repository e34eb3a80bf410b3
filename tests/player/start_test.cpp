// The player's start-up from the document behind its own image, and its reader and writer: what a
// packaged file gives, what a file without a readable document leaves, and where the player's
// reading and writing differ from the editor's.
#include <string>
#include <vector>

#include "player_fixture.h"

using namespace forms;
using namespace player_test;

namespace {

// A document whose settings block holds a background other than white and whose line `line` is
// `value`.
core::TStringList WithLine(int line, const std::string& value) {
  core::TStringList lines = EditorLines([](Engine& e) {
    model::testing::LoggedFigure(e).Point("A", 1, 2, 3);
  });
  lines.Lines()[static_cast<size_t>(line)] = value;
  return lines;
}

// The document lines the player's writer gives for `form`.
core::TStringList PlayerLines(const Engine& e) { return test_support::DocumentOf(e, document::kPlayerFormat); }

}  // namespace

// A packaged document: loaded, playing (runState 1) with its run copy taken, the window in the
// document's background colour, the drawing surface centred on screens larger than it, the hint
// label at its place, both timers stopped.
TEST_F(PlayerTest, StartsPlayingThePackagedDocument) {
  struct Screen {
    int width, height, left, top;
  } screens[] = {{1024, 768, 112, 84}, {800, 600, 0, 0}, {1280, 1024, 240, 212}, {640, 480, 0, 0}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    host.ScreenWidthValue = s.width;
    host.ScreenHeightValue = s.height;
    TForm1& f = Play([](Engine& e) {
      Points(e);
      e.backColor = draw::RGB(10, 200, 30);
    });
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(f.dotCount, 4);
    EXPECT_EQ(f.runState, 1);
    ASSERT_NE(f.runSnapshot, nullptr);
    EXPECT_EQ(*f.runSnapshot, PlayerLines(f));
    EXPECT_EQ(f.Color, draw::RGB(10, 200, 30));
    EXPECT_EQ(f.Panel1->Color, draw::RGB(10, 200, 30));
    EXPECT_EQ(f.Image1->Left, s.left);
    EXPECT_EQ(f.Image1->Top, s.top);
    EXPECT_EQ(f.Image1->Width, 800);
    EXPECT_EQ(f.Image1->Height, 600);
    EXPECT_EQ(f.Image1->Picture.Width(), 800);
    EXPECT_EQ(f.Image1->Picture.Height(), 600);
    EXPECT_EQ(f.Label1->Left, 480);
    EXPECT_EQ(f.Label1->Top, 7);
    EXPECT_EQ(f.Label1->Caption, "提示信息");
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_FALSE(f.Timer2->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 20);
    EXPECT_EQ(f.Timer2->Interval(), 20);
    // Drawn in the background colour edge to edge: no frame line at the right and bottom.
    EXPECT_EQ(f.Image1->Picture.Canvas().Pixel(799, 599), draw::RGB(10, 200, 30));
    EXPECT_EQ(f.Image1->Picture.Canvas().Pixel(5, 5), draw::RGB(10, 200, 30));
    Application->DestroyForms();
  }
}

// A program file that holds no readable document behind its image: one message, nothing loaded,
// the white picture in its frame, and every popup item and both timers still work on the empty
// model without harm.
TEST_F(PlayerTest, AFileWithoutAReadableDocumentLeavesAUsableWindow) {
  const std::string document = FileBytes(EditorLines(Points));
  struct Case {
    const char* what;
    std::string path;     // "" for a packaged file of `appendix`
    std::string appendix;
    const char* message;  // nullptr: the document plays
  };
  const Case cases[] = {
      {"an exported document", "", document, nullptr},
      {"a bare stub", "", "", player::kOpenFailed},
      {"a document cut short", "", document.substr(0, document.size() / 2), player::kOpenFailed},
      {"garbage", "", std::string("\x01\x02garbage\r\n\xff\xfe\r\nmore\r\n", 20), player::kOpenFailed},
      {"an empty line only", "", "\r\n", player::kOpenFailed},
      {"no such file", Path("无此文件"), "", player::kOwnFileUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Messages.clear();
    TForm1& f = Start(c.path.empty() ? Package(c.appendix) : c.path);
    if (!c.message) {
      EXPECT_TRUE(host.Messages.empty());
      EXPECT_EQ(f.runState, 1);
      EXPECT_EQ(f.dotCount, 4);
      Application->DestroyForms();
      continue;
    }
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(f.runState, 0);
    EXPECT_EQ(f.dotCount, 0);
    EXPECT_EQ(f.runSnapshot, nullptr);
    EXPECT_EQ(f.Color, clBtnFace);
    const draw::TCanvas& canvas = f.Image1->Picture.Canvas();
    EXPECT_EQ(canvas.Pixel(400, 300), draw::clWhite);
    EXPECT_EQ(canvas.Pixel(0, 300), draw::clBlack);  // the frame
    // Every item of the popup, with the timers ticking in between.
    for (TMenuItem* item : {f.Z1, f.Z2, f.X1, f.X2, f.Y1, f.Y2, f.N8, f.N9, f.N10, f.N12, f.N1, f.N5, f.N6, f.N6,
                            f.N7, f.N13, f.N13, f.N5, f.N1}) {
      SCOPED_TRACE(item->Name);
      item->Click();
      host.Advance(100);
    }
    Click(400, 300);
    Click(400, 300, mbRight);
    EXPECT_EQ(host.Messages.size(), 1u);  // nothing more was said
    EXPECT_EQ(f.dotCount, 0);
    f.N2->Click();
    EXPECT_TRUE(host.QuitRequested);
    host.QuitRequested = false;
    Application->DestroyForms();
  }
}

// Line 13 (坐标显示) sets 坐标显示's check and goes unchanged into showAxes and the visibility of the
// origin and the axes; 坐标显示 switches showAxes between 0 and 1 and leaves the origin's and the
// axes' own flags alone.
TEST_F(PlayerTest, LineThirteenSetsTheAxesAndTheCheckOfCoordinateDisplay) {
  struct Case {
    const char* value;
    int showAxes;
    bool checked;
  } cases[] = {{"0", 0, false}, {"1", 1, true}, {"2", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TForm1& f = Start(Package(FileBytes(WithLine(13, c.value))));
    ASSERT_EQ(f.runState, 1);
    EXPECT_EQ(f.showAxes, c.showAxes);
    EXPECT_EQ(f.N13->Checked, c.checked);
    EXPECT_EQ(f.dotPool[999]->visible, c.showAxes);
    for (int axis : {997, 998, 999}) EXPECT_EQ(f.linePool[static_cast<size_t>(axis)]->visible, c.showAxes);
    f.N13->Click();
    EXPECT_EQ(f.N13->Checked, !c.checked);
    EXPECT_EQ(f.showAxes, c.checked ? 0 : 1);
    EXPECT_EQ(f.dotPool[999]->visible, c.showAxes);
    f.N13->Click();
    EXPECT_EQ(f.N13->Checked, c.checked);
    EXPECT_EQ(f.showAxes, c.checked ? 1 : 0);
    EXPECT_EQ(f.dotPool[999]->visible, c.showAxes);
    Application->DestroyForms();
  }
}

// Line 17 (四舍五入): 0 rounds nothing, any other number rounds, and the player's writer writes "1"
// for it.
TEST_F(PlayerTest, LineSeventeenSetsRoundingAndIsWrittenAsZeroOrOne) {
  struct Case {
    const char* value;
    int roundValues;
    const char* written;
  } cases[] = {{"0", 0, "0"}, {"1", 1, "1"}, {"2", 1, "1"}, {"-1", 1, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TForm1& f = Start(Package(FileBytes(WithLine(17, c.value))));
    ASSERT_EQ(f.runState, 1);
    EXPECT_EQ(f.roundValues, c.roundValues);
    ASSERT_NE(f.runSnapshot, nullptr);
    EXPECT_EQ((*f.runSnapshot)[17], c.written);
    Application->DestroyForms();
  }
}

// A bound text box shows its variable rounded to two decimals when line 17 asks for rounding.
TEST_F(PlayerTest, RoundingShowsBoundValuesWithTwoDecimals) {
  for (const char* round : {"0", "1"}) {
    SCOPED_TRACE(round);
    core::TStringList lines = EditorLines([](Engine& e) {
      model::testing::LoggedFigure fig(e);
      const int v = fig.Variable("a", model::vsFree, "3.14159");
      Engine::fxbl& box = fig.TextBox("框", v);
      box.textTemplate = "a=?";
      box.text = "a=?";
    });
    lines.Lines()[17] = round;
    TForm1& f = Start(Package(FileBytes(lines)));
    EXPECT_EQ(f.fxblPool[0]->text, std::string(round) == "1" ? "a=3.14" : "a=3.14159");
    Application->DestroyForms();
  }
}

// The header and version lines are not checked; the description line may be there or not; a
// document without programs leaves the player with none (no clock or move event program of its
// own). Each reads to the same model as the editor's document does.
TEST_F(PlayerTest, ReadsDocumentsTheEditorWouldRefuseOrLackingParts) {
  const core::TStringList editor = EditorLines(Points);
  core::TStringList foreign = editor, newer = editor, bare = editor;
  foreign.Lines()[0] = "某个别的程序的文件";
  newer.Lines()[1] = "3";
  bare.Lines().pop_back();  // the description line
  const core::TStringList noPrograms = EditorLines([](Engine& e) {
    Points(e);
    for (auto& p : e.cxPool) p.reset();
    e.cxCount = 0;
  });

  TForm1& reference = Start(Package(FileBytes(editor)));
  ASSERT_EQ(reference.runState, 1);
  const core::TStringList expected = PlayerLines(reference);
  EXPECT_EQ(reference.cxCount, 2);
  Application->DestroyForms();
  struct Case {
    const char* what;
    const core::TStringList& lines;
  } cases[] = {{"foreign header", foreign}, {"newer version", newer}, {"no description line", bare}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm1& f = Start(Package(FileBytes(c.lines)));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(PlayerLines(f), expected);
    Application->DestroyForms();
  }
  TForm1& f = Start(Package(FileBytes(noPrograms)));
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.runState, 1);
  EXPECT_EQ(f.cxCount, 0);
  EXPECT_EQ(f.dotCount, 4);
  // The clock ticks with no clock program.
  f.N5->Click();
  host.Advance(100);
  EXPECT_NEAR(std::stod(T()), 0.25, 1e-6);
}

// The player's writer writes what its reader reads: written, reset and read back, a document with
// every kind of record gives the same lines; they are the editor's lines without the description
// line, and the list holds exactly as many lines as the records take.
TEST_F(PlayerTest, WriterAndReaderAgreeLineForLine) {
  core::TStringList fixture;
  ASSERT_TRUE(fixture.LoadFromFile(std::string(TAVO_FIXTURES) + "/document_all_kinds.qv3"));
  TForm1& f = Start(Package(FileBytes(fixture)));
  ASSERT_TRUE(host.Messages.empty());
  ASSERT_NE(f.runSnapshot, nullptr);
  core::TStringList withoutDescription = fixture;
  withoutDescription.Lines().pop_back();
  EXPECT_EQ(*f.runSnapshot, withoutDescription);

  auto copy = test_support::NewEngine(model::kPlayerReset);
  ASSERT_TRUE(document::OpenFromStrings(*copy, *f.runSnapshot, document::kPlayerFormat));
  EXPECT_EQ(PlayerLines(*copy), *f.runSnapshot);
}

// Shown again (restored after being minimised), the window keeps the courseware as it plays.
TEST_F(PlayerTest, ShowingTheWindowAgainDoesNotLoadAgain) {
  TForm1& f = Play(Points);
  f.dotPool[0]->x = 9;
  f.N5->Click();
  f.Hide();
  f.Show();
  EXPECT_EQ(f.dotPool[0]->x, 9.0f);
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_TRUE(host.Messages.empty());
}
