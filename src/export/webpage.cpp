#include "export/webpage.h"

#include <vector>

#include "platform/core/gbk.h"

namespace exports {

namespace {

// `text` inside a double-quoted script string: '"' and '\' get a '\' before them. The walk goes by
// whole GBK characters, so a trail byte equal to '\' stays as it is.
std::string ScriptString(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = core::GbkCharLength(text, i);
    if (n == 1 && (text[i] == '"' || text[i] == '\\')) out += '\\';
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string WebPageText(const WebPageFields& page) {
  const std::string lines[] = {
      "<HTML>",
      "<H1 align=center>" + page.title + "</H1>",
      "<p>课件简介:",
      page.intro,
      "<P>",
      "<OBJECT",
      "    id=\"tavo3d1\"",
      std::string("    classid=\"clsid:") + kWebPlayerClassId + "\"",
      "    width=" + page.width,
      "    height=" + page.height,
      "    align=center",
      "    hspace=0",
      "    vspace=0",
      "></OBJECT>",
      "<script>",
      "    tavo3d1.Caption=location.href",
      "    tavo3d1.FileName=\"" + ScriptString(page.fileName) + "\"",
      "</script>",
      "<p>制作:",
      page.author,
      "<P>",
      "</HTML>",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string WebPagePath(std::string_view coursewarePath) {
  // The starts of the characters, so that the cut never splits a two-byte character.
  std::vector<size_t> starts;
  for (size_t i = 0; i < coursewarePath.size(); i += core::GbkCharLength(coursewarePath, i)) starts.push_back(i);
  const size_t keep = starts.size() >= 3 ? starts[starts.size() - 3] : 0;
  return std::string(coursewarePath.substr(0, keep)) + "htm";
}

}  // namespace exports
