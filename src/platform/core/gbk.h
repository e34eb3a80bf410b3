// GBK text at the edges of the programs. Every text inside the programs is a std::string of
// GBK bytes; these conversions are used only where text leaves or enters: Qt widgets (UTF-16),
// file-system paths and outputs that are UTF-8 by format.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A byte that starts a two-byte GBK character (0x81..0xFE).
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes (1 or 2) of the character that starts at s[i]; a lead byte at the very end counts 1.
size_t GbkCharLength(std::string_view s, size_t i);

// The whole characters of `s` in order, each 1 or 2 bytes of it; a lead byte at the very end,
// which has lost its second byte, is dropped.
std::vector<std::string_view> GbkCharacters(std::string_view s);

// Conversions. Bytes that are not valid GBK become U+FFFD; characters that GBK cannot hold become "?".
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);

}  // namespace core
