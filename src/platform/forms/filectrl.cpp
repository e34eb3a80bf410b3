/*
 * Fills a list box with the files of a folder that match a mask. Setting the directory or the mask
 * runs Update, which reads the folder, converts each name to GBK, filters it through MatchesMask,
 * then sorts and adds what is left. Matching and sorting both work on whole GBK characters, so the
 * second byte of a character is never taken for a letter or a wildcard.
 */
#include "platform/forms/filectrl.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/gbk.h"
#include "platform/core/paths.h"

namespace forms {

namespace {

// A GBK text cut into characters (one or two bytes each).
std::vector<std::string_view> Chars(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = core::GbkCharLength(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Two characters compared with ASCII letters folded to lower case; two-byte characters as bytes.
int CompareChar(std::string_view a, std::string_view b) {
  if (a.size() == 1 && b.size() == 1) {
    unsigned char x = static_cast<unsigned char>(FoldAscii(a[0]));
    unsigned char y = static_cast<unsigned char>(FoldAscii(b[0]));
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // At least one side has two bytes here; string_view compares bytes as unsigned, so lead bytes
  // above 127 sort after ASCII.
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

bool LessName(const std::string& a, const std::string& b) {
  auto ca = Chars(a), cb = Chars(b);
  for (size_t i = 0; i < std::min(ca.size(), cb.size()); ++i)
    if (int c = CompareChar(ca[i], cb[i]); c != 0) return c < 0;
  // When one name is the beginning of the other, the shorter sorts first.
  return ca.size() < cb.size();
}

// Wildcard match over characters: "*" any run, "?" one character.
bool MatchOne(const std::vector<std::string_view>& name, const std::vector<std::string_view>& pattern) {
  // starP remembers the last "*" and starN where its run ends in the name, so a mismatch can be
  // retried without recursion.
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == "*") {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == "?" || CompareChar(pattern[p], name[n]) == 0)) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      // Lets the last "*" swallow one more character and tries again behind it. For "*ab" on
      // "abab", the first "ab" uses up the pattern too early, and the retries from characters 1
      // and 2 then reach the end.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == "*") ++p;
  return p == pattern.size();
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  if (Trim(mask).empty()) return true;
  auto nameChars = Chars(name);
  size_t start = 0;
  for (;;) {
    size_t end = mask.find(';', start);  // ";" is never the second byte of a GBK character
    std::string one =
        Trim(std::string_view(mask).substr(start, end == std::string::npos ? end : end - start));
    // "*.*" is handled apart because MatchOne would demand a dot, and names like "README" must
    // match too. Empty parts, as in "*.qv3;", match nothing.
    if (one == "*.*" || (!one.empty() && MatchOne(nameChars, Chars(one)))) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

TFileListBox::TFileListBox(TComponent* AOwner) : TListBox(AOwner) {}

void TFileListBox::SetDirectory(const std::string& gbkDir) {
  directory_ = gbkDir;
  Update();
}

void TFileListBox::SetMask(const std::string& mask) {
  mask_ = mask;
  Update();
}

void TFileListBox::Update() {
  Items.Clear();
  ClearSelection();
  if (directory_.empty()) return;
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code forms do not throw on file system errors: a folder that cannot be opened leaves
  // the list empty, and an error midway ends the loop with the names found so far.
  for (std::filesystem::directory_iterator it(core::ToNativePath(directory_), ec), end; !ec && it != end;
       it.increment(ec)) {
    // Separate from ec, so one entry whose type cannot be read is skipped without ending the loop.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string native = it->path().filename().string();
    std::string gbk = core::FromNativePath(native);
    if (core::ToNativePath(gbk) != native) continue;  // no GBK form: it could not be opened again
    if (MatchesMask(gbk, mask_)) names.push_back(std::move(gbk));
  }
  std::sort(names.begin(), names.end(), LessName);
  for (std::string& name : names) Items.Add(std::move(name));
}

std::string TFileListBox::FileName() const {
  int i = ItemIndex();
  return i < 0 ? std::string() : core::JoinPath(directory_, Items[i]);
}

}  // namespace forms
