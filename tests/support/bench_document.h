// Documents built record by record for the benchmarks: an empty document with the fixed objects,
// and a helper that puts a fresh record into a table slot.
#pragma once

#include <array>
#include <memory>

#include "model/engine.h"
#include "model/reset.h"

namespace bench_support {

template <class Rec>
Rec& Place(std::array<std::unique_ptr<Rec>, model::kTableSize>& pool, int slot) {
  pool[slot] = std::make_unique<Rec>();
  return *pool[slot];
}

inline std::unique_ptr<model::Engine> EmptyDocument() {
  auto e = std::make_unique<model::Engine>();
  e->CreateFixedObjects();
  model::clearqj(*e);
  return e;
}

}  // namespace bench_support
