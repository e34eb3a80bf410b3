// The 视图 menu's two managers in the editor: showing them, their ticks, and the commands of the
// main window that refresh them while they are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editing/managers.h"
#include "editor_fixture.h"
#include "view/property_dialogs.h"

using namespace forms;
using model::Engine;

namespace {

class ViewMenuTest : public EditorTest {
 protected:
  // Free points A (hidden), B and C, all inside the view.
  TMainForm& StartWithPoints() {
    TMainForm& f = Start();
    model::testing::LoggedFigure figure(f);
    figure.Point("A", 0, 0, 0).visible = 0;
    figure.Point("B", 1, 0, 0);
    figure.Point("C", 0, 1, 0);
    return f;
  }
  using NameList = std::vector<std::string>;
  // The names in column 0 between the header and the empty last row.
  static NameList Names(const TStringGrid& g) {
    NameList out;
    for (int r = 1; r + 1 < g.RowCount(); ++r) out.push_back(g.Cells[0][r]);
    return out;
  }
};

// 隐藏管理器 ticks its item and shows the window with the figure's hidden objects; chosen again
// while shown, it refreshes the list.
TEST_F(ViewMenuTest, HiddenManagerItemTicksShowsAndRefreshes) {
  TMainForm& f = StartWithPoints();
  ASSERT_FALSE(f.HideManForm->Visible);
  f.N174->Click();
  EXPECT_TRUE(f.N174->Checked);
  EXPECT_TRUE(f.HideManForm->Visible);
  EXPECT_EQ(Names(*f.HideManForm->StringGrid1), NameList{"A"});

  f.dotPool[2]->visible = 0;
  f.N174->Click();
  EXPECT_EQ(Names(*f.HideManForm->StringGrid1), (NameList{"A", "C"}));

  // The close box unticks it; the window keeps its list.
  f.HideManForm->Close();
  EXPECT_FALSE(f.N174->Checked);
  EXPECT_FALSE(f.HideManForm->Visible);
}

// Showing an object from the hidden-object manager changes the document: closing the window asks
// to save it, and 取消 keeps the window.
TEST_F(ViewMenuTest, ShowingAnObjectFromTheHiddenManagerMakesClosingAsk) {
  TMainForm& f = StartWithPoints();
  f.modifiedCount = 0;
  f.N174->Click();
  f.HideManForm->StringGrid1->SetRow(1);
  f.HideManForm->StringGrid1->DblClick();
  EXPECT_EQ(f.dotPool[0]->visible, 1);
  host.AnswerMessageBox(IDCANCEL);
  f.Close();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "要保存当前课件吗?");
  EXPECT_TRUE(f.Visible);
}

// 选中管理器 ticks its item and shows the selection; closing unticks it.
TEST_F(ViewMenuTest, SelectionManagerItemTicksAndShows) {
  TMainForm& f = StartWithPoints();
  ASSERT_TRUE(model::testing::SelectNames(f, "C B"));
  f.N168->Click();
  EXPECT_TRUE(f.N168->Checked);
  EXPECT_TRUE(f.SelManForm->Visible);
  EXPECT_EQ(Names(*f.SelManForm->StringGrid1), (NameList{"C", "B"}));
  f.SelManForm->Close();
  EXPECT_FALSE(f.N168->Checked);
}

// 隐藏 and 显示所有 refresh the hidden-object manager while it is shown.
TEST_F(ViewMenuTest, HideAndShowAllRefreshTheHiddenManager) {
  TMainForm& f = StartWithPoints();
  f.N174->Click();
  ASSERT_TRUE(model::testing::SelectNames(f, "B"));
  f.Y4->Click();
  EXPECT_EQ(Names(*f.HideManForm->StringGrid1), (NameList{"A", "B"}));
  f.N59->Click();
  EXPECT_TRUE(Names(*f.HideManForm->StringGrid1).empty());
}

// A construction command selects what it made, and the shown selection manager lists it.
TEST_F(ViewMenuTest, ConstructionCommandsRefreshTheSelectionManager) {
  TMainForm& f = StartWithPoints();
  f.N168->Click();
  ASSERT_TRUE(model::testing::SelectNames(f, "B C"));
  f.N24->Click();
  f.J1->Click();  // 中点
  ASSERT_EQ(f.selCount, 1);
  const TStringGrid& g = *f.SelManForm->StringGrid1;
  ASSERT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.Cells[0][1], f.dotPool[3]->name);
  EXPECT_EQ(g.Cells[1][1], "B和C的中点");
}

// A reset empties both shown lists; a hidden manager keeps its grid until it is shown again.
TEST_F(ViewMenuTest, ResetRefreshesTheShownManagers) {
  TMainForm& f = StartWithPoints();
  ASSERT_TRUE(model::testing::SelectNames(f, "B"));
  f.N174->Click();
  f.N168->Click();
  model::clearqj(f);
  EXPECT_TRUE(Names(*f.HideManForm->StringGrid1).empty());
  EXPECT_TRUE(Names(*f.SelManForm->StringGrid1).empty());
  EXPECT_EQ(f.HideManForm->StringGrid1->RowCount(), 2);

  model::testing::LoggedFigure(f).Point("D", 0, 0, 0).visible = 0;
  f.N174->Click();
  f.HideManForm->Close();
  model::clearqj(f);
  EXPECT_EQ(Names(*f.HideManForm->StringGrid1), NameList{"D"});
  f.N174->Click();
  EXPECT_TRUE(Names(*f.HideManForm->StringGrid1).empty());
}

// The manager's 属性 opens the main window's dialog for the row's object; the selection is empty
// afterwards.
TEST_F(ViewMenuTest, HiddenManagerPropertiesOpenTheObjectsDialog) {
  TMainForm& f = StartWithPoints();
  f.N174->Click();
  f.HideManForm->StringGrid1->SetRow(1);
  host.ExpectModal<TDianForm>([](TDianForm& d) { d.Button2->Click(); });
  f.HideManForm->N2->Click();
  EXPECT_EQ(host.ModalForms, (std::vector<std::string>{f.DianForm->Name}));
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(f.selCount, 0);
}

}  // namespace
