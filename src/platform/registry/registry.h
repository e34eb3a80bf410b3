// The registry: one UTF-8 text file in registry-export layout in the per-user data folder
// ($XDG_DATA_HOME/Tavo3d/registry.reg), shared by every program of ours that registers or finds a
// control. Its lines are
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID\{...}]     one section per key
//   @="Tavo3dX Control"                                   the key's default (unnamed) value
//   "ThreadingModel"="Apartment"                          a named value
//
// with '\' and '"' escaped by a '\' inside the quotes. Only text values are kept.
//
// Key paths start with a root: HKEY_LOCAL_MACHINE (HKLM), HKEY_CURRENT_USER (HKCU), HKEY_USERS
// (HKU), HKEY_CURRENT_CONFIG (HKCC), or HKEY_CLASSES_ROOT (HKCR), which is the key
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes: a key given under HKCR is stored under that path. Parts are
// joined by '\'; empty parts (a leading, doubled or trailing '\') are skipped. Key and value names
// are found whatever the case of their ASCII letters, and kept in the case first written. A value
// name "" is the default value.
//
// Every text in and out is GBK, as everywhere in the programs. Reading takes a shared lock, a change
// an exclusive one (flock on registry.lock beside the file); a change reads the file afresh, applies
// its steps and writes the whole file through a temporary file and a rename, so the file is always
// either the old one or the whole new one. Nothing outside the data folder is touched.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace registry {

class Tree;

// The registry inside one change (see Change). Each step returns whether it did what it says; a
// step given a path without a known root, a name holding a line break or NUL, or a path deeper
// than 512 keys is refused and abandons the whole change.
class Keys {
 public:
  explicit Keys(Tree& tree) : tree_(tree) {}

  // Creates the key and its missing parents.
  bool CreateKey(const std::string& key);
  // Sets the value `name` ("" the default value) of the key, creating the key and its parents.
  bool SetValue(const std::string& key, const std::string& name, const std::string& data);
  // Deletes one value; false when there was none.
  bool DeleteValue(const std::string& key, const std::string& name);
  // Deletes the key with all its values and subkeys; false when there was no such key. A root
  // (HKEY_LOCAL_MACHINE itself) cannot be deleted and abandons the change.
  bool DeleteTree(const std::string& key);

  // What the change sees so far.
  std::optional<std::string> Value(const std::string& key, const std::string& name) const;
  bool Exists(const std::string& key) const;
  std::vector<std::string> Subkeys(const std::string& key) const;

  // Abandons the change: nothing of it is written.
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  Tree& tree_;
  bool failed_ = false;
};

// Runs `changes` on the registry as it is in the file now, under the exclusive lock, and writes the
// result. False, with the file left as it was, when the data folder cannot be made, the file cannot
// be read or written, or the change was abandoned.
bool Change(const std::function<void(Keys&)>& changes);

// The value (`name` "" the default value) of the key; nullopt when the key or the value is missing.
std::optional<std::string> ReadValue(const std::string& key, const std::string& name);
// Whether the key exists (a root always does).
bool KeyExists(const std::string& key);
// The names of the key's subkeys, in the order of their names ignoring case.
std::vector<std::string> Subkeys(const std::string& key);

// The registry file ("" when there is no data folder).
std::string FilePath();
// The system folder, where installed controls are kept: the data folder's "system", made on demand
// (mode 0700, like the data folder); "" when it cannot be made.
std::string SystemFolder();

}  // namespace registry
