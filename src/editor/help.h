// The help texts: "help.txt" beside the editor is made of blocks, each a "////" line, then its key
// (the long hint of a control or menu item, exactly as the hint reads), then the help lines up to
// the next "////" line or the end. Lines before the first "////" belong to no block.
#pragma once
#include <string>
#include <vector>

#include "platform/core/strings.h"

namespace editor {

// The maker's home page (访问软件主页; the VRML scene names it in its head).
inline constexpr const char* kHomePage = "https://tavo3d.example.org/";

// The first block whose key is `key`: the key line and its help lines. Empty when no block has
// that key (a "////" on the last line starts no block).
std::vector<std::string> FindHelpBlock(const core::TStringList& helpTexts, const std::string& key);

}  // namespace editor
