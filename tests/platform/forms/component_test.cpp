// Components: ownership and parents, alignment, hints, focus and key delivery, the application.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

// Records its own deletion.
class TProbe : public TWinControl {
 public:
  // The log is borrowed, so the vector must outlive the probes; the tests declare it before the
  // owner whose destruction may delete them.
  TProbe(TComponent* owner, std::vector<std::string>* log, std::string name) : TWinControl(owner), log_(log) {
    Name = std::move(name);
  }
  // Name belongs to a base class, so it is still readable while this destructor body runs.
  ~TProbe() override { log_->push_back(Name); }

 private:
  std::vector<std::string>* log_;
};

TEST(Ownership, OwnerDeletesOwnedLastMadeFirstAndDeletedOnesLeaveTheLists) {
  std::vector<std::string> deleted;
  // The form is made with new so that the test can destroy it by hand and then read the log, which
  // a form on the stack would not allow.
  auto* form = new TForm(nullptr);
  auto* a = new TProbe(form, &deleted, "a");
  auto* b = new TProbe(form, &deleted, "b");
  auto* c = new TProbe(form, &deleted, "c");
  a->SetParent(form);
  b->SetParent(a);  // b sits on a but belongs to the form
  c->SetParent(form);
  EXPECT_EQ(form->FindComponent("b"), b);
  EXPECT_EQ(form->FindComponent("zz"), nullptr);

  delete c;  // leaves its owner's and its parent's lists
  EXPECT_EQ(form->ComponentCount(), 2);
  // Of the two components still owned, the form is parent to a alone, because b sits on a. Owning
  // and parenting are counted separately.
  EXPECT_EQ(form->ControlCount(), 1);

  b->SetParent(form);  // re-parenting moves it
  EXPECT_EQ(a->ControlCount(), 0);
  EXPECT_EQ(form->Controls().back(), b);

  // c was logged by its own delete. The form then deletes b before a, the reverse of their
  // creation, and each is logged once although the form is both their owner and their parent.
  delete form;
  EXPECT_EQ(deleted, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(Ownership, ParentDeletesChildrenThatOthersOwn) {
  std::vector<std::string> deleted;
  // The owner lives on the stack and is destroyed at the end of the test. If the child stayed in
  // its list after the panel deleted it, it would be deleted a second time there.
  TComponent owner(nullptr);
  auto* panel = new TProbe(nullptr, &deleted, "panel");
  auto* child = new TProbe(&owner, &deleted, "child");
  child->SetParent(panel);
  delete panel;
  // The probe logs in its own destructor, which runs before the parent's part deletes children.
  EXPECT_EQ(deleted, (std::vector<std::string>{"panel", "child"}));
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Align, ControlsShareTheClientAreaInOrder) {
  TForm form(nullptr);
  form.ClientWidth = 800;
  form.ClientHeight = 600;
  // One number serves as both Top and Left, and one as both width and height. Alignment keeps the
  // side it needs, such as the height of a top bar, and replaces the rest.
  auto make = [&](TAlign align, int top, int size) {
    auto* p = new TPanel(&form);
    p->SetParent(&form);
    p->Align = align;
    p->Top = top;
    p->Left = top;
    p->Width = p->Height = size;
    return p;
  };
  // The client panel is made first and still gets what the other alignments leave over, so
  // creation order does not decide its share.
  TPanel* client = make(alClient, 0, 1);
  TPanel* status = make(alBottom, 500, 19);
  TPanel* bar2 = make(alTop, 30, 30);  // below bar1 by its Top
  TPanel* bar1 = make(alTop, 0, 26);
  TPanel* left = make(alLeft, 0, 100);
  TPanel* hidden = make(alTop, 0, 40);
  hidden->Visible = false;
  TPanel* inner = new TPanel(&form);
  inner->SetParent(client);
  inner->Align = alClient;

  // Top bars take 0 to 26 and 26 to 56, the status bar takes the last 19 of 600, and the left
  // panel takes 100 of the width between 56 and 581. The hidden panel takes nothing. The inner
  // panel is measured from its own parent, hence 0, 0, 700, 525.
  form.AlignControls();
  EXPECT_EQ(bar1->BoundsRect(), (TRect{0, 0, 800, 26}));
  EXPECT_EQ(bar2->BoundsRect(), (TRect{0, 26, 800, 56}));
  EXPECT_EQ(status->BoundsRect(), (TRect{0, 581, 800, 600}));
  EXPECT_EQ(left->BoundsRect(), (TRect{0, 56, 100, 581}));
  EXPECT_EQ(client->BoundsRect(), (TRect{100, 56, 800, 581}));
  EXPECT_EQ(inner->BoundsRect(), (TRect{0, 0, 700, 525}));

  int resized = 0;
  form.OnResize = [&](TObject*) { ++resized; };
  // Resize lays the controls out again without a call to AlignControls: the client's right edge
  // becomes 400 and its bottom 300 - 19 = 281.
  form.Resize(400, 300);
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(client->BoundsRect(), (TRect{100, 56, 400, 281}));
}

// A splitter dragged with the left button resizes the control on its side (never below
// MinSize), the rest of the area follows, and a hidden neighbour leaves it nothing to resize.
TEST(Align, SplitterDragResizesItsNeighbour) {
  TForm form(nullptr);
  form.ClientWidth = 800;
  form.ClientHeight = 600;
  auto* left = new TPanel(&form);
  left->SetParent(&form);
  left->Align = alLeft;
  left->Width = 200;
  auto* bar = new TSplitter(&form);
  bar->SetParent(&form);
  // This splitter gets no Align, yet it lines up on the left with a width of 3. Its Left of 200
  // puts it after the left panel.
  bar->Left = 200;
  auto* right = new TPanel(&form);
  right->SetParent(&form);
  right->Align = alRight;
  right->Left = 700;
  right->Width = 100;
  auto* rightBar = new TSplitter(&form);
  rightBar->SetParent(&form);
  rightBar->Align = alRight;
  // 690 is less than the right panel's 700, so the panel takes the outer edge and the bar lies
  // inside it, from 697 to 700.
  rightBar->Left = 690;
  auto* client = new TPanel(&form);
  client->SetParent(&form);
  client->Align = alClient;
  form.AlignControls();
  EXPECT_EQ(bar->BoundsRect(), (TRect{200, 0, 203, 600}));
  EXPECT_EQ(client->BoundsRect(), (TRect{203, 0, 697, 600}));

  // The distance dragged is the x of the move less the x of the press: 31 - 1 = 30, so the width
  // goes from 200 to 230.
  bar->MouseDown(mbLeft, 0, 1, 50);
  bar->MouseMove(0, 31, 50);  // 30 to the right
  EXPECT_EQ(left->Width, 230);
  EXPECT_EQ(bar->Left, 230);
  EXPECT_EQ(client->Left, 233);
  bar->MouseMove(0, -500, 50);  // far to the left: MinSize holds
  // The drag asks for far less than zero, and the width stops at 30, the MinSize this splitter
  // starts with.
  EXPECT_EQ(left->Width, 30);
  bar->MouseUp(mbLeft, 0, -500, 50);
  bar->MouseMove(0, 100, 50);  // released: no more resizing
  EXPECT_EQ(left->Width, 30);

  // On the right side the sign turns round: -49 - 1 = -50 adds 50 to the panel's 100. The client
  // then ends at 800 - 150 - 3 = 647 and starts at 30 + 3 = 33.
  rightBar->MouseDown(mbLeft, 0, 1, 10);
  rightBar->MouseMove(0, -49, 10);  // 50 to the left widens the right panel
  rightBar->MouseUp(mbLeft, 0, -49, 10);
  EXPECT_EQ(right->Width, 150);
  EXPECT_EQ(client->BoundsRect(), (TRect{33, 0, 647, 600}));

  left->Visible = false;
  EXPECT_EQ(bar->Drag(40), 0);
  bar->MouseDown(mbRight, 0, 1, 1);
  bar->MouseMove(0, 60, 1);  // a right press does not drag
  left->Visible = true;
  EXPECT_EQ(left->Width, 30);
}

TEST(Hints, ShortAndLongPartsWalkWholeCharacters) {
  struct Case {
    std::string hint, shortPart, longPart;
  };
  // The first separator divides the hint, and a hint without one serves as both parts. A search
  // byte by byte would split 億 in two, so the scan has to step over both bytes of a character.
  const Case cases[] = {
      {"新建|新建一个课件", "新建", "新建一个课件"},
      {"新建", "新建", "新建"},
      {"", "", ""},
      {"億|x", "億", "x"},  // the second byte of 億 is "|"
      {"億", "億", "億"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetShortHint(c.hint), c.shortPart) << c.hint;
    EXPECT_EQ(GetLongHint(c.hint), c.longPart) << c.hint;
  }
}

TEST(Hints, ApplicationHintFiresOnlyOnChange) {
  testhost::TestHost host;
  std::vector<std::string> seen;
  Application->OnHint = [&](TObject*) { seen.push_back(Application->Hint()); };
  TSpeedButton button(nullptr);
  button.Hint = "新建|新建课件";
  // The first call changes the hint and fires, the second brings the same text and is silent, and
  // the null control clears the hint, which fires with an empty string.
  Application->ShowHintOf(&button);
  Application->ShowHintOf(&button);
  Application->ShowHintOf(nullptr);
  // The handler refers to seen, which is destroyed before host because it was declared later.
  // Removing the handler keeps a later hint change from writing to a dead vector.
  Application->OnHint = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"新建|新建课件", ""}));
}

TEST(Focus, SetFocusFiresExitAndEnterAndDeletionClearsIt) {
  TForm form(nullptr);
  auto* e1 = new TEdit(&form);
  auto* e2 = new TEdit(&form);
  e1->SetParent(&form);
  e2->SetParent(&form);
  std::vector<std::string> log;
  e1->OnEnter = [&](TObject*) { log.push_back("enter1"); };
  e1->OnExit = [&](TObject*) { log.push_back("exit1"); };
  e2->OnEnter = [&](TObject*) { log.push_back("enter2"); };
  e1->SetFocus();
  // The control already has the focus, so this adds nothing to the log. The next call fires the
  // old control's exit before the new one's enter.
  e1->SetFocus();
  e2->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"enter1", "exit1", "enter2"}));
  EXPECT_TRUE(e2->Focused());
  EXPECT_FALSE(e1->Focused());
  // The form must drop its pointer when the focused control dies, or ActiveControl would point at
  // freed memory.
  delete e2;
  EXPECT_EQ(form.ActiveControl, nullptr);
}

TEST(Keys, PreviewingFormSeesKeysFirstAndCanSwallowThem) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  std::vector<std::string> log;
  // The key is passed by reference, and setting it to 0 swallows it: after Escape the edit's own
  // handler is not called.
  form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    log.push_back("form");
    if (key == VK_ESCAPE) key = 0;
  };
  edit->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { log.push_back("edit"); };
  edit->OnKeyPress = [&](TObject*, char& key) {
    if (key == '\r') key = 0;
  };
  uint16_t key = VK_RETURN;
  edit->KeyDown(key, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"edit"}));
  form.KeyPreview = true;
  // The same variable is passed again, which works because neither handler has changed VK_RETURN
  // to 0.
  edit->KeyDown(key, 0);
  key = VK_ESCAPE;
  edit->KeyDown(key, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"edit", "form", "edit", "form"}));
  char ch = '\r';
  edit->KeyPress(ch);
  EXPECT_EQ(ch, 0);
}

TEST(Mouse, InputHelpersFireEventsOnlyOnEnabledControls) {
  TImage image(nullptr);
  std::vector<std::string> log;
  image.OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    EXPECT_EQ(s, &image);
    log.push_back("down " + std::to_string(b) + " " + std::to_string(sh) + " " + std::to_string(x) + "," +
                  std::to_string(y));
  };
  image.OnMouseMove = [&](TObject*, TShiftState, int x, int y) { log.push_back("move"); };
  image.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
  image.OnClick = [&](TObject*) { log.push_back("click"); };
  image.OnDblClick = [&](TObject*) { log.push_back("dbl"); };
  // The button and the shift set are logged as numbers: mbRight is 1 and the two flags together
  // are 17.
  image.MouseDown(mbRight, ssShift | ssRight, 3, 4);
  image.MouseMove(0, 5, 6);
  // A press and a release do not make a click by themselves; the single "click" in the log comes
  // from this call.
  image.Click();
  image.MouseUp(mbRight, 0, 5, 6);
  image.DblClick();
  image.Enabled = false;
  image.MouseDown(mbLeft, 0, 0, 0);
  image.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"down 1 17 3,4", "move", "click", "up", "dbl"}));
}

TEST(Image, CanvasTakesTheControlSizeWhenEmpty) {
  TImage image(nullptr);
  image.SetBounds(0, 0, 80, 60);
  // The first use of the canvas creates the picture at 80 by 60. The pixel is its last corner, so
  // a smaller picture would fail here.
  image.Canvas().SetPixel(79, 59, draw::clRed);
  EXPECT_EQ(image.Picture.Width(), 80);
  EXPECT_EQ(image.Picture.Height(), 60);
  EXPECT_EQ(image.Picture.Canvas().Pixel(79, 59), draw::clRed);
  image.Width = 10;  // a picture once made keeps its size
  EXPECT_EQ(image.Canvas().Pixel(79, 59), draw::clRed);
}

class TCountedForm : public TForm {
 public:
  TCountedForm(TComponent* owner, std::vector<std::string>* log) : TForm(owner) {
    // The handlers copy the pointer, not a reference to the constructor's parameter, so they stay
    // valid after it returns. OnCreate is set here in time because CreateForm fires it after
    // construction.
    OnCreate = [log](TObject*) { log->push_back("create"); };
    OnDestroy = [log](TObject*) { log->push_back("destroy"); };
  }
};

TEST(ApplicationForms, CreateFormRunsOnCreateAndFirstFormIsMain) {
  testhost::TestHost host;
  std::vector<std::string> log;
  auto* mainForm = Application->CreateForm<TCountedForm>(&log);
  auto* second = Application->CreateForm<TCountedForm>(&log);
  EXPECT_EQ(Application->MainForm, mainForm);
  EXPECT_EQ(second->Owner(), Application);
  EXPECT_EQ(log, (std::vector<std::string>{"create", "create"}));

  Application->Run();  // shows the main form, runs the host's loop
  EXPECT_TRUE(mainForm->Visible);
  EXPECT_EQ(host.RunCalls, 1);

  mainForm->Close();  // closing the main form ends the program
  EXPECT_FALSE(mainForm->Visible);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(host.QuitRequested);

  // The forms are destroyed while log still exists; it was declared after host and goes first at
  // the end of the test.
  Application->DestroyForms();
  EXPECT_EQ(log, (std::vector<std::string>{"create", "create", "destroy", "destroy"}));
  EXPECT_EQ(Application->MainForm, nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST(ApplicationForms, ExceptionsAreShownInAnErrorBox) {
  testhost::TestHost host;
  Application->Title = "立体几何";
  Application->ShowException(std::runtime_error("failed"));
  // The assertion stops the test when no box was shown, since the next lines read the first
  // message.
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "failed");
  EXPECT_EQ(host.Messages[0].Flags, unsigned(MB_OK | MB_ICONERROR));
}

TEST(MessageBoxFlags, DefaultAnswerIsTheDefaultButton) {
  struct Case {
    unsigned flags;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button: the first
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
  };
  // The flag picks the first, second or third button of the set: the third of Yes, No, Cancel
  // gives IDCANCEL. A number past the last button falls back to the first.
  for (const Case& c : cases) EXPECT_EQ(DefaultMessageBoxAnswer(c.flags), c.answer) << c.flags;
}

}  // namespace

namespace {

// A panel takes its parent's colour and follows every later change of it, until its own colour is
// set; a control set to take its parent's colour reads through a chain of them.
TEST(Colour, PanelFollowsItsParentUntilItsOwnColourIsSet) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  EXPECT_TRUE(panel->ParentColor);
  EXPECT_FALSE(label->ParentColor);

  form.Color = draw::RGB(10, 20, 30);
  EXPECT_EQ(panel->Color, draw::RGB(10, 20, 30));
  form.Color = draw::clWhite;
  EXPECT_EQ(panel->Color, draw::clWhite);
  // The label reads the panel, which in turn reads the form, so it gets white although neither
  // holds that colour itself.
  label->ParentColor = true;
  EXPECT_EQ(label->Color, draw::clWhite);

  // Setting a colour turns ParentColor off. The label still follows the panel and becomes red with
  // it.
  panel->Color = draw::clRed;
  EXPECT_FALSE(panel->ParentColor);
  form.Color = draw::clBlue;
  EXPECT_EQ(panel->Color, draw::clRed);
  EXPECT_EQ(label->Color, draw::clRed);
  // Turning it on again shows the form's present blue, which was set while the panel was not
  // following.
  panel->ParentColor = true;
  EXPECT_EQ(panel->Color, draw::clBlue);

  // Without a parent a control shows its own colour.
  TPanel alone(nullptr);
  alone.ParentColor = true;
  EXPECT_EQ(alone.Color, clBtnFace);
}

// F1 that the key handlers leave asks the form for its help, when the form has a help file; with
// Shift, Ctrl or Alt it is an ordinary key.
TEST(Keys, F1AsksTheFormForItsHelp) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  int helps = 0;
  form.OnHelp = [&](TObject* sender) {
    EXPECT_EQ(sender, &form);
    ++helps;
  };
  // KeyDown takes the key by reference, so the helper passes its own copy, and a handler that
  // clears it does not affect the next press.
  auto press = [](TWinControl& c, uint16_t key, TShiftState shift) { c.KeyDown(key, shift); };
  press(*edit, VK_F1, 0);
  EXPECT_EQ(helps, 0);  // no help file
  form.HelpFile = "http://example.org/help.htm";
  press(*edit, VK_F1, 0);
  // A held mouse button is not one of the modifiers that make F1 an ordinary key, so this press
  // counts and brings the total to 2.
  press(form, VK_F1, ssLeft);
  EXPECT_EQ(helps, 2);
  press(*edit, VK_F1, ssCtrl);
  press(*edit, VK_F1 + 1, 0);
  EXPECT_EQ(helps, 2);
  // Help comes after the handlers: once this one clears the key, F1 is no longer there to ask for
  // it.
  edit->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { key = 0; };
  press(*edit, VK_F1, 0);
  EXPECT_EQ(helps, 2);
}

}  // namespace
