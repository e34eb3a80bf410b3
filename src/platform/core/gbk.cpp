#include "platform/core/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace core {

size_t GbkCharLength(std::string_view s, size_t i) {
  if (i + 1 < s.size() && IsGbkLeadByte(static_cast<unsigned char>(s[i]))) return 2;
  return 1;
}

std::vector<std::string_view> GbkCharacters(std::string_view s) {
  std::vector<std::string_view> characters;
  for (size_t i = 0; i < s.size();) {
    const size_t n = GbkCharLength(s, i);
    if (n == 1 && IsGbkLeadByte(static_cast<unsigned char>(s[i]))) break;  // only at the end
    characters.push_back(s.substr(i, n));
    i += n;
  }
  return characters;
}

namespace {

// The converters of this thread, opened once for each pair of encodings and closed when the
// thread ends: opening one loads tables, and texts are converted for every label drawn.
class Converters {
 public:
  ~Converters() {
    for (const Entry& e : open_) iconv_close(e.cd);
  }
  // The converter from `from` to `to`, in its initial state.
  iconv_t Get(const char* to, const char* from) {
    for (const Entry& e : open_)
      if (std::strcmp(e.to, to) == 0 && std::strcmp(e.from, from) == 0) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
        return e.cd;
      }
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    open_.push_back({to, from, cd});
    return cd;
  }

 private:
  struct Entry {
    const char* to;
    const char* from;
    iconv_t cd;
  };
  std::vector<Entry> open_;
};

// One conversion through iconv. `replacement` (in the target encoding) stands for every input
// sequence that cannot be read or written; `unitIn` is the input's code-unit size for skipping.
std::string Convert(const char* to, const char* from, const char* in, size_t inLen, size_t unitIn,
                    std::string_view replacement, bool gbkInput) {
  thread_local Converters converters;
  iconv_t cd = converters.Get(to, from);
  std::string out;
  out.resize(inLen * 4 + 16);
  char* inp = const_cast<char*>(in);
  size_t inLeft = inLen;
  char* outp = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = static_cast<size_t>(outp - out.data());
      out.resize(out.size() * 2);
      outp = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: put the replacement and skip one character of the input.
    if (outLeft < replacement.size() + 8) {
      size_t used = static_cast<size_t>(outp - out.data());
      out.resize(out.size() * 2 + replacement.size());
      outp = out.data() + used;
      outLeft = out.size() - used;
    }
    for (char c : replacement) { *outp++ = c; --outLeft; }
    size_t skip = unitIn;
    if (gbkInput) {
      // Skip a whole two-byte character only when its trail byte is a valid GBK trail byte.
      unsigned char b0 = static_cast<unsigned char>(inp[0]);
      if (inLeft >= 2 && IsGbkLeadByte(b0)) {
        unsigned char b1 = static_cast<unsigned char>(inp[1]);
        if (b1 >= 0x40 && b1 != 0x7F && b1 != 0xFF) skip = 2;
      }
    } else if (unitIn == 1) {
      // UTF-8: skip the whole (possibly broken) sequence of one character.
      skip = 1;
      while (skip < inLeft && (static_cast<unsigned char>(inp[skip]) & 0xC0) == 0x80) ++skip;
    } else if (inLeft >= 4) {
      // UTF-16: a surrogate pair is one character.
      char16_t u = *reinterpret_cast<const char16_t*>(inp);
      if (u >= 0xD800 && u <= 0xDBFF) skip = 4;
    }
    if (skip > inLeft) skip = inLeft;
    inp += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(static_cast<size_t>(outp - out.data()));
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  return Convert("UTF-8", "GBK", gbk.data(), gbk.size(), 1, "\xEF\xBF\xBD", true);
}

std::string Utf8ToGbk(std::string_view utf8) {
  return Convert("GBK", "UTF-8", utf8.data(), utf8.size(), 1, "?", false);
}

std::u16string GbkToUtf16(std::string_view gbk) {
  std::string bytes = Convert("UTF-16LE", "GBK", gbk.data(), gbk.size(), 1,
                              std::string_view("\xFD\xFF", 2), true);
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

std::string Utf16ToGbk(std::u16string_view utf16) {
  std::string bytes(utf16.size() * 2, '\0');
  for (size_t i = 0; i < utf16.size(); ++i) {
    bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
  }
  return Convert("GBK", "UTF-16LE", bytes.data(), bytes.size(), 2, "?", false);
}

}  // namespace core
