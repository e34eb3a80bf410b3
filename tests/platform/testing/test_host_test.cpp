// The test host: scripted modal forms, message boxes and dialogs, recorded outside calls, and the
// manual clock that runs timers.
#include "platform/testing/test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace forms;

namespace {

// A dialog as the system builds them: an edit, OK (sets `confirmed`) and Cancel.
class TNameDialog : public TForm {
 public:
  // The dialog owns its controls and is also their parent. Name is the key that the string form of
  // ExpectModal matches and the text that host.ModalForms records.
  explicit TNameDialog(TComponent* owner) : TForm(owner) {
    Name = "NameForm";
    Edit1 = new TEdit(this);
    Edit1->SetParent(this);
    Button1 = new TButton(this);
    Button1->SetParent(this);
    // The clicked button's ModalResult becomes the return value of ShowModal. OnClick runs as
    // well, so a test can check the result and the handler separately.
    Button1->ModalResult = mrOk;
    Button1->OnClick = [this](TObject*) { confirmed = 1; };
    Button2 = new TButton(this);
    Button2->SetParent(this);
    Button2->ModalResult = mrCancel;
    // The same object is shown more than once, so confirmed has to go back to 0 on each showing;
    // otherwise a 1 from an earlier OK would survive a later Cancel.
    OnShow = [this](TObject*) { confirmed = 0; };
  }
  TEdit* Edit1;
  TButton* Button1;
  TButton* Button2;
  int confirmed = 0;
};

// A second form type without controls, which a script for TNameDialog cannot match. Its scripts
// end it by setting ModalResult directly.
class TOtherDialog : public TForm {
 public:
  explicit TOtherDialog(TComponent* owner) : TForm(owner) { Name = "OtherForm"; }
};

TEST(TestHostModal, ScriptTypesAndConfirmsThenCancels) {
  testhost::TestHost host;
  TNameDialog dialog(nullptr);

  // Scripts are queued before ShowModal, because ShowModal runs the script while the form is up
  // and returns only afterwards. Visible and Modal() are therefore checked twice: true inside the
  // script, false after the return.
  host.ExpectModal<TNameDialog>([](TNameDialog& f) {
    EXPECT_TRUE(f.Visible);
    EXPECT_TRUE(f.Modal());
    f.Edit1->SetText("线段AB");
    f.Button1->Click();
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(dialog.confirmed, 1);
  EXPECT_EQ(dialog.Edit1->Text(), "线段AB");
  EXPECT_FALSE(dialog.Visible);
  EXPECT_FALSE(dialog.Modal());

  // The overload by name hands over a plain TForm&, so the script casts it. A cast to a reference
  // throws std::bad_cast if a form of another type arrived.
  host.ExpectModal("NameForm", [](TForm& f) {
    auto& d = dynamic_cast<TNameDialog&>(f);
    d.Edit1->SetText("ignored");
    // Button2 has no OnClick, so only its ModalResult acts and confirmed keeps the 0 that OnShow
    // gave it.
    d.Button2->Click();
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(dialog.confirmed, 0);  // OnShow reset it and OK was not clicked

  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(host.PendingScripts(), 0);
  // Each showing adds its own entry, so one dialog shown twice is listed twice.
  EXPECT_EQ(host.ModalForms, (std::vector<std::string>{"NameForm", "NameForm"}));
}

// A script that returns without a click or a result must still end the modal form. The outcome is
// mrCancel, and it does not count as a failure because the form was expected.
TEST(TestHostModal, ScriptThatSetsNoResultGivesCancel) {
  testhost::TestHost host;
  TNameDialog dialog(nullptr);
  host.ExpectModal<TNameDialog>([](TNameDialog& f) { f.Edit1->SetText("x"); });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_TRUE(host.Failures.empty());
}

TEST(TestHostModal, UnexpectedFormsAreFailuresAndCancel) {
  testhost::TestHost host;
  TNameDialog dialog(nullptr);
  TOtherDialog other(nullptr);

  // With nothing queued, ShowModal cancels the form and adds one failure text, which has to
  // contain the form's name so that a failing test tells which form came up.
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  ASSERT_EQ(host.Failures.size(), 1u);
  EXPECT_NE(host.Failures[0].find("NameForm"), std::string::npos);

  // A script for another form stays queued; the form that came is a failure.
  bool ran = false;
  host.ExpectModal<TNameDialog>([&](TNameDialog&) { ran = true; });
  EXPECT_EQ(other.ShowModal(), mrCancel);
  EXPECT_FALSE(ran);
  // One failure comes from the unscripted dialog above and one from other. The script for
  // TNameDialog was neither run nor dropped, so one is still pending.
  EXPECT_EQ(host.Failures.size(), 2u);
  EXPECT_EQ(host.PendingScripts(), 1);
}

TEST(TestHostModal, NestedModalFormsTakeScriptsInOrder) {
  testhost::TestHost host;
  TNameDialog outer(nullptr);
  TOtherDialog inner(nullptr);
  int innerResult = 0;
  // This replaces the handler that sets confirmed, but Button1 keeps its ModalResult. The click
  // first runs inner to its end and then closes outer with mrOk.
  outer.Button1->OnClick = [&](TObject*) { innerResult = inner.ShowModal(); };

  // Both scripts are queued up front, and inner's is taken while outer's is still running, since
  // the click inside the first script opens the second form.
  host.ExpectModal<TNameDialog>([](TNameDialog& f) { f.Button1->Click(); });
  host.ExpectModal<TOtherDialog>([](TOtherDialog& f) { f.ModalResult = mrYes; });
  EXPECT_EQ(outer.ShowModal(), mrOk);
  EXPECT_EQ(innerResult, mrYes);
  EXPECT_TRUE(host.Failures.empty());
}

TEST(TestHostMessages, ScriptedAnswersAndDefaultsAreRecorded) {
  testhost::TestHost host;
  // ShowMessage takes no caption, so the application's title stands in for it; this is checked on
  // Messages[3] below.
  Application->Title = "立体几何";

  // Only one answer is queued. The first box uses it up, and the boxes after it fall back to their
  // default buttons.
  host.AnswerMessageBox(IDNO);
  EXPECT_EQ(Application->MessageBox("要保存当前课件吗?", "?", MB_YESNOCANCEL), IDNO);
  // Unscripted: the default button answers.
  EXPECT_EQ(Application->MessageBox("此文件已存在,是否覆盖?", "?", MB_OKCANCEL), IDOK);
  // MB_DEFBUTTON2 makes the second button the default. For MB_YESNO that is No, whereas the
  // MB_OKCANCEL box above, without the flag, answers with its first button, OK.
  EXPECT_EQ(Application->MessageBox("q", "?", MB_YESNO | MB_DEFBUTTON2), IDNO);
  ShowMessage("器件用完了");

  // ShowMessage is recorded in the same list as the message boxes, so it is the fourth entry. The
  // size is asserted because the lines below index the list.
  ASSERT_EQ(host.Messages.size(), 4u);
  EXPECT_EQ(host.Messages[0].Text, "要保存当前课件吗?");
  EXPECT_EQ(host.Messages[0].Caption, "?");
  EXPECT_EQ(host.Messages[0].Flags, unsigned(MB_YESNOCANCEL));
  EXPECT_TRUE(host.Messages[0].Scripted);
  EXPECT_FALSE(host.Messages[1].Scripted);
  EXPECT_EQ(host.Messages[3].Text, "器件用完了");
  EXPECT_EQ(host.Messages[3].Caption, "立体几何");
  EXPECT_EQ(host.Messages[3].Flags, unsigned(MB_OK));
  EXPECT_EQ(host.Messages[3].Answer, IDOK);
}

TEST(TestHostDialogs, QueuedAnswersConfirmOrCancel) {
  testhost::TestHost host;
  TOpenDialog open(nullptr);
  TSaveDialog save(nullptr);
  TColorDialog color(nullptr);
  TFontDialog font(nullptr);
  open.Title = "打开";
  open.Filter = "课件(*.qv3)|*.qv3";
  // The extension is given without a dot. The answer queued for the save dialog has none, so it
  // exercises this setting: /tmp/新课件 becomes /tmp/新课件.qv3.
  save.DefaultExt = "qv3";

  // Open and save dialogs draw on the same file answers in the order queued: the first open, the
  // second open, then the save. std::nullopt stands for the user cancelling.
  host.AnswerFileDialog("/tmp/课件.qv3");
  host.AnswerFileDialog(std::nullopt);
  host.AnswerFileDialog("/tmp/新课件");
  host.AnswerColorDialog(draw::RGB(1, 2, 3));
  draw::TFont chosen;
  chosen.Name = "Times New Roman";
  chosen.Size = 14;
  host.AnswerFontDialog(chosen);

  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/课件.qv3");
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/课件.qv3");  // a cancelled dialog keeps the name
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "/tmp/新课件.qv3");  // the default extension is added
  EXPECT_TRUE(color.Execute());
  EXPECT_EQ(color.Color, draw::RGB(1, 2, 3));
  EXPECT_TRUE(font.Execute());
  EXPECT_EQ(font.Font.Name, "Times New Roman");
  EXPECT_EQ(font.Font.Size, 14);
  EXPECT_FALSE(color.Execute());  // nothing queued: cancelled

  // Cancelled dialogs are recorded too. The order is open, open, save, color, font, color, so
  // index 1 is the cancelled open and index 5 the color dialog that had no answer.
  ASSERT_EQ(host.Dialogs.size(), 6u);
  EXPECT_EQ(host.Dialogs[0].Kind, "open");
  EXPECT_EQ(host.Dialogs[0].Title, "打开");
  EXPECT_EQ(host.Dialogs[0].Filter, "课件(*.qv3)|*.qv3");
  EXPECT_FALSE(host.Dialogs[1].Confirmed);
  EXPECT_EQ(host.Dialogs[2].Kind, "save");
  EXPECT_EQ(host.Dialogs[5].Kind, "color");
}

// An input box takes the queued text or is cancelled, keeping the proposed text; without a host
// that can ask, every input box is cancelled.
TEST(TestHostDialogs, InputBoxesTakeQueuedTextsOrCancel) {
  {
    // The host lives only in this block. Its end removes the host, so that the last query below
    // meets the one installed before it.
    testhost::TestHost host;
    host.AnswerInputQuery("点集");
    host.AnswerInputQuery(std::nullopt);
    std::string first = "建议", second = "留下";
    EXPECT_TRUE(InputQuery("标题", "请输入", first));
    EXPECT_EQ(first, "点集");
    EXPECT_FALSE(InputQuery("标题", "再输入", second));
    EXPECT_EQ(second, "留下");
    std::string third;
    EXPECT_FALSE(InputQuery("标题", "无脚本", third));  // nothing queued: cancelled

    ASSERT_EQ(host.Inputs.size(), 3u);
    EXPECT_EQ(host.Inputs[0].Caption, "标题");
    EXPECT_EQ(host.Inputs[0].Prompt, "请输入");
    // Proposed holds the text as it was when the box opened: the record still says 建议 although
    // first has become 点集.
    EXPECT_EQ(host.Inputs[0].Proposed, "建议");
    EXPECT_TRUE(host.Inputs[0].Confirmed);
    EXPECT_EQ(host.Inputs[1].Prompt, "再输入");
    EXPECT_FALSE(host.Inputs[1].Confirmed);
    EXPECT_FALSE(host.Inputs[2].Confirmed);
  }
  std::string text = "原样";
  EXPECT_FALSE(InputQuery("标题", "请输入", text));  // the silent host
  EXPECT_EQ(text, "原样");
}

TEST(TestHostOutside, RecordsShellClipboardBeepKeysAndFonts) {
  testhost::TestHost host;
  // Calls go through the Host interface, as the program makes them, while the records are read
  // from the TestHost object. The address check proves that both are the same host.
  Host& h = GetHost();
  EXPECT_EQ(&h, &host);

  EXPECT_TRUE(h.ShellOpen("http://example.invalid/"));
  // ShellOpenResult is what later ShellOpen calls return. A refused call is still recorded, so the
  // list below holds both targets.
  host.ShellOpenResult = false;
  EXPECT_FALSE(h.ShellOpen("/程序/帮助/index.htm"));
  EXPECT_EQ(host.ShellOpens, (std::vector<std::string>{"http://example.invalid/", "/程序/帮助/index.htm"}));

  EXPECT_TRUE(h.StartProgram("/app/Tavo3d", {"a b", "c"}));
  ASSERT_EQ(host.ProgramStarts.size(), 1u);
  // Arguments stay separate strings: "a b" is one argument in spite of its space.
  EXPECT_EQ(host.ProgramStarts[0].Args, (std::vector<std::string>{"a b", "c"}));

  h.Beep();
  h.Beep();
  EXPECT_EQ(host.Beeps, 2);

  // Width and height differ, so exchanging them would show in the size check.
  draw::TBitmap bmp(3, 2);
  bmp.Canvas().SetPixel(1, 1, draw::clRed);
  h.SetClipboardText("名称");
  EXPECT_EQ(h.ClipboardText(), "名称");
  h.SetClipboardBitmap(bmp);
  EXPECT_EQ(host.ClipboardImage.size(), QSize(3, 2));
  EXPECT_EQ(h.ClipboardText(), "");  // the picture replaced the text

  host.Keys = ssShift | ssCtrl;
  EXPECT_EQ(h.KeyState(), ssShift | ssCtrl);

  auto fonts = Screen->Fonts();
  // Only the presence of these two names matters; the order of the list and its other entries are
  // left open.
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "宋体"), fonts.end());
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Times New Roman"), fonts.end());
}

// Hosts nest like a stack: each one remembers the host it replaced and puts it back when
// destroyed. The blocks make sure the inner host goes first.
TEST(TestHostOutside, RemovingTheHostRestoresThePreviousOne) {
  Host* before = &GetHost();
  {
    testhost::TestHost outer;
    {
      testhost::TestHost inner;
      EXPECT_EQ(&GetHost(), &inner);
    }
    EXPECT_EQ(&GetHost(), &outer);
  }
  EXPECT_EQ(&GetHost(), before);
}

// ---- timers and the manual clock -------------------------------------------------------------------

TEST(TestHostClock, TimersFireOncePerElapsedPeriodInTimeOrder) {
  testhost::TestHost host;
  TComponent owner(nullptr);
  std::vector<std::string> fired;
  // The owner deletes its timers, so the test does not. A new timer runs without a call of
  // SetEnabled(true).
  auto* t50 = new TTimer(&owner);
  t50->SetInterval(50);
  // Inside a handler Now() gives the moment the tick was due, not the end of the Advance call,
  // which is why the first entry reads 50@50 and not 50@200.
  t50->OnTimer = [&](TObject*) { fired.push_back("50@" + std::to_string(host.Now())); };
  auto* t80 = new TTimer(&owner);
  t80->SetInterval(80);
  t80->OnTimer = [&](TObject*) { fired.push_back("80@" + std::to_string(host.Now())); };

  host.Advance(200);
  // The two series, 50, 100, 150, 200 and 80, 160, are merged by time. The end of the span counts,
  // so the tick due exactly at 200 fires.
  EXPECT_EQ(fired, (std::vector<std::string>{"50@50", "80@80", "50@100", "50@150", "80@160", "50@200"}));
  EXPECT_EQ(host.Now(), 200u);
  EXPECT_EQ(GetHost().TickCount(), 200u);

  fired.clear();
  host.Advance(49);  // next ticks are at 240 and 250
  EXPECT_EQ(fired, (std::vector<std::string>{"80@240"}));
}

TEST(TestHostClock, DisabledAndZeroIntervalTimersDoNotFire) {
  testhost::TestHost host;
  TComponent owner(nullptr);
  int ticks = 0;
  auto* t = new TTimer(&owner);
  t->SetInterval(10);
  t->OnTimer = [&](TObject*) { ++ticks; };
  host.Advance(30);
  EXPECT_EQ(ticks, 3);

  t->SetEnabled(false);
  host.Advance(100);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(host.AnyTimerRunning());

  // Being enabled is not enough: with an interval of 0 the timer stays silent for the whole 100
  // ms.
  t->SetInterval(0);
  t->SetEnabled(true);
  host.Advance(100);
  EXPECT_EQ(ticks, 3);

  // Enabling restarts the period from that moment.
  t->SetInterval(40);
  // The clock stands at 30 + 100 + 100 = 230, so a period of 40 ends at 270. Advancing by 39 stops
  // at 269, one millisecond short, and the next step reaches it.
  host.Advance(39);
  EXPECT_EQ(ticks, 3);
  host.Advance(1);
  EXPECT_EQ(ticks, 4);
}

TEST(TestHostClock, ChangesInsideHandlersTakeEffectAtOnce) {
  testhost::TestHost host;
  TComponent owner(nullptr);
  auto* clock = new TTimer(&owner);
  auto* anim = new TTimer(&owner);
  clock->SetInterval(100);
  anim->SetInterval(20);
  anim->SetEnabled(false);
  std::vector<uint64_t> animTicks;
  // The first clock tick starts the animation; the animation's third tick stops it and the clock.
  clock->OnTimer = [&](TObject*) { anim->SetEnabled(true); };
  anim->OnTimer = [&](TObject*) {
    animTicks.push_back(host.Now());
    if (animTicks.size() == 3) {
      anim->SetEnabled(false);
      clock->SetEnabled(false);
    }
  };
  host.Advance(1000);
  // The animation is enabled at 100, so its period of 20 counts from there and not from 0. Its
  // third tick at 160 also stops the clock before its next tick at 200, which would have started
  // the animation again.
  EXPECT_EQ(animTicks, (std::vector<uint64_t>{120, 140, 160}));
  EXPECT_FALSE(host.AnyTimerRunning());
}

TEST(TestHostClock, ProcessMessagesRunsAWaitToItsEnd) {
  testhost::TestHost host;
  TComponent owner(nullptr);
  auto* anim = new TTimer(&owner);
  anim->SetInterval(50);
  int steps = 0;
  anim->OnTimer = [&](TObject*) {
    if (++steps == 5) anim->SetEnabled(false);
  };
  // How the program waits for an animation to end.
  while (anim->Enabled()) Application->ProcessMessages();
  EXPECT_EQ(steps, 5);
  // Each ProcessMessages call must move the clock on to a due timer, or the loop above would never
  // end. Five steps of 50 ms give 250.
  EXPECT_EQ(host.Now(), 250u);

  Application->ProcessMessages();  // nothing runs: the clock stays
  EXPECT_EQ(host.Now(), 250u);
}

TEST(TestHostClock, DeletingATimerInItsHandlerIsSafe) {
  testhost::TestHost host;
  TComponent owner(nullptr);
  auto* a = new TTimer(&owner);
  auto* b = new TTimer(&owner);
  a->SetInterval(10);
  b->SetInterval(10);
  int bTicks = 0;
  // The handler deletes the timer that is calling it, so the host must not use that timer once the
  // handler has returned.
  a->OnTimer = [&](TObject*) { delete a; };
  b->OnTimer = [&](TObject*) { ++bTicks; };
  host.Advance(30);
  // b is due at the same moments as a, so losing a during the tick at 10 must not cost b any of
  // its ticks at 10, 20 and 30.
  EXPECT_EQ(bTicks, 3);
  // The deleted timer has left its owner's list, so the owner will not delete it a second time.
  EXPECT_EQ(owner.ComponentCount(), 1);
}

}  // namespace
