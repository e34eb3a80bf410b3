// An engine for tests that records the messages it would show and counts its reset hook, with
// helpers that place records the way the creating commands do.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/engine.h"

namespace model::testing {

class RecordingEngine : public Engine {
 public:
  std::vector<std::string> messages;
  int afterResetCalls = 0;

  void Message(const std::string& text) override { messages.push_back(text); }
  void AfterReset() override { ++afterResetCalls; }
};

// The engine is large (its tables and log are inline), so tests keep it on the heap.
inline std::unique_ptr<RecordingEngine> MakeEngine() { return std::make_unique<RecordingEngine>(); }

// Places a record with the given name in slot `count` and counts it.
template <class Record, class Pool>
Record& AddNamed(Pool& pool, int& count, const std::string& name) {
  auto r = std::make_unique<Record>();
  r->name = name;
  Record& ref = *r;
  pool[count++] = std::move(r);
  return ref;
}

inline Engine::dot& AddDot(Engine& e, const std::string& name) {
  return AddNamed<Engine::dot>(e.dotPool, e.dotCount, name);
}

// Removes the point in `slot` the way the delete command packs the table.
inline void RemoveDot(Engine& e, int slot) {
  for (int i = slot; i + 1 < e.dotCount; ++i) e.dotPool[i] = std::move(e.dotPool[i + 1]);
  e.dotPool[--e.dotCount].reset();
}

}  // namespace model::testing
