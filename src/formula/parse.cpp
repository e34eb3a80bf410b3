// Rewriting formula text into call form, parsing the call form into a tree, and expanding the
// piecewise constructs. Every scan walks whole GBK characters.
#include "formula/parse.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "formula/language.h"
#include "platform/core/gbk.h"

namespace formula {
namespace {

// A set of one-byte characters, looked up by table (scans test every character against one).
class CharSet {
 public:
  constexpr explicit CharSet(std::string_view members) {
    for (char c : members) in_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Has(char c) const { return in_[static_cast<unsigned char>(c)]; }

 private:
  bool in_[256] = {};
};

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

// Pairs the brackets of a text, the three kinds counted alike (as every depth count here counts
// them): match[k] is the bracket that matches bracket k, -1 for a bracket without one and for
// any other character. A bracket between an opening bracket and its match is matched between
// them, so a scan that counts depth may step from a bracket straight to its match.
// `ascii(k)` is character k's byte, '\0' for a two-byte character.
template <class AsciiAt>
void MatchBrackets(size_t count, AsciiAt ascii, std::vector<int32_t>& match) {
  match.assign(count, -1);
  std::vector<int32_t> open;
  for (size_t k = 0; k < count; ++k) {
    const char c = ascii(k);
    if (IsOpening(c)) {
      open.push_back(int32_t(k));
    } else if (IsClosing(c) && !open.empty()) {
      match[k] = open.back();
      match[size_t(open.back())] = int32_t(k);
      open.pop_back();
    }
  }
}

// What a sign may follow, and where operands end (see LeftStop and RightStop).
constexpr CharSet kSignFollows(", ;=>*/<%([{");
constexpr CharSet kFactorialLeftStops(", +-*/;><%=");
constexpr CharSet kTermLeftStops(", ;+><=");
constexpr CharSet kOuterLeftStops(",;");
constexpr CharSet kTermRightStops("+-, ;*/><=");
constexpr CharSet kSignRightStops("=,+-*/><% ;");
constexpr CharSet kOuterRightStops(", ;");

// Marks that let the operand scans pass over most characters with one test: a bracket, or a
// character that may end an operand of a level group (the scans decide on the marked ones).
enum : uint8_t {
  kBracketMark = 1,
  kFactorialLeftMark = 2,
  kTermLeftMark = 4,  // also every "-", which ends a left operand unless it is a leading sign
  kOuterLeftMark = 8,
  kTermRightMark = 16,
  kSignRightMark = 32,
  kOuterRightMark = 64,
};

uint8_t MarksOf(char ascii, int symbol) {
  if (symbol >= 0) return 0x7E;  // every symbol ends every operand
  uint8_t marks = 0;
  if (IsOpening(ascii) || IsClosing(ascii)) marks |= kBracketMark;
  if (kFactorialLeftStops.Has(ascii)) marks |= kFactorialLeftMark;
  if (kTermLeftStops.Has(ascii) || ascii == '-') marks |= kTermLeftMark;
  if (kOuterLeftStops.Has(ascii)) marks |= kOuterLeftMark;
  if (kTermRightStops.Has(ascii)) marks |= kTermRightMark;
  if (kSignRightStops.Has(ascii)) marks |= kSignRightMark;
  if (kOuterRightStops.Has(ascii)) marks |= kOuterRightMark;
  return marks;
}

// A text seen as whole GBK characters, each classified once, when it is walked. A rewrite moves
// the characters it keeps, classification and all, and classifies only the ones it adds.
class Chars {
 public:
  explicit Chars(std::string_view t) {
    for (size_t i = 0; i < t.size();) {
      const bool wide = core::GbkCharLength(t, i) == 2;
      Char c{0, wide ? '\0' : t[i], t[i], wide ? t[i + 1] : '\0', -1, 0, wide, 0};
      if (wide) c.symbol = int8_t(SymbolIndex(t.substr(i, 2)));
      c.marks = MarksOf(c.ascii, c.symbol);
      chars_.push_back(c);
      i += wide ? 2 : 1;
    }
    MatchAll();
  }
  std::string Text() const {
    std::string t;
    t.reserve(chars_.size() * 2);
    for (const Char& c : chars_) {
      t += c.lead;
      if (c.wide) t += c.trail;
    }
    return t;
  }
  size_t Count() const { return chars_.size(); }
  // The character's byte when it is a one-byte character, else '\0'.
  char Ascii(size_t k) const { return chars_[k].ascii; }
  // The index in kSymbols of the symbol that character k is, or -1.
  int SymbolAt(size_t k) const { return chars_[k].symbol; }
  bool IsSymbol(size_t k) const { return chars_[k].symbol >= 0; }
  // The bracket that matches bracket k, or -1.
  long Match(size_t k) const { return chars_[k].match == 0 ? -1 : long(k) + chars_[k].match; }
  // Bit L set: character k is an operator of level L where it stands. Moves with the character.
  uint8_t& Levels(size_t k) { return chars_[k].levels; }
  // What the operand scans may stop at or step over at character k (see MarksOf).
  uint8_t Marks(size_t k) const { return chars_[k].marks; }

  // Where ReplaceByCall put the characters: the new index of an old one that was kept, and the
  // ones to classify again (the new ones, and kept ones whose neighbour changed).
  struct Moves {
    size_t from, opFirst, opLast, to;  // the old characters replaced and the operator among them
    size_t leftShift, rightShift, suffixShift;
    size_t newEnd;  // the call is characters [from, newEnd)
    std::vector<size_t> touched;
    // The new index of old character k, which is not one of the operator's.
    size_t NewIndex(size_t k) const {
      if (k < from) return k;
      if (k < opFirst) return k + leftShift;
      if (k < to) return k + rightShift;
      return k + suffixShift;
    }
  };

  // Replaces characters [from, to) by the call name(left,right), or name(leftright) without
  // `comma`, where left is characters [from, opFirst) and right [opLast, to). `matched`: every
  // bracket of both operands matches one in the same operand.
  Moves ReplaceByCall(size_t from, size_t opFirst, size_t opLast, size_t to, std::string_view name, bool comma,
                      bool matched) {
    // A lead byte that ended the text was a character of its own; the ")" after it now completes
    // it, and the call's "(" is left without a match.
    const bool joined = to > opLast && to == Count() && !chars_[to - 1].wide &&
                        core::IsGbkLeadByte(static_cast<unsigned char>(chars_[to - 1].lead));
    const size_t head = name.size() + 1;  // name and "("
    Moves m{from, opFirst, opLast, to, head, 0, 0, 0, {}};
    m.rightShift = head + opFirst + (comma ? 1 : 0) - opLast;
    m.suffixShift = m.rightShift + (joined ? 0 : 1);
    m.newEnd = to + m.suffixShift;

    // The bracket pairs around the call: their distance grows. Matches are kept as distances, so
    // the pairs within the moved stretches stay as they are.
    std::vector<size_t> around;
    if (matched && !joined) {
      for (size_t j = from; j-- > 0;) {
        if (Match(j) < 0) continue;
        if (IsClosing(Ascii(j)))
          j = size_t(Match(j));
        else
          around.push_back(j);
      }
    }

    const size_t count = Count();
    chars_.resize(count + m.suffixShift);
    auto at = [this](size_t k) { return chars_.begin() + long(k); };
    std::move_backward(at(to), at(count), chars_.end());
    std::move_backward(at(opLast), at(to), at(to + m.rightShift));
    std::move_backward(at(from), at(opFirst), at(opFirst + head));

    auto put = [&](size_t k, char c) {
      chars_[k] = {0, c, c, '\0', -1, 0, false, MarksOf(c, -1)};
      m.touched.push_back(k);
    };
    auto edges = [&](size_t first, size_t last) {
      if (first == last) return;
      m.touched.push_back(first);
      m.touched.push_back(last - 1);
    };
    for (size_t i = 0; i < name.size(); ++i) put(from + i, name[i]);
    const size_t open = from + name.size();
    put(open, '(');
    edges(from + head, opFirst + head);
    if (comma) put(opFirst + head, ',');
    edges(opLast + m.rightShift, to + m.rightShift);
    const size_t close = m.newEnd - 1;
    if (joined) {
      Char& last = chars_[close];
      const char pair[] = {last.lead, ')'};
      last.ascii = '\0';
      last.trail = ')';
      last.wide = true;
      last.symbol = int8_t(SymbolIndex(std::string_view(pair, 2)));
      last.marks = MarksOf(last.ascii, last.symbol);
    } else {
      put(close, ')');
    }

    if (matched && !joined) {
      SetMatch(open, close);
      for (size_t j : around) {
        chars_[j].match += int32_t(m.suffixShift);
        chars_[size_t(Match(j))].match -= int32_t(m.suffixShift);
      }
    } else {
      MatchAll();
    }
    if (from > 0) m.touched.push_back(from - 1);
    if (m.newEnd < Count()) m.touched.push_back(m.newEnd);
    return m;
  }

 private:
  struct Char {
    int32_t match;  // how far the matching bracket is (negative to the left); 0 for none
    char ascii;     // the byte of a one-byte character, '\0' for a two-byte one
    char lead, trail;
    int8_t symbol;
    uint8_t levels;
    bool wide;      // two bytes
    uint8_t marks;  // MarksOf(ascii, symbol)
  };

  void SetMatch(size_t a, size_t b) {
    chars_[a].match = int32_t(long(b) - long(a));
    chars_[b].match = int32_t(long(a) - long(b));
  }
  void MatchAll() {
    std::vector<int32_t> match;
    MatchBrackets(Count(), [this](size_t k) { return chars_[k].ascii; }, match);
    for (size_t k = 0; k < Count(); ++k) {
      chars_[k].match = 0;
      if (match[k] >= 0) SetMatch(k, size_t(match[k]));
    }
  }

  std::vector<Char> chars_;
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
  return kSignFollows.Has(v.Ascii(k - 1)) || (s >= 0 && s != kPlusMinus);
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

// Characters that end the operand on the left of an operator of `level` (met outside brackets).
bool LeftStop(const Chars& v, size_t j, int level) {
  const char c = v.Ascii(j);
  if (v.IsSymbol(j)) return true;
  switch (level) {
    case 1:
      return kFactorialLeftStops.Has(c);
    case 2:
    case 4:
      // A leading "-", or one right after "(", is a sign that belongs to the operand.
      if (c == '-') return !(j == 0 || v.Ascii(j - 1) == '(');
      return kTermLeftStops.Has(c);
    default:
      return kOuterLeftStops.Has(c);
  }
}

// Characters that end the operand on the right of an operator of `level` (met outside brackets).
bool RightStop(const Chars& v, size_t j, int level) {
  const char c = v.Ascii(j);
  if (v.IsSymbol(j)) return true;
  switch (level) {
    case 2:
    case 4:
      return kTermRightStops.Has(c);
    case 3:
      return kSignRightStops.Has(c);
    default:
      return kOuterRightStops.Has(c);
  }
}

// Where a scan found an operand to end, and whether each bracket of the operand matches one
// within it.
struct Bound {
  size_t at;
  bool matched;
};

// The character index where the left operand of the operator at character `op` starts. Depth is
// counted as the scan goes: a closing bracket is stepped over to its match, an opening bracket
// met outside ends the operand.
Bound LeftOperandStart(const Chars& v, size_t op, int level) {
  const uint8_t watch = kBracketMark | (level == 1                 ? kFactorialLeftMark
                                        : level == 2 || level == 4 ? kTermLeftMark
                                                                   : kOuterLeftMark);
  for (size_t j = op; j-- > 0;) {
    if (!(v.Marks(j) & watch)) continue;
    const char c = v.Ascii(j);
    if (IsClosing(c)) {
      if (v.Match(j) < 0) return {0, false};  // no opening bracket brings the depth back
      j = size_t(v.Match(j));
    } else if (IsOpening(c) || LeftStop(v, j, level)) {
      return {j + 1, true};
    }
  }
  return {0, true};
}

// The character index where the right operand that starts at character `from` ends.
Bound RightOperandEnd(const Chars& v, size_t from, int level) {
  const uint8_t watch = kBracketMark | (level == 2 || level == 4 ? kTermRightMark
                                        : level == 3               ? kSignRightMark
                                                                   : kOuterRightMark);
  for (size_t j = from; j < v.Count(); ++j) {
    if (!(v.Marks(j) & watch)) continue;
    const char c = v.Ascii(j);
    if (IsOpening(c)) {
      if (v.Match(j) < 0) return {v.Count(), false};
      j = size_t(v.Match(j));
    } else if (IsClosing(c) || RightStop(v, j, level)) {
      return {j, true};
    }
  }
  return {v.Count(), true};
}

// The operators of a text, level by level: each character's levels, how many characters each
// level has, and for each level a character index before which it has none.
class OperatorIndex {
 public:
  explicit OperatorIndex(Chars& v) : v_(v) {
    for (size_t k = 0; k < v.Count(); ++k) Classify(k);
  }

  // The leftmost operator of the lowest level that has one.
  std::optional<Operator> First() {
    for (int level = 1; level <= kLevels; ++level) {
      if (count_[level] == 0) continue;
      size_t k = lowest_[level];
      while (!(v_.Levels(k) & Bit(level))) ++k;
      lowest_[level] = k;
      return OperatorAt(v_, k, level);
    }
    return std::nullopt;
  }

  // Rewrites `op` into its call.
  void Rewrite(const Operator& op) {
    const Bound left = op.level != 3 ? LeftOperandStart(v_, op.first, op.level) : Bound{op.first, true};
    const Bound right = op.level != 1 ? RightOperandEnd(v_, op.last, op.level) : Bound{op.last, true};
    const size_t from = left.at;
    for (size_t k = op.first; k < op.last; ++k) Forget(k);
    const bool comma = op.level != 1 && op.level != 3;
    const Chars::Moves moves =
        v_.ReplaceByCall(from, op.first, op.last, right.at, op.name, comma, left.matched && right.matched);
    for (int level = 1; level <= kLevels; ++level) {
      size_t& lowest = lowest_[level];
      if (lowest < from) continue;
      // Where the first character at or after `lowest` that the call kept went.
      if (lowest >= op.first && lowest < op.last) lowest = op.last;
      lowest = moves.NewIndex(lowest);
    }
    for (size_t k : moves.touched) {
      Forget(k);
      Classify(k);
    }
  }

 private:
  static constexpr int kLevels = 6;
  static uint8_t Bit(int level) { return uint8_t(1u << level); }

  void Forget(size_t k) {
    for (int level = 1; level <= kLevels; ++level)
      if (v_.Levels(k) & Bit(level)) --count_[level];
    v_.Levels(k) = 0;
  }
  void Classify(size_t k) {
    uint8_t levels = 0;
    for (int level = 1; level <= kLevels; ++level)
      if (OperatorAt(v_, k, level)) {
        levels |= Bit(level);
        ++count_[level];
        lowest_[level] = std::min(lowest_[level], k);
      }
    v_.Levels(k) = levels;
  }

  Chars& v_;
  size_t count_[kLevels + 1] = {};
  size_t lowest_[kLevels + 1] = {};
};

// ---- ParseFormula ----------------------------------------------------------------------------

// The bracket pairs of the text a parse starts from, found once. Every text the parse looks at
// is a part of it that starts at one of its characters, so a scan of a part steps over a bracketed
// stretch to its match instead of walking it again at every level of the tree.
class Brackets {
 public:
  explicit Brackets(std::string_view text) : text_(text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); i += core::GbkCharLength(text, i)) starts.push_back(i);
    std::vector<int32_t> match;
    MatchBrackets(
        starts.size(), [&](size_t k) { return core::GbkCharLength(text, starts[k]) == 1 ? text[starts[k]] : '\0'; },
        match);
    match_.assign(text.size(), -1);
    for (size_t k = 0; k < starts.size(); ++k)
      if (match[k] >= 0) match_[starts[k]] = int32_t(starts[size_t(match[k])]);
  }
  // The index in `part` of the bracket that closes the opening bracket at part[i], npos when the
  // text has none.
  size_t ClosingIn(std::string_view part, size_t i) const {
    const size_t at = size_t(part.data() - text_.data()) + i;
    return match_[at] < 0 ? std::string_view::npos : size_t(match_[at]) - (at - i);
  }

 private:
  std::string_view text_;
  std::vector<int32_t> match_;  // by byte: where the bracket's match starts, or -1
};

// A call-form text cut into its name and up to three argument texts. A text that starts with a
// bracket is a group named by that bracket; a text without a name, or whose bracket does not close
// at its last byte, is a leaf. Whatever follows the second top-level comma is the third argument,
// commas included.
struct CallParts {
  bool isCall = false;
  std::string_view name;
  std::string_view args[3];
  int argCount = 0;
};

CallParts SplitCall(std::string_view t, const Brackets& brackets) {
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
    if (IsOpening(c) && depth >= 1) {
      // Nothing up to the matching bracket stands at depth 0 or less: go on after it.
      const size_t close = brackets.ClosingIn(t, i);
      if (close == std::string_view::npos || close + 1 >= n) break;
      i = close;
      --depth;
      continue;
    }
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
  // A call or group is only one whose opening bracket closes at the text's last byte. Anything
  // else (a group followed by more text, such as a measurement's label "(a)线A长度=", or a text
  // cut short) is shown as it stands: dropping its last byte unseen would cut a character in two.
  const size_t open = p.name.size() == 1 && IsOpening(p.name[0]) ? 0 : p.name.size();
  if (brackets.ClosingIn(t, open) != n - 1) return CallParts{};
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
// it (empty when there is none). With `brackets` (of a text that text is part of), bracketed
// stretches are stepped over.
std::pair<std::string_view, std::string_view> CutAt(std::string_view text, char separator,
                                                    const Brackets* brackets = nullptr) {
  long depth = 0;
  for (size_t i = 0; i < text.size(); i += core::GbkCharLength(text, i)) {
    const char c = text[i];
    if (IsOpening(c) && brackets && depth >= 0) {
      const size_t close = brackets->ClosingIn(text, i);
      if (close == std::string_view::npos || close >= text.size()) return {text, {}};
      i = close;
    } else if (IsOpening(c))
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
  explicit TreeBuilder(std::string_view text) : brackets_(text) {}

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
      const auto [item, rest] = job.cutRest ? CutAt(job.rest, ';', &brackets_) : std::pair{job.rest, std::string_view{}};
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
    const auto [item, rest] = CutAt(text, ';', &brackets_);
    jobs_.push_back({item, &slot, rest, count - 1, true});
  }

  std::unique_ptr<TreeNode> MakeNode(std::string_view text) {
    const CallParts p = SplitCall(text, brackets_);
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

  Brackets brackets_;
  std::vector<Job> jobs_;
  int64_t nodes_ = 0;
  bool badCount_ = false;
  bool overCap_ = false;
};

// ---- ExpandPiecewise -------------------------------------------------------------------------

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
  Chars v(text);
  OperatorIndex operators(v);
  while (const std::optional<Operator> op = operators.First()) operators.Rewrite(*op);
  return v.Text();
}

std::unique_ptr<TreeNode> ParseFormula(std::string_view text, ParseReport* report) {
  ParseReport local;
  return TreeBuilder(text).Build(text, report ? *report : local);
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
