#include "model/engine.h"

#include "model/records.h"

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

// Each fixed object starts from the defaults of its kind's initialiser (label texts, colour, line
// form, width, point form from the current settings; the planes come out (0, 0, 200) since the
// current colour is black when the window is made), then gets what makes it what it is. The
// label texts are those of the name the initialiser gives while its kind counts no record: the
// origin's is "A" and every axis's "线A" (the axes are in no count, so each gets the first line
// name). Taking no generated name keeps this from ever being refused.
void Engine::CreateFixedObjects() {
  auto origin = std::make_unique<dot>();
  FillDot(*this, *origin, "A");
  origin->name = "原点";
  dotPool[kOriginSlot] = std::move(origin);

  for (const FixedAxis& s : kAxes) {
    auto axis = std::make_unique<line>();
    FillLine(*this, *axis, "线A");
    axis->x1 = s.x1;
    axis->y1 = s.y1;
    axis->z1 = s.z1;
    axis->x2 = s.x2;
    axis->y2 = s.y2;
    axis->z2 = s.z2;
    axis->name = s.name;
    axis->end1Name = "自动";
    axis->end2Name = "自动";
    axis->kind = lkSegment;
    linePool[s.slot] = std::move(axis);
  }

  for (const FixedPlane& s : kFixedPlanes) {
    auto plane = std::make_unique<mian>();
    FillMian(*this, *plane, s.name);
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
