/*
 * Builds the formula window and turns the text typed in Memo1 into a function form, a preview
 * picture and an exported file. Keys, palettes and the matrix keys work on that text at the caret.
 * Each refresh runs checks, rewriting, parsing, linking, measuring and painting in that order.
 * Preview, conversion and export share the window's `tree` and `typesetter`, so each frees the old
 * tree before parsing and measures before painting. Attach supplies the palette and the dimension
 * window; until then the keys that need them do nothing.
 */
#include "formula/formula_editor.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "formula/box.h"
#include "formula/language.h"
#include "formula/layout.h"
#include "formula/matrix_entry.h"
#include "formula/place.h"
#include "formula/metafile.h"
#include "formula/paint.h"
#include "formula/palette.h"
#include "formula/parse.h"
#include "platform/draw/bmp.h"
#include "platform/forms/host.h"

using namespace forms;
using formula::Place;
using formula::TemplateText;

namespace {


// Makes `line` the memo's first line, keeping any others.
void SetFirstLine(TMemo& memo, const std::string& line) {
  if (memo.Lines.Empty())
    memo.Lines.Add(line);
  else
    memo.Lines[0] = line;
}

// What a key inserts; with `example` its text also becomes the example text.
struct KeyAction {
  // Holds the text, the number of steps the caret then goes left and the number of characters
  // selected there; InsertTemplate applies them in that order.
  TemplateText insert;
  bool example = false;
};

using PalettePanel = TPanel* Toperationbuttonform::*;

// Places of the keys: the keypad in five columns of 38 × 24 keys (its right edge lies beyond the
// window's), a blue label row above the first three rows; the template pad in three columns of 44.
constexpr int kKeyWidth = 38, kKeyHeight = 24, kPadKeyWidth = 44;
// Columns are 42 apart for keys 38 wide, which leaves gaps of 4. Column 4 starts at 176 and ends
// at 214.
constexpr int KeypadLeft(int column) { return 8 + 42 * column; }
// A step of 36 is a key of 24 and a label of 12: row 0 ends at 36, and the label of row 1 fills 36
// to 48, where its key begins.
constexpr int KeypadTop(int row) { return 12 + 36 * row; }
constexpr int PadLeft(int column) { return 3 + 46 * column; }
// Rows with a label keep at least 12 pixels free above the key: the third row starts at 80, its
// label at 68, and the row before it ends at 66.
constexpr int kPadTops[] = {12, 42, 80, 110, 140, 170};
constexpr int kSecondLabelHeight = 12;

// The palette's category bar: a wide button and its arrow, both opening the same panel.
struct CategoryKey {
  const char* name;
  const char* face;
  const char* hint;
  const char* arrow;
  // A pointer to member rather than a panel, because the palette window is attached later;
  // OpenPalette resolves it when the key is pressed.
  PalettePanel panel;
  bool visible = true;
};

// The order of the entries is their order on the bar, and the first one's wide button sets the
// height at which the bar's panels open.
constexpr CategoryKey kCategories[] = {
    {"SpeedButton1", "=", "对等关系运算类", "SpeedButton2", &Toperationbuttonform::denghao},
    {"SpeedButton3", "( )", "括号类", "SpeedButton4", &Toperationbuttonform::kuohao},
    {"SpeedButton6", "+-", "四则运算次方类", "SpeedButton5", &Toperationbuttonform::putongyunsuan},
    {"SpeedButton8", "x_i", "上下标号类", "SpeedButton7", &Toperationbuttonform::biaohao},
    {"SpeedButton10", "sin", "三角函数类", "SpeedButton9", &Toperationbuttonform::sanjiao},
    {"SpeedButton12", "log", "对数极限类", "SpeedButton11", &Toperationbuttonform::duishu},
    {"SpeedButton14", "Σ", "求和求积类", "SpeedButton13", &Toperationbuttonform::heji},
    {"SpeedButton16", "[ ]", "矩阵行列式类", "SpeedButton15", &Toperationbuttonform::juzhen},
    {"SpeedButton18", "n !", "阶乘指数类", "SpeedButton22", &Toperationbuttonform::jiecheng},
    {"SpeedButton20", "dy", "求导积分条件类", "SpeedButton19", &Toperationbuttonform::daoshu},
    {"SpeedButton21", "α", "小写特殊符号", "SpeedButton24", &Toperationbuttonform::fuhao1},
    {"SpeedButton26", "\u0391", "大写特殊符号", "SpeedButton25", &Toperationbuttonform::fuhao2},
    {"SpeedButton27", "∈", "集合", "SpeedButton17", &Toperationbuttonform::jihe, false},
    {"SpeedButton28", "P", "排列组合类", "SpeedButton29", &Toperationbuttonform::zuhe},
};

}  // namespace

// A key of the keypad (Panel2) or the template pad (Panel3). A key inserts its template, the
// second function's while Shift is on (when it has one); a palette opener opens its panel; the
// matrix and determinant keys run their handlers.
struct Tformularymain::PadKey {
  const char* name;
  const char* face;
  const char* hint;
  int pad;  // 2: the keypad, 3: the template pad
  int left, top;
  // The optional fields decide what a press does: `click` comes before `panel`, and `panel` before
  // the template. A key with a handler or a panel therefore leaves `plain` empty.
  int width = kKeyWidth;
  KeyAction plain{};
  std::optional<KeyAction> shifted{};
  // Null means no label is made. It is separate from `shifted`, so a key given a second function
  // needs both.
  const char* second = nullptr;  // the blue label naming the second function
  const char* secondHint = nullptr;
  PalettePanel panel = nullptr;
  void (Tformularymain::*click)(TObject*) = nullptr;
};

namespace {

// Ins("sin(x)", 2, 1) leaves the caret two steps left of the end, in front of the x, and selects
// that x, so the next typed character replaces it. Ins("()", 1) puts the caret between the
// brackets.
KeyAction Ins(const char* text, int left = 0, int select = 0) { return {{text, left, select}, false}; }
KeyAction Ex(const char* text, int left, int select) { return {{text, left, select}, true}; }

}  // namespace

namespace formula {

// Formats the whole moment and then cuts the seconds off: a time of 9:07:42 ends as 9:07. The year
// is counted from 1900 and the month from 0, hence the two additions.
std::string ClockPanelText(const std::tm& moment) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%d-%d-%d %d:%02d:%02d", moment.tm_year + 1900, moment.tm_mon + 1,
                              moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec);
  // A negative result means that formatting failed; the text is then empty, and the cut below
  // leaves it empty.
  std::string s(text, n > 0 ? static_cast<size_t>(n) : 0);
  s.resize(s.size() >= 3 ? s.size() - 3 : 0);
  return s;
}

}  // namespace formula

// Creates the controls, wires their events and ends with FormCreate. That call must stay last,
// because it sizes the picture inside GroupBox2 and so needs both to exist.
Tformularymain::Tformularymain(TComponent* AOwner) : TForm(AOwner) {
  Name = "formularymain";
  Caption = "公式编辑器";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 642;
  ClientHeight = 303;
  Font.Name = "宋体";
  Font.Size = 9;  // 12 pixels
  GroupBox1 = Place<TGroupBox>(*this, this, "GroupBox1", "", 2, -4, 417, 53);
  Memo1 = Place<TMemo>(*this, GroupBox1, "Memo1", "", 3, 9, 409, 41);
  Memo1->Hint = "输入区";
  Memo1->ShowHint = true;
  Memo1->ScrollBars = ssVertical;
  Memo1->Font.Name = "宋体";
  Memo1->Font.Size = 10;
  Memo1->Font.Height = 14;  // 14 pixels
  Memo1->OnChange = [this](TObject* s) { Memo1Change(s); };
  // Memo2 and Memo3 are never shown. They hold the rewritten form of the formula and the text read
  // back from its tree.
  Memo2 = Place<TMemo>(*this, this, "Memo2", "", 8, 76, 0, 0);
  Memo2->Hint = "函数表达式";
  Memo2->Enabled = false;
  Memo2->Visible = false;
  Memo3 = Place<TMemo>(*this, this, "Memo3", "", 8, 76, 0, 0);
  Memo3->Visible = false;
  // This box is the window onto the picture. Image1 lies inside it and is moved to negative
  // offsets by the two scroll bars when it is larger.
  GroupBox2 = Place<TGroupBox>(*this, this, "GroupBox2", "预览区", 2, 51, 255, 184);
  GroupBox2->Hint = "预览区";
  GroupBox2->ShowHint = true;
  Image1 = Place<TImage>(*this, GroupBox2, "Image1", "", 0, 0, 0, 0);
  Image1->Hint = "预览区";
  ScrollBar1 = Place<TScrollBar>(*this, this, "ScrollBar1", "", 2, 235, 254, 18);
  ScrollBar1->Visible = false;
  ScrollBar1->OnScroll = [this](TObject* s, TScrollCode code, int& position) { ScrollBar1Scroll(s, code, position); };
  ScrollBar2 = Place<TScrollBar>(*this, this, "ScrollBar2", "", 257, 55, 16, 180);
  ScrollBar2->Kind = sbVertical;
  ScrollBar2->Visible = false;
  ScrollBar2->OnScroll = [this](TObject* s, TScrollCode code, int& position) { ScrollBar2Scroll(s, code, position); };
  // Shows nothing; its Font is the store for the text box's font, which BitBtn6Click offers in the
  // dialog and writes back.
  Label7 = Place<TLabel>(*this, this, "Label7", "Label 字体", 8, 264, 60, 12);
  Label7->Visible = false;
  Label7->Font.Name = "宋体";
  Label7->Font.Size = 16;  // 21 pixels
  Label7->Font.Style = 0;
  Label7->Font.Color = draw::clBlack;  // the window-text colour

  // Placed at 305, just below the client height of 303, so it stays out of sight until
  // BitBtn10Click makes the window taller.
  GroupBox3 = Place<TGroupBox>(*this, this, "GroupBox3", "实例显示", 2, 305, 638, 110);
  Image2 = Place<TImage>(*this, GroupBox3, "Image2", "", 8, 12, 120, 95);
  Label1 = Place<TLabel>(*this, GroupBox3, "Label1", "", 136, 16, 240, 16);
  Label1->Font.Name = "Times New Roman";
  Label1->Font.Size = 10;
  Label1->Font.Height = 13;  // 13 pixels
  Label1->Font.Style = draw::fsBold;
  Place<TLabel>(*this, GroupBox3, "Label2", "对应的函数", 390, 4, 60, 12);
  Image3 = Place<TImage>(*this, GroupBox3, "Image3", "", 390, 20, 241, 81);

  StatusBar1 = Place<TStatusBar>(*this, this, "StatusBar1", "", 0, 0, 0, 0);
  StatusBar1->Visible = false;
  StatusBar1->Panels = {{"状态", 250}, {"时间", 50}};
  Timer1 = new TTimer(this);
  Timer1->Name = "Timer1";
  Timer1->SetInterval(1000);
  // Ticks once a second, although the text it writes changes once a minute.
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

  GroupBox5 = Place<TGroupBox>(*this, this, "GroupBox5", "绘制曲线的定义域", 2, 253, 200, 50);
  Place<TLabel>(*this, GroupBox5, "Label3", "x:", 8, 24, 12, 12);
  Edit2 = Place<TEdit>(*this, GroupBox5, "Edit2", "", 24, 20, 70, 20);
  Edit2->Enabled = false;
  Place<TLabel>(*this, GroupBox5, "Label4", " ～ ", 96, 24, 24, 12);
  Edit3 = Place<TEdit>(*this, GroupBox5, "Edit3", "", 122, 20, 70, 20);
  Edit3->Enabled = false;
  Edit1 = Place<TEdit>(*this, this, "Edit1", "", 0, 0, 0, 0);
  Edit1->SetText("1");
  Edit1->Visible = false;

  GroupBox4 = Place<TGroupBox>(*this, this, "GroupBox4", "", 206, 253, 436, 50);
  BitBtn6 = Place<TBitBtn>(*this, GroupBox4, "BitBtn6", "设置字体", 151, 13, 65, 27);
  BitBtn3 = Place<TBitBtn>(*this, GroupBox4, "BitBtn3", "导出表达式", 224, 13, 65, 27);
  BitBtn8 = Place<TBitBtn>(*this, GroupBox4, "BitBtn8", "确定", 297, 13, 65, 27);
  BitBtn4 = Place<TBitBtn>(*this, GroupBox4, "BitBtn4", "取消", 369, 13, 65, 27);
  BitBtn6->OnClick = [this](TObject* s) { BitBtn6Click(s); };
  BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };
  BitBtn8->OnClick = [this](TObject* s) { BitBtn8Click(s); };
  BitBtn4->OnClick = [this](TObject* s) { BitBtn4Click(s); };
  // Hidden, but its handler is still in use: the confirm and export buttons run it from code. The
  // same holds for BitBtn2 and BitBtn9.
  BitBtn1 = Place<TBitBtn>(*this, this, "BitBtn1", "转换成函数形式", 0, 0, 0, 0);
  BitBtn1->Visible = false;
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2 = Place<TBitBtn>(*this, this, "BitBtn2", "生成数学表达式", 0, 0, 0, 0);
  BitBtn2->Visible = false;
  BitBtn2->Enabled = false;
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  BitBtn5 = Place<TBitBtn>(*this, this, "BitBtn5", "清空", 521, 50, 0, 0);
  BitBtn5->OnClick = [this](TObject* s) { BitBtn5Click(s); };
  BitBtn9 = Place<TBitBtn>(*this, this, "BitBtn9", "效果查看", 7, 51, 0, 0);
  BitBtn9->OnClick = [this](TObject* s) { BitBtn9Click(s); };
  BitBtn10 = Place<TBitBtn>(*this, this, "BitBtn10", "显示实例", 0, 0, 0, 0);
  BitBtn10->Visible = false;
  BitBtn10->OnClick = [this](TObject* s) { BitBtn10Click(s); };

  // The key row.
  SpeedButton45 = Place<TSpeedButton>(*this, this, "SpeedButton45", "Shift", 425, 9, 40, 24);
  SpeedButton45->Hint = "功能切换";
  SpeedButton45->Font.Color = draw::clBlue;
  SpeedButton45->Font.Style = draw::fsBold;
  SpeedButton45->AllowAllUp = true;  // a second press raises it
  SpeedButton45->OnClick = [this](TObject* s) { SpeedButton45Click(s); };
  SpeedButton44 = Place<TSpeedButton>(*this, this, "SpeedButton44", "←", 469, 9, 40, 24);
  SpeedButton44->Hint = "左移";
  SpeedButton44->OnClick = [this](TObject* s) { SpeedButton44Click(s); };
  SpeedButton41 = Place<TSpeedButton>(*this, this, "SpeedButton41", "→", 512, 9, 40, 24);
  SpeedButton41->Hint = "右移";
  SpeedButton41->OnClick = [this](TObject* s) { SpeedButton41Click(s); };
  SpeedButton37 = Place<TSpeedButton>(*this, this, "SpeedButton37", "↙", 555, 9, 40, 24);
  SpeedButton37->Hint = "退格";
  SpeedButton37->OnClick = [this](TObject* s) { SpeedButton37Click(s); };
  SpeedButton30 = Place<TSpeedButton>(*this, this, "SpeedButton30", "Clear", 598, 9, 40, 24);
  SpeedButton30->Hint = "清空";
  SpeedButton30->OnClick = [this](TObject* s) { SpeedButton30Click(s); };
  for (TSpeedButton* b : {SpeedButton45, SpeedButton44, SpeedButton41, SpeedButton37, SpeedButton30}) {
    b->ShowHint = true;
    b->Flat = false;
  }

  // The palette's category bar (hidden).
  Panel1 = Place<TPanel>(*this, this, "Panel1", "", 0, 0, 569, 42);
  Panel1->Hint = "运算符选择区";
  Panel1->Visible = false;
  int slot = 0;
  for (const CategoryKey& c : kCategories) {
    auto* wide = Place<TSpeedButton>(*this, Panel1, c.name, c.face, 4 + 40 * slot, 10, 31, 22);
    auto* arrow = Place<TSpeedButton>(*this, Panel1, c.arrow, "", 35 + 40 * slot, 10, 9, 22);
    // The slot advances for a hidden category as well, so its place on the bar stays empty. The
    // fourteenth pair starts at 4 + 40 * 13 = 524 and ends at 564, inside the panel's 569.
    ++slot;
    for (TSpeedButton* b : {wide, arrow}) {
      b->Hint = c.hint;
      b->ShowHint = true;
      b->Visible = c.visible;
      // Both buttons capture the wide one, so the arrow opens the panel at the same spot. The
      // lambda copies the panel pointer because the loop variable does not outlive its turn.
      b->OnMouseDown = [this, panel = c.panel, wide](TObject*, TMouseButton, TShiftState, int, int) {
        OpenPalette(panel, *wide);
      };
    }
    // Keeps the first wide button; OpenPalettePanel takes its top and height for the whole bar.
    if (!categoryTop_) categoryTop_ = wide;
  }

  // The keypad and the template pad.
  Panel2 = Place<TPanel>(*this, this, "Panel2", "", 421, 34, 225, 222);
  Panel3 = Place<TPanel>(*this, this, "Panel3", "", 280, 49, 143, 208);
  int labelNumber = 8;  // Label1 .. Label7 are the window's own
  // One table drives both pads, so adding a key means adding a row there.
  for (const PadKey& k : PadKeys()) {
    TPanel* pad = k.pad == 2 ? Panel2 : Panel3;
    auto* b = Place<TSpeedButton>(*this, pad, k.name, k.face, k.left, k.top, k.width, kKeyHeight);
    b->Hint = k.hint;
    b->ShowHint = true;
    b->Flat = false;
    // The last of the three cases captures the key by reference, which works because the table is
    // a static array that outlives the window.
    if (k.click)
      b->OnClick = [this, click = k.click](TObject* s) { (this->*click)(s); };
    else if (k.panel)
      b->OnClick = [this, panel = k.panel, b](TObject*) { OpenPalette(panel, *b); };
    else
      b->OnClick = [this, &k](TObject*) { PressPadKey(k); };
    // Labels are numbered as they are made, so a new second function in the middle of the table
    // shifts the names of the labels after it.
    if (k.second) {
      const std::string name = "Label" + std::to_string(labelNumber++);
      // Centred over the key and wider than it, so that a long name ("log(a,b)") shows whole and
      // clear of its neighbour's.
      auto* l = Place<TLabel>(*this, pad, name.c_str(), k.second, k.left - 6, k.top - kSecondLabelHeight,
                              k.width + 12, kSecondLabelHeight);
      l->AutoSize = false;
      l->Alignment = taCenter;
      l->Font.Color = draw::clBlue;
      if (k.secondHint) {
        l->Hint = k.secondHint;
        l->ShowHint = true;
      }
    }
  }

  SavePictureDialog1 = new TSaveDialog(this);
  SavePictureDialog1->Name = "SavePictureDialog1";
  FontDialog1 = new TFontDialog(this);
  FontDialog1->Name = "FontDialog1";
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown(s, b, sh, x, y); };
  // The window is made once with the main window; its creation is this constructor.
  FormCreate(this);
}

Tformularymain::~Tformularymain() = default;

std::span<const Tformularymain::PadKey> Tformularymain::PadKeys() {
  using T = Toperationbuttonform;
  // Built on the first call and kept until the program ends, so the returned span and references
  // to its keys stay valid. In "sum(i=0,n,x_ _i)" the text has 16 characters; 10 steps left of the
  // end is the 0, which is selected for overtyping. The counts must be worked out again when a
  // template's text changes.
  static const PadKey keys[] = {
      // The keypad: functions, roots and powers, digits and operators.
      {"SpeedButton64", "sin(x)", "正弦函数", 2, KeypadLeft(0), KeypadTop(0), kKeyWidth, Ins("sin(x)", 2, 1),
       Ins("arcsin(x)", 2, 1), "arcsin"},
      {"SpeedButton67", "cos(x)", "余弦函数", 2, KeypadLeft(1), KeypadTop(0), kKeyWidth, Ins("cos(x)", 2, 1),
       Ins("arccos(x)", 2, 1), "arccos"},
      {"SpeedButton65", "tg(x)", "正切函数", 2, KeypadLeft(2), KeypadTop(0), kKeyWidth, Ins("tg(x)", 2, 1),
       Ins("arctg(x)", 2, 1), "arctg"},
      {"SpeedButton66", "ctg(x)", "余切函数", 2, KeypadLeft(3), KeypadTop(0), kKeyWidth, Ins("ctg(x)", 2, 1),
       Ins("arcctg(x)", 2, 1), "arcctg"},
      {.name = "SpeedButton62", .face = "sec(x)", .hint = "", .pad = 2, .left = KeypadLeft(4),
       .top = KeypadTop(0), .panel = &T::sec},
      {"SpeedButton63", "n√x", "n次方根", 2, KeypadLeft(0), KeypadTop(1), kKeyWidth, Ex("ext(x,n)", 4, 1),
       Ex("cub(x,n)", 4, 1), "x^n", "n次方"},
      {"SpeedButton74", "√x", "平方根", 2, KeypadLeft(1), KeypadTop(1), kKeyWidth, Ex("sqrt(x)", 2, 1),
       Ins("cub(x,2)", 4, 1), "x^2", "平方"},
      {"SpeedButton75", "e^x", "幂指数", 2, KeypadLeft(2), KeypadTop(1), kKeyWidth, Ins("exp(x)", 2, 1),
       Ex("ln(x)", 2, 1), "ln(x)"},
      {"SpeedButton69", "a^x", "指数", 2, KeypadLeft(3), KeypadTop(1), kKeyWidth, Ins("ind(a,x)", 2, 1),
       Ex("log(a,b)", 4, 1), "log(a,b)"},
      {"SpeedButton68", "10^x", "以10为底的指数", 2, KeypadLeft(4), KeypadTop(1), kKeyWidth, Ins("ind(10,x)", 2, 1),
       Ex("lg(x)", 2, 1), "lg(x)"},
      {"SpeedButton36", "7", "", 2, KeypadLeft(0), KeypadTop(2), kKeyWidth, Ins("7"), Ins("!"), "n!"},
      {"SpeedButton40", "8", "", 2, KeypadLeft(1), KeypadTop(2), kKeyWidth, Ins("8"), Ins("P(n,k)", 4, 1), "P(n,k)",
       "排列"},
      {"SpeedButton39", "9", "", 2, KeypadLeft(2), KeypadTop(2), kKeyWidth, Ins("9"), Ins("C(n,k)", 3), "C(n,k)",
       "组合"},
      {"SpeedButton70", "( )", "小括号", 2, KeypadLeft(3), KeypadTop(2), kKeyWidth, Ins("()", 1), Ins("[]", 1), "[ ]",
       "中括号"},
      {"SpeedButton71", "|x|", "绝对值", 2, KeypadLeft(4), KeypadTop(2), kKeyWidth, Ins("abs(x)", 2, 1), Ins("{}", 1),
       "{ }", "大括号"},
      {"SpeedButton38", "4", "", 2, KeypadLeft(0), KeypadTop(3), kKeyWidth, Ins("4")},
      {"SpeedButton34", "5", "", 2, KeypadLeft(1), KeypadTop(3), kKeyWidth, Ins("5")},
      {"SpeedButton35", "6", "", 2, KeypadLeft(2), KeypadTop(3), kKeyWidth, Ins("6")},
      {.name = "SpeedButton57", .face = "×", .hint = "", .pad = 2, .left = KeypadLeft(3), .top = KeypadTop(3),
       .panel = &T::chenghao},
      {"SpeedButton60", "÷", "除号", 2, KeypadLeft(4), KeypadTop(3), kKeyWidth, Ins("/")},
      {"SpeedButton31", "1", "", 2, KeypadLeft(0), KeypadTop(4), kKeyWidth, Ins("1")},
      {"SpeedButton32", "2", "", 2, KeypadLeft(1), KeypadTop(4), kKeyWidth, Ins("2")},
      {"SpeedButton33", "3", "", 2, KeypadLeft(2), KeypadTop(4), kKeyWidth, Ins("3")},
      {"SpeedButton58", "+", "加号,正号", 2, KeypadLeft(3), KeypadTop(4), kKeyWidth, Ins("+")},
      {"SpeedButton59", "-", "减号，负号", 2, KeypadLeft(4), KeypadTop(4), kKeyWidth, Ins("-")},
      {"SpeedButton42", "0", "", 2, KeypadLeft(0), KeypadTop(5), kKeyWidth, Ins("0")},
      {.name = "SpeedButton61", .face = "x", .hint = "", .pad = 2, .left = KeypadLeft(1), .top = KeypadTop(5),
       .panel = &T::teshuzimu},
      {"SpeedButton43", ".", "小数点", 2, KeypadLeft(2), KeypadTop(5), kKeyWidth, Ins(".")},
      {"SpeedButton73", "=", "等于号", 2, KeypadLeft(3), KeypadTop(5), kKeyWidth, Ins("=")},
      {.name = "SpeedButton76", .face = ">", .hint = "", .pad = 2, .left = KeypadLeft(4), .top = KeypadTop(5),
       .panel = &T::dayu},
      // The template pad: big operators, relations of figures, matrices, systems.
      {"SpeedButton46", "Σ", "求和", 3, PadLeft(0), kPadTops[0], kPadKeyWidth, Ex("sum(i=0,n,x_ _i)", 10, 1),
       Ex("prod(i=0,n,x_ _i)", 10, 1), "Π", "求积"},
      {"SpeedButton49", "lim", "极限", 3, PadLeft(1), kPadTops[0], kPadKeyWidth, Ex("lim(x,∞,f(x))", 8, 1)},
      {"SpeedButton53", "dy/dx", "导数", 3, PadLeft(2), kPadTops[0], kPadKeyWidth, Ex("derive(y,x)", 4, 1),
       Ex("pderive(y,x)", 4, 1), "δy/δx", "偏导数"},
      {"SpeedButton54", "∫", "积分", 3, PadLeft(0), kPadTops[1], kPadKeyWidth, Ex("ing1(a;b,x,x)", 8, 1)},
      {"SpeedButton56", "AB→", "向量", 3, PadLeft(1), kPadTops[1], kPadKeyWidth, Ex("vec(AB)", 3, 2)},
      {.name = "SpeedButton79", .face = "±", .hint = "", .pad = 3, .left = PadLeft(2), .top = kPadTops[1],
       .width = kPadKeyWidth, .panel = &T::teshufuhao},
      {"SpeedButton50", "⊥", "垂直", 3, PadLeft(0), kPadTops[2], kPadKeyWidth, Ins("⊥"), Ins("∥"), "∥", "平行"},
      {"SpeedButton51", "≌", "全等", 3, PadLeft(1), kPadTops[2], kPadKeyWidth, Ins("≌"), Ins("∽"), "∽", "相似"},
      {"SpeedButton52", "%", "取余，百分号", 3, PadLeft(2), kPadTops[2], kPadKeyWidth, Ins("%"), Ins("‰"), "%。",
       "千分号"},
      {.name = "SpeedButton72", .face = "上下标", .hint = "上下标", .pad = 3, .left = PadLeft(0),
       .top = kPadTops[3], .width = kPadKeyWidth, .panel = &T::biaohao},
      {.name = "SpeedButton48", .face = "矩 阵", .hint = "", .pad = 3, .left = PadLeft(1), .top = kPadTops[3],
       .width = kPadKeyWidth, .click = &Tformularymain::SpeedButton48Click},
      {.name = "SpeedButton47", .face = "行列式", .hint = "", .pad = 3, .left = PadLeft(2), .top = kPadTops[3],
       .width = kPadKeyWidth, .click = &Tformularymain::SpeedButton47Click},
      {"SpeedButton55", "条件表达式", "有条件的单个函数", 3, PadLeft(0), kPadTops[4], 136,
       Ex("f(x)=con(1,x,x>0)", 8, 1)},
      {"SpeedButton77", "分段函数", "含有条件的多函数", 3, PadLeft(0), kPadTops[5], 67,
       Ex("lak(3,con(2,x+1,x>0;x<3);con(2,x-1,x>3;x<5);con(1,sqrt(x),x>6))", 59, 1)},
      {"SpeedButton78", "方程组", "方程组", 3, PadLeft(0) + 69, kPadTops[5], 67,
       Ex("lak(3,x_1+x_2+x_3=3;3*x_1+5*x_2=9;2*x_2-6*x_3=-3)", 45, 1)},
  };
  return keys;
}

// Hands over the two helper windows, which this window uses but does not delete. Before this call
// both can be absent, and the methods that use them test for null first.
void Tformularymain::Attach(Toperationbuttonform* palette, Tdimension* dimension) {
  palette_ = palette;
  dimension_ = dimension;
}

void Tformularymain::FormCreate(TObject*) {
  typesetter.colours = formula::TypesetColours::Uniform(draw::clBlack);
  typesetter.bracketCount = 0;
  // The base font must be set before PreparePreview, which copies it to the canvas. With no tree
  // yet, that call makes the picture 0 by 0.
  typesetter.baseFontSize = 16;
  typesetter.baseFontName = "Times New Roman";
  PreparePreview(Image1->Canvas());
  shiftOn = 0;
}

void Tformularymain::FormShow(TObject*) {
  // Cleared at every showing, so a confirmation from an earlier use cannot be read as one for this
  // use.
  confirmed = false;
  // Draws the text that the memo already holds, since nothing has been typed yet to trigger the
  // change event.
  Memo1Change(this);
}

void Tformularymain::FormActivate(TObject*) {
  // The memo gets the focus so that typing goes straight into the formula; a palette left open is
  // put away.
  ActiveControl = Memo1;
  ClosePalette();
}

// Drops what was derived from the formula and leaves Memo1 alone, so the typed text can still be
// read after the window has closed.
void Tformularymain::FormClose(TObject*, TCloseAction&) {
  ClosePalette();
  Memo2->Lines.Clear();
  Memo3->Lines.Clear();
  formula::FreeFormulaTree(tree);
}

void Tformularymain::FormMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  if (!palette_ || !palette_->Visible) return;
  // The palette is a window of its own with bounds in screen coordinates, so the click has to be
  // converted before the comparison. The right and bottom edges count as outside.
  const TPoint at = GetHost().ClientToScreen(*this, X, Y);
  const TRect r = palette_->BoundsRect();
  if (at.x < r.Left || at.x >= r.Right || at.y < r.Top || at.y >= r.Bottom) ClosePalette();
}

// Uses the same reader as the drawing of a text box, so preview and drawing see the same formula:
// lines up to the first empty one, without spaces.
std::string Tformularymain::ReadFormulaInput() const { return formula::FormulaOfLines(Memo1->Lines.Lines()); }

namespace {

// The checks of a formula in the order the editor runs them, stopping at the first that fails.
bool PassesChecks(const std::string& text, bool quiet) {
  // The && chain stops at the first failure, so in the loud mode the user gets the message of one
  // check and not of several.
  return formula::CheckBrackets(text, quiet) && formula::CheckFunctions(text, quiet) &&
         formula::CheckCommas(text, quiet) && formula::CheckAfterBrackets(text, quiet) &&
         formula::CheckDimensions(text, quiet);
}

}  // namespace

// The live preview: a text that passes the quiet checks shows its function form and its picture;
// anything else leaves both as they were.
void Tformularymain::Memo1Change(TObject*) {
  try {
    const std::string text = ReadFormulaInput();
    // Half-typed input fails here on most keystrokes; returning early keeps the last good picture
    // on view instead of a blank.
    if (!PassesChecks(text, true)) return;
    const std::string prefix = formula::ToPrefixForm(text);
    SetFirstLine(*Memo2, prefix);
    // The commas are checked again on the rewritten form, because that is the text the parser
    // reads.
    if (!formula::CheckCommas(prefix, true)) return;
    formula::FreeFormulaTree(tree);
    tree = formula::ParseFormula(prefix);
    // Linking comes directly after parsing, and before the tree is read back, measured or painted.
    formula::LinkFormulaTree(tree.get());
    SetFirstLine(*Memo3, formula::TreeToText("", tree.get()));
    draw::TCanvas& canvas = Image1->Canvas();
    // Needs the new tree in place: it measures it, sizes the picture to it and sets the pen's
    // start for the painting on the next line.
    PreparePreview(canvas);
    formula::PaintFormula(typesetter, tree.get(), canvas);
    UpdateScrollBars();
    // The live preview keeps no tree, so BitBtn2Click has something to paint only after
    // BitBtn1Click has parsed again.
    formula::FreeFormulaTree(tree);
  } catch (const std::exception&) {
    // The preview keeps what it showed.
  }
}

// Sizes the picture to the current tree, clears it to the window's face colour and leaves pen,
// brush and typesetter ready for painting. Without a tree the picture shrinks to 0 by 0, which is
// how the preview is emptied.
void Tformularymain::PreparePreview(draw::TCanvas& canvas) {
  canvas.Brush.Style = draw::bsSolid;
  canvas.Pen.Color = canvas.Brush.Color = clBtnFace;
  // The font has to be on the canvas before the measuring below, which goes by the canvas's text
  // sizes.
  canvas.Font.Name = typesetter.baseFontName;
  canvas.Font.Size = typesetter.baseFontSize;
  int width = 0, height = 0;
  if (tree) {
    // Starts the count afresh, since the measuring fills it and the width below depends on it. A
    // leftover count would make the picture too wide.
    typesetter.bracketCount = 0;
    formula::MeasureFormulaHeight(tree.get(), canvas);
    formula::MeasureFormulaWidth(typesetter, tree.get(), canvas);
    // Room for the brackets, the tree's own width and a margin of 5 on either side. With 2
    // brackets counted, a "(" of 6 pixels and a tree of 100, this is 24 + 100 + 10 = 134.
    width = canvas.TextWidth("(") * typesetter.bracketCount * 2 + tree->width + 10;
    height = tree->height + 10;
    // A picture that fits is centred: 134 in the box of 255 gives a left of 60. A larger one keeps
    // its place and is moved by the scroll bar instead.
    if (width < GroupBox2->Width) Image1->Left = (GroupBox2->Width - width) / 2;
    if (height < GroupBox2->Height) Image1->Top = (GroupBox2->Height - height) / 2;
    typesetter.penX = 5;
    // The pen starts on the formula's middle line, not at its top: a tree 40 high gives a picture
    // of 50 and a pen at 25.
    typesetter.penY = tree->height / 2 + 5;
  }
  Image1->Width = width;
  Image1->Height = height;
  // The bitmap is resized before the fill, so that the rectangle covers the whole new area.
  Image1->Picture.SetSize(width, height);
  canvas.Rectangle(0, 0, width, height);
  // The fill needed pen and brush in the background colour; the formula needs a black pen and no
  // brush, or shapes would be filled over the text.
  canvas.Pen.Color = draw::clBlack;
  canvas.Brush.Style = draw::bsClear;
}

// The range is the part that does not fit: a picture 400 wide in the box of 255 gives a maximum of
// 145, and at that position the picture's right edge meets the box's.
void Tformularymain::UpdateScrollBars() {
  ScrollBar1->Visible = Image1->Width > GroupBox2->Width;
  if (ScrollBar1->Visible) ScrollBar1->SetMax(Image1->Width - GroupBox2->Width);
  ScrollBar2->Visible = Image1->Height > GroupBox2->Height;
  if (ScrollBar2->Visible) ScrollBar2->SetMax(Image1->Height - GroupBox2->Height);
}

// 转换成函数形式 (also run by 确定 and 导出表达式): the checks with messages, the function form, and
// the window's tree, which stays for the render step.
void Tformularymain::BitBtn1Click(TObject*) {
  // The flag is how the callers learn the outcome: BitBtn8Click and BitBtn3Click read it right
  // after this method returns.
  conversionFailed = 0;
  Memo2->Lines.Clear();
  ClearExample();
  const std::string text = ReadFormulaInput();
  // A longer formula could only be drawn as plain text in the drawing.
  if (text.size() > formula::kMaxFormulaBytes) {
    ShowMessage("表达式太长，请修改！");
    conversionFailed = 1;
    return;
  }
  if (!PassesChecks(text, false)) {
    conversionFailed = 1;
    return;
  }
  const std::string prefix = formula::ToPrefixForm(text);
  SetFirstLine(*Memo2, prefix);
  if (!formula::CheckCommas(prefix, false)) {
    Memo2->Lines.Clear();
    // This failure does not return. The tree is still rebuilt from the rewritten text, and the
    // flag alone stops the confirm and export buttons.
    conversionFailed = 1;
  }
  Memo3->Lines.Clear();
  formula::FreeFormulaTree(tree);
  tree = formula::ParseFormula(prefix);
  formula::LinkFormulaTree(tree.get());
  const std::string back = formula::TreeToText("", tree.get());
  SetFirstLine(*Memo3, back);
  // Drawing is offered only when the tree gave some text back.
  BitBtn2->Enabled = !back.empty();
}

// 生成数学表达式: the picture of the window's tree, if any.
void Tformularymain::BitBtn2Click(TObject*) {
  draw::TCanvas& canvas = Image1->Canvas();
  // Runs with or without a tree: with none the picture is emptied and the painting is skipped.
  PreparePreview(canvas);
  if (tree) formula::PaintFormula(typesetter, tree.get(), canvas);
  UpdateScrollBars();
}

// 效果查看
void Tformularymain::BitBtn9Click(TObject*) {
  // The order matters, because the second call paints the tree that the first one builds.
  BitBtn1Click(this);
  BitBtn2Click(this);
}

// 确定: closes only when the formula passes the checks.
void Tformularymain::BitBtn8Click(TObject*) {
  BitBtn9Click(this);
  // The window stays open after a failed check so that the user can correct the text. Otherwise
  // `confirmed` is set before ModalResult ends the dialog.
  if (conversionFailed == 1) return;
  confirmed = true;
  ModalResult = mrOk;
}

// 取消
void Tformularymain::BitBtn4Click(TObject*) { Close(); }

// 设置字体: the text box's font; the preview keeps its own.
void Tformularymain::BitBtn6Click(TObject*) {
  // The dialog opens with the current choice, and Label7 changes only when the user accepts. The
  // preview is redrawn in the typesetter's base font, not in this one.
  FontDialog1->Font = Label7->Font;
  if (FontDialog1->Execute()) Label7->Font = FontDialog1->Font;
  Memo1Change(this);
}

// 导出表达式: the formula as a BMP picture (the preview) or an EMF vector picture.
void Tformularymain::BitBtn3Click(TObject*) {
  // Run for its checks and its flag; a formula that fails never reaches the save dialog.
  BitBtn1Click(this);
  if (conversionFailed == 1) return;
  SavePictureDialog1->Filter = "Bitmaps (*.bmp)|*.bmp|矢量图(*.emf)|*.emf";
  SavePictureDialog1->Options = ofOverwritePrompt | ofHideReadOnly;
  if (!SavePictureDialog1->Execute()) return;
  std::string fileName = SavePictureDialog1->FileName;
  // The index counts from 1 in the order of the filter string, so 2 is the EMF entry. Changing the
  // filter's order means changing this test.
  if (SavePictureDialog1->FilterIndex == 2) {
    ExportMetafile(fileName);
    return;
  }
  if (fileName.find(".bmp") == std::string::npos) fileName += ".bmp";
  // Saves the picture as the preview last painted it, since BitBtn1Click checks and parses but
  // does not paint.
  if (!draw::SaveBmp(Image1->Picture, fileName)) ShowMessage("无法创建文件 " + fileName);
}

// Parses the input afresh, measures it on the preview's canvas, paints it on a metafile canvas of
// matching size and saves that. The name is taken by value because the extension may be added to
// it.
void Tformularymain::ExportMetafile(std::string fileName) {
  formula::FreeFormulaTree(tree);
  tree = formula::ParseFormula(formula::ToPrefixForm(ReadFormulaInput()));
  formula::LinkFormulaTree(tree.get());
  draw::TCanvas& reference = Image1->Canvas();
  // Read before the lines below put the base font's name on the same canvas; the metafile's font
  // name is set to it just before painting.
  const std::string previewFontName = reference.Font.Name;
  reference.Font.Size = typesetter.baseFontSize;
  reference.Font.Name = typesetter.baseFontName;
  // The same reset and the same height-then-width order as in PreparePreview, here without
  // resizing the preview.
  typesetter.bracketCount = 0;
  formula::MeasureFormulaHeight(tree.get(), reference);
  formula::MeasureFormulaWidth(typesetter, tree.get(), reference);

  // The margin of 10 is split evenly: the pen starts 5 from the left and at half the total height,
  // so a tree 40 high gives 50 and a middle line at 25.
  formula::MetafileCanvas picture(reference, tree->width + 10, tree->height + 10);
  picture.Brush().Style = draw::bsSolid;
  picture.Brush().Color = draw::RGB(250, 250, 250);
  picture.Pen().Color = draw::clWhite;
  picture.Font().Size = typesetter.baseFontSize;
  picture.Font().Name = typesetter.baseFontName;
  picture.Font().Style = 0;
  // Lays down the light background first, so the formula painted later lies on top of it.
  picture.Rectangle(0, 0, picture.Width(), picture.Height());

  // The typesetter is shared with the preview, so its pen position is kept here and put back after
  // the export, whether or not saving worked.
  const int savedX = typesetter.penX, savedY = typesetter.penY;
  typesetter.penX = 5;
  typesetter.penY = picture.Height() / 2;
  picture.Font().Name = previewFontName;
  picture.Pen().Color = draw::clBlack;
  formula::PaintFormulaToMetafile(typesetter, tree.get(), picture);
  // The tree is no longer needed once it is painted; saving works from the recorded picture.
  formula::FreeFormulaTree(tree);

  if (fileName.find(".emf") == std::string::npos) fileName += ".emf";
  const bool saved = formula::SaveMetafile(picture, fileName);
  typesetter.penX = savedX;
  typesetter.penY = savedY;
  if (!saved) ShowMessage("无法创建文件 " + fileName);
}

// 清空 (the hidden one): input, function form, picture and tree.
void Tformularymain::BitBtn5Click(TObject*) {
  ClearExample();
  PreparePreview(Image1->Canvas());
  Memo1->Clear();
  Memo2->Lines.Clear();
  Memo3->Lines.Clear();
  formula::FreeFormulaTree(tree);
  // With the tree gone there is nothing for that button to draw.
  BitBtn2->Enabled = false;
}

// 显示实例 / 隐藏实例: the example area below the window's usual bottom.
void Tformularymain::BitBtn10Click(TObject*) {
  // The button's caption is the state itself: no flag is kept, so the two texts must stay as they
  // are compared here. The client height goes from 303 to 413 and back.
  if (BitBtn10->Caption == "隐藏实例") {
    ClientHeight -= GroupBox3->Height;
    BitBtn10->Caption = "显示实例";
  } else {
    ClientHeight += GroupBox3->Height;
    BitBtn10->Caption = "隐藏实例";
  }
}

// Shift: the keys' second functions until it is pressed again.
void Tformularymain::SpeedButton45Click(TObject*) {
  shiftOn = 1 - shiftOn;
  if (shiftOn == 1) {
    // A speed button stays down only while it belongs to a group, so the group index is set before
    // pressing it and cleared after raising it.
    SpeedButton45->GroupIndex = 12;
    SpeedButton45->SetDown(true);
  } else {
    SpeedButton45->SetDown(false);
    SpeedButton45->GroupIndex = 0;
  }
}

// ←
void Tformularymain::SpeedButton44Click(TObject*) { Memo1->PressArrows(-1); }

// →
void Tformularymain::SpeedButton41Click(TObject*) { Memo1->PressArrows(1); }

// ↙: deletes the selection, or the character before the caret; the caret stays where the deleted
// text began.
void Tformularymain::SpeedButton37Click(TObject*) {
  // Without a selection, the character before the caret is selected first, and one deletion then
  // serves both cases. CharacterBefore finds where that character starts, which may be more than
  // one byte back.
  if (Memo1->SelLength <= 0) {
    const size_t caret = static_cast<size_t>(std::max(Memo1->SelStart, 0));
    const size_t from = Memo1->CharacterBefore(caret);
    Memo1->SelStart = static_cast<int>(from);
    // The caret is capped at the text's length so that the selection cannot reach past its end.
    Memo1->SelLength = static_cast<int>(std::min(caret, Memo1->Text().size()) - from);
  }
  Memo1->SetSelText("");
  Memo1Change(this);
}

// Clear
void Tformularymain::SpeedButton30Click(TObject*) {
  Memo1->Clear();
  Memo1Change(this);
}

// 矩 阵
void Tformularymain::SpeedButton48Click(TObject*) { EnterMatrix(false); }

// 行列式
void Tformularymain::SpeedButton47Click(TObject*) { EnterMatrix(true); }

// Inserts the matrix or determinant construct, leaves the caret one step inside its end and then
// opens the dimension window. The example text is shown after that window closes.
void Tformularymain::EnterMatrix(bool determinant) {
  if (!dimension_) return;
  Label1->Caption.clear();
  // The kind must be set before the window is shown, since the same window serves both keys.
  dimension_->SetKind(determinant);
  InsertTemplate({formula::MatrixConstruct(determinant), 1});
  dimension_->ShowModal();
  Label1->Caption = formula::MatrixExample(determinant);
}

void Tformularymain::PressPadKey(const PadKey& key) {
  // With Shift on, a key that has no second function still does its plain one, so digits keep
  // working.
  const KeyAction& action = shiftOn == 1 && key.shifted ? *key.shifted : key.plain;
  Label1->Caption.clear();
  InsertTemplate(action.insert);
  // Keys made with Ex leave their template standing as the example; after the others the label
  // stays empty.
  if (action.example) Label1->Caption = action.insert.text;
}

// Scrolling moves the picture, not the box: position 145 puts its left edge at -145.
// ScrollBar2Scroll does the same with the top.
void Tformularymain::ScrollBar1Scroll(TObject*, TScrollCode, int& position) { Image1->Left = -position; }

void Tformularymain::ScrollBar2Scroll(TObject*, TScrollCode, int& position) { Image1->Top = -position; }

void Tformularymain::Timer1Timer(TObject*) {
  const std::time_t now = std::time(nullptr);
  std::tm moment{};
  localtime_r(&now, &moment);
  StatusBar1->Panels[1].Text = formula::ClockPanelText(moment);
}

// Replaces the memo's selection with the template, then places the caret and selection. For
// "sqrt(x)" with 2 and 1 the caret ends before the x with the x selected, so typing 5 gives
// sqrt(5).
void Tformularymain::InsertTemplate(const TemplateText& t) {
  Memo1->SetSelText(t.text);
  if (t.left > 0) Memo1->PressArrows(-t.left);
  if (t.select > 0) {
    // The click took place on a key, so the memo gets the focus back before its text is selected.
    Memo1->SetFocus();
    Memo1->SelectAfterCaret(t.select);
  }
}

void Tformularymain::ClearExample() {
  Image2->Visible = false;
  Label1->Caption.clear();
}

void Tformularymain::Panel_Clear() {
  if (!palette_) return;
  // Hides the whole set, so that the caller can show one panel without knowing which was open
  // before.
  for (TPanel* panel : palette_->Panels()) panel->Visible = false;
}

void Tformularymain::OpenPalette(PalettePanel panel, const TControl& opener) {
  // The null test must come first, because the member pointer is applied to the palette window.
  if (palette_) OpenPalettePanel(palette_->*panel, opener);
}

void Tformularymain::OpenPalettePanel(TPanel* panel, const TControl& opener) {
  if (!palette_ || !panel) return;
  Panel_Clear();
  panel->Visible = true;
  panel->Enabled = true;
  // The palette window shrinks or grows to the panel it shows, so it has no size of its own to
  // rely on.
  palette_->Width = palette_->ClientWidth = panel->Width;
  palette_->Height = palette_->ClientHeight = panel->Height;
  const TControl* pad = opener.Parent();
  if (pad == Panel1) {
    // Every category opens at the same height, at the left of its wide button.
    palette_->Left = Left + Panel1->Left + opener.Left;
    // Adds up to 10 + 22 + 28 = 60 below the window's top for each category, whichever button was
    // pressed.
    palette_->Top = Top + categoryTop_->Top + categoryTop_->Height + 28;
  } else {
    // A key's position is relative to its pad, so the pad's offset is added. A key at top 12 on
    // Panel2 opens its panel at 12 + 24 + 34 + 22 = 92 below the window's top.
    const int padLeft = pad ? pad->Left : 0, padTop = pad ? pad->Top : 0;
    palette_->Left = Left + padLeft + opener.Left + 2;
    palette_->Top = Top + opener.Top + opener.Height + padTop + 22;
  }
  // Panels share one window, so the chosen one is moved to its corner before the window is shown.
  panel->Left = 0;
  panel->Top = 0;
  palette_->Show();
}

// May be called at any time: with no palette attached, or one already hidden, it does nothing.
void Tformularymain::ClosePalette() {
  if (palette_ && palette_->Visible) palette_->Hide();
}
