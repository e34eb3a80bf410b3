// From formula text to formula tree and back. Typesetting a formula runs, in this order:
//   call form := ToPrefixForm(text)        "a+b*c" becomes "add(a,muw(b,c))"
//   root := ParseFormula(call form)        the tree of TreeNode records
//   LinkFormulaTree(root.get())            the parent links the measuring and painting read
//   ... measure, paint ...
//   FreeFormulaTree(root)
// Texts are GBK; every scan walks whole characters, so a trail byte that equals "[", "]", "{",
// "}", "_" or a letter is never taken for one, and a two-byte symbol is only seen where a
// character starts. No operation here shows a message or refuses a text: malformed text gives a
// tree all the same.
//
// Slots of a call (see TreeNode): in general firstArg, secondArg and thirdArg hold the first,
// second and third argument. Otherwise:
//   "cub", "ext", "c", "p", "ind" (any ASCII case): firstArg the second argument, secondArg the
//       first (so the base of cub(x,n) is secondArg, the exponent firstArg), thirdArg the third;
//   "ing1": firstArg the lower limit (the first argument before its first ";"), firstArg->next
//       the upper limit (the rest), secondArg the integrand, thirdArg the variable;
//   "lak": firstArg the count leaf, the lines from secondArg on through next, thirdArg the third
//       argument;
//   "matrix", and "range" with a third argument that is not empty: firstArg the row count leaf,
//       secondArg the column count leaf, the rows × columns elements row by row from thirdArg on
//       through next;
//   "con": firstArg the count leaf, secondArg the expression, the conditions from thirdArg on
//       through next.
// List items are cut at ";" outside brackets; items the text does not supply are empty leaves, and
// text after the last counted item is ignored. An empty first or second argument is an empty leaf;
// an empty or missing third argument leaves thirdArg empty.
//
// The formula editor keeps its current tree in a std::unique_ptr of its own: freeing that tree
// through FreeFormulaTree empties the editor's pointer, so the editor never keeps a freed root.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formula/tree.h"

namespace formula {

// The most nodes one formula's tree may have. matrix(32,32,...) fits; a formula that needs more
// (matrix(99999,99999)) is not built and should be shown as plain text.
inline constexpr int kMaxFormulaNodes = 4096;

// The call form of text: every infix operator rewritten into a call of its name, level by level
// ("!"; "*" "·" "×" "/" "%"; signs "-" "+" "±"; "+" "-" "±"; ">" "<" ">=" "<="; "=" "≠" "≡" "≈"
// "→" "⊥" "∥" "≌" "∽"), leftmost first within a level. A "-" directly after "_" stays as it is.
std::string ToPrefixForm(std::string_view text);

// What ParseFormula met that the tree does not show.
struct ParseReport {
  // A "lak", "matrix", "range" or "con" had a count that is no natural number within int (not a
  // number, negative, overflowing): that construct became an empty leaf, which draws nothing.
  bool badCount = false;
  // The tree would have had more than kMaxFormulaNodes nodes: the root is a single leaf holding
  // the whole text handed in, for the caller to show as plain text.
  bool overCap = false;
};

// The tree of a call-form text; the caller owns it. Never empty: the empty text gives an empty
// leaf. Parent links are left empty (LinkFormulaTree sets them). `report`, when given, is filled.
std::unique_ptr<TreeNode> ParseFormula(std::string_view text, ParseReport* report = nullptr);

// Sets the parent links below root: a node in a slot gets the slot's owner; a list element gets
// the element before it (the first one the list's owner); the upper limit of "ing1" gets the lower
// limit. List walks take their counts from the count leaves and stop at a missing element. The
// root's own parent is left as it is. Null root: nothing.
void LinkFormulaTree(TreeNode* root);

// Frees the tree and empties `root`. An empty root does nothing.
void FreeFormulaTree(std::unique_ptr<TreeNode>& root);

// prefix followed by the call-form text of the tree below root (prefix alone for a null root).
// Slots are written in slot order, so the swapped names come back with their arguments exchanged
// (the tree of cub(x,3) gives cub(3,x)); lists are written to their counts (lak(3,a;b) gives
// lak(3,a;b;), matrix(2,2) gives matrix(2,2,;;;)).
std::string TreeToText(std::string_view prefix, const TreeNode* root);

// The call form of text after every "lak(n,l1;l2;...)" became its first n lines joined by "+",
// and every "con(n,e,c1;c2;...)" became "(e)×pd(c1)×pd(c2)..." with its first n conditions. A
// construct without its closing bracket ends the expansion of its kind; a count that is no natural
// number counts as 0.
std::string ExpandPiecewise(std::string_view text);

// Collects the fixed-value variables of a tree for the editor's fixed-value table. Fixed values are
// not offered, so it does nothing and the table stays empty.
void CollectFixedVariables(const TreeNode* node);

// The value of a count text: one or more ASCII digits whose value fits an int; nothing otherwise.
std::optional<int> ReadCount(std::string_view text);

// The count a count leaf carries: 0 for a null leaf or a text ReadCount does not accept.
int CountOf(const TreeNode* leaf);

// How many list items a node's count leaves ask for: the lines of "lak", the conditions of "con",
// rows × columns of "matrix" and "range"; 0 for any other node. Walks over a list stop earlier
// at a missing element.
int64_t ListLength(const TreeNode& node);

}  // namespace formula
