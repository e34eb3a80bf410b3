#include "behaviour/programs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <type_traits>

#include "behaviour/evaluator.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "platform/core/files.h"
#include "platform/core/numtext.h"
#include "platform/core/pixels.h"
#include "platform/filetypes/filetypes.h"

namespace behaviour {

namespace {

using model::Engine;

constexpr size_t kMaxLineLength = 99;  // bytes of a line once its blanks are removed

std::string RemoveBlanks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line)
    if (c != ' ') out += c;
  return out;
}

// Leading and trailing blanks and control characters dropped; inner ones kept.
std::string_view Trimmed(std::string_view s) {
  auto loose = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && loose(s.front())) s.remove_prefix(1);
  while (!s.empty() && loose(s.back())) s.remove_suffix(1);
  return s;
}

// The text of `s` up to the first `stop`, or all of it; `rest` gets what follows the stop.
std::string_view UpTo(std::string_view s, char stop, std::string_view* rest = nullptr) {
  const size_t at = s.find(stop);
  if (rest) *rest = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
  return s.substr(0, at);
}

// 隐藏 and 显示: the kind of the object by how its name begins.
int KindByName(std::string_view name) {
  if (name.starts_with("线")) return model::otLine;
  if (name.starts_with("旋转体") || name.starts_with("圆台")) return model::otSolid;
  if (name.starts_with("圆")) return model::otCircle;
  if (name.starts_with("面")) return model::otPlane;
  if (name.starts_with("球")) return model::otSphere;
  if (name.starts_with("辅")) return model::otDevice;
  return model::otPoint;
}

model::Point3 PointAt(const Engine& e, int slot) {
  const Engine::dot& d = *e.dotPool[static_cast<size_t>(slot)];
  return {d.x, d.y, d.z};
}

// One run: its program, the line it has reached, the simultaneous mode and the runaway counts.
class Run {
 public:
  Run(Engine& e, int index) : e_(e), index_(index), generation_(e.runGeneration) {
    if (index >= 0 && index < e.cxCount && index < model::kTableSize)
      if (const Engine::cx* p = e.cxPool[static_cast<size_t>(index)].get()) serial_ = p->serial.value;
    RestartRunawayCounts();
  }

  int Execute() {
    e_.animDone = 0;
    while (serial_ != 0 && !Lost() && line_ < LineCount()) {
      if (++statements_ > e_.runStatementLimit ||
          e_.NowMs() - waitEnded_ > static_cast<uint64_t>(std::max(e_.runTimeLimitMs, 0))) {
        // The window says which run was stopped, so a teacher finds the loop.
        e_.ShowStatus("程序" + Program().name + "第" + std::to_string(line_ + 1) + "行运行过久，已停止");
        return Fail(line_);
      }
      const std::string l = RemoveBlanks(Program().lines[static_cast<size_t>(line_)]);
      if (l.size() > kMaxLineLength) return Fail(line_);
      const int next = Statement(l);
      if (next == kFailed) return 0;
      line_ = next;
    }
    // A run whose window closed, whose run mode or document ended, or whose program was deleted
    // while it waited ends here, touching nothing more.
    if (Lost()) return 1;
    if (e_.recording == 1 && e_.animDone == 1) e_.EndRecording();
    model::RecalcModel(e_, 1);
    return 1;
  }

 private:
  static constexpr int kFailed = -1;

  // The run has lost what it ran on since it began: the window is closing, 停止 or a reset or a
  // document hand-over came, or its program record is gone from the table.
  bool Lost() { return e_.abandonRuns || e_.runGeneration != generation_ || (serial_ != 0 && !Locate()); }

  // Finds the program record by its serial; index_ follows it to another slot (a program before
  // it was deleted).
  bool Locate() {
    auto holds = [this](int i) {
      if (i < 0 || i >= std::min(e_.cxCount, model::kTableSize)) return false;
      const Engine::cx* p = e_.cxPool[static_cast<size_t>(i)].get();
      return p && p->serial.value == serial_;
    };
    if (holds(index_)) return true;
    for (int i = 0; i < std::min(e_.cxCount, model::kTableSize); ++i)
      if (holds(i)) {
        index_ = i;
        return true;
      }
    return false;
  }
  const Engine::cx& Program() const { return *e_.cxPool[static_cast<size_t>(index_)]; }
  int LineCount() const { return std::clamp(Program().textLineCount, 0, model::kProgramLineCapacity); }

  int Fail(int line) {
    e_.runErrorLine = line;
    e_.runErrorProgram = index_;
    return kFailed;
  }

  void RestartRunawayCounts() {
    statements_ = 0;
    waitEnded_ = e_.NowMs();
  }

  // Lets the program handle its messages while Timer2 runs; the runaway counts start afresh when
  // the wait handled any.
  void Wait() {
    if (!e_.animTimerEnabled) return;
    while (e_.animTimerEnabled && !e_.abandonRuns && e_.runGeneration == generation_) e_.ProcessMessages();
    RestartRunawayCounts();
  }

  // Executes the blank-free line `l`; the next line to run, or kFailed.
  int Statement(const std::string& l) {
    const int next = line_ + 1;
    const std::string_view s = l;
    if (s.starts_with("判断") || s.starts_with("循环")) return Block(s);
    if (s.starts_with("结束判断")) return next;
    if (s.starts_with("结束循环")) return LoopBack(s);
    if (s.starts_with("//") || s.starts_with("注释")) return next;
    if (s.starts_with("打开")) return Open(s) ? next : Fail(line_);
    if (s.starts_with("简单发声")) {
      e_.BeepHook();
      return next;
    }
    if (s.starts_with("暂停时钟")) {
      if (e_.runState > 0) e_.PauseClockHook();
      return next;
    }
    if (s.starts_with("启动时钟")) {
      e_.StartClockHook();
      return next;
    }
    if (s.starts_with("停止时钟")) {
      if (e_.runState > 0) e_.StopClockHook();
      return next;
    }
    if (s.starts_with("关闭")) {
      e_.CloseHook();  // each program says when 关闭 acts
      return next;
    }
    if (s.starts_with("同时动")) {
      simultaneous_ = true;
      return next;
    }
    if (s.starts_with("组合")) {
      Wait();
      return next;
    }
    if (s.starts_with("同步移动")) return next;
    if (s.starts_with("恢复原状")) {
      if (e_.runState > 0) e_.RestoreHook();
      return next;
    }
    if (s.starts_with("停止")) {
      if (e_.runState > 0) e_.StopRunHook();
      return next;
    }
    if (s.starts_with("字符串赋值")) return StringAssignment(s.substr(std::string_view("字符串赋值").size())) ? next : Fail(line_);
    if (s.starts_with("隐藏")) return ShowObject(s.substr(std::string_view("隐藏").size()), 0) ? next : Fail(line_);
    if (s.starts_with("显示")) return ShowObject(s.substr(std::string_view("显示").size()), 1) ? next : Fail(line_);
    if (s.starts_with("移动")) return Move(s.substr(std::string_view("移动").size())) ? next : Fail(line_);
    if (s.starts_with("动画")) return Animate(s.substr(std::string_view("动画").size())) ? next : Fail(line_);
    if (!s.empty()) return RunAssignment(e_, s) ? next : Fail(line_);
    return next;
  }

  // 判断 and 循环 headers: label ":" any text "(" condition ")" any text.
  int Block(std::string_view s) {
    const size_t colon = s.find(':');
    if (colon == std::string_view::npos) return Fail(line_);
    const size_t open = s.find('(', colon + 1);
    const size_t close = s.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return Fail(line_);
    const int r = model::EvalCondition(e_, s.substr(open + 1, close - open - 1));
    if (r < 0) return Fail(line_);
    if (r == 1) return line_ + 1;
    // False: on after the block's end line, found by its text with only its ends trimmed.
    const std::string marker = "结束" + std::string(s.substr(0, colon));
    const int count = LineCount();
    for (int i = line_; i < count; ++i)
      if (Trimmed(Program().lines[static_cast<size_t>(i)]).starts_with(marker)) return i + 1;
    return Fail(count);
  }

  // 结束循环 tag: back to the nearest line above that begins with "循环" tag as stored, else line 0.
  int LoopBack(std::string_view s) {
    const std::string_view header = s.substr(std::string_view("结束").size());
    for (int i = line_; i >= 0; --i)
      if (std::string_view(Program().lines[static_cast<size_t>(i)]).starts_with(header)) return i;
    return 0;
  }

  // 打开(name): only an address, or a file that the checked rule allows and whose content is a
  // document, reaches the opener, and at most one a second from the window, over all its runs (a
  // loop of 打开, or a clock program that opens at every tick, would flood the desktop). A refused
  // or skipped open opens nothing and the run goes on.
  bool Open(std::string_view s) {
    std::string_view args = s.substr(std::string_view("打开").size());
    if (!args.starts_with("(")) return false;
    args.remove_prefix(1);
    const size_t close = args.find(')');
    if (close == std::string_view::npos) return false;
    OpenChecked(e_, args.substr(0, close));
    return true;
  }

  bool StringAssignment(std::string_view args) {
    if (args.starts_with("(")) args.remove_prefix(1);
    std::string_view rest;
    const std::string_view name = UpTo(args, ',', &rest);
    const std::string_view text = UpTo(rest, ')');
    const int k = model::FindBl(e_, name);
    if (k < 0) return false;
    Engine::bl& v = e_.vars.items[static_cast<size_t>(k)];
    if (v.valueType == model::vtString) {
      v.value = std::string(text);
      if (v.source == model::vsAttribute && v.obj1Type == model::otDevice) {
        const int d = model::FindFxbl(e_, v.obj1Name);
        if (d >= 0) e_.fxblPool[static_cast<size_t>(d)]->text = v.value;
      }
    }
    e_.RedrawHook();
    return true;
  }

  bool ShowObject(std::string_view args, int visible) {
    if (args.starts_with("(")) {
      const std::string_view name = UpTo(args.substr(1), ')');
      const int type = KindByName(name);
      const int slot = model::FindOfType(e_, type, name);
      if (slot < 0) return false;
      model::WithRecord(e_, type, slot, [visible](auto* r) {
        if (r) r->visible = visible;
      });
    }
    e_.RedrawHook();
    return true;
  }

  // The next channel: a fill while Timer2 is off starts the table afresh; one while an animation
  // runs (a simultaneous block, or a nested run) is added after the others. Null when all 100 are
  // in use.
  Engine::AnimChannel* NextChannel() {
    const int c = e_.animTimerEnabled ? std::max(e_.animCount, 0) : 0;
    if (c >= Engine::kAnimChannelCapacity) return nullptr;
    e_.animCount = c + 1;
    Engine::AnimChannel& ch = e_.animChannels[static_cast<size_t>(c)];
    const float angle = ch.angle;  // a point of no known start keeps the slot's angle
    ch = Engine::AnimChannel{};
    ch.angle = angle;
    return &ch;
  }

  // Starts the animation timer; outside simultaneous mode the statement waits for it.
  void StartChannels() {
    e_.animTicks = 0;
    e_.animTimerEnabled = true;
    if (!simultaneous_) Wait();
  }

  // 移动(point,target,speed)
  bool Move(std::string_view args) {
    if (args.starts_with("(")) args.remove_prefix(1);
    std::string_view rest;
    const std::string_view pointName = UpTo(args, ',', &rest);
    const std::string_view targetName = UpTo(rest, ',', &rest);
    const std::string_view speedText = UpTo(rest, ')');
    const int p = model::FindDot(e_, pointName);
    const int t = model::FindDot(e_, targetName);
    int32_t speed = 0;
    if (p < 0 || t < 0 || !core::ParseInt(speedText, speed)) return false;
    const model::Point3 from = PointAt(e_, p), to = PointAt(e_, t);
    const float d = model::PointDistance(from, to);
    if (d <= 0.00001f) return true;
    if (simultaneous_) {
      // All points of a simultaneous block arrive together: speeds in proportion to distances.
      if (referenceDistance_ <= 0) {
        referenceSpeed_ = speed;
        referenceDistance_ = d;
      } else {
        speed = core::TruncToInt(double(referenceSpeed_) * d / referenceDistance_);
        if (speed == 0) speed = 1;
      }
    }
    Engine::AnimChannel* ch = NextChannel();
    if (!ch) return false;
    ch->kind = 1;
    ch->point = p;
    ch->target = t;
    ch->speed = float(speed);
    ch->dirX = (to.x - from.x) / d;
    ch->dirY = (to.y - from.y) / d;
    ch->dirZ = (to.z - from.z) / d;
    StartChannels();
    return true;
  }

  // 动画(point,carrier,speed,mode)
  bool Animate(std::string_view args) {
    e_.animPaused = 0;
    if (!args.starts_with("(")) return false;
    args.remove_prefix(1);
    const size_t close = args.find(')');
    if (close == std::string_view::npos) return false;
    args = args.substr(0, close);
    std::string_view rest;
    const std::string_view pointName = UpTo(args, ',', &rest);
    if (rest.data() == nullptr) return false;
    const std::string_view carrierName = UpTo(rest, ',', &rest);
    if (rest.data() == nullptr) return false;
    const std::string_view speedText = UpTo(rest, ',', &rest);
    if (rest.data() == nullptr) return false;
    const std::string_view mode = rest;

    const int p = model::FindDot(e_, pointName);
    if (p < 0) return false;
    int carrierType = 0, carrier = -1;
    float dir[3] = {0, 0, 0};
    if (carrierName.starts_with("线") || carrierName.starts_with("坐标轴")) {
      carrierType = model::otLine;
      carrier = model::FindLine(e_, carrierName);
      if (carrier < 0) return false;
      const Engine::line& l = *e_.linePool[static_cast<size_t>(carrier)];
      model::Point3 a{l.x1, l.y1, l.z1}, b{l.x2, l.y2, l.z2};
      if (l.end1Name != "自动" || l.end2Name != "自动") {
        const int p1 = model::FindDot(e_, l.end1Name), p2 = model::FindDot(e_, l.end2Name);
        if (p1 < 0 || p2 < 0) return false;
        a = PointAt(e_, p1);
        b = PointAt(e_, p2);
      }
      const float len = model::PointDistance(a, b);
      if (!(len > 0)) return false;
      dir[0] = (b.x - a.x) / len;
      dir[1] = (b.y - a.y) / len;
      dir[2] = (b.z - a.z) / len;
    } else if (carrierName.starts_with("面")) {
      carrierType = model::otPlane;
      carrier = model::FindMian(e_, carrierName);
    } else if (carrierName.starts_with("圆")) {
      carrierType = model::otCircle;
      carrier = model::FindYuan(e_, carrierName);
    }
    if (carrier < 0) return false;
    int32_t speed = 0;
    if (!core::ParseInt(speedText, speed)) return false;

    Engine::AnimChannel* ch = NextChannel();
    if (!ch) return false;
    ch->kind = 3;
    ch->point = p;
    ch->carrierType = carrierType;
    ch->carrier = carrier;
    ch->speed = float(speed);
    ch->mode = std::string(mode);
    ch->dirX = dir[0];
    ch->dirY = dir[1];
    ch->dirZ = dir[2];
    const Engine::dot& d = *e_.dotPool[static_cast<size_t>(p)];
    if (d.derivation == model::pdFree) {
      ch->angle = mode == "一次" && speed < 0 ? float(2 * std::numbers::pi) : 0.0f;
    } else if (d.parent1Type == model::otLine) {
      ch->angle = d.position;
    } else if (d.parent1Type == model::otCircle) {
      const int c = model::FindYuan(e_, d.parent1Name);
      if (c >= 0) {
        const int n = e_.yuanPool[static_cast<size_t>(c)]->polyCount;
        ch->angle = n != 0 ? float(d.position * 2 * std::numbers::pi / n) : 0.0f;
      }
    }
    if (!simultaneous_) {
      e_.selCount = 1;
      e_.selList[0] = {model::otPoint, p};
    }
    StartChannels();
    return true;
  }

  Engine& e_;
  int index_;                  // the program's slot, kept up to date by Locate()
  const uint64_t generation_;  // the engine's runGeneration when the run began
  uint64_t serial_ = 0;        // the program record's serial; 0 when the index named none
  int line_ = 0;
  bool simultaneous_ = false;
  int referenceSpeed_ = 0;
  float referenceDistance_ = 0;
  int statements_ = 0;
  uint64_t waitEnded_ = 0;
};

}  // namespace

bool OpenChecked(model::Engine& e, std::string_view name) {
  const std::string target = core::CheckedOpenTarget(name, e.DocumentPathHook());
  if (target.empty() || !(core::IsOpenAddress(target) || filetypes::IsOpenableDocument(target))) return false;
  const uint64_t now = e.NowMs();
  if (e.shellOpened && now - e.lastShellOpenMs < Engine::kShellOpenIntervalMs) return false;
  e.shellOpened = true;
  e.lastShellOpenMs = now;
  e.ShellOpenHook(target);
  return true;
}

bool SplitAssignment(const model::Engine& e, Assignment& a) {
  const size_t eq = a.statement.find('=');
  a.target = a.statement.substr(0, eq);
  a.expression = eq == std::string::npos ? std::string() : a.statement.substr(eq + 1);
  a.variable = model::FindBl(e, a.target);
  return a.variable >= 0;
}

bool RunAssignment(model::Engine& e, std::string_view statement) {
  Assignment a;
  a.statement = std::string(statement);
  if (!SplitAssignment(e, a) || a.statement.find('=') == std::string::npos) return false;
  float value = 0;
  const int r = model::EvalExpr(e, a.expression, value);
  if (r == 0) return false;
  Engine::bl& v = e.vars.items[static_cast<size_t>(a.variable)];
  if (v.source == model::vsMeasure || v.source == model::vsCalculation) return true;
  if (r == 1) {
    v.valid = 1;
    v.value = core::FormatReal(value);
  } else {
    v.valid = 0;
  }
  if (v.source != model::vsAttribute) return true;

  const int slot = model::FindOfType(e, v.obj1Type, v.obj1Name);
  if (slot < 0) return true;
  model::WithRecord(e, v.obj1Type, slot, [&](auto* rec) {
    if (!rec) return;
    if (v.valid == 0) {
      rec->defined = 0;
      return;
    }
    rec->defined = 1;
    using Record = std::remove_pointer_t<decltype(rec)>;
    if (v.attribute == "v") {
      rec->visible = core::TruncToInt(value);
    } else if constexpr (std::is_same_v<Record, Engine::dot>) {
      float* coord = v.attribute == "x" ? &rec->x : v.attribute == "y" ? &rec->y : v.attribute == "z" ? &rec->z : nullptr;
      if (coord) {
        *coord = value;
        rec->position = 10000;
      }
    } else if constexpr (std::is_same_v<Record, Engine::fxbl>) {
      if (v.attribute == "t") rec->text = core::FormatReal(value);
    }
  });
  return true;
}

int RunCx(model::Engine& e, int index) {
  if (e.runDepth >= Engine::kRunDepthLimit || e.abandonRuns) return 0;
  ++e.runDepth;
  Run run(e, index);
  const int result = run.Execute();
  --e.runDepth;
  return result == 1 ? 1 : 0;
}

void AdvanceClock(model::Engine& e) {
  model::Engine::bl& t = e.vars.items[0];
  double value = 0;
  if (!core::ParseReal(t.value, value)) value = 0;
  const float next = static_cast<float>(value) + e.clockStep;
  t.value = core::FormatReal(next);
}

}  // namespace behaviour
