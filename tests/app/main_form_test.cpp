/*
 * Takes the editor's main form through one life under a test host: creation, initial state, a
 * message, show, close and destruction. The host collects messages and failures, which the checks
 * read back.
 */
#include <gtest/gtest.h>

#include "app/main_form.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"

using namespace forms;

// The editor's window comes up headless with its drawing surface and status bar, holds the fixed
// objects of the model, and closes cleanly.
TEST(EditorStart, MainWindowComesUpAndClosesCleanly) {
  testhost::TestHost host;
  TMainForm* form = Application->CreateForm<TMainForm>();
  ASSERT_EQ(Application->MainForm, form);

  EXPECT_EQ(form->Caption, "立体几何");
  EXPECT_EQ(form->Image1->Width, 800);
  EXPECT_EQ(form->Image1->Height, 600);
  // (400, 300) is the middle of the 800 x 600 image.
  EXPECT_EQ(form->Image1->Canvas().Pixel(400, 300), draw::clWhite);
  EXPECT_EQ(form->StatusBar1->Align, alBottom);
  EXPECT_EQ(form->appDir, core::AppDir());

  // An assertion, since the next line dereferences this slot.
  ASSERT_TRUE(form->dotPool[model::kOriginSlot]);
  EXPECT_EQ(form->dotPool[model::kOriginSlot]->name, "原点");
  EXPECT_EQ(form->linePool[model::kAxisXSlot]->name, "坐标轴X");
  EXPECT_EQ(form->mianPool[model::kPlaneXYSlot]->name, "XY面");
  // The fixed origin sits in the pool but is not counted.
  EXPECT_EQ(form->dotCount, 0);

  form->Message("点已经用完,不能再用点");
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "点已经用完,不能再用点");
  // Emptied so that the final check sees only messages from showing and closing.
  host.Messages.clear();

  form->Show();
  form->Close();
  EXPECT_FALSE(form->Visible);
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_TRUE(host.Messages.empty());

  Application->DestroyForms();
  EXPECT_EQ(Application->MainForm, nullptr);
}
