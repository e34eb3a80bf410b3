/*
 * Plays the user and the desktop for code under test. Questions from the program take their answer
 * from the front of a queue and leave a record in a public list, which the test reads afterwards.
 * Time is now_ alone: TimerChanged schedules a timer, NextDue picks the earliest and Fire moves
 * the clock to it and ticks, driven by Advance or ProcessMessages. Handlers and scripts may call
 * back into the host at any of these points, so queues and slots are brought up to date before
 * they run.
 */
#include "platform/testing/test_host.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/gl/egl_surface.h"

namespace testhost {

TestHost::TestHost() : Fonts{"宋体", "黑体", "Times New Roman", "Arial"}, previous_(forms::SetHost(this)) {}

// Nested hosts must end in the reverse order of their making; otherwise a host already destroyed
// would be installed again.
TestHost::~TestHost() { forms::SetHost(previous_); }

void TestHost::ExpectModal(const std::string& formName, std::function<void(forms::TForm&)> script) {
  // Goes into the same queue as the scripts matched by class, so the order of the calls counts
  // across both kinds.
  modals_.push_back(
      {formName, [formName](forms::TForm& f) { return f.Name == formName; }, std::move(script)});
}

void TestHost::ShowForm(forms::TForm&) {}

void TestHost::HideForm(forms::TForm&) {}

void TestHost::ShowModal(forms::TForm& form) {
  ModalForms.push_back(form.Name);
  // Only the front script is tried. On a mismatch it stays queued, so one unexpected form does not
  // use up the script of the form that was expected.
  if (modals_.empty() || !modals_.front().Matches(form)) {
    Failures.push_back("unexpected modal form \"" + form.Name + "\" (" + typeid(form).name() + ")" +
                       (modals_.empty() ? std::string() : ", expected " + modals_.front().Expected));
    // A form that refuses to close comes straight back here; stop rather than loop for ever.
    if (Failures.size() > 1000) throw std::runtime_error("TestHost: a modal form keeps refusing to close");
    form.ModalResult = forms::mrCancel;
    return;
  }
  // Taken off the queue before it runs: the script may click a button that opens another modal
  // form, and that nested call must find the next script at the front.
  ModalScript script = std::move(modals_.front());
  modals_.pop_front();
  script.Run(form);
}

int TestHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // Scripted is settled here, while the answer is still in the queue; the default answer stands
  // unless one was queued.
  Message m{text, caption, flags, forms::DefaultMessageBoxAnswer(flags), !answers_.empty()};
  if (m.Scripted) {
    m.Answer = answers_.front();
    answers_.pop_front();
  }
  Messages.push_back(m);
  return m.Answer;
}

namespace {

// Takes the next queued outcome; an empty queue cancels.
template <class T>
std::optional<T> Next(std::deque<std::optional<T>>& queue) {
  if (queue.empty()) return std::nullopt;
  std::optional<T> v = std::move(queue.front());
  queue.pop_front();
  return v;
}

}  // namespace

bool TestHost::FileDialog(forms::TOpenDialog& dialog, bool save) {
  // Recorded before the answer is written to the dialog, so FileName in the record is the proposed
  // name, not the chosen one. A cancelled dialog keeps its FileName.
  Dialog d{save ? "save" : "open", dialog.Title, dialog.Filter, dialog.InitialDir, dialog.FileName};
  auto answer = Next(files_);
  if (answer) dialog.FileName = *answer;
  d.Confirmed = answer.has_value();
  Dialogs.push_back(d);
  return d.Confirmed;
}

bool TestHost::ColorDialog(forms::TColorDialog& dialog) {
  auto answer = Next(colors_);
  if (answer) dialog.Color = *answer;
  Dialogs.push_back({"color", "", "", "", "", answer.has_value()});
  return answer.has_value();
}

bool TestHost::FontDialog(forms::TFontDialog& dialog) {
  auto answer = Next(fonts_);
  if (answer) dialog.Font = *answer;
  Dialogs.push_back({"font", "", "", "", "", answer.has_value()});
  return answer.has_value();
}

bool TestHost::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  auto answer = Next(inputs_);
  // Must come before the assignment below, which would otherwise overwrite the proposed text in
  // the record.
  Inputs.push_back({caption, prompt, value, answer.has_value()});
  if (answer) value = *answer;
  return answer.has_value();
}

void TestHost::PopupMenu(forms::TPopupMenu& menu, int x, int y) {
  Popups.push_back({&menu, x, y});
  if (auto choose = std::move(PopupChoice)) {
    // A std::function that was moved from has no specified content, so it is emptied explicitly.
    // Doing this before the call lets the choice set up another one for the next popup.
    PopupChoice = nullptr;
    choose(menu);
  }
}

bool TestHost::ShellOpen(const std::string& target) {
  ShellOpens.push_back(target);
  return ShellOpenResult;
}

bool TestHost::StartProgram(const std::string& program, const std::vector<std::string>& args) {
  ProgramStarts.push_back({program, args});
  return StartProgramResult;
}

void TestHost::SetClipboardText(const std::string& text) {
  ClipboardTextValue = text;
  // The clipboard holds either text or a picture, so setting one clears the other.
  ClipboardImage = QImage();
}

void TestHost::SetClipboardBitmap(const draw::TBitmap& bitmap) {
  // copy() takes the pixels as they are now; later drawing on the bitmap does not reach the
  // clipboard.
  ClipboardImage = bitmap.Image().copy();
  ClipboardTextValue.clear();
}

// ---- the manual clock ------------------------------------------------------------------------------

void TestHost::TimerChanged(forms::TTimer& timer) {
  auto it =
      std::find_if(timers_.begin(), timers_.end(), [&](const TimerSlot& s) { return s.Timer == &timer; });
  // New slots go to the end, and that order decides between timers due at the same moment.
  if (it == timers_.end()) it = timers_.insert(timers_.end(), TimerSlot{&timer, 0, false});
  // A zero interval must not run: its timer would stay due at the same moment and Advance would
  // never finish.
  it->Running = timer.Enabled() && timer.Interval() > 0;
  // Any change starts the period afresh: at time 100 with an interval of 50 the timer is next due
  // at 150.
  it->Due = now_ + static_cast<uint64_t>(timer.Interval());
}

void TestHost::ComponentDestroying(forms::TComponent& component) {
  // Matched by address, for components of any kind. Without this the clock would tick, or
  // ProcessMessages would draw, an object that is gone.
  std::erase_if(timers_, [&](const TimerSlot& s) { return s.Timer == &component; });
  std::erase(glViews_, &component);
}

std::unique_ptr<gl::Surface> TestHost::MakeSurface(gl::TGLView& view) {
  glViews_.push_back(&view);
  return std::make_unique<gl::EglSurface>(view);
}

TestHost::TimerSlot* TestHost::NextDue(uint64_t limit) {
  TimerSlot* best = nullptr;
  for (TimerSlot& s : timers_)
    if (s.Running && s.Due <= limit && (!best || s.Due < best->Due)) best = &s;
  return best;
}

void TestHost::Fire(TimerSlot& slot) {
  // A handler that advanced the clock itself can leave other timers overdue; the maximum keeps
  // time from running backwards.
  now_ = std::max(now_, slot.Due);
  // Set before the tick, so that a change the handler makes to its own timer is not overwritten.
  slot.Due = now_ + static_cast<uint64_t>(slot.Timer->Interval());
  // The handler may change or delete timers (and so move slots): keep nothing across it.
  slot.Timer->Tick();
}

void TestHost::Advance(uint64_t ms) {
  // A timer of 40 started at 0 fires at 40 and 80 in Advance(100); the clock then stands at 100
  // with the next tick due at 120. The due slot is looked up again after each tick because
  // handlers can change the list.
  uint64_t target = now_ + ms;
  while (TimerSlot* slot = NextDue(target)) Fire(*slot);
  // A handler that itself advances the clock may have passed the target already.
  now_ = std::max(now_, target);
}

void TestHost::ProcessMessages() {
  // Without a limit, the next timer fires however far ahead it is, and only one fires in each call
  // even when several are due together.
  if (TimerSlot* slot = NextDue(std::numeric_limits<uint64_t>::max())) Fire(*slot);
  // A render handler may delete views or make new ones: each view still there draws once.
  std::vector<gl::TGLView*> views = glViews_;
  // Views made by a handler are not in the copy and wait for the next call.
  for (gl::TGLView* view : views)
    if (std::find(glViews_.begin(), glViews_.end(), view) != glViews_.end()) view->RenderPendingFrame();
}

bool TestHost::AnyTimerRunning() const {
  return std::any_of(timers_.begin(), timers_.end(), [](const TimerSlot& s) { return s.Running; });
}

}  // namespace testhost
