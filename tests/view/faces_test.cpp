// Faces filled onto the main view: a lone face by one polygon fill, several through the back
// buffer with the face nearest the viewer showing where they overlap.
#include "view/faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "scene_fixture.h"

namespace view {
namespace {

using draw::TColor;
using model::pjIsometric;
using model::pjOblique;
using testing::SavePicture;
using testing::SceneTest;

// A grey that the RGB565 buffer keeps exactly, so that the background looks the same inside and
// outside the copied box.
constexpr TColor kBack = draw::Expand565(draw::ColorTo565(draw::RGB(200, 200, 200)));
constexpr TColor kRed = draw::RGB(255, 0, 0);
constexpr TColor kGreen = draw::RGB(0, 255, 0);

// What a face colour looks like after the trip through the RGB565 buffer.
TColor Via565(TColor c) { return draw::Expand565(draw::ColorTo565(c)); }

class FacesTest : public SceneTest {
 protected:
  FacesTest() { e.backColor = kBack; }

  // A face parallel to the x-z plane at depth y, over x0..x1 and z0..z1.
  model::Engine::mian& Rect(const std::string& name, float x0, float x1, float y, float z0, float z1,
                            TColor c) {
    const std::string n[4] = {name + "1", name + "2", name + "3", name + "4"};
    Point(n[0], x0, y, z0);
    Point(n[1], x1, y, z0);
    Point(n[2], x1, y, z1);
    Point(n[3], x0, y, z1);
    return Face(name, {n[0].c_str(), n[1].c_str(), n[2].c_str(), n[3].c_str()}, c);
  }

  // Clears the main view to the background, fills the faces, and writes a picture to look at.
  void Fill(const char* picture = nullptr) {
    Recalc();
    main.Canvas().Brush = {kBack, draw::bsSolid};
    main.Canvas().FillRect(0, 0, main.Width(), main.Height());
    DrawMian(e);
    if (picture) SavePicture(main, picture);
  }

  // The pixel of the model point (x, y, z).
  TColor At(float x, float y, float z) const {
    float sx, sy;
    Screen(x, y, z, sx, sy);
    return Px(static_cast<int>(sx), static_cast<int>(sy));
  }
};

TEST_F(FacesTest, NoFillableFaceLeavesTheViewAsCleared) {
  Rect("甲", 0, 5, 0, 0, 5, kRed).filled = 0;
  Rect("乙", 0, 5, 2, 0, 5, kGreen).visible = 0;
  Fill();
  EXPECT_EQ(Count(main, kBack, 0, 0, 800, 600), 800 * 600);
}

TEST_F(FacesTest, LoneFaceIsFilledInItsColourAndNothingElse) {
  Rect("甲", 0, 5, 0, 0, 5, kRed);
  Fill("v2_faces_lone.png");
  // The square covers x 400..500 and y 200..300 on screen (oblique, face at y = 0).
  EXPECT_EQ(At(2.5f, 0, 2.5f), kRed);
  EXPECT_EQ(Px(399, 250), kBack);
  EXPECT_EQ(Px(501, 250), kBack);
  EXPECT_EQ(Px(450, 199), kBack);
  EXPECT_EQ(Count(main, kRed, 0, 0, 800, 600), 100 * 100);
}

// Two squares at different depths, the nearer one in the first or the second slot, in both
// projections: where their images overlap the nearer shows, elsewhere each shows its own colour.
struct OverlapCase {
  int projection;
  bool nearFirst;
};

class OverlapTest : public FacesTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, NearerFaceShowsWhereTwoFacesOverlap) {
  const OverlapCase c = GetParam();
  e.projection = c.projection;
  // Toward the viewer: -y in the oblique projection, +y (with +x, +z) in the isometric one. The
  // near square is also moved across the view so that the images only partly overlap.
  const float nearY = c.projection == pjOblique ? -2.0f : 2.0f;
  const float nearZ = c.projection == pjOblique ? 2.0f : 0.0f;
  if (c.nearFirst) Rect("近", 2, 7, nearY, nearZ, nearZ + 5, kGreen);
  Rect("远", 0, 5, 0, 0, 5, kRed);
  if (!c.nearFirst) Rect("近", 2, 7, nearY, nearZ, nearZ + 5, kGreen);
  Fill(c.projection == pjOblique && c.nearFirst ? "v2_faces_overlap.png" : nullptr);

  EXPECT_EQ(At(4.5f, nearY, nearZ + 2.5f), Via565(kGreen)) << "overlap";
  EXPECT_EQ(At(6.5f, nearY, nearZ + 0.5f), Via565(kGreen)) << "near face alone";
  EXPECT_EQ(At(0.5f, 0, 4.5f), Via565(kRed)) << "far face alone";
  EXPECT_EQ(Px(5, 5), kBack);
  EXPECT_EQ(Count(main, Via565(kRed), 0, 0, 800, 600) + Count(main, Via565(kGreen), 0, 0, 800, 600) +
                Count(main, kBack, 0, 0, 800, 600),
            800 * 600);
}

INSTANTIATE_TEST_SUITE_P(Projections, OverlapTest,
                         ::testing::Values(OverlapCase{pjOblique, true}, OverlapCase{pjOblique, false},
                                           OverlapCase{pjIsometric, true}, OverlapCase{pjIsometric, false}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                           return std::string(info.param.projection == pjOblique ? "Oblique" : "Isometric") +
                                  (info.param.nearFirst ? "NearFirst" : "NearSecond");
                         });

// A square in the plane y = 0 and one in y = 0.8x - 2, which passes through it at x = 2.5: left of
// that line the tilted face is nearer (oblique, smaller y), right of it the upright one.
TEST_F(FacesTest, CrossingFacesSwapWhereTheyCross) {
  Rect("直", 0, 5, 0, 0, 5, kRed);
  Point("斜1", 0, -2, 0);
  Point("斜2", 5, 2, 0);
  Point("斜3", 5, 2, 5);
  Point("斜4", 0, -2, 5);
  Face("斜", {"斜1", "斜2", "斜3", "斜4"}, kGreen);
  Fill("v2_faces_crossing.png");
  // On screen row 250 the crossing lies at column 450 (x = 2.5 on the upright face).
  for (int x = 405; x < 448; ++x) EXPECT_EQ(Px(x, 250), Via565(kGreen)) << x;
  for (int x = 452; x < 498; ++x) EXPECT_EQ(Px(x, 250), Via565(kRed)) << x;
}

// Faces far larger than the view, a document's view width far beyond the picture, and a back
// buffer smaller than the view: every write stays inside the buffer and the picture.
TEST_F(FacesTest, WritesStayInsideTheBufferWhateverTheViewSizeSays) {
  struct Case {
    int viewWidth;
    int bufferWidth, bufferHeight;
  };
  for (const Case c : {Case{100000, 800, 600}, Case{800, 120, 90}, Case{-5, 800, 600}}) {
    SCOPED_TRACE(c.viewWidth);
    auto fresh = std::make_unique<model::Engine>();
    model::Engine& en = *fresh;
    model::testing::LoggedFigure f(en);
    draw::TBitmap565 buffer(c.bufferWidth, c.bufferHeight);
    en.mainView = {&main, 800, 600};
    en.backBuffer = &buffer;
    en.viewWidth = c.viewWidth;
    en.backColor = kBack;
    // Two overlapping faces from far left to far right of the view.
    for (const char* n : {"甲", "乙"}) {
      const float y = std::string(n) == "甲" ? 0.0f : -1.0f;
      const std::string p = n;
      f.Point(p + "1", -60, y, -5);
      f.Point(p + "2", 60, y, -5);
      f.Point(p + "3", 60, y, 5);
      f.Point(p + "4", -60, y, 5);
      model::Engine::mian& m =
          f.Face(p, {(p + "1").c_str(), (p + "2").c_str(), (p + "3").c_str(), (p + "4").c_str()});
      m.filled = 1;
      Paint(m, p == "甲" ? kRed : kGreen);
    }
    model::RecalcModel(en, 1);
    main.Canvas().Brush = {kBack, draw::bsSolid};
    main.Canvas().FillRect(0, 0, 800, 600);
    EXPECT_NO_THROW(DrawMian(en));
    if (c.bufferWidth == 800 && c.viewWidth > 0) {
      // The nearer face covers the whole width of the rows it spans.
      EXPECT_EQ(Px(0, 300), Via565(kGreen));
      EXPECT_EQ(Px(799, 300), Via565(kGreen));
    } else if (c.bufferWidth < 800) {
      // Only what the buffer holds reaches the picture: 120 columns from column 0 and 90 rows from
      // the box's top row 200.
      EXPECT_EQ(Px(100, 250), Via565(kGreen));
      EXPECT_EQ(Px(400, 250), kBack);
      EXPECT_EQ(Px(100, 350), kBack);
    } else {
      // A view no wider than nothing takes no pixel.
      EXPECT_EQ(Count(main, kBack, 0, 0, 800, 600), 800 * 600);
    }
  }
}

}  // namespace
}  // namespace view

namespace view {
namespace {

// Distance from (px, py) to a polygon: 0 inside (even-odd), else the distance to its nearest edge.
float DistanceToPolygon(const model::Engine::mian& m, float px, float py) {
  const int n = m.polyCount;
  bool inside = false;
  float best = 1e30f;
  for (int j = 0, k = n - 1; j < n; k = j++) {
    const float xj = m.screenXY[2 * j], yj = m.screenXY[2 * j + 1];
    const float xk = m.screenXY[2 * k], yk = m.screenXY[2 * k + 1];
    if ((yj > py) != (yk > py) && px < (xk - xj) * (py - yj) / (yk - yj) + xj) inside = !inside;
    const float dx = xk - xj, dy = yk - yj, len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - xj) * dx + (py - yj) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, std::hypot(px - (xj + t * dx), py - (yj + t * dy)));
  }
  return inside ? 0 : best;
}

// A closed box: six filled faces that touch along their edges, each in its own colour. Its
// corners are chosen so that in each projection the front face's top edge and the top face's front
// edge are level on screen and lie exactly on a scan line, together with their shared corners; no
// face may paint a pixel outside its own polygon (a pixel stands for its top-left corner, and
// crossings are truncated, so one pixel of slack).
class ClosedCubeTest : public FacesTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClosedCubeTest, TouchingFacesPaintOnlyInsideTheirOwnPolygons) {
  e.projection = GetParam();
  const char* names[8] = {"A", "B", "C", "D", "A1", "B1", "C1", "D1"};
  // Oblique: a cube whose front face lies in y = 0, so its top edge projects onto row 200.
  // Isometric: a prism standing on the parallelogram (5, 0), (0, 5), (-3, 3), (2, -2), whose edges
  // along (-1, 1, 0) project level, the top front edge onto row 250.
  const float oblique[8][3] = {{-5, 0, -5}, {5, 0, -5}, {5, 10, -5}, {-5, 10, -5},
                               {-5, 0, 5},  {5, 0, 5},  {5, 10, 5},  {-5, 10, 5}};
  const float isometric[8][3] = {{5, 0, -5}, {0, 5, -5}, {-3, 3, -5}, {2, -2, -5},
                                 {5, 0, 5},  {0, 5, 5},  {-3, 3, 5},  {2, -2, 5}};
  const auto& corners = GetParam() == pjOblique ? oblique : isometric;
  for (int i = 0; i < 8; ++i) Point(names[i], corners[i][0], corners[i][1], corners[i][2]);
  const TColor colors[6] = {draw::RGB(248, 0, 0),   draw::RGB(0, 252, 0),   draw::RGB(0, 0, 248),
                            draw::RGB(248, 252, 0), draw::RGB(0, 252, 248), draw::RGB(248, 0, 248)};
  const std::initializer_list<std::string> faces[6] = {
      {"A", "B", "B1", "A1"}, {"B", "C", "C1", "B1"}, {"C", "D", "D1", "C1"},
      {"D", "A", "A1", "D1"}, {"A", "B", "C", "D"},   {"A1", "B1", "C1", "D1"}};
  std::vector<model::Engine::mian*> records;
  for (int i = 0; i < 6; ++i) records.push_back(&Face("面" + std::to_string(i), faces[i], colors[i]));
  Fill(GetParam() == pjOblique ? "v9_closed_cube_oblique.png" : "v9_closed_cube_isometric.png");

  for (int i = 0; i < 6; ++i) {
    int outside = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (Px(x, y) == Via565(colors[i]) &&
            DistanceToPolygon(*records[i], static_cast<float>(x), static_cast<float>(y)) > 1.0f &&
            ++outside <= 3)
          ADD_FAILURE() << "face " << i << " paints (" << x << ", " << y << ")";
    EXPECT_EQ(outside, 0) << "face " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Projections, ClosedCubeTest, ::testing::Values(pjOblique, pjIsometric),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == pjOblique ? "Oblique" : "Isometric");
                         });

}  // namespace
}  // namespace view
