// Faces filled onto the main view: a lone face by one polygon fill, several through the back
// buffer with the face nearest the viewer showing where they overlap.
#include "view/faces.h"

#include <gtest/gtest.h>

#include <initializer_list>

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
