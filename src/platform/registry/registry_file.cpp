/*
 * Turns registry text into a tree of keys and back. ParseRegistry goes line by line: a section
 * line passes through SplitPath to Tree::Make, which sets the current key, and the value lines
 * after it pass through ValueLine to SetNodeValue on that key. FormatRegistry walks the tree the
 * other way, with FormatKey calling itself for subkeys. Both directions rely on maps keyed by
 * FoldName, which gives lookups that ignore case and also fixes the order of the output.
 */
#include "platform/registry/registry_file.h"

#include <algorithm>

namespace registry {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kMachine = "HKEY_LOCAL_MACHINE";

bool SameIgnoringCase(std::string_view a, std::string_view b) { return FoldName(a) == FoldName(b); }

// The full name of a root given by its full name or its short form, any case; HKEY_CLASSES_ROOT
// answers "" (the caller puts the classes' path in its place).
std::optional<std::string> RootName(std::string_view name) {
  static const std::pair<std::string_view, std::string_view> kRoots[] = {
      {"HKEY_LOCAL_MACHINE", "HKLM"}, {"HKEY_CURRENT_USER", "HKCU"},   {"HKEY_USERS", "HKU"},
      {"HKEY_CURRENT_CONFIG", "HKCC"}, {"HKEY_CLASSES_ROOT", "HKCR"},
  };
  for (const auto& [full, brief] : kRoots) {
    if (SameIgnoringCase(name, full) || SameIgnoringCase(name, brief)) {
      return full == "HKEY_CLASSES_ROOT" ? std::string() : std::string(full);
    }
  }
  return std::nullopt;
}

// The line without blanks before it and blanks or a CR after it.
std::string_view Trim(std::string_view line) {
  // For a line of blanks only this finds nothing and the empty view is returned, so the search for
  // the first character below cannot fail.
  const size_t end = line.find_last_not_of(" \t\r");
  if (end == std::string_view::npos) return {};
  const size_t begin = line.find_first_not_of(" \t");
  return line.substr(begin, end + 1 - begin);
}

// A quoted text starting at line[pos] ('"'), with "\\" and "\"" escapes; pos ends after the
// closing quote. nullopt for anything else.
std::optional<std::string> Quoted(std::string_view line, size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string out;
  for (size_t i = pos + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      pos = i + 1;
      return out;
    }
    if (c == '\\') {
      // A backslash before any other character, or at the end of the line, refuses the whole text:
      // "C:\dir" with a single backslash is not read, "C:\\dir" is. On every refusal pos stays
      // where it was.
      if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) return std::nullopt;
      out.push_back(line[++i]);
      continue;
    }
    out.push_back(c);
  }
  return std::nullopt;
}

// The inverse of Quoted: a\b"c becomes "a\\b\"c". CR, LF and NUL pass through unescaped, so the
// text must already satisfy FitsInLine or the line would not read back.
void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

// A value line: @="data" or "name"="data" (name "" being the default value).
std::optional<std::pair<std::string, std::string>> ValueLine(std::string_view line) {
  size_t pos = 0;
  std::string name;
  // Reads the first character unchecked: the caller passes only lines that start with '@' or '"'.
  if (line[0] == '@') {
    pos = 1;
  } else {
    auto quoted = Quoted(line, pos);
    if (!quoted) return std::nullopt;
    name = std::move(*quoted);
  }
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  ++pos;
  auto data = Quoted(line, pos);
  // pos must have reached the end of the line, so anything after the closing quote refuses the
  // line. Data that is not quoted, such as dword:00000001, already fails in Quoted.
  if (!data || pos != line.size() || !FitsInLine(name) || !FitsInLine(*data)) return std::nullopt;
  return std::pair{std::move(name), std::move(*data)};
}

// The key's section and those of its subkeys; `path` is the key's path (restored on return).
void FormatKey(const Node& key, std::string& path, std::string& out) {
  // One path buffer serves the whole recursion: each subkey is appended, formatted and cut off
  // again. The recursion is as deep as the path, so the limit in SplitPath also bounds the stack
  // used here for paths that came through it.
  out += "[" + path + "]\n";
  for (const auto& [folded, value] : key.values) {
    // The empty name sorts before all others, so the default value comes first in its section. A
    // line ""="x" is read as the default value too and comes out as @="x".
    if (value.first.empty()) {
      out.push_back('@');
    } else {
      AppendQuoted(out, value.first);
    }
    out.push_back('=');
    AppendQuoted(out, value.second);
    out.push_back('\n');
  }
  out.push_back('\n');
  const size_t length = path.size();
  for (const auto& [folded, sub] : key.subkeys) {
    path += '\\';
    path += sub->name;
    FormatKey(*sub, path, out);
    path.resize(length);
  }
}

}  // namespace

void SetNodeValue(Node& key, const std::string& name, std::string data) {
  // try_emplace leaves an existing entry alone, name included, and only the data is replaced
  // below. Setting "ThreadingModel" and then "THREADINGMODEL" leaves one entry, under its first
  // spelling, with the second data.
  const auto it = key.values.try_emplace(FoldName(name), name, std::string()).first;
  it->second.second = std::move(data);
}

bool operator==(const Node& a, const Node& b) {
  if (a.name != b.name || a.values != b.values || a.subkeys.size() != b.subkeys.size()) return false;
  // Subkeys are held by unique_ptr, so comparing the maps directly would compare addresses; the
  // nodes are compared by content instead. Names that differ only in case make two trees unequal.
  return std::equal(a.subkeys.begin(), a.subkeys.end(), b.subkeys.begin(), [](const auto& x, const auto& y) {
    return x.first == y.first && *x.second == *y.second;
  });
}

std::string FoldName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    // An explicit range rather than tolower, so the locale has no influence and bytes of 0x80 and
    // above stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The length 3 is needed: without it the set would end at its NUL, and a NUL in the text would go
// unnoticed.
bool FitsInLine(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos; }

std::optional<std::vector<std::string>> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // With <= an empty path or a trailing '\' gives one last empty part, which is skipped.
  // "HKCR\CLSID\" ends as HKEY_LOCAL_MACHINE, SOFTWARE, Classes, CLSID.
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == path.npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (!FitsInLine(part)) return std::nullopt;
    // Only the first part that is not empty is taken as a root; a later part named HKCU is an
    // ordinary key.
    if (!parts.empty()) {
      parts.emplace_back(part);
      continue;
    }
    auto root = RootName(part);
    if (!root) return std::nullopt;
    if (root->empty()) {
      parts = {std::string(kMachine), "SOFTWARE", "Classes"};
    } else {
      parts.push_back(std::move(*root));
    }
  }
  // The extra one is the root. A path under HKCR has already spent two keys on SOFTWARE and
  // Classes, which leaves 510 below it.
  if (parts.empty() || parts.size() > kMaxDepth + 1) return std::nullopt;
  return parts;
}

Node* Tree::Find(const std::vector<std::string>& parts) {
  // The cast is sound because this overload runs only on a Tree that is not const, whose nodes are
  // not const either.
  return const_cast<Node*>(static_cast<const Tree*>(this)->Find(parts));
}

const Node* Tree::Find(const std::vector<std::string>& parts) const {
  // An empty list of parts answers the node above the roots, which FormatRegistry uses to reach
  // them.
  const Node* node = &top_;
  for (const std::string& part : parts) {
    auto it = node->subkeys.find(FoldName(part));
    if (it == node->subkeys.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

Node& Tree::Make(const std::vector<std::string>& parts) {
  Node* node = &top_;
  for (const std::string& part : parts) {
    // The lookup itself inserts an empty slot for a missing key, filled just below; a key already
    // there keeps its name's case. Nodes do not move when others are added, so ParseRegistry can
    // hold the result across lines.
    auto& slot = node->subkeys[FoldName(part)];
    if (!slot) {
      slot = std::make_unique<Node>();
      slot->name = part;
    }
    node = slot.get();
  }
  return *node;
}

bool Tree::Erase(const std::vector<std::string>& parts) {
  // A single part is a root, which is refused. Erasing a key frees everything below it, so
  // pointers from Find or Make into that branch must not be used afterwards.
  if (parts.size() < 2) return false;
  Node* parent = Find({parts.begin(), parts.end() - 1});
  return parent && parent->subkeys.erase(FoldName(parts.back())) > 0;
}

Tree ParseRegistry(std::string_view text, bool* damaged) {
  Tree tree;
  bool bad = false;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Node* current = nullptr;  // the key of the last good section line; nullptr after a bad one
  bool first = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == ';') continue;
    // The header counts only as the first line that is neither blank nor a comment; further down
    // it is damage.
    const bool header = first && (line == kHeader || line == kOldHeader);
    first = false;
    if (header) continue;
    if (line[0] == '[') {
      std::optional<std::vector<std::string>> parts;
      if (line.size() >= 2 && line.back() == ']') parts = SplitPath(line.substr(1, line.size() - 2));
      // A section that appears twice leads to the same node, so its values are merged and the
      // later data wins.
      current = parts ? &tree.Make(*parts) : nullptr;
      bad = bad || !parts;
      continue;
    }
    std::optional<std::pair<std::string, std::string>> value;
    if (line[0] == '@' || line[0] == '"') value = ValueLine(line);
    // Values ahead of the first section have no key either, and count as damage.
    if (!value || !current) {
      bad = true;
      continue;
    }
    SetNodeValue(*current, value->first, std::move(value->second));
  }
  if (damaged) *damaged = bad;
  return tree;
}

std::string FormatRegistry(const Tree& tree) {
  std::string out(kHeader);
  out += "\n\n";
  if (const Node* top = tree.Find({})) {
    for (const auto& [folded, root] : top->subkeys) {
      std::string path = root->name;
      FormatKey(*root, path, out);
    }
  }
  return out;
}

}  // namespace registry
