#include "utilities/pagehost/page_reader.h"

#include <gumbo.h>
#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/core/gbk.h"
#include "utilities/pagehost/page_bounds.h"

namespace pagehost {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Elements nested deeper than this are left unread. The bounding pass keeps the parser's tree far
// shallower; this only guards the walks' stack.
constexpr int kMaxDepth = 4 * kMaxElementDepth;

// The text of the node and its descendants, blanks kept; SCRIPT, STYLE and OBJECT say nothing.
void AppendText(const GumboNode* node, std::string& out, int depth = 0) {
  if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
    out += node->v.text.text;
    return;
  }
  if (node->type != GUMBO_NODE_ELEMENT || depth > kMaxDepth) return;
  const GumboTag tag = node->v.element.tag;
  if (tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_OBJECT) return;
  const GumboVector& children = node->v.element.children;
  for (unsigned i = 0; i < children.length; ++i)
    AppendText(static_cast<const GumboNode*>(children.data[i]), out, depth + 1);
}

// Runs of blanks become one blank; none at either end.
std::string Collapse(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// The parser works in UTF-8; what the page host keeps is GBK.
std::string TextOf(const GumboNode* node) {
  std::string utf8;
  AppendText(node, utf8);
  return core::Utf8ToGbk(Collapse(utf8));
}

std::string Attribute(const GumboNode* node, const char* name) {
  const GumboAttribute* a = gumbo_get_attribute(&node->v.element.attributes, name);
  return a != nullptr ? std::string(a->value) : std::string();
}

// A size attribute: its leading digits (after blanks) as pixels, at most 10000; 0 when none.
int Pixels(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min(10000, value * 10 + (text[i] - '0'));
  return value;
}

bool IsTextBlock(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
    case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6:
    case GUMBO_TAG_P:
      return true;
    default:
      return false;
  }
}

class Walker {
 public:
  explicit Walker(Page& page) : page_(page) {}

  void Walk(const GumboNode* node, int depth = 0) {
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) return;
    if (depth > kMaxDepth) return;
    const GumboVector& children =
        node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    if (node->type == GUMBO_NODE_ELEMENT) {
      const GumboTag tag = node->v.element.tag;
      if (tag == GUMBO_TAG_TITLE) {
        if (page_.title.empty()) page_.title = TextOfChildren(node);
        return;
      }
      if (tag == GUMBO_TAG_SCRIPT) {
        std::string utf8;
        for (unsigned i = 0; i < children.length; ++i) {
          const auto* child = static_cast<const GumboNode*>(children.data[i]);
          if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) utf8 += child->v.text.text;
        }
        for (ScriptAssignment& a : ReadScriptAssignments(core::Utf8ToGbk(utf8))) page_.assignments.push_back(std::move(a));
        return;
      }
      if (tag == GUMBO_TAG_OBJECT) {
        ReadObject(node, depth);
        return;
      }
      if (IsTextBlock(tag)) {
        std::string text = TextOf(node);
        if (!text.empty()) page_.texts.push_back(std::move(text));
      }
    }
    for (unsigned i = 0; i < children.length; ++i) Walk(static_cast<const GumboNode*>(children.data[i]), depth + 1);
  }

 private:
  static std::string TextOfChildren(const GumboNode* node) {
    std::string utf8;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) AppendText(static_cast<const GumboNode*>(children.data[i]), utf8);
    return core::Utf8ToGbk(Collapse(utf8));
  }

  void ReadObject(const GumboNode* node, int depth) {
    PageObject object;
    object.id = core::Utf8ToGbk(Attribute(node, "id"));
    object.classId = ClassIdOf(Attribute(node, "classid"));
    object.width = Pixels(Attribute(node, "width"));
    object.height = Pixels(Attribute(node, "height"));
    object.textsBefore = page_.texts.size();
    CollectParams(node, object.params, depth);
    page_.objects.push_back(std::move(object));
  }

  // The PARAM elements inside the object (not those of an object nested in it).
  static void CollectParams(const GumboNode* node, std::vector<PageParam>& params, int depth) {
    if (depth > kMaxDepth) return;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
      const auto* child = static_cast<const GumboNode*>(children.data[i]);
      if (child->type != GUMBO_NODE_ELEMENT) continue;
      if (child->v.element.tag == GUMBO_TAG_PARAM) {
        params.push_back({core::Utf8ToGbk(Attribute(child, "name")), core::Utf8ToGbk(Attribute(child, "value"))});
      } else if (child->v.element.tag != GUMBO_TAG_OBJECT) {
        CollectParams(child, params, depth + 1);
      }
    }
  }

  Page& page_;
};

// ---- Scripts -------------------------------------------------------------------------------------

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// Reads one statement's tokens from a cursor.
class Statement {
 public:
  explicit Statement(std::string_view text) : s_(text) {}

  void SkipBlanks() {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
  }
  bool Name(std::string& out) {
    SkipBlanks();
    if (i_ >= s_.size() || !IsNameStart(s_[i_])) return false;
    const size_t start = i_;
    while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
    out.assign(s_.substr(start, i_ - start));
    return true;
  }
  bool Char(char c) {
    SkipBlanks();
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  // A quoted text ('"' or '\''), its escapes resolved; whole GBK characters are walked.
  bool Quoted(std::string& out) {
    SkipBlanks();
    if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return false;
    const char quote = s_[i_++];
    out.clear();
    while (i_ < s_.size()) {
      const size_t n = core::GbkCharLength(s_, i_);
      if (n == 1 && s_[i_] == quote) {
        ++i_;
        return true;
      }
      if (n == 1 && s_[i_] == '\\' && i_ + 1 < s_.size()) {
        const size_t m = core::GbkCharLength(s_, i_ + 1);
        const char e = s_[i_ + 1];
        if (m == 1 && e == 'n') out += '\n';
        else if (m == 1 && e == 't') out += '\t';
        else if (m == 1 && e == 'r') out += '\r';
        else out.append(s_.substr(i_ + 1, m));
        i_ += 1 + m;
        continue;
      }
      out.append(s_.substr(i_, n));
      i_ += n;
    }
    return false;
  }
  bool AtEnd() {
    SkipBlanks();
    return i_ >= s_.size();
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

std::optional<ScriptAssignment> ReadStatement(std::string_view text) {
  Statement st(text);
  ScriptAssignment a;
  if (!st.Name(a.target) || !st.Char('.') || !st.Name(a.property) || !st.Char('=')) return std::nullopt;
  std::string first;
  if (st.Name(first)) {
    std::string second;
    if (first != "location" || !st.Char('.') || !st.Name(second) || second != "href") return std::nullopt;
    a.pageAddress = true;
  } else if (!st.Quoted(a.text)) {
    return std::nullopt;
  }
  if (!st.AtEnd()) return std::nullopt;
  return a;
}

}  // namespace

std::vector<ScriptAssignment> ReadScriptAssignments(std::string_view script) {
  std::vector<ScriptAssignment> out;
  std::string statement;
  auto finish = [&] {
    if (auto a = ReadStatement(statement)) out.push_back(std::move(*a));
    statement.clear();
  };
  char quote = 0;
  for (size_t i = 0; i < script.size();) {
    const size_t n = core::GbkCharLength(script, i);
    const char c = script[i];
    if (n == 2) {
      statement.append(script.substr(i, 2));
    } else if (quote != 0) {
      statement += c;
      if (c == '\\' && i + 1 < script.size()) {
        const size_t m = core::GbkCharLength(script, i + 1);
        statement.append(script.substr(i + 1, m));
        i += 1 + m;
        continue;
      }
      if (c == quote) quote = 0;
      if (c == '\n') {  // a text does not run past its line
        quote = 0;
        finish();
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      statement += c;
    } else if (c == ';' || c == '\n' || c == '\r') {
      finish();
    } else if (c == '/' && i + 1 < script.size() && script[i + 1] == '/') {
      while (i < script.size() && script[i] != '\n') ++i;  // a comment to the line's end
      continue;
    } else if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
      const size_t end = script.find("*/", i + 2);
      i = end == std::string_view::npos ? script.size() : end + 2;
      continue;
    } else {
      statement += c;
    }
    i += n;
  }
  finish();
  return out;
}

std::optional<com::GUID> ClassIdOf(std::string_view attribute) {
  std::string_view text = attribute;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  constexpr std::string_view kPrefix = "clsid:";
  if (text.size() < kPrefix.size()) return std::nullopt;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPrefix[i]) return std::nullopt;
  }
  text.remove_prefix(kPrefix.size());
  if (!text.empty() && text.front() == '{') return com::ParseGuid(text);
  return com::ParseGuid("{" + std::string(text) + "}");
}

namespace {

// The parser's memory: every block it asks for is counted and linked, so that a page that would need
// more than the parse memory limit at once, or an allocation that fails, ends the parse at once (the parser
// itself would go on with a null block) and every block is freed.
std::atomic<size_t> parseMemoryLimit{size_t{256} << 20};

// Each block carries the links of the list of live blocks ahead of the parser's bytes.
struct alignas(alignof(std::max_align_t)) BlockHeader {
  BlockHeader* prev;
  BlockHeader* next;
};

struct ParseArena {
  BlockHeader* blocks = nullptr;
  size_t live = 0;  // bytes held, as the allocator gave them
  std::jmp_buf escape;

  void FreeAll() {
    while (blocks != nullptr) {
      BlockHeader* next = blocks->next;
      std::free(blocks);
      blocks = next;
    }
    live = 0;
  }
};

void* ArenaAllocate(void* userdata, size_t size) {
  auto* arena = static_cast<ParseArena*>(userdata);
  const size_t limit = parseMemoryLimit.load(std::memory_order_relaxed);
  void* raw = arena->live <= limit && size <= limit - arena->live ? std::malloc(sizeof(BlockHeader) + size) : nullptr;
  if (raw == nullptr) std::longjmp(arena->escape, 1);
  auto* block = static_cast<BlockHeader*>(raw);
  *block = {nullptr, arena->blocks};
  if (arena->blocks != nullptr) arena->blocks->prev = block;
  arena->blocks = block;
  arena->live += malloc_usable_size(raw);
  return block + 1;
}

void ArenaFree(void* userdata, void* pointer) {
  if (pointer == nullptr) return;
  auto* arena = static_cast<ParseArena*>(userdata);
  BlockHeader* block = static_cast<BlockHeader*>(pointer) - 1;
  if (block->prev != nullptr) block->prev->next = block->next;
  else arena->blocks = block->next;
  if (block->next != nullptr) block->next->prev = block->prev;
  arena->live -= malloc_usable_size(block);
  std::free(block);
}

GumboOptions ArenaOptions(ParseArena& arena) {
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = ArenaAllocate;
  options.deallocator = ArenaFree;
  options.userdata = &arena;
  options.max_errors = 0;  // the reader never looks at parse errors; each would copy the open elements
  return options;
}

// The tree of the markup, or null when the parser ran out of memory. Nothing here has a destructor:
// the way out of the parser on a failed allocation jumps over the parser's own frames.
GumboOutput* ParseInArena(const GumboOptions& options, ParseArena& arena, const char* markup, size_t size) {
  if (setjmp(arena.escape) != 0) return nullptr;
  return gumbo_parse_with_options(&options, markup, size);
}

struct ParseJob {
  std::string_view bytes;
  Page page;
};

void* Parse(void* argument) {
  auto* job = static_cast<ParseJob*>(argument);
  ParseArena arena;
  const GumboOptions options = ArenaOptions(arena);
  // Out of memory: nothing of the page is kept, and the page says it was refused.
  auto refuse = [&] {
    arena.FreeAll();
    job->page = Page{};
    job->page.refused = true;
  };
  try {
    const std::string markup = BoundMarkup(core::GbkToUtf8(job->bytes));
    GumboOutput* output = ParseInArena(options, arena, markup.data(), markup.size());
    if (output == nullptr) {
      refuse();
      return nullptr;
    }
    Walker(job->page).Walk(output->document);
    gumbo_destroy_output(&options, output);
  } catch (const std::bad_alloc&) {
    refuse();
  }
  return nullptr;
}

}  // namespace

size_t ParseMemoryLimit() { return parseMemoryLimit.load(); }
void SetParseMemoryLimit(size_t bytes) { parseMemoryLimit.store(bytes); }

Page ReadPage(std::string_view bytes) {
  ParseJob job{bytes.substr(0, kMaxPageBytes), {}};
  // The walks over the tree recurse as deep as its elements nest (bounded above): they run on a
  // thread of their own with room for that.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, size_t{16} << 20);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, Parse, &job) == 0) {
    pthread_join(thread, nullptr);
  } else {
    job.page.refused = true;
  }
  pthread_attr_destroy(&attributes);
  return std::move(job.page);
}

}  // namespace pagehost
