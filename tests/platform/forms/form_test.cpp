// Forms: showing, the modal loop's closing rules, closing a modeless form, the wheel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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

}  // namespace
