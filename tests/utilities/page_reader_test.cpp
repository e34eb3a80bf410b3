// The page reader against pages made to hurt it: the markup the parser is given is bounded in depth
// and attributes, so every worst shape of a page is read whole (its last OBJECT found) with a tree
// no deeper than the bound allows; the parser keeps none of its errors, and a parse that would need
// more memory than it may have refuses the page instead of ending the program.
#include <gtest/gtest.h>

#include <string>

#include "../support/hostile_pages.h"
#include "platform/core/gbk.h"
#include "utilities/pagehost/page_bounds.h"
#include "utilities/pagehost/page_reader.h"

namespace {

constexpr int kDeepestTree = 2 * pagehost::kMaxElementDepth + 8;

TEST(PageBounds, EveryHostileShapeIsReadWholeWithABoundedTree) {
  // A quarter of the largest page: each shape still nests far past the bound.
  for (const auto& [name, make, trailingObjectRead] : support::HostilePages(size_t{256} << 10)) {
    SCOPED_TRACE(name);
    const std::string page = make();
    ASSERT_LE(page.size(), pagehost::kMaxPageBytes);
    EXPECT_LE(support::ParsedDepth(pagehost::BoundMarkup(page)), kDeepestTree);
    const pagehost::Page read = pagehost::ReadPage(page);
    EXPECT_FALSE(read.refused);
    if (!trailingObjectRead) continue;
    if (read.objects.empty()) {
      ADD_FAILURE() << "no object read";
      continue;
    }
    const pagehost::PageObject& last = read.objects.back();
    EXPECT_EQ(last.id, "last");
    EXPECT_TRUE(last.classId.has_value());
    EXPECT_EQ(last.width, 800);
    EXPECT_EQ(last.params.size(), 1u);
    if (!last.params.empty()) {
      EXPECT_EQ(last.params[0].value, "a.wv3");
    }
  }
}

// Ordinary markup keeps its meaning through the bounding pass.
TEST(PageBounds, OrdinaryMarkupKeepsItsMeaning) {
  struct Case {
    const char* name;
    std::string page;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"unclosed paragraphs and list items", "<p>一<p>二<ul><li>x<li><p>三</ul><p>四", {"一", "二", "三", "四"}},
      {"comments, doctype and processing instructions",
       "<!DOCTYPE html><?xml x?><p>a<!-- <p>no</p> -->b</p><!--><p>c</p><!---><p>d</p></ x><p>e</p>",
       {"ab", "c", "d", "e"}},
      {"a '<' that begins no tag", "<p>1 < 2 <3 <= x</p>", {"1 < 2 <3 <= x"}},
      {"quoted '>' and odd attributes", "<p title='a>b' x\"y=1 =z data-q=\"&quot;\">t</p>", {"t"}},
      {"raw text up to its own end tag", "<p>x</p><style></p><p>no</style><textarea><p></textarea ><p>y</p>",
       {"x", "y"}},
      {"left-out tags keep their content", "<select><option>o</select><template><p>t</p></template><svg><p>s</svg>",
       {"t", "s"}},
      {"deep nesting flattens below the bound", std::string(2000, ' ') + [] {
         std::string s;
         for (int i = 0; i < 2000; ++i) s += "<div>";
         return s + "<p>deep</p>";
       }(),
       {"deep"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> texts;
    for (const std::string& t : c.texts) texts.push_back(core::Utf8ToGbk(t));
    EXPECT_EQ(pagehost::ReadPage(core::Utf8ToGbk(c.page)).texts, texts);
  }
}

TEST(PageBounds, AnElementKeepsItsFirstAttributesOnly) {
  std::string page = "<object id=\"x\" width=\"300\"";
  for (int i = 0; i < 20000; ++i) page += " a" + std::to_string(i);
  page += " height=\"200\"></object>";
  const pagehost::Page read = pagehost::ReadPage(page);
  ASSERT_EQ(read.objects.size(), 1u);
  EXPECT_EQ(read.objects[0].id, "x");
  EXPECT_EQ(read.objects[0].width, 300);
  EXPECT_EQ(read.objects[0].height, 0);  // the attribute came after the bound
}

// A script is read as its text stood: "<!--" and '<' in it reach the script reader unchanged.
TEST(PageBounds, AScriptKeepsItsText) {
  const std::string page =
      "<script><!--\nX.Caption=\"<!--a<b>\";\n<script>\nX.FileName='c.wv3';\n//--></script><p>after</p>";
  const pagehost::Page read = pagehost::ReadPage(page);
  ASSERT_EQ(read.assignments.size(), 2u);
  EXPECT_EQ(read.assignments[0].text, "<!--a<b>");
  EXPECT_EQ(read.assignments[1].text, "c.wv3");
  EXPECT_EQ(read.texts, std::vector<std::string>{"after"});
}

// 1 MB of unclosed OBJECT elements: the parser's errors would each copy the open elements and take
// gigabytes; kept none, the parse stays within a small memory limit.
TEST(PageBounds, ParseErrorsAreNotKept) {
  const size_t saved = pagehost::ParseMemoryLimit();
  pagehost::SetParseMemoryLimit(size_t{96} << 20);
  const pagehost::Page read = pagehost::ReadPage(support::Repeated("", "<object>", ""));
  pagehost::SetParseMemoryLimit(saved);
  EXPECT_FALSE(read.refused);
  EXPECT_FALSE(read.objects.empty());
}

TEST(PageBounds, AParseBeyondItsMemoryRefusesThePageAndTheNextReadsAgain) {
  const size_t saved = pagehost::ParseMemoryLimit();
  pagehost::SetParseMemoryLimit(size_t{64} << 10);
  const pagehost::Page refused = pagehost::ReadPage(support::Repeated("<title>t</title>", "<p>x</p>", "", 200000));
  pagehost::SetParseMemoryLimit(saved);
  EXPECT_TRUE(refused.refused);
  EXPECT_TRUE(refused.title.empty());
  EXPECT_TRUE(refused.objects.empty());
  const pagehost::Page read = pagehost::ReadPage("<title>t</title><p>x</p>");
  EXPECT_FALSE(read.refused);
  EXPECT_EQ(read.title, "t");
}

}  // namespace
