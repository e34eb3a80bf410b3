// Courseware figures for the scene tests and the render benchmark. The records are logged as the
// creating commands leave them; recompute before drawing.
//  - BuildCourseware, a typical one: a cube with a face diagonal and a space diagonal and two filled
//    faces, a cone standing on a square, a sphere, and ten labels (the eight corners of the cube and
//    the two diagonals).
//  - BuildHeavyCourseware, a heavy one: 100 filled faces overlapping in a stack, 500 lines in the
//    automatic form running across them, and 20 cones, cylinders and frustums.
#pragma once

#include <string>

#include "../support/logged_figure.h"
#include "model/engine.h"
#include "platform/draw/types.h"

namespace view::testing {

inline void SetColor(auto& r, draw::TColor c) {
  r.colorR = draw::GetRValue(c);
  r.colorG = draw::GetGValue(c);
  r.colorB = draw::GetBValue(c);
}

inline void BuildCourseware(model::Engine& e) {
  model::testing::LoggedFigure fig(e);
  auto label = [](auto& r, const std::string& text) {
    r.labelShown = 1;
    r.labelText = text;
    r.labelFontName = "宋体";
    r.labelFontSize = 10;
  };
  auto point = [&](const std::string& name, float x, float y, float z, bool labelled) {
    model::Engine::dot& d = fig.Point(name, x, y, z);
    SetColor(d, draw::RGB(0, 0, 160));
    if (labelled) label(d, name);
  };
  auto line = [&](const std::string& name, const std::string& a, const std::string& b) -> model::Engine::line& {
    model::Engine::line& l = fig.Line(name, a, b);
    l.width = 1;
    l.lineForm = model::lfAuto;
    return l;
  };

  // The cube from (-3, -3, 0) to (3, 3, 6).
  const char* names[8] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  const float corners[8][3] = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0},
                               {-3, -3, 6}, {3, -3, 6}, {3, 3, 6}, {-3, 3, 6}};
  for (int i = 0; i < 8; ++i) point(names[i], corners[i][0], corners[i][1], corners[i][2], true);
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (int i = 0; i < 12; ++i) line("棱" + std::to_string(i), names[edges[i][0]], names[edges[i][1]]);
  label(line("d1", "A", "C"), "AC");
  model::Engine::line& space = line("d2", "A", "G");
  label(space, "AG");
  SetColor(space, draw::RGB(200, 0, 0));
  space.width = 2;

  model::Engine::mian& front = fig.Face("前", {"A", "B", "F", "E"});
  front.filled = 1;
  SetColor(front, draw::RGB(150, 200, 255));
  model::Engine::mian& right = fig.Face("右", {"B", "C", "G", "F"});
  right.filled = 1;
  SetColor(right, draw::RGB(255, 220, 150));

  // A cone of radius 3 standing on the square from (8, -4, 0) to (16, 4, 0).
  const char* ground[4] = {"P1", "P2", "P3", "P4"};
  const float g[4][2] = {{8, -4}, {16, -4}, {16, 4}, {8, 4}};
  for (int i = 0; i < 4; ++i) point(ground[i], g[i][0], g[i][1], 0, false);
  for (int i = 0; i < 4; ++i) line(std::string("地") + ground[i], ground[i], ground[(i + 1) % 4]);
  fig.Face("地面", {"P1", "P2", "P3", "P4"});
  point("O1", 12, 0, 0, false);
  point("S", 12, 0, 7, false);
  SetColor(fig.Solid("锥", model::skCone, "O1", "S"), draw::RGB(0, 120, 0));

  // A sphere of radius 3 left of the cube.
  point("O2", -11, 0, 3, false);
  point("Q", -11, 0, 6, false);
  SetColor(fig.Sphere("球", "O2", "Q"), draw::RGB(120, 0, 120));
}

inline void BuildHeavyCourseware(model::Engine& e) {
  model::testing::LoggedFigure fig(e);
  // 100 squares of side 8 stacked along y, each shifted and tilted a little against the one before,
  // so that neighbours overlap on screen and cross each other in depth.
  for (int i = 0; i < 100; ++i) {
    const std::string p = "F" + std::to_string(i) + "_";
    const float x0 = -8 + (i % 10) * 1.2f, z0 = -6 + (i / 10) * 1.0f, y0 = -10 + i * 0.2f;
    const float tilt = ((i * 37) % 7 - 3) * 0.15f;
    const float corners[4][3] = {
        {x0, y0, z0}, {x0 + 8, y0 + tilt, z0}, {x0 + 8, y0 - tilt, z0 + 8}, {x0, y0, z0 + 8}};
    for (int k = 0; k < 4; ++k) fig.Point(p + std::to_string(k), corners[k][0], corners[k][1], corners[k][2]);
    model::Engine::mian& m = fig.Face("面" + std::to_string(i), {(p + "0").c_str(), (p + "1").c_str(),
                                                                 (p + "2").c_str(), (p + "3").c_str()});
    m.filled = 1;
    SetColor(m, draw::RGB(40 + i * 2, 255 - i * 2, (i * 53) % 256));
  }
  // 500 segments between corners of faces far apart in the stack, so each crosses many faces.
  for (int i = 0; i < 500; ++i) {
    const int a = (i * 7) % 100, b = (a + 30 + i % 40) % 100;
    model::Engine::line& l =
        fig.Line("线" + std::to_string(i), "F" + std::to_string(a) + "_" + std::to_string(i % 4),
                 "F" + std::to_string(b) + "_" + std::to_string((i / 4) % 4));
    l.width = 1;
    l.lineForm = model::lfAuto;
  }
  // 20 solids on their own points around the stack.
  for (int i = 0; i < 20; ++i) {
    const std::string p = "S" + std::to_string(i);
    const float x = -16 + (i % 5) * 8.0f, y = 12 + (i / 5) * 3.0f;
    fig.Point(p + "a", x, y, -8);
    fig.Point(p + "b", x, y, -3);
    SetColor(fig.Solid(p, i % 3, p + "a", p + "b"), draw::RGB(0, 100, 0));
  }
}

}  // namespace view::testing
