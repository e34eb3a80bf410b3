// A courseware document at table capacity, for the benchmarks that read, write or show one.
#pragma once

#include <memory>
#include <string>

#include "documents.h"
#include "model/names.h"
#include "model/records.h"

namespace test_support {

// 990 points, 940 lines, 200 four-sided faces, 100 circles, 50 cylinders with their axis lines and
// 100 circles, 99 variables with their text boxes, 100 programs of 10 lines, and a full log (2000
// entries, the first objects of each kind).
inline std::unique_ptr<model::Engine> FullDocument() {
  using model::Engine;
  auto e = NewEngine();
  // Once CanAddLogEntry refuses, objects are still made but go unlogged, so the order of the loops
  // below decides what the log holds: points and lines ask for 1930 entries before the first face
  // does.
  const auto log = [&](int type, int slot) {
    if (e->CanAddLogEntry()) model::AppendLogEntry(*e, type, slot);
  };
  for (int i = 0; i < 990; ++i) {
    Place(e->dotPool, i);
    model::NewDot(*e, i);
    e->dotPool[i]->x = 0.1f * float(i);
    e->dotPool[i]->y = -0.37f * float(i % 17);
    // The divisor i + 1 avoids dividing by zero at point 0; z falls from 1 towards 0 along a
    // curve, so three neighbouring points never lie on one line.
    e->dotPool[i]->z = 1.0f / float(i + 1);
    e->dotCount = i + 1;
    log(model::otPoint, i);
  }
  for (int i = 0; i < 940; ++i) {
    // No Place here: NewLine itself has to leave a record in the slot, which is dereferenced right
    // after.
    model::NewLine(*e, i);
    e->linePool[i]->end1Name = e->dotPool[i]->name;
    e->linePool[i]->end2Name = e->dotPool[i + 1]->name;
    e->lineCount = i + 1;
    log(model::otLine, i);
  }
  for (int i = 0; i < 200; ++i) {
    model::Engine::mian& m = Place(e->mianPool, i);
    model::NewMian(*e, i);
    m.vertexCount = 4;
    // Face i takes points i to i + 3, so neighbouring faces share three vertices.
    for (int k = 0; k < 4; ++k) m.vertexNames[k] = e->dotPool[i + k]->name;
    e->mianCount = i + 1;
    log(model::otPlane, i);
  }
  for (int i = 0; i < 100; ++i) {
    model::Engine::yuan& y = Place(e->yuanPool, i);
    model::NewYuan(*e, i);
    y.point1Name = e->dotPool[i]->name;
    y.point2Name = e->dotPool[i + 1]->name;
    y.point3Name = e->dotPool[i + 2]->name;
    e->yuanCount = i + 1;
    log(model::otCircle, i);
  }
  for (int i = 0; i < 50; ++i) {
    model::Engine::yuanzui& s = Place(e->yuanzuiPool, i);
    s.name = model::NextYuanzuiName(*e).value_or("");
    s.kind = model::skCylinder;
    for (std::string* circle : {&s.circle1Name, &s.circle2Name}) {
      // Asked for again for each circle, after the count was raised for the one before. These
      // circles count in ownedYuanCount, not yuanCount, and get no log entry of their own.
      const int slot = e->NextOwnedCircleSlot();
      Place(e->yuanPool, slot);
      model::NewYuan(*e, slot);
      ++e->ownedYuanCount;
      *circle = e->yuanPool[slot]->name;
    }
    const int axis = e->NextOwnedLineSlot();
    model::NewLine(*e, axis);
    ++e->ownedLineCount;
    s.axisLineName = e->linePool[axis]->name;
    e->yuanzuiCount = i + 1;
    log(model::otSolid, i);
  }
  // Starts at 1, leaving variable 0 as the reset left it; the count i + 1 includes it.
  for (int i = 1; i < model::kVariableCapacity; ++i) {
    model::NewBl(*e, i);
    model::Engine::bl& v = e->vars.items[i];
    v.name = model::NextBlName(*e).value_or("");
    v.source = model::vsMeasure;
    v.measureKind = model::mkLength;
    v.obj1Type = model::otLine;
    v.obj1Name = e->linePool[i]->name;
    v.value = "3.14159265358979";
    e->vars.count = i + 1;
    model::Engine::fxbl& f = Place(e->fxblPool, e->fxblCount);
    model::NewFxbl(*e, e->fxblCount);
    // A text box refers to its variable as 200 plus the index, so variable 7 gives 207.
    f.boundVar = 200 + i;
    f.textTemplate = "长度=?";
    f.text = "长度=3.14\r\n第二行";
    // The old count is passed as the slot, and the count already includes the box when log runs.
    log(model::otDevice, e->fxblCount++);
  }
  // Counts programs already in the table towards the 100.
  while (e->cxCount < 100) {
    model::Engine::cx& c = Place(e->cxPool, e->cxCount);
    model::NewCx(*e, e->cxCount);
    for (int k = 0; k < 10; ++k) c.lines[c.textLineCount++] = "移动(A,B," + std::to_string(k) + ")";
    ++e->cxCount;
  }
  for (int i = 0; i < 20; ++i) e->description.Add("课件说明第" + std::to_string(i) + "行");
  return e;
}

}  // namespace test_support
