// The formula language of text boxes and the checks the formula editor runs before it accepts a
// formula. A formula is one line of GBK text: infix operators, brackets, leaves and named calls
// ("sqrt(x)", "lim(x,∞,f(x))"). Positions in the checks' messages count bytes from 1, so a Chinese
// character counts 2; every scan walks whole GBK characters, so a trail byte that equals a bracket
// or a letter is never taken for one.
//
// Each check takes a quiet flag: quiet shows no message at all; otherwise the check shows its
// message with forms::ShowMessage. Each returns true when the text passes and never changes it.
// The editor runs them after RemoveSpaces in the order CheckBrackets, CheckFunctions, CheckCommas,
// CheckAfterBrackets, CheckDimensions, stopping at the first that fails.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace formula {

// The names a call may carry, by the number of arguments they take. Names are compared after ASCII
// capitals are made small. "f" stands in all three lists and so takes one, two or three arguments.
inline constexpr std::array<std::string_view, 26> OneArgumentNames = {
    "sqrt",   "abs", "sin", "cos", "vec", "tg", "mus", "pos", "pom", "ctg", "arcsin", "arccos", "arctg",
    "arcctg", "sec", "csc", "sgn", "sh",  "ch", "th",  "exp", "ln",  "lg",  "fac",    "f",      "pd"};
inline constexpr std::array<std::string_view, 33> TwoArgumentNames = {
    "add", "cub", "ind", "aoc", "sup",    "suf",     "les", "ges", "lts", "gts", "f",
    "p",   "c",   "eql", "nes", "usu",    "app",     "inc", "div", "mul", "mud", "muw",
    "sub", "mod", "ext", "log", "derive", "pderive", "upr", "par", "res", "gru", "lak"};
inline constexpr std::array<std::string_view, 10> ThreeArgumentNames = {
    "con", "ing1", "ing2", "tab", "sum", "matrix", "f", "range", "prod", "lim"};

// The three lists with their argument counts, in the order they are searched.
struct FunctionNameList {
  size_t argumentCount;
  std::span<const std::string_view> names;
};
inline constexpr std::array<FunctionNameList, 3> FunctionNameLists = {
    FunctionNameList{1, OneArgumentNames}, FunctionNameList{2, TwoArgumentNames},
    FunctionNameList{3, ThreeArgumentNames}};

// Helpers of formula texts. Brackets are single bytes: "(" "[" "{" open, ")" "]" "}" close.
constexpr bool IsOpening(char c) { return c == '(' || c == '[' || c == '{'; }
constexpr bool IsClosing(char c) { return c == ')' || c == ']' || c == '}'; }
// Whether the character at t[p] is a two-byte symbol of the A1 row ("≠", "≡", "≈", "→", "·", "×",
// "±", "⊥", "∥", "≌", "∽", "≤", "≥", "∠", ...).
bool IsA1Symbol(std::string_view t, size_t p);
// Byte index of the first `word` that starts at a character boundary of t, or npos.
size_t FindAtCharacter(std::string_view t, std::string_view word);

// The text without any space byte; nothing else is removed.
std::string RemoveSpaces(std::string_view text);

// Full-width brackets "（" "）", empty pairs "()" "[]" "{}", a closing bracket directly followed by
// an opening one, a closing bracket with no opening one before it, unequal counts, and pairs of
// different kinds ("(a]").
bool CheckBrackets(std::string_view text, bool quiet);

// Every name directly before a "(" is in one of the name lists and the call has the argument count
// of a list that holds the name. The name is the run of characters back to the previous operator,
// bracket, separator or two-byte symbol of the A1 row ("≠", "·", "×", ...).
bool CheckFunctions(std::string_view text, bool quiet);

// No comma first, last, or outside all brackets.
bool CheckCommas(std::string_view text, bool quiet);

// A closing bracket is followed by an operator, a closing bracket, a separator, "!", a two-byte
// symbol of the A1 row, or the end of the text.
bool CheckAfterBrackets(std::string_view text, bool quiet);

// The counts of "matrix(" and "range(" (rows and columns) and of "lak(" and "con(" (lines and
// conditions) are natural-number texts. A failing count shows "输入有误" first, then the message of
// its construct.
bool CheckDimensions(std::string_view text, bool quiet);

// True when every byte is a digit 0 to 9 (the empty text included); otherwise shows "输入有误" unless
// quiet and returns false.
bool IsNaturalNumberText(std::string_view text, bool quiet);

}  // namespace formula
