#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/registry/registry_file.h"

namespace registry {

namespace {

constexpr const char* kFileName = "registry.reg";
constexpr const char* kLockName = "registry.lock";
// Where a change keeps the text of a file with lines it could not read, before it writes the file
// again without them.
constexpr const char* kDamagedName = "registry.reg.damaged";

// Makes a folder of this user's own (mode 0700) with its missing parents; true when it exists.
bool MakePrivateFolder(const std::string& gbkPath) {
  const std::filesystem::path native(core::ToNativePath(gbkPath));
  std::error_code ec;
  std::filesystem::create_directories(native.parent_path(), ec);
  return mkdir(native.c_str(), 0700) == 0 || core::DirectoryExists(gbkPath);
}

// flock on the lock file beside the registry, held while the object lives.
class FileLock {
 public:
  FileLock(const std::string& folder, int operation) {
    fd_ = open(core::ToNativePath(core::JoinPath(folder, kLockName)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    while (flock(fd_, operation) != 0) {
      if (errno != EINTR) {
        close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The file's text ("" when there is no file); nullopt when a file is there and cannot be read.
std::optional<std::string> ReadText(const std::string& path) {
  std::string text;
  if (core::ReadFile(path, text)) return text;
  struct stat st;
  if (lstat(core::ToNativePath(path).c_str(), &st) != 0 && errno == ENOENT) return std::string();
  return std::nullopt;
}

// The registry as the file holds it now, read under the shared lock; empty when there is no data
// folder or no file (nothing is made for a read but the lock file in an existing folder).
Tree ReadTree() {
  const std::string folder = core::UserDataDir();
  if (folder.empty() || !core::DirectoryExists(folder)) return Tree();
  FileLock lock(folder, LOCK_SH);
  // A file that cannot be read reads as an empty registry.
  return ParseRegistry(ReadText(core::JoinPath(folder, kFileName)).value_or(std::string()));
}

std::optional<std::vector<std::string>> Path(const std::string& gbkKey) { return SplitPath(core::GbkToUtf8(gbkKey)); }

std::optional<std::string> ValueIn(const Tree& tree, const std::string& key, const std::string& name) {
  const auto parts = Path(key);
  const Node* node = parts ? tree.Find(*parts) : nullptr;
  if (!node) return std::nullopt;
  auto it = node->values.find(FoldName(core::GbkToUtf8(name)));
  if (it == node->values.end()) return std::nullopt;
  return core::Utf8ToGbk(it->second.second);
}

bool ExistsIn(const Tree& tree, const std::string& key) {
  const auto parts = Path(key);
  return parts && (parts->size() == 1 || tree.Find(*parts));
}

std::vector<std::string> SubkeysIn(const Tree& tree, const std::string& key) {
  std::vector<std::string> names;
  const auto parts = Path(key);
  if (const Node* node = parts ? tree.Find(*parts) : nullptr) {
    for (const auto& [folded, sub] : node->subkeys) names.push_back(core::Utf8ToGbk(sub->name));
  }
  return names;
}

}  // namespace

bool Keys::CreateKey(const std::string& key) {
  const auto parts = Path(key);
  if (!parts) {
    Fail();
    return false;
  }
  tree_.Make(*parts);
  return true;
}

bool Keys::SetValue(const std::string& key, const std::string& name, const std::string& data) {
  const auto parts = Path(key);
  std::string utf8Name = core::GbkToUtf8(name), utf8Data = core::GbkToUtf8(data);
  if (!parts || !FitsInLine(utf8Name) || !FitsInLine(utf8Data)) {
    Fail();
    return false;
  }
  SetNodeValue(tree_.Make(*parts), utf8Name, std::move(utf8Data));
  return true;
}

bool Keys::DeleteValue(const std::string& key, const std::string& name) {
  const auto parts = Path(key);
  if (!parts) {
    Fail();
    return false;
  }
  Node* node = tree_.Find(*parts);
  return node && node->values.erase(FoldName(core::GbkToUtf8(name))) > 0;
}

bool Keys::DeleteTree(const std::string& key) {
  const auto parts = Path(key);
  if (!parts || parts->size() < 2) {
    Fail();
    return false;
  }
  return tree_.Erase(*parts);
}

std::optional<std::string> Keys::Value(const std::string& key, const std::string& name) const {
  return ValueIn(tree_, key, name);
}
bool Keys::Exists(const std::string& key) const { return ExistsIn(tree_, key); }
std::vector<std::string> Keys::Subkeys(const std::string& key) const { return SubkeysIn(tree_, key); }

bool Change(const std::function<void(Keys&)>& changes) {
  const std::string folder = core::UserDataDir();
  if (folder.empty() || !MakePrivateFolder(folder)) return false;
  FileLock lock(folder, LOCK_EX);
  if (!lock.Held()) return false;
  const std::string path = core::JoinPath(folder, kFileName);
  const auto text = ReadText(path);
  if (!text) return false;
  bool damaged = false;
  Tree tree = ParseRegistry(*text, &damaged);
  Keys keys(tree);
  changes(keys);
  if (keys.Failed()) return false;
  // The lines that could not be read are not written again; their text is kept aside first.
  if (damaged && !core::WriteFileReplacing(core::JoinPath(folder, kDamagedName), *text)) return false;
  return core::WriteFileReplacing(path, FormatRegistry(tree));
}

std::optional<std::string> ReadValue(const std::string& key, const std::string& name) {
  return ValueIn(ReadTree(), key, name);
}
bool KeyExists(const std::string& key) { return ExistsIn(ReadTree(), key); }
std::vector<std::string> Subkeys(const std::string& key) { return SubkeysIn(ReadTree(), key); }

std::string FilePath() {
  const std::string folder = core::UserDataDir();
  return folder.empty() ? std::string() : core::JoinPath(folder, kFileName);
}

std::string SystemFolder() {
  const std::string folder = core::UserDataDir();
  if (folder.empty()) return std::string();
  const std::string system = core::JoinPath(folder, "system");
  return MakePrivateFolder(folder) && MakePrivateFolder(system) ? system : std::string();
}

}  // namespace registry
