// A fixture for modal dialogs under the test host: each test shows a dialog modally and acts inside
// it through its handlers, as the user would, then reads what the caller reads afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/testing/test_host.h"
#include "view/property_dialogs.h"

class ModalDialogTest : public ::testing::Test {
 protected:
  // Shows `form` modally; `script` acts while it is shown. Returns the modal result.
  int Show(forms::TForm& form, const std::function<void(forms::TForm&)>& script) {
    host.ExpectModal(form.Name, script);
    const int result = form.ShowModal();
    EXPECT_TRUE(host.Failures.empty());
    return result;
  }

  // What pressing OK did inside one showing.
  struct Outcome {
    bool closed;                // OK closed the dialog
    forms::TWinControl* focus;  // the focused control right after OK
    uint8_t confirmedNow;       // `confirmed` right after OK
  };

  // Shows the dialog, lets `fill` set its fields and presses OK; when the dialog stays open,
  // cancels it so the showing ends. Checks that `confirmed` tells whether OK closed it and that at
  // most one message came, with the expected text ("" for none).
  Outcome PressOk(TPropertyDialog& d, const std::function<void()>& fill, const std::string& message) {
    host.Messages.clear();
    d.ActiveControl = nullptr;
    Outcome o{};
    Show(d, [&](forms::TForm&) {
      fill();
      d.Button1->Click();
      o = {d.ModalResult != forms::mrNone, d.ActiveControl, d.confirmed};
      if (!o.closed) d.Button2->Click();
    });
    EXPECT_EQ(d.confirmed, o.closed ? 1 : 0);
    EXPECT_EQ(o.confirmedNow, d.confirmed);  // a refusal leaves it as the show set it
    if (message.empty()) {
      EXPECT_TRUE(host.Messages.empty());
    } else {
      EXPECT_EQ(host.Messages.size(), 1u);
      for (const auto& m : host.Messages) EXPECT_EQ(m.Text, message);
    }
    return o;
  }

  // OK (after `fillValid`) confirms; the next showing starts at 0; Cancel and the close box leave
  // it 0.
  void ExpectConfirmedPerShowing(TPropertyDialog& d, const std::function<void()>& fillValid) {
    EXPECT_EQ(Show(d,
                   [&](forms::TForm&) {
                     EXPECT_EQ(d.confirmed, 0);
                     fillValid();
                     d.Button1->Click();
                   }),
              forms::mrOk);
    EXPECT_EQ(d.confirmed, 1);
    Show(d, [&](forms::TForm&) {
      EXPECT_EQ(d.confirmed, 0);
      d.Button2->Click();
    });
    EXPECT_EQ(d.confirmed, 0);
    Show(d, [&](forms::TForm&) { d.Button1->Click(); });
    ASSERT_EQ(d.confirmed, 1);
    Show(d, [&](forms::TForm&) { d.Close(); });  // the close box
    EXPECT_EQ(d.confirmed, 0);
    EXPECT_FALSE(d.Visible);
  }

  testhost::TestHost host;
};
