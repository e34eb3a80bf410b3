/*
 * Advances the running animation by one timer tick, moving either the whole figure or single
 * points. While viewAnim is below 1, the point channels run: those whose objects are gone are
 * ended first, then each active one goes to the step function for its kind and carrier. The steps
 * write point records and the channel's own state, and a single recompute after them updates the
 * model. animTicks links the ticks: while it is 0, the steps on segments, planes and circles set
 * their starting state.
 */
#include "behaviour/animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "model/geometry.h"
#include "model/lookup.h"
#include "model/recalc.h"

namespace behaviour {

using model::Engine;
using model::Point3;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kTwoPiF = static_cast<float>(kTwoPi);

AnimationTickResult ViewTick(Engine& e) {
  const float s = e.rotationStep;
  const int k = e.viewAnim;
  if (k == model::vaZoomIn || k == model::vaZoomOut) {
    const float factor = k == model::vaZoomIn ? 1.0f + s : 1.0f - s;
    // For a zoom, rotationAngle holds the accumulated factor and is updated before the limit test:
    // 9.8 with step 0.05 becomes 10.29, and the tick returns with the figure unscaled.
    e.rotationAngle *= factor;
    if (k == model::vaZoomIn ? e.rotationAngle > 10.0f : e.rotationAngle < 0.1f)
      return AnimationTickResult::kZoomLimit;
    model::ScaleFigure(e, factor);
  } else if (k >= 1 && k <= 6) {
    // 1, 2 about z; 3, 4 about x; 5, 6 about y; the odd ones turn by −s.
    static constexpr int kAxis[] = {2, 2, 0, 0, 1, 1};
    model::TurnPoints(e, kAxis[k - 1], k % 2 == 1 ? -s : s);
  }
  model::RecalcModel(e, 0);
  return AnimationTickResult::kMoved;
}

Point3 At(const Engine::dot& d) { return {d.x, d.y, d.z}; }
void Put(Engine::dot& d, Point3 p) { d.x = p.x, d.y = p.y, d.z = p.z; }

// The records a channel names, checked against the counts every tick: the program may have
// deleted or replaced objects since it filled the channel.
Engine::dot* MovingPoint(Engine& e, int slot) {
  return slot >= 0 && slot < e.dotCount ? model::RecordAt(e.dotPool, slot) : nullptr;
}
const Engine::dot* TargetPoint(Engine& e, int slot) {
  // The origin has a slot outside the counted range, so it is admitted by name as a target; it is
  // not accepted as a moving point.
  return (slot >= 0 && slot < e.dotCount) || slot == model::kOriginSlot ? model::RecordAt(e.dotPool, slot) : nullptr;
}
Engine::line* CarrierLine(Engine& e, int slot) {
  // Owned lines fill slots downwards from kFirstOwnedLineSlot: with two of them, that slot and the
  // one below pass. The upper bound also lets in the fixed slots up to the z axis.
  const bool ok = (slot >= 0 && slot < e.lineCount) ||
                  (slot > model::kFirstOwnedLineSlot - e.ownedLineCount && slot <= model::kAxisZSlot);
  return ok ? model::RecordAt(e.linePool, slot) : nullptr;
}
Engine::mian* CarrierPlane(Engine& e, int slot) {
  const bool ok = (slot >= 0 && slot < e.mianCount) || (slot >= model::kTempPlaneSlot && slot <= model::kPlaneYZSlot);
  return ok ? model::RecordAt(e.mianPool, slot) : nullptr;
}
bool CarrierCircleExists(Engine& e, int slot) {
  const bool ok = (slot >= 0 && slot < e.yuanCount) ||
                  (slot > model::kFirstOwnedCircleSlot - e.ownedYuanCount && slot <= model::kFirstOwnedCircleSlot);
  return ok && model::RecordAt(e.yuanPool, slot) != nullptr;
}

// Must pass before a step runs, because the steps dereference the moving point, target, line and
// plane without a null test.
bool ChannelValid(Engine& e, const Engine::AnimChannel& c) {
  if (!MovingPoint(e, c.point)) return false;
  if (c.kind == 1) return TargetPoint(e, c.target) != nullptr;
  if (c.kind != 3) return true;  // any other kind does nothing
  switch (c.carrierType) {
    case 2: return CarrierLine(e, c.carrier) != nullptr;
    case 3: return CarrierPlane(e, c.carrier) != nullptr;
    case 4: return CarrierCircleExists(e, c.carrier);
    default: return true;
  }
}

// P moved `amount` (signed) pixels along the channel's direction.
void Advance(Engine& e, Engine::dot& p, const Engine::AnimChannel& c, float amount) {
  // Dividing by scale turns pixels into model units: 2 pixels at scale 50 move the point 0.04.
  p.x += amount * c.dirX / e.scale;
  p.y += amount * c.dirY / e.scale;
  p.z += amount * c.dirZ / e.scale;
}

// Kind 1: straight to the target point.
void StepMove(Engine& e, Engine::AnimChannel& c, Engine::dot& p) {
  const Engine::dot& target = *TargetPoint(e, c.target);
  p.animated = 1;
  // Within one step of the target the point is set exactly on it, since a full step would
  // overshoot. Kind 0 then ends the channel.
  if (model::PointDistance(At(p), At(target)) <= c.speed / e.scale) {
    Put(p, At(target));
    c.kind = 0;
  } else {
    Advance(e, p, c, c.speed);
  }
}

// Kind 3 on a line; false when a point the line is drawn between is gone (the tick stops).
bool StepLine(Engine& e, Engine::AnimChannel& c, Engine::dot& p) {
  const Engine::line& l = *CarrierLine(e, c.carrier);
  // reach is the length of one step in model units, without sign; it decides arrival in the cases
  // below.
  const float s = c.speed, reach = std::fabs(s) / e.scale;
  switch (l.kind) {
    case model::lkSegment: {
      p.animated = 1;
      Point3 ends[2] = {{l.x1, l.y1, l.z1}, {l.x2, l.y2, l.z2}};
      // A line with both ends "自动" uses its own stored coordinates. Otherwise the end points are
      // looked up by name at each tick, so the goal follows them when they move.
      if (!(l.end1Name == "自动" && l.end2Name == "自动")) {
        const Engine::dot* a = model::RecordAt(e.dotPool, model::FindDot(e, l.end1Name));
        const Engine::dot* b = model::RecordAt(e.dotPool, model::FindDot(e, l.end2Name));
        if (!a || !b) return false;
        ends[0] = At(*a), ends[1] = At(*b);
      }
      // A negative speed swaps start and goal, which matches Advance running against the channel's
      // direction.
      const Point3 start = s >= 0 ? ends[0] : ends[1], goal = s >= 0 ? ends[1] : ends[0];
      if (e.animTicks == 0) {
        // Only a free point is put at the start; a derived one sets out from where it is.
        if (p.derivation == model::pdFree) Put(p, start);
        c.backward = 0;
      }
      if (c.mode == "单向") {
        // Arrival jumps straight back to the start: with 0.05 left and a reach of 0.04 the point
        // advances once, and the next tick puts it at the start.
        if (model::PointDistance(At(p), goal) > reach) Advance(e, p, c, s);
        else Put(p, start);
      } else if (c.mode == "双向") {
        if (c.backward == 0) {
          if (model::PointDistance(At(p), goal) > reach) Advance(e, p, c, s);
          else Put(p, goal), c.backward = 1;
        } else {
          if (model::PointDistance(At(p), start) > reach) Advance(e, p, c, -s);
          else Put(p, start), c.backward = 0;
        }
      } else if (c.mode == "一次") {
        if (model::PointDistance(At(p), goal) > reach) Advance(e, p, c, s);
        else Put(p, goal), c.kind = 0;
      }
      return true;
    }
    case model::lkRay: {
      p.animated = 1;
      const Engine::dot* origin = model::RecordAt(e.dotPool, model::FindDot(e, l.end1Name));
      if (!origin) return false;
      if (model::PointDistance(At(p), At(*origin)) <= reach) Put(p, At(*origin)), c.kind = 0;
      else Advance(e, p, c, s);
      return true;
    }
    // No end to reach, so mode is not consulted and the channel does not end by itself.
    case model::lkLine:
      p.animated = 1;
      Advance(e, p, c, s);
      return true;
    default:
      return true;
  }
}

// Kind 3 on a plane: the point walks the closed outline of the plane's known vertices.
void StepPlane(Engine& e, Engine::AnimChannel& c, Engine::dot& p) {
  const Engine::mian& m = *CarrierPlane(e, c.carrier);
  const int n = std::min(m.polyCount, model::kPlanePolyCapacity);
  if (n < 2) return;  // no outline to walk
  // Vertex n is vertex 0 again.
  auto vertex = [&](int k) {
    // Indices outside 0 to n - 1 map to vertex 0, so callers may ask for v + g without wrapping it
    // first.
    const size_t i = static_cast<size_t>(k >= n || k < 0 ? 0 : k) * 3;
    return Point3{m.polyXYZ[i], m.polyXYZ[i + 1], m.polyXYZ[i + 2]};
  };
  const float s = c.speed, reach = std::fabs(s) / e.scale;
  const int g = s >= 0 ? 1 : -1;
  if (e.animTicks == 0) {
    // A negative speed starts at n, the same place as vertex 0, so that the first goal is n - 1.
    c.vertex = s >= 0 ? 0 : n;
    c.backward = 0;
    Put(p, vertex(c.vertex));
  }
  int v = std::clamp(c.vertex, 0, n);  // the outline may have lost vertices since the last tick
  // Towards vertex w; true on arrival.
  auto goTowards = [&](int w) {
    const Point3 from = vertex(v), to = vertex(w);
    const float len = model::PointDistance(from, to);
    // The direction is worked out anew for the current edge. Two coinciding vertices would divide
    // by zero, so the old direction stays.
    if (len > 0) {
      c.dirX = (to.x - from.x) / len;
      c.dirY = (to.y - from.y) / len;
      c.dirZ = (to.z - from.z) / len;
    }
    if (model::PointDistance(At(p), to) > reach) {
      // The direction already points at w, so the step is positive whatever the sign of the speed.
      Advance(e, p, c, std::fabs(s));
      return false;
    }
    return true;
  };
  if (c.mode == "单向") {
    if (goTowards(v + g)) {
      // With n = 4, v runs 0, 1, 2, 3, 0 forwards and 4, 3, 2, 1, 4 backwards; 0 and 4 are the
      // same corner, so the wrap does not make the point jump.
      if (s >= 0) v = v < n - 1 ? v + 1 : 0;
      else v = v >= 2 ? v - 1 : n;
      Put(p, vertex(v));
    }
  } else if (c.mode == "双向") {
    // Arriving at the far end turns the point back within the same tick.
    bool back = c.backward == 1;
    if (!back && goTowards(v + g)) {
      v += g;
      Put(p, vertex(v));
      if (v == (s >= 0 ? n : 0)) c.backward = 1, back = true;
    }
    if (back && goTowards(v - g)) {
      v -= g;
      Put(p, vertex(v));
      if (v == (s >= 0 ? 0 : n)) c.backward = 0;
    }
  } else if (c.mode == "一次") {
    if (goTowards(v + g)) {
      if (s >= 0) {
        if (v < n - 1) ++v;
        else v = 0, c.kind = 0;
      } else {
        if (v >= 2) --v;
        else v = n, c.kind = 0;
      }
      Put(p, vertex(v));
    }
  }
  c.vertex = v;
}

// Kind 3 on a circle: the angle runs on and the point takes its place on the circle.
void StepCircle(Engine& e, Engine::AnimChannel& c, Engine::dot& p) {
  p.animated = 1;
  const float s = c.speed;
  // The angle grows by speed / (50 * scale) radians whatever the radius: speed 5 at scale 50 gives
  // 0.002.
  const float delta = s / (e.scale * 50);
  float a = c.angle;
  if (e.animTicks == 0) c.backward = 0;
  if (c.mode == "单向") {
    a += delta;
    // Subtracting a full turn keeps the overshoot, so 6.30 goes on at about 0.017 and the motion
    // stays even. The two-way mode clamps instead, because it turns round there.
    if (s >= 0 && a > kTwoPi) a = static_cast<float>(a - kTwoPi);
    else if (s < 0 && a < 0) a = static_cast<float>(a + kTwoPi);
  } else if (c.mode == "双向") {
    if (c.backward == 0) {
      a += delta;
      if (s >= 0 && a > kTwoPi) a = kTwoPiF, c.backward = 1;
      else if (s < 0 && a < 0) a = 0, c.backward = 1;
    } else {
      a -= delta;
      if (s >= 0 && a < 0) a = 0, c.backward = 0;
      else if (s < 0 && a > kTwoPi) a = kTwoPiF, c.backward = 0;
    }
  } else if (c.mode == "一次") {
    a += delta;
    if ((s >= 0 && a > kTwoPi) || (s < 0 && a < 0)) a = 0, c.kind = 0;
  } else {
    return;
  }
  Point3 at;
  // If the circle gives no position the point stays put, but the angle still runs on.
  if (model::PointOnYuan(e, c.carrier, a, at)) Put(p, at);
  c.angle = a;
}

AnimationTickResult PointTick(Engine& e) {
  // Returning before anything else keeps the channels and animTicks as they are, so the motion
  // resumes where it stopped.
  if (e.animPaused == 1) return AnimationTickResult::kNothing;
  // Bounds the count by the array's capacity before the span is taken.
  e.animCount = std::clamp(e.animCount, 0, Engine::kAnimChannelCapacity);
  const auto channels = std::span(e.animChannels).first(static_cast<size_t>(e.animCount));
  bool active = false;
  for (Engine::AnimChannel& c : channels) {
    if (c.kind != 0 && !ChannelValid(e, c)) c.kind = 0;  // its objects are gone: the channel ends
    active = active || c.kind != 0;
  }
  // A channel that finishes during a tick still reports kMoved; the end is found here on the
  // following tick.
  if (!active) {
    e.animTimerEnabled = false;
    e.animPaused = 0;
    e.animCount = 0;
    e.animDone = 1;
    return AnimationTickResult::kEnded;
  }
  for (Engine::AnimChannel& c : channels) {
    if (c.kind == 0) continue;
    Engine::dot& p = *MovingPoint(e, c.point);
    if (c.kind == 1) {
      StepMove(e, c, p);
    } else if (c.kind == 3) {
      if (c.carrierType == 2) {
        // A missing end point leaves the tick before the recompute and the tick count. The channel
        // stays active and is tried again next time.
        if (!StepLine(e, c, p)) return AnimationTickResult::kNothing;
      } else if (c.carrierType == 3) {
        StepPlane(e, c, p);
      } else if (c.carrierType == 4) {
        StepCircle(e, c, p);
      }
    }
  }
  model::RecalcModel(e, 1);
  // Counted only after all channels have stepped, so each of them sees 0 on the first tick.
  ++e.animTicks;
  return AnimationTickResult::kMoved;
}

}  // namespace

// A view animation takes precedence: the point channels stand still until viewAnim drops below 1.
AnimationTickResult AnimationTick(Engine& e) { return e.viewAnim >= 1 ? ViewTick(e) : PointTick(e); }

}  // namespace behaviour
