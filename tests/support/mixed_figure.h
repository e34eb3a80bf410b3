// One record of every kind in an engine, for the commands that walk a selection: a free point
// "A" and a derived point "B", a line, a plane, a circle, a solid, a sphere and a text box in
// ordinary slots, and a line and a circle owned by the solid. No log entries, so drawing passes
// them over. Every style field starts away from the values the tests set.
#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/engine.h"

namespace testfigure {

struct Kind {
  const char* name;  // "point", "line", ...
  int type;          // ObjectType
  int slot;
};

// The ordinary objects, in selection order.
inline const std::vector<Kind>& OrdinaryKinds() {
  static const std::vector<Kind> kinds = {
      {"point", model::otPoint, 0},   {"point", model::otPoint, 1},   {"line", model::otLine, 0},
      {"plane", model::otPlane, 0},   {"circle", model::otCircle, 0}, {"solid", model::otSolid, 0},
      {"sphere", model::otSphere, 0}, {"device", model::otDevice, 0},
  };
  return kinds;
}

template <class R>
void StartStyles(R& r) {
  r.colorR = 1;
  r.colorG = 2;
  r.colorB = 3;
  r.visible = 1;
  if constexpr (requires { r.labelShown; }) {
    r.labelShown = 0;
    r.labelText = "L";
    r.labelSub = "0";
    r.labelFontSize = 10;
    r.labelFontStyle = 0;
    r.labelFontName = "宋体";
  }
}

// A record with its name and start styles in `slot` of `pool`, and one more in `count`.
template <class R, class Pool>
R& Put(Pool& pool, int slot, int& count, const std::string& name) {
  auto r = std::make_unique<R>();
  r->name = name;
  StartStyles(*r);
  pool[static_cast<size_t>(slot)] = std::move(r);
  ++count;
  return *pool[static_cast<size_t>(slot)];
}

// Puts the figure into `e` (whose tables must be empty).
inline void AddMixedFigure(model::Engine& e) {
  using E = model::Engine;
  for (int i = 0; i < 2; ++i) {
    E::dot& d = Put<E::dot>(e.dotPool, i, e.dotCount, i == 0 ? "A" : "B");
    d.derivation = i == 0 ? model::pdFree : model::pdMidpoint;
    d.auxLinesShown = 1;
  }
  E::line& l = Put<E::line>(e.linePool, 0, e.lineCount, "线0");
  l.lineForm = model::lfAuto;
  l.width = 1;
  l.endArrow = 1;
  Put<E::mian>(e.mianPool, 0, e.mianCount, "面0").kind = model::pkPolygon;
  Put<E::yuan>(e.yuanPool, 0, e.yuanCount, "圆0");
  Put<E::yuanzui>(e.yuanzuiPool, 0, e.yuanzuiCount, "锥0");
  Put<E::qiu>(e.qiuPool, 0, e.qiuCount, "球0");
  E::fxbl& f = Put<E::fxbl>(e.fxblPool, 0, e.fxblCount, "器件0");
  f.fontSize = 10;
  f.fontStyle = 0;
  f.fontName = "宋体";
  // The solid's own axis line and circle, in the owned regions.
  Put<E::line>(e.linePool, model::kFirstOwnedLineSlot, e.ownedLineCount, "线1");
  Put<E::yuan>(e.yuanPool, model::kFirstOwnedCircleSlot, e.ownedYuanCount, "圆1");
}

inline void Select(model::Engine& e, const std::vector<Kind>& kinds) {
  e.selCount = 0;
  for (const Kind& k : kinds) e.selList[static_cast<size_t>(e.selCount++)] = {k.type, k.slot};
}

// Every display and style field of a record, as one text.
template <class R>
std::string Styles(const R& r) {
  std::ostringstream s;
  s << r.visible << '|' << r.colorR << ',' << r.colorG << ',' << r.colorB;
  if constexpr (requires { r.labelShown; })
    s << '|' << r.labelShown << r.labelText << '_' << r.labelSub << '|' << r.labelFontSize << '/'
      << int(r.labelFontStyle) << '/' << r.labelFontName;
  if constexpr (requires { r.lineForm; })
    s << '|' << r.lineForm << '/' << r.width << '/' << r.startArrow << r.endArrow;
  if constexpr (requires { r.pointForm; }) s << '|' << r.pointForm << '/' << r.auxLinesShown;
  if constexpr (requires { r.fontSize; })
    s << '|' << r.fontSize << '/' << int(r.fontStyle) << '/' << r.fontName;
  return s.str();
}

// The styles of one object of the figure.
inline std::string StylesOf(const model::Engine& e, const Kind& k) {
  const auto i = static_cast<size_t>(k.slot);
  switch (k.type) {
    case model::otPoint:
      return Styles(*e.dotPool[i]);
    case model::otLine:
      return Styles(*e.linePool[i]);
    case model::otPlane:
      return Styles(*e.mianPool[i]);
    case model::otCircle:
      return Styles(*e.yuanPool[i]);
    case model::otSolid:
      return Styles(*e.yuanzuiPool[i]);
    case model::otSphere:
      return Styles(*e.qiuPool[i]);
    default:
      return Styles(*e.fxblPool[i]);
  }
}

// The ordinary objects and the two owned ones.
inline std::vector<Kind> AllKinds() {
  std::vector<Kind> kinds = OrdinaryKinds();
  kinds.push_back({"owned line", model::otLine, model::kFirstOwnedLineSlot});
  kinds.push_back({"owned circle", model::otCircle, model::kFirstOwnedCircleSlot});
  return kinds;
}

inline std::vector<std::string> Snapshot(const model::Engine& e) {
  std::vector<std::string> out;
  for (const Kind& k : AllKinds()) out.push_back(StylesOf(e, k));
  return out;
}

// The names of the kinds whose styles differ between two snapshots, joined with " ", each once.
inline std::string ChangedKinds(const std::vector<std::string>& before,
                                const std::vector<std::string>& after) {
  std::string out, last;
  const std::vector<Kind> kinds = AllKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (before[i] == after[i] || last == kinds[i].name) continue;  // the two points are neighbours
    last = kinds[i].name;
    out += (out.empty() ? "" : " ") + last;
  }
  return out;
}

}  // namespace testfigure
