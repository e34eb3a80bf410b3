// The formula editor window as its callers use it: fill the memo and the hidden label's font, show
// it modally, read the confirmation flag.
#include "formula/formula_editor.h"

#include <gtest/gtest.h>

#include "platform/testing/test_host.h"

using namespace forms;

namespace {

TEST(FormulaEditorTest, ConfirmationBelongsToTheCurrentShowingAndAnyTextPasses) {
  testhost::TestHost host;
  Tformularymain f(nullptr);
  EXPECT_EQ(f.Caption, "公式编辑器");
  EXPECT_EQ(f.Memo1->Hint, "输入区");
  EXPECT_FALSE(f.Label7->Visible);
  EXPECT_EQ(f.typesetter.baseFontSize, 16);
  EXPECT_EQ(f.typesetter.baseFontName, "Times New Roman");

  draw::TFont font;
  font.Name = "Times New Roman";
  font.Size = 16;
  font.Color = draw::RGB(0, 128, 255);
  f.Label7->Font = font;
  f.Memo1->SetText("a/(b+");
  host.ExpectModal<Tformularymain>([](Tformularymain& e) {
    EXPECT_FALSE(e.confirmed);
    e.Memo1->Lines.Add("x^2");
    e.BitBtn8->Click();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(f.confirmed);
  EXPECT_EQ(f.Memo1->Text(), "a/(b+\r\nx^2");
  EXPECT_EQ(f.Label7->Font.Name, "Times New Roman");
  EXPECT_EQ(f.Label7->Font.Color, draw::RGB(0, 128, 255));

  // 取消 and the close box leave the flag 0, whatever the last showing left.
  host.ExpectModal<Tformularymain>([](Tformularymain& e) {
    EXPECT_FALSE(e.confirmed);
    e.BitBtn4->Click();
  });
  f.ShowModal();
  EXPECT_FALSE(f.confirmed);
  host.ExpectModal<Tformularymain>([](Tformularymain& e) { e.BitBtn8->Click(); });
  f.ShowModal();
  host.ExpectModal<Tformularymain>([](Tformularymain& e) { e.Close(); });
  f.ShowModal();
  EXPECT_FALSE(f.confirmed);
  EXPECT_TRUE(host.Failures.empty());
}

}  // namespace
