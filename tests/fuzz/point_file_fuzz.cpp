// Fuzz entry point of the point-file reader of 描点. The bytes are a point file as the dialog loads
// it into its table. The rows read must fit the table and hold no line breaks; written back as a
// point file they must read back the same; and the points of the rows whose texts all read as
// numbers are made in an engine, all of them free, finite and logged.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "editing/plot_points.h"
#include "model/engine.h"
#include "model/records.h"
#include "model/reset.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "point file fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<editing::CoordinateTexts> rows = editing::ReadPointFile(text);
  if (rows.size() > static_cast<size_t>(editing::kPlotRows)) Fail("more rows than the table has");
  for (const editing::CoordinateTexts& row : rows)
    for (const std::string& cell : row)
      if (cell.find_first_of("\r\n") != std::string::npos) Fail("a cell holds a line break");
  if (editing::ReadPointFile(editing::PointFileText(rows)) != rows)
    Fail("the rows written read back different");

  std::vector<editing::Coordinates> points;
  for (const editing::CoordinateTexts& row : rows) {
    editing::Coordinates p{};
    bool numbers = true;
    for (size_t c = 0; c < 3; ++c) numbers = numbers && model::ReadFloat(row[c], p[c]);
    if (numbers) points.push_back(p);
  }
  if (points.empty()) return rows.empty() ? -1 : 0;

  // One engine for all inputs, emptied before each.
  static const std::unique_ptr<model::Engine> e = [] {
    auto engine = std::make_unique<model::Engine>();
    engine->CreateFixedObjects();
    return engine;
  }();
  model::clearqj(*e);
  if (!editing::MakeFreePoints(*e, points)) Fail("an empty engine refused the points");
  if (e->dotCount != static_cast<int>(points.size()) || e->buildLogCount != e->dotCount)
    Fail("not every point was made and logged");
  for (int i = 0; i < e->dotCount; ++i) {
    const model::Engine::dot& d = *e->dotPool[static_cast<size_t>(i)];
    if (d.derivation != model::pdFree) Fail("a point is not free");
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) Fail("a point is not finite");
  }
  return 0;
}
