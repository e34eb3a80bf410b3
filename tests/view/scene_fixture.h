// A drawing engine for the scene tests: an 800 x 600 main view, three 200 x 150 side views with
// their origins in the middle, the back buffer, the fixed objects, and helpers that build logged
// records with explicit colours and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "../support/logged_figure.h"
#include "../support/gui_environment.h"
#include "model/engine.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/canvas.h"

namespace view::testing {

// Writes a picture to look at into the folder named by TAVO_VIEW_PNG_DIR; nothing when it is unset.
inline void SavePicture(const draw::TBitmap& bitmap, const std::string& name) {
  if (const char* dir = std::getenv("TAVO_VIEW_PNG_DIR"))
    bitmap.Image().save(QString::fromStdString(std::string(dir) + "/" + name));
}

constexpr draw::TColor kBlue = draw::RGB(0, 0, 255);
constexpr draw::TColor kGreen = draw::RGB(0, 160, 0);
constexpr draw::TColor kOrange = draw::RGB(255, 128, 0);

class SceneTest : public ::testing::Test {
 protected:
  // `engine` may be a program's own engine (a player's, say); the default is the editor's.
  explicit SceneTest(std::unique_ptr<model::Engine> engine = std::make_unique<model::Engine>())
      : e_(std::move(engine)), e(*e_), fig(e) {
    e.CreateFixedObjects();
    e.mainView = {&main, 800, 600};
    e.sideViewXY = {&side[0], 200, 150};
    e.sideViewXZ = {&side[1], 200, 150};
    e.sideViewYZ = {&side[2], 200, 150};
    e.backBuffer = &buffer;
    e.sideWidth = 200;
    e.sideHeight = 150;
    e.sideOriginX1 = e.sideOriginX2 = e.sideOriginX3 = 100;
    e.sideOriginY1 = e.sideOriginY2 = e.sideOriginY3 = 75;
    e.showAxes = 0;
  }

  template <class R>
  static void Paint(R& r, draw::TColor c) {
    r.colorR = draw::GetRValue(c);
    r.colorG = draw::GetGValue(c);
    r.colorB = draw::GetBValue(c);
  }

  model::Engine::dot& Point(const std::string& name, float x, float y, float z, draw::TColor c = kBlue) {
    model::Engine::dot& d = fig.Point(name, x, y, z);
    Paint(d, c);
    return d;
  }
  // A line between two logged points, with the given form, width and colour.
  model::Engine::line& Line(const std::string& name, const std::string& a, const std::string& b,
                            int form, int width, draw::TColor c, int kind = model::lkSegment) {
    model::Engine::line& l = fig.Line(name, a, b, kind);
    l.lineForm = form;
    l.width = width;
    Paint(l, c);
    return l;
  }
  model::Engine::mian& Face(const std::string& name, std::initializer_list<std::string> vertices,
                            draw::TColor c, int filled = 1) {
    model::Engine::mian& m = fig.Face(name, vertices);
    m.filled = filled;
    Paint(m, c);
    return m;
  }
  // A square face in the plane y = `y`, corners at x, z = +-half, named prefix + 1 .. 4.
  model::Engine::mian& SquareFace(const std::string& prefix, float y, float half, draw::TColor c,
                                  int filled = 1) {
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    std::string names[4];
    for (int i = 0; i < 4; ++i) {
      names[i] = prefix + std::to_string(i + 1);
      Point(names[i], corners[i][0], y, corners[i][1], kGreen);
    }
    return Face(prefix, {names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str()}, c,
                filled);
  }
  void Select(int type, int slot) { e.selList[e.selCount++] = {type, slot}; }

  void Recalc() { model::RecalcModel(e, 1); }

  draw::TColor Px(int x, int y) const { return main.Canvas().Pixel(x, y); }
  draw::TColor SidePx(int view, int x, int y) const { return side[view].Canvas().Pixel(x, y); }
  void Screen(float x, float y, float z, float& sx, float& sy) const {
    model::ProjectToScreen(e, e.projection, x, y, z, sx, sy);
  }
  // Pixels of colour c in columns [l, r) and rows [t, b) of a bitmap.
  static int Count(const draw::TBitmap& bmp, draw::TColor c, int l, int t, int r, int b) {
    int n = 0;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        if (bmp.Canvas().Pixel(x, y) == c) ++n;
    return n;
  }

  std::unique_ptr<model::Engine> e_;
  model::Engine& e;
  model::testing::LoggedFigure fig;
  draw::TBitmap main{800, 600};
  draw::TBitmap side[3] = {draw::TBitmap(200, 150), draw::TBitmap(200, 150), draw::TBitmap(200, 150)};
  draw::TBitmap565 buffer{800, 600};
};

}  // namespace view::testing
