// The page reader of pagehost: a web page's bytes (GBK) parsed by the HTML5 parser into what the
// page host shows and does: the title, the text of the headings and paragraphs, the OBJECT
// elements with their PARAM elements, and the property assignments of the page's scripts.
// Every text out is GBK.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"

namespace pagehost {

struct PageParam {
  std::string name;
  std::string value;
};

struct PageObject {
  std::string id;
  // The class named by the classid attribute ("clsid:" and the identifier, with or without
  // braces); empty when the attribute is missing or names no identifier.
  std::optional<com::GUID> classId;
  int width = 0;   // the attribute as a whole number of pixels; 0 when missing or not a number
  int height = 0;
  std::vector<PageParam> params;  // in page order
  // How many of the page's texts come before the object, so that it is shown in its place.
  size_t textsBefore = 0;
};

// One statement `id.Property=location.href` or `id.Property="text"` of a script.
struct ScriptAssignment {
  std::string target;    // the object's id
  std::string property;
  bool pageAddress = false;  // the value is location.href
  std::string text;          // the quoted text otherwise (escapes resolved)

  friend bool operator==(const ScriptAssignment&, const ScriptAssignment&) = default;
};

struct Page {
  std::string title;                // the TITLE element's text, blanks collapsed
  std::vector<std::string> texts;   // each heading (H1..H6) and paragraph, blanks collapsed
  std::vector<PageObject> objects;  // in page order
  std::vector<ScriptAssignment> assignments;  // of every SCRIPT element, in page order
  // The page could not be read (the parser ran out of memory): nothing above is filled.
  bool refused = false;
};

// The most of a page that is read; a host refuses larger pages.
inline constexpr size_t kMaxPageBytes = size_t{1} << 20;

// Reads a page from its bytes (GBK; any bytes are accepted, the first kMaxPageBytes read). The
// markup is bounded first (page_bounds.h), so any page is read in time and memory that grow no
// faster than its bytes.
Page ReadPage(std::string_view bytes);

// The most memory the parser may hold while it reads one page (256 MB unless set); a page that
// needs more is refused.
size_t ParseMemoryLimit();
void SetParseMemoryLimit(size_t bytes);

// The assignments of one script's text (GBK). Statements end at ';' or a line break outside a
// quoted text; a statement of any other form is skipped.
std::vector<ScriptAssignment> ReadScriptAssignments(std::string_view script);

// The class of a classid attribute: "clsid:" in any case, then the identifier with or without
// its braces.
std::optional<com::GUID> ClassIdOf(std::string_view attribute);

}  // namespace pagehost
