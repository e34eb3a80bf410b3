// The tree of a formula: the call form of a formula text ("add(a,muw(b,c))") parsed into nodes that
// the typesetter measures and paints. One tree per typesetting: the caller owns the root.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace formula {

// One node: a leaf (its whole text, scripts included), a call (the name; the arguments in the
// slots) or a bracket group ("(", "[" or "{"; the items in the slots). Lists hang from a slot
// through `next`. The six layout fields are whole pixels, 0 in a new node: the measuring passes
// set the sizes, the painter sets x and y.
struct TreeNode {
  std::string text;  // GBK
  int x = 0;          // left edge where the node was painted
  int y = 0;          // vertical centre line where the node was painted
  int ownHeight = 0;  // the node's own part: symbol, name, text, bar, bracket, root sign or grid
  int ownWidth = 0;
  int height = 0;  // the node's whole box
  int width = 0;
  std::unique_ptr<TreeNode> firstArg, secondArg, thirdArg;
  std::unique_ptr<TreeNode> next;  // the next element of a list hung from a slot
  TreeNode* parent = nullptr;      // the owner, or the list's previous element; null for the root

  TreeNode() = default;
  explicit TreeNode(std::string t) : text(std::move(t)) {}
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;
  // Frees the lists and slots below without deep recursion: a list of thousands of elements or a
  // deeply nested formula never exhausts the stack.
  ~TreeNode();
};

}  // namespace formula
