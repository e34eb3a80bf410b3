// Whole-scene pictures pinned pixel for pixel: each figure is recomputed and redrawn in both
// projections, and the pixels of the main view and of each side view are compared, as FNV-1a 64
// hashes, with the values the drawing code gave when they were recorded. Any change to the
// drawing (faces, hidden lines, solids, labels, marks, side views) that moves one pixel fails here;
// a deliberate change of the pictures records new values (the failure message prints them).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "courseware_figure.h"
#include "scene_fixture.h"
#include "view/scene.h"

namespace view {
namespace {

using testing::SavePicture;
using testing::SceneTest;

// FNV-1a 64 over the pixel words of every row, low byte first.
uint64_t PixelHash(const draw::TBitmap& bmp) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (int y = 0; y < bmp.Height(); ++y) {
    const uint32_t* row = bmp.ScanLine(y);
    for (int x = 0; x < bmp.Width(); ++x)
      for (int k = 0; k < 4; ++k) {
        h ^= (row[x] >> (8 * k)) & 0xFFu;
        h *= 0x100000001b3ull;
      }
  }
  return h;
}

std::string Hex(uint64_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, v);
  return text;
}

// A closed cube of six filled faces, each its own colour, its twelve edges in the automatic form,
// with the top face and one corner selected (the face's hatch mark, the ring, the tripod).
void BuildClosedCube(model::Engine& e) {
  model::testing::LoggedFigure fig(e);
  const char* names[8] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  const float corners[8][3] = {{-4, -3, -2}, {5, -3, -2}, {5, 6, -2}, {-4, 6, -2},
                               {-4, -3, 7},  {5, -3, 7},  {5, 6, 7},  {-4, 6, 7}};
  for (int i = 0; i < 8; ++i) {
    model::Engine::dot& d = fig.Point(names[i], corners[i][0], corners[i][1], corners[i][2]);
    testing::SetColor(d, draw::RGB(0, 0, 160));
  }
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (int i = 0; i < 12; ++i) {
    model::Engine::line& l = fig.Line("棱" + std::to_string(i), names[edges[i][0]], names[edges[i][1]]);
    l.width = 1;
    l.lineForm = model::lfAuto;
  }
  struct Side {
    const char* name;
    int v[4];
    draw::TColor color;
  };
  const Side sides[6] = {
      {"底", {0, 1, 2, 3}, draw::RGB(255, 200, 200)}, {"顶", {4, 5, 6, 7}, draw::RGB(200, 255, 200)},
      {"前", {0, 1, 5, 4}, draw::RGB(200, 200, 255)}, {"后", {3, 2, 6, 7}, draw::RGB(255, 255, 150)},
      {"左", {0, 3, 7, 4}, draw::RGB(150, 255, 255)}, {"右", {1, 2, 6, 5}, draw::RGB(255, 150, 255)}};
  for (const Side& s : sides) {
    model::Engine::mian& m = fig.Face(s.name, {names[s.v[0]], names[s.v[1]], names[s.v[2]], names[s.v[3]]});
    m.filled = 1;
    testing::SetColor(m, s.color);
  }
  e.selList[e.selCount++] = {model::otPlane, e.mianCount - 5};  // the top face
  e.selList[e.selCount++] = {model::otPoint, e.dotCount - 2};   // corner G
}

struct Case {
  const char* name;
  int figure;  // 0 typical, 1 heavy, 2 closed cube
  int projection;
  uint64_t main;
  uint64_t side[3];
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class RenderIdentityTest : public SceneTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RenderIdentityTest, PixelsMatchTheRecordedPictures) {
  const Case& c = GetParam();
  e.showAxes = 1;  // the coordinate system and its letters as well
  e.projection = c.projection;
  switch (c.figure) {
    case 0:
      testing::BuildCourseware(e);
      break;
    case 1:
      testing::BuildHeavyCourseware(e);
      break;
    default:
      BuildClosedCube(e);
      break;
  }
  // Two updates, as a player's clock ticks: the second must give the same pictures as the first.
  for (int update = 0; update < 2; ++update) {
    SCOPED_TRACE("update " + std::to_string(update + 1));
    Recalc();
    ReDraw(e);
    SavePicture(main, std::string(c.name) + ".png");
    EXPECT_EQ(Hex(PixelHash(main)), Hex(c.main)) << "main view";
    for (int v = 0; v < 3; ++v) EXPECT_EQ(Hex(PixelHash(side[v])), Hex(c.side[v])) << "side view " << v;
  }
}

constexpr int kOblique = model::pjOblique, kIsometric = model::pjIsometric;

// Recorded from the drawing code with the offscreen platform and the program folder's fonts.conf;
// the side views do not depend on the projection.
// clang-format off
const Case kCases[] = {
  {"TypicalOblique",   0, kOblique,   0x1b7f13718b9f228dull, {0x4bed6d559ae82f6cull, 0x6df545111db37055ull, 0x04f779d989c6ff6cull}},
  {"TypicalIsometric", 0, kIsometric, 0xaf35585f31659d68ull, {0x4bed6d559ae82f6cull, 0x6df545111db37055ull, 0x04f779d989c6ff6cull}},
  {"HeavyOblique",     1, kOblique,   0xb699e130e65339c6ull, {0x95be68d08b222e44ull, 0x5ab30cc26141ce7dull, 0x84e47ddd13a5be24ull}},
  {"HeavyIsometric",   1, kIsometric, 0xf83dabcbdb2ce744ull, {0x95be68d08b222e44ull, 0x5ab30cc26141ce7dull, 0x84e47ddd13a5be24ull}},
  {"CubeOblique",      2, kOblique,   0x85d298c5168914d1ull, {0x3c6c9ec6f2584ce1ull, 0x076527a01c0a846cull, 0x81e046ecbec110d5ull}},
  {"CubeIsometric",    2, kIsometric, 0xd93ca0bc111dee7eull, {0x3c6c9ec6f2584ce1ull, 0x076527a01c0a846cull, 0x81e046ecbec110d5ull}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Figures, RenderIdentityTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace view
