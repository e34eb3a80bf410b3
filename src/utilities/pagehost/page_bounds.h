// The bounding pass of the page reader: what the HTML parser is given is first rewritten so that
// no page, however it is made, can make the parser's work grow faster than its bytes.
//
// The parser (gumbo) checks its stack of open elements at nearly every tag, so a page of n nested
// elements costs it n² steps; it compares every attribute of an element with the ones before, so
// one element of n attributes costs n²; and it merges the attributes of every further <html> and
// <body> tag into the first. Browser engines stop nesting at a fixed depth; this pass does the same
// before the parser runs:
// - it re-writes every tag in one plain form (lower-case name, each attribute double-quoted), so
//   that the parser splits the text into exactly the tags this pass saw;
// - it counts the elements that stay open, from above: a start tag opens one, an end tag closes
//   one only where the parser certainly closes it too (the open element is the innermost one, or
//   only plain blocks lie inside it), and a start tag that the parser certainly closes an element
//   for (a paragraph before a block, a list item before the next) closes it here as well; before a
//   start tag that would open an element deeper than kMaxElementDepth, the innermost open element
//   is closed, so that the new one opens beside it (as browsers put elements past their depth
//   limit into the deepest allowed parent);
// - it keeps at most kMaxAttributes attributes of a tag (their names plain: letters, digits and
//   "_:.-"), and only the first <html> and <body> tag;
// - it leaves out what the page reader never reads and what would make the parser read a text as
//   markup that this pass read as text, or the reverse: comments, processing instructions, CDATA,
//   any doctype but the first thing on the page, SVG and MathML tags (their content stays, as
//   ordinary elements), and the tags of frame sets, selection lists and templates (their content
//   stays too); a '<' that begins no tag becomes "&lt;".
// - The content of script, style, textarea, title, xmp, iframe, noembed and noframes is text up to
//   its end tag, as for the parser; a '<' in it becomes "&lt;" but in a script, where only "<!--"
//   becomes "<\!--" (which the script reader reads alike), so that the parser ends the script
//   where this pass does. Everything after <plaintext> is text.
// The parser then never holds more than about twice kMaxElementDepth open elements (a table adds
// its implied rows and body around each cell).
#pragma once
#include <string>
#include <string_view>

namespace pagehost {

inline constexpr int kMaxElementDepth = 512;
inline constexpr int kMaxAttributes = 32;

// The page's markup (UTF-8) rewritten as above.
std::string BoundMarkup(std::string_view utf8);

}  // namespace pagehost
