// Forms: showing, the modal loop's closing rules, closing a modeless form, the wheel.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../support/client_panel.h"
#include "platform/forms/forms.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

class TDialog : public TForm {
 public:
  explicit TDialog(TComponent* owner) : TForm(owner) {
    Name = "Dialog";
    Ok = new TButton(this);
    Ok->SetParent(this);
    Ok->ModalResult = mrOk;
    Close1 = new TButton(this);  // the system's style: a handler sets a flag and closes
    Close1->SetParent(this);
    Close1->OnClick = [this](TObject*) {
      confirmed = 1;
      Close();
    };
    OnShow = [this](TObject*) { log.push_back("show"); };
    OnHide = [this](TObject*) { log.push_back("hide"); };
    OnClose = [this](TObject*, TCloseAction& action) {
      log.push_back("close");
      if (refuseCloses > 0) {
        --refuseCloses;
        action = caNone;
      }
    };
  }
  TButton* Ok;
  TButton* Close1;
  int confirmed = 0;
  int refuseCloses = 0;
  std::vector<std::string> log;
};

TEST(Modal, ButtonResultEndsTheFormAndRunsOnClose) {
  testhost::TestHost host;
  TDialog d(nullptr);
  host.ExpectModal<TDialog>([](TDialog& f) { f.Ok->Click(); });
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(d.log, (std::vector<std::string>{"show", "close", "hide"}));
}

TEST(Modal, CloseFromAHandlerGivesCancelWithTheFlagSet) {
  testhost::TestHost host;
  TDialog d(nullptr);
  host.ExpectModal<TDialog>([](TDialog& f) {
    f.Close1->Click();
    EXPECT_EQ(f.ModalResult, mrCancel);
  });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  EXPECT_EQ(d.confirmed, 1);
  EXPECT_EQ(d.log, (std::vector<std::string>{"show", "close", "hide"}));  // OnClose ran once
}

TEST(Modal, RefusedCloseKeepsTheFormUp) {
  testhost::TestHost host;
  TDialog d(nullptr);
  d.refuseCloses = 1;
  // The first OK is refused: the form comes back to the host, and the second script answers.
  host.ExpectModal<TDialog>([](TDialog& f) { f.Ok->Click(); });
  host.ExpectModal<TDialog>([](TDialog& f) {
    EXPECT_EQ(f.ModalResult, mrNone);
    f.ModalResult = mrYes;
  });
  EXPECT_EQ(d.ShowModal(), mrYes);
  EXPECT_TRUE(host.Failures.empty());

  // Refused through Close(): ModalResult stays unset while the script goes on.
  d.refuseCloses = 1;
  d.log.clear();
  host.ExpectModal<TDialog>([](TDialog& f) {
    f.Close();
    EXPECT_EQ(f.ModalResult, mrNone);
    f.Close();
    EXPECT_EQ(f.ModalResult, mrCancel);
  });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  EXPECT_EQ(d.log, (std::vector<std::string>{"show", "close", "close", "hide"}));
}

TEST(Modal, CloseQueryCanRefuse) {
  testhost::TestHost host;
  TDialog d(nullptr);
  int asked = 0;
  d.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  host.ExpectModal<TDialog>([](TDialog& f) {
    f.Close();
    EXPECT_EQ(f.ModalResult, mrNone);
    f.Close();
  });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST(Modal, ShowingAModalFormModallyAgainIsAnError) {
  testhost::TestHost host;
  TDialog d(nullptr);
  bool threw = false;
  host.ExpectModal<TDialog>([&](TDialog& f) {
    try {
      f.ShowModal();
    } catch (const std::logic_error&) {
      threw = true;
    }
  });
  d.ShowModal();
  EXPECT_TRUE(threw);
}

TEST(Modal, WithoutAHostEveryModalFormIsCancelled) {
  TDialog d(nullptr);
  EXPECT_EQ(d.ShowModal(), mrCancel);
  EXPECT_EQ(Application->MessageBox("?", "?", MB_YESNO), IDYES);
}

TEST(Modeless, ShowHideAndClose) {
  testhost::TestHost host;
  TDialog d(nullptr);
  d.Show();
  d.Show();  // already showing: no second OnShow
  EXPECT_TRUE(d.Visible);
  d.refuseCloses = 1;
  d.Close();
  EXPECT_TRUE(d.Visible);
  d.Close();
  EXPECT_FALSE(d.Visible);
  EXPECT_EQ(d.log, (std::vector<std::string>{"show", "close", "close", "hide"}));
  EXPECT_FALSE(host.QuitRequested);  // not the main form: the program goes on
}

// A shown form without a focused control gives the focus to its first tab stop: by TabOrder (ties in
// the order the controls were given their parent), walking into containers, past controls that
// are hidden, disabled, not tab stops, of a kind that takes no focus, or unchecked radio buttons.
class TFocusDialog : public TForm {
 public:
  explicit TFocusDialog(TComponent* owner) : TForm(owner) {
    auto add = [this](TWinControl* c, TWinControl* parent, int tabOrder) {
      c->SetParent(parent);
      c->TabOrder = tabOrder;
      return c;
    };
    Ok = static_cast<TButton*>(add(new TButton(this), this, 100));
    Panel = static_cast<TPanel*>(add(new TPanel(this), this, 1));
    Bar = static_cast<TStatusBar*>(add(new TStatusBar(this), this, 0));
    Radio = static_cast<TRadioButton*>(add(new TRadioButton(this), Panel, 0));
    Hidden = static_cast<TEdit*>(add(new TEdit(this), Panel, 1));
    Hidden->Visible = false;
    Disabled = static_cast<TEdit*>(add(new TEdit(this), Panel, 2));
    Disabled->Enabled = false;
    NoStop = static_cast<TEdit*>(add(new TEdit(this), Panel, 3));
    NoStop->TabStop = false;
    Earlier = static_cast<TEdit*>(add(new TEdit(this), Panel, 4));
    Later = static_cast<TEdit*>(add(new TEdit(this), Panel, 4));  // same TabOrder, given later
    Earlier->SetText("12");
    Later->SetText("0.5");
    Later->OnEnter = [this](TObject*) { log.push_back("enter Later"); };
    OnShow = [this](TObject*) {
      log.push_back("show");
      if (onShow) onShow(*this);
    };
  }
  TButton* Ok;
  TPanel* Panel;
  TStatusBar* Bar;
  TRadioButton* Radio;
  TEdit *Hidden, *Disabled, *NoStop, *Earlier, *Later;
  std::function<void(TFocusDialog&)> onShow;
  std::vector<std::string> log;
};

TEST(Focus, ShownFormFocusesItsFirstTabStop) {
  testhost::TestHost host;
  TFocusDialog d(nullptr);
  TWinControl* focused = nullptr;
  host.ExpectModal<TFocusDialog>([&](TFocusDialog& f) { focused = f.ActiveControl; });
  d.ShowModal();
  EXPECT_EQ(focused, d.Earlier);
  EXPECT_EQ(d.Earlier->SelLength, 2);  // focusing selects the whole text: typing replaces it
  EXPECT_TRUE(host.Failures.empty());

  TFocusDialog m(nullptr);
  m.Radio->SetChecked(true);  // the checked radio button is a tab stop
  m.Show();
  EXPECT_EQ(m.ActiveControl, m.Radio);

  TFocusDialog none(nullptr);
  for (TEdit* e : {none.Earlier, none.Later}) e->TabStop = false;
  none.Ok->Visible = false;
  none.Show();
  EXPECT_EQ(none.ActiveControl, nullptr);
}

// OnShow's choice stands, by SetFocus or by ActiveControl; a form shown again keeps its focus.
TEST(Focus, OnShowChoiceAndTheFocusOfAnEarlierShowingStand) {
  testhost::TestHost host;
  TFocusDialog d(nullptr);
  d.onShow = [](TFocusDialog& f) { f.Later->SetFocus(); };
  d.Show();
  EXPECT_EQ(d.ActiveControl, d.Later);
  EXPECT_EQ(d.log, (std::vector<std::string>{"show", "enter Later"}));

  TFocusDialog a(nullptr);
  a.onShow = [](TFocusDialog& f) { f.ActiveControl = f.Ok; };
  a.Show();
  EXPECT_EQ(a.ActiveControl, a.Ok);

  TFocusDialog again(nullptr);
  again.Later->SetFocus();
  again.log.clear();
  host.ExpectModal<TFocusDialog>([](TFocusDialog& f) { f.Ok->Click(); });
  again.ShowModal();
  EXPECT_EQ(again.ActiveControl, again.Later);
  EXPECT_EQ(again.log, (std::vector<std::string>{"show"}));
}

TEST(Wheel, UpAndDownEventsUnlessHandled) {
  TForm form(nullptr);
  std::vector<std::string> log;
  form.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { log.push_back("up"); };
  form.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
    log.push_back("down");
    handled = true;
  };
  EXPECT_FALSE(form.MouseWheel(0, 120, {1, 2}));
  EXPECT_TRUE(form.MouseWheel(0, -120, {1, 2}));
  form.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    log.push_back("wheel " + std::to_string(delta));
    handled = true;
  };
  EXPECT_TRUE(form.MouseWheel(0, -240, {1, 2}));
  EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "wheel -240"}));
}

// The web player's shape of a form: a client-aligned panel holding a picture larger than the room
// its container gives. The frame and the border take their width off every side; with AutoScroll
// the children's area grows to the content, with AutoSize the form takes the content's size.
TEST(ActiveForm, FrameBorderScrollingAndSizeShapeTheChildrensArea) {
  TForm form(nullptr);
  auto* panel = test_support::ClientPanel(form, 400, 300);
  auto* picture = new TImage(&form);
  picture->SetParent(panel);
  picture->SetBounds(0, 0, 800, 600);
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  label->SetBounds(480, 7, 40, 620);
  auto* hidden = new TPanel(&form);
  hidden->SetParent(&form);
  hidden->SetBounds(0, 0, 2000, 2000);
  hidden->Visible = false;

  EXPECT_EQ(form.ContentSize(), (TPoint{800, 627}));
  form.AlignControls();
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, 400, 300}));

  struct Frame {
    TActiveFormBorderStyle style;
    int width;
  };
  for (const Frame& f : {Frame{afbNone, 0}, Frame{afbSingle, 1}, Frame{afbSunken, 2}, Frame{afbRaised, 2}}) {
    form.AxBorderStyle = f.style;
    EXPECT_EQ(form.FrameWidth(), f.width) << f.style;
  }
  form.BorderWidth = 5;
  EXPECT_EQ(form.Inset(), 7);
  form.AlignControls();
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, 386, 286}));
  form.BorderWidth = -3;  // counts as none
  EXPECT_EQ(form.Inset(), 2);
  form.BorderWidth = 5;

  form.AutoScroll = true;
  form.AlignControls();
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, 800, 627}));
  form.Resize(1000, 400);  // wider than the content: the room left, taller: the content
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, 986, 627}));

  form.AutoScroll = false;
  form.AutoSize = true;
  EXPECT_EQ(form.ClientWidthOf(), 814);
  EXPECT_EQ(form.ClientHeightOf(), 641);
  form.Resize(300, 200);
  EXPECT_EQ(form.ClientWidthOf(), 814);
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, 800, 627}));

  // A child aligned to a side counts with its own extent across it.
  auto* bar = new TPanel(&form);
  bar->SetParent(&form);
  bar->Align = alTop;
  bar->SetBounds(0, 900, 10, 700);
  EXPECT_EQ(form.ContentSize(), (TPoint{800, 700}));
}

}  // namespace
