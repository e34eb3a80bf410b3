// Builds small figures by hand in a test engine: points, polygon faces and circles set field by
// field, without the creating commands or recomputation.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "model/engine.h"
#include "model/geometry.h"

namespace model::testing {

// An engine on the heap (its tables are inline and large) with the default view: oblique,
// scale 20, origin (400, 300).
inline std::unique_ptr<Engine> MakeEngine() { return std::make_unique<Engine>(); }

// Appends an ordinary point; returns its slot.
inline int AddDot(Engine& e, const std::string& name, float x, float y, float z) {
  auto d = std::make_unique<Engine::dot>();
  d->name = name;
  d->x = x;
  d->y = y;
  d->z = z;
  e.dotPool[e.dotCount] = std::move(d);
  return e.dotCount++;
}

// Puts a plane into `slot` (an ordinary slot raises mianCount to cover it) with the given equation
// and vertex points, whose current coordinates also become its stored polygon (polyXYZ).
inline Engine::mian& SetPlane(Engine& e, int slot, int kind, float a, float b, float c, float d,
                              std::initializer_list<const char*> vertices) {
  auto m = std::make_unique<Engine::mian>();
  m->name = "面" + std::to_string(slot);
  m->kind = kind;
  m->a = a;
  m->b = b;
  m->c = c;
  m->d = d;
  for (const char* v : vertices) {
    m->vertexNames[m->vertexCount] = v;
    for (int i = 0; i < e.dotCount; ++i)
      if (e.dotPool[i]->name == v) {
        m->polyXYZ[3 * m->polyCount] = e.dotPool[i]->x;
        m->polyXYZ[3 * m->polyCount + 1] = e.dotPool[i]->y;
        m->polyXYZ[3 * m->polyCount + 2] = e.dotPool[i]->z;
        ++m->polyCount;
      }
    ++m->vertexCount;
  }
  e.mianPool[slot] = std::move(m);
  if (slot < kTempPlaneSlot && slot >= e.mianCount) e.mianCount = slot + 1;
  return *e.mianPool[slot];
}

// Appends a polygon face (kind 1) in the next ordinary slot.
inline Engine::mian& AddFace(Engine& e, float a, float b, float c, float d,
                             std::initializer_list<const char*> vertices) {
  return SetPlane(e, e.mianCount, pkPolygon, a, b, c, d, vertices);
}

// Puts a circle into `slot` with centre, point on the circle, normal, radius and step. Slots below
// 900 are ordinary (yuanCount rises to cover them); slots from 900 up count as owned.
inline Engine::yuan& SetCircle(Engine& e, int slot, const std::string& centre, const std::string& onCircle,
                               Point3 normal, float radius, float step) {
  auto y = std::make_unique<Engine::yuan>();
  y->name = "圆" + std::to_string(slot);
  y->point1Name = centre;
  y->point2Name = onCircle;
  y->a = normal.x;
  y->b = normal.y;
  y->c = normal.z;
  y->radius = radius;
  y->angleStep = step;
  e.yuanPool[slot] = std::move(y);
  if (slot < 900) {
    if (slot >= e.yuanCount) e.yuanCount = slot + 1;
  } else {
    ++e.ownedYuanCount;
  }
  return *e.yuanPool[slot];
}

}  // namespace model::testing
