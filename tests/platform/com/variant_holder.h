// A variant that clears itself, for the component tests.
#pragma once
#include "platform/com/types.h"

namespace comtest {

struct Var {
  com::VARIANT v;
  Var() { com::VariantInit(&v); }
  explicit Var(com::VARIANT value) : v(value) {}
  ~Var() { com::VariantClear(&v); }
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;
};

}  // namespace comtest
