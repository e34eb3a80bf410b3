// Rewriting formula text into call form, parsing the call form into a tree, and expanding the
// piecewise constructs. Every scan walks whole GBK characters.
#include "formula/parse.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/gbk.h"

namespace formula {
namespace {

bool In(char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; }
bool IsOpening(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsClosing(char c) { return c == ')' || c == ']' || c == '}'; }

// The two-byte symbols of the infix notation and the call each one names as an operator between
// two operands. "±" is also a sign (level 3) and "·" and "×" bind like "*" (level 2); the other
// eight are relations (level 6).
struct Symbol {
  std::string_view text;
  std::string_view name;
};
constexpr Symbol kSymbols[] = {
    {"≠", "nes"}, {"≡", "usu"}, {"≈", "app"}, {"→", "inc"}, {"⊥", "upr"}, {"∥", "par"},
    {"≌", "res"}, {"∽", "gru"}, {"±", "aoc"}, {"·", "mud"}, {"×", "mul"},
};
constexpr int kFirstNonRelation = 8;  // kSymbols[8..]: "±", "·", "×"
constexpr int kPlusMinus = 8;

// The index in kSymbols of the two-byte character c, or -1.
int SymbolIndex(std::string_view c) {
  for (int s = 0; s < int(std::size(kSymbols)); ++s)
    if (kSymbols[s].text == c) return s;
  return -1;
}

// A text seen as whole GBK characters: character k is bytes [Start(k), End(k)). Each character is
// classified once, when it is walked.
class Chars {
 public:
  explicit Chars(std::string_view t) : t_(t) { Walk(0); }
  // Walks t again from byte `from`, a character boundary of the text walked before, keeping the
  // characters before it (the text before `from` is the same).
  void Rewalk(std::string_view t, size_t from) {
    const size_t kept = IndexOf(from);
    starts_.resize(kept);
    ascii_.resize(kept);
    symbol_.resize(kept);
    t_ = t;
    Walk(from);
  }
  size_t Count() const { return starts_.size(); }
  size_t Start(size_t k) const { return starts_[k]; }
  size_t End(size_t k) const { return k + 1 < starts_.size() ? starts_[k + 1] : t_.size(); }
  // The character's byte when it is a one-byte character, else '\0'.
  char Ascii(size_t k) const { return ascii_[k]; }
  // The index in kSymbols of the symbol that character k is, or -1.
  int SymbolAt(size_t k) const { return symbol_[k]; }
  bool IsSymbol(size_t k) const { return symbol_[k] >= 0; }
  // The index of the character that starts at byte i, a character boundary (Count() at the end).
  size_t IndexOf(size_t i) const {
    return size_t(std::lower_bound(starts_.begin(), starts_.end(), i) - starts_.begin());
  }

 private:
  // Appends the characters from byte `from` to the end.
  void Walk(size_t from) {
    for (size_t i = from; i < t_.size();) {
      const size_t length = core::GbkCharLength(t_, i);
      starts_.push_back(i);
      ascii_.push_back(length == 1 ? t_[i] : '\0');
      symbol_.push_back(length == 2 ? int8_t(SymbolIndex(t_.substr(i, 2))) : int8_t(-1));
      i += length;
    }
  }

  std::string_view t_;
  std::vector<size_t> starts_;
  std::vector<char> ascii_;
  std::vector<int8_t> symbol_;
};

// ---- ToPrefixForm ----------------------------------------------------------------------------

// One infix operator found: characters [first, last) of its level, and the call it becomes.
struct Operator {
  int level;
  size_t first, last;
  std::string_view name;
};

// A "+", "-" or "±" is a sign at the start, or after a separator, a relation, "*", "/", "%",
// an opening bracket, or a symbol other than "±".
bool InSignPosition(const Chars& v, size_t k) {
  if (k == 0) return true;
  const int s = v.SymbolAt(k - 1);
  return In(v.Ascii(k - 1), ", ;=>*/<%([{") || (s >= 0 && s != kPlusMinus);
}

// The operator at character k when it belongs to `level`.
std::optional<Operator> OperatorAt(const Chars& v, size_t k, int level) {
  const char c = v.Ascii(k);
  const int s = v.SymbolAt(k);
  auto op = [&](std::string_view name, size_t length = 1) { return Operator{level, k, k + length, name}; };
  switch (level) {
    case 1:
      if (c == '!') return op("fac");
      break;
    case 2:
      if (c == '*') return op("muw");
      if (c == '/') return op("div");
      if (c == '%') return op("mod");
      if (s > kPlusMinus) return op(kSymbols[s].name);  // "·", "×"
      break;
    case 3:
      if ((c == '-' || c == '+' || s == kPlusMinus) && InSignPosition(v, k))
        return op(c == '-' ? "mus" : c == '+' ? "pos" : "pom");
      break;
    case 4:
      if (c == '+') return op("add");
      if (s == kPlusMinus) return op("aoc");
      // "x_-1": a "-" after "_" belongs to the script.
      if (c == '-' && !(k > 0 && v.Ascii(k - 1) == '_')) return op("sub");
      break;
    case 5:
      if (c == '>' || c == '<') {
        const bool orEqual = k + 1 < v.Count() && v.Ascii(k + 1) == '=';
        if (orEqual) return op(c == '>' ? "ges" : "les", 2);
        return op(c == '>' ? "gts" : "lts");
      }
      break;
    case 6:
      if (c == '=') return op("eql");
      if (s >= 0 && s < kFirstNonRelation) return op(kSymbols[s].name);
      break;
  }
  return std::nullopt;
}

// The leftmost operator of the lowest level that has one among the characters from `from` on.
std::optional<Operator> FindOperator(const Chars& v, size_t from) {
  std::optional<Operator> best;
  for (size_t k = from; k < v.Count(); ++k)
    for (int level = 1; level < (best ? best->level : 7); ++level)
      if (auto op = OperatorAt(v, k, level)) {
        best = op;
        if (level == 1) return best;
        break;
      }
  return best;
}

// Characters that end the operand on the left of an operator of `level` (met outside brackets).
bool LeftStop(const Chars& v, size_t j, int level) {
  const char c = v.Ascii(j);
  if (v.IsSymbol(j)) return true;
  switch (level) {
    case 1:
      return In(c, ", +-*/;><%=");
    case 2:
    case 4:
      // A leading "-", or one right after "(", is a sign that belongs to the operand.
      if (c == '-') return !(j == 0 || v.Ascii(j - 1) == '(');
      return In(c, ", ;+><=");
    default:
      return In(c, ",;");
  }
}

// Characters that end the operand on the right of an operator of `level` (met outside brackets).
bool RightStop(const Chars& v, size_t j, int level) {
  const char c = v.Ascii(j);
  if (v.IsSymbol(j)) return true;
  switch (level) {
    case 2:
    case 4:
      return In(c, "+-, ;*/><=");
    case 3:
      return In(c, "=,+-*/><% ;");
    default:
      return In(c, ", ;");
  }
}

// Byte index where the left operand of the operator at character `op` starts.
size_t LeftOperandStart(const Chars& v, size_t op, int level) {
  long depth = 0;
  for (size_t j = op; j-- > 0;) {
    const char c = v.Ascii(j);
    if (IsClosing(c)) {
      ++depth;
    } else if (IsOpening(c)) {
      if (--depth < 0) return v.End(j);
    } else if (depth <= 0 && LeftStop(v, j, level)) {
      return v.End(j);
    }
  }
  return 0;
}

// Byte index where the right operand that starts at character `from` ends.
size_t RightOperandEnd(const Chars& v, size_t from, int level, size_t textSize) {
  long depth = 0;
  for (size_t j = from; j < v.Count(); ++j) {
    const char c = v.Ascii(j);
    if (IsOpening(c)) {
      ++depth;
    } else if (IsClosing(c)) {
      if (--depth < 0) return v.Start(j);
    } else if (depth <= 0 && RightStop(v, j, level)) {
      return v.Start(j);
    }
  }
  return textSize;
}

// ---- ParseFormula ----------------------------------------------------------------------------

// A call-form text cut into its name and up to three argument texts. A text that starts with a
// bracket is a group named by that bracket; a text without a name is a leaf. The last byte (the
// closing bracket) is dropped unseen, and whatever follows the second top-level comma is the third
// argument, commas included.
struct CallParts {
  bool isCall = false;
  std::string_view name;
  std::string_view args[3];
  int argCount = 0;
};

CallParts SplitCall(std::string_view t) {
  CallParts p;
  const size_t n = t.size();
  long depth = -1;
  size_t argStart = 0;
  size_t commas[2];
  int commaCount = 0;
  for (size_t i = 0; i + 1 < n; i += core::GbkCharLength(t, i)) {
    const char c = t[i];
    if (IsOpening(c)) ++depth;
    if (IsClosing(c)) --depth;
    if (!p.isCall) {
      if ((i == 0 && IsOpening(c)) || (i > 0 && c == '(' && depth <= 0)) {
        p.isCall = true;
        p.name = t.substr(0, i == 0 ? 1 : i);
        argStart = i + 1;
      }
      continue;
    }
    if (c == ',' && depth <= 0) {
      commas[commaCount++] = i;
      if (commaCount == 2) break;  // the rest is the third argument
    }
  }
  if (!p.isCall) return p;
  const size_t end = n - 1;
  size_t from = argStart;
  for (int a = 0; a <= commaCount; ++a) {
    const size_t to = a < commaCount ? commas[a] : end;
    p.args[a] = t.substr(from, to - from);
    from = to + 1;
  }
  p.argCount = commaCount + 1;
  return p;
}

// Splits text at its first `separator` outside brackets: the part before it, and the rest after
// it (empty when there is none).
std::pair<std::string_view, std::string_view> CutAt(std::string_view text, char separator) {
  long depth = 0;
  for (size_t i = 0; i < text.size(); i += core::GbkCharLength(text, i)) {
    const char c = text[i];
    if (IsOpening(c))
      ++depth;
    else if (IsClosing(c))
      --depth;
    else if (c == separator && depth <= 0)
      return {text.substr(0, i), text.substr(i + 1)};
  }
  return {text, {}};
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// Names whose first two arguments stand in the slots the other way round.
bool HasSwappedSlots(std::string_view name) {
  for (std::string_view s : {"cub", "ext", "c", "p", "ind"})
    if (EqualsIgnoringAsciiCase(name, s)) return true;
  return false;
}

// Builds a tree without recursion: each job makes one node from a text into a slot, and queues
// the jobs of its arguments. A job that is a list element also queues the next element, cut from
// the rest of the list text, into its `next`.
class TreeBuilder {
 public:
  std::unique_ptr<TreeNode> Build(std::string_view text, ParseReport& report) {
    std::unique_ptr<TreeNode> root;
    jobs_.push_back({text, &root, {}, 0, true});
    while (!jobs_.empty() && !overCap_) {
      const Job job = jobs_.back();
      jobs_.pop_back();
      Run(job);
    }
    report.badCount = badCount_;
    report.overCap = overCap_;
    if (overCap_) root = std::make_unique<TreeNode>(std::string(text));
    return root;
  }

 private:
  struct Job {
    std::string_view text;
    std::unique_ptr<TreeNode>* slot;
    std::string_view rest;  // the list text after this element
    int64_t following = 0;  // list elements still to hang behind this one
    bool cutRest = true;    // the next element is cut from `rest` at ";"; else it is all of it
  };

  void Run(const Job& job) {
    if (++nodes_ > kMaxFormulaNodes) {
      overCap_ = true;
      return;
    }
    *job.slot = MakeNode(job.text);
    if (job.following > 0) {
      const auto [item, rest] = job.cutRest ? CutAt(job.rest, ';') : std::pair{job.rest, std::string_view{}};
      jobs_.push_back({item, &(*job.slot)->next, rest, job.following - 1, job.cutRest});
    }
  }

  // The list of `count` elements cut from `text`, hung from `slot`.
  void QueueList(std::unique_ptr<TreeNode>& slot, std::string_view text, int64_t count) {
    if (count <= 0) return;
    if (count > kMaxFormulaNodes) {
      overCap_ = true;
      return;
    }
    const auto [item, rest] = CutAt(text, ';');
    jobs_.push_back({item, &slot, rest, count - 1, true});
  }

  std::unique_ptr<TreeNode> MakeNode(std::string_view text) {
    const CallParts p = SplitCall(text);
    if (!p.isCall) return std::make_unique<TreeNode>(std::string(text));
    const std::string_view name = p.name;
    auto arg = [&p](int a) { return a < p.argCount ? p.args[a] : std::string_view{}; };
    const bool hasSecond = p.argCount >= 2;
    const bool hasThird = p.argCount >= 3 && !p.args[2].empty();
    const bool grid = name == "matrix" || (name == "range" && hasThird);

    // The counts of the list constructs; a construct whose count cannot be read draws nothing.
    int64_t listLength = 0;
    if (name == "lak" || name == "con" || grid) {
      const std::optional<int> first = ReadCount(arg(0));
      const std::optional<int> second = grid ? ReadCount(arg(1)) : std::optional<int>(1);
      if (!first || !second) {
        badCount_ = true;
        return std::make_unique<TreeNode>();
      }
      listLength = int64_t{*first} * *second;
    }

    auto node = std::make_unique<TreeNode>(std::string(name));
    auto queue = [this](std::unique_ptr<TreeNode>& slot, std::string_view t) {
      jobs_.push_back({t, &slot, {}, 0, true});
    };
    if (HasSwappedSlots(name)) {
      if (hasSecond) {
        queue(node->firstArg, arg(1));
        queue(node->secondArg, arg(0));
      }
    } else if (name == "ing1") {
      // Lower and upper limit share the first argument, split at its first ";".
      const std::string_view limits = arg(0);
      const size_t semicolon = limits.find(';');
      const std::string_view upper =
          semicolon == std::string_view::npos ? std::string_view{} : limits.substr(semicolon + 1);
      jobs_.push_back({limits.substr(0, semicolon), &node->firstArg, upper, 1, false});
      if (hasSecond) queue(node->secondArg, arg(1));
    } else if (name == "lak") {
      queue(node->firstArg, arg(0));
      QueueList(node->secondArg, arg(1), listLength);
    } else if (grid) {
      queue(node->firstArg, arg(0));
      queue(node->secondArg, arg(1));
      QueueList(node->thirdArg, arg(2), listLength);
      return node;
    } else if (name == "con") {
      queue(node->firstArg, arg(0));
      if (hasSecond) queue(node->secondArg, arg(1));
      QueueList(node->thirdArg, arg(2), listLength);
      return node;
    } else {
      queue(node->firstArg, arg(0));
      if (hasSecond) queue(node->secondArg, arg(1));
    }
    if (hasThird) queue(node->thirdArg, arg(2));
    return node;
  }

  std::vector<Job> jobs_;
  int64_t nodes_ = 0;
  bool badCount_ = false;
  bool overCap_ = false;
};

// ---- ExpandPiecewise -------------------------------------------------------------------------

// Byte index of the first `key` that starts at a character boundary, or npos.
size_t FindAtCharacter(std::string_view t, std::string_view key) {
  for (size_t i = 0; i < t.size(); i += core::GbkCharLength(t, i))
    if (t.substr(i, key.size()) == key) return i;
  return std::string_view::npos;
}

// Byte index of the bracket that closes the one at `open` (any of the three kinds), or npos.
size_t ClosingBracket(std::string_view t, size_t open) {
  long depth = 1;
  for (size_t i = open + 1; i < t.size(); i += core::GbkCharLength(t, i)) {
    if (IsOpening(t[i])) ++depth;
    if (IsClosing(t[i]) && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// The list items of `text` separated by ";" outside brackets, at most `count` of them.
std::vector<std::string_view> FirstItems(std::string_view text, std::string_view countText) {
  std::vector<std::string_view> items;
  int count = ReadCount(countText).value_or(0);
  while (count-- > 0 && !text.empty()) {
    const auto [item, rest] = CutAt(text, ';');
    items.push_back(item);
    text = rest;
  }
  return items;
}

// Replaces every `key` construct ("lak(" or "con(") by what `expand` makes of its content, first
// one first, until none is left or one has no closing bracket.
template <class Expand>
void ExpandEach(std::string& t, std::string_view key, Expand expand) {
  for (;;) {
    const size_t start = FindAtCharacter(t, key);
    if (start == std::string::npos) return;
    const size_t close = ClosingBracket(t, start + key.size() - 1);
    if (close == std::string::npos) return;
    const size_t from = start + key.size();
    const std::string replacement = expand(std::string_view(t).substr(from, close - from));
    t.replace(start, close + 1 - start, replacement);
  }
}

}  // namespace

std::string ToPrefixForm(std::string_view text) {
  std::string t(text);
  Chars v(t);
  // The characters before `clean` hold no operator of a level up to `cleanLevel`: they lie before
  // the leftmost operator of the lowest level, and a rewrite leaves the text before its left
  // operand as it was. So an operator of a level up to `cleanLevel` found after them is the one
  // the whole text would give, and only otherwise the whole text is searched.
  size_t clean = 0;
  int cleanLevel = 0;
  for (;;) {
    std::optional<Operator> op = FindOperator(v, clean);
    if (!op || op->level > cleanLevel) op = FindOperator(v, 0);
    if (!op) return t;
    const size_t opStart = v.Start(op->first), opEnd = v.End(op->last - 1);
    size_t from = opStart, to = opEnd;
    std::string call(op->name);
    call += '(';
    if (op->level != 3) {
      from = LeftOperandStart(v, op->first, op->level);
      call.append(t, from, opStart - from);
    }
    if (op->level != 1) {
      to = RightOperandEnd(v, op->last, op->level, t.size());
      if (op->level != 3) call += ',';
      call.append(t, opEnd, to - opEnd);
    }
    call += ')';
    t.replace(from, to - from, call);
    v.Rewalk(t, from);
    clean = v.IndexOf(from);
    cleanLevel = op->level;
  }
}

std::unique_ptr<TreeNode> ParseFormula(std::string_view text, ParseReport* report) {
  ParseReport local;
  return TreeBuilder().Build(text, report ? *report : local);
}

std::string ExpandPiecewise(std::string_view text) {
  std::string t(text);
  // lak(n,l1;l2;...): the first n lines joined by "+".
  ExpandEach(t, "lak(", [](std::string_view content) {
    const auto [count, lines] = CutAt(content, ',');
    std::string out;
    bool first = true;
    for (std::string_view line : FirstItems(lines, count)) {
      if (!first) out += '+';
      out += line;
      first = false;
    }
    return out;
  });
  // con(n,e,c1;c2;...): "(e)×pd(c1)×pd(c2)..." with the first n conditions.
  ExpandEach(t, "con(", [](std::string_view content) {
    const auto [count, afterCount] = CutAt(content, ',');
    const auto [expression, conditions] = CutAt(afterCount, ',');
    std::string out = "(" + std::string(expression) + ")×";
    bool first = true;
    for (std::string_view condition : FirstItems(conditions, count)) {
      if (!first) out += "×";
      out += "pd(" + std::string(condition) + ")";
      first = false;
    }
    return out;
  });
  return ToPrefixForm(t);
}

void CollectFixedVariables(const TreeNode*) {}

}  // namespace formula
