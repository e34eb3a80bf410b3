// The operator palette as the formula editor uses it: a shown panel's button inserts its text at the
// editor's caret, closes the palette, puts the caret into the template and shows the example.
#include "formula/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formula/formula_editor.h"
#include "formula/matrix_entry.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/draw/bmp.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

// A template button and what it leaves from an empty input: the text, the caret (bytes), the
// selection, and the example picture (empty: no example).
struct TemplateCase {
  int button;
  std::string text;
  int caret;
  int selected;
  std::string picture;
};

const std::vector<TemplateCase> kTemplateCases = {
    {90, "vec(AB)", 6, 0, "xiangliang"},
    {7, "()", 1, 0, ""},
    {8, "[]", 1, 0, ""},
    {9, "{}", 1, 0, ""},
    {10, "abs()", 4, 0, ""},
    {95, "[)", 1, 0, ""},  // hidden buttons still work when clicked
    {96, "(]", 1, 0, ""},
    {15, "cub(x,n)", 5, 0, "cifangyunsuan"},
    {16, "ext(x,n)", 5, 0, "kaifang"},
    {72, "sqrt(x)", 6, 0, "kaipingfanggen"},
    {18, "tab(i,j,x)", 4, 1, "shangxiabiao"},
    {19, "tab(i,,x)", 4, 1, "shangbiao"},
    {20, "tab(,j,x)", 5, 1, "xiabiao"},
    {21, "sin(x)", 5, 0, ""},
    {22, "cos(x)", 5, 0, ""},
    {23, "tg(x)", 4, 0, ""},
    {24, "ctg(x)", 5, 0, ""},
    {25, "arcsin(x)", 8, 0, ""},
    {26, "arccos(x)", 8, 0, ""},
    {27, "arctg(x)", 7, 0, ""},
    {28, "arcctg(x)", 8, 0, ""},
    {82, "sec(x)", 4, 1, ""},
    {83, "csc(x)", 4, 1, ""},
    {84, "sgn(x)", 4, 1, ""},
    {85, "sh(x)", 3, 1, ""},
    {86, "ch(x)", 3, 1, ""},
    {87, "th(x)", 3, 1, ""},
    {123, "sec(x)", 4, 1, ""},  // the sec panel shares sanjiao's handlers
    {124, "csc(x)", 4, 1, ""},
    {125, "sgn(x)", 4, 1, ""},
    {126, "sh(x)", 3, 1, ""},
    {127, "ch(x)", 3, 1, ""},
    {128, "th(x)", 3, 1, ""},
    {29, "lg(x)", 4, 0, "lg"},
    {30, "ln(x)", 4, 0, "ln"},
    {31, "log(a,b)", 5, 0, "log"},
    {32, "lim(x,∞,f(x))", 6, 0, "lim"},  // before the two-byte ∞: presses count characters
    {40, "sum(i=0,n,x_ _i)", 7, 0, "qiuhe"},
    {33, "prod(i=0,n,x_ _i)", 8, 0, "qiuji"},
    {81, "exp(x)", 5, 0, ""},
    {122, "ind(a,x)", 7, 0, ""},
    {38, "derive(y,x)", 8, 0, "daoshu2"},
    {39, "pderive(y,x)", 9, 0, "daoshu1"},
    {34, "ing1(a;b,x,x)", 8, 0, "jifen"},
    {120, "lak(3,con(2,x+1,x>0;x<3);con(2,x-1,x>3;x<5);con(1,sqrt(x),x>6))", 24, 0, "youtiaojian"},
    {121, "f(x)=con(1,x,x>0)", 9, 0, "danhang"},
    {97, "<>", 1, 0, ""},
    {112, "unit(i=1,n,x_ _i)", 8, 0, "bingji"},
    {113, "inter(i=1,n,x_ _i)", 9, 0, "jiaoji"},
    {114, "P(n,k)", 3, 0, ""},
    {115, "C(n,k)", 3, 0, ""},
};

// Every example picture the palette shows; each file is written with its own width, so a test
// can tell which one was loaded.
const std::vector<std::string> kPictures = {
    "xiangliang", "cifangyunsuan", "kaifang", "kaipingfanggen", "shangxiabiao", "shangbiao", "xiabiao",
    "lg",         "ln",            "log",     "lim",            "qiuhe",        "qiuji",     "daoshu2",
    "daoshu1",    "jifen",         "youtiaojian", "danhang",    "bingji",       "jiaoji",    "juzhen",
    "hanglieshi"};

int PictureWidth(const std::string& name) {
  for (size_t i = 0; i < kPictures.size(); ++i)
    if (kPictures[i] == name) return static_cast<int>(i) + 1;
  ADD_FAILURE() << "no picture " << name;
  return 0;
}

// A program folder holding every example picture, and one holding none.
const std::string& AppDirWithPictures() {
  static const std::string dir = [] {
    const std::string app = core::JoinPath(core::PrivateTempDir(), "palette-app");
    const std::string folder = core::JoinPath(app, "tubiaolizi");
    EXPECT_TRUE(core::CreateFolder(app));
    EXPECT_TRUE(core::CreateFolder(folder));
    for (const std::string& name : kPictures) {
      draw::TBitmap picture(PictureWidth(name), 3);
      picture.Canvas().SetPixel(0, 0, draw::clGreen);
      EXPECT_TRUE(draw::SaveBmp(picture, core::JoinPath(folder, name + ".bmp")));
    }
    return app;
  }();
  return dir;
}

const std::string& AppDirWithoutPictures() {
  static const std::string dir = [] {
    const std::string app = core::JoinPath(core::PrivateTempDir(), "palette-bare");
    EXPECT_TRUE(core::CreateFolder(app));
    return app;
  }();
  return dir;
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { editor.Attach(&palette, &dim); }

  TSpeedButton* Button(int number) {
    auto* b = dynamic_cast<TSpeedButton*>(palette.FindComponent("SpeedButton" + std::to_string(number)));
    EXPECT_NE(b, nullptr) << number;
    return b;
  }

  // The input holds `text` with the caret at `caret`; an earlier example shows.
  void Start(const std::string& text, int caret) {
    editor.Memo1->SetText(text);
    editor.Memo1->SelStart = caret;
    editor.Memo1->SelLength = 0;
    editor.Label1->Caption = "earlier";
    editor.Image2->Visible = true;
    editor.Image2->Picture.SetSize(40, 40);
    host.Messages.clear();
  }

  // Shows the palette, as an opener does, and clicks the button.
  void Press(int number) {
    palette.Show();
    if (TSpeedButton* b = Button(number)) b->Click();
  }

  testhost::TestHost host;
  Tformularymain editor{nullptr};
  Tmarrangform cells{nullptr, editor};
  Tdimension dim{nullptr, editor, cells};
  Toperationbuttonform palette{nullptr, editor, AppDirWithPictures()};
};

TEST_F(PaletteTest, IsABorderlessWindowOfHiddenPanelsWithTheirSizes) {
  struct PanelCase {
    TPanel* panel;
    const char* name;
    int width, height;
  };
  const std::vector<PanelCase> cases = {
      {palette.denghao, "denghao", 73, 73},           {palette.kuohao, "kuohao", 49, 48},
      {palette.putongyunsuan, "putongyunsuan", 129, 96}, {palette.biaohao, "biaohao", 119, 25},
      {palette.sanjiao, "sanjiao", 129, 121},         {palette.duishu, "duishu", 113, 49},
      {palette.heji, "heji", 97, 49},                 {palette.juzhen, "juzhen", 97, 49},
      {palette.jiecheng, "jiecheng", 121, 28},        {palette.daoshu, "daoshu", 145, 137},
      {palette.fuhao1, "fuhao1", 73, 169},            {palette.fuhao2, "fuhao2", 73, 145},
      {palette.jihe, "jihe", 121, 129},               {palette.zuhe, "zuhe", 81, 33},
      {palette.sec, "sec", 120, 49},                  {palette.chenghao, "chenghao", 119, 25},
      {palette.dayu, "dayu", 161, 51},                {palette.teshufuhao, "teshufuhao", 158, 47},
      {palette.teshuzimu, "teshuzimu", 198, 163},
  };
  EXPECT_EQ(palette.Caption, "运算符按钮");
  EXPECT_EQ(palette.BorderStyle, bsNone);
  EXPECT_FALSE(palette.Visible);
  ASSERT_EQ(palette.Panels().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const PanelCase& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.panel, nullptr);
    EXPECT_EQ(palette.Panels()[i], c.panel);
    EXPECT_EQ(c.panel->Name, c.name);
    EXPECT_EQ(c.panel->Parent(), &palette);
    EXPECT_EQ(c.panel->Width, c.width);
    EXPECT_EQ(c.panel->Height, c.height);
    EXPECT_FALSE(c.panel->Visible);
    // Every button lies inside its panel, the visible ones apart from each other and with a face.
    const auto& controls = c.panel->Controls();
    EXPECT_FALSE(controls.empty());
    for (size_t a = 0; a < controls.size(); ++a) {
      const TControl& b = *controls[a];
      SCOPED_TRACE(b.Name);
      EXPECT_NE(dynamic_cast<const TSpeedButton*>(&b), nullptr);
      EXPECT_GE(b.Left, 0);
      EXPECT_GE(b.Top, 0);
      EXPECT_GE(b.Width, 20);
      EXPECT_GE(b.Height, 20);
      EXPECT_LE(b.Left + b.Width, c.width);
      EXPECT_LE(b.Top + b.Height, c.height);
      if (!b.Visible) continue;
      EXPECT_FALSE(b.Caption.empty());
      for (size_t o = a + 1; o < controls.size(); ++o) {
        const TControl& other = *controls[o];
        if (!other.Visible) continue;
        const bool apart = b.Left + b.Width <= other.Left || other.Left + other.Width <= b.Left ||
                           b.Top + b.Height <= other.Top || other.Top + other.Height <= b.Top;
        EXPECT_TRUE(apart) << other.Name;
      }
    }
  }
  EXPECT_FALSE(Button(95)->Visible);
  EXPECT_FALSE(Button(96)->Visible);
  EXPECT_EQ(Button(95)->Parent(), palette.kuohao);
  // Faces that are easy to get wrong: Greek capitals, not Latin letters; "&&" shows one "&".
  EXPECT_EQ(Button(62)->Caption, "\xA6\xA1");
  EXPECT_EQ(Button(63)->Caption, "\xA6\xA2");
  EXPECT_EQ(Button(76)->Caption, "\xA6\xB6");
  EXPECT_EQ(Button(169)->Caption, "\xA6\xA1");
  EXPECT_EQ(Button(71)->Caption, "&&");
  EXPECT_EQ(Button(77)->Caption, "Υ");
  EXPECT_EQ(Button(144)->Caption, "⊿");
  EXPECT_EQ(Button(82)->Caption, "sec(x)");
  EXPECT_EQ(Button(21)->Caption, "sin(x)");
  EXPECT_EQ(Button(82)->Parent(), palette.sanjiao);
  EXPECT_EQ(Button(123)->Parent(), palette.sec);
  EXPECT_EQ(Button(90)->Hint, "向量");
  EXPECT_TRUE(Button(90)->ShowHint);
}

// From an empty input and from one with the caret in the middle of text (after a two-byte
// character), every template inserts its text, closes the palette, places the caret or selection
// and shows its example or clears the earlier one.
TEST_F(PaletteTest, TemplatesPlaceTheCaretAndShowTheirExample) {
  const std::vector<std::pair<std::string, std::string>> surroundings = {{"", ""}, {"α=", "+1"}};
  for (const auto& [before, after] : surroundings)
    for (const TemplateCase& c : kTemplateCases) {
      SCOPED_TRACE("SpeedButton" + std::to_string(c.button) + " after \"" + before + "\"");
      Start(before + after, static_cast<int>(before.size()));
      Press(c.button);
      EXPECT_EQ(editor.Memo1->Text(), before + c.text + after);
      EXPECT_EQ(editor.Memo1->SelStart, static_cast<int>(before.size()) + c.caret);
      EXPECT_EQ(editor.Memo1->SelLength, c.selected);
      EXPECT_FALSE(palette.Visible);
      EXPECT_TRUE(host.Messages.empty());
      if (c.picture.empty()) {
        EXPECT_EQ(editor.Label1->Caption, "");
        EXPECT_FALSE(editor.Image2->Visible);
      } else {
        EXPECT_EQ(editor.Label1->Caption, c.text);
        EXPECT_TRUE(editor.Image2->Visible);
        EXPECT_EQ(editor.Image2->Picture.Width(), PictureWidth(c.picture));
        EXPECT_EQ(editor.Image2->Picture.Canvas().Pixel(0, 0), draw::clGreen);
      }
    }
}

// Typing after sec(x) replaces the x; after sin(x) it goes after the x.
TEST_F(PaletteTest, TypingAfterATemplateReplacesOnlyASelection) {
  Start("", 0);
  Press(82);
  editor.Memo1->SetSelText("2t");
  EXPECT_EQ(editor.Memo1->Text(), "sec(2t)");
  Start("", 0);
  Press(21);
  editor.Memo1->SetSelText("2");
  EXPECT_EQ(editor.Memo1->Text(), "sin(x2)");
}

// Symbols insert their text and leave the caret after it, replacing a selection; buttons of other
// panels with a shared handler insert the same.
TEST_F(PaletteTest, SymbolsInsertTheirTextAtTheCaret) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "="},     {2, "≠"},    {132, "≠"},    {3, ">"},     {133, ">"},    {4, "<"},     {134, "<"},
      {5, ">="},    {135, ">="}, {6, "<="},     {136, "<="},  {88, "≡"},     {137, "≡"},   {89, "≈"},
      {138, "≈"},   {11, "+"},   {12, "-"},     {13, "×"},    {129, "×"},    {14, "/"},    {17, "%"},
      {91, "±"},    {145, "±"},  {92, "·"},     {130, "·"},   {93, "≌"},     {94, "∽"},    {116, "∥"},
      {117, "⊥"},   {118, "‰"},  {119, "*"},    {131, "*"},   {37, "!"},     {41, "π"},    {42, "α"},
      {43, "β"},    {44, "γ"},   {45, "δ"},     {46, "Γ"},    {47, "ε"},     {48, "θ"},    {49, "μ"},
      {50, "σ"},    {51, "φ"},   {52, "ζ"},     {53, "η"},    {54, "κ"},     {55, "λ"},    {56, "ν"},
      {57, "ρ"},    {58, "τ"},   {59, "υ"},     {60, "ψ"},    {61, "ω"},     {62, "\xA6\xA1"},
      {63, "\xA6\xA2"},          {64, "Δ"},     {139, "Δ"},   {65, "Λ"},     {66, "Π"},    {67, "Σ"},
      {68, "Φ"},    {73, "Ψ"},   {74, "Ω"},     {76, "\xA6\xB6"},            {69, "∝"},    {140, "∝"},
      {75, "∞"},    {141, "∞"},  {70, "…"},     {143, "…"},   {71, "&"},     {77, "⊿"},    {144, "⊿"},
      {78, "@"},    {79, "∠"},   {147, "∠"},    {80, "□"},    {148, "□"},    {178, "x"},   {179, "y"},
      {180, "f(x)"}, {181, "f(x,y)"},
      // teshuzimu's letters use the handlers of fuhao1 and fuhao2
      {142, "π"},   {146, "α"},  {149, "β"},    {150, "γ"},   {151, "δ"},    {152, "Γ"},   {153, "ε"},
      {156, "θ"},   {159, "μ"},  {162, "σ"},    {165, "φ"},   {154, "ζ"},    {155, "η"},   {157, "κ"},
      {158, "λ"},   {160, "ν"},  {161, "ρ"},    {163, "τ"},   {164, "υ"},    {166, "ψ"},   {167, "ω"},
      {169, "\xA6\xA1"},         {168, "\xA6\xA2"},           {170, "Λ"},    {171, "Π"},   {172, "Σ"},
      {173, "Φ"},   {174, "Ψ"},  {175, "Ω"},    {176, "\xA6\xB6"},           {177, "@"},
  };
  for (const auto& [button, text] : cases) {
    SCOPED_TRACE("SpeedButton" + std::to_string(button));
    Start("a+b", 1);
    editor.Memo1->SelLength = 1;  // the "+"
    Press(button);
    EXPECT_EQ(editor.Memo1->Text(), "a" + text + "b");
    EXPECT_EQ(editor.Memo1->SelStart, static_cast<int>(1 + text.size()));
    EXPECT_EQ(editor.Memo1->SelLength, 0);
    EXPECT_FALSE(palette.Visible);
    EXPECT_EQ(editor.Label1->Caption, "");
    EXPECT_FALSE(editor.Image2->Visible);
  }
}

// jihe's set buttons (and the "···" among them) leave the input, the example and the palette as
// they were; every other button of every panel changes the input and closes the palette.
TEST_F(PaletteTest, OnlyTheSetButtonsOfJiheDoNothing) {
  const std::vector<int> idle = {98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
  for (TPanel* panel : palette.Panels())
    for (TControl* control : panel->Controls()) {
      const int number = std::stoi(control->Name.substr(std::string("SpeedButton").size()));
      if (number == 35 || number == 36) continue;  // the dimension dialog's buttons: below
      SCOPED_TRACE(control->Name);
      const bool isIdle = std::find(idle.begin(), idle.end(), number) != idle.end();
      if (isIdle) {
        EXPECT_EQ(panel, palette.jihe);
      }
      Start("A∪B", 1);
      editor.Memo1->SelLength = 2;
      Press(number);
      if (isIdle) {
        EXPECT_EQ(editor.Memo1->Text(), "A∪B");
        EXPECT_EQ(editor.Memo1->SelStart, 1);
        EXPECT_EQ(editor.Memo1->SelLength, 2);
        EXPECT_TRUE(palette.Visible);
        EXPECT_EQ(editor.Label1->Caption, "earlier");
        EXPECT_TRUE(editor.Image2->Visible);
      } else {
        EXPECT_NE(editor.Memo1->Text(), "A∪B");
        EXPECT_FALSE(palette.Visible);
      }
    }
  EXPECT_EQ(Button(111)->Caption, "···");
}

// 矩阵 inserts "matrix()", puts the caret between the brackets and waits for the dimension dialog,
// which writes there; the example follows.
TEST_F(PaletteTest, MatrixWaitsForTheDimensionDialog) {
  Start("y=", 2);
  bool shown = false;
  host.ExpectModal<Tdimension>([&](Tdimension& d) {
    shown = true;
    EXPECT_FALSE(palette.Visible);
    EXPECT_EQ(editor.Memo1->Text(), "y=matrix()");
    EXPECT_EQ(editor.Memo1->SelStart, 9);
    EXPECT_EQ(editor.Label1->Caption, "");
    EXPECT_FALSE(editor.Image2->Visible);
    EXPECT_EQ(d.GroupBox1->Caption, "创建矩阵");
    EXPECT_EQ(d.RadioButton1->Caption, "简单矩阵");
    EXPECT_EQ(d.RadioButton2->Caption, "复杂矩阵");
    d.Edit1->SetText("2");
    d.Edit2->SetText("2");
    d.RadioButton2->SetChecked(true);
    d.BitBtn1->Click();
  });
  Press(35);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(editor.Memo1->Text(), "y=matrix(2,2,X_ _11;X_ _12;X_ _21;X_ _22)");
  EXPECT_EQ(editor.Label1->Caption, "matrix(2,2,x_ _11;x_ _12;x_ _21;x_ _22)");
  EXPECT_TRUE(editor.Image2->Visible);
  EXPECT_EQ(editor.Image2->Picture.Width(), PictureWidth("juzhen"));
  EXPECT_TRUE(host.Messages.empty());
}

// 行列式 shows the dimension dialog without waiting: "range()" is in the input while it is open, and
// it writes at the caret when confirmed later.
TEST_F(PaletteTest, DeterminantLeavesTheDimensionDialogOpen) {
  Start("y=", 2);
  Press(36);
  EXPECT_TRUE(host.ModalForms.empty());
  EXPECT_TRUE(dim.Visible);
  EXPECT_FALSE(palette.Visible);
  EXPECT_EQ(dim.GroupBox1->Caption, "创建行列式");
  EXPECT_EQ(dim.RadioButton1->Caption, "简单行列式");
  EXPECT_EQ(dim.RadioButton2->Caption, "复杂行列式");
  EXPECT_EQ(editor.Memo1->Text(), "y=range()");
  EXPECT_EQ(editor.Memo1->SelStart, 8);
  EXPECT_EQ(editor.Label1->Caption, "range(2,2,x_ _11;x_ _12;x_ _21;x_ _22)");
  EXPECT_TRUE(editor.Image2->Visible);
  EXPECT_EQ(editor.Image2->Picture.Width(), PictureWidth("hanglieshi"));

  dim.Edit1->SetText("2");
  dim.Edit2->SetText("2");
  dim.RadioButton2->SetChecked(true);
  dim.BitBtn1->Click();
  EXPECT_EQ(editor.Memo1->Text(), "y=range(2,2,X_ _11;X_ _12;X_ _21;X_ _22)");
  EXPECT_FALSE(dim.Visible);
}

// Without a dimension dialog (a window tested alone) the two buttons do nothing.
TEST_F(PaletteTest, MatrixKeysNeedTheDimensionDialog) {
  Tformularymain alone(nullptr);
  Toperationbuttonform own(nullptr, alone, AppDirWithPictures());
  for (const char* name : {"SpeedButton35", "SpeedButton36"}) {
    SCOPED_TRACE(name);
    alone.Memo1->SetText("y=");
    own.Show();
    dynamic_cast<TSpeedButton*>(own.FindComponent(name))->Click();
    EXPECT_EQ(alone.Memo1->Text(), "y=");
    EXPECT_TRUE(own.Visible);
  }
  EXPECT_TRUE(host.ModalForms.empty());
}

// A missing example picture: the text is inserted, the palette closed and the example text set;
// the picture area keeps its picture and a message names the file.
TEST_F(PaletteTest, AMissingPictureIsReportedAndThePreviousOneStays) {
  Toperationbuttonform bare(nullptr, editor, AppDirWithoutPictures());
  Start("", 0);
  editor.Image2->Picture.Canvas().SetPixel(3, 3, draw::clRed);
  bare.Show();
  dynamic_cast<TSpeedButton*>(bare.FindComponent("SpeedButton90"))->Click();
  EXPECT_EQ(editor.Memo1->Text(), "vec(AB)");
  EXPECT_FALSE(bare.Visible);
  EXPECT_EQ(editor.Label1->Caption, "vec(AB)");
  EXPECT_TRUE(editor.Image2->Visible);
  EXPECT_EQ(editor.Image2->Picture.Width(), 40);
  EXPECT_EQ(editor.Image2->Picture.Canvas().Pixel(3, 3), draw::clRed);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text,
            "无法打开文件 " + core::JoinPath(AppDirWithoutPictures(), "tubiaolizi/xiangliang.bmp"));
}

// ClearExample empties the editor's example.
TEST_F(PaletteTest, ClearExampleHidesTheEditorsExample) {
  Start("", 0);
  palette.ClearExample();
  EXPECT_EQ(editor.Label1->Caption, "");
  EXPECT_FALSE(editor.Image2->Visible);
}

}  // namespace
