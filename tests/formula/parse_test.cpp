// Formula text into call form, call form into tree, tree back into text, and the piecewise
// expansion. Trees are compared through Dump, which writes the slots a node fills:
// name{first | second | third}, list elements joined by ">" through `next`, '' for an empty text.
#include "formula/parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using formula::ParseFormula;
using formula::ParseReport;
using formula::TreeNode;

namespace {

std::string Dump(const TreeNode* n);

std::string Chain(const TreeNode* n) {
  std::string s = Dump(n);
  for (n = n ? n->next.get() : nullptr; n; n = n->next.get()) s += ">" + Dump(n);
  return s;
}

std::string Dump(const TreeNode* n) {
  if (!n) return "-";
  std::string s = n->text.empty() ? "''" : n->text;
  const TreeNode* slots[] = {n->firstArg.get(), n->secondArg.get(), n->thirdArg.get()};
  int used = 3;
  while (used > 0 && !slots[used - 1]) --used;
  if (used == 0) return s;
  s += "{";
  for (int i = 0; i < used; ++i) s += (i ? " | " : "") + Chain(slots[i]);
  return s + "}";
}

// Every node reachable through the slots and `next`, as "text^parent text", in slot order.
void Parents(const TreeNode* n, std::string& out) {
  for (; n; n = n->next.get()) {
    out += n->text + "^" + (n->parent ? n->parent->text : "null") + " ";
    Parents(n->firstArg.get(), out);
    Parents(n->secondArg.get(), out);
    Parents(n->thirdArg.get(), out);
  }
}

std::unique_ptr<TreeNode> ParseLinked(const std::string& text) {
  std::unique_ptr<TreeNode> root = ParseFormula(text);
  formula::LinkFormulaTree(root.get());
  return root;
}

// ---- ToPrefixForm ----

struct RewriteCase {
  std::string text, callForm;
};

TEST(ToPrefixFormTest, RewritesLevelByLevelLeftmostFirst) {
  const RewriteCase cases[] = {
      {"a+b*c", "add(a,muw(b,c))"},
      {"a-b+c", "add(sub(a,b),c)"},
      {"a/b/c", "div(div(a,b),c)"},
      {"(a+b)*c", "muw((add(a,b)),c)"},
      {"a-b*c", "sub(a,muw(b,c))"},
      {"a/b%c", "div(a,mod(b,c))"},  // "%" does not end the right operand of "/"
      {"a%b/c", "div(mod(a,b),c)"},
      {"n!+1", "add(fac(n),1)"},
      {"(n+1)!", "fac((add(n,1)))"},
      {"a+b!", "add(a,fac(b))"},
      {"x>=0", "ges(x,0)"},
      {"x<=1", "les(x,1)"},
      {"a+b>c", "gts(add(a,b),c)"},
      {"0<x<3", "lts(0,lts(x,3))"},
      {"a>b=c", "gts(a,eql(b,c))"},  // "=" does not end the right operand of ">"
      {"a=b=c", "eql(a,eql(b,c))"},
      {"a=b+c", "eql(a,add(b,c))"},
      {"AB⊥CD", "upr(AB,CD)"},
      {"f(x)=con(1,x,x>0)", "eql(f(x),con(1,x,gts(x,0)))"},
      {"a,b-c", "a,sub(b,c)"},
      {"a b+c", "a add(b,c)"},
      {"x", "x"},
      {"", ""},
      {"sin(x)", "sin(x)"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(formula::ToPrefixForm(c.text), c.callForm) << c.text;
}

TEST(ToPrefixFormTest, SignsAndScripts) {
  const RewriteCase cases[] = {
      {"-a*b", "muw(mus(a),b)"},  // a leading "-" stays with the left operand of "*"
      {"-a+b", "add(mus(a),b)"},
      {"+a", "pos(a)"},
      {"a=-b", "eql(a,mus(b))"},
      {"f(-x)", "f(mus(x))"},
      {"(-a)*b", "muw((mus(a)),b)"},
      {"a*-b", "sub(muw(a,),b)"},  // the sign after "*" is cut off and becomes a subtraction
      {"a+-b", "sub(add(a,),b)"},
      {"x_-1", "x_-1"},            // a "-" after "_" is never rewritten
      {"x_-1+y", "x_-add(1,y)"},   // but it ends the left operand of "+"
      {"a≠-b", "nes(a,mus(b))"},   // a sign after a relation symbol
      {"a±-b", "sub(aoc(a,),b)"},  // but not after "±"
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(formula::ToPrefixForm(c.text), c.callForm) << c.text;
}

TEST(ToPrefixFormTest, TwoByteSymbolsByTheirGbkCodes) {
  const RewriteCase cases[] = {
      {"a\xA1\xD9"
       "b",
       "nes(a,b)"},
      {"a\xA1\xD4"
       "b",
       "usu(a,b)"},
      {"a\xA1\xD6"
       "b",
       "app(a,b)"},
      {"a\xA1\xFA"
       "b",
       "inc(a,b)"},
      {"a\xA1\xCD"
       "b",
       "upr(a,b)"},
      {"a\xA1\xCE"
       "b",
       "par(a,b)"},
      {"a\xA1\xD5"
       "b",
       "res(a,b)"},
      {"a\xA1\xD7"
       "b",
       "gru(a,b)"},
      {"a\xA1\xC0"
       "b",
       "aoc(a,b)"},
      {"a\xA1\xA4"
       "b",
       "mud(a,b)"},
      {"a\xA1\xC1"
       "b",
       "mul(a,b)"},
      {"\xA1\xC0"
       "a",
       "pom(a)"},
      // Symbols end operands: "·" binds like "*", before "+" and "≈".
      {"a+b·c≈d", "app(add(a,mud(b,c)),d)"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(formula::ToPrefixForm(c.text), c.callForm) << c.text;
}

TEST(ToPrefixFormTest, ChineseTrailBytesAreNeverOperatorsOrBrackets) {
  // 乢 ends in "_", 癩 in "]", 癧 in "[", 皗 in "{"; "啊佟" holds the bytes of "≠" across its two
  // characters.
  const RewriteCase cases[] = {
      {"乢-1", "sub(乢,1)"},     {"啊佟", "啊佟"},
      {"啊佟=1", "eql(啊佟,1)"}, {"x+癩*2", "add(x,muw(癩,2))"},
      {"癧*2", "muw(癧,2)"},     {"癧-1", "sub(癧,1)"},
      {"皗+1", "add(皗,1)"},     {"面积S=底×高", "eql(面积S,mul(底,高))"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(formula::ToPrefixForm(c.text), c.callForm) << c.text;
}

TEST(ToPrefixFormTest, OperandsTakeBracketedPartsWholeAndEndAtUnmatchedBrackets) {
  // The three kinds of bracket count alike; a bracket without a partner ends an operand (or
  // lets it run to the end of the text), and the call's own brackets then pair with others.
  const RewriteCase cases[] = {
      {"a)+b", "add(a),b)"},
      {"a+b(c", "add(a,b(c)"},
      {"(a+b", "(add(a,b)"},
      {"a+b)*c", "muw(add(a,b)),c)"},
      {"[a+b)*c", "muw([add(a,b)),c)"},
      {"a)*(b+c", "muw(a),(add(b,c))"},
      {"a*b)+(c*d", "add(muw(a,b)),(muw(c,d))"},
      {"{a+[b*c}]-d", "sub({add(a,[muw(b,c)})],d)"},
      {"f((a+b)*c,d-e)", "f(muw((add(a,b)),c),sub(d,e))"},
      {"((a*b))+(c)", "add(((muw(a,b))),(c))"},
      {"x*(y+z)*w", "muw(muw(x,(add(y,z))),w)"},
      {"1/(1/(x+1))", "div(1,(div(1,(add(x,1)))))"},
      {"a=(b=c)=d", "eql(a,eql((eql(b,c)),d))"},
      {"(a=b,c>d);e*f", "(eql(a,b),gts(c,d));muw(e,f)"},
      // A lead byte that ends the text takes the ")" after it as its second byte, so the
      // bracket of "muw(" stays open and the right operand of "+" runs to the end.
      {"a+b*\x81", "add(a,muw(b,\x81))"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(formula::ToPrefixForm(c.text), c.callForm) << c.text;
}

// Texts of about 1023 bytes that are mostly operators: every operator is rewritten, and the
// calls nest as deep as the chain is long.
TEST(ToPrefixFormTest, LongOperatorChains) {
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const int n = 500;
  // "a+a+...+a": each "+" takes the sum before it as its left operand.
  EXPECT_EQ(formula::ToPrefixForm("a" + repeat("+a", n)), repeat("add(", n) + "a" + repeat(",a)", n));
  // "a=b=...=b": each "=" takes the rest of the text as its right operand.
  EXPECT_EQ(formula::ToPrefixForm("a=" + repeat("b=", n - 1) + "b"),
            "eql(a," + repeat("eql(b,", n - 1) + "b" + repeat(")", n));
  // Bracketed sums multiplied: the products nest from the left, each bracket keeps its sum.
  EXPECT_EQ(formula::ToPrefixForm("(a+b)" + repeat("*(a-b)", 150)),
            repeat("muw(", 150) + "(add(a,b))" + repeat(",(sub(a,b)))", 150));
  // Nested fractions: each division takes the whole bracket after it.
  std::string text = "x+1", callForm = "add(x,1)";
  for (int i = 0; i < 150; ++i) {
    text = "1/(" + text + ")";
    callForm = "div(1,(" + callForm + "))";
  }
  EXPECT_EQ(formula::ToPrefixForm(text), callForm);
}

// ---- ParseFormula ----

struct ShapeCase {
  std::string callForm, tree;
};

TEST(ParseFormulaTest, ShapesAndSlots) {
  const ShapeCase cases[] = {
      {"", "''"},
      {"x", "x"},
      {"x_2_1", "x_2_1"},
      {"(", "("},
      {"add(a,muw(b,c))", "add{a | muw{b | c}}"},
      {"muw((add(a,b)),c)", "muw{({add{a | b}} | c}"},
      {"sub(muw(a,),b)", "sub{muw{a | ''} | b}"},
      {"(a)", "({a}"},
      {"[a,b]", "[{a | b}"},
      {"{a}", "{{a}"},
      {"()", "({''}"},
      {"sin()", "sin{''}"},
      {"f(a,b,c,d)", "f{a | b | c,d}"},
      {"tab(i,,x)", "tab{i | '' | x}"},
      {"tab(i,x,)", "tab{i | x}"},
      {"f(x", "f(x"},  // a bracket that does not close at the end: shown as it stands
      // The swapped names, any case.
      {"cub(x,3)", "cub{3 | x}"},
      {"P(5,2)", "P{2 | 5}"},
      {"CUB(x,3)", "CUB{3 | x}"},
      {"ext(x,n,z)", "ext{n | x | z}"},
      {"ind(x)", "ind"},  // a missing second argument leaves both slots empty
      // The integral's limits.
      {"ing1(a;b,f,x)", "ing1{a>b | f | x}"},
      {"ing1(a,f,x)", "ing1{a>'' | f | x}"},
      {"ing1(a;b;c,f)", "ing1{a>b;c | f}"},
      // Lists.
      {"lak(2,a;b;c)", "lak{2 | a>b}"},
      {"lak(3,a;b)", "lak{3 | a>b>''}"},
      {"lak(2,f(a;b);c)", "lak{2 | f{a;b}>c}"},
      {"lak(2,a;b,z)", "lak{2 | a>b | z}"},
      {"lak(0,a)", "lak{0}"},
      {"lak(1)", "lak{1 | ''}"},
      {"matrix(2,2,a;b;c;d)", "matrix{2 | 2 | a>b>c>d}"},
      {"matrix(2,2)", "matrix{2 | 2 | ''>''>''>''}"},
      {"matrix(1,2,a;b;c)", "matrix{1 | 2 | a>b}"},
      {"range(2,2)", "range{2 | 2}"},
      {"range(2,2,)", "range{2 | 2}"},
      {"range(1,2,a;b)", "range{1 | 2 | a>b}"},
      {"con(1,x,gts(x,0))", "con{1 | x | gts{x | 0}}"},
      {"con(2,x,a)", "con{2 | x | a>''}"},
      {"eql(f(x),con(1,x,gts(x,0)))", "eql{f{x} | con{1 | x | gts{x | 0}}}"},
      // Chinese characters whose trail byte is "[" (癧) or "{" (皗) open no bracket.
      {"f(癧,b)", "f{癧 | b}"},
      {"f(皗,b,c)", "f{皗 | b | c}"},
      {"lak(2,癧;b)", "lak{2 | 癧>b}"},
  };
  for (const ShapeCase& c : cases) {
    ParseReport report;
    std::unique_ptr<TreeNode> root = ParseFormula(c.callForm, &report);
    ASSERT_NE(root, nullptr) << c.callForm;
    EXPECT_EQ(Dump(root.get()), c.tree) << c.callForm;
    EXPECT_FALSE(report.badCount || report.overCap) << c.callForm;
  }
}

TEST(ParseFormulaTest, ArgumentsAroundBracketedAndUnmatchedBrackets) {
  // Commas and ";" inside brackets of any kind belong to the argument; a stray closing bracket
  // does not end the argument list; a text whose bracket does not close at its end is a leaf, shown
  // as it stands, and a group followed by more text, such as "(a)(b)", is one too.
  const ShapeCase cases[] = {
      {"f(g(a,b),c)", "f{g{a | b} | c}"},
      {"f((a,b),c)", "f{({a | b} | c}"},
      {"f([a,b),c)", "f{[{a | b} | c}"},
      {"f(a,b(c,d),e,f)", "f{a | b{c | d} | e,f}"},
      {"(a,(b,c),d)", "({a | ({b | c} | d}"},
      {"f(a)b,c)", "f(a)b,c)"},
      {"f(a))),b)", "f(a))),b)"},
      {")f(a,b)", ")f{a | b}"},
      {"f(a,(b,c)", "f(a,(b,c)"},
      {"f((a)(b),c)", "f{(a)(b) | c}"},
      // A measurement's label: the name in brackets, then Chinese text; no byte of it is lost.
      {"eql((a)线A长度,5厘米)", "eql{(a)线A长度 | 5厘米}"},
      {"lak(2,(a;b);c)", "lak{2 | ({a;b}>c}"},
      {"matrix(1,2,[;];x)", "matrix{1 | 2 | [{;}>x}"},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(Dump(ParseFormula(c.callForm).get()), c.tree) << c.callForm;
}

TEST(ParseFormulaTest, TheWholePipelineFromFormulaText) {
  const ShapeCase cases[] = {
      {"(a+b)*c", "muw{({add{a | b}} | c}"},
      {"cub(x,3)", "cub{3 | x}"},
      {"lak(2,x+y=3;x-y=1)", "lak{2 | eql{add{x | y} | 3}>eql{sub{x | y} | 1}}"},
      {"V=1/3*S*h", "eql{V | muw{muw{div{1 | 3} | S} | h}}"},
  };
  for (const ShapeCase& c : cases)
    EXPECT_EQ(Dump(ParseFormula(formula::ToPrefixForm(c.callForm)).get()), c.tree) << c.callForm;
}

// A count that is no natural number within int turns its construct into an empty leaf, and the
// report says so; the rest of the formula is built.
TEST(ParseFormulaTest, UnreadableCountsGiveAnEmptyLeafAndAreReported) {
  const ShapeCase bad[] = {
      {"lak(x,a;b)", "''"},
      {"lak(-1,a)", "''"},
      {"lak(+1,a)", "''"},
      {"lak(99999999999,a)", "''"},
      {"lak(,a)", "''"},
      {"con(,x,y)", "''"},
      {"con(2147483648,x,y)", "''"},
      {"matrix(2,x,a)", "''"},
      {"matrix(2)", "''"},
      {"range(2,-2,a)", "''"},
      {"add(lak(x,a),b)", "add{'' | b}"},
  };
  for (const ShapeCase& c : bad) {
    ParseReport report;
    EXPECT_EQ(Dump(ParseFormula(c.callForm, &report).get()), c.tree) << c.callForm;
    EXPECT_TRUE(report.badCount) << c.callForm;
    EXPECT_FALSE(report.overCap) << c.callForm;
  }
  const ShapeCase good[] = {
      {"lak(02,a;b)", "lak{02 | a>b}"}, {"range(x,y)", "range{x | y}"},  // no elements, so no count is read
  };
  for (const ShapeCase& c : good) {
    ParseReport report;
    EXPECT_EQ(Dump(ParseFormula(c.callForm, &report).get()), c.tree) << c.callForm;
    EXPECT_FALSE(report.badCount) << c.callForm;
  }
  // Without a report the same texts parse all the same.
  EXPECT_EQ(Dump(ParseFormula("lak(x,a)").get()), "''");
}

size_t ChainLength(const TreeNode* n) {
  size_t length = 0;
  for (; n; n = n->next.get()) ++length;
  return length;
}

std::string Repeat(std::string_view s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

TEST(ParseFormulaTest, NodeCap) {
  struct Case {
    std::string text;
    bool over;
  };
  std::string grid = "matrix(32,32,";
  for (int i = 0; i < 1024; ++i) grid += "add(a,b);";
  grid.back() = ')';
  const Case cases[] = {
      {"matrix(32,32)", false},
      {grid, false},  // 3 + 3 × 1024 nodes
      {"matrix(64,64)", true},
      {"matrix(99999,99999)", true},
      {"matrix(2147483647,2147483647)", true},
      {"lak(5000,a)", true},
      {"con(1,x," + Repeat("add(", 2100) + "x" + Repeat(",y)", 2100) + ")", true},  // deep
      {Repeat("(", 4100) + "x" + Repeat(")", 4100), true},
  };
  for (const Case& c : cases) {
    ParseReport report;
    std::unique_ptr<TreeNode> root = ParseFormula(c.text, &report);
    EXPECT_EQ(report.overCap, c.over) << c.text.substr(0, 40);
    if (c.over) {
      // One leaf holding the text, for the caller to show as plain text.
      EXPECT_EQ(root->text, c.text);
      EXPECT_EQ(Dump(root.get()), c.text);
    }
  }
  std::unique_ptr<TreeNode> root = ParseFormula("matrix(32,32)");
  EXPECT_EQ(ChainLength(root->thirdArg.get()), 1024u);
  EXPECT_EQ(formula::ListLength(*root), 1024);
}

TEST(ParseFormulaTest, DeepNestingWithinTheCapIsBuiltLinkedAndWrittenBack) {
  const std::string deep = Repeat("(", 4000) + "x" + Repeat(")", 4000);
  ParseReport report;
  std::unique_ptr<TreeNode> root = ParseFormula(deep, &report);
  EXPECT_FALSE(report.overCap);
  formula::LinkFormulaTree(root.get());
  EXPECT_EQ(formula::TreeToText("", root.get()), deep);
  const TreeNode* innermost = root.get();
  int depth = 0;
  while (innermost->firstArg) innermost = innermost->firstArg.get(), ++depth;
  EXPECT_EQ(depth, 4000);
  EXPECT_EQ(innermost->text, "x");
  EXPECT_EQ(innermost->parent->text, "(");
}

// ---- LinkFormulaTree ----

TEST(LinkFormulaTreeTest, SlotsOwnersAndListPredecessors) {
  const ShapeCase cases[] = {
      {"add(a,muw(b,c))", "add^null a^add muw^add b^muw c^muw "},
      {"cub(x,3)", "cub^null 3^cub x^cub "},
      {"matrix(2,2,a;b;c;d)", "matrix^null 2^matrix 2^matrix a^matrix b^a c^b d^c "},
      {"ing1(a;b,f,x)", "ing1^null a^ing1 b^a f^ing1 x^ing1 "},
      {"lak(2,a;b,z)", "lak^null 2^lak a^lak b^a z^lak "},
      {"con(2,x,p;q)", "con^null 2^con x^con p^con q^p "},
      {"range(1,2,p;q)", "range^null 1^range 2^range p^range q^p "},
      {"range(2,2)", "range^null 2^range 2^range "},
      {"(a,b,c)", "(^null a^( b^( c^( "},
  };
  for (const ShapeCase& c : cases) {
    std::string parents;
    Parents(ParseLinked(c.callForm).get(), parents);
    EXPECT_EQ(parents, c.tree) << c.callForm;
  }
}

TEST(LinkFormulaTreeTest, WalksStopAtTheCountAndLeaveTheRootsParent) {
  std::unique_ptr<TreeNode> root = ParseFormula("lak(2,a;b)");
  root->firstArg->text = "1";  // the list is now longer than its count
  TreeNode outside;
  root->parent = &outside;
  formula::LinkFormulaTree(root.get());
  EXPECT_EQ(root->parent, &outside);
  EXPECT_EQ(root->secondArg->parent, root.get());
  EXPECT_EQ(root->secondArg->next->parent, nullptr);
  EXPECT_EQ(formula::TreeToText("", root.get()), "lak(1,a)");

  root->firstArg->text = "many";  // an unreadable count walks no list
  root->secondArg->parent = nullptr;
  formula::LinkFormulaTree(root.get());
  EXPECT_EQ(root->secondArg->parent, nullptr);
  formula::LinkFormulaTree(nullptr);
}

// ---- TreeToText ----

TEST(TreeToTextTest, WritesTheCallFormBack) {
  const RewriteCase cases[] = {
      {"sin(x)", "sin(x)"},
      {"(a)", "(a)"},
      {"[a,b]", "[a,b]"},
      {"{a}", "{a}"},
      {"add(a,muw(b,c))", "add(a,muw(b,c))"},
      {"f(a,b,c,d)", "f(a,b,c,d)"},
      {"tab(i,,x)", "tab(i,,x)"},
      {"cub(x,3)", "cub(3,x)"},  // slot order: the swapped arguments come back exchanged
      {"ing1(a;b,f,x)", "ing1(a;b,f,x)"},
      {"lak(2,a;b;c)", "lak(2,a;b)"},
      {"lak(3,a;b)", "lak(3,a;b;)"},
      {"lak(2,a;b,z)", "lak(2,a;b)"},
      {"matrix(2,2,a;b;c;d)", "matrix(2,2,a;b;c;d)"},
      {"matrix(2,2)", "matrix(2,2,;;;)"},
      {"range(2,2)", "range(2,2)"},
      {"range(1,2,a;b)", "range(1,2,a;b)"},
      {"con(2,x,p;q)", "con(2,x,p;q)"},
      {"eql(f(x),con(1,x,gts(x,0)))", "eql(f(x),con(1,x,gts(x,0)))"},
      {"f(癧,皗)", "f(癧,皗)"},
      {"", ""},
  };
  for (const RewriteCase& c : cases)
    EXPECT_EQ(formula::TreeToText("", ParseLinked(c.text).get()), c.callForm) << c.text;
  EXPECT_EQ(formula::TreeToText("y=", ParseFormula("sin(x)").get()), "y=sin(x)");
  EXPECT_EQ(formula::TreeToText("y=", nullptr), "y=");
}

// ---- Freeing ----

TEST(TreeNodeTest, LongListsAndDeepChainsAreFreedWithoutRecursion) {
  constexpr int kLength = 100000;
  auto list = std::make_unique<TreeNode>("lak");
  list->firstArg = std::make_unique<TreeNode>(std::to_string(kLength));
  std::unique_ptr<TreeNode>* slot = &list->secondArg;
  for (int i = 0; i < kLength; ++i, slot = &(*slot)->next) *slot = std::make_unique<TreeNode>("a");
  formula::LinkFormulaTree(list.get());
  EXPECT_EQ(ChainLength(list->secondArg.get()), size_t(kLength));
  formula::FreeFormulaTree(list);
  EXPECT_EQ(list, nullptr);

  // f(f(f(...f(x)...))) built by hand, far deeper than any parsed tree.
  auto deep = std::make_unique<TreeNode>("x");
  for (int i = 0; i < kLength; ++i) {
    auto f = std::make_unique<TreeNode>("f");
    f->firstArg = std::move(deep);
    deep = std::move(f);
  }
  formula::LinkFormulaTree(deep.get());
  EXPECT_EQ(formula::TreeToText("", deep.get()), Repeat("f(", kLength) + "x" + Repeat(")", kLength));
  formula::FreeFormulaTree(deep);
  EXPECT_EQ(deep, nullptr);
  formula::FreeFormulaTree(deep);  // an empty root does nothing
}

// ---- ExpandPiecewise ----

TEST(ExpandPiecewiseTest, SystemsBecomeSumsAndConditionsProducts) {
  const RewriteCase cases[] = {
      {"lak(2,con(1,x,x>0);con(1,-x,x<0))", "add(mul((x),pd(gts(x,0))),mul((mus(x)),pd(lts(x,0))))"},
      {"lak(2,a;b;c)", "add(a,b)"},
      {"lak(3,a;b)", "add(a,b)"},
      {"lak(1,lak(1,a))", "a"},
      {"y=lak(2,f(a;b);c)", "eql(y,add(f(a;b),c))"},
      {"con(2,x,a;b)", "mul(mul((x),pd(a)),pd(b))"},
      // Counts that are no natural number count as 0.
      {"1+lak(x,a;b)", "add(1,)"},
      {"lak(-1,a)", ""},
      // Without its closing bracket a construct stays as it is and the expansion of its kind ends.
      {"lak(2,a;b", "lak(2,a;b"},
      {"con(1,x,y", "con(1,x,y"},
      {"lak(1,a)+lak(2,b;c", "add(a,lak(2,b;c)"},
      {"con(1,x,lak(1,y", "con(1,x,lak(1,y"},
      // A trail byte "l" (發) or "c" (癱) does not start "lak(" or "con(".
      {"發ak(1,x)", "發ak(1,x)"},
      {"癱on(1,x,y)", "癱on(1,x,y)"},
      {"發+lak(1,x)", "add(發,x)"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(formula::ExpandPiecewise(c.text), c.callForm) << c.text;
}

}  // namespace
