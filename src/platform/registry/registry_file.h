// The registry file's contents in memory, and its reading and writing as text. Names and data are
// held as they stand in the file (UTF-8 bytes, kept as they are even when they are not valid
// UTF-8), so that whatever was read is written back byte for byte.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace registry {

// A key: its name as first written, its values and its subkeys, both found by their names with
// ASCII letters folded to lower case.
struct Node {
  std::string name;
  std::map<std::string, std::pair<std::string, std::string>> values;  // folded name -> (name, data)
  std::map<std::string, std::unique_ptr<Node>> subkeys;               // folded name -> key
};
bool operator==(const Node& a, const Node& b);

// Sets a value of the key; a value already there keeps the case of its name.
void SetNodeValue(Node& key, const std::string& name, std::string data);

// The deepest key path accepted, in keys below the root.
constexpr size_t kMaxDepth = 512;

// A key path split into its parts, the root first under its full name (HKEY_CLASSES_ROOT already
// replaced by HKEY_LOCAL_MACHINE\SOFTWARE\Classes); nullopt when the root is unknown, the path is
// too deep or a part holds CR, LF or NUL. Empty parts are skipped.
std::optional<std::vector<std::string>> SplitPath(std::string_view path);

// A key or value name with its ASCII letters in lower case: how names are found (the bytes of
// other characters are UTF-8 bytes of 0x80 and above, never letters).
std::string FoldName(std::string_view name);

// Whether a value name or data can be held in a line of the file (no CR, LF or NUL).
bool FitsInLine(std::string_view text);

// Every key of the registry below one node whose subkeys are the roots.
class Tree {
 public:
  // The key at the path, or nullptr (also for a root that was never made).
  Node* Find(const std::vector<std::string>& parts);
  const Node* Find(const std::vector<std::string>& parts) const;
  // The key at the path, made with its missing parents.
  Node& Make(const std::vector<std::string>& parts);
  // Removes the key (not a root) with everything below it; false when there is none.
  bool Erase(const std::vector<std::string>& parts);

  bool operator==(const Tree& other) const { return top_ == other.top_; }

 private:
  Node top_;
};

// Reads the file's text. Lines that cannot be read are skipped, and so are the values after a
// section line that cannot be read (they belong to a key that is not known, never to the one
// before); `damaged` tells whether any line was skipped. Blank lines, ";" comments and the
// export header line are not damage.
Tree ParseRegistry(std::string_view text, bool* damaged = nullptr);

// The file's text: the header, then each key's section line, with its values, in the order of the
// names ignoring case; every key has its own section, the roots included.
std::string FormatRegistry(const Tree& tree);

}  // namespace registry
