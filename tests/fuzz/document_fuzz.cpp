// Fuzz entry point of the courseware document reader and of the drawing of what it reads. The bytes
// are a document file as the editor opens it. A document the reader takes is recomputed, then saved
// and read back: the saved document must be taken by its own reader and must save again line for
// line the same. Then it is drawn as the editor draws it, in its own projection and in the oblique
// and the isometric one: faces through the back buffer, the main view and the three side views,
// labels and text boxes as plain text.
// The bytes are also read as the stand-alone player reads them (no header check, the players'
// format): what the editor takes the player takes too, to the editor's lines without the
// description line; what the player takes, its writer writes, and that reads back to the same.
// Packaged behind a player stub, the bytes come out of the program file as the same lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "../support/documents.h"
#include "../support/stubs.h"
#include "document/appendix.h"
#include "fuzz_gui.h"
#include "document/document.h"
#include "model/engine.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/core/strings.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/canvas.h"
#include "view/display_commands.h"
#include "view/scene.h"

namespace {

using test_support::DocumentOf;
using test_support::NewEngine;

// Reports what went wrong, with the first line where `again` differs from `saved` when given.
[[noreturn]] void Fail(const char* what, const core::TStringList& saved, const core::TStringList* again) {
  std::fprintf(stderr, "document fuzz: %s\n", what);
  for (int i = 0; again && i < std::max(saved.Count(), again->Count()); ++i) {
    if (i < saved.Count() && i < again->Count() && saved[i] == (*again)[i]) continue;
    std::fprintf(stderr, "  line %d: saved \"%s\", read back and saved \"%s\"\n", i,
                 i < saved.Count() ? saved[i].c_str() : "(none)",
                 i < again->Count() ? (*again)[i].c_str() : "(none)");
    break;
  }
  std::abort();
}

// The editor's drawing surfaces: Image1 (800 x 600), the side views Image2..Image4 (180 x 180,
// their origins in the middle) and the face-filling back buffer (800 x 600).
struct Surfaces {
  static constexpr int kSide = 180;
  draw::TBitmap main{800, 600};
  draw::TBitmap side[3] = {draw::TBitmap(kSide, kSide), draw::TBitmap(kSide, kSide), draw::TBitmap(kSide, kSide)};
  draw::TBitmap565 buffer{800, 600};

  void AttachTo(model::Engine& e) {
    e.mainView = {&main, 800, 600};
    e.sideViewXY = {&side[0], kSide, kSide};
    e.sideViewXZ = {&side[1], kSide, kSide};
    e.sideViewYZ = {&side[2], kSide, kSide};
    e.backBuffer = &buffer;
    e.sideWidth = e.sideHeight = kSide;
    e.sideOriginX1 = e.sideOriginX2 = e.sideOriginX3 = kSide / 2;
    e.sideOriginY1 = e.sideOriginY2 = e.sideOriginY3 = kSide / 2;
  }
};

// The surfaces are kept from one input to the next; they go when the driver is done, with the GUI
// application (fuzz_gui.h).
std::unique_ptr<Surfaces> surfaces;
char programName[] = "fuzz_document";

void Draw(model::Engine& e) {
  fuzz_support::StartGui(programName);
  if (!surfaces) surfaces = std::make_unique<Surfaces>();
  surfaces->AttachTo(e);
  // As read and recomputed (the reader takes any projection number), then in each projection.
  view::ReDraw(e);
  for (int projection : {model::pjOblique, model::pjIsometric}) {
    view::SetProjection(e, projection);  // recomputes in that projection
    view::ReDraw(e);
  }
}

// `saved`, as a file holds it, read back by the reader of `format` into a fresh engine: the reader
// must take it, and it must save again line for line the same.
void CheckReadsBack(const core::TStringList& saved, bool checkHeader, const document::Format& format) {
  core::TStringList reopened;
  reopened.SetText(saved.Text());
  auto again = NewEngine(format.reset);
  if (!document::LoadDocument(*again, reopened, checkHeader, format))
    Fail("the saved document is refused by its own reader", saved, nullptr);
  const core::TStringList resaved = DocumentOf(*again, format);
  if (resaved != saved) Fail("the saved document reads back different", saved, &resaved);
}

// The player's reader on `file`, and its writer's output read back. `editors` is the editor's
// document of the same bytes, when the editor took them.
void CheckPlayerFormat(const core::TStringList& file, const core::TStringList* editors) {
  const document::Format& player = document::kPlayerFormat;
  auto p = NewEngine(player.reset);
  if (!document::LoadDocument(*p, file, false, player)) {
    if (editors) Fail("the player refuses what the editor takes", *editors, nullptr);
    return;
  }
  const core::TStringList saved = DocumentOf(*p, player);
  if (editors) {
    core::TStringList expected = *editors;
    expected.Lines().pop_back();  // the description line
    if (saved != expected) Fail("the player reads other than the editor", expected, &saved);
  }
  CheckReadsBack(saved, false, player);
}

// The bytes as the document of a packaged program: the same lines as the file, none when empty.
void CheckAppendix(std::string_view bytes, const core::TStringList& file) {
  static const std::string stub = test_support::TinyStub();
  core::TStringList lines;
  const document::AppendixRead read = document::AppendixLines(stub + std::string(bytes), lines);
  const document::AppendixRead expected = bytes.empty() ? document::AppendixRead::noDocument : document::AppendixRead::ok;
  if (read != expected || (read == document::AppendixRead::ok && lines != file))
    Fail("the packaged document comes out different", file, &lines);
}

}  // namespace

extern "C" void TavoFuzzerCleanup() {
  surfaces.reset();
  fuzz_support::StopGui();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  core::TStringList file;
  file.SetText(bytes);
  CheckAppendix(bytes, file);
  auto e = NewEngine();
  if (!document::LoadDocument(*e, file)) {
    CheckPlayerFormat(file, nullptr);
    return -1;
  }
  const core::TStringList editors = DocumentOf(*e);
  CheckPlayerFormat(file, &editors);
  model::RecalcModel(*e, 1);

  // The file the editor would write, read as the editor would open it.
  CheckReadsBack(DocumentOf(*e), true, {});

  Draw(*e);
  return 0;
}
