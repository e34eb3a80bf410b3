/*
 * Splits and joins GBK paths purely as text, and converts them to and from the UTF-8 names that
 * system calls take. Only AbsolutePath and AppDir ask the system anything: the first for the
 * current folder, the second for the running executable. AppDir prefers a folder given to
 * SetAppDir.
 */
#include "platform/core/paths.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>
#include <optional>

#include "platform/core/gbk.h"

namespace core {

std::string JoinPath(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  bool aSlash = out.back() == '/';
  bool bSlash = b.front() == '/';
  // "a/" and "/b" give "a/b"; the early returns guarantee that both sides have a character to look
  // at.
  if (aSlash && bSlash) b.remove_prefix(1);
  else if (!aSlash && !bSlash) out += '/';
  out += b;
  return out;
}

namespace {
// Position of the last "/" (GBK trail bytes never equal "/", so a byte search is safe).
size_t LastSlash(std::string_view path) { return path.rfind('/'); }
}  // namespace

std::string ExtractFilePath(std::string_view path) {
  size_t p = LastSlash(path);
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  size_t p = LastSlash(path);
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
  // Taking the name first keeps a dot in a folder from counting: "dir.d/file" has no extension,
  // and "a.tar.gz" has ".gz".
  std::string name = ExtractFileName(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  size_t slash = LastSlash(path);
  // A dot counts only after the last "/", so "dir.d/file" with ".txt" becomes "dir.d/file.txt".
  size_t dot = path.rfind('.');
  std::string out(path);
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    out.resize(dot);
  out += ext;
  return out;
}

std::string AbsolutePath(std::string_view gbkPath) {
  if (gbkPath.empty()) return std::string();
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(ToNativePath(gbkPath), ec);
  // On failure the text comes back as given, so the result can still be relative.
  if (ec) return std::string(gbkPath);
  return FromNativePath(p.lexically_normal().string());
}

std::string ToNativePath(std::string_view gbkPath) { return GbkToUtf8(gbkPath); }
std::string FromNativePath(std::string_view nativePath) { return Utf8ToGbk(nativePath); }

namespace {
std::optional<std::string>& AppDirOverride() {
  static std::optional<std::string> dir;
  return dir;
}
}  // namespace

const std::string& AppDir() {
  // Checked on every call, so an override set after the executable's folder was cached still wins.
  if (AppDirOverride()) return *AppDirOverride();
  static const std::string exeDir = [] {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the text is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string(".");
    std::string native(buf, static_cast<size_t>(n));
    std::string dir = ExtractFilePath(FromNativePath(native));
    // The root "/" is left whole; "/opt/app/" becomes "/opt/app".
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }();
  return exeDir;
}

void SetAppDir(std::string gbkDir) { AppDirOverride() = std::move(gbkDir); }

}  // namespace core
