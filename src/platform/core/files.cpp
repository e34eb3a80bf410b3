/*
 * Each operation takes a GBK path and converts it with ToNativePath just before the system call.
 * Saving runs through FileReplacement: the constructor creates the temporary file, Write appends
 * to it and Commit puts it in the target's place, while Discard cleans up after failure. The
 * kept-file functions choose between the program folder and the per-user one by really creating a
 * probe file. CheckedOpenTarget compares fully resolved paths, so links and ".." are followed
 * before its folder test. The flush call is shared by the whole process and can be exchanged
 * through SetSyncForTesting.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/core/gbk.h"
#include "platform/core/paths.h"

namespace core {

bool FileExists(const std::string& gbkPath) {
  struct stat st;
  return stat(ToNativePath(gbkPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& gbkPath) {
  struct stat st;
  return stat(ToNativePath(gbkPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& gbkPath) {
  // mkdir also fails when the folder is already there, so the second test turns that case into
  // success; a plain file of that name still gives false.
  return mkdir(ToNativePath(gbkPath).c_str(), 0777) == 0 || DirectoryExists(gbkPath);
}

bool RemoveFile(const std::string& gbkPath) { return unlink(ToNativePath(gbkPath).c_str()) == 0; }

bool ReadFile(const std::string& gbkPath, std::string& bytes, size_t limit) {
  int fd = open(ToNativePath(gbkPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string out;
  char buf[65536];
  while (out.size() < limit) {
    // The request shrinks near the end so that `out` never passes `limit`: with 100000, a full
    // first read of 65536 leaves at most 34464 for the next.
    ssize_t n = read(fd, buf, std::min(sizeof buf, limit - out.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  // The caller's string is assigned only here, after the last read succeeded, which keeps it
  // untouched on failure.
  bytes = std::move(out);
  return true;
}

namespace {

FileReplacement::SyncCall syncCall = nullptr;

int Sync(int fd) {
  if (syncCall) return syncCall(fd);
  int r;
  do r = fsync(fd);
  while (r != 0 && errno == EINTR);
  return r;
}

// Flushes the folder holding `nativePath`, so that a rename into it survives a power cut.
bool SyncFolderOf(const std::string& nativePath) {
  const size_t slash = nativePath.rfind('/');
  // "/d/a.txt" gives "/d", "/a.txt" gives "/", and a bare "a.txt" gives ".", the current folder.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : nativePath.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = Sync(fd) == 0;
  close(fd);
  return ok;
}

}  // namespace

void FileReplacement::SetSyncForTesting(SyncCall sync) { syncCall = sync; }

// `temp_` is built from `target_`, so `target_` must stay declared first in the class. The shared
// folder matters because rename cannot move a file between file systems.
FileReplacement::FileReplacement(const std::string& gbkPath)
    : target_(ToNativePath(gbkPath)), temp_(target_ + ".XXXXXX") {
  fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  // With no file created, the name is dropped so that Discard has nothing to unlink.
  if (fd_ < 0) temp_.clear();
}

FileReplacement::~FileReplacement() { Discard(); }

// May be called repeatedly: the reset descriptor and the emptied name make a second call do
// nothing. The destructor relies on this after a Commit or a failed Write.
void FileReplacement::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool FileReplacement::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop advances by `n` and goes on with the
    // rest.
    ssize_t n = write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Discarding resets `fd_`, which is what makes later Write and Commit calls return false.
      Discard();
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool FileReplacement::Commit(Mode mode) {
  if (fd_ < 0) return false;
  // mkstemp makes the file 0600; it gets the permissions of the file it stands for.
  const mode_t mask = umask(0);
  // umask can only be read by setting it, so the mask is put straight back.
  umask(mask);
  // With a umask of 022 a program gets 0755 and a new document 0644; an existing document of mode
  // 0600 stays 0600.
  mode_t bits = 0777 & ~mask;
  if (mode == Mode::document) {
    struct stat st;
    bits = stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~mask);
  }
  bool ok = fchmod(fd_, bits) == 0;
  // The contents reach the disk before the new name does: a power cut after the rename never
  // leaves an empty or partial file under the target's name.
  if (ok) ok = Sync(fd_) == 0;
  // The descriptor is closed even after an earlier failure, and an error reported by close counts
  // too. Resetting `fd_` afterwards keeps Discard from closing the same number twice.
  if (close(fd_) != 0) ok = false;
  fd_ = -1;
  if (ok) ok = rename(temp_.c_str(), target_.c_str()) == 0;
  // After the rename the temporary name no longer exists, so it is forgotten; if any step failed,
  // it is still set and Discard removes the file.
  if (ok) temp_.clear();
  Discard();
  return ok && SyncFolderOf(target_);
}

bool WriteFileReplacing(const std::string& gbkPath, const std::string& bytes) {
  FileReplacement file(gbkPath);
  return file.Write(bytes) && file.Commit();
}

const std::string& PrivateTempDir() {
  // The initializer runs once per process, so a failure is remembered as well: later calls return
  // the same empty string without trying again.
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tavo3d-XXXXXX";
    // mkdtemp creates the folder exclusively with mode 0700.
    if (!mkdtemp(tmpl.data())) return std::string();
    return FromNativePath(tmpl);
  }();
  return dir;
}

namespace {

// Whether a file can be created in the folder: tried for real, since permission bits say nothing
// for root and nothing about read-only mounts.
bool CanCreateIn(const std::string& gbkDir) {
  std::string probe = ToNativePath(JoinPath(gbkDir, ".tavo3d-write-XXXXXX"));
  // Exclusive creation under a fresh name means the probe cannot overwrite a file already in the
  // folder.
  const int fd = mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace

std::string UserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and HOME is tried next.
  if (xdg && xdg[0] == '/') return JoinPath(FromNativePath(xdg), "Tavo3d");
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return JoinPath(FromNativePath(home), ".local/share/Tavo3d");
  return std::string();
}

std::string KeptFileToWrite(const std::string& appDir, const std::string& name) {
  if (CanCreateIn(appDir)) return JoinPath(appDir, name);
  const std::string user = UserDataDir();
  if (user.empty()) return std::string();
  std::error_code ec;
  const std::filesystem::path native(ToNativePath(user));
  // Errors are not examined here, because the mkdir below fails anyway when the parent is missing.
  // Only the last folder is created with 0700, and one that already exists keeps its mode.
  std::filesystem::create_directories(native.parent_path(), ec);
  if (mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  return JoinPath(user, name);
}

std::string KeptFileToRead(const std::string& appDir, const std::string& name) {
  // The same probe as in KeptFileToWrite, so reading looks first where writing would have put the
  // file.
  if (!CanCreateIn(appDir)) {
    const std::string user = UserDataDir();
    if (!user.empty()) {
      const std::string kept = JoinPath(user, name);
      struct stat st;
      if (stat(ToNativePath(kept).c_str(), &st) == 0) return kept;
    }
  }
  return JoinPath(appDir, name);
}

namespace {

// The resolved native path of an existing file or folder; "" when it cannot be resolved.
std::string RealNativePath(const std::string& nativePath) {
  // Given a null buffer, realpath allocates the result, which must be released with free once
  // copied.
  char* real = realpath(nativePath.c_str(), nullptr);
  if (!real) return {};
  std::string out(real);
  std::free(real);
  return out;
}

// Every "\" read as "/", walking whole GBK characters so that a trail byte 0x5C stays.
std::string SlashesForBackslashes(std::string_view gbk) {
  std::string out(gbk);
  for (size_t i = 0; i < out.size(); i += GbkCharLength(out, i))
    if (out[i] == '\\') out[i] = '/';
  return out;
}

bool HasProgramExtension(std::string_view path) {
  static constexpr std::string_view kProgramExtensions[] = {".desktop", ".sh",  ".py",  ".exe", ".bat",     ".cmd",
                                                            ".com",     ".msi", ".lnk", ".jar", ".appimage"};
  // Only the last extension counts, and ASCII capitals are lowered: "Setup.EXE" is compared as
  // ".exe".
  std::string ext = ExtractFileExt(path);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::string_view p : kProgramExtensions)
    if (ext == p) return true;
  return false;
}

}  // namespace

bool IsOpenAddress(std::string_view name) {
  for (std::string_view scheme : {std::string_view("http:"), std::string_view("https:"), std::string_view("mailto:")})
    if (name.starts_with(scheme)) return true;
  return false;
}

std::string CheckedOpenTarget(std::string_view name, std::string_view documentPath) {
  if (IsOpenAddress(name)) return std::string(name);
  if (documentPath.empty() || name.empty()) return {};
  const std::string relative = SlashesForBackslashes(name);
  const std::string document = SlashesForBackslashes(documentPath);
  // Making the path absolute gives even a bare document name a folder, with the trailing "/" that
  // the concatenation below needs.
  const std::string folder = ExtractFilePath(AbsolutePath(document));
  if (folder.empty()) return {};
  const std::string realFolder = RealNativePath(ToNativePath(folder));
  if (realFolder.empty()) return {};
  const std::string realTarget = RealNativePath(ToNativePath(folder + relative));
  // The closing "/" stops "/docs/a" from matching "/docs/ab/x.txt"; the root already ends in one.
  const std::string inside = realFolder == "/" ? realFolder : realFolder + "/";
  // An unresolved target is empty and fails the length test, as does the root folder itself.
  if (realTarget.size() <= inside.size() || !realTarget.starts_with(inside)) return {};
  struct stat st;
  if (stat(realTarget.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return {};
  // Both names are checked, since a link called "notes.txt" may lead to "run.sh", or the other way
  // round.
  if (HasProgramExtension(relative) || HasProgramExtension(realTarget)) return {};
  return FromNativePath(realTarget);
}

}  // namespace core
