// Generated text boxes: where they go, how big they are, and the room they need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/gui_environment.h"
#include "behaviour/devices.h"
#include "model/engine.h"
#include "model/reset.h"
#include "platform/draw/canvas.h"

namespace {

using model::Engine;

// Keeps every message text in call order, so a test can check both the wording and how many were
// sent.
class RecordingEngine : public Engine {
 public:
  std::vector<std::string> messages;
  void Message(const std::string& text) override { messages.push_back(text); }
};

TEST(Placement, GoesDownThenWrapsToANewColumnAtTheViewsBottom) {
  Engine e;
  e.viewHeight = 100;
  e.nextDeviceX = 10;
  e.nextDeviceY = 10;
  // 40 and 70 still leave 30 pixels; the next step would end below the view.
  std::vector<std::pair<int, int>> seen;
  // The position is read after each advance, so the start (10, 10) is not in the list; the third
  // step moves x on by 100 and puts y back to 10.
  for (int i = 0; i < 4; ++i) {
    behaviour::AdvancePlacement(e);
    seen.emplace_back(e.nextDeviceX, e.nextDeviceY);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 40}, {10, 70}, {110, 10}, {110, 40}}));
}

TEST(BoundTextBox, SitsAtThePlacementPointSizedToItsTextAndIsLogged) {
  RecordingEngine e;
  e.CreateFixedObjects();
  model::clearqj(e);
  draw::TBitmap view(800, 600);
  e.mainView.bitmap = &view;
  e.mainView.width = 800;
  e.mainView.height = 600;
  e.nextDeviceX = 10;
  e.nextDeviceY = 40;
  // Setup may already have logged entries, so the checks below count from here, not from zero.
  const int logBefore = e.buildLogCount;

  const int slot = behaviour::AddBoundTextBox(e, 3, "(a)线A长度=?厘米", "(a)线A长度=5.66厘米");
  // Stops the test before the pool entry is dereferenced if no box was made.
  ASSERT_EQ(slot, 0);
  ASSERT_EQ(e.fxblCount, 1);
  const Engine::fxbl& d = *e.fxblPool[0];
  EXPECT_EQ(d.kind, model::dkTextBox);
  // The 3 passed in is stored as 200 + 3.
  EXPECT_EQ(d.boundVar, 203);
  EXPECT_EQ(d.textTemplate, "(a)线A长度=?厘米");
  EXPECT_EQ(d.text, "(a)线A长度=5.66厘米");
  // Text extents depend on the canvas font, so the engine's device font is set before measuring
  // the expected size.
  view.Canvas().Font.Name = e.deviceFontName;
  view.Canvas().Font.Size = e.deviceFontSize;
  view.Canvas().Font.Style = e.deviceFontStyle;
  EXPECT_EQ(d.left, 10.0f);
  EXPECT_EQ(d.top, 40.0f);
  EXPECT_EQ(d.right, 10.0f + static_cast<float>(view.Canvas().TextWidth(d.text)));
  EXPECT_EQ(d.bottom, 40.0f + static_cast<float>(view.Canvas().TextHeight(d.text)));
  // Without this, a text measured as zero wide would still satisfy the equality above.
  EXPECT_GT(d.right, d.left);
  // The box keeps top 40, while the placement point has moved on by 30 for the next one.
  EXPECT_EQ(e.nextDeviceY, 70);
  ASSERT_EQ(e.buildLogCount, logBefore + 1);
  EXPECT_EQ(e.BuildLog[static_cast<size_t>(logBefore)].drawType, model::otDevice);
  EXPECT_EQ(e.BuildLog[static_cast<size_t>(logBefore)].slot, 0);
}

TEST(Room, AFullLogOrDeviceTableRefusesWithOneMessage) {
  RecordingEngine e;
  e.CreateFixedObjects();
  model::clearqj(e);
  EXPECT_TRUE(behaviour::HasRoomFor(e, 5, 5, 5));
  EXPECT_TRUE(e.messages.empty());

  // Leaves four free log entries, one short of five.
  e.buildLogCount = model::kLogCapacity - 4;
  EXPECT_FALSE(behaviour::HasRoomFor(e, 5, 5, 5));
  EXPECT_EQ(e.messages, std::vector<std::string>{"器件用完了"});

  // Emptying the log leaves the device count as the cause of the second refusal, and clearing the
  // messages lets the size check count that refusal alone.
  e.buildLogCount = 0;
  e.messages.clear();
  e.fxblCount = 997;
  EXPECT_FALSE(behaviour::HasRoomFor(e, 5, 0, 5));
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_EQ(e.fxblCount, 997);
}

}  // namespace
