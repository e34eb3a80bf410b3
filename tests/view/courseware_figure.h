// A typical courseware figure for the scene tests and the render benchmark: a cube with a face
// diagonal and a space diagonal and two filled faces, a cone standing on a square, a sphere, and
// ten labels (the eight corners of the cube and the two diagonals). The records are logged as the
// creating commands leave them; recompute before drawing.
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

}  // namespace view::testing
