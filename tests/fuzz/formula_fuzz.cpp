// Fuzz entry point of the formula language and the typesetter. The bytes are one formula text as the
// formula editor joins it: spaces are removed, and every check runs quietly on the text with and
// without its spaces. No check may show a message when quiet, and the text without spaces must hold
// every other byte in order. Then the bytes are typeset as the stored text of a text box is at every
// redraw (rewritten, parsed, measured, painted on a picture and freed, unchecked), the tree is
// written back as text, and the piecewise expansion runs: none may crash, hang or grow without bound.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <memory>

#include "fuzz_gui.h"

#include "formula/box.h"
#include "formula/language.h"
#include "formula/parse.h"
#include "platform/draw/canvas.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "formula fuzz: %s\n", what);
  std::abort();
}

bool RunChecks(std::string_view text) {
  bool passes = formula::CheckBrackets(text, true);
  passes = formula::CheckFunctions(text, true) && passes;
  passes = formula::CheckCommas(text, true) && passes;
  passes = formula::CheckAfterBrackets(text, true) && passes;
  passes = formula::CheckDimensions(text, true) && passes;
  formula::IsNaturalNumberText(text, true);
  return passes;
}

// The picture is kept from one input to the next; it goes when the driver is done, with the GUI
// application (fuzz_gui.h).
std::unique_ptr<draw::TBitmap> picture;
char programName[] = "fuzz_formula";

}  // namespace

extern "C" void TavoFuzzerCleanup() {
  picture.reset();
  fuzz_support::StopGui();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string joined = formula::RemoveSpaces(text);
  std::string kept(text);
  std::erase(kept, ' ');
  if (joined != kept) Fail("RemoveSpaces removed more or less than the spaces");

  RunChecks(text);
  const bool passes = RunChecks(joined);

  fuzz_support::StartGui(programName);
  if (!picture) picture = std::make_unique<draw::TBitmap>(400, 300);
  static formula::Typesetter st;
  picture->Canvas().Font = {"宋体", 12, 0, draw::clBlack};
  formula::TypesetBox(st, picture->Canvas(), text, 20, 20, draw::clBlue);

  const std::string callForm = formula::ToPrefixForm(joined.substr(0, formula::kMaxFormulaBytes));
  formula::ParseReport report;
  std::unique_ptr<formula::TreeNode> root = formula::ParseFormula(callForm, &report);
  if (!root) Fail("ParseFormula gave no root");
  formula::LinkFormulaTree(root.get());
  formula::TreeToText("", root.get());
  formula::FreeFormulaTree(root);
  if (root) Fail("FreeFormulaTree left the root");
  formula::ExpandPiecewise(joined.substr(0, formula::kMaxFormulaBytes));
  return passes ? 0 : -1;
}
