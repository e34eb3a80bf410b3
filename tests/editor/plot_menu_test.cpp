// 作图 > 描点 in the editor, the dialog answered by the test host: the points each way of typing
// makes, the table filled from the selection, the point files beside the program, and refusals
// (which change nothing).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editing/plot_points.h"
#include "editor_fixture.h"
#include "platform/core/numtext.h"

using namespace forms;
using editing::CoordinateTexts;
using model::Engine;

namespace {

class PlotMenuTest : public EditorTest {
 protected:
  // Free points A(1,2,3) and B(-1,0.5,2), the segment 线A between them; B is selected.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 1, 2, 3);
    fig.Point("B", -1, 0.5f, 2);
    fig.Line("线A", "A", "B");
    EXPECT_TRUE(model::testing::SelectNames(f, "B"));
    f.modifiedCount = 0;
    return f;
  }

  // Runs 描点 with `script` acting in the dialog.
  void Plot(const std::function<void(TMdForm&)>& script) {
    host.ExpectModal<TMdForm>(script);
    MarkView();
    form->N35->Click();
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(host.PendingScripts(), 0);
  }
  static CoordinateTexts Row(TMdForm& d, int row) {
    return {d.StringGrid1->Cells[1][row], d.StringGrid1->Cells[2][row], d.StringGrid1->Cells[3][row]};
  }
  static void SetRow(TMdForm& d, int row, const CoordinateTexts& texts) {
    for (int c = 0; c < 3; ++c) d.StringGrid1->Cells[c + 1][row] = texts[static_cast<size_t>(c)];
  }
};

TEST_F(PlotMenuTest, ItemIsEnabledAndACancelledDialogMakesNothing) {
  TMainForm& f = StartWithFigure();
  EXPECT_TRUE(f.N35->Enabled);
  Plot([](TMdForm& d) {
    EXPECT_EQ(d.confirmed, 0);
    d.Edit1->SetText("1"), d.Edit2->SetText("1"), d.Edit3->SetText("1");
    d.Button2->Click();
  });
  EXPECT_EQ(host.ModalForms, std::vector<std::string>{"MdForm"});
  EXPECT_EQ(f.dotCount, 2);
  EXPECT_EQ(f.modifiedCount, 0);
  EXPECT_FALSE(Redrawn());
}

// Confirmed: the points of the fields or of the table's rows, free and logged, each one change;
// the selection stays and the view is drawn again.
TEST_F(PlotMenuTest, ConfirmedDialogMakesFreePointsAtTheTypedCoordinates) {
  const struct {
    const char* label;
    std::function<void(TMdForm&)> fill;
    std::vector<std::array<float, 3>> points;
  } cases[] = {
      {"单个",
       [](TMdForm& d) {
         d.RadioButton1->Click();
         d.Edit1->SetText("1.5"), d.Edit2->SetText("-2"), d.Edit3->SetText("3e1");
       },
       {{1.5f, -2, 30}}},
      {"多点, ten rows",
       [](TMdForm& d) {
         d.RadioButton2->Click();
         for (int row = 1; row <= 10; ++row)
           SetRow(d, row, {core::IntToStr(row), "0.1", "-" + core::IntToStr(row)});
       },
       {{1, 0.1f, -1},
        {2, 0.1f, -2},
        {3, 0.1f, -3},
        {4, 0.1f, -4},
        {5, 0.1f, -5},
        {6, 0.1f, -6},
        {7, 0.1f, -7},
        {8, 0.1f, -8},
        {9, 0.1f, -9},
        {10, 0.1f, -10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TMainForm& f = StartWithFigure();
    const int logBefore = f.buildLogCount;
    Plot([&](TMdForm& d) {
      c.fill(d);
      d.Button1->Click();
    });
    const int n = static_cast<int>(c.points.size());
    ASSERT_EQ(f.dotCount, 2 + n);
    EXPECT_EQ(f.buildLogCount, logBefore + n);
    EXPECT_EQ(f.modifiedCount, n);
    for (int k = 0; k < n; ++k) {
      const Engine::dot& d = *f.dotPool[static_cast<size_t>(2 + k)];
      EXPECT_EQ(d.name, std::string(1, static_cast<char>('C' + k)));
      EXPECT_EQ(d.derivation, model::pdFree);
      EXPECT_EQ((std::array<float, 3>{d.x, d.y, d.z}), c.points[static_cast<size_t>(k)]) << k;
      EXPECT_EQ(f.BuildLog[static_cast<size_t>(logBefore + k)].slot, 2 + k);
    }
    ASSERT_EQ(f.selCount, 1);
    EXPECT_EQ(f.selList[0].index, 1);
    EXPECT_TRUE(Redrawn());
    EXPECT_TRUE(host.Messages.empty());
    forms::Application->DestroyForms();
  }
}

// With something selected the table shows the selected points (4 decimals), other objects passed
// over; with nothing selected it keeps what it had. The choice of 单个 or 多点 stays.
TEST_F(PlotMenuTest, TableStartsWithTheSelectedPoints) {
  TMainForm& f = StartWithFigure();
  ASSERT_TRUE(model::testing::SelectNames(f, "B 线A A"));
  SetRow(*f.MdForm, 3, {"x", "y", "z"});
  Plot([](TMdForm& d) {
    EXPECT_EQ(Row(d, 1), (CoordinateTexts{"-1.0000", "0.5000", "2.0000"}));
    EXPECT_EQ(Row(d, 2), (CoordinateTexts{"1.0000", "2.0000", "3.0000"}));
    EXPECT_EQ(Row(d, 3), (CoordinateTexts{}));
    EXPECT_TRUE(d.RadioButton1->Checked());
    SetRow(d, 4, {"7", "8", "9"});
    d.Button2->Click();
  });
  f.selCount = 0;
  Plot([](TMdForm& d) {
    EXPECT_EQ(Row(d, 1), (CoordinateTexts{"-1.0000", "0.5000", "2.0000"}));
    EXPECT_EQ(Row(d, 4), (CoordinateTexts{"7", "8", "9"}));
    d.Button2->Click();
  });
}

// Without room for every point in the point table or the log nothing is made.
TEST_F(PlotMenuTest, FullTablesRefuseEveryPoint) {
  const struct {
    const char* label;
    std::function<void(TMainForm&)> fill;
    const char* message;
  } cases[] = {
      {"log full", [](TMainForm& f) { f.buildLogCount = model::kLogCapacity - 2; }, "器件用完了"},
      {"point table",
       [](TMainForm& f) {
         for (int i = f.dotCount; i < 992; ++i) {
           auto d = std::make_unique<Engine::dot>();
           d->name = "P" + core::IntToStr(i);
           f.dotPool[static_cast<size_t>(i)] = std::move(d);
           f.dotCount = i + 1;
         }
       },
       "点已经用完,不能再用点"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TMainForm& f = StartWithFigure();
    c.fill(f);
    const int dots = f.dotCount, log = f.buildLogCount;
    Plot([](TMdForm& d) {
      d.RadioButton2->Click();
      for (int row = 1; row <= 3; ++row) SetRow(d, row, {"1", "2", "3"});
      d.Button1->Click();
    });
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, c.message);
    EXPECT_EQ(f.dotCount, dots);
    EXPECT_EQ(f.buildLogCount, log);
    EXPECT_EQ(f.modifiedCount, 0);
    EXPECT_FALSE(Redrawn());
    host.Messages.clear();
    forms::Application->DestroyForms();
  }
}

// The file list shows the point files beside the program; reading them leaves the current folder.
TEST_F(PlotMenuTest, FileListShowsThePointFilesBesideTheProgram) {
  TMainForm& f = StartWithFigure();
  ASSERT_TRUE(core::CreateFolder(Path("描点")));
  ASSERT_TRUE(
      core::WriteFileReplacing(Path("描点/三角.md"), "0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"));
  const auto before = std::filesystem::current_path();
  Plot([](TMdForm& d) {
    EXPECT_EQ(d.FileListBox1->Items.Lines(), std::vector<std::string>{"三角.md"});
    d.FileListBox1->ChooseItem(0);
    d.FileListBox1->DblClick();
  });
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(f.MdForm->FileListBox1->Directory(), Path("描点"));
  ASSERT_EQ(f.dotCount, 5);
  EXPECT_EQ(f.dotPool[4]->y, 1.0f);
}

}  // namespace
