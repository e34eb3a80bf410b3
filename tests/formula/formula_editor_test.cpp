// The formula editor window as its callers and its user use it: fill the memo and the hidden label's
// font, show it modally, read the confirmation flag; the live preview, the checks of 确定, the keys
// and their templates, the export of the picture, the palette openers and the matrix keys.
#include "formula/formula_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "../support/gui_environment.h"
#include "formula/box.h"
#include "formula/matrix_entry.h"
#include "formula/palette.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

// One window object is shown four times: confirmed, cancelled, confirmed again, then closed.
// Reusing it is the point, because a flag left over from an earlier showing can only be noticed on
// the same object.
TEST(FormulaEditorTest, ConfirmationBelongsToTheCurrentShowing) {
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
  f.Memo1->SetText("a/(b+1)");
  // The handler is registered before ShowModal and does its work while the window is up, so the
  // flag it reads is the one this showing started with, not the one it ends with.
  host.ExpectModal<Tformularymain>([](Tformularymain& e) {
    EXPECT_FALSE(e.confirmed);
    e.Memo1->Lines.Add("+x^2");
    e.BitBtn8->Click();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(f.confirmed);
  // The memo comes back as typed, line break included. Joining the lines into one formula happens
  // on reading and does not rewrite the input.
  EXPECT_EQ(f.Memo1->Text(), "a/(b+1)\r\n+x^2");
  EXPECT_EQ(f.Label7->Font.Name, "Times New Roman");
  EXPECT_EQ(f.Label7->Font.Color, draw::RGB(0, 128, 255));

  // 取消 and the close box leave the flag 0, whatever the last showing left.
  host.ExpectModal<Tformularymain>([](Tformularymain& e) {
    EXPECT_FALSE(e.confirmed);
    e.BitBtn4->Click();
  });
  f.ShowModal();
  EXPECT_FALSE(f.confirmed);
  // Confirming once more puts the flag back to true. Without this step the check after the close
  // box would pass merely because the cancelled showing had already left it false.
  host.ExpectModal<Tformularymain>([](Tformularymain& e) { e.BitBtn8->Click(); });
  f.ShowModal();
  host.ExpectModal<Tformularymain>([](Tformularymain& e) { e.Close(); });
  f.ShowModal();
  EXPECT_FALSE(f.confirmed);
  EXPECT_TRUE(host.Failures.empty());
}

// Members are built in order of declaration and destroyed in reverse, so the host exists before
// the window is created and outlives it. Keep `host` above `f`.
class EditorTest : public ::testing::Test {
 protected:
  testhost::TestHost host;
  Tformularymain f{nullptr};

  // The name has to be that of a speed button owned by the window, since the result is handed back
  // as a reference. The expectation prints the name when the lookup or the cast gives null.
  TSpeedButton& Key(const char* name) {
    auto* b = dynamic_cast<TSpeedButton*>(f.FindComponent(name));
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }
  // The whole picture as it stands.
  static QImage Picture(const Tformularymain& e) { return e.Image1->Picture.Image().copy(); }
  // Whether some pixel of the picture is black: the formula's ink.
  static bool HasInk(Tformularymain& e) {
    for (int y = 0; y < e.Image1->Picture.Height(); ++y)
      for (int x = 0; x < e.Image1->Picture.Width(); ++x)
        if (e.Image1->Picture.Canvas().Pixel(x, y) == draw::clBlack) return true;
    return false;
  }
  static std::string FirstLine(const TMemo& m) { return m.Lines.Empty() ? "" : m.Lines[0]; }
};

// No button is pressed in this test: changing the memo's text is enough to run the conversion and
// the painting.
TEST_F(EditorTest, TypingShowsFunctionFormAndPictureAndAFailingTextKeepsThem) {
  f.Memo1->SetText("a + b");
  EXPECT_EQ(FirstLine(*f.Memo2), "add(a,b)");
  EXPECT_EQ(FirstLine(*f.Memo3), "add(a,b)");
  ASSERT_GT(f.Image1->Width, 10);
  EXPECT_EQ(f.Image1->Picture.Width(), f.Image1->Width);
  EXPECT_EQ(f.Image1->Picture.Canvas().Pixel(0, 0), draw::TColor(clBtnFace));
  EXPECT_TRUE(HasInk(f));
  EXPECT_EQ(f.tree, nullptr);  // the preview frees its tree once painted
  // QImage::copy gives a deep copy, so a later repaint of the preview cannot change the picture it
  // is compared with.
  const QImage shown = Picture(f);

  // A full-width bracket fails quietly: the function form and the picture stay.
  f.Memo1->SetSelText("（");
  EXPECT_EQ(FirstLine(*f.Memo2), "add(a,b)");
  EXPECT_EQ(Picture(f), shown);
  EXPECT_TRUE(host.Messages.empty());
}

// The same wrong bracket that the live preview passes over in silence has to be reported by 确定.
// The single message counted below covers the typing and the click together, so the typing must
// have added none.
TEST_F(EditorTest, OkRefusesAFailingFormulaWithItsMessageAndStaysOpen) {
  host.ExpectModal<Tformularymain>([this](Tformularymain& e) {
    e.Memo1->SetText("a+b");
    // Offset 3 is the end of "a+b", so the bracket is appended and the text becomes "a+b（", which
    // is also what the memo must still hold after the window closes.
    e.Memo1->SelStart = 3;
    e.Memo1->SetSelText("（");
    e.BitBtn8->Click();
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("中文输入法下的括号"), std::string::npos);
    // A modal result of mrNone keeps the showing going. That is why the handler has to press 取消
    // afterwards to end it.
    EXPECT_EQ(e.ModalResult, mrNone);
    EXPECT_EQ(e.conversionFailed, 1);
    // The render step had no tree to draw.
    EXPECT_EQ(e.Image1->Width, 0);
    EXPECT_EQ(e.Image1->Picture.Width(), 0);
    e.BitBtn4->Click();
  });
  f.ShowModal();
  EXPECT_FALSE(f.confirmed);
  EXPECT_EQ(f.Memo1->Text(), "a+b（");
  EXPECT_TRUE(f.Memo2->Lines.Empty());  // closing empties the function form
  EXPECT_TRUE(host.Failures.empty());
}

TEST_F(EditorTest, OnlyTheLinesBeforeTheFirstEmptyOneAreTheFormulaButAllAreKept) {
  host.ExpectModal<Tformularymain>([this](Tformularymain& e) {
    // The last line has two unclosed brackets on purpose. If anything after the empty line reached
    // the parser, 确定 would have a failing formula to refuse instead of confirming.
    e.Memo1->SetText("a+\r\nb\r\n\r\n((c");
    EXPECT_EQ(e.ReadFormulaInput(), "a+b");
    EXPECT_EQ(FirstLine(*e.Memo2), "add(a,b)");
    e.BitBtn8->Click();
  });
  f.ShowModal();
  EXPECT_TRUE(f.confirmed);
  EXPECT_EQ(f.Memo1->Text(), "a+\r\nb\r\n\r\n((c");
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(EditorTest, AFormulaLongerThanATextBoxTakesIsRefusedByConvertOkAndExport) {
  // The text grows from one byte in steps of two, so its length is odd throughout. The assertion
  // after the loop therefore also requires an odd limit: with a limit of 5 the loop stops at
  // "x+x+x", while a limit of 4 would be overshot to 5.
  std::string atLimit = "x";
  while (atLimit.size() < formula::kMaxFormulaBytes) atLimit += "+x";
  ASSERT_EQ(atLimit.size(), formula::kMaxFormulaBytes);

  const struct {
    const char* name;
    std::string text;
    bool refused;
  } cases[] = {{"at the limit", atLimit, false},
               {"two bytes over", atLimit + "+x", true},
               {"over only with its spaces", atLimit + "   ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages pile up in the host, so they are dropped before each case to let the count below
    // belong to that case alone.
    host.Messages.clear();
    f.Memo1->SetText(c.text);
    // The handler is called directly because this is the conversion that speaks up. Typing the
    // text just before it also ran the preview, so exactly one message means that only one of the
    // two reported.
    f.BitBtn1Click(nullptr);
    EXPECT_EQ(f.conversionFailed, c.refused ? 1 : 0);
    if (c.refused) {
      ASSERT_EQ(host.Messages.size(), 1u);
      EXPECT_EQ(host.Messages[0].Text, "表达式太长，请修改！");
      EXPECT_TRUE(f.Memo2->Lines.Empty());
    } else {
      EXPECT_TRUE(host.Messages.empty());
    }
  }

  // The text is set before the messages are cleared, so the two counted after the showing come
  // from the two buttons: one from 确定, one from the export.
  f.Memo1->SetText(atLimit + "+x");
  host.Messages.clear();
  host.ExpectModal<Tformularymain>([](Tformularymain& e) {
    e.BitBtn8->Click();
    EXPECT_EQ(e.ModalResult, mrNone);
    e.BitBtn3->Click();  // export stops before its file dialog
    e.BitBtn4->Click();
  });
  f.ShowModal();
  EXPECT_FALSE(f.confirmed);
  EXPECT_EQ(host.Messages.size(), 2u);
  // An empty dialog list shows that the length check comes before the question for a file name.
  EXPECT_TRUE(host.Dialogs.empty());
}

// Caret positions count bytes of the GBK text, and a line break counts as two. In "a≌b" the caret
// at 3 stands after the symbol, and one press removes both of its bytes and lands on 1. In
// "ab\r\ncd" the caret at 4 stands at the start of the second line, and one press removes CR and
// LF together and lands on 2.
TEST_F(EditorTest, BackspaceDeletesTheSelectionOrTheCharacterBeforeTheCaret) {
  const struct {
    const char* name;
    const char* text;
    int selStart, selLength;
    const char* after;
    int caret;
  } cases[] = {
      {"at the start", "abc", 0, 0, "abc", 0},
      {"at the end", "abc", 3, 0, "ab", 2},
      {"a selection", "a+bc", 1, 2, "ac", 1},
      {"a two-byte symbol", "a≌b", 3, 0, "ab", 1},
      {"on the second line", "ab\r\ncd", 5, 0, "ab\r\nd", 4},
      {"the line break", "ab\r\ncd", 4, 0, "abcd", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.Memo1->SetText(c.text);
    f.Memo1->SelStart = c.selStart;
    f.Memo1->SelLength = c.selLength;
    Key("SpeedButton37").Click();
    EXPECT_EQ(f.Memo1->Text(), c.after);
    EXPECT_EQ(f.Memo1->SelStart, c.caret);
    EXPECT_EQ(f.Memo1->SelLength, 0);
  }
  // The preview follows the shortened text.
  f.Memo1->SetText("a+bc");
  f.Memo1->SelStart = 4;
  Key("SpeedButton37").Click();
  EXPECT_EQ(FirstLine(*f.Memo2), "add(a,b)");
}

// The symbol takes bytes 1 and 2, so moving left from 3 must land on 1 and moving right must
// return to 3. Position 2 would split the character.
TEST_F(EditorTest, CaretKeysAndClear) {
  f.Memo1->SetText("a≌b");
  f.Memo1->SelStart = 3;
  Key("SpeedButton44").Click();
  EXPECT_EQ(f.Memo1->SelStart, 1);
  Key("SpeedButton41").Click();
  EXPECT_EQ(f.Memo1->SelStart, 3);
  Key("SpeedButton30").Click();
  EXPECT_EQ(f.Memo1->Text(), "");
}

// Every key of the pads from an empty input, without and with Shift: the text, where the caret
// stands, what is selected and the example text.
TEST_F(EditorTest, KeysInsertTheirTemplatesAndSecondFunctionsWithShift) {
  // The caret column is a byte offset and, where something is selected, the start of the
  // selection. In "sum(i=0,n,x_ _i)" the "0" is at offset 6. A lone "⊥" leaves the caret at 2
  // because it takes two bytes. The digits 2 and 6, the point and "/" are pressed with Shift to
  // show that it leaves them as they are.
  const struct {
    const char* key;
    bool shift;
    const char* text;
    int caret;
    const char* selected;
    const char* example;
  } cases[] = {
      {"SpeedButton31", false, "1", 1, "", ""},
      {"SpeedButton32", true, "2", 1, "", ""},
      {"SpeedButton33", false, "3", 1, "", ""},
      {"SpeedButton38", false, "4", 1, "", ""},
      {"SpeedButton34", false, "5", 1, "", ""},
      {"SpeedButton35", true, "6", 1, "", ""},
      {"SpeedButton42", false, "0", 1, "", ""},
      {"SpeedButton36", false, "7", 1, "", ""},
      {"SpeedButton36", true, "!", 1, "", ""},
      {"SpeedButton40", false, "8", 1, "", ""},
      {"SpeedButton40", true, "P(n,k)", 2, "n", ""},
      {"SpeedButton39", false, "9", 1, "", ""},
      {"SpeedButton39", true, "C(n,k)", 3, "", ""},
      {"SpeedButton43", true, ".", 1, "", ""},
      {"SpeedButton58", false, "+", 1, "", ""},
      {"SpeedButton59", false, "-", 1, "", ""},
      {"SpeedButton60", true, "/", 1, "", ""},
      {"SpeedButton73", false, "=", 1, "", ""},
      {"SpeedButton64", false, "sin(x)", 4, "x", ""},
      {"SpeedButton64", true, "arcsin(x)", 7, "x", ""},
      {"SpeedButton67", false, "cos(x)", 4, "x", ""},
      {"SpeedButton67", true, "arccos(x)", 7, "x", ""},
      {"SpeedButton65", false, "tg(x)", 3, "x", ""},
      {"SpeedButton65", true, "arctg(x)", 6, "x", ""},
      {"SpeedButton66", false, "ctg(x)", 4, "x", ""},
      {"SpeedButton66", true, "arcctg(x)", 7, "x", ""},
      {"SpeedButton63", false, "ext(x,n)", 4, "x", "ext(x,n)"},
      {"SpeedButton63", true, "cub(x,n)", 4, "x", "cub(x,n)"},
      {"SpeedButton74", false, "sqrt(x)", 5, "x", "sqrt(x)"},
      {"SpeedButton74", true, "cub(x,2)", 4, "x", ""},
      {"SpeedButton75", false, "exp(x)", 4, "x", ""},
      {"SpeedButton75", true, "ln(x)", 3, "x", "ln(x)"},
      {"SpeedButton69", false, "ind(a,x)", 6, "x", ""},
      {"SpeedButton69", true, "log(a,b)", 4, "a", "log(a,b)"},
      {"SpeedButton68", false, "ind(10,x)", 7, "x", ""},
      {"SpeedButton68", true, "lg(x)", 3, "x", "lg(x)"},
      {"SpeedButton70", false, "()", 1, "", ""},
      {"SpeedButton70", true, "[]", 1, "", ""},
      {"SpeedButton71", false, "abs(x)", 4, "x", ""},
      {"SpeedButton71", true, "{}", 1, "", ""},
      {"SpeedButton46", false, "sum(i=0,n,x_ _i)", 6, "0", "sum(i=0,n,x_ _i)"},
      {"SpeedButton46", true, "prod(i=0,n,x_ _i)", 7, "0", "prod(i=0,n,x_ _i)"},
      {"SpeedButton49", false, "lim(x,∞,f(x))", 5, ",", "lim(x,∞,f(x))"},
      {"SpeedButton49", true, "lim(x,∞,f(x))", 5, ",", "lim(x,∞,f(x))"},
      {"SpeedButton54", true, "ing1(a;b,x,x)", 5, "a", "ing1(a;b,x,x)"},
      {"SpeedButton53", false, "derive(y,x)", 7, "y", "derive(y,x)"},
      {"SpeedButton53", true, "pderive(y,x)", 8, "y", "pderive(y,x)"},
      {"SpeedButton56", false, "vec(AB)", 4, "AB", "vec(AB)"},
      {"SpeedButton55", true, "f(x)=con(1,x,x>0)", 9, "1", "f(x)=con(1,x,x>0)"},
      {"SpeedButton77", false, "lak(3,con(2,x+1,x>0;x<3);con(2,x-1,x>3;x<5);con(1,sqrt(x),x>6))", 4, "3",
       "lak(3,con(2,x+1,x>0;x<3);con(2,x-1,x>3;x<5);con(1,sqrt(x),x>6))"},
      {"SpeedButton78", false, "lak(3,x_1+x_2+x_3=3;3*x_1+5*x_2=9;2*x_2-6*x_3=-3)", 4, "3",
       "lak(3,x_1+x_2+x_3=3;3*x_1+5*x_2=9;2*x_2-6*x_3=-3)"},
      {"SpeedButton50", false, "⊥", 2, "", ""},
      {"SpeedButton50", true, "∥", 2, "", ""},
      {"SpeedButton51", false, "≌", 2, "", ""},
      {"SpeedButton51", true, "∽", 2, "", ""},
      {"SpeedButton52", false, "%", 1, "", ""},
      {"SpeedButton52", true, "‰", 2, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.shift ? " with Shift" : ""));
    f.Memo1->Clear();
    // A stale example is put in the label first, so a key with no example of its own has to clear
    // it rather than merely leave it alone.
    f.Label1->Caption = "旧的";
    // Shift is a toggle that survives the key press, so it is pressed once before the key and once
    // more at the end of the row. Otherwise the following row would start shifted.
    if (c.shift) Key("SpeedButton45").Click();
    Key(c.key).Click();
    EXPECT_EQ(f.Memo1->Text(), c.text);
    EXPECT_EQ(f.Memo1->SelStart, c.caret);
    EXPECT_EQ(f.Memo1->SelText(), c.selected);
    EXPECT_EQ(f.Label1->Caption, c.example);
    EXPECT_EQ(f.shiftOn, c.shift ? 1 : 0);  // Shift stays on until pressed again
    if (c.shift) Key("SpeedButton45").Click();
  }
}

// "α" takes two bytes and "+" one, so "b" is selected at offset 3. The template replaces it, and
// its "x" lies four bytes further on, which gives the caret position 7.
TEST_F(EditorTest, AKeyReplacesTheSelectionAndCountsCharactersNotBytes) {
  f.Memo1->SetText("α+b");
  f.Memo1->SelStart = 3;
  f.Memo1->SelLength = 1;
  Key("SpeedButton64").Click();
  EXPECT_EQ(f.Memo1->Text(), "α+sin(x)");
  EXPECT_EQ(f.Memo1->SelText(), "x");
  EXPECT_EQ(f.Memo1->SelStart, 7);
  // Focus has to return to the memo after a key, so that typing goes on replacing the selected
  // placeholder.
  EXPECT_EQ(f.ActiveControl, f.Memo1);
  // The live preview saw the insertion.
  EXPECT_EQ(FirstLine(*f.Memo2), "add(α,sin(x))");
}

TEST_F(EditorTest, ShiftStaysDownUntilPressedAgainAndSurvivesShowings) {
  TSpeedButton& shift = Key("SpeedButton45");
  EXPECT_EQ(shift.Font.Color, draw::clBlue);
  EXPECT_EQ(shift.Font.Style, draw::fsBold);
  shift.Click();
  EXPECT_EQ(f.shiftOn, 1);
  // The key's group index goes to 12 while it is held and back to 0 on release, in step with
  // `shiftOn` and the button's down state. The three have to change together.
  EXPECT_EQ(shift.GroupIndex, 12);
  EXPECT_TRUE(shift.Down());
  // C leaves the caret at offset 3, behind its "n" and with nothing selected. P is then inserted
  // at that spot: "C(n" + "P(n,k)" + ",k)".
  Key("SpeedButton39").Click();
  Key("SpeedButton40").Click();
  EXPECT_EQ(f.Memo1->Text(), "C(nP(n,k),k)");
  EXPECT_EQ(f.shiftOn, 1);
  host.ExpectModal<Tformularymain>([](Tformularymain& e) { e.BitBtn4->Click(); });
  f.ShowModal();
  EXPECT_EQ(f.shiftOn, 1);
  shift.Click();
  EXPECT_EQ(f.shiftOn, 0);
  EXPECT_EQ(shift.GroupIndex, 0);
  EXPECT_FALSE(shift.Down());
}

// A formula wider or taller than the preview group shows a scroll bar that moves the picture; a
// smaller one is centred with both bars hidden.
TEST_F(EditorTest, ScrollBarsFollowThePictureSize) {
  const struct {
    const char* name;
    const char* text;
    bool across;  // wider than the group, else taller
    int position;
  } cases[] = {
      {"wide", "a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r", true, 40},
      {"tall", "matrix(12,1,1;2;3;4;5;6;7;8;9;10;11;12)", false, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.Memo1->SetText(c.text);
    TScrollBar& bar = c.across ? *f.ScrollBar1 : *f.ScrollBar2;
    const int size = c.across ? f.Image1->Width : f.Image1->Height;
    // The visible area of the preview group is 255 pixels wide and 184 high. The centring checks
    // at the end of the test use the same two numbers.
    const int group = c.across ? 255 : 184;
    ASSERT_GT(size, group);
    EXPECT_TRUE(bar.Visible);
    EXPECT_FALSE((c.across ? f.ScrollBar2 : f.ScrollBar1)->Visible);
    // The range is just the part that does not fit, so at the end of the bar the picture's far
    // edge meets the group's edge. A picture 300 pixels wide would give 45.
    EXPECT_EQ(bar.Max(), size - group);
    // The scroll event carries the position, and the picture moves by the same amount the other
    // way: position 40 puts its left edge at -40.
    bar.Scroll(scTrack, c.position);
    EXPECT_EQ(c.across ? f.Image1->Left : f.Image1->Top, -c.position);
  }

  f.Memo1->SetText("x");
  EXPECT_FALSE(f.ScrollBar1->Visible);
  EXPECT_FALSE(f.ScrollBar2->Visible);
  // The halves are integer divisions, so an odd remainder leaves the extra pixel on the right or
  // at the bottom. A width of 30 gives 225 / 2 = 112.
  EXPECT_EQ(f.Image1->Left, (255 - f.Image1->Width) / 2);
  EXPECT_EQ(f.Image1->Top, (184 - f.Image1->Height) / 2);
}

// The preview is set in the typesetter's base font: "Times New Roman" 16 until the drawing has
// typeset a text box, "宋体" 12 from then on.
TEST_F(EditorTest, PreviewUsesTheBaseFontTheDrawingLeft) {
  // The expected heights are measured on a scratch bitmap with the same text engine, so the test
  // does not depend on pixel sizes of the fonts installed.
  auto heightIn = [](const char* name, int size) {
    draw::TBitmap b(8, 8);
    b.Canvas().Font.Name = name;
    b.Canvas().Font.Size = size;
    return b.Canvas().TextHeight("x");
  };
  // If both fonts gave the same height, the two checks below could not tell which one the preview
  // had used.
  ASSERT_NE(heightIn("Times New Roman", 16), heightIn("宋体", 12));
  f.Memo1->SetText("x");
  // The picture is 10 pixels higher than the formula it holds.
  EXPECT_EQ(f.Image1->Height, heightIn("Times New Roman", 16) + 10);

  draw::TBitmap box(200, 100);
  box.Canvas().Font = {"宋体", 12};
  // Typesetting a box takes the base font from the canvas it draws on and leaves it in the shared
  // typesetter. That side effect is what the next preview picks up.
  ASSERT_TRUE(formula::TypesetBox(f.typesetter, box.Canvas(), "y", 0, 0, draw::clBlack));
  // "xx" changes the text without changing its height, so any difference in the picture's height
  // comes from the font.
  f.Memo1->SetText("xx");
  EXPECT_EQ(f.Image1->Height, heightIn("宋体", 12) + 10);
}

TEST_F(EditorTest, ClockPanelShowsTheMomentWithoutSeconds) {
  std::tm moment{};
  // std::tm counts years from 1900 and months from 0, so month 4 is May and must be printed as 5.
  moment.tm_year = 2003 - 1900;
  moment.tm_mon = 4;
  moment.tm_mday = 1;
  moment.tm_hour = 12;
  moment.tm_min = 34;
  moment.tm_sec = 56;
  EXPECT_EQ(formula::ClockPanelText(moment), "2003-5-1 12:34");
  // Hours, days and months are written without padding, minutes always with two digits: 9 and 5
  // give "9:05".
  moment.tm_hour = 9;
  moment.tm_min = 5;
  EXPECT_EQ(formula::ClockPanelText(moment), "2003-5-1 9:05");

  EXPECT_EQ(f.Timer1->Interval(), 1000);
  // Advancing by one interval makes the timer fire. The moment it writes is not set by the test,
  // so only the shape of the text is checked.
  host.Advance(1000);
  EXPECT_TRUE(std::regex_match(f.StatusBar1->Panels[1].Text, std::regex(R"(\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{2})")))
      << f.StatusBar1->Panels[1].Text;
}

TEST_F(EditorTest, FontButtonStartsFromTheLabelsFontAndTakesTheChosenOne) {
  draw::TFont chosen{"Times New Roman", 20, draw::fsItalic | draw::fsUnderline, draw::RGB(1, 2, 3)};
  f.Label7->Font.Color = draw::clRed;
  // An empty answer stands for a cancelled dialog. The label turned red just before, so a red
  // dialog font proves that it was loaded from the label, and the label must come out unchanged.
  host.AnswerFontDialog(std::nullopt);
  f.BitBtn6->Click();
  EXPECT_EQ(f.FontDialog1->Font.Color, draw::clRed);
  EXPECT_EQ(f.Label7->Font.Color, draw::clRed);
  host.AnswerFontDialog(chosen);
  f.BitBtn6->Click();
  EXPECT_EQ(f.Label7->Font.Name, "Times New Roman");
  EXPECT_EQ(f.Label7->Font.Size, 20);
  EXPECT_EQ(f.Label7->Font.Style, draw::fsItalic | draw::fsUnderline);
  EXPECT_EQ(f.Label7->Font.Color, draw::RGB(1, 2, 3));
}

TEST_F(EditorTest, ClearEverythingAndClosingForgetTheFormula) {
  f.Memo1->SetText("a+b");
  // Unlike the live preview, the explicit conversion keeps its tree, and that gives the clearing
  // something to free.
  f.BitBtn1Click(nullptr);
  ASSERT_NE(f.tree, nullptr);
  EXPECT_TRUE(f.BitBtn2->Enabled);
  // The example text and the second image are switched on by hand, so that the checks after the
  // clearing cannot pass on their initial state.
  f.Label1->Caption = "例";
  f.Image2->Visible = true;
  f.BitBtn5Click(nullptr);
  EXPECT_EQ(f.Memo1->Text(), "");
  EXPECT_TRUE(f.Memo2->Lines.Empty());
  EXPECT_TRUE(f.Memo3->Lines.Empty());
  EXPECT_EQ(f.tree, nullptr);
  EXPECT_FALSE(f.BitBtn2->Enabled);
  EXPECT_EQ(f.Label1->Caption, "");
  EXPECT_FALSE(f.Image2->Visible);

  // The clearing emptied everything, so the formula is converted again to test closing by itself.
  f.Memo1->SetText("a+b");
  f.BitBtn1Click(nullptr);
  ASSERT_NE(f.tree, nullptr);
  f.Close();
  EXPECT_EQ(f.tree, nullptr);
  EXPECT_TRUE(f.Memo3->Lines.Empty());
}

TEST_F(EditorTest, ExamplesToggleGrowsAndShrinksTheWindow) {
  ASSERT_EQ(f.ClientHeight, 303);
  // The examples group sits below the normal client area and is hidden only by the window's
  // height. Growing the window by the group's height reveals it, and nothing has to be moved.
  EXPECT_GE(f.GroupBox3->Top, 303);
  f.BitBtn10Click(nullptr);
  EXPECT_EQ(f.ClientHeight, 303 + f.GroupBox3->Height);
  EXPECT_EQ(f.BitBtn10->Caption, "隐藏实例");
  f.BitBtn10Click(nullptr);
  EXPECT_EQ(f.ClientHeight, 303);
  EXPECT_EQ(f.BitBtn10->Caption, "显示实例");
}

// Export: a BMP name gets ".bmp" unless it holds ".bmp" already (case counts); an EMF name gets
// ".emf" unless it holds ".emf".
TEST_F(EditorTest, ExportNamesAndWritesThePicture) {
  const std::string dir = core::JoinPath(core::PrivateTempDir(), "formula-export");
  ASSERT_TRUE(core::CreateFolder(dir));
  f.Memo1->SetText("a/b+c");
  // An export typesets the formula anew with the same typesetter, so the pen position is noted
  // here and compared once all the files are written.
  const int penX = f.typesetter.penX, penY = f.typesetter.penY;
  const struct {
    const char* chosen;
    int filter;
    const char* written;
  } cases[] = {
      {"a.BMP", 1, "a.BMP.bmp"}, {"x.bmp.old", 1, "x.bmp.old"}, {"p", 1, "p.bmp"},
      {"q.bmp", 1, "q.bmp"},     {"e", 2, "e.emf"},             {"g.emf", 2, "g.emf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // The filter index counts from 1 in the order of the filter string: 1 is the bitmap, 2 the
    // metafile. It decides both the extension and the format written.
    f.SavePictureDialog1->FilterIndex = c.filter;
    host.AnswerFileDialog(core::JoinPath(dir, c.chosen));
    f.BitBtn3->Click();
    ASSERT_FALSE(host.Dialogs.empty());
    EXPECT_EQ(host.Dialogs.back().Kind, "save");
    EXPECT_EQ(host.Dialogs.back().Filter, "Bitmaps (*.bmp)|*.bmp|矢量图(*.emf)|*.emf");
    EXPECT_TRUE(f.SavePictureDialog1->Options & ofOverwritePrompt);
    std::string bytes;
    ASSERT_TRUE(core::ReadFile(core::JoinPath(dir, c.written), bytes));
    if (c.filter == 1) {
      // The preview as drawn, background and all.
      ASSERT_GE(bytes.size(), 54u);
      EXPECT_EQ(bytes.substr(0, 2), "BM");
      // A BMP file begins with a 14-byte file header and a 40-byte info header, 54 bytes in all.
      // The width is stored at offset 18, low byte first, and its two low bytes are enough for a
      // picture of this size.
      EXPECT_EQ(static_cast<unsigned char>(bytes[18]) | static_cast<unsigned char>(bytes[19]) << 8,
                f.Image1->Picture.Width());
      draw::TBitmap back;
      ASSERT_TRUE(back.LoadFromFile(core::JoinPath(dir, c.written)));
      EXPECT_EQ(back.Image(), f.Image1->Picture.Image());
    } else {
      ASSERT_GE(bytes.size(), 44u);
      // An EMF header carries its signature, a space followed by "EMF", at offset 40. Hence the
      // minimum of 44 bytes asserted first.
      EXPECT_EQ(bytes.substr(40, 4), " EMF");
    }
  }
  EXPECT_FALSE(core::FileExists(core::JoinPath(dir, "x.bmp.old.bmp")));
  EXPECT_FALSE(core::FileExists(core::JoinPath(dir, "g.emf.emf")));
  EXPECT_TRUE(host.Messages.empty());
  // The pen is back where the preview left it.
  EXPECT_EQ(f.typesetter.penX, penX);
  EXPECT_EQ(f.typesetter.penY, penY);

  // Cancelled: nothing written. A file that cannot be written is reported.
  host.AnswerFileDialog(std::nullopt);
  f.BitBtn3->Click();
  EXPECT_TRUE(host.Messages.empty());
  // The last case left the filter on EMF, so it is set back for the bitmap name expected in the
  // message.
  f.SavePictureDialog1->FilterIndex = 1;
  // The folder does not exist, so writing fails. The message has to name the file with its
  // extension added, "z.bmp", although "z" was chosen.
  host.AnswerFileDialog(core::JoinPath(dir, "missing/folder/z"));
  f.BitBtn3->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_NE(host.Messages[0].Text.find("z.bmp"), std::string::npos);
}

// Both exports read the formula as the preview does, spaces removed: a formula typed with spaces
// gives the very file of the same formula typed without them.
TEST_F(EditorTest, ExportsIgnoreSpacesAsThePreviewDoes) {
  const std::string dir = core::JoinPath(core::PrivateTempDir(), "formula-export-spaces");
  ASSERT_TRUE(core::CreateFolder(dir));
  const struct {
    const char* spaced;
    const char* compact;
  } cases[] = {
      {"a + b", "a+b"},
      {"S = 1 / 2 * a * h", "S=1/2*a*h"},
      {"sq rt( x + 1 ) - lak(2, x + y = 3; x - y = 1)", "sqrt(x+1)-lak(2,x+y=3;x-y=1)"},
      {"a +\r\n b\r\n\r\nc", "a+b"},
  };
  // The file an export writes for `text`, BMP (filter 1) or EMF (filter 2).
  auto exported = [&](const char* text, int filter, const std::string& name) {
    f.Memo1->SetText(text);
    f.SavePictureDialog1->FilterIndex = filter;
    host.AnswerFileDialog(core::JoinPath(dir, name));
    f.BitBtn3->Click();
    std::string bytes;
    // The names passed in already hold their extension, so the export adds nothing and the file is
    // found under the very name given.
    EXPECT_TRUE(core::ReadFile(core::JoinPath(dir, name), bytes)) << name;
    return bytes;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spaced);
    for (int filter : {1, 2}) {
      const char* ext = filter == 1 ? ".bmp" : ".emf";
      const std::string spaced = exported(c.spaced, filter, std::string("spaced") + ext);
      const std::string compact = exported(c.compact, filter, std::string("compact") + ext);
      // Two empty or truncated files would also be equal, so a minimum size is required first.
      EXPECT_GT(compact.size(), 200u);
      // Comparing inside EXPECT_TRUE keeps the binary contents of both files out of the failure
      // output.
      EXPECT_TRUE(spaced == compact) << ext;
    }
  }
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(EditorTest, LayoutOfTheWindow) {
  EXPECT_EQ(f.ClientWidth, 642);
  EXPECT_EQ(f.ClientHeight, 303);
  EXPECT_EQ(f.Font.Name, "宋体");
  EXPECT_EQ(f.Font.Size, 9);
  EXPECT_EQ(f.Memo1->Font.Height, 14);
  // The pad's right edge is 421 + 225 = 646, beyond the client width of 642. The key pads also
  // overlap by two pixels, as the other one ends at 423. For that reason the loop below checks
  // each key against the window and the neighbouring pad, not just against its own pad.
  EXPECT_EQ(f.Panel2->BoundsRect(), (TRect{421, 34, 421 + 225, 34 + 222}));
  EXPECT_EQ(f.Panel3->BoundsRect(), (TRect{280, 49, 280 + 143, 49 + 208}));
  TSpeedButton& x = Key("SpeedButton61");
  EXPECT_EQ(x.Parent(), f.Panel2);
  EXPECT_EQ(x.Left, 50);
  EXPECT_EQ(x.Top, 192);
  EXPECT_EQ(x.Height, 24);
  EXPECT_EQ(f.BitBtn8->Parent(), f.GroupBox4);
  EXPECT_EQ(f.BitBtn8->BoundsRect(), (TRect{297, 13, 362, 40}));
  EXPECT_FALSE(f.Panel1->Visible);
  // Every key lies inside its pad and inside the window, clear of the other pad, and no two keys of
  // a pad overlap.
  for (TPanel* pad : {f.Panel2, f.Panel3}) {
    std::vector<TRect> keys;
    for (TControl* c : pad->Controls()) {
      if (!dynamic_cast<TSpeedButton*>(c)) continue;
      const TRect r = c->BoundsRect();
      EXPECT_GE(r.Left, 0) << c->Name;
      EXPECT_GE(r.Top, 0) << c->Name;
      EXPECT_LE(r.Right, pad->Width) << c->Name;
      EXPECT_LE(r.Bottom, pad->Height) << c->Name;
      EXPECT_LE(pad->Left + r.Right, f.ClientWidth) << c->Name;
      EXPECT_LE(pad->Top + r.Bottom, f.ClientHeight) << c->Name;
      if (pad == f.Panel3) {
        EXPECT_LE(pad->Left + r.Right, f.Panel2->Left) << c->Name;
      }
      // Each key is compared with the ones collected before it, which covers every pair once.
      // Edges may touch, because the right and bottom bounds are exclusive.
      for (const TRect& o : keys)
        EXPECT_TRUE(r.Right <= o.Left || o.Right <= r.Left || r.Bottom <= o.Top || o.Bottom <= r.Top) << c->Name;
      keys.push_back(r);
    }
  }
}

// The six openers of the pads and the category bar open their palette panels below themselves.
TEST_F(EditorTest, OpenersShowTheirPalettePanelBelowThemselves) {
  // Without a palette the openers do nothing.
  Key("SpeedButton61").Click();
  EXPECT_EQ(f.Memo1->Text(), "");

  Toperationbuttonform palette(nullptr, f, core::PrivateTempDir());
  // The editor only borrows the palette, through this call. Both are needed: the palette is
  // constructed with the editor it serves, and the editor's openers reach it only once it is
  // attached.
  f.Attach(&palette, nullptr);
  f.Left = 100;
  f.Top = 50;
  const struct {
    const char* opener;
    TPanel* Toperationbuttonform::*panel;
  } cases[] = {
      {"SpeedButton57", &Toperationbuttonform::chenghao}, {"SpeedButton61", &Toperationbuttonform::teshuzimu},
      {"SpeedButton62", &Toperationbuttonform::sec},      {"SpeedButton72", &Toperationbuttonform::biaohao},
      {"SpeedButton76", &Toperationbuttonform::dayu},     {"SpeedButton79", &Toperationbuttonform::teshufuhao},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener);
    Key(c.opener).Click();
    TPanel* shown = palette.*c.panel;
    EXPECT_TRUE(palette.Visible);
    // The panels share one window, so opening one must hide all the others. The window then takes
    // the size of the panel shown, whose corner is moved to 0, 0.
    for (TPanel* p : palette.Panels()) EXPECT_EQ(p->Visible, p == shown) << p->Name;
    EXPECT_EQ(palette.ClientWidthOf(), shown->Width);
    EXPECT_EQ(palette.ClientHeightOf(), shown->Height);
    EXPECT_EQ(shown->Left, 0);
    EXPECT_EQ(shown->Top, 0);
    f.FormActivate(nullptr);  // the editor becoming active closes it
    EXPECT_FALSE(palette.Visible);
  }
  Key("SpeedButton61").Click();
  // The place is worked out from the window's corner, the pad and the key: 421 + 50 + 2 = 473
  // across, and 34 + 192 + 24 + 22 = 272 down, where 24 is the key's height.
  EXPECT_EQ(palette.Left, 100 + 473);
  EXPECT_EQ(palette.Top, 50 + 272);

  // A press on the editor inside the palette's rectangle keeps it; outside closes it.
  const TPoint inside = {palette.Left + 3 - f.Left, palette.Top + 3 - f.Top};
  f.MouseDown(mbLeft, 0, inside.x, inside.y);
  EXPECT_TRUE(palette.Visible);
  f.MouseDown(mbLeft, 0, 5, 5);
  EXPECT_FALSE(palette.Visible);

  // The category bar: the wide button and its arrow open the same panel at the same place.
  TSpeedButton& wide = Key("SpeedButton3");
  for (const char* name : {"SpeedButton3", "SpeedButton4"}) {
    SCOPED_TRACE(name);
    // The category bar reacts to the press itself, so MouseDown is sent here instead of a click.
    Key(name).MouseDown(mbLeft, 0, 1, 1);
    EXPECT_TRUE(palette.kuohao->Visible);
    // Both names are checked against the wide button's left edge, so the panel does not shift when
    // it is opened from the arrow.
    EXPECT_EQ(palette.Left, 100 + f.Panel1->Left + wide.Left);
    EXPECT_EQ(palette.Top, 50 + Key("SpeedButton1").Top + Key("SpeedButton1").Height + 28);
    f.Close();  // closing the editor closes the palette
    EXPECT_FALSE(palette.Visible);
  }
  EXPECT_FALSE(Key("SpeedButton27").Visible);
  EXPECT_FALSE(Key("SpeedButton17").Visible);
  // The palette is a local object and is destroyed before the fixture's window, so the window has
  // to let go of it first.
  f.Attach(nullptr, nullptr);
}

TEST_F(EditorTest, MatrixAndDeterminantKeysOpenTheDimensionDialog) {
  // Without the dialog the keys do nothing.
  Key("SpeedButton48").Click();
  EXPECT_EQ(f.Memo1->Text(), "");

  Tmarrangform cells(nullptr, f);
  Tdimension dim(nullptr, f, cells);
  f.Attach(nullptr, &dim);
  const struct {
    const char* key;
    const char* inserted;
    const char* captions[3];
    const char* result;
    const char* example;
  } cases[] = {
      {"SpeedButton48", "matrix()", {"创建矩阵", "简单矩阵", "复杂矩阵"}, "matrix(2,2,X_ _11;X_ _12;X_ _21;X_ _22)",
       "matrix(2,2,x_ _11;x_ _12;x_ _21;x_ _22)"},
      {"SpeedButton47", "range()", {"创建行列式", "简单行列式", "复杂行列式"}, "range(2,2,X_ _11;X_ _12;X_ _21;X_ _22)",
       "range(2,2,x_ _11;x_ _12;x_ _21;x_ _22)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    f.Memo1->Clear();
    f.Label1->Caption = "旧的";
    // Shift stays on from the first case to the second. Pressing it without this check would
    // switch it off again.
    if (f.shiftOn == 0) Key("SpeedButton45").Click();  // Shift plays no part
    // The handler runs while the dimension dialog is open, in the middle of the key's click. By
    // then the empty call is already in the memo with the caret between its brackets, at offset 7
    // for "matrix()", and the old example is gone.
    host.ExpectModal("dimension", [&](TForm&) {
      EXPECT_EQ(f.Memo1->Text(), c.inserted);
      EXPECT_EQ(f.Memo1->SelStart, static_cast<int>(std::string(c.inserted).size()) - 1);
      EXPECT_EQ(f.Label1->Caption, "");
      EXPECT_EQ(dim.GroupBox1->Caption, c.captions[0]);
      EXPECT_EQ(dim.RadioButton1->Caption, c.captions[1]);
      EXPECT_EQ(dim.RadioButton2->Caption, c.captions[2]);
      dim.Edit1->SetText("2");
      dim.Edit2->SetText("2");
      dim.RadioButton2->SetChecked(true);
      dim.BitBtn1->Click();
    });
    Key(c.key).Click();
    // The dialog's answer goes in at that caret: rows, columns, then the cells row by row
    // separated by semicolons. The example appears only after the dialog has closed.
    EXPECT_EQ(f.Memo1->Text(), c.result);
    EXPECT_EQ(f.Label1->Caption, c.example);
  }
  EXPECT_TRUE(host.Failures.empty());
  // Both dialogs are locals of this test, so the window is detached from them before they are
  // destroyed.
  f.Attach(nullptr, nullptr);
}

}  // namespace
