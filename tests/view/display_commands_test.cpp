// The display and style commands on the engine: what each does to a mixed selection, the defaults
// new objects take, the counting of modifications, the texts of the tool-bar boxes.
#include "view/display_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../support/logged_figure.h"
#include "../support/mixed_figure.h"
#include "model/records.h"
#include "model/reset.h"

using model::Engine;
using testfigure::AddMixedFigure;
using testfigure::ChangedKinds;
using testfigure::OrdinaryKinds;
using testfigure::Select;
using testfigure::Snapshot;

namespace {

class DisplayCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e->CreateFixedObjects();
    AddMixedFigure(*e);
  }
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
};

struct SelectionCase {
  const char* name;
  std::function<void(Engine&)> run;
  const char* changed;  // the kinds whose records change
  int counted;          // modifiedCount delta
};

}  // namespace

// Every command over a selection of one object of each kind: the kinds it changes (the owned
// objects are not selected and never change) and how it counts.
TEST_F(DisplayCommandsTest, SelectionCommandsChangeTheirKindsOnly) {
  const SelectionCase cases[] = {
      {"labels shown", [](Engine& x) { view::SetSelectionLabelsShown(x, 1); }, "point line circle", 1},
      {"labels hidden (already hidden)", [](Engine& x) { view::SetSelectionLabelsShown(x, 0); }, "", 1},
      {"hide", view::HideSelection, "point line plane circle solid sphere device", 1},
      {"aux lines hidden", [](Engine& x) { view::SetSelectionAuxLines(x, 0); }, "point", 1},
      {"start arrow shown", [](Engine& x) { view::SetSelectionArrow(x, false, 1); }, "line", 1},
      {"end arrow hidden", [](Engine& x) { view::SetSelectionArrow(x, true, 0); }, "line", 1},
      {"line form", [](Engine& x) { view::SetLineForm(x, model::lfDash); }, "line", 1},
      {"line width", [](Engine& x) { view::SetLineWidth(x, 5); }, "line", 1},
      {"point form", [](Engine& x) { view::SetPointForm(x, model::pfSolid); }, "point", 1},
      {"label size", [](Engine& x) { view::SetLabelFontSize(x, 16); }, "point line circle", 1},
      {"label style", [](Engine& x) { view::SetLabelFontStyle(x, model::fsBold); }, "point line circle", 1},
      {"label font", [](Engine& x) { view::SetLabelFontName(x, "黑体"); }, "point line circle", 1},
      {"device size", [](Engine& x) { view::SetDeviceFontSize(x, 16); }, "device", 1},
      {"device style", [](Engine& x) { view::SetDeviceFontStyle(x, model::fsItalic); }, "device", 1},
      {"device font", [](Engine& x) { view::SetDeviceFontName(x, "黑体"); }, "device", 1},
      {"colour", [](Engine& x) { view::SetColor(x, 0x00FF8040); },
       "point line plane circle solid sphere device", 1},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto x = std::make_unique<Engine>();
    x->CreateFixedObjects();
    AddMixedFigure(*x);
    Select(*x, OrdinaryKinds());
    const auto before = Snapshot(*x);
    const uint32_t color = x->curColor;
    c.run(*x);
    EXPECT_EQ(ChangedKinds(before, Snapshot(*x)), c.changed);
    EXPECT_EQ(x->modifiedCount, c.counted);
    EXPECT_EQ(x->curColor, color);  // a colour chosen with a selection colours only the selection
  }
}

// The values the commands write, on one record of each kind they reach.
TEST_F(DisplayCommandsTest, SelectionCommandsWriteTheirValues) {
  Select(*e, OrdinaryKinds());
  view::SetLineWidth(*e, 7);
  view::SetLineForm(*e, model::lfDashDotDot);
  view::SetPointForm(*e, model::pfSolid);
  view::SetLabelFontName(*e, "黑体");
  view::SetColor(*e, 0x00302010);
  EXPECT_EQ(e->linePool[0]->width, 7);
  EXPECT_EQ(e->linePool[0]->lineForm, model::lfDashDotDot);
  EXPECT_EQ(e->dotPool[1]->pointForm, model::pfSolid);
  EXPECT_EQ(e->yuanPool[0]->labelFontName, "黑体");
  EXPECT_EQ(e->mianPool[0]->colorR, 0x10);
  EXPECT_EQ(e->mianPool[0]->colorG, 0x20);
  EXPECT_EQ(e->fxblPool[0]->colorB, 0x30);
  view::HideSelection(*e);
  EXPECT_EQ(e->selCount, 0);
}

struct DefaultCase {
  const char* name;
  std::function<void(Engine&)> run;
  std::function<bool(Engine&)> newObjectTakesIt;
  int counted;
};

// With nothing selected the commands set what new objects take; the style commands then count
// nothing, the size, font-name and colour commands count one.
TEST_F(DisplayCommandsTest, WithoutSelectionTheDefaultsOfNewObjectsChange) {
  auto newLine = [](Engine& x) {
    Engine::line l;
    model::FillLine(x, l, "线9");
    return l;
  };
  auto newDot = [](Engine& x) {
    Engine::dot d;
    model::FillDot(x, d, "Q");
    return d;
  };
  auto newDevice = [](Engine& x) {
    x.fxblPool[5] = std::make_unique<Engine::fxbl>();
    EXPECT_TRUE(model::NewFxbl(x, 5));
    return *x.fxblPool[5];
  };
  const DefaultCase cases[] = {
      {"line form", [](Engine& x) { view::SetLineForm(x, model::lfDashDot); },
       [&](Engine& x) { return newLine(x).lineForm == model::lfDashDot; }, 0},
      {"line width", [](Engine& x) { view::SetLineWidth(x, 9); },
       [&](Engine& x) { return newLine(x).width == 9; }, 0},
      {"point form", [](Engine& x) { view::SetPointForm(x, model::pfSolid); },
       [&](Engine& x) { return newDot(x).pointForm == model::pfSolid; }, 0},
      {"label size", [](Engine& x) { view::SetLabelFontSize(x, 24); },
       [&](Engine& x) { return newDot(x).labelFontSize == 24; }, 1},
      {"label style", [](Engine& x) { view::SetLabelFontStyle(x, model::fsBold | model::fsUnderline); },
       [&](Engine& x) { return newLine(x).labelFontStyle == (model::fsBold | model::fsUnderline); }, 0},
      {"label font", [](Engine& x) { view::SetLabelFontName(x, "黑体"); },
       [&](Engine& x) { return newDot(x).labelFontName == "黑体"; }, 1},
      {"device size", [](Engine& x) { view::SetDeviceFontSize(x, 7); },
       [&](Engine& x) { return newDevice(x).fontSize == 7; }, 1},
      {"device style", [](Engine& x) { view::SetDeviceFontStyle(x, model::fsStrikeOut); },
       [&](Engine& x) { return newDevice(x).fontStyle == model::fsStrikeOut; }, 0},
      {"device font", [](Engine& x) { view::SetDeviceFontName(x, "黑体"); },
       [&](Engine& x) { return newDevice(x).fontName == "黑体"; }, 1},
      {"colour", [](Engine& x) { view::SetColor(x, 0x000000FF); },
       [&](Engine& x) { return newLine(x).colorR == 255 && x.curColor == 0xFFu; }, 1},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto x = std::make_unique<Engine>();
    x->CreateFixedObjects();
    AddMixedFigure(*x);
    const auto before = Snapshot(*x);
    c.run(*x);
    EXPECT_TRUE(c.newObjectTakesIt(*x));
    EXPECT_EQ(ChangedKinds(before, Snapshot(*x)), "");
    EXPECT_EQ(x->modifiedCount, c.counted);
  }
}

// The style commands (line form, width, point form, font style, the font-name item) count one
// modification when they changed a record, and none when every selected record had the value.
TEST_F(DisplayCommandsTest, StyleCommandsCountOnlyWhenARecordChanged) {
  const std::function<void(Engine&)> commands[] = {
      [](Engine& x) { view::SetLineForm(x, model::lfDot); },
      [](Engine& x) { view::SetLineWidth(x, 3); },
      [](Engine& x) { view::SetPointForm(x, model::pfSolid); },
      [](Engine& x) { view::SetLabelFontStyle(x, model::fsItalic); },
      [](Engine& x) { view::SetDeviceFontStyle(x, model::fsBold); },
      [](Engine& x) {
        x.labelFontName = "黑体";
        view::ApplyLabelFontName(x);
      },
      [](Engine& x) {
        x.deviceFontName = "黑体";
        view::ApplyDeviceFontName(x);
      },
  };
  int i = 0;
  for (const auto& command : commands) {
    SCOPED_TRACE(i++);
    Select(*e, OrdinaryKinds());
    e->modifiedCount = 0;
    command(*e);
    EXPECT_EQ(e->modifiedCount, 1);  // the selection took the new value
    command(*e);
    EXPECT_EQ(e->modifiedCount, 1);  // the same value again changes nothing
  }
}

// 显示所有 shows every ordinary object and the lines and circles that solids own (which 隐藏 can
// reach), but not the origin and axes that 坐标显示 turned off; it counts one.
TEST_F(DisplayCommandsTest, ShowAllShowsOwnedObjectsButNotTheHiddenAxes) {
  Select(*e, testfigure::AllKinds());
  view::HideSelection(*e);
  model::SetAxesShown(*e, 0);
  EXPECT_EQ(e->modifiedCount, 1);  // 坐标显示 counts nothing
  EXPECT_EQ(e->linePool[model::kFirstOwnedLineSlot]->visible, 0);

  view::ShowAll(*e);
  EXPECT_EQ(e->modifiedCount, 2);
  for (const testfigure::Kind& k : testfigure::AllKinds()) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(testfigure::StylesOf(*e, k).substr(0, 1), "1");
  }
  EXPECT_EQ(e->dotPool[model::kOriginSlot]->visible, 0);
  for (int slot : {model::kAxisXSlot, model::kAxisYSlot, model::kAxisZSlot})
    EXPECT_EQ(e->linePool[slot]->visible, 0);
  EXPECT_EQ(e->mianPool[model::kPlaneXYSlot]->visible, 1);

  model::SetAxesShown(*e, 1);
  EXPECT_EQ(e->showAxes, 1);
  EXPECT_EQ(e->dotPool[model::kOriginSlot]->visible, 1);
  EXPECT_EQ(e->linePool[model::kAxisYSlot]->visible, 1);
}

// 显示所有标签 and 隐藏所有标签 reach the ordinary points, lines and circles whatever the selection.
TEST_F(DisplayCommandsTest, AllLabelsReachTheOrdinarySlotsOnly) {
  e->selCount = 0;
  const auto before = Snapshot(*e);
  view::SetAllLabelsShown(*e, 1);
  EXPECT_EQ(ChangedKinds(before, Snapshot(*e)), "point line circle");
  EXPECT_EQ(e->dotPool[1]->labelShown, 1);
  EXPECT_EQ(e->modifiedCount, 1);
  view::SetAllLabelsShown(*e, 0);
  EXPECT_EQ(Snapshot(*e), before);
  EXPECT_EQ(e->modifiedCount, 2);
}

// The label of exactly one point, line or circle can be read and changed.
TEST_F(DisplayCommandsTest, LabelChangeNeedsExactlyOneLabelledObject) {
  struct Case {
    std::vector<testfigure::Kind> selection;
    bool fits;
  };
  const Case cases[] = {
      {{{"point", model::otPoint, 0}}, true},
      {{{"line", model::otLine, 0}}, true},
      {{{"circle", model::otCircle, 0}}, true},
      {{{"plane", model::otPlane, 0}}, false},
      {{{"point", model::otPoint, 0}, {"point", model::otPoint, 1}}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection.size());
    Select(*e, c.selection);
    e->modifiedCount = 0;
    std::string text = "-", sub = "-";
    EXPECT_EQ(view::SelectedLabel(*e, text, sub), c.fits);
    EXPECT_EQ(text, c.fits ? "L" : "-");
    EXPECT_EQ(view::SetSelectedLabel(*e, "P", "2"), c.fits);
    EXPECT_EQ(e->modifiedCount, c.fits ? 1 : 0);
    if (c.fits) {
      view::SelectedLabel(*e, text, sub);
      EXPECT_EQ(text + sub, "P2");
      view::SetSelectedLabel(*e, "L", "0");
    }
  }
}

// Switching the projection recomputes the screen polygons of the faces at once and counts nothing.
TEST(DisplayProjection, SwitchingRecomputesTheScreenPolygons) {
  auto x = std::make_unique<Engine>();
  x->CreateFixedObjects();
  model::testing::LoggedFigure fig(*x);
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 4, 0, 0);
  fig.Point("C", 0, 0, 4);
  fig.Face("面0", {"A", "B", "C"});
  view::SetProjection(*x, model::pjOblique);
  const auto oblique = x->mianPool[0]->screenXY;
  view::SetProjection(*x, model::pjIsometric);
  EXPECT_EQ(x->projection, model::pjIsometric);
  EXPECT_NE(x->mianPool[0]->screenXY, oblique);
  view::SetProjection(*x, model::pjOblique);
  EXPECT_EQ(x->mianPool[0]->screenXY, oblique);
  EXPECT_EQ(x->modifiedCount, 0);
}

// The texts of the tool-bar boxes.
TEST(DisplayBoxTexts, LineWidthIsAWholeNumberFromOneToTen) {
  for (const char* bad : {"0", "11", "abc", "3.5", "", "-1", " 2"}) {
    int width = 99;
    EXPECT_FALSE(view::LineWidthFromText(bad, width)) << bad;
    EXPECT_EQ(width, 99);
  }
  for (int i = 1; i <= 10; ++i) {
    int width = 0;
    EXPECT_TRUE(view::LineWidthFromText(std::to_string(i), width));
    EXPECT_EQ(width, i);
  }
}

TEST(DisplayBoxTexts, FormsComeFromTheBoxTexts) {
  EXPECT_EQ(view::LineFormFromText("自动"), model::lfAuto);
  EXPECT_EQ(view::LineFormFromText("虚线(点)"), model::lfDot);
  EXPECT_EQ(view::LineFormFromText("虚线(点点划)"), model::lfDashDotDot);
  EXPECT_EQ(view::LineFormFromText("虚线-点"), -1);  // a menu caption, not a box text
  EXPECT_EQ(view::PointFormFromText("实心点"), model::pfSolid);
  EXPECT_EQ(view::PointFormFromText("实心"), -1);
}

// 规则/粗体/斜体/粗斜体 replace the weight and keep underline and strikeout; the toggles flip one
// attribute and keep the rest.
TEST(DisplayFontStyles, WeightAndTogglesCombine) {
  using namespace model;
  struct Case {
    FontStyles current, weight, expected;
  };
  const Case weights[] = {
      {fsUnderline | fsStrikeOut, fsBold, fsUnderline | fsStrikeOut | fsBold},
      {fsBold | fsItalic | fsUnderline, 0, fsUnderline},
      {fsBold, fsItalic, fsItalic},
      {0, fsBold | fsItalic, fsBold | fsItalic},
  };
  for (const Case& c : weights) EXPECT_EQ(view::WithWeight(c.current, c.weight), c.expected);
  EXPECT_EQ(view::Toggled(fsBold | fsStrikeOut, fsUnderline), fsBold | fsStrikeOut | fsUnderline);
  EXPECT_EQ(view::Toggled(fsItalic | fsUnderline, fsUnderline), fsItalic);
}
