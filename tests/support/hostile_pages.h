// Web pages made to make a page reader slow or greedy, each as large as a page may be (1 MB), with a
// courseware OBJECT at its end that a reader must still find, and the measure of how deep the
// HTML parser's tree of a markup goes (for the tests and the fuzz entry point, which link gumbo).
#pragma once
#include <gumbo.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// The OBJECT every hostile page ends with.
inline constexpr std::string_view kTrailingObject =
    "<object id=\"last\" classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=\"800\" height=\"600\">"
    "<param name=\"FileName\" value=\"a.wv3\"></object>";

// `unit` repeated to fill a page to `bytes`, after `head` and before `tail` and the trailing object.
inline std::string Repeated(std::string_view head, std::string_view unit, std::string_view tail,
                            size_t bytes = size_t{1} << 20) {
  std::string page(head);
  const size_t room = bytes - head.size() - tail.size() - kTrailingObject.size();
  page.reserve(bytes);
  while (page.size() + unit.size() <= room + head.size()) page += unit;
  page += tail;
  page += kTrailingObject;
  return page;
}

inline std::string ManyAttributes(size_t bytes = size_t{1} << 20) {
  std::string page = "<p";
  for (int i = 0; page.size() + 40 + kTrailingObject.size() < bytes; ++i) page += " a" + std::to_string(i) + "=1";
  page += ">x</p>";
  page += kTrailingObject;
  return page;
}

struct HostilePage {
  std::string name;
  std::function<std::string()> make;  // the page's bytes
  // Whether the trailing OBJECT is read as one of the page's own, not as the content of an earlier
  // element that never ends (an object's fallback content, a style's text).
  bool trailingObjectRead = true;
};

// The worst shapes within one page of `bytes`.
inline std::vector<HostilePage> HostilePages(size_t bytes = size_t{1} << 20) {
  return {
      {"nested divs", [bytes] { return Repeated("", "<div>", "", bytes); }},
      {"attributes of one element", [bytes] { return ManyAttributes(bytes); }},
      {"unclosed objects", [bytes] { return Repeated("", "<object>", "", bytes); }, false},
      {"closed objects", [bytes] { return Repeated("", "<object></object>", "", bytes); }},
      {"nested table cells", [bytes] { return Repeated("", "<table><td>", "", bytes); }},
      {"formatting opened again in each paragraph", [bytes] {
         std::string page;
         for (int i = 0; page.size() + 100 + kTrailingObject.size() < bytes; ++i) page += "<p><b id=" + std::to_string(i) + ">x</p>";
         return page + std::string(kTrailingObject);
       }},
      {"end tags hidden in comments", [bytes] { return Repeated("", "<div><div><div><!--</div></div></div>-->", "", bytes); }},
      {"a style that a selection list ignores", [bytes] { return Repeated("<select><style><textarea></textarea>", "<div>", "", bytes); }, false},
      {"a style in SVG", [bytes] { return Repeated("<svg><style>", "<g>", "", bytes); }, false},
      {"a style in a column group of a template", [bytes] { return Repeated("<template><col><style>", "<template><col>", "", bytes); }, false},
      {"a style in a frame set", [bytes] { return Repeated("<frameset><style>", "<frameset>", "", bytes); }, false},
      {"a script escaped twice", [bytes] { return Repeated("<div>", "<script><!--<script></script></div><div><div>--></script>", "", bytes); }},
      {"repeated html and body attributes", [bytes] {
         std::string page;
         for (int i = 0; page.size() + 100 + kTrailingObject.size() < bytes; ++i) page += "<html a" + std::to_string(i) + "><body b" + std::to_string(i) + ">";
         return page + std::string(kTrailingObject);
       }},
      {"paragraphs left open in list items", [bytes] { return Repeated("<ul>", "<li><p><span>x", "</ul>", bytes); }},
  };
}

// How deep the parser's tree of `utf8` markup goes (elements only).
inline int ParsedDepth(std::string_view utf8) {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  GumboOutput* output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
  int deepest = 0;
  std::vector<std::pair<const GumboNode*, int>> pending{{output->root, 1}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
      const auto* child = static_cast<const GumboNode*>(children.data[i]);
      if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) pending.push_back({child, depth + 1});
    }
  }
  gumbo_destroy_output(&options, output);
  return deepest;
}

}  // namespace support
