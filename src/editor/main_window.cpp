// The main window's components: the side views and drawing surface, the tool bars, the menu bar and
// the two popup menus, each built from a table of designer names, captions, shortcut keys and
// hints. An item or button starts enabled when its table entry is kReady (its command applies from
// the start); the others start disabled, and the command bindings and the state (a selection, run
// mode, the clock, an animation) enable them.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/main_form.h"
#include "platform/forms/application.h"

using namespace forms;

namespace {

// The flags are single bits, so an entry can combine them: kReady | kChecked is 1 + 2 = 3.
// BuildMenu reads kReady, kChecked and kHidden; AddButtons reads kReady and kGap. A further flag
// has to take a free bit, the next being 16.
enum : unsigned {
  kReady = 1,    // starts enabled: its command applies from the start
  kChecked = 2,  // starts with its check mark
  kHidden = 4,   // starts hidden
  kGap = 8,      // a tool button that starts a new group on its bar
};

// One menu item: its depth (0 for the items of the bar or popup itself), the form's field that
// holds it (none for separators), designer name, caption, shortcut key and flags.
struct MenuEntry {
  // An entry becomes a child of the nearest entry above it whose level is one less. A table
  // therefore starts at level 0 and may go at most one level deeper from one entry to the next,
  // though it may come back up by several at once.
  int level;
  // A pointer to member lets the constant table name a field before a form exists; BuildMenu
  // applies it to the form it is given.
  TMenuItem* TMainForm::*field;
  const char* name;
  const char* caption;
  const char* shortCut;
  unsigned flags;
};

// The level of a separator counts like that of an item: SEP(2) stays inside the open submenu,
// while SEP(1) ends it and goes into the menu above.
#define SEP(level) {level, nullptr, "", "-", "", 0}
// #field turns the identifier itself into the designer name, so field and name cannot drift apart:
// ITEM(1, N16, ...) fills TMainForm::N16 and names the component "N16".
#define ITEM(level, field, caption, shortCut, flags) {level, &TMainForm::field, #field, caption, shortCut, flags}

// The order here is the order on screen. Entries with children, such as F1 or N56, need no kReady,
// because BuildMenu enables them afterwards; the flag decides the state of the items without
// children.
const MenuEntry kMainMenu[] = {
    ITEM(0, F1, "文件(&F)", "", 0),
    ITEM(1, N16, "新建(&N)", "Ctrl+N", kReady),
    ITEM(1, O2, "打开(&O)", "Ctrl+O", kReady),
    ITEM(1, R2, "重新打开(&R)", "", 0),
    ITEM(1, S1, "保存(&S)", "Ctrl+S", kReady),
    ITEM(1, A1, "另存为(&A)", "", kReady),
    SEP(1),
    ITEM(1, N97, "保存为作图插件", "", kReady),
    ITEM(1, N185, "另存为图片(&T)", "", kReady),
    ITEM(1, N218, "输出动画(&D)", "", kReady),
    SEP(1),
    ITEM(1, N22, "生成可执行文件(&E)", "", kReady),
    ITEM(1, OpenGL1, "生成OpenGL动画", "", kReady),
    ITEM(1, N13, "生成网络课件(&N)", "", kReady),
    ITEM(1, VRML1, "生成VRML文件", "", kReady),
    SEP(1),
    ITEM(1, N45, "打开一个新窗口", "", kReady),
    ITEM(1, N18, "退出(&Q)", "", kReady),

    ITEM(0, N1, "编辑(&E)", "", 0),
    ITEM(1, D1, "删除(&D)", "Del", 0),
    SEP(1),
    ITEM(1, N129, "选择父母(&M)", "Ctrl+U", 0),
    ITEM(1, N130, "选择子女(&I)", "Ctrl+D", 0),
    ITEM(1, N131, "选择后代(&H)", "", 0),
    SEP(1),
    ITEM(1, N192, "复制到外部(&C)", "Ctrl+C", kReady),
    ITEM(1, A3, "自动按钮(&A)", "", 0),
    ITEM(2, N101, "显示/隐藏", "", 0),
    ITEM(2, N102, "移动", "", 0),
    ITEM(2, N106, "动画", "", 0),
    SEP(2),
    ITEM(2, N104, "组合", "", 0),
    ITEM(2, N43, "同时动", "", 0),
    SEP(2),
    ITEM(2, N177, "恢复原状", "", 0),
    ITEM(2, N138, "编译课件控制按钮", "", 0),
    ITEM(2, N175, "网络课件控制按钮", "", 0),
    SEP(1),
    ITEM(1, N5, "属性(&S)", "Ctrl+Y", 0),

    ITEM(0, N56, "显示(&X)", "", 0),
    ITEM(1, C5, "颜色(&C)", "", 0),
    SEP(1),
    ITEM(1, N61, "显示标签(&M)", "", 0),
    ITEM(1, N62, "隐藏标签(&N)", "", 0),
    ITEM(1, X4, "显示所有标签(&A)", "", 0),
    ITEM(1, B2, "隐藏所有标签(&B)", "", 0),
    ITEM(1, Q1, "改变标签(&E)", "", 0),
    ITEM(1, LabelFont1, "标签字体", "", 0),
    ITEM(2, N710, "7", "", 0),
    ITEM(2, N810, "8", "", 0),
    ITEM(2, N910, "9", "", 0),
    ITEM(2, N1010, "10", "", kChecked),
    ITEM(2, N121, "12", "", 0),
    ITEM(2, N161, "16", "", 0),
    ITEM(2, N181, "18", "", 0),
    ITEM(2, N241, "24", "", 0),
    SEP(2),
    ITEM(2, N225, "规则", "", kChecked),
    ITEM(2, N226, "粗体", "", 0),
    ITEM(2, N227, "斜体", "", 0),
    ITEM(2, N228, "粗斜体", "", 0),
    SEP(2),
    ITEM(2, N230, "下划线", "", 0),
    ITEM(2, N231, "删除线", "", 0),
    SEP(2),
    ITEM(2, N233, "宋体", "", 0),
    ITEM(2, N234, "其它...", "", 0),
    ITEM(3, N235, "宋体", "", 0),
    ITEM(1, DeviceFont1, "字体", "", 0),
    ITEM(2, N72, "7", "", 0),
    ITEM(2, N811, "8", "", 0),
    ITEM(2, N911, "9", "", 0),
    ITEM(2, N1011, "10", "", kChecked),
    ITEM(2, N1210, "12", "", 0),
    ITEM(2, N162, "16", "", 0),
    ITEM(2, N182, "18", "", 0),
    ITEM(2, N242, "24", "", 0),
    SEP(2),
    ITEM(2, N195, "规则", "", kChecked),
    ITEM(2, N196, "粗体", "", 0),
    ITEM(2, N197, "斜体", "", 0),
    ITEM(2, N198, "粗斜体", "", 0),
    SEP(2),
    ITEM(2, N200, "下划线", "", 0),
    ITEM(2, N201, "删除线", "", 0),
    SEP(2),
    ITEM(2, N203, "宋体", "", 0),
    ITEM(2, N204, "其它...", "", 0),
    ITEM(3, N205, "宋体", "", 0),
    SEP(1),
    ITEM(1, Y4, "隐藏(&H)", "Ctrl+H", 0),
    ITEM(1, N59, "显示所有(&S)", "", 0),
    SEP(1),
    ITEM(1, N82, "坐标显示", "", 0),
    ITEM(1, N80, "标签显示", "", 0),
    ITEM(1, N93, "点辅助线显示", "", 0),
    ITEM(1, N37, "显示点辅助线", "", 0),
    ITEM(1, N73, "隐藏点辅助线", "", 0),
    SEP(1),
    ITEM(1, LineForm1, "线形", "", 0),
    ITEM(2, N64, "自动", "", kChecked),
    ITEM(2, N210, "实线", "", 0),
    ITEM(2, N310, "虚线-点", "", 0),
    ITEM(2, N410, "虚线-划", "", 0),
    ITEM(2, N65, "虚线-点划", "", 0),
    ITEM(2, N66, "虚线-点点划", "", 0),
    ITEM(1, LineWidth1, "线粗", "", 0),
    ITEM(2, N115, "1", "", kChecked),
    ITEM(2, N211, "2", "", 0),
    ITEM(2, N311, "3", "", 0),
    ITEM(2, N411, "4", "", 0),
    ITEM(2, N510, "5", "", 0),
    ITEM(2, N610, "6", "", 0),
    ITEM(2, N711, "7", "", 0),
    ITEM(2, N812, "8", "", 0),
    ITEM(2, N912, "9", "", 0),
    ITEM(2, N105, "10", "", 0),
    ITEM(1, PointForm1, "点形", "", 0),
    ITEM(2, N116, "空心点", "", kChecked),
    ITEM(2, N128, "实心点", "", 0),
    SEP(1),
    ITEM(1, N14, "显示起点箭头", "", 0),
    ITEM(1, N29, "隐藏起点箭头", "", 0),
    ITEM(1, N30, "显示终点箭头", "", 0),
    ITEM(1, N31, "隐藏终点箭头", "", 0),
    SEP(1),
    ITEM(1, Projection1, "透视类型", "", 0),
    ITEM(2, N140, "斜二测", "", 0),
    ITEM(2, N141, "正等测", "", 0),
    ITEM(1, N136, "四舍五入", "", 0),

    ITEM(0, N6, "视图(&V)", "", 0),
    ITEM(1, N174, "隐藏管理器", "", kReady),
    ITEM(1, N168, "选中管理器", "", kReady),
    SEP(1),
    ITEM(1, G1, "工具栏(&G)", "", kReady | kChecked),
    ITEM(1, N15, "状态栏(&Z)", "", kReady | kChecked),
    ITEM(1, P5, "三视图(&S)", "", kReady | kChecked),

    ITEM(0, N24, "作图(&T)", "", 0),
    ITEM(1, X7, "线段(&X)", "Ctrl+L", 0),
    ITEM(1, S5, "射线(&S)", "Ctrl+Alt+R", 0),
    ITEM(1, N91, "直线(&Z)", "Ctrl+Alt+F", 0),
    ITEM(1, J1, "中点(&A)", "Ctrl+I", 0),
    ITEM(1, N92, "圆(&F)", "Ctrl+Alt+V", 0),
    ITEM(1, N54, "面(&M)", "", 0),
    SEP(1),
    ITEM(1, N142, "圆锥", "", 0),
    ITEM(1, N143, "圆柱", "", 0),
    ITEM(1, N144, "圆台", "", 0),
    ITEM(1, N87, "球", "", 0),
    SEP(1),
    ITEM(1, Z4, "交点(&J)", "Ctrl+M", 0),
    ITEM(1, N55, "垂足(&I)", "", 0),
    ITEM(1, N27, "垂线(&C)", "Ctrl+Alt+C", 0),
    ITEM(1, P3, "平行线(&P)", "Ctrl+Alt+Z", 0),
    ITEM(1, N28, "角平分线(&D)", "Ctrl+Alt+D", 0),
    ITEM(1, N57, "交线", "", 0),
    SEP(1),
    ITEM(1, N179, "束缚", "", 0),
    ITEM(1, N180, "脱离", "", 0),
    SEP(1),
    ITEM(1, N35, "描点", "", 0),
    ITEM(1, N12, "作图插件", "", kReady),

    ITEM(0, B3, "变换(&B)", "", 0),
    ITEM(1, N20, "平移(&P)", "Ctrl+F5", 0),
    ITEM(1, X6, "旋转(&X)", "Ctrl+F6", 0),
    ITEM(1, N21, "缩放(&S)", "Ctrl+F7", 0),
    ITEM(1, F2, "镜像(&J)", "Ctrl+F8", 0),
    SEP(1),
    ITEM(1, N236, "标记中心(&C)", "", 0),
    ITEM(1, N239, "取消中心标记(&D)", "", 0),
    ITEM(1, N63, "标记旋转轴(&Z)", "", 0),
    ITEM(1, N68, "取消标记旋转轴(&A)", "", 0),
    ITEM(1, N237, "标记镜面(&M)", "", 0),
    ITEM(1, N240, "取消镜面标记(&N)", "", 0),
    ITEM(1, N238, "标记向量(&V)", "", 0),
    ITEM(1, W1, "取消向量标记(&W)", "", 0),

    ITEM(0, N26, "度量(&D)", "", 0),
    ITEM(1, C3, "长度(&C)", "Ctrl+E", 0),
    ITEM(1, N36, "距离(&J)", "Ctrl+J", 0),
    ITEM(1, N2, "半径(&B)", "", 0),
    ITEM(1, N170, "周长(&A)", "", 0),
    ITEM(1, N171, "面积(&E)", "", 0),
    ITEM(1, N41, "角度(&D)", "Ctrl+G", 0),
    ITEM(1, I1, "夹角(&I)", "", 0),
    SEP(1),
    ITEM(1, X8, "X坐标", "", 0),
    ITEM(1, Y1, "Y坐标", "", 0),
    ITEM(1, Z1, "Z坐标", "", 0),
    SEP(1),
    ITEM(1, N206, "向量的模", "", 0),
    ITEM(1, N207, "向量的辐角α", "", 0),
    ITEM(1, N69, "向量的辐角β", "", 0),
    ITEM(1, N70, "向量的辐角γ", "", 0),
    SEP(1),
    ITEM(1, N134, "计算(&S)", "Ctrl+F3", 0),

    ITEM(0, N48, "程序(&P)", "", 0),
    ITEM(1, N49, "变量编辑器(&L)", "F3", 0),
    ITEM(1, S3, "程序浏览器(&C)", "F2", 0),
    SEP(1),
    ITEM(1, N77, "辅助器件点击事件程序", "Ctrl+T", 0),
    ITEM(1, N78, "系统时钟事件程序", "Ctrl+A", 0),
    ITEM(1, N75, "系统移动事件程序", "Ctrl+Q", 0),
    SEP(1),
    ITEM(1, N51, "将是否可见添加为变量", "F6", 0),
    ITEM(1, N71, "将注释文本添加为变量", "F7", 0),

    ITEM(0, R1, "运行(&R)", "", 0),
    ITEM(1, S2, "开始(&K)", "F9", 0),
    ITEM(1, T1, "停止(&T)", "F12", 0),
    SEP(1),
    ITEM(1, N108, "启动时钟(&Q)", "F10", 0),
    ITEM(1, P2, "暂停时钟(&P)", "F11", 0),
    ITEM(1, N109, "停止时钟(&O)", "F8", 0),

    ITEM(0, H1, "帮助(&H)", "", 0),
    ITEM(1, H2, "帮助(&H)", "", kReady),
    ITEM(1, N223, "在线帮助系统(&O)", "", kReady),
    SEP(1),
    ITEM(1, N8, "关于", "", kReady),

    ITEM(0, N7, "网络(&N)", "", kHidden),
    ITEM(1, Z2, "访问软件主页(&Z)", "", kReady),
    ITEM(1, N10, "软件最新更新(&N)", "", kReady),
    ITEM(1, O1, "写信给作者(&E)", "", kReady),
};

// The tool-bar area: each item shows or hides its tool bar.
const MenuEntry kToolBarMenu[] = {
    ITEM(0, N33, "基本", "", kReady | kChecked),
    ITEM(0, N34, "器件", "", kReady | kChecked),
    ITEM(0, N52, "属性", "", kReady | kChecked),
    ITEM(0, N53, "帮助", "", kReady | kChecked),
};

// The drawing surface's popup.
const MenuEntry kDrawingMenu[] = {
    ITEM(0, N76, "显示标签", "", 0),
    ITEM(0, N44, "隐藏标签", "", 0),
    ITEM(0, N85, "改变标签", "", 0),
    SEP(0),
    ITEM(0, N89, "显示点辅助线", "", 0),
    ITEM(0, N88, "隐藏点辅助线", "", 0),
    SEP(0),
    ITEM(0, N39, "隐藏", "", 0),
    ITEM(0, D2, "删除", "", 0),
    SEP(0),
    ITEM(0, N23, "属性", "", 0),
};

#undef ITEM
#undef SEP

// Makes the items of `entries` under `root`, owned by the form. Items marked kReady start enabled,
// the others disabled; a submenu always opens.
void BuildMenu(TMainForm& form, TMenuItem* root, std::span<const MenuEntry> entries) {
  // parents[n] is the menu that takes items of level n. At the start of the main menu, F1 (level
  // 0) joins root and leaves {root, F1}; N16 (level 1) joins F1 and leaves {root, F1, N16}; O2
  // (level 1) first cuts the list back to {root, F1} and so joins F1 as well.
  std::vector<TMenuItem*> parents{root};
  for (const MenuEntry& e : entries) {
    // Drops what is left of a deeper or finished branch, so that back() is the parent. If a level
    // jumped by two, resize would pad the list with a null pointer instead, and Add would be
    // called on that.
    parents.resize(static_cast<size_t>(e.level) + 1);
    auto* item = new TMenuItem(&form);
    item->Name = e.name;
    item->Caption = e.caption;
    item->ShortCut = e.shortCut;
    item->Checked = (e.flags & kChecked) != 0;
    item->Visible = (e.flags & kHidden) == 0;
    item->Enabled = (e.flags & kReady) != 0;
    parents.back()->Add(item);
    // Separators carry a null field, and writing through a null pointer to member is undefined
    // behaviour.
    if (e.field) form.*e.field = item;
    parents.push_back(item);
  }
  // A lambda cannot name itself, so it is handed itself as `self` to recurse. This has to be a
  // second pass: while an item is being made, it is not yet known whether later entries will
  // become its children.
  auto openSubmenus = [](auto& self, TMenuItem* menu) -> void {
    for (TMenuItem* item : menu->ItemList()) {
      if (item->Count() == 0) continue;
      // Without this a submenu such as LineForm1, whose flags are 0, would stay disabled and its
      // items could not be reached. Items without children were skipped above and keep the state
      // from their entry.
      item->Enabled = true;
      self(self, item);
    }
  };
  openSubmenus(openSubmenus, root);
}

// One tool button: the form's field, designer name, caption, hint, button group and flags.
struct ButtonEntry {
  // Unlike in a menu entry this must not be null: AddButtons writes through it without a test.
  TSpeedButton* TMainForm::*field;
  const char* name;
  const char* caption;
  const char* hint;
  // 0 leaves the button on its own. Buttons of one bar that share another number work as a set,
  // where pressing one releases the others.
  int group;
  unsigned flags;
};

#define BUTTON(field, caption, hint, group, flags) {&TMainForm::field, #field, caption, hint, group, flags}

// SpeedButton29 is the sole member of group 10: belonging to a group lets it stay down, and a
// number of its own keeps it from releasing other buttons.
const ButtonEntry kBasicButtons[] = {
    BUTTON(SpeedButton7, "新建", "新建", 0, kReady),
    BUTTON(SpeedButton6, "打开", "打开", 0, kReady),
    BUTTON(SpeedButton5, "保存", "保存", 0, kReady),
    BUTTON(SpeedButton8, "运行", "运行", 0, kGap),
    BUTTON(SpeedButton20, "停止", "停止", 0, 0),
    BUTTON(SpeedButton16, "启动时钟", "启动时钟", 0, 0),
    BUTTON(SpeedButton29, "暂停", "暂停时钟", 10, 0),
    BUTTON(SpeedButton23, "输出动画", "停止时钟", 0, 0),
};

// The drawing tools form group 1, of which the select tool is down at start; the view buttons
// follow them.
const ButtonEntry kToolButtons[] = {
    BUTTON(SpeedButton13, "选取", "选中工具", 1, 0),
    BUTTON(SpeedButton19, "点", "点工具", 1, 0),
    BUTTON(SpeedButton11, "线段", "线段工具", 1, 0),
    BUTTON(SpeedButton12, "射线", "射线工具", 1, 0),
    BUTTON(SpeedButton14, "直线", "直线工具", 1, 0),
    BUTTON(SpeedButton15, "圆", "圆工具", 1, 0),
    BUTTON(SpeedButton18, "平面", "面工具", 1, 0),
    BUTTON(SpeedButton22, "文本", "注释文本工具", 1, 0),
    BUTTON(SpeedButton25, "按钮", "按钮工具", 1, 0),
    BUTTON(SpeedButton24, "插件", "作图插件", 0, kReady),
    BUTTON(SpeedButton1, "Z正旋", "绕Z轴转", 0, kGap),
    BUTTON(SpeedButton2, "Z反旋", "绕Z轴反转", 0, 0),
    BUTTON(SpeedButton3, "X正旋", "绕X轴转", 0, 0),
    BUTTON(SpeedButton4, "X反旋", "绕X轴反转", 0, 0),
    BUTTON(SpeedButton10, "Y正旋", "绕Y轴转", 0, 0),
    BUTTON(SpeedButton17, "Y反旋", "绕Y轴反转", 0, 0),
    BUTTON(SpeedButton26, "放大", "放大", 0, 0),
    BUTTON(SpeedButton30, "缩小", "缩小", 0, 0),
    BUTTON(SpeedButton21, "自由旋转", "自由旋转", 0, 0),
    BUTTON(SpeedButton31, "停止转动", "停止转动", 0, 0),
};

const ButtonEntry kHelpButtons[] = {
    BUTTON(SpeedButton9, "访问软件主页", "访问软件主页", 0, kReady),
    BUTTON(SpeedButton27, "写信给作者", "写信给作者", 0, kReady),
    BUTTON(SpeedButton28, "帮助", "帮助", 0, kReady),
};

#undef BUTTON

// A button sits 2 below the top of its bar and is 22 high, so it ends at 24 and leaves 2 of the 26
// free. BuildViews uses the same constant to size the window, so a change here reaches both.
constexpr int kBarHeight = 26;
constexpr int kButtonHeight = 22;
constexpr int kGroupGap = 8;

// Makes an empty bar that the form owns and `parent` displays. The bars made here are all aligned
// to the top; their order comes from the Top values that ArrangeToolBars assigns. Storing the
// pointer is left to the caller.
TToolBar* MakeToolBar(TMainForm& form, const char* name, TWinControl* parent) {
  auto* bar = new TToolBar(&form);
  bar->Name = name;
  bar->SetParent(parent);
  bar->Align = alTop;
  bar->Height = kBarHeight;
  return bar;
}

// Places the buttons left to right, each as wide as its caption needs (GBK bytes are half a
// Chinese character each).
void AddButtons(TMainForm& form, TToolBar* bar, std::span<const ButtonEntry> entries) {
  int x = 2;
  for (const ButtonEntry& e : entries) {
    // The gap goes in front of the flagged button, so one that would have started at x = 200
    // starts at 208.
    if (e.flags & kGap) x += kGroupGap;
    auto* b = new TSpeedButton(&form);
    b->Name = e.name;
    b->Caption = e.caption;
    b->Hint = e.hint;
    b->GroupIndex = e.group;
    b->Enabled = (e.flags & kReady) != 0;
    b->SetParent(bar);
    // size() counts bytes, not characters. A two-character caption is 4 bytes in GBK and gives 4 *
    // 6 + 14 = 38; a four-character one is 8 bytes and gives 62. ButtonWidth is the lower limit
    // for short captions.
    const int width = std::max(bar->ButtonWidth, static_cast<int>(std::string_view(e.caption).size()) * 6 + 14);
    b->SetBounds(x, 2, width, kButtonHeight);
    x += width;
    form.*e.field = b;
  }
}

// Adds a disabled drop-down box at `x` and moves `x` past it plus a gap of 4, so that successive
// calls line up. On ToolBar5 the first box starts at 2 and is 40 wide, which puts the second at
// 46; that one is 110 wide and puts the third at 160.
TComboBox* AddComboBox(TMainForm& form, TToolBar* bar, const char* name, int& x, int width,
                       std::initializer_list<const char*> items) {
  auto* box = new TComboBox(&form);
  box->Name = name;
  box->SetParent(bar);
  box->SetBounds(x, 2, width, kButtonHeight);
  for (const char* item : items) box->Items.Add(item);
  box->Enabled = false;
  x += width + 4;
  return box;
}

}  // namespace

// Builds the main area from aligned controls: side views and splitter at the left, the status bar
// at the bottom and the drawing in the space that remains. It has to run before BindMouseCommands,
// which attaches handlers to Image1. The tool bars need not exist yet, since their height is taken
// from a constant.
void TMainForm::BuildViews() {
  constexpr int kSideSize = 180;
  ScrollBox1 = new TScrollBox(this);
  ScrollBox1->Name = "ScrollBox1";
  ScrollBox1->SetParent(this);
  ScrollBox1->Align = alLeft;
  // The box is 200 wide: each image starts at 8 and is 180 wide, which leaves 12 to its right.
  ScrollBox1->Width = kSideSize + 20;
  // Holds the addresses of the form's fields, so the loop can assign the fields themselves: i = 0,
  // 1, 2 fill Image2, Image3 and Image4, matching the i + 2 in the names.
  TImage** sides[] = {&Image2, &Image3, &Image4};
  for (int i = 0; i < 3; ++i) {
    auto* image = new TImage(this);
    image->Name = "Image" + std::to_string(i + 2);
    image->SetParent(ScrollBox1);
    // The images stand below one another with 8 between them: their tops are 8, 196 and 384, and
    // the last one ends at 564.
    image->SetBounds(8, 8 + i * (kSideSize + 8), kSideSize, kSideSize);
    *sides[i] = image;
  }

  // The bar between the side views and the drawing: dragging it widens or narrows the side views.
  Splitter1 = new TSplitter(this);
  Splitter1->Name = "Splitter1";
  Splitter1->SetParent(this);
  Splitter1->Align = alLeft;
  // Both controls are aligned left, so this position, 200, puts the splitter on the right of the
  // side views.
  Splitter1->Left = ScrollBox1->Width;
  Splitter1->Width = 3;

  ScrollBox2 = new TScrollBox(this);
  ScrollBox2->Name = "ScrollBox2";
  ScrollBox2->SetParent(this);
  // Takes whatever the other aligned controls leave free, so it grows when the side views, the
  // tool bars or the status bar are hidden.
  ScrollBox2->Align = alClient;
  Image1 = new TImage(this);
  Image1->Name = "Image1";
  Image1->SetParent(ScrollBox2);
  Image1->SetBounds(0, 0, 800, 600);

  StatusBar1 = new TStatusBar(this);
  StatusBar1->Name = "StatusBar1";
  StatusBar1->SetParent(this);
  StatusBar1->Align = alBottom;
  StatusBar1->Height = 19;
  // ShowStatus writes to SimpleText, which a status bar displays only in this mode.
  StatusBar1->SimplePanel = true;

  // 200 + 3 + 800 + 24 = 1027: room for the side views, the splitter and the full drawing, with 24
  // to spare.
  ClientWidth = ScrollBox1->Width + Splitter1->Width + 800 + 24;
  // 3 * 26 + 600 + 24 + 19 = 721. The factor 3 stands for the bars shown at the start, ToolBar2,
  // ToolBar3 and ToolBar5; a change to their number belongs here too.
  ClientHeight = 3 * kBarHeight + 600 + 24 + StatusBar1->Height;
}

// Makes the panel and its four bars. It has to come before BuildMenus, which hangs a popup on
// ControlBar1, and before BindMouseCommands, which dereferences the tool buttons.
void TMainForm::BuildToolBars() {
  ControlBar1 = new TPanel(this);
  ControlBar1->Name = "ControlBar1";
  ControlBar1->SetParent(this);
  ControlBar1->Align = alTop;

  ToolBar2 = MakeToolBar(*this, "ToolBar2", ControlBar1);
  AddButtons(*this, ToolBar2, kBasicButtons);
  // Lets a second click release the button. A group otherwise keeps one of its buttons down, and
  // this one has no partner that could release it.
  SpeedButton29->AllowAllUp = true;

  ToolBar3 = MakeToolBar(*this, "ToolBar3", ControlBar1);
  AddButtons(*this, ToolBar3, kToolButtons);

  ToolBar5 = MakeToolBar(*this, "ToolBar5", ControlBar1);
  // Shared by the four calls below, each of which advances it, so their order is the order on the
  // bar.
  int x = 2;
  ComboBox1 = AddComboBox(*this, ToolBar5, "ComboBox1", x, 40, {});
  // The choices have the same order as the items of the 线形 submenu, as those of ComboBox4 and
  // ComboBox3 have that of 线粗 and 点形. A change to one list needs the same change in the other.
  ComboBox2 = AddComboBox(*this, ToolBar5, "ComboBox2", x, 110,
                          {"自动", "实线", "虚线(点)", "虚线(划)", "虚线(点划)", "虚线(点点划)"});
  ComboBox4 = AddComboBox(*this, ToolBar5, "ComboBox4", x, 48, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  ComboBox3 = AddComboBox(*this, ToolBar5, "ComboBox3", x, 76, {"空心点", "实心点"});

  ToolBar4 = MakeToolBar(*this, "ToolBar4", ControlBar1);
  AddButtons(*this, ToolBar4, kHelpButtons);
  ToolBar4->Visible = false;

  // These buttons call the same handlers as their menu items, so a command has one implementation;
  // the handler receives the button as sender instead of the item.
  SpeedButton7->OnClick = [this](TObject* s) { N16Click(s); };
  SpeedButton6->OnClick = [this](TObject* s) { O2Click(s); };
  SpeedButton5->OnClick = [this](TObject* s) { S1Click(s); };
  SpeedButton9->OnClick = [this](TObject* s) { Z2Click(s); };
  SpeedButton27->OnClick = [this](TObject* s) { O1Click(s); };
  SpeedButton28->OnClick = [this](TObject* s) { H2Click(s); };
  // Comes last because it reads Visible and Height of all four bars, which must therefore exist.
  ArrangeToolBars();
}

// Builds the menus from their tables and then attaches the handlers. The OnClick lines dereference
// fields that BuildMenu fills, so the three tables have to be built before them: N33, for
// instance, exists only after kToolBarMenu has been processed.
void TMainForm::BuildMenus() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = "MainMenu1";
  Menu = MainMenu1;
  BuildMenu(*this, MainMenu1->Items, kMainMenu);
  // Makes a fixed set of hidden items, one for each slot of FileItems, so that a recent file needs
  // only a caption and Visible, not a new item.
  for (size_t i = 0; i < FileItems.size(); ++i) {
    auto* item = new TMenuItem(this);
    item->Name = "File" + std::to_string(i + 1);
    item->Caption = i == 0 ? "File1" : "";
    item->ShowAccelChar = false;  // the caption is the file's path: an "&" in it is no mnemonic
    item->Visible = false;
    // The slots share one handler, so the sender is what tells it which of them was clicked.
    item->OnClick = [this](TObject* s) { File1Click(s); };
    R2->Add(item);
    FileItems[i] = item;
  }
  // R2 had no children when BuildMenu looked for submenus, and its flags are 0, so it was left
  // disabled. Without this line the file items just added could not be reached.
  R2->Enabled = true;

  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->Name = "PopupMenu1";
  BuildMenu(*this, PopupMenu1->Items, kToolBarMenu);
  ControlBar1->PopupMenu = PopupMenu1;
  // Not attached to a control, unlike PopupMenu1: the popupMenu callback from MouseCallbacks opens
  // it at a point on the drawing.
  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->Name = "PopupMenu2";
  BuildMenu(*this, PopupMenu2->Items, kDrawingMenu);

  N16->OnClick = [this](TObject* s) { N16Click(s); };
  O2->OnClick = [this](TObject* s) { O2Click(s); };
  S1->OnClick = [this](TObject* s) { S1Click(s); };
  A1->OnClick = [this](TObject* s) { A1Click(s); };
  N45->OnClick = [this](TObject* s) { N45Click(s); };
  N18->OnClick = [this](TObject* s) { N18Click(s); };
  H2->OnClick = [this](TObject* s) { H2Click(s); };
  N223->OnClick = [this](TObject* s) { N223Click(s); };
  N8->OnClick = [this](TObject* s) { N8Click(s); };
  Z2->OnClick = [this](TObject* s) { Z2Click(s); };
  N10->OnClick = [this](TObject* s) { N10Click(s); };
  O1->OnClick = [this](TObject* s) { O1Click(s); };
  N33->OnClick = [this](TObject* s) { N33Click(s); };
  N34->OnClick = [this](TObject* s) { N34Click(s); };
  N52->OnClick = [this](TObject* s) { N52Click(s); };
  N53->OnClick = [this](TObject* s) { N53Click(s); };
  G1->OnClick = [this](TObject* s) { G1Click(s); };
  N15->OnClick = [this](TObject* s) { N15Click(s); };
  P5->OnClick = [this](TObject* s) { P5Click(s); };
}

// Stacks the visible bars without holes and fits the panel to them. With ToolBar2, ToolBar3 and
// ToolBar5 shown, the tops are 0, 26 and 52 and the panel is 78 high; hiding ToolBar3 moves
// ToolBar5 up to 26 and leaves 52. With no bar visible the height becomes 0.
void TMainForm::ArrangeToolBars() {
  int y = 0;
  // This list fixes the order from top to bottom: ToolBar5 stands above ToolBar4.
  for (TToolBar* bar : {ToolBar2, ToolBar3, ToolBar5, ToolBar4}) {
    if (!bar->Visible) continue;
    bar->Top = y;
    y += bar->Height;
  }
  ControlBar1->Height = y;
  // The panel's height has changed, so the controls below it have to be laid out again.
  AlignControls();
}

// 视图 > 工具栏
void TMainForm::G1Click(TObject*) {
  G1->Checked = !G1->Checked;
  // Hides the panel as a whole. The bars keep their own Visible, so the same selection of bars
  // returns with it.
  ControlBar1->Visible = G1->Checked;
  AlignControls();
}

// 视图 > 状态栏
void TMainForm::N15Click(TObject*) {
  N15->Checked = !N15->Checked;
  // ShowStatus goes on writing to the hidden bar, so it shows the latest text when it comes back.
  StatusBar1->Visible = N15->Checked;
  AlignControls();
}

// 视图 > 三视图: the side views go and come back with their bar.
void TMainForm::P5Click(TObject*) {
  P5->Checked = !P5->Checked;
  ScrollBox1->Visible = Splitter1->Visible = P5->Checked;
  AlignControls();
}

// The check mark holds the state and the bar follows it. ArrangeToolBars is needed rather than
// AlignControls alone, because the bars below move and the panel changes height.
void TMainForm::ToggleToolBar(TMenuItem* item, TToolBar* bar) {
  item->Checked = !item->Checked;
  bar->Visible = item->Checked;
  ArrangeToolBars();
}

// The designed item takes the last screen font; the others follow it from the second last to the
// first, each with the designed item's command.
void TMainForm::FillFontMenu(TMenuItem* designed, TMenuItem* menu) {
  const std::vector<std::string> fonts = Screen->Fonts();
  // Leaves the designed item with its caption; back() on an empty vector would be undefined.
  if (fonts.empty()) return;
  designed->Caption = fonts.back();
  // The test comes before the decrement, so the unsigned index does not wrap inside the loop. With
  // three fonts the designed item has taken index 2 and the loop adds 1 and then 0; with a single
  // font it adds nothing.
  for (size_t i = fonts.size() - 1; i-- > 0;) {
    // The menu is the owner here, so MainMenu1 has to exist, which means BuildMenus runs first.
    auto* item = new TMenuItem(MainMenu1);
    item->Caption = fonts[i];
    item->Enabled = designed->Enabled;
    // Copies what the designed item holds at this moment, so its handler has to be attached before
    // this call. The same goes for Enabled: a later change to the designed item does not reach the
    // others.
    item->OnClick = designed->OnClick;
    menu->Add(item);
  }
}
