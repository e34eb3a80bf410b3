// The web courseware page: byte for byte against a golden page, the fields written as typed, the
// courseware's name escaped inside the script string by whole GBK characters, and the page's path
// cut by three characters.
#include "export/webpage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/files.h"

namespace {

using exports::WebPageFields;
using exports::WebPagePath;
using exports::WebPageText;

// The page's lines, split at CR LF (the text ends in CR LF).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(text.substr(start, p - start));
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

WebPageFields Fields() { return {"标题", "简介", "作者", "800", "600", "课件.wv3"}; }

// Title, two lines of introduction with markup, author and a Chinese file name: every byte as the
// golden page has it (GBK, CR LF after each of its 22 lines).
TEST(WebPageTest, MatchesTheGoldenPage) {
  const std::string text =
      WebPageText({"棱锥的体积", "四棱锥的体积公式\r\n<b>拖动顶点</b>观察", "王老师", "800", "600", "棱锥.wv3"});
  std::string golden;
  ASSERT_TRUE(core::ReadFile(std::string(TAVO_FIXTURES) + "/webpage/lesson.htm", golden));
  EXPECT_EQ(text, golden);
}

// Empty fields give empty lines in their places; the lines around them stay.
TEST(WebPageTest, EmptyFieldsGiveEmptyLines) {
  const std::vector<std::string> lines = Lines(WebPageText({"", "", "", "800", "600", "a.wv3"}));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[1], "<H1 align=center></H1>");
  EXPECT_EQ(lines[2], "<p>课件简介:");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "<P>");
  EXPECT_EQ(lines[18], "<p>制作:");
  EXPECT_EQ(lines[19], "");
  EXPECT_EQ(lines[20], "<P>");
}

// The sizes are written as given, straight after "width=" and "height=".
TEST(WebPageTest, SizesAreWrittenAsGiven) {
  WebPageFields fields = Fields();
  fields.width = "0";
  fields.height = "5000";
  const std::vector<std::string> lines = Lines(WebPageText(fields));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[8], "    width=0");
  EXPECT_EQ(lines[9], "    height=5000");
}

// The courseware's name inside the script string: '"' and '\' escaped with '\', a GBK character
// whose second byte is '\' left whole, everything else as it is.
TEST(WebPageTest, TheFileNameIsEscapedInsideTheScriptString) {
  struct Case {
    const char* name;
    const char* written;
  };
  const Case cases[] = {
      {"lesson.wv3", "lesson.wv3"},
      {"a\"b.wv3", "a\\\"b.wv3"},
      {"a\\b.wv3", "a\\\\b.wv3"},
      {"\"\\\".wv3", "\\\"\\\\\\\".wv3"},
      {"禱告.wv3", "禱告.wv3"},  // 禱 is 0xB5 0x5C in GBK
      {"禱\\.wv3", "禱\\\\.wv3"},
      {"<b>'x'</b>.wv3", "<b>'x'</b>.wv3"},
  };
  ASSERT_EQ(std::string("禱").substr(1), "\\");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebPageFields fields = Fields();
    fields.fileName = c.name;
    const std::vector<std::string> lines = Lines(WebPageText(fields));
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[16], std::string("    tavo3d1.FileName=\"") + c.written + "\"");
  }
}

// Title, introduction and author go in as typed: no escaping, so markup takes effect, and a quote
// in them is not touched.
TEST(WebPageTest, TitleIntroductionAndAuthorAreNotEscaped) {
  const std::vector<std::string> lines =
      Lines(WebPageText({"<i>\"题\"\\</i>", "一\r\n\r\n<u>三</u>", "a\"b\\c", "800", "600", "x.wv3"}));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[1], "<H1 align=center><i>\"题\"\\</i></H1>");
  EXPECT_EQ(lines[3], "一");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "<u>三</u>");
  EXPECT_EQ(lines[6], "<P>");
  EXPECT_EQ(lines[21], "a\"b\\c");
}

// The page's path: the courseware's path less its last three characters (a two-byte character
// counts as one), followed by "htm".
TEST(WebPageTest, ThePagePathLosesThreeCharacters) {
  struct Case {
    const char* courseware;
    const char* page;
  };
  const Case cases[] = {
      {"/d/web/lesson.wv3", "/d/web/lesson.htm"},
      {"/d/x.ab", "/d/xhtm"},
      {"/d/x.abcd", "/d/x.ahtm"},
      {"/课件/立体.wv3", "/课件/立体.htm"},
      {"/d/课件.课件", "/d/课件htm"},
      {"/d/a禱.wv3", "/d/a禱.htm"},
      {"ab", "htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.courseware);
    EXPECT_EQ(WebPagePath(c.courseware), c.page);
  }
}

}  // namespace
