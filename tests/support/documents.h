// Documents for tests, fuzzers and benchmarks: an engine as a program holds it before opening a
// document, a document's lines as the writer saves them, and a fresh record put into a table slot.
#pragma once

#include <array>
#include <memory>

#include "document/document.h"
#include "model/engine.h"
#include "model/reset.h"
#include "platform/core/strings.h"

namespace test_support {

// The fixed objects made, then reset (as the editor resets, unless told otherwise).
inline std::unique_ptr<model::Engine> NewEngine(const model::ResetOptions& reset = {}) {
  auto e = std::make_unique<model::Engine>();
  e->CreateFixedObjects();
  model::clearqj(*e, reset);
  return e;
}

// The document of `e`, line for line as SaveToStrings writes it (the editor's unless told otherwise).
inline core::TStringList DocumentOf(const model::Engine& e, const document::Format& format = {}) {
  core::TStringList list;
  document::SaveToStrings(e, list, format);
  return list;
}

template <class Rec>
Rec& Place(std::array<std::unique_ptr<Rec>, model::kTableSize>& pool, int slot) {
  pool[slot] = std::make_unique<Rec>();
  return *pool[slot];
}

}  // namespace test_support
