// The family start menu: the three buttons of its picture, the programs they start, the cursor over
// them, and the credits window.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../support/gui_environment.h"
#include "platform/core/paths.h"
#include "platform/testing/test_host.h"
#include "utilities/familymenu/menu_forms.h"

using namespace forms;

namespace {

constexpr const char* kFolder = "/opt/家族";
const std::string kSibling = "/opt/家族/plenar";
const std::string kEditor = "/opt/家族/立体几何/Tavo3d";

// The menu as the program makes it: the menu window created in the program's folder, and the
// credits window it shows.
class FamilyMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetAppDir(kFolder);
    menu.Form2 = &credits;
    menu.DoCreate();
  }

  std::vector<std::string> Started() const {
    std::vector<std::string> programs;
    for (const auto& start : host.ProgramStarts) {
      EXPECT_TRUE(start.Args.empty()) << start.Program;
      programs.push_back(start.Program);
    }
    return programs;
  }

  testhost::TestHost host;
  TForm1 menu{nullptr};
  TForm2 credits{nullptr};
};

}  // namespace

// Every press, with either mouse button, acts on the first button whose pixels (bounds included)
// hold the point; elsewhere it does nothing.
TEST_F(FamilyMenuTest, PressOnAButtonActsOnThatButtonOnly) {
  enum Outcome { Nothing, Credits, Sibling, Editor };
  struct Case {
    int x, y;
    Outcome outcome;
  };
  const Case cases[] = {
      {25, 454, Credits}, {94, 477, Credits}, {24, 454, Nothing}, {95, 477, Nothing},   {25, 453, Nothing},
      {94, 478, Nothing}, {598, 231, Sibling}, {755, 184, Sibling}, {598, 183, Nothing}, {598, 232, Nothing},
      {598, 268, Nothing}, {755, 269, Editor}, {598, 315, Editor},  {755, 316, Nothing}, {756, 300, Nothing},
      {597, 300, Nothing}, {400, 250, Nothing},
  };
  for (TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") button " << button);
      host.ProgramStarts.clear();
      host.ModalForms.clear();
      if (c.outcome == Credits) host.ExpectModal<TForm2>([](TForm2&) {});
      menu.Image1->MouseDown(button, 0, c.x, c.y);
      EXPECT_EQ(host.ModalForms, c.outcome == Credits ? std::vector<std::string>{"Form2"}
                                                      : std::vector<std::string>{});
      const std::vector<std::string> expected = c.outcome == Sibling  ? std::vector<std::string>{kSibling}
                                                : c.outcome == Editor ? std::vector<std::string>{kEditor}
                                                                      : std::vector<std::string>{};
      EXPECT_EQ(Started(), expected);
    }
  }
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_TRUE(host.Messages.empty());
}

// The programs lie below the folder the menu was created in, are started from their paths with no
// arguments, and start again at every press: the menu stays as it is.
TEST_F(FamilyMenuTest, StartsTheProgramsBelowItsFolderEveryTime) {
  core::SetAppDir("/elsewhere");  // the folder is taken once, when the menu is created
  menu.Image1->MouseDown(mbLeft, 0, 700, 300);
  menu.Image1->MouseDown(mbLeft, 0, 700, 200);
  menu.Image1->MouseDown(mbLeft, 0, 700, 300);
  EXPECT_EQ(Started(), (std::vector<std::string>{kEditor, kSibling, kEditor}));
  EXPECT_EQ(menu.ModalResult, mrNone);
}

// A program that is not there (the start fails) is passed over in silence.
TEST_F(FamilyMenuTest, MissingProgramIsSilent) {
  host.StartProgramResult = false;
  menu.Image1->MouseDown(mbLeft, 0, 600, 200);
  menu.Image1->MouseDown(mbLeft, 0, 600, 300);
  EXPECT_EQ(Started(), (std::vector<std::string>{kSibling, kEditor}));
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_TRUE(host.ModalForms.empty());
  EXPECT_EQ(host.Beeps, 0);
}

// The pointing hand exactly over the buttons, the arrow everywhere else, whatever came before.
TEST_F(FamilyMenuTest, HandCursorExactlyOverTheButtons) {
  struct Case {
    int x, y;
    TCursor cursor;
  };
  const Case cases[] = {
      {600, 300, crHandPoint}, {600, 250, crArrow}, {25, 454, crHandPoint}, {24, 454, crArrow},
      {755, 184, crHandPoint}, {755, 232, crArrow}, {94, 477, crHandPoint}, {0, 0, crArrow},
  };
  for (const Case& c : cases) {
    menu.Image1->MouseMove(0, c.x, c.y);
    EXPECT_EQ(menu.Image1->Cursor, c.cursor) << "(" << c.x << ", " << c.y << ")";
  }
}

// A press with any button anywhere on the credits picture closes it and ends its modal showing.
TEST_F(FamilyMenuTest, PressOnTheCreditsClosesThem) {
  struct Case {
    TMouseButton button;
    int x, y;
  };
  for (const Case& c : {Case{mbLeft, 0, 0}, Case{mbRight, 799, 499}, Case{mbMiddle, 400, 250}}) {
    host.ExpectModal<TForm2>([&c](TForm2& f) {
      EXPECT_EQ(f.ModalResult, mrNone);
      f.Image1->MouseDown(c.button, 0, c.x, c.y);
      EXPECT_NE(f.ModalResult, mrNone);  // ended by the press, not by the end of the script
    });
    menu.Image1->MouseDown(mbLeft, 0, 50, 460);
    EXPECT_FALSE(credits.Visible);
  }
  EXPECT_EQ(host.ModalForms.size(), 3u);
  EXPECT_TRUE(host.Failures.empty());
}

// The buttons of the menu picture are drawn on the pixels that answer a press: each button's frame
// runs along its region's bounds, and the pixels just outside are the background's.
TEST_F(FamilyMenuTest, PictureButtonsCoverTheirRegions) {
  const draw::TCanvas& c = menu.Image1->Picture.Canvas();
  ASSERT_EQ(menu.Image1->Picture.Width(), 800);
  ASSERT_EQ(menu.Image1->Picture.Height(), 500);
  struct Box {
    int left, top, right, bottom;
  };
  for (const Box& b : {Box{25, 454, 94, 477}, Box{598, 184, 755, 231}, Box{598, 269, 755, 315}}) {
    SCOPED_TRACE(testing::Message() << "button at " << b.left << ", " << b.top);
    const draw::TColor frame = c.Pixel(b.left, b.top);
    for (auto [x, y] : {std::pair{b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}})
      EXPECT_EQ(c.Pixel(x, y), frame) << x << ", " << y;
    for (auto [x, y, inX, inY] : {std::tuple{b.left - 1, b.top, b.left, b.top}, {b.right + 1, b.bottom, b.right, b.bottom},
                                  {b.left, b.top - 1, b.left, b.top}, {b.right, b.bottom + 1, b.right, b.bottom}})
      EXPECT_NE(c.Pixel(x, y), c.Pixel(inX, inY)) << x << ", " << y;
  }
}
