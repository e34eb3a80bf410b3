#include "document/appendix.h"

#include <cstdint>
#include <fstream>
#include <optional>

#include "platform/core/stub_length.h"

namespace document {

AppendixRead AppendixLines(std::string_view bytes, core::TStringList& lines) {
  lines.Clear();
  const std::optional<size_t> image = core::StubLength(bytes);
  if (!image) return AppendixRead::noDocument;
  const size_t rest = bytes.size() - *image;
  if (rest == 0 || rest > kMaxAppendixBytes) return AppendixRead::noDocument;
  lines.SetText(bytes.substr(*image));
  return AppendixRead::ok;
}

AppendixRead ReadAppendix(const std::string& nativePath, core::TStringList& lines) {
  lines.Clear();
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return AppendixRead::unreadable;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return AppendixRead::unreadable;
  // The size is known before anything is read, so a huge file costs nothing.
  if (static_cast<uint64_t>(size) > kMaxStubBytes + kMaxAppendixBytes) return AppendixRead::noDocument;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0, std::ios::beg);
  if (!in.read(bytes.data(), size)) return AppendixRead::unreadable;
  return AppendixLines(bytes, lines);
}

}  // namespace document
