// A private temporary folder for a test: a fresh folder under /tmp with a unique name, removed with
// everything in it when the object goes. Its own path is plain ASCII, so it is the same in GBK and
// on disk; folders made inside it may have Chinese names (every path then goes through the GBK
// conversion).
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace test_support {

class TempFolder {
 public:
  // "/tmp/tavo-<tag>-XXXXXX".
  explicit TempFolder(const std::string& tag) {
    std::string pattern = "/tmp/tavo-" + tag + "-XXXXXX";
    if (mkdtemp(pattern.data())) root_ = pattern;
  }
  ~TempFolder() {
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // False when the folder could not be made.
  bool Made() const { return !root_.empty(); }
  const std::string& Root() const { return root_; }
  // Makes the folder `name` (GBK) inside and gives its path; "" when it cannot be made.
  std::string Folder(const std::string& name) const {
    const std::string path = core::JoinPath(root_, name);
    return core::CreateFolder(path) ? path : std::string();
  }

 private:
  std::string root_;
};

// Sets an environment variable for the object's life, then puts back what was there (or removes it).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace test_support
