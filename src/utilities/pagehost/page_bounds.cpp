#include "utilities/pagehost/page_bounds.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace pagehost {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that hold no content and never stay open.
bool IsVoid(std::string_view n) {
  return OneOf(n, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "hr", "image", "img", "input",
                   "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

// Tags left out (their content stays): foreign content, frame sets, selection lists and templates
// change how the parser reads the tags that follow them.
bool IsLeftOut(std::string_view n) {
  return OneOf(n, {"svg", "math", "frameset", "frame", "select", "template"});
}

// Elements whose content is text up to their end tag.
bool IsRawText(std::string_view n) {
  return OneOf(n, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"});
}

bool IsHeading(std::string_view n) { return OneOf(n, {"h1", "h2", "h3", "h4", "h5", "h6"}); }

// Start tags before which the parser closes an open paragraph.
bool ClosesParagraph(std::string_view n) {
  return IsHeading(n) ||
         OneOf(n, {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl",
                   "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "main", "menu", "nav", "ol", "p",
                   "section", "summary", "ul", "pre", "listing", "form", "li", "dd", "dt", "xmp", "hr"});
}

// End tags that close their element, with every element inside it, when nothing but plain blocks
// lies inside it.
bool ClosesThroughPlainBlocks(std::string_view n) {
  return OneOf(n, {"address", "article", "aside", "blockquote", "button", "center", "details", "dialog", "dir", "div",
                   "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "listing", "main", "menu",
                   "nav", "ol", "pre", "section", "summary", "ul", "li", "dd", "dt", "p"});
}

// Elements that such an end tag certainly closes on its way: neither formatting elements (which the
// parser may open again later), nor the edges of a scope, a table's parts or headings.
bool IsPlainBlock(std::string_view n) {
  return !OneOf(n, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u",
                    "applet", "caption", "html", "table", "td", "th", "tr", "tbody", "thead", "tfoot", "colgroup",
                    "marquee", "object", "template", "button", "ol", "ul", "h1", "h2", "h3", "h4", "h5", "h6"});
}

struct Attribute {
  std::string name;
  std::string_view value;
};

struct Tag {
  std::string name;
  std::vector<Attribute> attributes;
  bool end = false;
};

class Bounder {
 public:
  explicit Bounder(std::string_view in) : s_(in) { out_.reserve(in.size() + in.size() / 8 + 64); }

  std::string Run() {
    while (i_ < s_.size()) {
      const size_t lt = s_.find('<', i_);
      if (lt == std::string_view::npos) {
        out_.append(s_.substr(i_));
        break;
      }
      out_.append(s_.substr(i_, lt - i_));
      i_ = lt;
      if (!Markup()) break;
    }
    return std::move(out_);
  }

 private:
  char At(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

  // One construct at '<'; false when the page ends inside it.
  bool Markup() {
    const char next = At(i_ + 1);
    if (IsLetter(next)) return StartTag();
    if (next == '/') {
      if (IsLetter(At(i_ + 2))) return EndTag();
      if (At(i_ + 2) == '>') {
        i_ += 3;
        return true;
      }
      return SkipTo('>');
    }
    if (next == '!') {
      if (s_.compare(i_, 4, "<!--") == 0) return Comment();
      const bool doctype = s_.size() - i_ >= 9 && std::equal(s_.begin() + static_cast<long>(i_) + 2,
                                                             s_.begin() + static_cast<long>(i_) + 9, "doctype",
                                                             [](char a, char b) { return Lower(a) == b; });
      const size_t start = i_;
      if (!SkipTo('>')) return false;
      if (doctype && out_.empty()) out_.append(s_.substr(start, i_ - start));
      return true;
    }
    if (next == '?') return SkipTo('>');
    out_ += "&lt;";
    ++i_;
    return true;
  }

  // Skips past the next c; false when there is none.
  bool SkipTo(char c) {
    const size_t k = s_.find(c, i_);
    if (k == std::string_view::npos) {
      i_ = s_.size();
      return false;
    }
    i_ = k + 1;
    return true;
  }

  bool Comment() {
    size_t k = i_ + 4;
    if (At(k) == '>') {
      i_ = k + 1;
      return true;
    }
    if (At(k) == '-' && At(k + 1) == '>') {
      i_ = k + 2;
      return true;
    }
    for (; k < s_.size(); ++k) {
      if (s_[k] != '-' || At(k + 1) != '-') continue;
      if (At(k + 2) == '>') {
        i_ = k + 3;
        return true;
      }
      if (At(k + 2) == '!' && At(k + 3) == '>') {
        i_ = k + 4;
        return true;
      }
    }
    i_ = s_.size();
    return false;
  }

  // Reads a tag from '<' (or "</") to its '>': its name and attributes as the parser splits them.
  // False when the page ends inside it (the parser drops such a tag).
  bool ReadTag(Tag& tag) {
    size_t k = i_ + (tag.end ? 2 : 1);
    const size_t nameStart = k;
    while (k < s_.size() && !IsSpace(s_[k]) && s_[k] != '/' && s_[k] != '>') ++k;
    if (k >= s_.size()) return false;
    tag.name.resize(k - nameStart);
    std::transform(s_.begin() + static_cast<long>(nameStart), s_.begin() + static_cast<long>(k), tag.name.begin(), Lower);
    for (;;) {
      while (k < s_.size() && (IsSpace(s_[k]) || s_[k] == '/')) ++k;
      if (k >= s_.size()) return false;
      if (s_[k] == '>') break;
      const size_t attrStart = k++;  // a first '=' belongs to the name
      while (k < s_.size() && !IsSpace(s_[k]) && s_[k] != '/' && s_[k] != '>' && s_[k] != '=') ++k;
      const std::string_view name = s_.substr(attrStart, k - attrStart);
      while (k < s_.size() && IsSpace(s_[k])) ++k;
      std::string_view value;
      if (At(k) == '=') {
        ++k;
        while (k < s_.size() && IsSpace(s_[k])) ++k;
        if (k >= s_.size()) return false;
        if (s_[k] == '"' || s_[k] == '\'') {
          const size_t close = s_.find(s_[k], k + 1);
          if (close == std::string_view::npos) return false;
          value = s_.substr(k + 1, close - k - 1);
          k = close + 1;
        } else if (s_[k] != '>') {
          const size_t valueStart = k;
          while (k < s_.size() && !IsSpace(s_[k]) && s_[k] != '>') ++k;
          value = s_.substr(valueStart, k - valueStart);
        }
      }
      Keep(tag, name, value);
    }
    i_ = k + 1;
    return true;
  }

  // An attribute is kept when its name is plain, new on the tag, and the tag has room for it.
  static void Keep(Tag& tag, std::string_view name, std::string_view value) {
    if (tag.end || tag.attributes.size() >= static_cast<size_t>(kMaxAttributes)) return;
    std::string lower(name.size(), '\0');
    for (size_t j = 0; j < name.size(); ++j) {
      const char c = Lower(name[j]);
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '.' || c == '-')) return;
      lower[j] = c;
    }
    for (const Attribute& a : tag.attributes)
      if (a.name == lower) return;
    tag.attributes.push_back({std::move(lower), value});
  }

  void Emit(const Tag& tag) {
    out_ += tag.end ? "</" : "<";
    out_ += tag.name;
    for (const Attribute& a : tag.attributes) {
      out_ += ' ';
      out_ += a.name;
      out_ += "=\"";
      for (char c : a.value) {
        if (c == '"') out_ += "&quot;";
        else out_ += c;
      }
      out_ += '"';
    }
    out_ += '>';
  }

  std::string_view Top() const { return open_.empty() ? std::string_view() : std::string_view(open_.back()); }
  void PopIf(std::initializer_list<std::string_view> names) {
    if (!open_.empty() && OneOf(Top(), names)) open_.pop_back();
  }

  // The elements the parser certainly closes before it opens this one.
  void CloseBefore(std::string_view n) {
    if (ClosesParagraph(n)) PopIf({"p"});
    if (IsHeading(n)) PopIf({"h1", "h2", "h3", "h4", "h5", "h6"});
    if (n == "li") PopIf({"li"});
    if (n == "dd" || n == "dt") PopIf({"dd", "dt"});
    if (n == "option" || n == "optgroup") PopIf({"option"});
    if (OneOf(n, {"td", "th", "tr", "tbody", "thead", "tfoot"})) PopIf({"td", "th"});
    if (OneOf(n, {"tr", "tbody", "thead", "tfoot"})) PopIf({"tr"});
    if (OneOf(n, {"tbody", "thead", "tfoot"})) PopIf({"tbody", "thead", "tfoot"});
    if (OneOf(n, {"a", "nobr", "button"})) PopIf({n});
  }

  bool StartTag() {
    Tag tag;
    if (!ReadTag(tag)) return false;
    const std::string& n = tag.name;
    if (IsLeftOut(n)) return true;
    if (n == "html" || n == "body") {
      bool& seen = n == "html" ? seenHtml_ : seenBody_;
      if (seen) return true;
      seen = true;
      Emit(tag);
      return true;
    }
    if (n == "plaintext") {  // the rest of the page is text
      for (; i_ < s_.size(); ++i_) {
        if (s_[i_] == '<') out_ += "&lt;";
        else out_ += s_[i_];
      }
      return false;
    }
    CloseBefore(n);
    if (IsVoid(n)) {
      Emit(tag);
      return true;
    }
    if (open_.size() >= static_cast<size_t>(kMaxElementDepth)) {
      // Too deep: the innermost element is closed first, so that this one opens beside it.
      Tag close;
      close.end = true;
      close.name = open_.back();
      Emit(close);
      open_.pop_back();
    }
    Emit(tag);
    if (!IsRawText(n)) {
      open_.push_back(n);
      return true;
    }
    return RawText(n);
  }

  // The content of a raw-text element up to its end tag, which closes it.
  bool RawText(const std::string& n) {
    const bool script = n == "script";
    size_t end = s_.size();
    for (size_t k = s_.find("</", i_); k != std::string_view::npos; k = s_.find("</", k + 1)) {
      if (k + 2 + n.size() > s_.size()) break;
      bool same = true;
      for (size_t j = 0; j < n.size() && same; ++j) same = Lower(s_[k + 2 + j]) == n[j];
      const char after = At(k + 2 + n.size());
      if (same && (IsSpace(after) || after == '/' || after == '>')) {
        end = k;
        break;
      }
    }
    for (size_t k = i_; k < end; ++k) {
      const char c = s_[k];
      if (c != '<') out_ += c;
      else if (!script) out_ += "&lt;";
      else out_ += s_.compare(k, 4, "<!--") == 0 ? "<\\" : "<";
    }
    i_ = end;
    if (end == s_.size()) return false;
    Tag close;
    close.end = true;
    if (!ReadTag(close)) return false;
    Emit(close);
    return true;
  }

  bool EndTag() {
    Tag tag;
    tag.end = true;
    if (!ReadTag(tag)) return false;
    const std::string& n = tag.name;
    if (IsLeftOut(n)) return true;
    Emit(tag);
    if (open_.empty()) return true;
    if (Top() == n) {
      open_.pop_back();
      return true;
    }
    if (!ClosesThroughPlainBlocks(n)) return true;
    for (size_t k = open_.size(); k-- > 0;) {
      if (open_[k] == n) {
        open_.resize(k);
        return true;
      }
      if (!IsPlainBlock(open_[k])) return true;
    }
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string out_;
  std::vector<std::string> open_;
  bool seenHtml_ = false;
  bool seenBody_ = false;
};

}  // namespace

std::string BoundMarkup(std::string_view utf8) { return Bounder(utf8).Run(); }

}  // namespace pagehost
