// 描点 without the main window: the point-file text, file names, the making of the points, and the
// dialogs under the test host acted on through their handlers, with the point files in a private
// temporary folder whose name holds Chinese characters.
#include "editing/plot_points.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../model/recording_engine.h"
#include "../support/dialog_fixture.h"
#include "../support/logged_figure.h"
#include "model/reset.h"
#include "platform/core/files.h"
#include "platform/core/numtext.h"
#include "platform/core/paths.h"

using namespace forms;
using editing::CoordinateTexts;

namespace {

// Expected message texts, written out here instead of taken from the dialogs' code, so a change of
// wording or punctuation there has to be made here too.
constexpr const char* kNotNumber = "这不是一个有效的数值";
constexpr const char* kEnterData = "请在表格中输入数据";
constexpr const char* kBadData = "你输入的数据有误，请检查";
// This text belongs to 替换 and the next to 缩放. They differ in a few characters (造成运算 against 导致计算),
// so one constant cannot serve both.
constexpr const char* kReplaceTooLarge = "你输入的数值过大，可能会造成运算错误。";
constexpr const char* kScaleTooLarge = "你输入的数值过大，可能会导致计算错误。";

// ---- the point file -------------------------------------------------------------------------------

TEST(PointFileTest, LinesGoInGroupsOfThreeUpToTheRowLimit) {
  // Texts come back exactly as read, with no trimming or number check: " 1.50" keeps its blank and
  // "a" is accepted. An empty line still counts as a coordinate, so "a\nb\n\n4\r\n5\r\n6" splits
  // into a, b, "", 4, 5, 6 and gives two points. Seven lines give two groups, and the seventh line
  // is dropped.
  const struct {
    const char* label;
    std::string text;
    int maxRows;
    std::vector<CoordinateTexts> rows;
  } cases[] = {
      {"empty", "", 100, {}},
      {"one point", "1\r\n2\r\n3\r\n", 100, {{"1", "2", "3"}}},
      {"texts unchanged", " 1.50\r\n-0\r\n1e3\r\n", 100, {{" 1.50", "-0", "1e3"}}},
      {"seven lines: the last is left over",
       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n",
       100,
       {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"two lines only", "1\r\n2\r\n", 100, {}},
      {"LF ends and no end on the last line", "a\nb\n\n4\r\n5\r\n6", 100, {{"a", "b", ""}, {"4", "5", "6"}}},
      {"groups past the limit are ignored", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", 1, {{"1", "2", "3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(editing::ReadPointFile(c.text, c.maxRows), c.rows);
  }
}

// Round trip between PointFileText and ReadPointFile. Neither checks the texts, so an empty
// coordinate and a Chinese one must survive as they are.
TEST(PointFileTest, WritesThreeLinesAPointWithCrLfAndReadsThemBack) {
  const std::vector<CoordinateTexts> rows = {{"1", "-2.5", "3E-5"}, {"0", "", "点"}};
  const std::string text = editing::PointFileText(rows);
  // The empty Y of the second point still takes a line of its own, seen as the two line ends in a
  // row after "0". Without it the coordinates after it would move up and the groups of three would
  // break.
  EXPECT_EQ(text, "1\r\n-2.5\r\n3E-5\r\n0\r\n\r\n点\r\n");
  EXPECT_EQ(editing::ReadPointFile(text), rows);
  EXPECT_EQ(editing::PointFileText({}), "");
}

// "\x95\\" is one GBK character whose second byte is "\": it is no separator.
TEST(PointFileTest, NamesArePlainFileNamesOnly) {
  // Of the names made of dots, just the exact "." and ".." are refused; "..." and "a..b" are
  // ordinary names. Both "/" and "\" count as separators, even where the system itself would take
  // "\" as a plain character.
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"点集", true},  {"a.b", true},   {"...", true}, {"a..b", true}, {"\x95\\a", true},
      {"", false},     {".", false},    {"..", false}, {"a/b", false}, {"/tmp/x", false},
      {"../x", false}, {"a\\b", false}, {"\\", false},
  };
  for (const auto& c : cases) EXPECT_EQ(editing::IsPointFileName(c.name), c.plain) << c.name;
}

// ---- making the points ----------------------------------------------------------------------------

class MakeFreePointsTest : public ::testing::Test {
 protected:
  MakeFreePointsTest() : engine(model::testing::MakeEngine()), e(*engine) {
    // The figure starts with A and B in point slots 0 and 1 and with B and the line selected.
    // modifiedCount starts at 5 so that a test can tell counting up from setting a fixed value.
    e.CreateFixedObjects();
    model::clearqj(e);
    model::testing::LoggedFigure fig(e);
    fig.Point("A", 0, 0, 0);
    fig.Point("B", 1, 0, 0);
    fig.Line("线A", "A", "B");
    model::testing::SelectNames(e, "B 线A");
    e.modifiedCount = 5;
  }

  // Must stay declared before e: members are initialised in the order of declaration, and e is
  // bound to the object that engine owns.
  std::unique_ptr<model::testing::RecordingEngine> engine;
  model::testing::RecordingEngine& e;
};

TEST_F(MakeFreePointsTest, MakesFreeLoggedPointsAndLeavesTheSelection) {
  // The values 1e30f and -1e-30f are compared for exact equality below, so a detour through
  // rounded text on the way into the dot would show.
  const std::vector<editing::Coordinates> points = {{1.5f, -2, 3}, {0, 0, 0}, {1e30f, -1e-30f, 7}};
  const int logBefore = e.buildLogCount;
  ASSERT_TRUE(editing::MakeFreePoints(e, points));

  EXPECT_EQ(e.dotCount, 5);
  EXPECT_EQ(e.buildLogCount, logBefore + 3);
  // One step for each point made: 5 from the fixture plus 3.
  EXPECT_EQ(e.modifiedCount, 8);
  const char* names[] = {"C", "D", "E"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // A and B hold slots 0 and 1, so the new points take slots 2 to 4, and their names go on from
    // B as C, D and E.
    const model::Engine::dot& d = *e.dotPool[static_cast<size_t>(2 + k)];
    EXPECT_EQ(d.name, names[k]);
    EXPECT_EQ(d.derivation, model::pdFree);
    EXPECT_EQ(d.x, points[k][0]);
    EXPECT_EQ(d.y, points[k][1]);
    EXPECT_EQ(d.z, points[k][2]);
    // The log grows in the order of the points given: entry logBefore + k refers to slot 2 + k.
    const auto& entry = e.BuildLog[static_cast<size_t>(logBefore + k)];
    EXPECT_EQ(entry.drawType, model::otPoint);
    EXPECT_EQ(entry.recalcType, model::otPoint);
    EXPECT_EQ(entry.slot, 2 + k);
  }
  // The selection is still B (index 1) and the line; the new points are not added to it.
  ASSERT_EQ(e.selCount, 2);
  EXPECT_EQ(e.selList[0].type, model::otPoint);
  EXPECT_EQ(e.selList[0].index, 1);
  EXPECT_TRUE(e.messages.empty());
}

// Without room for every point in the point table or in the log, none is made.
TEST_F(MakeFreePointsTest, AllOrNoneWhenTheTableOrTheLogIsShort) {
  // The table cases pin the point limit at 994: 990 + 4 fits, while 991 + 4 and 994 + 1 both come
  // to 995 and are refused. The first case also leaves exactly 4 free log entries, so both limits
  // are met at once. The other cases leave ample room in one store, so that the message shows
  // which of them ran short.
  const struct {
    const char* label;
    int dots;      // points in the table before
    int logSpare;  // free log entries before
    int n;
    const char* message;  // "" when made
  } cases[] = {
      {"fits exactly", 990, 4, 4, ""},
      {"one point too many for the table", 991, 100, 4, "点已经用完,不能再用点"},
      {"table full", 994, 100, 1, "点已经用完,不能再用点"},
      {"one entry too many for the log", 10, 3, 4, "器件用完了"},
      {"log full", 10, 0, 1, "器件用完了"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one engine, so points and messages of the case before have to go first.
    model::clearqj(e);
    e.messages.clear();
    for (int i = 0; i < c.dots; ++i) model::testing::AddDot(e, "P" + core::IntToStr(i));
    // Moves the count alone, without writing entries, to leave logSpare free places. It comes
    // after the points are added so that the spare room is right when the call is made.
    e.buildLogCount = model::kLogCapacity - c.logSpare;
    e.modifiedCount = 0;
    const int counter = e.dotNameCounter;
    const bool made = editing::MakeFreePoints(e, std::vector<editing::Coordinates>(c.n, {1, 2, 3}));
    // An empty message marks the case in which the points are made.
    const bool expected = *c.message == 0;
    EXPECT_EQ(made, expected);
    EXPECT_EQ(e.dotCount, c.dots + (expected ? c.n : 0));
    EXPECT_EQ(e.buildLogCount, model::kLogCapacity - c.logSpare + (expected ? c.n : 0));
    EXPECT_EQ(e.modifiedCount, expected ? c.n : 0);
    // A refused call must not use up names either, or the next point made would skip letters.
    // After a success the counter may move, so it is not compared.
    if (!expected) EXPECT_EQ(e.dotNameCounter, counter);
    EXPECT_EQ(e.messages, expected ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// ---- the dialogs ----------------------------------------------------------------------------------

// The three dialogs as the main window links them, with the program folder in a temporary folder;
// the per-user data folder is another one.
class PlotDialogTest : public ModalDialogTest {
 protected:
  PlotDialogTest() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tavo-plot-XXXXXX";
    // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be used
    // in a constructor.
    EXPECT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    app = core::JoinPath(root_, "程序目录");
    // Creates the program folder but not 描点 inside it; the save tests rely on that folder being
    // absent at the start.
    std::filesystem::create_directory(core::ToNativePath(app));
    const char* xdg = getenv("XDG_DATA_HOME");
    // The value is copied because the setenv call below may invalidate the pointer from getenv.
    // The optional keeps a variable that was unset apart from one set to an empty string, so the
    // destructor can restore either state.
    savedXdg_ = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    // The data folder lies beside the program folder, not inside it, so a test can tell which of
    // the two a point file went to.
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    md.ThForm = &th;
    md.MdsfForm = &sf;
    md.folder = app;
  }
  ~PlotDialogTest() override {
    if (savedXdg_)
      setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(root_);
  }

  // The column comes first. Column 0 holds the row numbers and row 0 the headings, so coordinates
  // start at (1, 1). It returns a reference, so tests can also write through it.
  std::string& Cell(int col, int row) { return md.StringGrid1->Cells[col][row]; }
  void SetRow(int row, const CoordinateTexts& texts) {
    for (int c = 0; c < 3; ++c) Cell(c + 1, row) = texts[static_cast<size_t>(c)];
  }
  // Row 0 is allowed and gives the three coordinate headings.
  CoordinateTexts Row(int row) { return {Cell(1, row), Cell(2, row), Cell(3, row)}; }

  // Acts inside one showing of 描点, then closes it with Cancel unless the script closed it.
  void InDialog(const std::function<void()>& script) {
    // A refused confirmation leaves ModalResult at mrNone, so the Cancel click ends that showing.
    // A script that confirmed with OK or a double click has already set a result, and the check
    // leaves it alone.
    Show(md, [&](TForm&) {
      script();
      if (md.ModalResult == mrNone) md.Button2->Click();
    });
  }

  std::string PointDir() const { return core::JoinPath(app, "描点"); }
  // Returns void because ASSERT_TRUE needs it. A failed write ends this helper and marks the test
  // as failed, but the test itself runs on.
  void WritePointFile(const std::string& name, const std::string& text) {
    core::CreateFolder(PointDir());
    ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(PointDir(), name), text));
  }
  // Looks a file up by name so that tests with several files do not depend on the order of the
  // list.
  int ItemOf(const std::string& name) const { return md.FileListBox1->Items.IndexOf(name); }
  // host.Messages keeps growing over several showings, so a test that checks one showing at a time
  // clears it first.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : host.Messages) out.push_back(m.Text);
    return out;
  }

  std::string app;
  TMdForm md{nullptr};
  TThForm th{nullptr};
  TMdsfForm sf{nullptr};

 private:
  std::string root_;
  std::optional<std::string> savedXdg_;
};

TEST_F(PlotDialogTest, ShowWritesTheHeadingsAndRowNumbersAndStartsUnconfirmed) {
  // A stale text in the number column: the showing must overwrite it with the row's number, as the
  // check for "5" below shows.
  Cell(0, 5) = "x";
  ExpectConfirmedPerShowing(md, [&] {
    md.Edit1->SetText("1");
    md.Edit2->SetText("2");
    md.Edit3->SetText("3");
  });
  EXPECT_EQ(md.StringGrid1->ColCount(), 4);
  // One heading row and 100 rows for points.
  EXPECT_EQ(md.StringGrid1->RowCount(), 101);
  EXPECT_EQ(Cell(0, 0), "编号");
  EXPECT_EQ(Row(0), (CoordinateTexts{"X坐标", "Y坐标", "Z坐标"}));
  EXPECT_EQ(Cell(0, 1), "1");
  EXPECT_EQ(Cell(0, 5), "5");
  EXPECT_EQ(Cell(0, 100), "100");
  EXPECT_TRUE(md.RadioButton1->Checked());
}

// "单个": the fields in order must hold numbers that single precision holds.
TEST_F(PlotDialogTest, ConfirmingOnePointChecksTheFieldsInOrder) {
  // Blanks around a number are accepted, and 1e-50, too small for single precision, passes as
  // zero. 1e39 is refused because the largest single value is about 3.4e38, and "INF" is refused
  // although some parsers read it. With "x", "y", "z" the first field is the one reported.
  const struct {
    const char *x, *y, *z;
    int refused;  // 0 accepted, else the field refused (1 to 3)
  } cases[] = {
      {"1", "-2.5", "3e2", 0}, {" 4 ", "0", "1e-50", 0}, {"3.4e38", "0", "0", 0}, {"", "1", "1", 1},
      {"1", "a", "1", 2},      {"1", "1", "1e39", 3},    {"x", "y", "z", 1},      {"1", "INF", "1", 2},
  };
  TEdit* const edits[] = {md.Edit1, md.Edit2, md.Edit3};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.z);
    const Outcome o = PressOk(
        md,
        [&] {
          md.Edit1->SetText(c.x);
          md.Edit2->SetText(c.y);
          md.Edit3->SetText(c.z);
        },
        c.refused ? kNotNumber : "");
    // The focus goes to the refused field, so field 1 to 3 maps to index 0 to 2.
    if (c.refused) EXPECT_EQ(o.focus, edits[c.refused - 1]);
  }
  // The command reads the fields at single precision.
  md.Edit1->SetText("3.4e38");
  md.Edit2->SetText(" 0.1 ");
  md.Edit3->SetText("-1e-50");
  // "-1e-50" may become minus zero, which compares equal to the 0 expected here.
  EXPECT_EQ(md.ChosenPoints(), (std::vector<editing::Coordinates>{{3.4e38f, 0.1f, 0}}));
}

// "多点": rows 1 down to the last filled one of the 100 must hold three numbers each.
TEST_F(PlotDialogTest, ConfirmingTheTableChecksEveryRowUpToTheLastFilledOne) {
  // rowCount is set to the last filled row even when the table is refused, while the message names
  // the first bad row. With row 100 alone filled, the check starts at row 1, reports row 1 and
  // leaves rowCount at 100. A single blank makes a row filled but is no number, so a blank in row
  // 2 gives rowCount 2 and a complaint about the empty row 1.
  const struct {
    const char* label;
    std::vector<std::pair<int, CoordinateTexts>> rows;
    const char* message;
    int rowCount;  // after OK
  } cases[] = {
      {"nothing typed", {}, kEnterData, 0},
      {"only blanks count as typed", {{2, {" ", "", ""}}}, "第1数据有误", 2},
      {"rows 1 and 3, row 2 empty", {{1, {"1", "2", "3"}}, {3, {"4", "5", "6"}}}, "第2数据有误", 3},
      {"one cell missing", {{1, {"1", "2", "3"}}, {2, {"1", "", "3"}}}, "第2数据有误", 2},
      {"beyond single precision", {{1, {"1", "2", "-1e39"}}}, "第1数据有误", 1},
      {"the last row alone", {{100, {"1", "2", "3"}}}, "第1数据有误", 100},
      {"three good rows", {{1, {"1", "2", "3"}}, {2, {"0", "0", "0"}}, {3, {"-1", "1e2", ".5"}}}, "", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (int row = 1; row <= 100; ++row) SetRow(row, {"", "", ""});
    for (const auto& [row, texts] : c.rows) SetRow(row, texts);
    // Cleared so that a count left by the case before cannot pass for this one's.
    md.rowCount = 0;
    const Outcome o = PressOk(
        md, [&] { md.RadioButton2->Click(); }, c.message);
    EXPECT_EQ(md.rowCount, c.rowCount);
    EXPECT_EQ(o.closed, *c.message == 0);
  }
  // Reads the rows left by the last case, so "three good rows" has to stay at the end of the list.
  EXPECT_EQ(md.ChosenPoints(), (std::vector<editing::Coordinates>{{1, 2, 3}, {0, 0, 0}, {-1, 100, 0.5f}}));
}

TEST_F(PlotDialogTest, ReplaceAndScaleDialogsCheckTheirValue) {
  // The bounds themselves pass: 1e15 for 替换 and 1e10 for 缩放. 1e39 does not fit single precision
  // and is reported as bad data, not as too large.
  const struct {
    TPropertyDialog* dialog;
    TEdit* field;
    const char* text;
    const char* message;
  } cases[] = {
      {&th, th.Edit1, "1", ""},
      {&th, th.Edit1, "1e15", ""},
      {&th, th.Edit1, "-1e20", ""},  // only large positive values are refused
      {&th, th.Edit1, "1.5e15", kReplaceTooLarge},
      {&th, th.Edit1, "abc", kBadData},
      {&th, th.Edit1, "", kBadData},
      {&th, th.Edit1, "1e39", kBadData},
      {&sf, sf.Edit1, "3", ""},
      {&sf, sf.Edit1, "1e10", ""},
      {&sf, sf.Edit1, "2e10", kScaleTooLarge},
      {&sf, sf.Edit1, "x", kBadData},
      {&sf, sf.Edit1, "1e39", kBadData},
  };
  th.Edit2->SetText("任意文字");  // the new text is not checked
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dialog->Name << " " << c.text);
    const Outcome o = PressOk(
        *c.dialog, [&] { c.field->SetText(c.text); }, c.message);
    if (*c.message) EXPECT_EQ(o.focus, c.field);
  }
  // The loop leaves "1e39" in both fields, so each dialog needs a good value again before OK can
  // accept it.
  ExpectConfirmedPerShowing(th, [&] { th.Edit1->SetText("2"); });
  ExpectConfirmedPerShowing(sf, [&] { sf.Edit1->SetText("2"); });
}

// 替换 compares texts and works on rows 1 to 20; both fields start empty at each use.
TEST_F(PlotDialogTest, ReplaceChangesEqualTextsInTheFirstTwentyRows) {
  // The match is on the whole text: "1.0" is the same number, "11" contains the text and " 1"
  // differs by a blank, and all three stay. Rows 20 and 21 lie on either side of the limit.
  SetRow(1, {"1", "1.0", "11"});
  SetRow(20, {"", "1", " 1"});
  SetRow(21, {"1", "1", "1"});
  Cell(0, 1) = "1";
  InDialog([&] {
    // The script for the inner dialog has to be registered before the click below, because that
    // click shows the dialog and returns after it has closed.
    host.ExpectModal<TThForm>([](TThForm& d) {
      EXPECT_EQ(d.Edit1->Text(), "");
      EXPECT_EQ(d.Edit2->Text(), "");
      d.Edit1->SetText("1");
      d.Edit2->SetText("2");
      d.Button1->Click();
    });
    md.SpeedButton4->Click();
  });
  EXPECT_EQ(Row(1), (CoordinateTexts{"2", "1.0", "11"}));
  EXPECT_EQ(Row(20), (CoordinateTexts{"", "2", " 1"}));
  EXPECT_EQ(Row(21), (CoordinateTexts{"1", "1", "1"}));
  EXPECT_EQ(Cell(0, 1), "1");

  // Cancelled: nothing changes.
  th.Edit1->SetText("2");
  // Cell (1, 1) now holds "2", so replacing "2" by "3" would change it if Cancel were ignored.
  InDialog([&] {
    host.ExpectModal<TThForm>([](TThForm& d) {
      d.Edit1->SetText("2");
      d.Edit2->SetText("3");
      d.Button2->Click();
    });
    md.SpeedButton4->Click();
  });
  EXPECT_EQ(Row(1), (CoordinateTexts{"2", "1.0", "11"}));
}

// 缩放 multiplies at single precision and writes the general form; other texts stay.
TEST_F(PlotDialogTest, ScaleMultipliesTheNumbersOfTheFirstTwentyRows) {
  // 1.1 is not exact in single precision, so three times it prints as 3.30000019073486; double
  // precision would give 3.3. 1.5 is exact and gives 4.5. "abc", the empty cell and "1e39", which
  // single precision cannot hold, are left as they stand.
  SetRow(1, {"1.1", "1.5", ""});
  SetRow(2, {"abc", "-2", "1e39"});
  SetRow(20, {"0.1", " 4 ", "1e-5"});
  SetRow(21, {"1", "1", "1"});
  // A leftover factor, to show that the field is emptied before the dialog comes up.
  sf.Edit1->SetText("7");
  InDialog([&] {
    host.ExpectModal<TMdsfForm>([](TMdsfForm& d) {
      EXPECT_EQ(d.Edit1->Text(), "");
      d.Edit1->SetText("3");
      d.Button1->Click();
    });
    md.SpeedButton5->Click();
  });
  EXPECT_EQ(Row(1), (CoordinateTexts{"3.30000019073486", "4.5", ""}));
  EXPECT_EQ(Row(2), (CoordinateTexts{"abc", "-6", "1e39"}));
  // These products are not exact, so the expected texts are worked out with the same float
  // arithmetic. " 4 " is read as a number and written back as "12", without its blanks.
  EXPECT_EQ(Row(20), (CoordinateTexts{core::FormatReal(3.0f * 0.1f), "12", core::FormatReal(3.0f * 1e-5f)}));
  EXPECT_EQ(Row(21), (CoordinateTexts{"1", "1", "1"}));

  // Were Cancel ignored, the factor 2 would turn 4.5 into 9.
  InDialog([&] {
    host.ExpectModal<TMdsfForm>([](TMdsfForm& d) {
      d.Edit1->SetText("2");
      d.Button2->Click();
    });
    md.SpeedButton5->Click();
  });
  EXPECT_EQ(Row(1), (CoordinateTexts{"3.30000019073486", "4.5", ""}));
}

// Clearing stops at row 20 and leaves the row numbers and the field of the single point alone.
TEST_F(PlotDialogTest, ClearEmptiesTheCoordinatesOfTheFirstTwentyRows) {
  for (int row = 1; row <= 21; ++row) SetRow(row, {"1", "2", "3"});
  md.Edit1->SetText("9");
  InDialog([&] { md.SpeedButton3->Click(); });
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(Row(row), (CoordinateTexts{"", "", ""})) << row;
  EXPECT_EQ(Row(21), (CoordinateTexts{"1", "2", "3"}));
  EXPECT_EQ(Cell(0, 1), "1");
  EXPECT_EQ(md.Edit1->Text(), "9");
}

// 保存 writes rows 1 to 20 down to the last filled one into 描点/<name>.md, creating the folder.
TEST_F(PlotDialogTest, SaveWritesTheFirstTwentyRowsUnderTheTypedName) {
  // Filling 25 rows shows that saving stops at 20: rowCount becomes 20 and the file has 20 × 3 =
  // 60 lines.
  for (int row = 1; row <= 25; ++row) SetRow(row, {core::IntToStr(row), "0.5", "-" + core::IntToStr(row)});
  ASSERT_FALSE(core::DirectoryExists(PointDir()));
  md.ShowPointFolder();
  // The answer is queued before the click, since the input box opens and is answered during it.
  host.AnswerInputQuery("点集");
  InDialog([&] { md.SpeedButton1->Click(); });

  ASSERT_EQ(host.Inputs.size(), 1u);
  EXPECT_EQ(host.Inputs[0].Caption, "Korvane-立体版");
  EXPECT_EQ(host.Inputs[0].Prompt, "请输入保存的名字");
  EXPECT_EQ(host.Inputs[0].Proposed, "");
  EXPECT_EQ(md.rowCount, 20);
  std::string bytes;
  ASSERT_TRUE(core::ReadFile(core::JoinPath(PointDir(), "点集.md"), bytes));
  EXPECT_EQ(core::SplitLines(bytes).size(), 60u);
  // The first point takes 3 + 5 + 4 = 12 bytes with its line ends, and the X of the second adds 3
  // more.
  EXPECT_EQ(bytes.substr(0, 15), "1\r\n0.5\r\n-1\r\n2\r\n");
  EXPECT_EQ(editing::ReadPointFile(bytes).back(), (CoordinateTexts{"20", "0.5", "-20"}));
  // The list shows the new file.
  EXPECT_EQ(md.FileListBox1->Items.Lines(), std::vector<std::string>{"点集.md"});
  EXPECT_TRUE(host.Messages.empty());

  // The same name again replaces the file.
  for (int row = 2; row <= 25; ++row) SetRow(row, {"", "", ""});
  host.AnswerInputQuery("点集");
  InDialog([&] { md.SpeedButton1->Click(); });
  ASSERT_TRUE(core::ReadFile(core::JoinPath(PointDir(), "点集.md"), bytes));
  // Compared as a whole, so a remainder of the longer first file would be noticed.
  EXPECT_EQ(bytes, "1\r\n0.5\r\n-1\r\n");
}

// The rows are checked before the name is asked for, so the cases with bad rows expect no input
// box. Cancelling the box gives no message, whereas an empty name is refused as bad data.
TEST_F(PlotDialogTest, SaveRefusesBadRowsBadNamesAndFailedWritesChangingNothing) {
  const struct {
    const char* label;
    std::vector<std::pair<int, CoordinateTexts>> rows;
    std::optional<std::string> name;  // the input box's answer; nullopt cancels
    std::vector<std::string> messages;
    bool asked;  // the input box came
  } cases[] = {
      {"nothing in rows 1 to 20", {{21, {"1", "2", "3"}}}, "a", {kEnterData}, false},
      {"row 2 empty", {{1, {"1", "2", "3"}}, {3, {"1", "2", "3"}}}, "a", {"第2数据有误"}, false},
      {"beyond single precision", {{1, {"1e39", "2", "3"}}}, "a", {"第1数据有误"}, false},
      {"cancelled", {{1, {"1", "2", "3"}}}, std::nullopt, {}, true},
      {"empty name", {{1, {"1", "2", "3"}}}, "", {kBadData}, true},
      {"a folder in the name", {{1, {"1", "2", "3"}}}, "子/a", {kBadData}, true},
      {"up and out", {{1, {"1", "2", "3"}}}, "../a", {kBadData}, true},
      {"absolute", {{1, {"1", "2", "3"}}}, "/tmp/a", {kBadData}, true},
      {"backslash", {{1, {"1", "2", "3"}}}, "..\\a", {kBadData}, true},
      {"dot dot", {{1, {"1", "2", "3"}}}, "..", {kBadData}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (int row = 1; row <= 100; ++row) SetRow(row, {"", "", ""});
    for (const auto& [row, texts] : c.rows) SetRow(row, texts);
    const CoordinateTexts before = Row(1);
    host.Messages.clear();
    host.Inputs.clear();
    // An answer is queued just for the cases in which the box should come.
    if (c.asked) host.AnswerInputQuery(c.name);
    InDialog([&] { md.SpeedButton1->Click(); });
    EXPECT_EQ(Texts(), c.messages);
    EXPECT_EQ(host.Inputs.size(), c.asked ? 1u : 0u);
    EXPECT_FALSE(core::DirectoryExists(PointDir()));  // nothing written anywhere near
    EXPECT_EQ(Row(1), before);
  }
  std::error_code ec;
  // Counts whatever lies below the program folder, at any depth. The check on 描点 alone would miss
  // a file written for "../a", which resolves to the program folder itself.
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(core::ToNativePath(app), ec), {}), 0);

  // "描点" is a file, so no point file can be written there.
  ASSERT_TRUE(core::WriteFileReplacing(PointDir(), "x"));
  // Row 1 still holds the good point of the last case, so the row check passes and the failure
  // comes from the write.
  host.Messages.clear();
  host.AnswerInputQuery("a");
  InDialog([&] { md.SpeedButton1->Click(); });
  EXPECT_EQ(Texts(), std::vector<std::string>{"保存文件失败"});
  EXPECT_FALSE(core::DirectoryExists(PointDir()));
}

// A program folder that cannot take files sends the point files to the per-user data folder,
// and the list reads them there.
TEST_F(PlotDialogTest, PointFilesGoToThePerUserFolderWhenTheProgramFolderCannotTakeThem) {
  // This folder does not exist, so 描点 cannot be used there.
  md.folder = core::JoinPath(app, "不存在");
  SetRow(1, {"1", "2", "3"});
  host.AnswerInputQuery("用户");
  InDialog([&] { md.SpeedButton1->Click(); });
  EXPECT_TRUE(host.Messages.empty());
  // UserDataDir follows XDG_DATA_HOME, which the fixture points into its temporary folder, so the
  // real user data is not touched.
  const std::string userDir = core::JoinPath(core::UserDataDir(), "描点");
  EXPECT_TRUE(core::FileExists(core::JoinPath(userDir, "用户.md")));
  EXPECT_EQ(md.FileListBox1->Directory(), userDir);
  EXPECT_EQ(md.FileListBox1->Items.Lines(), std::vector<std::string>{"用户.md"});
}

// A click on a file loads it into rows 1 to 20 (emptied first) and chooses "多点"; rows past 20
// keep their texts unless the file reaches them.
TEST_F(PlotDialogTest, LoadFillsTheRowsFromTheFileAndChoosesTheTable) {
  // Seven lines make two points. The leftover "7" must not appear in row 3, which is expected to
  // be empty.
  WritePointFile("七行.md", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  // The list shows .md files, so this one must not appear in it.
  WritePointFile("其他.txt", "1\r\n2\r\n3\r\n");
  for (int row = 1; row <= 25; ++row) SetRow(row, {"x", "y", "z"});
  // Starts from "单个" so that the switch to "多点" made by loading can be seen.
  md.RadioButton1->SetChecked(true);
  md.ShowPointFolder();
  EXPECT_EQ(md.FileListBox1->Items.Lines(), std::vector<std::string>{"七行.md"});
  InDialog([&] { md.FileListBox1->ChooseItem(ItemOf("七行.md")); });
  EXPECT_EQ(Row(1), (CoordinateTexts{"1", "2", "3"}));
  EXPECT_EQ(Row(2), (CoordinateTexts{"4", "5", "6"}));
  for (int row = 3; row <= 20; ++row) EXPECT_EQ(Row(row), (CoordinateTexts{})) << row;
  EXPECT_EQ(Row(21), (CoordinateTexts{"x", "y", "z"}));
  EXPECT_TRUE(md.RadioButton2->Checked());
  EXPECT_FALSE(md.RadioButton1->Checked());
}

// A file of more points than the table has rows fills the table and the rest is ignored.
TEST_F(PlotDialogTest, LoadIgnoresPointsPastTheTablesLastRow) {
  std::vector<CoordinateTexts> rows;
  // The X of each point is its number, so row 100 shows which point was the last to go in.
  for (int k = 1; k <= 120; ++k) rows.push_back({core::IntToStr(k), "0", "0"});
  WritePointFile("多.md", editing::PointFileText(rows));
  md.ShowPointFolder();
  InDialog([&] {
    md.FileListBox1->ChooseItem(0);
    // OK is pressed in the same showing: loading has already chosen "多点", so it is the table that
    // gets checked.
    md.Button1->Click();
  });
  EXPECT_EQ(md.confirmed, 1);
  EXPECT_EQ(md.rowCount, 100);
  EXPECT_EQ(Row(100), (CoordinateTexts{"100", "0", "0"}));
  EXPECT_EQ(md.ChosenPoints().size(), 100u);
}

// A file that went away after the list was read: the table stays as it was.
TEST_F(PlotDialogTest, LoadOfAFileThatCannotBeReadChangesNothing) {
  WritePointFile("走了.md", "1\r\n2\r\n3\r\n");
  md.ShowPointFolder();
  // The order matters: the list is read while the file exists, so its name can still be chosen
  // after the file is gone.
  ASSERT_TRUE(core::RemoveFile(core::JoinPath(PointDir(), "走了.md")));
  SetRow(1, {"a", "b", "c"});
  InDialog([&] { md.FileListBox1->ChooseItem(0); });
  EXPECT_EQ(Texts(), std::vector<std::string>{"打开文件失败"});
  EXPECT_EQ(Row(1), (CoordinateTexts{"a", "b", "c"}));
  EXPECT_TRUE(md.RadioButton1->Checked());
}

// A double click loads the file and confirms as OK does: bad rows keep the dialog open.
TEST_F(PlotDialogTest, DoubleClickLoadsAndConfirms) {
  WritePointFile("好.md", "1\r\n2\r\n3\r\n");
  WritePointFile("坏.md", "1\r\nx\r\n3\r\n");
  md.ShowPointFolder();
  // Loading does not check the numbers, so "x" reaches the table and is refused at the
  // confirmation. That is why one message is expected in total, although the file is both chosen
  // and double-clicked.
  InDialog([&] {
    md.FileListBox1->ChooseItem(ItemOf("坏.md"));
    md.FileListBox1->DblClick();
    EXPECT_EQ(md.ModalResult, mrNone);
  });
  EXPECT_EQ(Texts(), std::vector<std::string>{"第1数据有误"});
  EXPECT_EQ(md.confirmed, 0);
  InDialog([&] {
    md.FileListBox1->ChooseItem(ItemOf("好.md"));
    md.FileListBox1->DblClick();
  });
  EXPECT_EQ(md.confirmed, 1);
  EXPECT_EQ(md.ChosenPoints(), (std::vector<editing::Coordinates>{{1, 2, 3}}));
}

TEST_F(PlotDialogTest, DeleteRemovesTheSelectedFileAtOnce) {
  WritePointFile("甲.md", "1\r\n2\r\n3\r\n");
  WritePointFile("乙.md", "4\r\n5\r\n6\r\n");
  md.ShowPointFolder();
  // With no selection the click must do nothing: both files are still there afterwards.
  InDialog([&] { md.SpeedButton2->Click(); });  // nothing selected
  EXPECT_EQ(md.FileListBox1->Items.Count(), 2);
  InDialog([&] {
    md.FileListBox1->SetItemIndex(ItemOf("甲.md"));
    md.SpeedButton2->Click();
  });
  // Deletion neither asks nor reports, so no message is expected. The list is read again and ends
  // with no selection, so a second click cannot hit the next file.
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_FALSE(core::FileExists(core::JoinPath(PointDir(), "甲.md")));
  EXPECT_EQ(md.FileListBox1->Items.Lines(), std::vector<std::string>{"乙.md"});
  EXPECT_EQ(md.FileListBox1->ItemIndex(), -1);
}

// The file list and every file operation leave the process's current folder alone.
TEST_F(PlotDialogTest, FileOperationsKeepTheCurrentFolder) {
  // The current folder belongs to the whole process, so changing it would alter what relative
  // paths mean elsewhere.
  const auto before = std::filesystem::current_path();
  WritePointFile("甲.md", "1\r\n2\r\n3\r\n");
  md.ShowPointFolder();
  host.AnswerInputQuery("乙");
  InDialog([&] {
    // Loads a good point so that the save has rows to write. Once 乙.md is saved the list holds two
    // files, and the one at index 0, 甲.md, is deleted.
    md.FileListBox1->ChooseItem(0);
    md.SpeedButton1->Click();
    md.FileListBox1->SetItemIndex(0);
    md.SpeedButton2->Click();
  });
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(md.FileListBox1->Items.Lines(), std::vector<std::string>{"乙.md"});
}

// The selected points fill the rows in selection order with 4 decimals; other objects are passed
// over and the rows after the points are emptied.
TEST_F(PlotDialogTest, FillFromSelectionWritesThePointsWithFourDecimals) {
  auto engine = model::testing::MakeEngine();
  model::Engine& e = *engine;
  e.CreateFixedObjects();
  model::clearqj(e);
  model::testing::LoggedFigure fig(e);
  fig.Point("A", 1, 2, 3);
  fig.Point("B", -0.5f, 1.23456f, 1e6f);
  fig.Line("线A", "A", "B");
  // The order of the names is the order of selection: B comes first and goes to row 1. The line
  // between the two points leaves no gap, so A lands in row 2.
  ASSERT_TRUE(model::testing::SelectNames(e, "B 线A A"));
  // Fills the whole table, because this command empties the rows after the points down to row 100,
  // not just to row 20.
  for (int row = 1; row <= 100; ++row) SetRow(row, {"x", "y", "z"});
  md.RadioButton1->SetChecked(true);
  md.FillFromSelection(e);
  // 1.23456 is rounded to 1.2346, and 1e6 is written out in full, without an exponent.
  EXPECT_EQ(Row(1), (CoordinateTexts{"-0.5000", "1.2346", "1000000.0000"}));
  EXPECT_EQ(Row(2), (CoordinateTexts{"1.0000", "2.0000", "3.0000"}));
  for (int row = 3; row <= 100; ++row) EXPECT_EQ(Row(row), (CoordinateTexts{})) << row;
  // Unlike loading a file, filling from the selection does not switch to "多点".
  EXPECT_TRUE(md.RadioButton1->Checked());
}

}  // namespace
