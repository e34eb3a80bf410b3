/*
 * Passes each dialog object to the host and reports whether the user confirmed. An open or save
 * dialog then has its chosen name completed: WithDialogExtension asks DialogExtension for a
 * suffix, which parses the filter text into descriptions and masks to find one. The filter
 * functions keep no state between calls and work only on their arguments.
 */
#include "platform/forms/dialogs.h"

#include <utility>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/host.h"

namespace forms {

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
  if (!GetHost().FileDialog(*this, IsSaveDialog())) return false;
  // FilterIndex is read after the host call, so a filter the user switched to in the dialog
  // decides the extension.
  FileName = WithDialogExtension(FileName, Filter, FilterIndex, DefaultExt);
  return true;
}

namespace {

// Splits at `sep`, walking whole GBK characters (a trail byte may equal the separator).
std::vector<std::string> SplitGbk(const std::string& text, char sep) {
  // Starting with one empty part means an empty text gives one part, and "a||b" gives three with
  // the middle one empty.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size();) {
    const size_t n = core::GbkCharLength(text, i);
    if (n == 1 && text[i] == sep)
      parts.emplace_back();
    else
      parts.back().append(text, i, n);
    i += n;
  }
  return parts;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// "*.ext" with an extension free of wildcards: that extension; else "".
std::string SingleExtension(const std::vector<std::string>& masks) {
  if (masks.size() != 1) return "";
  const std::string& mask = masks[0];
  if (mask.size() < 3 || mask.compare(0, 2, "*.") != 0) return "";
  const std::string ext = mask.substr(2);
  // "*.jpg" gives "jpg", while "*.*" and "*.tar.gz" give "".
  return ext.find_first_of("*?.") == std::string::npos ? ext : "";
}

}  // namespace

std::vector<TFileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<TFileFilter> out;
  if (filter.empty()) return out;
  const std::vector<std::string> parts = SplitGbk(filter, '|');
  // Each step takes a description and its pattern; a last description without a pattern becomes a
  // filter with no masks.
  for (size_t i = 0; i < parts.size(); i += 2) {
    TFileFilter f{parts[i], {}};
    if (i + 1 < parts.size())
      for (const std::string& mask : SplitGbk(parts[i + 1], ';'))
        if (std::string m = Trimmed(mask); !m.empty()) f.Masks.push_back(std::move(m));
    out.push_back(std::move(f));
  }
  return out;
}

std::string DialogExtension(const std::string& filter, int filterIndex, const std::string& defaultExt) {
  if (defaultExt.empty()) return "";
  const std::vector<TFileFilter> filters = ParseFileFilter(filter);
  if (filters.empty()) return defaultExt;
  const bool inRange = filterIndex >= 1 && static_cast<size_t>(filterIndex) <= filters.size();
  // With two filters, index 2 takes element 1, while 0 or 5 falls back to element 0.
  const std::string ext = SingleExtension(filters[inRange ? static_cast<size_t>(filterIndex) - 1 : 0].Masks);
  return ext.empty() ? defaultExt : ext;
}

std::string WithDialogExtension(const std::string& fileName, const std::string& filter, int filterIndex,
                                const std::string& defaultExt) {
  if (fileName.empty() || !core::ExtractFileExt(fileName).empty()) return fileName;
  const std::string ext = DialogExtension(filter, filterIndex, defaultExt);
  // With the filter "Pictures|*.jpg", index 1 and the default "bmp", "photo" becomes "photo.jpg".
  return ext.empty() ? fileName : fileName + "." + ext;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TColorDialog::Execute() { return GetHost().ColorDialog(*this); }

TFontDialog::TFontDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TFontDialog::Execute() { return GetHost().FontDialog(*this); }

void ShowMessage(const std::string& text) { Application->MessageBox(text, Application->Title, MB_OK); }

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  // The host edits a copy, which keeps the caller's text intact when the box is cancelled.
  std::string typed = value;
  if (!GetHost().InputQuery(caption, prompt, typed)) return false;
  value = std::move(typed);
  return true;
}

}  // namespace forms
