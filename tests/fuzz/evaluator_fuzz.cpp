// Fuzz entry point of the expression and condition evaluator. The bytes are one text, evaluated as
// an expression and as a condition over an engine with a few variables: free ones (a negative
// value, a tiny one, a text, one whose value holds an exponent, a Chinese name, a name with a
// digit), an invalid one, one reading a point's coordinate, and calculations that name other
// variables, themselves, and each other in a circle. The results must be within the documented
// values, and a value given as evaluated must be a finite float.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "../support/logged_figure.h"
#include "behaviour/evaluator.h"
#include "model/engine.h"

namespace {

using model::Engine;

std::unique_ptr<Engine> NewEngine() {
  auto e = std::make_unique<Engine>();
  model::testing::LoggedFigure fig(*e);
  fig.Point("A", 1.5f, -2, 3);
  auto valid = [&e](int i) -> Engine::bl& {
    e->vars.items[i].valid = 1;
    return e->vars.items[i];
  };
  for (auto [name, value] : {std::pair{"t", "0"},
                             {"a", "2"},
                             {"b", "-2.5"},
                             {"c", "0.00005"},
                             {"s", "abc"},
                             {"big", "1E20"},
                             {"汉同", "2"},
                             {"x1", "3"}})
    valid(fig.Variable(name, model::vsFree, value));
  fig.Variable("bad", model::vsFree, "5");  // not valid
  valid(fig.PointAttribute("ax", "A", "x"));
  for (auto [name, expression] :
       {std::pair{"k", "a*2+sin(t)"}, {"m", "k/b+ax"}, {"r", "r+1"}, {"p", "q*2"}, {"q", "p+1"}})
    valid(fig.Variable(name, model::vsCalculation)).expression = expression;
  return e;
}

[[noreturn]] void Fail(const char* what, int result, float value) {
  std::fprintf(stderr, "evaluator fuzz: %s (result %d, value %g)\n", what, result, double(value));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One engine for all inputs: evaluating changes only the variables, which are put back as they
  // were made before each evaluation.
  static const std::unique_ptr<Engine> e = NewEngine();
  static const Engine::allbl made = e->vars;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  e->vars = made;
  float value = 0;
  const int expr = model::EvalExpr(*e, text, value);
  if (expr < -1 || expr > 1) Fail("EvalExpr gave a result outside -1, 0 and 1", expr, value);
  if (expr == 1 && !std::isfinite(value)) Fail("EvalExpr gave a value that is no finite float", expr, value);

  e->vars = made;
  const int cond = model::EvalCondition(*e, text);
  if (cond < -1 || cond > 1) Fail("EvalCondition gave a result outside -1, 0 and 1", cond, 0);
  return expr == 1 || cond >= 0 ? 0 : -1;
}
