// Freeing, linking and writing back formula trees, and the count leaves their lists hang on.
#include "formula/tree.h"

#include <charconv>
#include <initializer_list>
#include <vector>

#include "formula/parse.h"

namespace formula {

TreeNode::~TreeNode() {
  if (!firstArg && !secondArg && !thirdArg && !next) return;
  // Detach every child before it is destroyed, so each destructor below meets a node without
  // children and returns at once: the depth of the tree never becomes depth of the stack.
  std::vector<std::unique_ptr<TreeNode>> pending;
  auto detach = [&pending](TreeNode& n) {
    for (std::unique_ptr<TreeNode>* slot : {&n.firstArg, &n.secondArg, &n.thirdArg, &n.next})
      if (*slot) pending.push_back(std::move(*slot));
  };
  detach(*this);
  while (!pending.empty()) {
    std::unique_ptr<TreeNode> n = std::move(pending.back());
    pending.pop_back();
    detach(*n);
  }
}

std::optional<int> ReadCount(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int CountOf(const TreeNode* leaf) { return leaf ? ReadCount(leaf->text).value_or(0) : 0; }

namespace {

bool IsGridName(std::string_view name) { return name == "matrix" || name == "range"; }

// The first element of a node's list and the length its counts ask for; null for a node that
// holds no list. "lak" hangs its lines from secondArg, the others their elements from thirdArg.
TreeNode* ListHead(const TreeNode& n) {
  if (n.text == "lak") return n.secondArg.get();
  if (IsGridName(n.text) || n.text == "con") return n.thirdArg.get();
  return nullptr;
}

// The elements of a node's list in order, to the count or to the first missing element.
template <class Node>
std::vector<Node*> ListElements(Node& n) {
  std::vector<Node*> out;
  int64_t left = ListLength(n);
  for (Node* e = ListHead(n); e && left > 0; e = e->next.get(), --left) out.push_back(e);
  return out;
}

}  // namespace

int64_t ListLength(const TreeNode& node) {
  if (node.text == "lak" || node.text == "con") return CountOf(node.firstArg.get());
  if (IsGridName(node.text)) return int64_t{CountOf(node.firstArg.get())} * CountOf(node.secondArg.get());
  return 0;
}

void LinkFormulaTree(TreeNode* root) {
  if (!root) return;
  std::vector<TreeNode*> todo{root};
  auto hang = [&todo](TreeNode* child, TreeNode* owner) {
    child->parent = owner;
    todo.push_back(child);
  };
  while (!todo.empty()) {
    TreeNode* n = todo.back();
    todo.pop_back();
    if (n->firstArg) {
      hang(n->firstArg.get(), n);
      // The upper limit of an integral hangs behind the lower one.
      if (n->text == "ing1" && n->firstArg->next) hang(n->firstArg->next.get(), n->firstArg.get());
    }
    const bool lak = n->text == "lak";
    const bool tail = IsGridName(n->text) || n->text == "con";  // list from thirdArg
    if (lak || tail) {
      // Each element's parent is the element before it; the first one's is the list's owner.
      TreeNode* prev = n;
      for (TreeNode* e : ListElements(*n)) {
        hang(e, prev);
        prev = e;
      }
    }
    if (!lak && n->secondArg) hang(n->secondArg.get(), n);
    if (!tail && n->thirdArg) hang(n->thirdArg.get(), n);
  }
}

void FreeFormulaTree(std::unique_ptr<TreeNode>& root) { root.reset(); }

std::string TreeToText(std::string_view prefix, const TreeNode* root) {
  // What remains to be written, last first: a node's text, a literal, or taking back the last
  // character written (the ";" after the last element of a grid, or the "," before no elements).
  struct Step {
    const TreeNode* node = nullptr;
    std::string_view literal;
    bool takeBack = false;
  };
  auto visit = [](const TreeNode* node) { return Step{node, {}, false}; };
  auto write = [](std::string_view literal) { return Step{nullptr, literal, false}; };
  std::string out(prefix);
  std::vector<Step> stack;
  if (root) stack.push_back(visit(root));
  std::vector<Step> steps;
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    if (step.takeBack) {
      if (!out.empty()) out.pop_back();
      continue;
    }
    if (!step.node) {
      out += step.literal;
      continue;
    }
    const TreeNode& n = *step.node;
    if (!n.firstArg) {
      out += n.text;
      continue;
    }
    const bool square = n.text == "[", curly = n.text == "{";
    if (!square && !curly && n.text != "(") out += n.text;
    out += square ? "[" : curly ? "{" : "(";

    steps.clear();
    steps.push_back(visit(n.firstArg.get()));
    if (n.text == "ing1" && n.firstArg->next) {
      steps.push_back(write(";"));
      steps.push_back(visit(n.firstArg->next.get()));
    }
    auto joined = [&steps, &n, &visit, &write] {
      bool first = true;
      for (const TreeNode* e : ListElements(n)) {
        if (!first) steps.push_back(write(";"));
        steps.push_back(visit(e));
        first = false;
      }
    };
    if (n.text == "lak") {
      steps.push_back(write(","));
      joined();
    } else if (n.secondArg) {
      steps.push_back(write(","));
      steps.push_back(visit(n.secondArg.get()));
      if (IsGridName(n.text)) {
        steps.push_back(write(","));
        for (const TreeNode* e : ListElements(n)) {
          steps.push_back(visit(e));
          steps.push_back(write(";"));
        }
        steps.push_back(Step{nullptr, {}, true});
      } else if (n.text == "con") {
        steps.push_back(write(","));
        joined();
      } else if (n.thirdArg) {
        steps.push_back(write(","));
        steps.push_back(visit(n.thirdArg.get()));
      }
    }
    steps.push_back(write(square ? "]" : curly ? "}" : ")"));
    stack.insert(stack.end(), steps.rbegin(), steps.rend());
  }
  return out;
}

}  // namespace formula
