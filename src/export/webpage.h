// The web courseware page (生成网络课件): an HTML page that embeds the web player control by its
// class identifier and whose script hands the control the page's own address and then the name of
// the courseware file published beside it. GBK text, CR LF after every line; the title,
// introduction and author are written as typed, so markup in them takes effect.
#pragma once
#include <string>
#include <string_view>

namespace exports {

// The class identifier of the web player control, as the page's OBJECT element names it.
inline constexpr char kWebPlayerClassId[] = "8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5";

// What the page shows and which file it plays (all GBK).
struct WebPageFields {
  std::string title;     // the heading
  std::string intro;     // the introduction; CR LF between its lines
  std::string author;    // the line under 制作:
  std::string width;     // the player's width in pixels, as text
  std::string height;    // the player's height in pixels, as text
  std::string fileName;  // the courseware file's bare name, beside the page
};

// The page's bytes.
std::string WebPageText(const WebPageFields& page);

// The page's path for the courseware file `coursewarePath`: the path without its last three
// characters, followed by "htm" (lesson.wv3 -> lesson.htm, x.ab -> xhtm).
std::string WebPagePath(std::string_view coursewarePath);

}  // namespace exports
