// The expression and condition evaluator of calculations and program statements.
//
// An expression is evaluated in two passes over text: every variable name is first replaced by
// the variable's current value, then the text is broken into a table of sub-expressions (terms,
// factors, function arguments) that is evaluated from its last entry back to its first. All
// arithmetic is single precision; a number travels between entries as its 15-digit text.
//
// The language: decimal numbers, variable names, + - * /, parentheses, the functions sin, cos, tan
// (tg), asin (arcsin), acos (arccos), atan (arctan), sinh, cosh, tanh, exp, log, log10, sqrt,
// fabs (abs), signum (fd), floor, random, pow(x,y), fmod(x,y) and pd(condition); conditions are
// comparisons (> < = >= <= !=) joined by 和 (and) and 或 (or), folded strictly left to right.
#pragma once

#include <string_view>

#include "model/engine.h"

namespace model {

// Evaluates a numeric expression over the variables of the engine. 1 with `value` set on success;
// 0 when it cannot be evaluated (a name that is no variable, unreadable text, a value outside a
// function's domain, a division by zero, a result beyond the float range, a text beyond the
// evaluator's limits); -1 when it names a variable whose `valid` flag is 0. `value` is written
// only on 1. A named variable not yet computed in this pass is computed first (EvalBl).
int EvalExpr(Engine& e, std::string_view text, float& value);

// Evaluates a condition: 1 true, 0 false, -1 when it cannot be evaluated. A comparison over an
// invalid variable is false.
int EvalCondition(Engine& e, std::string_view text);

}  // namespace model
