// The checks of the formula language. Every scan walks whole GBK characters: brackets, separators
// and operators are single bytes, and a byte that merely looks like one inside a two-byte character
// (the trail "]" of "癩", "{" of "恵") is part of that character. Each check is one pass over the
// text, so a long text costs linear time.
#include "formula/language.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/forms/dialogs.h"

namespace formula {
namespace {

constexpr size_t npos = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The closing bracket of the same kind as the opening bracket `open`.
char ClosingOf(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

// The message position of the byte at index p.
std::string Position(size_t p) { return std::to_string(p + 1); }

bool Fail(bool quiet, const std::string& message) {
  if (!quiet) forms::ShowMessage(message);
  return false;
}

// Whether the character at t[p] ends the name of a call when walking back from its "(".
bool StopsName(std::string_view t, size_t p) {
  constexpr std::string_view stops = "+-*/%><=({[)]},; ";
  return IsA1Symbol(t, p) || (static_cast<unsigned char>(t[p]) < 0x80 && stops.find(t[p]) != npos);
}

// t[from, to) with ASCII capitals made small; the bytes of two-byte characters stay as they are.
std::string LowerName(std::string_view t, size_t from, size_t to) {
  std::string name(t.substr(from, to - from));
  for (size_t i = 0; i < name.size(); i += core::GbkCharLength(name, i))
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  return name;
}

// Tests the count that starts at t[from] and runs to the next comma (or the end of the text).
// Returns where the text after that comma starts (the end of the text when no comma follows), or
// npos when the count is no natural-number text.
size_t CheckCount(std::string_view t, size_t from, bool quiet) {
  size_t end = from;
  while (end < t.size() && IsDigit(t[end])) ++end;
  if (end == t.size()) return end;
  if (t[end] == ',') return end + 1;
  const size_t comma = t.find(',', end);
  IsNaturalNumberText(t.substr(from, comma == npos ? npos : comma - from), quiet);
  return npos;
}

}  // namespace

bool IsA1Symbol(std::string_view t, size_t p) {
  return static_cast<unsigned char>(t[p]) == 0xA1 && core::GbkCharLength(t, p) == 2;
}

size_t FindAtCharacter(std::string_view t, std::string_view word) {
  for (size_t p = 0; p < t.size(); p += core::GbkCharLength(t, p))
    if (t.substr(p).starts_with(word)) return p;
  return npos;
}

std::string RemoveSpaces(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

bool CheckBrackets(std::string_view t, bool quiet) {
  for (std::string_view fullWidth : {std::string_view("（"), std::string_view("）")}) {
    const size_t at = FindAtCharacter(t, fullWidth);
    if (at != npos)
      return Fail(quiet, "表达式中第" + Position(at) + "位置的括号为中文输入法下的括号，请修改！");
  }

  // One pass: neighbours and depth; each opening bracket's partner is the closing bracket that
  // closes it, recorded for the kinds, which are tested only once the counts agree.
  struct Pair {
    char open, close;
  };
  std::vector<Pair> pairs;       // one per opening bracket, in text order
  std::vector<size_t> unclosed;  // indices into pairs, innermost last
  for (size_t p = 0; p < t.size(); p += core::GbkCharLength(t, p)) {
    const char c = t[p];
    if (!IsOpening(c) && !IsClosing(c)) continue;
    // A bracket is a whole character, so the next character starts at p + 1.
    const char e = p + 1 < t.size() ? t[p + 1] : '\0';
    if (IsOpening(c) && e == ClosingOf(c))
      return Fail(quiet, "表达式中第" + Position(p) + "位置的" + c + "和第" + Position(p + 1) + "位置的" + e +
                             "中的内容为空，请修改！");
    if (IsClosing(c) && IsOpening(e))
      return Fail(quiet, "表达式中第" + Position(p) + "位置的" + c + "和第" + Position(p + 1) + "位置的" + e +
                             "中间没有运算符，请修改！");
    if (IsOpening(c)) {
      unclosed.push_back(pairs.size());
      pairs.push_back({c, '\0'});
    } else {
      if (unclosed.empty())
        return Fail(quiet, "表达式前面找不到能与第" + Position(p) + "位的" + c + "匹配的左括号，请修改！");
      pairs[unclosed.back()].close = c;
      unclosed.pop_back();
    }
  }
  if (!unclosed.empty()) return Fail(quiet, "左括号和右括号的数目不等，请修改！");
  for (const Pair& pair : pairs)
    if (pair.close != ClosingOf(pair.open))
      return Fail(quiet, std::string(1, pair.open) + "和" + pair.close + "不匹配，请修改！");
  return true;
}

bool CheckFunctions(std::string_view t, bool quiet) {
  // One pass finds every "(" with the start of the name before it and counts its arguments: the
  // commas met while it is the innermost open "(" (square and curly brackets do not count). A "("
  // that is never closed counts up to the end of the text.
  struct Call {
    size_t nameStart, open;
    size_t arguments = 1;
  };
  std::vector<Call> calls;       // in text order
  std::vector<size_t> unclosed;  // indices into calls, innermost last
  size_t nameStart = 0;
  for (size_t p = 0; p < t.size(); p += core::GbkCharLength(t, p)) {
    if (t[p] == '(') {
      unclosed.push_back(calls.size());
      calls.push_back({nameStart, p});
    } else if (t[p] == ',' && !unclosed.empty()) {
      ++calls[unclosed.back()].arguments;
    } else if (t[p] == ')' && !unclosed.empty()) {
      unclosed.pop_back();
    }
    if (StopsName(t, p)) nameStart = p + core::GbkCharLength(t, p);
  }

  for (const Call& call : calls) {
    const std::string name = LowerName(t, call.nameStart, call.open);
    if (name.empty()) continue;  // a plain bracket
    bool known = false, fits = false;
    for (const FunctionNameList& list : FunctionNameLists) {
      if (std::find(list.names.begin(), list.names.end(), name) == list.names.end()) continue;
      known = true;
      fits = fits || call.arguments == list.argumentCount;
    }
    if (!known) return Fail(quiet, "没有" + name + "这个运算符，请修改！");
    if (!fits) return Fail(quiet, "函数" + name + "的参数数目不正确，请修改！");
  }
  return true;
}

bool CheckCommas(std::string_view t, bool quiet) {
  if (t.empty()) return true;
  if (t.front() == ',') return Fail(quiet, "第一位不能有逗号，请修改！");
  if (t.back() == ',') return Fail(quiet, "最后一位不能有逗号，请修改！");
  ptrdiff_t depth = 0;
  for (size_t p = 0; p < t.size(); p += core::GbkCharLength(t, p)) {
    if (IsOpening(t[p])) {
      ++depth;
    } else if (IsClosing(t[p])) {
      --depth;
    } else if (t[p] == ',' && depth == 0) {
      return Fail(quiet, "表达式里第" + Position(p) + "位的','不应该存在，请修改！");
    }
  }
  return true;
}

bool CheckAfterBrackets(std::string_view t, bool quiet) {
  constexpr std::string_view follows = "+-*/)]}%=>< !;,";
  for (size_t p = 0; p < t.size(); p += core::GbkCharLength(t, p)) {
    if (!IsClosing(t[p]) || p + 1 == t.size()) continue;
    const size_t q = p + 1;  // the next character
    if (IsA1Symbol(t, q) || (static_cast<unsigned char>(t[q]) < 0x80 && follows.find(t[q]) != npos)) continue;
    return Fail(quiet, "输入的表达式在" + Position(p) + "位置起有误,请修改！");
  }
  return true;
}

bool CheckDimensions(std::string_view t, bool quiet) {
  // Every occurrence of a word at a character boundary, left to right (a longer name ending in the
  // word included); its counts follow the "(" and are separated by commas.
  struct Construct {
    std::string_view word;
    int counts;
    const char* message;
  };
  static constexpr Construct constructs[] = {
      {"matrix(", 2, "您输入的矩阵的行数或列数不是自然数，请修改！"},
      {"range(", 2, "您输入的行列式的行数或列数不是自然数，请修改！"},
      {"lak(", 1, "您输入的多行表达式中的行数不是自然数，请修改！"},
      {"con(", 1, "您输入的条件表达式中的个数不是自然数，请修改！"},
  };
  for (const Construct& construct : constructs) {
    for (size_t p = 0; p < t.size(); p += core::GbkCharLength(t, p)) {
      if (!t.substr(p).starts_with(construct.word)) continue;
      size_t from = p + construct.word.size();
      for (int i = 0; i < construct.counts; ++i) {
        from = CheckCount(t, from, quiet);
        if (from == npos) return Fail(quiet, construct.message);
      }
    }
  }
  return true;
}

bool IsNaturalNumberText(std::string_view text, bool quiet) {
  if (std::all_of(text.begin(), text.end(), IsDigit)) return true;
  return Fail(quiet, "输入有误");
}

}  // namespace formula
