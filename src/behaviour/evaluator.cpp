#include "behaviour/evaluator.h"

#include <array>
#include <cfloat>
#include <initializer_list>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "behaviour/variables.h"
#include "model/lookup.h"
#include "model/records.h"
#include "platform/core/gbk.h"
#include "platform/core/numtext.h"

namespace model {

namespace {

// Limits of the evaluator's texts. Beyond them an evaluation fails.
constexpr size_t kMaxExprLength = 499;      // an expression once its names are replaced
constexpr size_t kMaxWorkLength = 999;      // the text while names are being replaced
constexpr size_t kMaxNameLength = 99;       // a variable name
constexpr size_t kMaxConditionLength = 99;  // a condition, and each comparison in it
constexpr size_t kMaxEntries = 100;         // sub-expressions of one expression, itself included

constexpr std::string_view kAnd = "和";
constexpr std::string_view kOr = "或";

// Operator codes of the sub-expression table: the arithmetic operators are their own characters,
// functions have codes of their own.
enum FunctionCode : int {
  fnCos = 150,
  fnSin = 151,
  fnExp = 152,
  fnAbs = 153,
  fnLog = 154,
  fnLog10 = 155,
  fnSqrt = 156,
  fnPow = 157,
  fnRandom = 158,
  fnFmod = 159,
  fnAcos = 160,
  fnAsin = 161,
  fnTan = 162,
  fnAtan = 163,
  fnSignum = 164,
  fnPd = 165,
  fnFloor = 170,
  fnSinh = 171,
  fnCosh = 172,
  fnTanh = 173,
};

struct Function {
  std::string_view name;
  int code;
};

// Function names in the order they are tried; the first that begins the text is taken, so each
// name stands before any other name that begins with it ("sinh" before "sin", "log10" before
// "log").
constexpr Function kFunctions[] = {
    {"sinh", fnSinh},   {"cosh", fnCosh}, {"tanh", fnTanh},     {"cos", fnCos},       {"acos", fnAcos},
    {"arccos", fnAcos}, {"sin", fnSin},   {"asin", fnAsin},     {"arcsin", fnAsin},   {"tan", fnTan},
    {"tg", fnTan},      {"atan", fnAtan}, {"arctan", fnAtan},   {"signum", fnSignum}, {"fd", fnSignum},
    {"pd", fnPd},       {"exp", fnExp},   {"fabs", fnAbs},      {"abs", fnAbs},       {"log10", fnLog10},
    {"log", fnLog},     {"sqrt", fnSqrt}, {"random", fnRandom}, {"pow", fnPow},       {"fmod", fnFmod},
    {"floor", fnFloor},
};

const Function* FunctionAt(std::string_view text) {
  // Most texts begin with no function's first letter: they are passed at once.
  if (text.empty()) return nullptr;
  switch (text[0]) {
    case 'a': case 'c': case 'e': case 'f': case 'l': case 'p': case 'r': case 's': case 't':
      break;
    default:
      return nullptr;
  }
  for (const Function& f : kFunctions)
    if (text.starts_with(f.name)) return &f;
  return nullptr;
}

// --- Numbers --------------------------------------------------------------------------------

// A table text as a single-precision number; an empty text reads as 0 where `emptyIsZero`. A
// value beyond the float range does not read.
bool ReadFloat(std::string_view text, float& value, bool emptyIsZero) {
  if (text.empty() && emptyIsZero) {
    value = 0;
    return true;
  }
  return model::ReadFloat(text, value);
}

// The power function under the system's policy for errors of the mathematics library: a domain
// error, an overflow or an underflow gives -1 instead of the library's result. A pole (0 to a
// negative power) keeps the library's infinite result, which the evaluator refuses. (The same
// policy covers the exponential, but the evaluator's own domain check keeps exp within the range
// of a double, so it never applies there.)
double PowWithPolicy(double x, double y) {
  const double r = std::pow(x, y);
  const bool finiteArgs = std::isfinite(x) && std::isfinite(y);
  const bool domain = std::isnan(r) && !std::isnan(x) && !std::isnan(y);
  const bool overflow = std::isinf(r) && finiteArgs && x != 0;
  const bool underflow = std::fabs(r) < DBL_MIN && finiteArgs && x != 0;
  return domain || overflow || underflow ? -1.0 : r;
}

// Applies a one-argument function to x. False when x is outside the function's domain or the
// result is beyond the float range. Any other code leaves x as it is.
bool ApplyFunction(int code, float& x) {
  const double a = x;
  double r;
  switch (code) {
    case fnCos:
      r = std::cos(a);
      break;
    case fnSin:
      r = std::sin(a);
      break;
    case fnTan:
      r = std::tan(a);
      break;
    case fnAtan:
      r = std::atan(a);
      break;
    case fnSinh:
      r = std::sinh(a);
      break;
    case fnCosh:
      r = std::cosh(a);
      break;
    case fnTanh:
      r = std::tanh(a);
      break;
    case fnAbs:
      r = std::fabs(a);
      break;
    case fnFloor:
      r = std::floor(a);
      break;
    case fnSignum:
      r = a > 0 ? 1 : a < 0 ? -1 : 0;
      break;
    case fnPd:
      r = a == 0 ? 0 : 1;
      break;  // a condition that failed (-1) counts as true
    case fnExp:
      if (a >= 700 || a <= -700) return false;
      r = std::exp(a);
      break;
    case fnLog:
      if (a <= 0) return false;
      r = std::log(a);
      break;
    case fnLog10:
      if (a <= 0) return false;
      r = std::log10(a);
      break;
    case fnSqrt:
      if (a <= 0) return false;
      r = std::sqrt(a);
      break;
    case fnAcos:
      if (std::fabs(a) > 1) return false;
      r = std::acos(a);
      break;
    case fnAsin:
      if (std::fabs(a) > 1) return false;
      r = std::asin(a);
      break;
    case fnRandom: {
      const double n = std::trunc(a);
      if (!(std::fabs(n) < 2147483648.0)) return false;  // no whole number of that size
      r = RandomInt(static_cast<int>(n));
      break;
    }
    default:
      return true;
  }
  x = float(r);
  return std::isfinite(x);
}

// acc := acc op v. False on a division by zero or a result that is no float.
bool Combine(int op, float& acc, float v) {
  switch (op) {
    case '+':
      acc = acc + v;
      break;
    case '-':
      acc = acc - v;
      break;
    case '*':
      acc = acc * v;
      break;
    case '/':
      if (v == 0) return false;
      acc = acc / v;
      break;
    case fnPow: {
      // A whole exponent within 0.0001 is taken as whole, so negative bases keep a power.
      const double whole = std::trunc(double(v));
      const double y = std::fabs(double(v) - whole) < 0.0001 ? whole : double(v);
      acc = float(PowWithPolicy(acc, y));
      break;
    }
    case fnFmod:
      acc = float(std::fmod(double(acc), double(v)));
      break;
    default:
      return true;
  }
  return std::isfinite(acc);
}

// --- Texts ------------------------------------------------------------------------------------

// The text without one pair of parentheses that encloses all of it: "(1+2)" gives "1+2", while
// "(1)+(2)" and "((1+2))" keep all but that one pair.
std::string_view StripOuterPair(std::string_view s) {
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') return s;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') {
      ++depth;
    } else if (s[i] == ')' && --depth == 0) {
      return i + 1 == s.size() ? s.substr(1, s.size() - 2) : s;
    }
  }
  return s;
}

// Characters that the name replacement passes over one by one.
bool PassedOver(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '>' || c == '<' || c == '=' || c == ',' ||
         c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')';
}

// Characters that end a variable name (digits and "." belong to names). All are ASCII below 0x40,
// so none of them is ever the trail byte of a GBK character.
bool EndsName(char c) {
  return c == ' ' || c == '>' || c == '<' || c == '=' || c == ',' || c == '+' || c == '-' || c == '*' ||
         c == '/' || c == '(' || c == ')';
}

// The text that stands for a variable's value in an expression: its value text, "0" for a text
// that is no number or a value of magnitude 0.0001 or less, and a negative value as "(0-v)" so that
// it follows an operator.
std::string ValueForExpression(const std::string& valueText) {
  double v;
  if (!ReadNumber(valueText, v) || std::fabs(v) <= 0.0001) return "0";
  if (v < 0) return "(0" + valueText + ")";
  return valueText;
}

// --- The sub-expression table -----------------------------------------------------------------

// Left uninitialised in the table (an evaluation runs thousands of times a second): every entry is
// written whole when it is appended.
struct ExprEntry {
  int parent;  // entry whose value is the result of this entry's group
  int group;   // sibling entries of one split share a group and lie next to each other
  int op;      // operator or function code applied with this entry
  // A piece of the evaluated text (or a static text), and once the entry's group is computed, its
  // value. A computed value stands for the text that writing it out in the general 15-digit form
  // would give: that text reads back as the same float, except -0, which reads as 0.
  std::string_view text;
  float value;
  bool computed;
};

// One table per evaluation: a nested evaluation (the condition of "pd") builds its own. The texts
// of the entries point into the text under evaluation, which outlives the table.
struct ExprTable {
  std::array<ExprEntry, kMaxEntries> entries;
  size_t count = 0;
  int nextGroup = 1;

  // Splits `s` into terms at every "+" or "-" outside parentheses, else into factors at every "*"
  // or "/", appended as one new group under `parent`; each piece carries the operator in front of
  // it ("+" or "*" for the first). 1 when added, 0 when no such operator stands at depth 0, -1 when
  // the table would overflow. One walk finds the cuts of both kinds.
  int AddCut(int parent, std::string_view s) {
    std::array<uint32_t, kMaxEntries> terms, factors;  // positions of the cuts
    size_t nTerms = 0, nFactors = 0;
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        --depth;
      } else if (depth == 0) {
        if (c == '+' || c == '-') {
          if (nTerms == terms.size()) return -1;  // more pieces than the table holds
          terms[nTerms++] = static_cast<uint32_t>(i);
        } else if ((c == '*' || c == '/') && nFactors < factors.size()) {
          factors[nFactors++] = static_cast<uint32_t>(i);
        } else if (c == '*' || c == '/') {
          ++nFactors;  // only counted: the factors are used only when there are no terms
        }
      }
    }
    const bool byTerms = nTerms > 0;
    const size_t cuts = byTerms ? nTerms : nFactors;
    if (cuts == 0) return 0;
    if (count + cuts + 1 > kMaxEntries) return -1;
    const std::array<uint32_t, kMaxEntries>& at = byTerms ? terms : factors;
    size_t start = 0;
    int op = byTerms ? '+' : '*';
    for (size_t k = 0; k < cuts; ++k) {
      entries[count++] = {parent, nextGroup, op, s.substr(start, at[k] - start), 0, false};
      op = s[at[k]];
      start = at[k] + 1;
    }
    entries[count++] = {parent, nextGroup, op, s.substr(start), 0, false};
    ++nextGroup;
    return 1;
  }

  // Appends the pieces as one new group under `parent`. False when the table would overflow.
  bool AddGroup(int parent, std::initializer_list<std::pair<int, std::string_view>> pieces) {
    if (count + pieces.size() > kMaxEntries) return false;
    for (const auto& [op, text] : pieces) entries[count++] = {parent, nextGroup, op, text, 0, false};
    ++nextGroup;
    return true;
  }

  // The entry's number: its computed value, or its text read as a float (an empty text as 0 where
  // `emptyIsZero`).
  bool Value(size_t i, float& v, bool emptyIsZero) const {
    if (entries[i].computed) {
      v = entries[i].value;
      return true;
    }
    return ReadFloat(entries[i].text, v, emptyIsZero);
  }
};

int EvalComparison(Engine& e, std::string_view text);

// Splits entry i into terms, else factors, else a function's arguments; a leaf gets no children.
// False when the text cannot be split as its form demands or the table is full.
bool SplitEntry(Engine& e, ExprTable& t, int i) {
  const std::string_view text = StripOuterPair(t.entries[i].text);
  if (const int r = t.AddCut(i, text); r != 0) return r > 0;

  const Function* f = FunctionAt(text);
  if (!f) return true;  // a leaf
  const size_t n = f->name.size();
  // The name is followed directly by "(" and the text ends with the closing ")"; "sin (0)" and
  // "sin5" do not evaluate.
  if (text.size() < n + 2 || text[n] != '(' || text.back() != ')') return false;
  const std::string_view arg = text.substr(n + 1, text.size() - n - 2);
  switch (f->code) {
    case fnPow:
    case fnFmod: {
      const size_t comma = arg.find(',');  // the first comma: pow(pow(2,3),2) does not evaluate
      if (comma == std::string_view::npos) return false;
      return t.AddGroup(i, {{f->code, arg.substr(0, comma)}, {f->code, arg.substr(comma + 1)}});
    }
    case fnPd: {
      // The condition's result as its text, split in its turn like any other ("-1" as 0-1).
      const int r = EvalCondition(e, arg);
      return t.AddGroup(i, {{fnPd, r == 1 ? "1" : r == 0 ? "0" : "-1"}});
    }
    default:
      return t.AddGroup(i, {{f->code, arg}});
  }
}

// Evaluates a text in which no variable names are left.
bool ComputeExpr(Engine& e, std::string_view text, float& value) {
  ExprTable t;
  t.entries[t.count++] = {-1, 0, '+', text, 0, false};
  // Entries appended by a split are split in their turn.
  for (size_t i = 0; i < t.count; ++i)
    if (!SplitEntry(e, t, static_cast<int>(i))) return false;

  // Groups from the last back to entry 1: every group lies after its parent and after the groups
  // of entries before it, so each group's entries have their values by the time it is taken.
  int last = static_cast<int>(t.count) - 1;
  while (last >= 1) {
    int first = last;
    while (t.entries[first - 1].group == t.entries[last].group) --first;  // entry 0 is group 0 alone
    float acc;
    if (!t.Value(first, acc, true)) return false;
    if (!ApplyFunction(t.entries[first].op, acc)) return false;
    for (int k = first + 1; k <= last; ++k) {
      float v;
      if (!t.Value(k, v, false) || !Combine(t.entries[k].op, acc, v)) return false;
    }
    ExprEntry& parent = t.entries[t.entries[first].parent];
    parent.value = acc == 0 ? 0.0f : acc;
    parent.computed = true;
    last = first - 1;
  }
  return t.Value(0, value, false);
}

// One comparison: 1 true, 0 false (also when a side names an invalid variable), -1 when a side
// cannot be evaluated or there is no comparison operator.
int EvalComparison(Engine& e, std::string_view text) {
  if (text.size() > kMaxConditionLength) return -1;
  const std::string_view s = StripOuterPair(text);

  // The first operator from the left; ">=", "<=" and "!=" take precedence at their position.
  size_t pos = 0, len = 0;
  for (; pos < s.size(); ++pos) {
    const char c = s[pos];
    if ((c == '>' || c == '<' || c == '!') && pos + 1 < s.size() && s[pos + 1] == '=') {
      len = 2;
      break;
    }
    if (c == '>' || c == '<' || c == '=') {
      len = 1;
      break;
    }
  }
  if (len == 0) return -1;

  float l, r;
  for (auto [side, out] : {std::pair{s.substr(0, pos), &l}, std::pair{s.substr(pos + len), &r}}) {
    const int ok = EvalExpr(e, side, *out);
    if (ok == -1) return 0;
    if (ok == 0) return -1;
  }
  const std::string_view op = s.substr(pos, len);
  bool result;
  if (op == ">")
    result = l > r;
  else if (op == "<")
    result = l < r;
  else if (op == "=")
    result = std::fabs(double(l) - double(r)) < 0.01;
  else if (op == ">=")
    result = l >= r;
  else if (op == "<=")
    result = l <= r;
  else
    result = l != r;  // "!=": "=" and "!=" both hold for values less than 0.01 apart
  return result ? 1 : 0;
}

}  // namespace

int EvalExpr(Engine& e, std::string_view text, float& value) {
  std::string work(text);
  if (work.size() > kMaxWorkLength) return 0;

  // Replace every variable name by its value. The scan goes on inside each inserted value; a name
  // met there again (the exponent of "1E5" reads as a name) makes the text grow, so the working
  // text limit ends every chain of replacements.
  size_t i = 0;
  while (i < work.size()) {
    if (PassedOver(work[i])) {
      ++i;
      continue;
    }
    const std::string_view rest = std::string_view(work).substr(i);
    if (rest.starts_with(kAnd) || rest.starts_with(kOr)) {
      i += 2;
      continue;
    }
    if (const Function* f = FunctionAt(rest)) {
      i += f->name.size();
      continue;
    }
    size_t end = i;
    while (end < work.size() && !EndsName(work[end])) end += core::GbkCharLength(work, end);
    const std::string name = work.substr(i, end - i);
    if (name.size() > kMaxNameLength) return 0;
    const int k = FindBl(e, name);
    if (k < 0) return 0;
    Engine::bl& var = e.vars.items[k];
    if (var.valid == 0) return -1;  // as the flag stands before this variable is computed
    if (!var.evalMark) EvalBl(e, k);
    work.replace(i, end - i, ValueForExpression(var.value));
    if (work.size() > kMaxWorkLength) return 0;
  }
  if (work.size() > kMaxExprLength) return 0;
  return ComputeExpr(e, work, value) ? 1 : 0;
}

int EvalCondition(Engine& e, std::string_view text) {
  if (text.size() > kMaxConditionLength) return -1;
  const std::string_view s = StripOuterPair(text);

  // Every 和 or 或 outside parentheses closes a part. The walk takes whole GBK characters, so the
  // bytes of a connective inside a Chinese name never count. Each part is folded into the result
  // with the connective in front of it, strictly left to right; the first part with "and".
  bool result = true;
  bool andNext = true;
  bool split = false;
  int depth = 0;
  size_t start = 0;
  auto fold = [&](std::string_view part) {
    const int r = EvalCondition(e, part);
    if (r < 0) return false;
    result = andNext ? result && r == 1 : result || r == 1;
    return true;
  };
  for (size_t i = 0; i < s.size();) {
    const std::string_view rest = s.substr(i);
    const bool isAnd = rest.starts_with(kAnd), isOr = rest.starts_with(kOr);
    if (depth == 0 && (isAnd || isOr)) {
      if (!fold(s.substr(start, i - start))) return -1;
      andNext = isAnd;
      split = true;
      i += 2;
      start = i;
      continue;
    }
    if (s[i] == '(') ++depth;
    if (s[i] == ')') --depth;
    i += core::GbkCharLength(s, i);
  }
  // No connective outside parentheses: the text is one comparison.
  if (!split) return EvalComparison(e, s);
  if (!fold(s.substr(start))) return -1;
  return result ? 1 : 0;
}

}  // namespace model
