/*
 * Writes identifiers as braced upper-case hex text, with the wide form built from the narrow one.
 */
#include "platform/com/guid.h"

#include <cstdio>

namespace com {

std::string FormatGuid(const GUID& g) {
  // 38 characters and the terminating null.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

std::u16string FormatGuidWide(const GUID& g) {
  const std::string narrow = FormatGuid(g);
  // Widening char by char is enough because the text is pure ASCII.
  return std::u16string(narrow.begin(), narrow.end());
}

}  // namespace com
