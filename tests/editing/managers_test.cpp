// The hidden-object and selection managers over a bare engine under the test host: the rows they
// list, their double clicks and the popup commands, with the main window's commands stood in for
// by recording callbacks.
#include "editing/managers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "model/lookup.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"

using namespace forms;
using model::Engine;
using model::testing::LoggedFigure;
using model::testing::Ref;

namespace {

using Row = std::vector<std::string>;

class ManagersTest : public ::testing::Test {
 protected:
  ManagersTest() : e(std::make_unique<Engine>()), figure(*e) {
    e->CreateFixedObjects();
    e->mainView.width = 800;
    e->mainView.height = 600;
    hide = std::make_unique<THideManForm>(nullptr, *e);
    sel = std::make_unique<TSelManForm>(nullptr, *e);
    hide->Redraw = sel->Redraw = [this] { ++redraws; };
    hide->MenuItem = &hideItem;
    sel->MenuItem = &selItem;
  }
  ~ManagersTest() override {
    hide.reset();
    sel.reset();
    e->FreeFixedObjects();
  }

  static Row RowOf(const TStringGrid& g, int row) {
    Row out;
    for (int c = 0; c < g.ColCount(); ++c) out.push_back(g.Cells[c][row]);
    return out;
  }
  // The rows between the header and the empty last row.
  static std::vector<Row> Listed(const TStringGrid& g) {
    std::vector<Row> out;
    for (int r = 1; r + 1 < g.RowCount(); ++r) out.push_back(RowOf(g, r));
    return out;
  }
  // Checks the header and the empty last row, which every refresh writes.
  static void ExpectFrame(const TStringGrid& g, const Row& header) {
    ASSERT_GE(g.RowCount(), 2);
    EXPECT_EQ(RowOf(g, 0), header);
    EXPECT_EQ(RowOf(g, g.RowCount() - 1), Row(header.size()));
  }
  std::vector<Row> HiddenRows() {
    hide->FormShow(hide.get());
    ExpectFrame(*hide->StringGrid1, {"名称", "说明", "状态", "编号"});
    return Listed(*hide->StringGrid1);
  }
  std::vector<Row> SelectedRows() {
    sel->FormShow(sel.get());
    ExpectFrame(*sel->StringGrid1, {"名称", "说明"});
    return Listed(*sel->StringGrid1);
  }
  // Double clicks row `row` of the grid.
  void DoubleClick(TStringGrid& g, int row) {
    g.SetRow(row);
    g.DblClick();
  }
  // A row of the hidden-object manager moved to and acted on by a popup command.
  void Popup(TMenuItem* item, int row) {
    hide->StringGrid1->SetRow(row);
    item->Click();
  }
  std::vector<std::pair<int, int>> Selection() const {
    std::vector<std::pair<int, int>> out;
    for (int k = 0; k < e->selCount; ++k) out.push_back({e->selList[k].type, e->selList[k].index});
    return out;
  }

  testhost::TestHost host;
  std::unique_ptr<Engine> e;
  LoggedFigure figure;
  std::unique_ptr<THideManForm> hide;
  std::unique_ptr<TSelManForm> sel;
  TMenuItem hideItem{nullptr}, selItem{nullptr};
  int redraws = 0;
};

// ---- descriptions ----------------------------------------------------------------------------------

struct DescriptionCase {
  const char* name;
  int type;
  const char* description;
};

// One object of every derivation and kind, made in the order the hidden-object manager lists
// kinds, each listed with its description.
const DescriptionCase kDescriptions[] = {
    {"A", model::otPoint, "自由点"},
    {"B", model::otPoint, "自由点"},
    {"C", model::otPoint, "自由点"},
    {"P1", model::otPoint, "在l上"},
    {"P10", model::otPoint, "A和B的中点"},
    {"P11", model::otPoint, "l和m的交点"},
    {"P12", model::otPoint, "A在l上的垂足"},
    {"P20", model::otPoint, "由A平移得到"},
    {"P21", model::otPoint, "由B旋转得到"},
    {"P22", model::otPoint, "由B缩放得到"},
    {"P23", model::otPoint, "由B镜像得到"},
    {"P99", model::otPoint, ""},  // a derivation no command makes
    {"l", model::otLine, "自由线"},
    {"m", model::otLine, "自由线"},
    {"垂", model::otLine, "过C作l的垂线"},
    {"平", model::otLine, "过C作l的平行线"},
    {"分", model::otLine, "A-B-C角平分线"},
    {"交", model::otLine, ""},
    {"面", model::otPlane, "由 A B C 组成的面"},
    {"圆", model::otCircle, "由 A B C 组成的圆"},
    {"锥", model::otSolid, "由 A B 组成的圆锥"},
    {"柱", model::otSolid, "由 B A 组成的圆柱"},
    {"台", model::otSolid, "由 A C 组成的圆台"},
    {"球", model::otSphere, "由 C A 组成的球"},
    {"文本", model::otDevice, ""},
    {"按钮", model::otDevice, ""},
};

void BuildDescribedFigure(LoggedFigure& f) {
  using model::otLine;
  using model::otPoint;
  const Ref A{otPoint, "A"}, B{otPoint, "B"}, l{otLine, "l"}, m{otLine, "m"};
  f.Point("A", 0, 0, 0);
  f.Point("B", 1, 0, 0);
  f.Point("C", 0, 1, 0);
  f.DerivedPoint("P1", model::pdOnObject, l);
  f.DerivedPoint("P10", model::pdMidpoint, A, B);
  f.DerivedPoint("P11", model::pdIntersection, l, m);
  f.DerivedPoint("P12", model::pdFoot, A, l);
  // A transformed point names its original as parent 1 (translations) or parent 2.
  f.DerivedPoint("P20", model::pdTranslated, A, B);
  f.DerivedPoint("P21", model::pdRotated, A, B);
  f.DerivedPoint("P22", model::pdScaled, A, B);
  f.DerivedPoint("P23", model::pdMirrored, A, B);
  f.DerivedPoint("P99", 99, A, B);
  f.Line("l", "A", "B");
  f.Line("m", "B", "C");
  f.DerivedLine("垂", model::ldPerpendicular, "C", l);
  f.DerivedLine("平", model::ldParallel, "C", l);
  f.DerivedLine("分", model::ldBisector, "B", A, {otPoint, "C"});
  f.DerivedLine("交", model::ldPlaneIntersection, "", {model::otPlane, "面"}, {model::otPlane, "XY面"});
  f.Face("面", {"A", "B", "C"});
  f.Circle("圆", "A", "B", "C");
  f.Solid("锥", model::skCone, "A", "B");
  f.Solid("柱", model::skCylinder, "B", "A");
  f.Solid("台", model::skFrustum, "A", "C");
  f.Sphere("球", "C", "A");
  f.TextBox("文本", 0).text = "x";
  f.TextBox("按钮", 0).kind = model::dkButton;
}

template <class F>
void ForEveryRecord(Engine& e, F f) {
  for (int type : {model::otPoint, model::otLine, model::otPlane, model::otCircle, model::otSolid,
                   model::otSphere, model::otDevice})
    for (int slot = 0; slot < model::kTableSize; ++slot)
      model::WithRecord(e, type, slot, [&](auto* r) {
        if (r) f(*r);
      });
}

// Every object hidden: each is listed with its description, state 隐藏 and code, kinds in the
// listing order and slots in order; the fixed objects and the solids' and spheres' own lines and
// circles never are.
TEST_F(ManagersTest, HiddenObjectsAreListedWithTheirDescriptionsAndCodes) {
  BuildDescribedFigure(figure);
  ForEveryRecord(*e, [](auto& r) { r.visible = 0; });
  std::vector<Row> expected;
  int slotOfKind[11] = {};
  for (const DescriptionCase& c : kDescriptions)
    expected.push_back({c.name, c.description, "隐藏", std::to_string(c.type * 1000 + slotOfKind[c.type]++)});
  EXPECT_EQ(HiddenRows(), expected);
  EXPECT_EQ(hide->StringGrid1->RowCount(), static_cast<int>(std::size(kDescriptions)) + 2);
}

// The selection manager shows name and description in click order, whatever the kinds.
TEST_F(ManagersTest, SelectedObjectsAreListedInClickOrder) {
  BuildDescribedFigure(figure);
  std::vector<Row> expected;
  e->selCount = 0;
  int slotOfKind[11] = {};
  std::vector<Engine::SelEntry> entries;
  for (const DescriptionCase& c : kDescriptions) entries.push_back({c.type, slotOfKind[c.type]++});
  for (size_t i = entries.size(); i-- > 0;) {  // clicked last to first
    e->selList[e->selCount++] = entries[i];
    expected.push_back({kDescriptions[i].name, kDescriptions[i].description});
  }
  EXPECT_EQ(SelectedRows(), expected);
  EXPECT_EQ(sel->StringGrid1->RowCount(), e->selCount + 2);
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(editing::ConstructionDescription(*e, entries[i].type, entries[i].index),
              kDescriptions[i].description)
        << kDescriptions[i].name;
}

TEST_F(ManagersTest, EmptyFigureAndEmptySelectionShowTheHeaderAndOneEmptyRow) {
  EXPECT_TRUE(HiddenRows().empty());
  EXPECT_EQ(hide->StringGrid1->RowCount(), 2);
  EXPECT_TRUE(SelectedRows().empty());
  EXPECT_EQ(sel->StringGrid1->RowCount(), 2);
  // A longer list before leaves nothing behind.
  figure.Point("A", 0, 0, 0).visible = 0;
  ASSERT_EQ(HiddenRows().size(), 1u);
  e->dotPool[0]->visible = 1;
  EXPECT_TRUE(HiddenRows().empty());
  EXPECT_EQ(RowOf(*hide->StringGrid1, 1), Row(4));
}

// ---- states ----------------------------------------------------------------------------------------

struct StateCase {
  const char* what;
  float x, z;  // where a point is (the view is 800 x 600, the origin in its middle, 20 per unit)
  int visible, defined;
  const char* state;  // "" when not listed
};

// A point's state: hidden before undefined before outside; the edges of the drawing surface are
// inside.
const StateCase kPointStates[] = {
    {"shown inside", 0, 0, 1, 1, ""},
    {"hidden", 0, 0, 0, 1, "隐藏"},
    {"hidden and undefined", 0, 0, 0, 0, "隐藏"},
    {"undefined", 0, 0, 1, 0, "无效"},
    {"undefined and outside", 100, 0, 1, 0, "无效"},
    {"hidden and outside", 100, 0, 0, 1, "隐藏"},
    {"on the right edge", 20, 0, 1, 1, ""},
    {"right of it", 20.1f, 0, 1, 1, "界外"},
    {"on the left edge", -20, 0, 1, 1, ""},
    {"left of it", -20.1f, 0, 1, 1, "界外"},
    {"on the top edge", 0, 15, 1, 1, ""},
    {"above it", 0, 15.1f, 1, 1, "界外"},
    {"on the bottom edge", 0, -15, 1, 1, ""},
    {"below it", 0, -15.1f, 1, 1, "界外"},
};

TEST_F(ManagersTest, PointStates) {
  for (const StateCase& c : kPointStates) {
    SCOPED_TRACE(c.what);
    Engine::dot& d = figure.Point("P", c.x, 0, c.z);
    d.visible = c.visible;
    d.defined = c.defined;
    const std::vector<Row> rows = HiddenRows();
    if (*c.state) EXPECT_EQ(rows, std::vector<Row>({{"P", "自由点", c.state, "1000"}}));
    else EXPECT_TRUE(rows.empty());
    model::clearqj(*e);
  }
}

// Other kinds: hidden before undefined; text boxes and buttons only when hidden (their defined
// flag says whether a bound value was computed, not whether they can be drawn).
TEST_F(ManagersTest, StatesOfTheOtherKinds) {
  struct Case {
    int visible, defined;
    const char* state;   // for lines, planes, circles, solids, spheres
    const char* device;  // for the text box
  } cases[] = {{1, 1, "", ""}, {0, 1, "隐藏", "隐藏"}, {1, 0, "无效", ""}, {0, 0, "隐藏", "隐藏"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    figure.Point("A", 0, 0, 0);
    figure.Point("B", 1, 0, 0);
    figure.Point("C", 0, 1, 0);
    figure.Line("l", "A", "B");
    figure.Face("面", {"A", "B", "C"});
    figure.Circle("圆", "A", "B", "C");
    figure.Solid("锥", model::skCone, "A", "B");
    figure.Sphere("球", "A", "C");
    figure.TextBox("文本", 0);
    ForEveryRecord(*e, [&](auto& r) {
      if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(r)>, Engine::dot>) {
        r.visible = c.visible;
        r.defined = c.defined;
      }
    });
    const std::vector<Row> rows = HiddenRows();
    std::vector<std::string> names, states;
    for (const Row& r : rows) {
      names.push_back(r[0]);
      states.push_back(r[2]);
    }
    std::vector<std::string> expectNames, expectStates;
    if (*c.state)
      for (const char* name : {"l", "面", "圆", "锥", "球"}) {
        expectNames.push_back(name);
        expectStates.push_back(c.state);
      }
    if (*c.device) {
      expectNames.push_back("文本");
      expectStates.push_back(c.device);
    }
    EXPECT_EQ(names, expectNames);
    EXPECT_EQ(states, expectStates);
    model::clearqj(*e);
  }
}

// ---- toggles ---------------------------------------------------------------------------------------

// A hidden row shows its object, a shown row hides it again, each toggle one change of the
// document (so closing asks to save); 无效 and 界外 rows change nothing. Every double click on an
// object's row redraws; none changes the list.
TEST_F(ManagersTest, DoubleClickTogglesHiddenAndShownRowsOnly) {
  figure.Point("H", 0, 0, 0).visible = 0;
  figure.Point("U", 0, 0, 0).defined = 0;
  figure.Point("O", 100, 0, 0);
  figure.Line("l", "H", "U").visible = 0;
  e->modifiedCount = 3;
  ASSERT_EQ(HiddenRows().size(), 4u);
  TStringGrid& g = *hide->StringGrid1;
  auto state = [&](int row) { return g.Cells[2][row]; };

  DoubleClick(g, 1);
  EXPECT_EQ(state(1), "显示");
  EXPECT_EQ(e->dotPool[0]->visible, 1);
  DoubleClick(g, 1);
  EXPECT_EQ(state(1), "隐藏");
  EXPECT_EQ(e->dotPool[0]->visible, 0);
  DoubleClick(g, 4);
  EXPECT_EQ(state(4), "显示");
  EXPECT_EQ(e->linePool[0]->visible, 1);
  EXPECT_EQ(redraws, 3);
  EXPECT_EQ(e->modifiedCount, 6);

  DoubleClick(g, 2);
  DoubleClick(g, 3);
  EXPECT_EQ(state(2), "无效");
  EXPECT_EQ(state(3), "界外");
  EXPECT_EQ(e->dotPool[1]->visible, 1);
  EXPECT_EQ(e->dotPool[1]->defined, 0);
  EXPECT_EQ(e->dotPool[2]->visible, 1);
  EXPECT_EQ(redraws, 5);

  // The empty last row: nothing at all.
  DoubleClick(g, 5);
  EXPECT_EQ(redraws, 5);
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(e->modifiedCount, 6);
}

// ---- popup commands ---------------------------------------------------------------------------------

// 删除 asks first; on OK the row's object becomes the whole selection, the delete command runs and
// the list is rebuilt, the rows below moving up. Cancel does nothing.
TEST_F(ManagersTest, DeleteAsksThenDeletesTheRowsObjectAndRefreshes) {
  figure.Point("A", 0, 0, 0).visible = 0;
  figure.Point("B", 0, 0, 0).visible = 0;
  figure.Point("C", 0, 0, 0).visible = 0;
  e->selList[0] = {model::otPoint, 2};
  e->selCount = 1;
  std::vector<std::vector<std::pair<int, int>>> deleted;
  hide->DeleteCommand = [&] {
    deleted.push_back(Selection());
    e->dotPool[static_cast<size_t>(e->selList[0].index)]->visible = 1;  // gone from the list
  };
  ASSERT_EQ(HiddenRows().size(), 3u);

  host.AnswerMessageBox(IDCANCEL);
  Popup(hide->N1, 2);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "确认要删除此器件吗？");
  EXPECT_EQ(host.Messages[0].Caption, "请确认");
  EXPECT_EQ(host.Messages[0].Flags & MB_TYPEMASK, static_cast<unsigned>(MB_OKCANCEL));
  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(Selection(), (std::vector<std::pair<int, int>>{{model::otPoint, 2}}));

  host.AnswerMessageBox(IDOK);
  Popup(hide->N1, 2);
  EXPECT_EQ(deleted, (std::vector<std::vector<std::pair<int, int>>>{{{model::otPoint, 1}}}));
  EXPECT_EQ(Listed(*hide->StringGrid1),
            (std::vector<Row>{{"A", "自由点", "隐藏", "1000"}, {"C", "自由点", "隐藏", "1002"}}));

  // The empty last row asks nothing.
  Popup(hide->N1, 3);
  EXPECT_EQ(host.Messages.size(), 2u);
}

// 属性 runs the property command on the row's object alone, then empties the selection and
// redraws; the list stays as it was.
TEST_F(ManagersTest, PropertiesActOnTheRowsObjectAndEmptyTheSelection) {
  figure.Point("A", 0, 0, 0).visible = 0;
  figure.Face("面", {"A"}).visible = 0;
  std::vector<std::vector<std::pair<int, int>>> asked;
  hide->PropertyCommand = [&] {
    asked.push_back(Selection());
    e->mianPool[0]->visible = 1;
  };
  const std::vector<Row> before = HiddenRows();
  Popup(hide->N2, 2);
  EXPECT_EQ(asked, (std::vector<std::vector<std::pair<int, int>>>{{{model::otPlane, 0}}}));
  EXPECT_EQ(e->selCount, 0);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(Listed(*hide->StringGrid1), before);
  // 刷新
  hide->N4->Click();
  EXPECT_EQ(Listed(*hide->StringGrid1).size(), 1u);
}

// Rows go stale when the figure changes after a refresh: a row whose code names no record, or a
// record of another name, or a slot past the ordinary ones, is left alone by every command.
TEST_F(ManagersTest, StaleRowsTouchNothing) {
  const struct {
    const char* what;
    std::function<void(Engine&)> edit;
  } edits[] = {
      {"renamed", [](Engine& e) { e.dotPool[1]->name = "X"; }},
      {"removed", [](Engine& e) {
         e.dotPool[1].reset();
         e.dotCount = 1;
       }},
      {"moved down over", [](Engine& e) {
         e.dotPool[1] = std::move(e.dotPool[2]);
         e.dotCount = 2;
       }},
      {"count lowered", [](Engine& e) { e.dotCount = 1; }},
      {"reset", [](Engine& e) { model::clearqj(e); }},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.what);
    figure.Point("A", 0, 0, 0).visible = 0;
    figure.Point("B", 0, 0, 0).visible = 0;
    figure.Point("C", 0, 0, 0).visible = 0;
    int commands = 0;
    hide->DeleteCommand = hide->PropertyCommand = [&] { ++commands; };
    HiddenRows();
    edit.edit(*e);
    redraws = 0;
    host.Messages.clear();
    e->selCount = 0;

    DoubleClick(*hide->StringGrid1, 2);
    Popup(hide->N1, 2);
    Popup(hide->N2, 2);
    EXPECT_EQ(hide->StringGrid1->Cells[2][2], "隐藏");
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(e->selCount, 0);
    for (int i = 0; i < e->dotCount; ++i) {
      if (e->dotPool[i]) {
        EXPECT_EQ(e->dotPool[i]->visible, 0) << i;
      }
    }
    model::clearqj(*e);
  }
}

// ---- selection manager ---------------------------------------------------------------------------

// A double click takes the row's entry out of the selection; the later entries keep their order
// and the rows below move up, without a refresh.
TEST_F(ManagersTest, DoubleClickRemovesTheEntryAndShiftsTheRows) {
  figure.Point("A", 0, 0, 0);
  figure.Point("B", 0, 0, 0);
  figure.Line("l", "A", "B");
  ASSERT_TRUE(model::testing::SelectNames(*e, "B l A"));
  ASSERT_EQ(SelectedRows().size(), 3u);
  TStringGrid& g = *sel->StringGrid1;

  DoubleClick(g, 1);
  EXPECT_EQ(Selection(), (std::vector<std::pair<int, int>>{{model::otLine, 0}, {model::otPoint, 0}}));
  EXPECT_EQ(Listed(g), (std::vector<Row>{{"l", "自由线"}, {"A", "自由点"}}));
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(RowOf(g, 3), Row(2));
  EXPECT_EQ(redraws, 1);

  DoubleClick(g, 2);
  EXPECT_EQ(Selection(), (std::vector<std::pair<int, int>>{{model::otLine, 0}}));
  EXPECT_EQ(Listed(g), (std::vector<Row>{{"l", "自由线"}}));
  EXPECT_EQ(RowOf(g, 2), Row(2));

  // The empty last row.
  DoubleClick(g, 2);
  EXPECT_EQ(e->selCount, 1);
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(redraws, 2);
}

// A grid behind the selection (entries removed or changed since the refresh) leaves it alone.
TEST_F(ManagersTest, DoubleClickOnAStaleSelectionRowDoesNothing) {
  figure.Point("A", 0, 0, 0);
  figure.Point("B", 0, 0, 0);
  figure.Point("C", 0, 0, 0);
  const struct {
    const char* what;
    std::function<void(Engine&)> edit;
  } edits[] = {
      {"selection emptied", [](Engine& e) { e.selCount = 0; }},
      {"selection shortened", [](Engine& e) { e.selCount = 1; }},
      {"entry replaced", [](Engine& e) { e.selList[1] = {model::otPoint, 2}; }},
      {"record gone", [](Engine& e) { e.dotPool[1].reset(); }},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.what);
    ASSERT_TRUE(model::testing::SelectNames(*e, "A B"));
    SelectedRows();
    edit.edit(*e);
    const auto before = Selection();
    redraws = 0;
    DoubleClick(*sel->StringGrid1, 2);
    EXPECT_EQ(Selection(), before);
    EXPECT_EQ(sel->StringGrid1->RowCount(), 4);
    EXPECT_EQ(redraws, 0);
    if (!e->dotPool[1]) e->dotPool[1] = std::make_unique<Engine::dot>(), e->dotPool[1]->name = "B";
  }
}

// ---- the windows ----------------------------------------------------------------------------------

// Both windows are sizeable tool windows above the editor at the top right of the screen; closing
// one unticks its menu item.
TEST_F(ManagersTest, WindowsSitTopRightAndUntickTheirItemsWhenClosed) {
  const struct {
    TForm* form;
    TMenuItem* item;
    int width, height, left;
  } windows[] = {{hide.get(), &hideItem, 288, 407, Screen->Width() - 288 - 10},
                 {sel.get(), &selItem, 294, 164, Screen->Width() - 210}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.form->Caption);
    EXPECT_EQ(w.form->BorderStyle, bsSizeToolWin);
    EXPECT_EQ(w.form->FormStyle, fsStayOnTop);
    EXPECT_EQ(w.form->Width, w.width);
    EXPECT_EQ(w.form->Height, w.height);
    EXPECT_EQ(w.form->Left, w.left);
    EXPECT_EQ(w.form->Top, 0);
    w.item->Checked = true;
    w.form->Show();
    EXPECT_TRUE(w.form->Visible);
    w.form->Close();
    EXPECT_FALSE(w.form->Visible);
    EXPECT_FALSE(w.item->Checked);
  }
  EXPECT_EQ(hide->StringGrid1->PopupMenu, hide->PopupMenu1);
  std::vector<std::string> captions;
  for (TMenuItem* item : hide->PopupMenu1->Items->ItemList()) captions.push_back(item->Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"删除", "-", "属性", "刷新"}));
}

// Showing a window is its refresh.
TEST_F(ManagersTest, ShowingRefreshes) {
  figure.Point("A", 0, 0, 0).visible = 0;
  model::testing::SelectNames(*e, "A");
  hide->Show();
  sel->Show();
  EXPECT_EQ(Listed(*hide->StringGrid1), (std::vector<Row>{{"A", "自由点", "隐藏", "1000"}}));
  EXPECT_EQ(Listed(*sel->StringGrid1), (std::vector<Row>{{"A", "自由点"}}));
}

}  // namespace
