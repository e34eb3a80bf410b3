#include "model/engine.h"

namespace model {

namespace {

struct FixedAxis {
  int slot;
  const char* name;
  float x1, y1, z1, x2, y2, z2;
};

constexpr FixedAxis kAxes[] = {
    {kAxisXSlot, "坐标轴X", -20, 0, 0, 20, 0, 0},
    {kAxisYSlot, "坐标轴Y", 0, -40, 0, 0, 40, 0},
    {kAxisZSlot, "坐标轴Z", 0, 0, -20, 0, 0, 20},
};

struct FixedPlane {
  int slot;
  const char* name;
  float a, b, c, d;
  int kind;
};

constexpr FixedPlane kFixedPlanes[] = {
    // Scratch plane: recomputation writes the base plane of solids into it.
    {kTempPlaneSlot, "LS面", 0, 0, 1, 0, pkTemporary},
    {kPlaneXYSlot, "XY面", 0, 0, 1, 0, pkCoordinate},
    {kPlaneXZSlot, "XZ面", 0, 1, 0, 0, pkCoordinate},
    {kPlaneYZSlot, "YZ面", 1, 0, 0, 0, pkCoordinate},
};

}  // namespace

// Sets the fields that make each fixed object what it is; every other field
// keeps its record default.
void Engine::CreateFixedObjects() {
  auto origin = std::make_unique<dot>();
  origin->name = "原点";
  dotPool[kOriginSlot] = std::move(origin);

  for (const FixedAxis& s : kAxes) {
    auto axis = std::make_unique<line>();
    axis->name = s.name;
    axis->end1Name = "自动";
    axis->end2Name = "自动";
    axis->x1 = s.x1;
    axis->y1 = s.y1;
    axis->z1 = s.z1;
    axis->x2 = s.x2;
    axis->y2 = s.y2;
    axis->z2 = s.z2;
    axis->kind = lkSegment;
    linePool[s.slot] = std::move(axis);
  }

  for (const FixedPlane& s : kFixedPlanes) {
    auto plane = std::make_unique<mian>();
    plane->name = s.name;
    plane->a = s.a;
    plane->b = s.b;
    plane->c = s.c;
    plane->d = s.d;
    plane->kind = s.kind;
    mianPool[s.slot] = std::move(plane);
  }
}

void Engine::FreeFixedObjects() {
  dotPool[kOriginSlot].reset();
  for (const FixedAxis& s : kAxes) linePool[s.slot].reset();
  for (const FixedPlane& s : kFixedPlanes) mianPool[s.slot].reset();
}

}  // namespace model
