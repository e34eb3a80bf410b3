/*
 * Turns static tables into the palette's buttons and answers their clicks. The constructor first
 * merges the four button tables into one map from button number to face, hint and click handler,
 * then walks the panel layouts and creates a button for each number it meets there. Tables and
 * layouts are tied by these numbers alone. A click on a template or symbol runs InsertAndClose,
 * while the matrix and determinant buttons go through OpenDimension; both paths can finish in
 * ShowExample. Handlers refer back to the form and to table entries, so the tables must stay
 * static.
 */
#include "formula/palette.h"

#include <map>

#include "formula/formula_editor.h"
#include "formula/matrix_entry.h"
#include "platform/core/paths.h"
#include "platform/forms/dialogs.h"

using namespace forms;

namespace {

// A template button: what it inserts (with the caret presses and selection after it), the example
// picture it shows (its name in "tubiaolizi" without ".bmp", or none), its face (none: the inserted
// text) and its hint.
struct Template {
  // Key into the constructor's map and the tail of the component name: 82 becomes "SpeedButton82".
  // A number used again in a later table replaces the earlier entry.
  int button;
  formula::TemplateText insert;
  // Null means that a click leaves the example area empty.
  const char* picture;
  const char* face;
  const char* hint;
};

// The caret numbers fit steps to the left from the end of the text. "cub(x,n)" has 8 characters,
// so 3 steps stop at 5, just behind "x"; "tab(i,j,x)" has 10, so 6 steps stop at 4 and a selection
// of 1 covers "i". Recount them whenever a text changes. The counts inside lak and con must also
// match their lists, because the parser reads them: lak(3,...) holds three con parts, and
// con(2,x+1,x>0;x<3) holds two conditions.
const Template kTemplates[] = {
    {90, {"vec(AB)", 1}, "xiangliang", "→", "向量"},
    {7, {"()", 1}, nullptr, "( )", "小括号"},
    {8, {"[]", 1}, nullptr, "[ ]", "中括号"},
    {9, {"{}", 1}, nullptr, "{ }", "大括号"},
    {10, {"abs()", 1}, nullptr, "| |", "绝对值"},
    {95, {"[)", 1}, nullptr, "[  )", "右半开放区间"},
    {96, {"(]", 1}, nullptr, "(  ]", "左半开放区间"},
    {15, {"cub(x,n)", 3}, "cifangyunsuan", "x^n", "n次方"},
    {16, {"ext(x,n)", 3}, "kaifang", "n√x", "n次方根"},
    {72, {"sqrt(x)", 1}, "kaipingfanggen", "√x", "平方根"},
    {18, {"tab(i,j,x)", 6, 1}, "shangxiabiao", "上下标", "上下标"},
    {19, {"tab(i,,x)", 5, 1}, "shangbiao", "上标", "上标"},
    {20, {"tab(,j,x)", 4, 1}, "xiabiao", "下标", "下标"},
    {21, {"sin(x)", 1}, nullptr, nullptr, nullptr},
    {22, {"cos(x)", 1}, nullptr, nullptr, nullptr},
    {23, {"tg(x)", 1}, nullptr, nullptr, nullptr},
    {24, {"ctg(x)", 1}, nullptr, nullptr, nullptr},
    {25, {"arcsin(x)", 1}, nullptr, nullptr, nullptr},
    {26, {"arccos(x)", 1}, nullptr, nullptr, nullptr},
    {27, {"arctg(x)", 1}, nullptr, nullptr, nullptr},
    {28, {"arcctg(x)", 1}, nullptr, nullptr, nullptr},
    {82, {"sec(x)", 2, 1}, nullptr, nullptr, nullptr},
    {83, {"csc(x)", 2, 1}, nullptr, nullptr, nullptr},
    {84, {"sgn(x)", 2, 1}, nullptr, nullptr, nullptr},
    {85, {"sh(x)", 2, 1}, nullptr, nullptr, nullptr},
    {86, {"ch(x)", 2, 1}, nullptr, nullptr, nullptr},
    {87, {"th(x)", 2, 1}, nullptr, nullptr, nullptr},
    {29, {"lg(x)", 1}, "lg", nullptr, "以10为底的对数"},
    {30, {"ln(x)", 1}, "ln", nullptr, "以e为底的对数"},
    {31, {"log(a,b)", 3}, "log", nullptr, "以a为底的对数"},
    {32, {"lim(x,∞,f(x))", 7}, "lim", "lim", "极限"},
    {40, {"sum(i=0,n,x_ _i)", 9}, "qiuhe", "Σ", "求和"},
    {33, {"prod(i=0,n,x_ _i)", 9}, "qiuji", "Π", "求积"},
    {81, {"exp(x)", 1}, nullptr, "e^x", "幂指数"},
    {122, {"ind(a,x)", 1}, nullptr, "a^x", "指数"},
    {38, {"derive(y,x)", 3}, "daoshu2", "dy/dx", "导数"},
    {39, {"pderive(y,x)", 3}, "daoshu1", "δy/δx", "偏导数"},
    {34, {"ing1(a;b,x,x)", 5}, "jifen", "∫", "积分"},
    {120, {"lak(3,con(2,x+1,x>0;x<3);con(2,x-1,x>3;x<5);con(1,sqrt(x),x>6))", 39}, "youtiaojian",
     "含有条件的多函数", "含有条件的多函数"},
    {121, {"f(x)=con(1,x,x>0)", 8}, "danhang", "f (x) = x ,  x>0", "有条件的单个函数"},
    {97, {"<>", 1}, nullptr, "<  >", "有序列"},
    {112, {"unit(i=1,n,x_ _i)", 9}, "bingji", "∪i", "并集"},
    {113, {"inter(i=1,n,x_ _i)", 9}, "jiaoji", "∩i", "交集"},
    {114, {"P(n,k)", 3}, nullptr, nullptr, "排列"},
    {115, {"C(n,k)", 3}, nullptr, nullptr, "组合"},
};

// A symbol button: the text it inserts, its face (none: that text) and its hint.
struct Symbol {
  int button;
  const char* text;
  const char* face = nullptr;
  const char* hint = nullptr;
};

// The inserted text must be what the parser knows, whatever the face shows. Button 5 shows "≥" but
// inserts ">=", since ToPrefixForm reads ">" followed by "=" as one operator and has no entry for
// "≥". Buttons 13 and 119 are not interchangeable either: "×" becomes a mul call and "*" a muw
// call.
const Symbol kSymbols[] = {
    {1, "=", nullptr, "等于"},
    {2, "≠", nullptr, "不等于"},
    {3, ">", nullptr, "大于"},
    {4, "<", nullptr, "小于"},
    {5, ">=", "≥", "大于等于"},
    {6, "<=", "≤", "小于等于"},
    {88, "≡", nullptr, "恒等于"},
    {89, "≈", nullptr, "约等于"},
    {11, "+", nullptr, "加号,正号"},
    {12, "-", nullptr, "减号，负号"},
    {13, "×", nullptr, "乘号"},
    {14, "/", nullptr, "除号"},
    {17, "%", nullptr, "取余，百分号"},
    {91, "±", nullptr, "正负"},
    {92, "·", nullptr, "点乘"},
    {93, "≌", nullptr, "全等"},
    {94, "∽", nullptr, "相似"},
    {116, "∥", nullptr, "平行"},
    {117, "⊥", nullptr, "垂直"},
    {118, "‰", "%。", "千分号"},
    {119, "*", "xy", "x乘以y"},
    {37, "!", "n !", "阶乘"},
    {41, "π"}, {42, "α"}, {43, "β"}, {44, "γ"}, {45, "δ"}, {46, "Γ"}, {47, "ε"},
    {48, "θ"}, {49, "μ"}, {50, "σ"}, {51, "φ"}, {52, "ζ"}, {53, "η"}, {54, "κ"},
    {55, "λ"}, {56, "ν"}, {57, "ρ"}, {58, "τ"}, {59, "υ"}, {60, "ψ"}, {61, "ω"},
    // Greek capitals (Α, Β and Χ are not the Latin letters).
    {62, "Α"}, {63, "Β"}, {64, "Δ"}, {65, "Λ"}, {66, "Π"}, {67, "Σ"}, {68, "Φ"},
    {73, "Ψ"}, {74, "Ω"}, {76, "Χ"},
    {69, "∝"},
    {75, "∞"},
    {70, "…", "···"},
    {71, "&", "&&"},  // "&&" shows one "&"
    {77, "⊿", "Υ"},
    {78, "@"},
    {79, "∠"},
    {80, "□"},
    {178, "x"}, {179, "y"}, {180, "f(x)"}, {181, "f(x,y)"},
};

// Buttons that use another button's handler: the button, the handler's button and, where it
// differs, its own face.
struct Shared {
  int button;
  int handler;
  const char* face = nullptr;
};

// An entry takes over the face, hint and click of its handler's button, so 135 shows "≥" and
// inserts ">=" just as 5 does. Button 144 inserts the text of 77 but replaces the face "Υ" with
// "⊿". A handler must come from the template or symbol table or from an earlier entry here; the
// plain buttons are added too late to be shared.
const Shared kShared[] = {
    // dayu
    {132, 2}, {133, 3}, {134, 4}, {135, 5}, {136, 6}, {137, 88}, {138, 89},
    // chenghao
    {129, 13}, {130, 92}, {131, 119},
    // teshufuhao
    {139, 64}, {140, 69}, {141, 75}, {143, 70}, {144, 77, "⊿"}, {145, 91}, {147, 79}, {148, 80},
    // sec
    {123, 82}, {124, 83}, {125, 84}, {126, 85}, {127, 86}, {128, 87},
    // teshuzimu
    {142, 41}, {146, 42}, {149, 43}, {150, 44}, {151, 45}, {152, 46}, {153, 47}, {156, 48},
    {159, 49}, {162, 50}, {165, 51}, {154, 52}, {155, 53}, {157, 54}, {158, 55}, {160, 56},
    {161, 57}, {163, 58}, {164, 59}, {166, 60}, {167, 61}, {169, 62}, {168, 63}, {170, 65},
    {171, 66}, {172, 67}, {173, 68}, {174, 73}, {175, 74}, {176, 76}, {177, 78},
};

// The other buttons: the set buttons of jihe (a handler that does nothing; SpeedButton99 has
// none) and the matrix and determinant buttons with handlers of their own.
enum class Action { None, Nothing, Matrix, Determinant };

// Buttons without a text of their own to insert, which is why the face is mandatory here.
struct Plain {
  int button;
  const char* face;
  const char* hint;
  Action action;
};

// A click on a Nothing entry neither inserts anything nor closes the palette.
const Plain kPlain[] = {
    {98, "Φ", "空集", Action::Nothing},
    {99, "∈", "属于", Action::None},
    {100, "不属", "不属于", Action::Nothing},
    {101, "∪", "并", Action::Nothing},
    {102, "∩", "交", Action::Nothing},
    {103, "含于", "包含于", Action::Nothing},
    {104, "包含", "包含", Action::Nothing},
    {105, "被掩", "被掩于", Action::Nothing},
    {106, "掩盖", "掩盖", Action::Nothing},
    {107, "不含", "不包含于", Action::Nothing},
    {108, "补集", "补集", Action::Nothing},
    {109, "任意", "任意", Action::Nothing},
    {110, "存在", "存在", Action::Nothing},
    {111, "···", "省略", Action::Nothing},
    {35, "矩阵", "矩阵", Action::Matrix},
    {36, "行列式", "行列式", Action::Determinant},
};

// A panel: its name, size and hint, its buttons row by row (each row shares the panel's width
// evenly, the rows share its height; 0 leaves a cell empty) and its hidden buttons.
struct PanelLayout {
  const char* name;
  // Says which public panel pointer of the form receives the created panel, so that name and field
  // are set from the same entry.
  forms::TPanel* Toperationbuttonform::*field;
  int width, height;
  const char* hint;
  // Needs at least one row, and each row at least one cell, because both sizes are used as
  // divisors. An empty cell still counts towards the cell width: {113, 0, 0, 0} keeps 113 at a
  // quarter of the panel.
  std::vector<std::vector<int>> rows;
  std::vector<int> hidden;
};

// The order here becomes the order of Panels(). Each number stands in one place only, since a
// second use would create two components of the same name and lookups go by name.
const std::vector<PanelLayout>& Layouts() {
  using F = Toperationbuttonform;
  static const std::vector<PanelLayout> layouts = {
      {"denghao", &F::denghao, 73, 73, nullptr, {{1, 2, 3}, {4, 5, 6}, {88, 89, 90}}, {}},
      {"kuohao", &F::kuohao, 49, 48, nullptr, {{7, 8}, {9, 10}}, {95, 96}},
      {"putongyunsuan", &F::putongyunsuan, 129, 96, nullptr,
       {{11, 12, 13, 14}, {17, 91, 92, 119}, {118, 15, 16, 72}, {93, 94, 116, 117}}, {}},
      {"biaohao", &F::biaohao, 119, 25, nullptr, {{18, 19, 20}}, {}},
      {"sanjiao", &F::sanjiao, 129, 121, nullptr,
       {{21, 22}, {23, 24}, {25, 26}, {27, 28}, {82, 83, 84}, {85, 86, 87}}, {}},
      {"duishu", &F::duishu, 113, 49, nullptr, {{29, 30}, {31, 32}}, {}},
      {"heji", &F::heji, 97, 49, nullptr, {{40, 33}}, {}},
      {"juzhen", &F::juzhen, 97, 49, nullptr, {{35, 36}}, {}},
      {"jiecheng", &F::jiecheng, 121, 28, nullptr, {{37, 81, 122}}, {}},
      {"daoshu", &F::daoshu, 145, 137, nullptr, {{38, 39, 34}, {120}, {121}}, {}},
      {"fuhao1", &F::fuhao1, 73, 169, "特殊小写符号",
       {{41, 42, 43}, {44, 45, 46}, {47, 48, 49}, {50, 51, 52}, {53, 54, 55}, {56, 57, 58}, {59, 60, 61}},
       {}},
      {"fuhao2", &F::fuhao2, 73, 145, "特殊大写符号",
       {{62, 63, 64}, {65, 66, 67}, {68, 73, 74}, {76, 69, 75}, {70, 71, 77}, {78, 79, 80}}, {}},
      {"jihe", &F::jihe, 121, 129, nullptr,
       {{97, 98, 99, 100}, {101, 102, 103, 104}, {105, 106, 107, 108}, {109, 110, 111, 112}, {113, 0, 0, 0}},
       {}},
      {"zuhe", &F::zuhe, 81, 33, nullptr, {{114, 115}}, {}},
      {"sec", &F::sec, 120, 49, nullptr, {{123, 124, 125}, {126, 127, 128}}, {}},
      {"chenghao", &F::chenghao, 119, 25, nullptr, {{129, 130, 131}}, {}},
      {"dayu", &F::dayu, 161, 51, nullptr, {{132, 133, 134, 135}, {136, 137, 138, 0}}, {}},
      {"teshufuhao", &F::teshufuhao, 158, 47, nullptr, {{139, 140, 141, 143}, {144, 145, 147, 148}}, {}},
      {"teshuzimu", &F::teshuzimu, 198, 163, nullptr,
       {{178, 179, 180, 181},
        {142, 146, 149, 150, 151, 152, 153},
        {156, 159, 162, 165, 154, 155, 157},
        {158, 160, 161, 163, 164, 166, 167},
        {169, 168, 170, 171, 172, 173, 174},
        {175, 176, 177, 0, 0, 0, 0}},
       {}},
  };
  return layouts;
}

// A button's face, hint and click handler.
struct ButtonSpec {
  std::string face;
  const char* hint = nullptr;
  // Stays empty for Action::None, which leaves the button without a handler.
  TNotifyEvent click;
};

constexpr const char* kExampleFolder = "tubiaolizi";

// The example pictures of the matrix and determinant buttons.
constexpr const char* kMatrixPicture = "juzhen";
constexpr const char* kDeterminantPicture = "hanglieshi";

}  // namespace


// Works in two passes, because a layout may use a number from whichever table. The editor is kept
// by reference and must outlive the form.
Toperationbuttonform::Toperationbuttonform(TComponent* AOwner, Tformularymain& editor, std::string appDir)
    : TForm(AOwner), editor_(editor), appDir_(std::move(appDir)) {
  Name = "operationbuttonform";
  Caption = "运算符按钮";
  BorderStyle = bsNone;

  std::map<int, ButtonSpec> specs;
  // The lambda captures the table entry itself, not a copy; that holds after the constructor
  // returns because kTemplates is static.
  for (const Template& t : kTemplates)
    specs[t.button] = {t.face ? t.face : t.insert.text, t.hint,
                       [this, &t](TObject*) { InsertAndClose(t.insert, t.picture); }};
  for (const Symbol& s : kSymbols)
    specs[s.button] = {s.face ? s.face : s.text, s.hint,
                       [this, &s](TObject*) { InsertAndClose({s.text}, nullptr); }};
  // Has to follow the template and symbol loops: at() throws std::out_of_range when the handler's
  // number is not in the map yet.
  for (const Shared& s : kShared) {
    // A copy, so that a face of its own does not change the button it shares with.
    ButtonSpec spec = specs.at(s.handler);
    if (s.face) spec.face = s.face;
    specs[s.button] = std::move(spec);
  }
  for (const Plain& p : kPlain) {
    ButtonSpec& spec = specs[p.button] = {p.face, p.hint, nullptr};
    switch (p.action) {
      case Action::None: break;
      case Action::Nothing: spec.click = [](TObject*) {}; break;
      case Action::Matrix: spec.click = [this](TObject* s) { SpeedButton35Click(s); }; break;
      case Action::Determinant: spec.click = [this](TObject* s) { SpeedButton36Click(s); }; break;
    }
  }

  auto makeButton = [&](TPanel* panel, int number, int left, int top, int width, int height) {
    // Throws when a layout names a number that no table defines, so a typing error shows as soon
    // as the form is created.
    const ButtonSpec& spec = specs.at(number);
    auto* button = new TSpeedButton(this);
    button->Name = "SpeedButton" + std::to_string(number);
    button->SetParent(panel);
    button->SetBounds(left, top, width, height);
    button->Caption = spec.face;
    if (spec.hint) {
      button->Hint = spec.hint;
      button->ShowHint = true;
    }
    // The button gets its own copy of the handler; the map is gone when the constructor ends.
    button->OnClick = spec.click;
    return button;
  };
  for (const PanelLayout& layout : Layouts()) {
    auto* panel = new TPanel(this);
    panel->Name = layout.name;
    panel->SetParent(this);
    // The panels all start at the same corner and hidden, so whoever opens one has to make the
    // others invisible.
    panel->SetBounds(0, 0, layout.width, layout.height);
    panel->Visible = false;
    if (layout.hint) {
      panel->Hint = layout.hint;
      panel->ShowHint = true;
    }
    // A panel field of the class that has no layout entry would remain uninitialised.
    this->*layout.field = panel;
    panels_.push_back(panel);
    // Integer division leaves a few pixels unused at the bottom and right: a height of 73 with 3
    // rows gives 24 each and 1 over.
    const int rowHeight = layout.height / static_cast<int>(layout.rows.size());
    for (size_t r = 0; r < layout.rows.size(); ++r) {
      const std::vector<int>& row = layout.rows[r];
      // Computed per row, so rows of one panel may differ: at width 198, four cells are 49 wide
      // and seven are 28.
      const int cellWidth = layout.width / static_cast<int>(row.size());
      for (size_t c = 0; c < row.size(); ++c)
        if (row[c] != 0)
          makeButton(panel, row[c], static_cast<int>(c) * cellWidth, static_cast<int>(r) * rowHeight, cellWidth,
                     rowHeight);
    }
    // Hidden buttons lie in the first row's cells.
    const int firstWidth = layout.width / static_cast<int>(layout.rows.front().size());
    // They are created with handler and name like the others and can be found, but overlap visible
    // buttons: in kuohao, 95 lies on 7 and 96 on 8, each 24 by 24.
    for (size_t i = 0; i < layout.hidden.size(); ++i)
      makeButton(panel, layout.hidden[i], static_cast<int>(i) * firstWidth, 0, firstWidth, rowHeight)->Visible =
          false;
  }
}

void Toperationbuttonform::ClearExample() { editor_.ClearExample(); }

// Clearing comes first so that a button without a picture does not leave the previous example
// standing. The example is set last, after the clearing, which would otherwise wipe it.
void Toperationbuttonform::InsertAndClose(const formula::TemplateText& t, const char* picture) {
  ClearExample();
  editor_.InsertTemplate(t);
  Close();
  if (picture) ShowExample(t.text, picture);
}

void Toperationbuttonform::ShowExample(const std::string& text, const char* picture) {
  editor_.Label1->Caption = text;
  editor_.Image2->Visible = true;
  // For the picture "kaifang" this gives kaifang.bmp in the tubiaolizi folder under appDir_. Text
  // and picture area are already set by now, so a failed load still leaves the example text
  // visible.
  const std::string path = core::JoinPath(appDir_, core::JoinPath(kExampleFolder, std::string(picture) + ".bmp"));
  if (!editor_.Image2->Picture.LoadFromFile(path)) ShowMessage("无法打开文件 " + path);
}

// 矩阵: the dimension dialog waits for the size and writes it and the elements between the brackets.
void Toperationbuttonform::SpeedButton35Click(TObject*) { OpenDimension(false); }

// 行列式: the dimension dialog stays open beside the editor and writes at the caret when confirmed.
void Toperationbuttonform::SpeedButton36Click(TObject*) { OpenDimension(true); }

void Toperationbuttonform::OpenDimension(bool determinant) {
  Tdimension* dimension = editor_.Dimension();
  // Checked before anything changes: without a dialog the palette stays open and the old example
  // remains.
  if (!dimension) return;
  ClearExample();
  Close();
  // Must precede both ways of showing the dialog, which is shared by the two kinds.
  dimension->SetKind(determinant);
  // The matrix waits for the dialog; the determinant's stays open beside the editor and writes at
  // the caret when the user confirms it.
  if (!determinant) {
    // The brackets have to be in the text before the dialog opens, because ShowModal returns only
    // once it is closed and the elements are written between them. The single caret step leads
    // back inside the last bracket.
    editor_.InsertTemplate({formula::MatrixConstruct(false), 1});
    dimension->ShowModal();
  } else {
    // Show returns at once, so the construct and the example appear while the user is still
    // choosing the size.
    dimension->Show();
    editor_.InsertTemplate({formula::MatrixConstruct(true), 1});
  }
  // For a matrix this runs after the dialog has closed, however it was closed, since the result of
  // ShowModal is not looked at.
  ShowExample(formula::MatrixExample(determinant), determinant ? kDeterminantPicture : kMatrixPicture);
}
