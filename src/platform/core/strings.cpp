/*
 * Cuts text into lines and keeps them as an editable list. SplitLines is the base of the rest:
 * WrapLines cuts each of its paragraphs further by measured width, and SetText, which LoadFromFile
 * also goes through, fills the list with its result. Text is the way back and ends each line with
 * CR LF, so lone CR or LF breaks do not survive a round trip.
 */
#include "platform/core/strings.h"

#include "platform/core/files.h"
#include "platform/core/gbk.h"

namespace core {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out.emplace_back(text.substr(start, i - start));
      // CR LF counts as one break: in "a\r\nb" i moves from 1 to 2 here and the next line starts
      // at 3. Without this step the LF would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

std::vector<std::string> WrapLines(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> out;
  for (const std::string& paragraph : SplitLines(text)) {
    const std::string_view p = paragraph;
    // An empty paragraph is put out here, as the loop below would give no line for it.
    if (width <= 0 || p.empty()) {
      out.emplace_back(p);
      continue;
    }
    size_t start = 0;
    while (start < p.size()) {
      // Take whole characters while the line still fits, noting the last place it may break.
      size_t end = start, lastBreak = start;
      bool prevDouble = false;
      while (end < p.size()) {
        const size_t len = GbkCharLength(p, end);
        const bool isDouble = len == 2;
        // Noted before measuring, so that a character that does not fit can itself move to the
        // next line.
        if (end > start && (isDouble || prevDouble)) lastBreak = end;
        if (measure(p.substr(start, end + len - start)) > width) {
          if (p[end] == ' ') lastBreak = end + 1;  // a blank hangs at the end of the full line
          break;
        }
        end += len;
        if (p[end - len] == ' ') lastBreak = end;
        prevDouble = isDouble;
      }
      if (end < p.size()) {
        // With one unit a character and width 4, "ab cde" stops at end 4 with lastBreak 3, giving
        // "ab " and then "cde".
        if (lastBreak > start) end = lastBreak;
        else if (end == start) end = start + GbkCharLength(p, start);  // wider than the line alone
      }
      out.emplace_back(p.substr(start, end - start));
      start = end;
    }
  }
  return out;
}

int TStringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  return Count() - 1;
}

void TStringList::Insert(int index, std::string line) {
  // An index out of range, negative ones included, appends.
  if (index < 0 || index > Count()) index = Count();
  lines_.insert(lines_.begin() + index, std::move(line));
}

void TStringList::Delete(int index) {
  if (index >= 0 && index < Count()) lines_.erase(lines_.begin() + index);
}

int TStringList::IndexOf(std::string_view line) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i] == line) return static_cast<int>(i);
  return -1;
}

std::string TStringList::Text() const {
  std::string out;
  for (const std::string& l : lines_) {
    out += l;
    out += "\r\n";
  }
  return out;
}

void TStringList::SetText(std::string_view text) { lines_ = SplitLines(text); }

bool TStringList::LoadFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadFile(path, bytes)) return false;
  SetText(bytes);
  return true;
}

bool TStringList::SaveToFile(const std::string& path) const { return WriteFileReplacing(path, Text()); }

}  // namespace core
