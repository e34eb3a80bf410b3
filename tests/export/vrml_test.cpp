// The VRML scene: whole files against golden copies, the number form, the bounds, the turn that
// lays circles into their planes, label texts (UTF-8, escapes), the objects left out, and an
// outside reader (tovrmlx3d of Debian's view3dscene) taking every file without a complaint.
#include "export/vrml.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editing/construction.h"
#include "editing/edit_commands.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/draw/types.h"
#include "view/display_commands.h"

namespace {

using model::Engine;

constexpr const char* kAddress = "https://tavo3d.example.org/";

class VrmlTest : public ::testing::Test {
 public:
  void SetUp() override {
    e->CreateFixedObjects();
    model::clearqj(*e);
  }

  // A free point made as the point tool makes it, with the current colour and label settings;
  // `more` changes the new record further.
  Engine::dot& Point(float x, float y, float z, const std::function<void(Engine::dot&)>& more = {}) {
    EXPECT_TRUE(editing::CreatePointWith(*e, [&](Engine::dot& d) {
      d.x = x, d.y = y, d.z = z;
      if (more) more(d);
    }));
    return *e->dotPool[static_cast<size_t>(e->dotCount - 1)];
  }
  // Runs a construction command on the points named (blank-separated, in click order).
  void Make(const std::string& names, const std::function<bool(Engine&)>& command) {
    ASSERT_TRUE(model::testing::SelectNames(*e, names)) << names;
    ASSERT_TRUE(command(*e)) << names;
  }
  static std::function<bool(Engine&)> Solid(int kind) {
    return [kind](Engine& en) { return editing::MakeSolid(en, kind); };
  }
  static std::function<bool(Engine&)> Line(int kind) {
    return [kind](Engine& en) { return editing::MakeLine(en, kind); };
  }
  static std::function<bool(Engine&)> Plane(bool filled) {
    return [filled](Engine& en) { return editing::MakePlane(en, filled); };
  }

  std::string Scene(int facePosition = 50, int solidPosition = 50) const {
    return exports::VrmlSceneText(*e, exports::VrmlTransparency(facePosition),
                                  exports::VrmlTransparency(solidPosition), kAddress);
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start) + "<no CR LF>");
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  static int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (const std::string& l : Lines(text)) n += l == line;
    return n;
  }
  static bool Has(const std::string& text, const std::string& line) { return Count(text, line) > 0; }

  // Compares with the golden file tests/fixtures/vrml/<name>; TAVO_WRITE_GOLDEN=1 writes it instead.
  static void ExpectGolden(const std::string& text, const std::string& name) {
    const std::string path = std::string(TAVO_FIXTURES) + "/vrml/" + name;
    if (const char* w = std::getenv("TAVO_WRITE_GOLDEN"); w && std::string(w) == "1") {
      ASSERT_TRUE(core::WriteFileReplacing(path, text));
      return;
    }
    std::string golden;
    ASSERT_TRUE(core::ReadFile(path, golden)) << path;
    EXPECT_EQ(text, golden) << name;
    const std::vector<std::string> a = Lines(text), b = Lines(golden);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i]) {
        ADD_FAILURE() << name << " line " << i + 1 << ": " << a[i] << " | golden: " << b[i];
        break;
      }
  }

  std::unique_ptr<Engine> e = std::make_unique<Engine>();
};

bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + static_cast<size_t>(n) > s.size()) return false;
    for (int k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

// tovrmlx3d reads the file and writes it out again; it exits 0 even when it cannot read the file,
// so anything it says on stderr is a failure.
void ExpectReadableByOutsideViewer(const std::string& text, const std::string& name) {
  if (!core::FileExists("/usr/bin/tovrmlx3d")) GTEST_SKIP() << "tovrmlx3d (Debian package view3dscene) is missing";
  const std::string path = core::PrivateTempDir() + "/" + name;
  ASSERT_TRUE(core::WriteFileReplacing(path, text));
  QProcess reader;
  reader.start("tovrmlx3d", {QString::fromStdString(path)});
  ASSERT_TRUE(reader.waitForFinished(60000)) << "tovrmlx3d did not run";
  EXPECT_EQ(reader.exitCode(), 0);
  EXPECT_EQ(reader.readAllStandardError().toStdString(), "") << name;
  EXPECT_NE(reader.readAllStandardOutput().indexOf("Transform"), -1) << name;
  core::RemoveFile(path);
}

// A whole file: equal to its golden copy, valid UTF-8, and read by the outside viewer in silence.
void ExpectWholeFile(const std::string& text, const std::string& name) {
  VrmlTest::ExpectGolden(text, name);
  EXPECT_TRUE(IsUtf8(text)) << name;
  ExpectReadableByOutsideViewer(text, name);
}

// ---- whole files ------------------------------------------------------------------------------

// The empty figure: the head, six viewpoints at the origin, the light, the upright group and its
// closing lines, 55 in all.
TEST_F(VrmlTest, EmptyFigureIsTheFiftyFiveLinesOfTheFrame) {
  const std::string text = Scene();
  EXPECT_EQ(Lines(text).size(), 55u);
  ExpectWholeFile(text, "empty.wrl");
}

// A figure of every kind, built by the creating commands: labelled points (one with a Chinese
// label at size 12), a labelled segment in the automatic form, a filled and a transparent plane,
// a circle in an upright plane, a sphere, a cone, a cylinder and a frustum, in four colours.
class VrmlFigureTest : public VrmlTest {
 protected:
  void BuildEveryKind() {
    e->showLabels = 1;
    e->curColor = draw::RGB(255, 0, 0);
    Point(1, 2, 3);  // A
    e->curColor = draw::RGB(0, 128, 255);
    Point(5, 2, 3);   // B
    Point(1, 6, 3);   // C
    Point(1, 2, 7);   // D
    e->curColor = draw::RGB(64, 64, 64);
    Point(-2, -1, 0.5f, [](Engine::dot& d) {  // E, labelled 甲乙
      d.labelText = "甲乙";
      d.labelFontSize = 12;
    });
    e->curColor = draw::RGB(0, 0, 255);
    Make("A B", Line(model::lkSegment));
    Make("A B C", Plane(true));
    Make("A B D", Plane(false));
    Make("A B D", editing::MakeCircle);
    e->curColor = draw::RGB(0, 200, 100);
    Make("E A", editing::MakeSphere);
    Make("A D", Solid(model::skCone));
    Make("B C", Solid(model::skCylinder));
    Make("C D", Solid(model::skFrustum));
  }
};

// What the writer leaves out and what it turns: segments in all six line forms (only the
// automatic one becomes a cylinder, the others and their labels are left out), a labelled circle
// in a plane slanted to every axis plane, hidden objects of every kind (points, lines, circles and
// spheres are left out, a plane and a cone are written all the same), and a point, segment, circle
// and sphere left undefined when the segments of an intersection are pulled apart. Only the hidden
// point reaches x = -3, and the left viewpoint takes it in.
class VrmlFormsAndHiddenTest : public VrmlFigureTest {
 protected:
  // Hides the objects given as (type, slot), as 隐藏 does with the selection.
  void Hide(std::initializer_list<Engine::SelEntry> objects) {
    e->selCount = 0;
    for (const Engine::SelEntry& s : objects) e->selList[static_cast<size_t>(e->selCount++)] = s;
    view::HideSelection(*e);
  }
  std::string LineName(int slot) const { return e->linePool[static_cast<size_t>(slot)]->name; }

  void BuildFormsAndHidden() {
    e->showLabels = 1;
    e->curColor = draw::RGB(200, 0, 0);
    Point(2, 2, 2);  // A, the circle's centre
    Point(4, 3, 2);  // B, on the circle
    Point(2, 3, 4);  // C: the plane A B C has the normal (2, -4, 2)
    e->curColor = draw::RGB(0, 90, 160);
    Point(6, 0, 0);  // D
    Point(0, 6, 0);  // E
    Point(0, 0, 6);  // F
    // One segment per line form, in the order of the form box; lines 0 .. 5.
    const char* ends[] = {"A D", "A E", "A F", "D E", "E F", "F D"};
    for (int form = model::lfAuto; form <= model::lfDashDotDot; ++form) {
      e->curLineForm = form;
      Make(ends[form], Line(model::lkSegment));
    }
    e->curLineForm = model::lfAuto;
    e->curColor = draw::RGB(255, 128, 0);
    Make("A B C", editing::MakeCircle);  // circle 0, slanted

    // Hidden: point G, segment B C (line 6), circle 1, sphere 0, plane 0, cone 0.
    e->curColor = draw::RGB(0, 160, 0);
    Point(-3, 1, 0);  // G
    Make("B C", Line(model::lkSegment));
    Make("D E F", editing::MakeCircle);
    Make("F B", editing::MakeSphere);
    Make("D E F", Plane(false));
    Make("D F", Solid(model::skCone));
    Hide({{model::otPoint, 6}, {model::otLine, 6}, {model::otCircle, 1}, {model::otSphere, 0},
          {model::otPlane, 0}, {model::otSolid, 0}});

    // Undefined: X where segments H I (line 7) and J K (line 8) cross, the segment X A (line 9), the
    // circle about X (circle 2) and the sphere about X (sphere 1), once K is pulled back.
    e->curColor = draw::RGB(128, 0, 128);
    Point(0, -4, -1);  // H
    Point(4, -4, -1);  // I
    Point(2, -6, -1);  // J
    Point(2, -2, -1);  // K
    Make("H I", Line(model::lkSegment));
    Make("J K", Line(model::lkSegment));
    Make(LineName(7) + " " + LineName(8), editing::MakeIntersection);  // X
    const std::string x = e->dotPool[static_cast<size_t>(e->dotCount - 1)]->name;
    Make(x + " A", Line(model::lkSegment));
    Make(x + " A B", editing::MakeCircle);
    Make(x + " B", editing::MakeSphere);
    editing::SetPointCoordinates(*e, 10, {"2", "-5", "-1"});  // K: J K now ends short of H I

    ASSERT_EQ(e->dotPool[11]->defined, 0);
    ASSERT_EQ(e->linePool[9]->defined, 0);
    ASSERT_EQ(e->yuanPool[2]->defined, 0);
    ASSERT_EQ(e->qiuPool[1]->defined, 0);
    ASSERT_EQ(e->dotPool[6]->visible, 0);
    ASSERT_EQ(e->yuanzuiPool[0]->visible, 0);
  }
};

TEST_F(VrmlFormsAndHiddenTest, HiddenUndefinedAndStyledObjectsMatchTheGoldenFile) {
  BuildFormsAndHidden();
  const std::string text = Scene(40, 60);
  ExpectWholeFile(text, "forms_and_hidden.wrl");
}

TEST_F(VrmlFigureTest, EveryKindOfObjectMatchesTheGoldenFile) {
  BuildEveryKind();
  const std::string text = Scene(30, 50);
  ExpectWholeFile(text, "every_kind.wrl");
}

// The writer reads the model and changes nothing in it.
TEST_F(VrmlFigureTest, WritingLeavesTheModelAndItsCounterAlone) {
  BuildEveryKind();
  e->modifiedCount = 7;
  const std::string before = Scene();
  EXPECT_EQ(Scene(), before);
  EXPECT_EQ(e->modifiedCount, 7);
}

// ---- numbers ----------------------------------------------------------------------------------

// Each case: a small figure, the two bar positions, and lines the file must hold (and must not).
TEST_F(VrmlTest, NumbersAreWrittenInTheGeneralFifteenDigitForm) {
  struct Case {
    const char* what;
    std::function<void(VrmlTest&)> build;
    int face, solid;
    std::vector<std::string> lines, absent;
  };
  auto plane = [](bool filled, draw::TColor colour) {
    return [filled, colour](VrmlTest& t) {
      t.e->curColor = colour;
      t.Point(0, 0, 0), t.Point(4, 0, 0), t.Point(0, 4, 0);
      t.Make("A B C", Plane(filled));
    };
  };
  auto segment = [](float x1, float y1, float z1, float x2, float y2, float z2) {
    return [=](VrmlTest& t) {
      t.Point(x1, y1, z1), t.Point(x2, y2, z2);
      t.Make("A B", Line(model::lkSegment));
    };
  };
  auto point = [](float x, float y, float z) { return [=](VrmlTest& t) { t.Point(x, y, z); }; };
  const std::vector<Case> cases = {
      {"bar at 30, plane not filled", plane(false, draw::RGB(255, 0, 0)), 30, 50,
       {"transparency  0.300000011920929", "diffuseColor 1 0 0"}, {}},
      {"bar at 50", plane(false, draw::RGB(255, 0, 0)), 50, 50, {"transparency  0.5"}, {}},
      {"filled plane: colour 128, no transparency", plane(true, draw::RGB(0, 128, 255)), 30, 50,
       {"diffuseColor 0 0.501960784313725 1", "0 0.501960784313725 1"}, {"transparency  0.300000011920929"}},
      {"segment up the y axis: negative zero is 0", segment(0, 0, 0, 0, 8, 0), 50, 50,
       {"rotation 0 0 0 0", "translation 0,1,0", "height 2"}, {}},
      {"segment down the y axis: a half turn about x", segment(0, 8, 0, 0, 0, 0), 50, 50,
       {"rotation 1 0 0 3.14159274101257", "translation 0,1,0"}, {"rotation 0 0 0 3.14159274101257"}},
      {"segment along x: a quarter turn", segment(0, 0, 0, 4, 0, 0), 50, 50,
       {"rotation 0 0 -1 1.57079637050629", "translation 0.5,0,0", "height 1"}, {}},
      {"slanted segment: the scaled length from the unrounded differences of the scaled ends",
       segment(2.456f, 0.741f, 0, -1.815f, 0.777f, 0), 50, 50, {"height 1.06778800487518"},
       {"height 1.06778788566589"}},
      {"point at minus zero", [](VrmlTest& t) { t.Point(-0.0f, 1, -0.0f, [](Engine::dot& d) { d.labelShown = 1; }); }, 50, 50, {"translation 0,0.25,0", "translation 0.25 0.5 0.25"}, {}},
      {"tiny coordinate: exponent form", point(1e-6f, 0, 0), 50, 50, {"translation 2.49999999368811E-7,0,0"}, {}},
      {"huge coordinate: exponent form", point(4503599627370496.0f, 0, 0), 50, 50,
       {"translation 1.12589990684262E15,0,0", "position 4.5035996273705E15 0.0 0.0"}, {}},
      {"sphere at the bars' ends", [](VrmlTest& t) { t.Point(0, 0, 0), t.Point(0, 0, 2); t.Make("A B", editing::MakeSphere); },
       0, 100, {"transparency 1"}, {"transparency 0"}},
      {"point label at font size 10", [](VrmlTest& t) { t.Point(1, 2, 3, [](Engine::dot& d) { d.labelShown = 1; }); },
       50, 50, {"size 0.333333333333333", "diffuseColor 0.0313725490196078 0 0", "translation 0.5 0.75 1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e = std::make_unique<Engine>();
    SetUp();
    c.build(*this);
    const std::string text = Scene(c.face, c.solid);
    for (const std::string& l : c.lines) EXPECT_TRUE(Has(text, l)) << l;
    for (const std::string& l : c.absent) EXPECT_FALSE(Has(text, l)) << l;
    if (::testing::Test::HasFailure()) ADD_FAILURE() << text;
  }
}

TEST(VrmlTransparencyTest, BarPositionsBecomeSinglePrecisionFractions) {
  EXPECT_EQ(exports::VrmlTransparency(30), 0.3f);
  EXPECT_EQ(exports::VrmlTransparency(50), 0.5f);
  EXPECT_EQ(exports::VrmlTransparency(0), 0.0f);
  EXPECT_EQ(exports::VrmlTransparency(100), 1.0f);
}

// ---- bounds and what is left out -----------------------------------------------------------------

// Hidden points and lines in other forms are not written but widen the bounds (the viewpoints);
// values that are not finite never reach the file.
TEST_F(VrmlTest, BoundsTakeInEveryObjectShownOrNot) {
  Point(2, 3, 4);                                                  // A
  Point(-6, 1, 1, [](Engine::dot& d) { d.visible = 0; });          // B: hidden
  Point(1, -5, 2);                                                 // C
  e->curLineForm = model::lfDash;
  Point(1, 1, 9);                                                  // D
  Make("C D", Line(model::lkSegment));                             // dashed: not written
  Point(0, 0, 0);                                                  // E
  Point(12, 0, 0);                                                 // F
  Make("A E F", Plane(true));
  Point(0, 0, -3, [](Engine::dot& d) { d.visible = 0; });          // G: hidden
  Point(0, 0, 0);                                                  // H
  e->curLineForm = model::lfAuto;
  Make("G H", Solid(model::skCone));
  // After the last recomputation, so that only the bounds meet them.
  e->mianPool[0]->polyXYZ[4] = -8;  // y of the plane's second vertex
  e->dotPool[4]->x = std::numeric_limits<float>::quiet_NaN();  // E

  const exports::SceneBounds b = exports::VrmlBounds(*e);
  EXPECT_EQ(b.minX, -6);
  EXPECT_EQ(b.maxX, 12);
  EXPECT_EQ(b.minY, -8);
  EXPECT_EQ(b.maxY, 3);
  EXPECT_EQ(b.minZ, -3);
  EXPECT_EQ(b.maxZ, 9);

  const std::string text = Scene();
  EXPECT_TRUE(Has(text, "position 0.0 0.0 9"));
  EXPECT_TRUE(Has(text, "position -6 0.0 0.0"));
  EXPECT_TRUE(Has(text, "position 12 0.0 0.0"));
  EXPECT_TRUE(Has(text, "position 0.0 0.0 -3"));
  EXPECT_TRUE(Has(text, "position 0.0 3 0.0"));
  EXPECT_TRUE(Has(text, "position 0.0 -8 0.0"));
  EXPECT_FALSE(Has(text, "translation -1.5,0.25,0.25"));  // B hidden
  EXPECT_EQ(Count(text, "geometry Cylinder {"), 0);       // the dashed segment
  EXPECT_EQ(Count(text, "geometry Sphere {"), 5);         // A, C, D, F, H; not B, G (hidden), E
  EXPECT_EQ(Count(text, "geometry Cone {"), 1);           // a cone on hidden points is written
  EXPECT_EQ(Count(text, "geometry IndexedFaceSet{"), 1);  // the plane's own vertices stay finite
  EXPECT_EQ(text.find("NAN"), std::string::npos);
}

// Objects that would need NAN or INF, and objects whose named point is gone, are left out whole;
// the rest of the file stays readable.
TEST_F(VrmlTest, ObjectsWithoutADirectionOrAPointAreLeftOut) {
  Point(1, 1, 1);  // A
  Point(1, 1, 1);  // B, on A
  Point(3, 1, 1);  // C
  Point(1, 4, 1);  // D
  Make("A B", Line(model::lkSegment));
  Make("A B", Solid(model::skCone));
  Make("A B", Solid(model::skCylinder));
  Make("C D", Solid(model::skFrustum));
  Make("A C D", editing::MakeCircle);
  Make("A C", editing::MakeSphere);
  Point(std::numeric_limits<float>::infinity(), 0, 0);
  // After the last recomputation, so that only the writer meets them.
  e->yuanzuiPool[2]->radius1 = 0;
  e->yuanPool[0]->point1Name = "无此点";
  e->qiuPool[0]->point1Name = "无此点";
  const std::string text = Scene();
  for (const char* kind : {"geometry Cylinder {", "geometry Cone {", "geometry Extrusion{",
                           "geometry IndexedLineSet {"})
    EXPECT_EQ(Count(text, kind), 0) << kind;
  EXPECT_EQ(Count(text, "geometry Sphere {"), 4);  // the four finite points; the sphere is gone
  EXPECT_EQ(text.find("NAN"), std::string::npos);
  EXPECT_EQ(text.find("INF"), std::string::npos);
  ExpectReadableByOutsideViewer(text, "left_out.wrl");
}

// ---- circles and the turn about an axis ------------------------------------------------------------

// Rodrigues' formula in double precision: the reference for the single-precision turn.
exports::Vec3f Rodrigues(exports::Vec3f c, exports::Vec3f axis, exports::Vec3f p, double angle) {
  const double n = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  const double kx = axis.x / n, ky = axis.y / n, kz = axis.z / n;
  const double vx = p.x - c.x, vy = p.y - c.y, vz = p.z - c.z;
  const double cs = std::cos(angle), sn = std::sin(angle), dot = kx * vx + ky * vy + kz * vz;
  const double rx = vx * cs + (ky * vz - kz * vy) * sn + kx * dot * (1 - cs);
  const double ry = vy * cs + (kz * vx - kx * vz) * sn + ky * dot * (1 - cs);
  const double rz = vz * cs + (kx * vy - ky * vx) * sn + kz * dot * (1 - cs);
  return {float(rx + c.x), float(ry + c.y), float(rz + c.z)};
}

TEST(RotateAboutAxisTest, TurnsAsRodriguesFormulaDoes) {
  struct Case {
    const char* what;
    exports::Vec3f centre, axis, point;
    float angle;
    exports::Vec3f expected;  // where the turn must put the point (checked against Rodrigues too)
  };
  const float kHalfPi = 1.57079637f;
  const std::vector<Case> cases = {
      {"about z, a quarter turn", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, kHalfPi, {0, 1, 0}},
      {"about z through a centre", {1, 1, 5}, {0, 0, 2}, {2, 1, 7}, kHalfPi, {1, 2, 7}},
      {"near z", {0, 0, 0}, {0, 0.000001f, 1}, {0, 1, 0}, kHalfPi, {-1, 0, 0}},
      {"about x: the turn about x is left out", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kHalfPi, {0, 0, 1}},
      {"about -x", {0, 0, 0}, {-3, 0, 0}, {0, 1, 0}, kHalfPi, {0, 0, -1}},
      {"near x, within 0.00001", {0, 0, 0}, {1, 0.000005f, 0}, {0, 0, 1}, kHalfPi, {0, -1, 0}},
      {"about y", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, kHalfPi, {1, 0, 0}},
      {"about -y, half turn", {0, 0, 0}, {0, -1, 0}, {1, 0, 0}, 3.14159274f, {-1, 0, 0}},
      {"slanted axis, a third turn", {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, 2.09439516f, {0, 1, 0}},
      {"no turn", {3, 4, 5}, {2, -1, 7}, {-1, 2, 0.5f}, 0, {-1, 2, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const exports::Vec3f r = exports::RotateAboutAxis(c.centre, c.axis, c.point, c.angle);
    const exports::Vec3f ref = Rodrigues(c.centre, c.axis, c.point, c.angle);
    EXPECT_NEAR(r.x, c.expected.x, 2e-5);
    EXPECT_NEAR(r.y, c.expected.y, 2e-5);
    EXPECT_NEAR(r.z, c.expected.z, 2e-5);
    EXPECT_NEAR(r.x, ref.x, 2e-5);
    EXPECT_NEAR(r.y, ref.y, 2e-5);
    EXPECT_NEAR(r.z, ref.z, 2e-5);
  }
}

// The sixty points of a circle as the file writes them.
std::vector<std::array<double, 3>> CirclePoints(const std::string& text) {
  std::vector<std::array<double, 3>> points;
  std::istringstream in(text);
  std::string line;
  bool inPoints = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "point [") inPoints = true;
    else if (line == "]") inPoints = false;
    else if (inPoints) {
      std::array<double, 3> p{};
      std::istringstream(line) >> p[0] >> p[1] >> p[2];
      points.push_back(p);
    }
  }
  return points;
}

// A circle in a slanted plane lies in that plane at radius / 4 from its centre / 4; one in a
// horizontal plane is not turned and starts at centre + (radius, 0, 0), all divided by 4.
TEST_F(VrmlTest, CirclesLieInTheirOwnPlanes) {
  struct Case {
    const char* what;
    float p2[3], p3[3];
    bool horizontal;
  };
  const Case cases[] = {
      {"horizontal", {5, 2, 3}, {1, 7, 3}, true},
      {"upright, normal along y (no turn about x)", {5, 2, 3}, {1, 2, 9}, false},
      {"slanted", {4, 5, 3}, {1, 2, 8}, false},
      {"tilted every way", {3, 4, 6}, {-2, 5, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e = std::make_unique<Engine>();
    SetUp();
    Point(1, 2, 3);
    Point(c.p2[0], c.p2[1], c.p2[2]);
    Point(c.p3[0], c.p3[1], c.p3[2]);
    Make("A B C", editing::MakeCircle);
    const Engine::yuan& y = *e->yuanPool[0];
    const std::vector<std::array<double, 3>> pts = CirclePoints(Scene());
    ASSERT_EQ(pts.size(), 60u);
    const double n = std::sqrt(double(y.a) * y.a + double(y.b) * y.b + double(y.c) * y.c);
    const double r = y.radius / 4.0;
    for (const auto& p : pts) {
      const double dx = p[0] - 0.25, dy = p[1] - 0.5, dz = p[2] - 0.75;
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), r, 1e-5 * (1 + r));
      EXPECT_NEAR((dx * y.a + dy * y.b + dz * y.c) / n, 0, 1e-5 * (1 + r));
    }
    if (c.horizontal) {
      EXPECT_NEAR(pts[0][0], (1 + y.radius) / 4.0, 1e-7);
      EXPECT_EQ(pts[0][1], 0.5);
      EXPECT_EQ(pts[0][2], 0.75);
    }
  }
}

// ---- label texts --------------------------------------------------------------------------------

// Labels and the fixed texts are UTF-8; " and \ inside a label are escaped, while a GBK character
// whose second byte is "\" (昞 is 95 5C) is converted whole and gets no escape.
TEST_F(VrmlTest, LabelsAreUtf8WithQuotesAndBackslashesEscaped) {
  struct Case {
    std::string label, written;
  };
  const std::vector<Case> cases = {
      {"甲乙", "\"\xE7\x94\xB2\xE4\xB9\x99\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"昞", "\"\xE6\x98\x9E\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) {
    Point(0, 0, 0, [&](Engine::dot& d) {
      d.labelShown = 1;
      d.labelText = c.label;
    });
  }
  const std::string text = Scene();
  EXPECT_TRUE(IsUtf8(text));
  for (const Case& c : cases) EXPECT_TRUE(Has(text, c.written)) << c.written;
  const std::vector<std::string> lines = Lines(text);
  EXPECT_EQ(lines[1], "#\xE7\xAB\x8B\xE4\xBD\x93\xE5\x87\xA0\xE4\xBD\x95-" + core::GbkToUtf8("虚拟现实网页语言"));
  EXPECT_EQ(lines[2], std::string("#") + kAddress);
  EXPECT_TRUE(Has(text, "description \"\xE6\xAD\xA3\xE5\x89\x8D\xE6\x96\xB9\""));  // 正前方
  ExpectReadableByOutsideViewer(text, "labels.wrl");
}

}  // namespace
