// 编辑 > 自动按钮 through its menu items: the buttons each command makes from the selection, the
// option dialogs of 移动 and 动画 answered by the test host, cancelling and refusing, and the redraw.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor_fixture.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "view/property_dialogs.h"

using namespace forms;
using model::Engine;

namespace {

class AutoButtonMenuTest : public EditorTest {
 protected:
  // Free points A, B, C, D, the midpoint M of AB, the segment 线A (AB) and the text box 框.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 0, 0, 0);
    fig.Point("B", 3, 4, 0);
    fig.Point("C", 1, 0, 0);
    fig.Point("D", 7, 8, 0);
    fig.DerivedPoint("M", model::pdMidpoint, {model::otPoint, "A"}, {model::otPoint, "B"});
    fig.Line("线A", "A", "B");
    fig.TextBox("框", -1);
    model::RecalcModel(f, 1);
    f.modifiedCount = 0;
    return f;
  }

  void Select(std::vector<Engine::SelEntry> entries) {
    form->selCount = 0;
    for (const Engine::SelEntry& s : entries) form->selList[static_cast<size_t>(form->selCount++)] = s;
  }
  Engine::SelEntry Point(const char* name) const { return {model::otPoint, model::FindDot(*form, name)}; }
  Engine::SelEntry LineA() const { return {model::otLine, model::FindLine(*form, "线A")}; }

  // The new buttons since device slot `from`, as "caption: line|line|...".
  std::vector<std::string> Made(int from) const {
    std::vector<std::string> out;
    for (int slot = from; slot < form->fxblCount; ++slot) {
      const Engine::fxbl& d = *form->fxblPool[static_cast<size_t>(slot)];
      const Engine::cx& p = *form->cxPool[static_cast<size_t>(model::FindCx(*form, d.programName))];
      std::string s = d.text + ":";
      for (int i = 0; i < p.textLineCount; ++i) s += (i ? "|" : " ") + p.lines[static_cast<size_t>(i)];
      out.push_back(s);
    }
    return out;
  }
};

}  // namespace

// Every item runs its command: the buttons it makes, one modification each, and a redraw.
TEST_F(AutoButtonMenuTest, EachItemMakesItsButtonsAndRedraws) {
  struct Case {
    const char* item;
    std::function<void()> prepare;
    std::vector<std::string> made;
  } cases[] = {
      {"N101", [this] { Select({Point("A"), LineA()}); },
       {"显示: 显示(A)|显示(线A)", "隐藏: 隐藏(A)|隐藏(线A)"}},
      {"N102",
       [this] {
         Select({Point("A"), Point("B"), Point("C"), Point("D")});
         host.ExpectModal<TYddForm>([](TYddForm& d) {
           d.ScrollBar1->SetPosition(7);
           d.Button1->Click();
         });
       },
       {"移动: 同时动|移动(A,B,7)|移动(C,D,7)|"}},
      {"N106",
       [this] {
         Select({Point("C"), LineA()});
         host.ExpectModal<TDhForm>([](TDhForm& d) {
           d.ScrollBar1->SetPosition(12);
           d.CheckBox1->SetChecked(true);
           d.ComboBox1->SetItemIndex(1);
           d.Button1->Click();
         });
       },
       {"动画:C沿着线A: 动画(C,线A,-12,双向)"}},
      {"N177", [] {}, {"恢复原状: 恢复原状"}},
      {"N138", [] {},
       {"恢复原状: 恢复原状", "启动时钟: 启动时钟", "暂停时钟: 暂停时钟", "停止时钟: 停止时钟", "关    闭: 关    闭"}},
      {"N175", [] {},
       {"恢复原状: 恢复原状", "启动时钟: 启动时钟", "暂停时钟: 暂停时钟", "停止时钟: 停止时钟"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    StartWithFigure();
    c.prepare();
    const int from = form->fxblCount;
    const int selected = form->selCount;
    MarkView();
    auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(c.item));
    ASSERT_NE(item, nullptr);
    item->OnClick(item);
    EXPECT_EQ(Made(from), c.made);
    EXPECT_EQ(form->modifiedCount, static_cast<int>(c.made.size()));
    EXPECT_EQ(form->selCount, selected);
    EXPECT_TRUE(Redrawn());
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_TRUE(host.Messages.empty());
    forms::Application->DestroyForms();
  }
}

// 组合 and 同时动 of the buttons just made; with a text box among them each refuses with its
// message and makes nothing.
TEST_F(AutoButtonMenuTest, CombiningTheMadeButtonsAndRefusingOthers) {
  StartWithFigure();
  Select({Point("A")});
  form->N101->OnClick(form->N101);
  const int show = form->fxblCount - 2;
  Select({{model::otDevice, show}, {model::otDevice, show + 1}});
  form->N104->OnClick(form->N104);
  form->N43->OnClick(form->N43);
  EXPECT_EQ(Made(show + 2), (std::vector<std::string>{"组合: 显示(A)|组合|隐藏(A)|组合", "同时动: 同时动|显示(A)|隐藏(A)"}));
  EXPECT_TRUE(host.Messages.empty());

  const int devices = form->fxblCount, modified = form->modifiedCount;
  Select({{model::otDevice, show}, {model::otDevice, model::FindFxbl(*form, "框")}});
  MarkView();
  form->N104->OnClick(form->N104);
  form->N43->OnClick(form->N43);
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[0].Text, "必须是自动按钮才能做组合");
  EXPECT_EQ(host.Messages[1].Text, "必须是自动按钮才能做同时动");
  EXPECT_EQ(form->fxblCount, devices);
  EXPECT_EQ(form->modifiedCount, modified);
  EXPECT_FALSE(Redrawn());
}

// 移动 and 动画 show no dialog for a selection that does not fit, and a cancelled dialog makes
// nothing.
TEST_F(AutoButtonMenuTest, UnfitSelectionsAndCancelledDialogsMakeNothing) {
  StartWithFigure();
  struct Case {
    const char* item;
    std::vector<Engine::SelEntry> selection;
    const char* dialog;  // nullptr: none is shown
  } cases[] = {
      {"N102", {Point("M"), Point("B")}, nullptr},
      {"N102", {Point("A"), Point("B"), Point("C")}, nullptr},
      {"N102", {Point("A"), Point("B")}, "YddForm"},
      {"N106", {Point("M"), LineA()}, nullptr},
      {"N106", {Point("A"), Point("B")}, nullptr},
      {"N106", {Point("C"), LineA()}, "DhForm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.dialog ? " cancelled" : " unfit"));
    Select(c.selection);
    if (c.dialog)
      host.ExpectModal(c.dialog, [](TForm& d) { dynamic_cast<TPropertyDialog&>(d).Button2->Click(); });
    const int devices = form->fxblCount, programs = form->cxCount, log = form->buildLogCount;
    const int names = form->fxblNameCounter;
    MarkView();
    auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(c.item));
    item->OnClick(item);
    EXPECT_EQ(host.ModalForms.size(), c.dialog ? 1u : 0u);
    EXPECT_EQ(form->fxblCount, devices);
    EXPECT_EQ(form->cxCount, programs);
    EXPECT_EQ(form->buildLogCount, log);
    EXPECT_EQ(form->fxblNameCounter, names);
    EXPECT_EQ(form->modifiedCount, 0);
    EXPECT_FALSE(Redrawn());
    host.ModalForms.clear();
  }
  EXPECT_TRUE(host.Failures.empty());
}
