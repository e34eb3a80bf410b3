// Identifiers of the component boundary: 16-byte GUIDs (one 32-bit, two 16-bit and eight 8-bit
// fields, in that memory layout), written as "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}" in pages and
// in the registry. Constants are made from their text at compile time, so a mistyped identifier
// does not build.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace com {

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
      if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
  }
};
static_assert(sizeof(GUID) == 16);

// The all-zero identifier (IID_NULL, GUID_NULL).
inline constexpr GUID GUID_NULL{};

namespace detail {
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace detail

// Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (38 characters, braces required, hex digits of
// either case); nothing else is an identifier.
constexpr std::optional<GUID> ParseGuid(std::string_view text) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  // Positions of the hex digits in the braced text, byte by byte in field order.
  uint8_t bytes[16] = {};
  size_t pos = 1;
  for (int b = 0; b < 16; ++b) {
    if (pos == 9 || pos == 14 || pos == 19 || pos == 24) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    const int hi = detail::HexDigit(text[pos]);
    const int lo = detail::HexDigit(text[pos + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    pos += 2;
  }
  if (pos != 37) return std::nullopt;
  GUID g{};
  g.Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  g.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
  return g;
}

// A constant identifier from its text; a malformed text stops the build.
consteval GUID MakeGuid(std::string_view text) {
  const std::optional<GUID> g = ParseGuid(text);
  if (!g) throw "malformed identifier";
  return *g;
}

// "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}": braces, upper-case hex.
std::string FormatGuid(const GUID& g);
std::u16string FormatGuidWide(const GUID& g);

}  // namespace com
