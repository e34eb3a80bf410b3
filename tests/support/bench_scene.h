// The drawing surfaces of a main window for the benchmarks: an engine with the fixed objects, the
// 800 x 600 main view, three 200 x 150 side views with their origins in the middle, and the back
// buffer; the Qt application that text drawing needs; and the process's resident memory.
#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <QGuiApplication>
#include <memory>

#include "model/engine.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/canvas.h"

namespace bench_support {

// Labels need a QGuiApplication; one for the whole run.
inline void EnsureGui() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  static QGuiApplication app(argc, argv);
}

// Resident set size in KiB from /proc/self/statm (its second field, in pages); -1 when unreadable.
inline double ResidentKiB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  return read == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0 : -1;
}

// An engine with its pictures.
struct Scene {
  std::unique_ptr<model::Engine> e;
  draw::TBitmap main{800, 600};
  draw::TBitmap side[3] = {draw::TBitmap(200, 150), draw::TBitmap(200, 150), draw::TBitmap(200, 150)};
  draw::TBitmap565 buffer{800, 600};

  // The engine given, or a plain one (which draws text boxes as plain text).
  explicit Scene(std::unique_ptr<model::Engine> engine = std::make_unique<model::Engine>()) : e(std::move(engine)) {
    EnsureGui();
    e->CreateFixedObjects();
    e->mainView = {&main, 800, 600};
    e->sideViewXY = {&side[0], 200, 150};
    e->sideViewXZ = {&side[1], 200, 150};
    e->sideViewYZ = {&side[2], 200, 150};
    e->backBuffer = &buffer;
    e->sideWidth = 200;
    e->sideHeight = 150;
    e->sideOriginX1 = e->sideOriginX2 = e->sideOriginX3 = 100;
    e->sideOriginY1 = e->sideOriginY2 = e->sideOriginY3 = 75;
  }
};

}  // namespace bench_support
