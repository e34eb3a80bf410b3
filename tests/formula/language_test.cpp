// The checks of the formula language: each case runs once with messages, where the test host
// records exactly the expected messages (none when the text passes), and once quiet, where it
// records nothing and the result is the same. Positions count bytes from 1, so a Chinese
// character before a fault adds 2. Some texts hold characters whose second byte equals a bracket
// or a letter (癩 B0 5D "]", 恵 90 7B "{", 癧 B0 5B "[", 發 B0 6C "l", 癿 B0 6D "m", 癝 B0 53 "S"),
// or two characters whose bytes hold a two-byte symbol across their boundary (啊佟: B0 A1 D9 A1
// holds "≠" A1 D9; 埃ā: B0 A3 A8 A1 holds "（" A3 A8); a scan by bytes would misread them.
#include "formula/language.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/test_host.h"

namespace {

using Check = bool (*)(std::string_view, bool);

struct Case {
  const char* text;
  std::vector<std::string> messages;  // empty: the text passes
};

class LanguageTest : public ::testing::Test {
 protected:
  void Expect(const char* name, Check check, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " on \"" + c.text + "\"");
      const bool passes = c.messages.empty();
      host.Messages.clear();
      EXPECT_EQ(check(c.text, false), passes);
      std::vector<std::string> shown;
      for (const auto& m : host.Messages) shown.push_back(m.Text);
      EXPECT_EQ(shown, c.messages);

      host.Messages.clear();
      EXPECT_EQ(check(c.text, true), passes);
      EXPECT_TRUE(host.Messages.empty());
    }
  }

  testhost::TestHost host;
};

TEST_F(LanguageTest, RemoveSpacesRemovesOnlyTheSpaceByte) {
  EXPECT_EQ(formula::RemoveSpaces(" S = 1/2 * a * h "), "S=1/2*a*h");
  EXPECT_EQ(formula::RemoveSpaces("x_ _i"), "x__i");
  EXPECT_EQ(formula::RemoveSpaces("中 文\t(a)\r\n"), "中文\t(a)\r\n");
  EXPECT_EQ(formula::RemoveSpaces("   "), "");
}

TEST_F(LanguageTest, CheckBrackets) {
  const std::string fullWidth = "位置的括号为中文输入法下的括号，请修改！";
  Expect("CheckBrackets", formula::CheckBrackets,
         {
             {"", {}},
             {"[(a+b)*c]/{d}", {}},
             {"sqrt(x)+(a)!", {}},
             {"()", {"表达式中第1位置的(和第2位置的)中的内容为空，请修改！"}},
             {"a*[]", {"表达式中第3位置的[和第4位置的]中的内容为空，请修改！"}},
             {"{}+a", {"表达式中第1位置的{和第2位置的}中的内容为空，请修改！"}},
             {"(a)(b)", {"表达式中第3位置的)和第4位置的(中间没有运算符，请修改！"}},
             {"[a]{b}", {"表达式中第3位置的]和第4位置的{中间没有运算符，请修改！"}},
             {"a)+b", {"表达式前面找不到能与第2位的)匹配的左括号，请修改！"}},
             {"(a))+((b)", {"表达式前面找不到能与第4位的)匹配的左括号，请修改！"}},
             {"(a", {"左括号和右括号的数目不等，请修改！"}},
             {"((a)+[b]", {"左括号和右括号的数目不等，请修改！"}},
             {"(a]", {"(和]不匹配，请修改！"}},
             {"{a)", {"{和)不匹配，请修改！"}},
             // The opening brackets are taken in text order: the first one's partner is the "]".
             {"([a)]", {"(和]不匹配，请修改！"}},
             // Full-width brackets come first, "（" before "）" wherever they stand.
             {"中（a)", {"表达式中第3" + fullWidth}},
             {"(a）", {"表达式中第3" + fullWidth}},
             {"a）+（b", {"表达式中第5" + fullWidth}},
             {"()（", {"表达式中第3" + fullWidth}},
             // Positions after Chinese text.
             {"中(a)(b)", {"表达式中第5位置的)和第6位置的(中间没有运算符，请修改！"}},
             {"甲乙a)", {"表达式前面找不到能与第6位的)匹配的左括号，请修改！"}},
             {"中()", {"表达式中第3位置的(和第4位置的)中的内容为空，请修改！"}},
             // Trail bytes that look like brackets, and a full-width bracket across two characters.
             {"癩", {}},
             {"(恵)+[癧]", {}},
             {"(癩", {"左括号和右括号的数目不等，请修改！"}},
             {"埃ā", {}},
         });
}

TEST_F(LanguageTest, CheckFunctions) {
  Expect("CheckFunctions", formula::CheckFunctions,
         {
             {"", {}},
             {"a*(b+c)", {}},  // a plain bracket carries an empty name
             {"(a,b)", {}},
             {"SIN(x)", {}},
             {"P(n,k)", {}},
             {"C(n,k)*Matrix(2,2,a;b;c;d)", {}},
             {"f(x)+f(x,y)+f(x,y,z)", {}},
             {"sum(i=0,n,x)", {}},
             {"f([a,b])", {}},
             {"sqrt(f(a,b))", {}},  // commas of an inner call count for it alone
             {"a≠sin(x)", {}},
             {"a·cos(x)", {}},
             {"lim(x,∞,f(x))", {}},
             {"tab(i,,x)", {}},
             {"ing2(a,b,c)+pd(x)", {}},
             {"sin(a,b)", {"函数sin的参数数目不正确，请修改！"}},
             {"SIN(a,b)", {"函数sin的参数数目不正确，请修改！"}},
             {"f(a,b,c,d)", {"函数f的参数数目不正确，请修改！"}},
             {"sum(i=0,n)", {"函数sum的参数数目不正确，请修改！"}},
             {"sqrt([a,b])", {"函数sqrt的参数数目不正确，请修改！"}},
             {"sqrt({a,b})", {"函数sqrt的参数数目不正确，请修改！"}},
             {"sin(x)+cos(a,b)", {"函数cos的参数数目不正确，请修改！"}},
             {"sqrt(a", {}},  // an unclosed call counts to the end of the text
             {"sqrt(a,b", {"函数sqrt的参数数目不正确，请修改！"}},
             {"2sin(x)", {"没有2sin这个运算符，请修改！"}},
             {"unit(x)", {"没有unit这个运算符，请修改！"}},
             {"a+Inter(a,b)", {"没有inter这个运算符，请修改！"}},
             {"unit(sin(a,b))", {"没有unit这个运算符，请修改！"}},  // the first "(" first
             {"x_1(a)", {"没有x_1这个运算符，请修改！"}},
             {"中sin(x)", {"没有中sin这个运算符，请修改！"}},
             // Whole characters: a trail byte "]" does not end the name, a trail byte "S" is not made
             // small, and "≠" across two characters does not end it either.
             {"癩(x)", {"没有癩这个运算符，请修改！"}},
             {"癝(x)", {"没有癝这个运算符，请修改！"}},
             {"啊佟(x)", {"没有啊佟这个运算符，请修改！"}},
         });
}

TEST_F(LanguageTest, EveryListedNameTakesItsCountInAnyCase) {
  for (const auto& list : formula::FunctionNameLists) {
    std::string arguments = "a";
    for (size_t i = 1; i < list.argumentCount; ++i) arguments += ",a";
    for (std::string_view name : list.names) {
      std::string upper(name);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      for (const std::string& call : {std::string(name), upper}) {
        EXPECT_TRUE(formula::CheckFunctions(call + "(" + arguments + ")", true)) << call;
        EXPECT_FALSE(formula::CheckFunctions(call + "(a,a,a,a)", true)) << call;
      }
    }
  }
}

TEST_F(LanguageTest, CheckCommas) {
  Expect("CheckCommas", formula::CheckCommas,
         {
             {"", {}},
             {"f(a,b)+[c,d]+{e,f}", {}},
             {"a,b", {"表达式里第2位的','不应该存在，请修改！"}},
             {"{a,b},c", {"表达式里第6位的','不应该存在，请修改！"}},
             {",a", {"第一位不能有逗号，请修改！"}},
             {",", {"第一位不能有逗号，请修改！"}},
             {"a,", {"最后一位不能有逗号，请修改！"}},
             {"f(a,", {"最后一位不能有逗号，请修改！"}},
             {"中a,b", {"表达式里第4位的','不应该存在，请修改！"}},
             // The trail "]" and "{" are no brackets: the commas stand outside all brackets.
             {"癩,b", {"表达式里第3位的','不应该存在，请修改！"}},
             {"(a)恵,b", {"表达式里第6位的','不应该存在，请修改！"}},
         });
}

TEST_F(LanguageTest, CheckAfterBrackets) {
  Expect("CheckAfterBrackets", formula::CheckAfterBrackets,
         {
             {"", {}},
             {"(a)", {}},
             {"(a+b)·c", {}},
             {"(a)≥b", {}},
             {"(a)!", {}},
             {"(a)×(b)-[c]/{d}%(e)=(f)>(g)<(h)", {}},
             {"f((a);(b),(c))", {}},
             {"(a)≠b+(c)⊥d", {}},
             {"(a+b)c", {"输入的表达式在5位置起有误,请修改！"}},
             {"f(x)2", {"输入的表达式在4位置起有误,请修改！"}},
             {"[a]_1", {"输入的表达式在3位置起有误,请修改！"}},
             {"(a)中", {"输入的表达式在3位置起有误,请修改！"}},
             {"中(a)b", {"输入的表达式在5位置起有误,请修改！"}},
             {"(a)癧", {"输入的表达式在3位置起有误,请修改！"}},
             {"a癩b+恵", {}},  // trail bytes, no closing brackets
         });
}

TEST_F(LanguageTest, CheckDimensions) {
  const std::string wrong = "输入有误";
  const std::string matrix = "您输入的矩阵的行数或列数不是自然数，请修改！";
  const std::string range = "您输入的行列式的行数或列数不是自然数，请修改！";
  const std::string lak = "您输入的多行表达式中的行数不是自然数，请修改！";
  const std::string con = "您输入的条件表达式中的个数不是自然数，请修改！";
  Expect("CheckDimensions", formula::CheckDimensions,
         {
             {"", {}},
             {"matrix(2,2,a;b;c;d)+range(3,3,1;2;3;4;5;6;7;8;9)", {}},
             {"lak(2,x+y=3;x-y=1)", {}},
             {"f(x)=con(1,x,x>0)", {}},
             {"matrix(,2,a;b)", {}},  // an empty count is a natural-number text
             {"matrix(2", {}},        // the counts run to the end of the text
             {"matrix(2,x,a;b)", {wrong, matrix}},
             {"matrix(x,2,a;b)", {wrong, matrix}},
             {"matrix(-1,2,a)", {wrong, matrix}},
             {"matrix(2,2,a)+matrix(2,1.5,a)", {wrong, matrix}},
             {"range(2,x,a;b)", {wrong, range}},
             {"lak(x,a;b)", {wrong, lak}},
             {"con(1.5,x,x>0)", {wrong, con}},
             {"icon(x,1)", {wrong, con}},  // a longer name ending in the word
             // The passes run matrix, range, lak, con in this order, whatever the text order.
             {"con(x,a,b)+lak(y,a)+range(z,1,a)+matrix(w,1,a)", {wrong, matrix}},
             {"con(x,a,b)+lak(y,a)", {wrong, lak}},
             {"中matrix(2,中,a)", {wrong, matrix}},
             // "lak(" and "matrix(" across a character's trail byte are no words of the text.
             {"發ak(x,a)", {}},
             {"癿atrix(x,1,a)", {}},
         });
}

TEST_F(LanguageTest, IsNaturalNumberText) {
  Expect("IsNaturalNumberText", formula::IsNaturalNumberText,
         {
             {"", {}},
             {"0", {}},
             {"0123456789", {}},
             {"12a", {"输入有误"}},
             {"-1", {"输入有误"}},
             {"1.5", {"输入有误"}},
             {" 1", {"输入有误"}},
             {"１", {"输入有误"}},  // a full-width digit
         });
}

}  // namespace
