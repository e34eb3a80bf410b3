// Fuzz entry point of the courseware script interpreter. The bytes are the lines of a button's
// program (split at LF, a CR before it dropped; at most a program's line capacity), run in run mode
// over a small figure: points A B C D, the segment 线A, the plane 面A and the circle 圆A (both
// through A, B, C), free,
// string and attribute variables, the text box 辅A and the button 辅钮 that owns the program.
// Waits end: every message pass steps the animation, and every 50th pass stops it. A run that
// keeps waiting is ended by a budget of passes (see ScriptEngine), a run that never waits by the
// lowered statement bound and the time bound. The run must give 1 or 0, a failure must name this
// program and a line within it, and nesting and the animation channels must be back in bounds.
// The document lies in a private folder with a page, scripts, a desktop entry and a sub-folder
// beside it, so that 打开 goes through its path and content checks; every target handed to the
// opener must be a web or mail address or a document file inside that folder.
// Inputs whose run failed at the first line are not built on.
#include <stdlib.h>
#include <limits.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/logged_figure.h"
#include "behaviour/animation.h"
#include "behaviour/programs.h"
#include "model/engine.h"
#include "model/recalc.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace {

using model::Engine;

// An engine whose hooks reach no window, desktop or speaker, and whose waits always end.
class ScriptEngine : public Engine {
 public:
  static constexpr int kTicksPerPass = 3;
  static constexpr int kPassesPerWait = 50;
  // Waits reset the run's statement and time bounds, so a loop that waits on every pass would run
  // for ever: once this many passes have been made in one input, the statement bound drops to 0
  // and the run fails at its next statement.
  static constexpr int kPassBudget = 2000;
  int passes = 0;

  void ProcessMessages() override {
    ++passes;
    for (int i = 0; i < kTicksPerPass && animTimerEnabled; ++i) behaviour::AnimationTick(*this);
    if (passes % kPassesPerWait == 0) animTimerEnabled = false;
    if (passes >= kPassBudget) {
      animTimerEnabled = false;
      runStatementLimit = 0;
    }
  }
  void Message(const std::string&) override {}
  std::string DocumentPathHook() override { return documentPath; }
  void ShellOpenHook(const std::string& target) override { opens.push_back(target); }
  std::string documentPath;
  std::vector<std::string> opens;
  void BeepHook() override {}
  void RedrawHook() override {}
  void StopRunHook() override {}
  void EndRecording() override { recording = 0; }
};

constexpr const char* kProgramName = "程序1";

// The document's folder, made once: the document, a page, a script with its execute bit, a script
// with neither extension nor execute bit, a desktop entry whose name ends in a dot, a sub-folder
// with a text in it.
const std::string& DocumentFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tavo-script-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    // The folder as the path check resolves it, so that its answers compare with it.
    char real[PATH_MAX];
    if (!realpath(pattern, real)) std::abort();
    const std::string dir = core::FromNativePath(real);
    core::WriteFileReplacing(core::JoinPath(dir, "课件.qv3"), "");
    core::WriteFileReplacing(core::JoinPath(dir, "page.htm"), "<p>");
    core::WriteFileReplacing(core::JoinPath(dir, "run.sh"), "#!/bin/sh\n");
    chmod(core::ToNativePath(core::JoinPath(dir, "run.sh")).c_str(), 0755);
    core::WriteFileReplacing(core::JoinPath(dir, "tool"), "#!/bin/sh\n");
    core::WriteFileReplacing(core::JoinPath(dir, "l.desktop."), "[Desktop Entry]\nType=Application\nExec=true\n");
    core::CreateFolder(core::JoinPath(dir, "sub"));
    core::WriteFileReplacing(core::JoinPath(dir, "sub/a.txt"), "a");
    return dir;
  }();
  return folder;
}

std::unique_ptr<ScriptEngine> NewEngine() {
  auto e = std::make_unique<ScriptEngine>();
  e->CreateFixedObjects();
  model::testing::LoggedFigure fig(*e);
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 3, 4, 0);
  fig.Point("C", 1, 0, 2);
  fig.Point("D", 6, 8, 0);
  fig.Line("线A", "A", "B");
  // Plane and circle on three points of no one line (A, B and D would be collinear), so both are
  // defined and animations along them step.
  fig.Face("面A", {"A", "B", "C"});
  fig.Circle("圆A", "A", "B", "C");
  fig.Variable("t", model::vsFree, "0");
  fig.Variable("i", model::vsFree, "0");
  fig.Variable("a", model::vsFree, "2");
  e->vars.items[fig.Variable("s", model::vsFree, "x")].valueType = model::vtString;
  fig.PointAttribute("ax", "A", "x");
  fig.PointAttribute("av", "B", "v");
  fig.TextBox("辅A", model::FindBl(*e, "a"));
  const int st = fig.Variable("st", model::vsAttribute);
  e->vars.items[st].obj1Type = model::otDevice;
  e->vars.items[st].obj1Name = "辅A";
  e->vars.items[st].attribute = "t";
  e->vars.items[st].valueType = model::vtString;
  for (int i = 0; i < e->vars.count; ++i) e->vars.items[i].valid = 1;
  Engine::fxbl& button = fig.TextBox("辅钮", -1);
  button.kind = model::dkButton;
  button.text = "运行";
  button.programName = kProgramName;
  model::RecalcModel(*e, 1);

  e->cxPool[0] = std::make_unique<Engine::cx>();
  e->cxPool[0]->name = kProgramName;
  e->cxPool[0]->deviceName = button.name;
  e->cxCount = 1;
  e->runState = 1;
  e->runStatementLimit = 20000;
  e->documentPath = core::JoinPath(DocumentFolder(), "课件.qv3");
  return e;
}

[[noreturn]] void Fail(const char* what, int result, const Engine& e) {
  std::fprintf(stderr, "script fuzz: %s (result %d, error line %d, error program %d)\n", what, result,
               e.runErrorLine, e.runErrorProgram);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto e = NewEngine();
  Engine::cx& program = *e->cxPool[0];
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty() && program.textLineCount < model::kProgramLineCapacity) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    program.lines[program.textLineCount++] = std::string(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  const int lines = program.textLineCount;

  e->runErrorLine = -1;
  e->runErrorProgram = -1;
  const int result = behaviour::RunCx(*e, 0);
  if (result != 0 && result != 1) Fail("RunCx gave a result other than 0 and 1", result, *e);
  if (result == 0 && (e->runErrorLine < 0 || e->runErrorLine > lines))
    Fail("a failed run names a line outside its program", result, *e);
  if (result == 0 && e->runErrorProgram != 0) Fail("a failed run names another program", result, *e);
  if (e->runDepth != 0) Fail("the run depth is not back at 0", result, *e);
  if (e->animCount < 0 || e->animCount > Engine::kAnimChannelCapacity)
    Fail("the animation channel count is out of bounds", result, *e);
  const std::string inside = DocumentFolder() + "/";
  for (const std::string& target : e->opens) {
    const std::string_view t = target;
    if (!t.starts_with("http:") && !t.starts_with("https:") && !t.starts_with("mailto:") &&
        (!t.starts_with(inside) || t.ends_with(".sh") || t.ends_with("/tool") || t.ends_with(".desktop.")))
      Fail("打开 handed on a target outside the document's folder or a program", result, *e);
  }
  e->FreeFixedObjects();
  // A run that failed at its first line ran nothing worth building on.
  return result == 0 && e->runErrorLine == 0 ? -1 : 0;
}
