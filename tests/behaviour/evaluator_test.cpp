#include "behaviour/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "behaviour/variables.h"
#include "model/records.h"

namespace model {
namespace {

// An engine whose variable table holds "t" and the free variables given.
class Evaluator : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Engine& e = *engine;

  void SetUp() override { Add("t", "0"); }

  Engine::bl& Add(const std::string& name, const std::string& value, int source = vsFree) {
    Engine::bl& v = e.vars.items[e.vars.count++];
    v.name = name;
    v.value = value;
    v.source = source;
    v.valid = 1;
    return v;
  }

  // The value of an expression that must evaluate.
  float Value(const std::string& text) {
    float v = 12345;
    EXPECT_EQ(EvalExpr(e, text, v), 1) << text;
    return v;
  }
};

TEST_F(Evaluator, ArithmeticAndFunctions) {
  constexpr double kPi = 3.141592653589793;
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      // Precedence, left-to-right order, signs and parentheses.
      {"1+2*3", 7},
      {"8/2/2", 2},
      {"8-2-2", 4},
      {"-3", -3},
      {"+3", 3},
      {"2*(1-3)", -4},
      {"(2+3)*2", 10},
      {"(-3)*2", -6},
      {"2*(0-3)", -6},
      {"1 + 2", 3},
      {"2*(3+(4-1)*2)/4", 4.5},
      // Single precision: 16777217 is no float.
      {"16777216+1", 16777216},
      {"0.1", 0.100000001490116},
      // Functions.
      {"cos(0)", 1},
      {"sin(0)", 0},
      {"tan(0)", 0},
      {"tg(0)", 0},
      {"atan(1)", kPi / 4},
      {"arctan(1)", kPi / 4},
      {"acos(0)", kPi / 2},
      {"arccos(1)", 0},
      {"asin(1)", kPi / 2},
      {"arcsin(0-1)", -kPi / 2},
      {"sinh(1)", std::sinh(1.0)},
      {"cosh(0)", 1},
      {"tanh(1)", std::tanh(1.0)},
      {"exp(1)", std::exp(1.0)},
      {"exp(0-1)", std::exp(-1.0)},
      {"fabs(0-2)", 2},
      {"abs(0-2)", 2},
      {"log(1)", 0},
      {"log10(1000)", 3},
      {"sqrt(4)", 2},
      {"sqrt(pow(3,2)+16)", 5},
      {"signum(0-2)", -1},
      {"fd(0-2)", -1},
      {"signum(5)", 1},
      {"signum(0)", 0},
      {"floor(0-1.5)", -2},
      {"floor(2.7)", 2},
      {"fmod(7,3)", 1},
      {"fmod(0-7,3)", -1},
      {"random(0)", 0},
      {"random(1)", 0},
      // Powers: a whole exponent within 0.0001 counts as whole.
      {"pow(2,3)", 8},
      {"pow(-8,3)", -512},
      {"pow(-8,3.00005)", -512},
      {"pow(2,0.5)", std::sqrt(2.0)},
      {"pow(2,-1)", 0.5},
      // Failures of the power function give -1: domain, overflow and underflow.
      {"pow(-8,0.5)", -1},
      {"pow(10,1000)", -1},
      {"pow(0.5,2000)", -1},
      {"pd(1>0)", 1},
      {"pd(1<0)", 0},
  };
  for (const Case& c : cases) {
    float v = 12345;
    ASSERT_EQ(EvalExpr(e, c.text, v), 1) << c.text;
    EXPECT_NEAR(v, c.expected, std::fabs(c.expected) * 1e-6 + 1e-7) << c.text;
  }
}

// Every sub-result goes on as its general 15-digit text would read back: exactly the float it was,
// except that a negative zero reads as zero and so never shows as "-0.00".
TEST_F(Evaluator, SubResultsKeepEveryBitButTheSignOfZero) {
  for (const char* text : {"0*(0-1)", "(0-0)*(0-5)", "floor(0-0.5)*0", "0/(0-4)+0*(0-1)"}) {
    float v = 1;
    ASSERT_EQ(EvalExpr(e, text, v), 1) << text;
    EXPECT_EQ(v, 0.0f) << text;
    EXPECT_FALSE(std::signbit(v)) << text;
  }
  // 1/3 and 2/3 as floats go on unrounded: the sum is the float sum, not that of rounded texts.
  float v = 0;
  ASSERT_EQ(EvalExpr(e, "(1/3)*3+(2/3)*1000000", v), 1);
  EXPECT_EQ(v, (1.0f / 3.0f) * 3.0f + (2.0f / 3.0f) * 1000000.0f);
}

// One expression holds at most 100 sub-expressions, itself included: 99 terms, or 98 factors of a
// term beside another, still evaluate; one more piece does not.
TEST_F(Evaluator, TableOfSubExpressionsHoldsAHundred) {
  auto repeat = [](const char* piece, const char* op, int n) {
    std::string s = piece;
    for (int i = 1; i < n; ++i) s += std::string(op) + piece;
    return s;
  };
  struct Case {
    std::string text;
    int result;
  } cases[] = {
      {repeat("1", "+", 99), 1},
      {repeat("1", "+", 100), 0},
      {repeat("1", "*", 99), 1},
      {repeat("1", "*", 100), 0},
      {"2+" + repeat("1", "*", 97), 1},
      {"2+" + repeat("1", "*", 98), 0},
      {repeat("1", "-", 120) + "*" + repeat("1", "/", 120), 0},
  };
  for (const Case& c : cases) {
    float v = 0;
    EXPECT_EQ(EvalExpr(e, c.text, v), c.result) << c.text.size();
  }
}

TEST_F(Evaluator, Refusals) {
  const std::string longName(100, 'q');
  const char* cases[] = {
      "(5)",            // a pair around a bare number is never removed
      "((1+2))",        // nor a second pair around a sub-expression
      "2*-3",           // "-" splits first and leaves an empty factor
      "2^3",            // "^" begins a name
      "sqrt(0)",        // outside the domains
      "log(0)",
      "log10(0-1)",
      "acos(1.5)",
      "asin(0-2)",
      "exp(700)",
      "exp(0-700)",
      "1/0",
      "fmod(1,0)",
      "pow(0,0-1)",     // a pole keeps its infinite result, which no float holds
      "pow(10,100)",    // beyond the float range
      "cosh(100)",
      "1000000000000000000000*1000000000000000000000",
      "random(10000000000)",
      "sin (0)",        // a blank before the "("
      "sin5",           // no argument in parentheses
      "sin(1",
      "pow(pow(2,3),2)",  // the first comma cuts the argument
      "pow(2)",
      "q+1",            // no such variable
      "1+",
      "",
      "1..2",
  };
  for (const char* text : cases) {
    float v = 12345;
    EXPECT_EQ(EvalExpr(e, text, v), 0) << text;
    EXPECT_EQ(v, 12345) << text << ": the value is written only on success";
  }
  float v;
  Add(longName, "1");
  EXPECT_EQ(EvalExpr(e, longName, v), 0) << "a name longer than 99 characters";
  EXPECT_EQ(EvalExpr(e, "1" + std::string(499, ' '), v), 0) << "longer than 499 characters";
  EXPECT_EQ(EvalExpr(e, "1" + std::string(498, ' '), v), 1);
}

TEST_F(Evaluator, TooManySubExpressionsFail) {
  // 1+1+...: one entry for the whole and one per term.
  std::string text = "1";
  for (int i = 0; i < 98; ++i) text += "+1";  // 99 terms: 100 entries
  EXPECT_FLOAT_EQ(Value(text), 99);
  float v;
  EXPECT_EQ(EvalExpr(e, text + "+1", v), 0);
}

TEST_F(Evaluator, RandomGivesWholeNumbersBelowItsArgument) {
  bool seen[6] = {};
  for (int i = 0; i < 200; ++i) {
    const float v = Value("random(6)");
    ASSERT_EQ(v, std::floor(v));
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 5);
    seen[static_cast<int>(v)] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(Evaluator, VariablesAreReplacedByTheirValues) {
  Add("a", "-2.5");
  Add("b", "0.00005");
  Add("c", "5");
  Add("s", "abc");       // a string value reads as 0
  Add("big", "1E20");    // an exponent letter is read as a name
  Add("汉同", "2");      // GBK bytes BA BA CD AC
  EXPECT_FLOAT_EQ(Value("a*2"), -5);       // (0-2.5)*2
  EXPECT_FLOAT_EQ(Value("b+1"), 1);        // tiny values count as 0
  EXPECT_FLOAT_EQ(Value("2c"), 25);        // the value text follows the digit
  EXPECT_FLOAT_EQ(Value("s+1"), 1);
  EXPECT_FLOAT_EQ(Value("汉同*3"), 6);
  EXPECT_FLOAT_EQ(Value("pow(c,2)-a"), 27.5);
  float v;
  EXPECT_EQ(EvalExpr(e, "big+1", v), 0);
  EXPECT_EQ(EvalExpr(e, "c.5", v), 0) << "digits and points belong to names: no variable c.5";
}

TEST_F(Evaluator, AnInvalidVariableMakesTheExpressionInvalid) {
  Add("a", "3").valid = 0;
  Add("b", "1");
  float v = 12345;
  EXPECT_EQ(EvalExpr(e, "b+a", v), -1);
  EXPECT_EQ(v, 12345);
  EXPECT_EQ(EvalExpr(e, "q+a", v), 0) << "the missing name comes first";
}

TEST_F(Evaluator, AVariableNotYetComputedIsComputedFirst) {
  Engine::bl& b = Add("b", "7", vsCalculation);
  b.expression = "2*3";
  EXPECT_FLOAT_EQ(Value("b+1"), 7);
  EXPECT_EQ(b.value, "6");
  EXPECT_EQ(b.evalMark, 1);

  // Once marked, its value text is read as it stands.
  b.value = "10";
  EXPECT_FLOAT_EQ(Value("b+1"), 11);
}

TEST_F(Evaluator, AReplacementThatKeepsGrowingFails) {
  // "1e+5" holds the name "e" again: the working text grows until its limit.
  Add("e", "1e+5");
  float v;
  EXPECT_EQ(EvalExpr(e, "e", v), 0);
}

TEST_F(Evaluator, Conditions) {
  Add("a", "2");
  Add("b", "1");
  Add("bad", "5").valid = 0;
  Add("汉同", "2");  // the trail byte of 汉 and the lead byte of 同 spell 和
  Add("盎颉", "3");  // the trail byte of 盎 and the lead byte of 颉 spell 或
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"a>1和b>2", 0},
      {"a>1或b>2", 1},
      {"(a>1或b>2)和a<0", 0},
      {"a>1或b>2和a<0", 0},  // strictly left to right: (a>1 或 b>2) 和 a<0
      {"a<0和b>2或a>1", 1},
      {"a>1和(b>2或a<3)", 1},
      {"(a>1)", 1},
      {"1=1.005", 1},
      {"1!=1.005", 1},
      {"1!=1", 0},
      {"1=1.02", 0},
      {"2>=2", 1},
      {"2<=1", 0},
      {"3>2", 1},
      {"3<2", 0},
      {"a*2=4", 1},
      {"a>-1", 1},
      {"2>sqrt(0)", -1},    // a side that cannot be evaluated
      {"1>0或2>sqrt(0)", -1},
      {"5", -1},            // no comparison operator
      {"a>1和", -1},
      {"bad>1", 0},         // a comparison over an invalid variable is false
      {"bad>1或a>1", 1},
      {"q>1", -1},
      {"汉同>1", 1},
      {"汉同>1和b<2", 1},
      {"盎颉>2", 1},
      {"盎颉<2或汉同<2", 0},
      // Connectives only inside parentheses: the text is one comparison, whose first operator
      // stands inside the parentheses, so it fails (and does not recurse without end).
      {"(a>1和b>2)=1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(EvalCondition(e, c.text), c.expected) << c.text;

  EXPECT_EQ(EvalCondition(e, "1<2和" + std::string(96, ' ')), -1) << "longer than 99 characters";
}

TEST_F(Evaluator, PdTurnsAConditionIntoANumber) {
  Engine::bl& a = Add("a", "2");
  EXPECT_FLOAT_EQ(Value("pd(a>1)*10"), 10);
  a.value = "0";
  EXPECT_FLOAT_EQ(Value("pd(a>1)*10"), 0);
  EXPECT_FLOAT_EQ(Value("pd(2>sqrt(0))"), 1) << "a condition that cannot be evaluated counts as true";
  EXPECT_FLOAT_EQ(Value("pd(a<1和a>-1)+pd(a>5)"), 1);
  float v;
  EXPECT_EQ(EvalExpr(e, "pd(q>1)", v), 0);
}

TEST(ReadNumber, AcceptsDecimalTextWithBlanksOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"2.5", true, 2.5},   {" -3 ", true, -3}, {"1E3", true, 1000}, {".5", true, 0.5},
      {"+7", true, 7},      {"", false, 0},     {" ", false, 0},     {"NAN", false, 0},
      {"INF", false, 0},    {"1,5", false, 0},  {"abc", false, 0},   {"1e", false, 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(ReadNumber(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
  }
}

}  // namespace
}  // namespace model
