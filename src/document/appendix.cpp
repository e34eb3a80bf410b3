#include "document/appendix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/core/stub_length.h"

namespace document {

namespace {

// A program file read at chosen places. The ELF tables are read entry by entry, so small reads go
// through a window of the file kept in memory; a large read (the document) goes straight to its
// destination.
class ProgramFile final : public core::ByteSource {
 public:
  explicit ProgramFile(const std::string& nativePath) : fd_(open(nativePath.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st;
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && st.st_size >= 0) {
      size_ = static_cast<uint64_t>(st.st_size);
    } else {
      Close();
    }
  }
  ~ProgramFile() { Close(); }
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;

  bool Opened() const { return fd_ >= 0; }
  uint64_t Size() const override { return size_; }

  bool ReadAt(uint64_t offset, void* out, size_t length) override {
    if (fd_ < 0 || offset > size_ || length > size_ - offset) return false;
    if (length > kWindowBytes) return ReadFully(offset, static_cast<char*>(out), length);
    if (offset < windowStart_ || offset + length > windowStart_ + window_.size()) {
      window_.resize(static_cast<size_t>(std::min<uint64_t>(kWindowBytes, size_ - offset)));
      windowStart_ = offset;
      if (!ReadFully(offset, window_.data(), window_.size())) {
        window_.clear();
        return false;
      }
    }
    if (length != 0) std::memcpy(out, window_.data() + (offset - windowStart_), length);
    return true;
  }

 private:
  static constexpr size_t kWindowBytes = 64 * 1024;

  bool ReadFully(uint64_t offset, char* out, size_t length) {
    while (length > 0) {
      const ssize_t n = pread(fd_, out, length, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;  // an error, or the file became shorter
      out += n;
      offset += static_cast<uint64_t>(n);
      length -= static_cast<size_t>(n);
    }
    return true;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  int fd_;
  uint64_t size_ = 0;
  std::string window_;
  uint64_t windowStart_ = 0;
};

// The document behind the image: where it starts and how long it is come from the image's headers,
// so a document that is missing or too large is refused before any of it is read.
AppendixRead Appendix(core::ByteSource& source, core::TStringList& lines) {
  const std::optional<uint64_t> image = core::StubLength(source);
  if (!image) return AppendixRead::noDocument;
  const uint64_t rest = source.Size() - *image;
  if (rest == 0 || rest > kMaxAppendixBytes) return AppendixRead::noDocument;
  std::string text(static_cast<size_t>(rest), '\0');
  if (!source.ReadAt(*image, text.data(), text.size())) return AppendixRead::unreadable;
  lines.SetText(text);
  return AppendixRead::ok;
}

}  // namespace

AppendixRead AppendixLines(std::string_view bytes, core::TStringList& lines) {
  lines.Clear();
  core::MemoryBytes source(bytes);
  return Appendix(source, lines);
}

AppendixRead ReadAppendix(const std::string& nativePath, core::TStringList& lines) {
  lines.Clear();
  ProgramFile file(nativePath);
  if (!file.Opened()) return AppendixRead::unreadable;
  return Appendix(file, lines);
}

}  // namespace document
