// A list of GBK text lines, the form in which documents, plug-ins, point files, help texts and
// memo contents are handled. Files are GBK with CR LF after every line.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Splits text into lines at CR LF, at a lone CR and at a lone LF; a break at the very end makes no
// extra empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Breaks GBK text into lines as a word-wrapping memo does: at its line breaks (as SplitLines), and
// wherever a line would grow wider than `width`, measured by `measure`. A line is broken at its last
// break point that still fits: after a blank, or before or after a two-byte character; a run
// without one is broken at the last character that fits. A line keeps at least one character, and
// no two-byte character is ever split. With `width` <= 0 the text breaks at its line breaks only.
std::vector<std::string> WrapLines(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure);

class TStringList {
 public:
  TStringList() = default;

  int Count() const { return static_cast<int>(lines_.size()); }
  bool Empty() const { return lines_.empty(); }
  std::string& operator[](int i) { return lines_.at(static_cast<size_t>(i)); }
  const std::string& operator[](int i) const { return lines_.at(static_cast<size_t>(i)); }

  void Clear() { lines_.clear(); }
  int Add(std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  // Index of the first line equal to `line`, -1 when absent.
  int IndexOf(std::string_view line) const;

  // Every line followed by CR LF, the last one included.
  std::string Text() const;
  // Replaces the lines with those of `text`, split as SplitLines does.
  void SetText(std::string_view text);

  // `path` is a GBK path. Load replaces the lines and returns false (lines untouched) when the file
  // cannot be read; Save writes every line with CR LF and returns false when it cannot be written.
  bool LoadFromFile(const std::string& path);
  bool SaveToFile(const std::string& path) const;

  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string>& Lines() { return lines_; }

  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

  bool operator==(const TStringList&) const = default;

 private:
  std::vector<std::string> lines_;
};

}  // namespace core
