#include "document/appendix.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "platform/core/stub_length.h"

namespace document {

AppendixRead ReadAppendix(const std::string& nativePath, core::TStringList& lines) {
  lines.Clear();
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return AppendixRead::unreadable;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return AppendixRead::unreadable;
  // The size is known before anything is read, so a huge file costs nothing.
  if (static_cast<uint64_t>(size) > kMaxStubBytes + kMaxAppendixBytes) return AppendixRead::noDocument;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0, std::ios::beg);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return AppendixRead::unreadable;

  const std::optional<size_t> image = core::StubLength(std::span<const uint8_t>(bytes));
  if (!image) return AppendixRead::noDocument;
  const size_t rest = bytes.size() - *image;
  if (rest == 0 || rest > kMaxAppendixBytes) return AppendixRead::noDocument;
  lines.SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()) + *image, rest));
  return AppendixRead::ok;
}

}  // namespace document
