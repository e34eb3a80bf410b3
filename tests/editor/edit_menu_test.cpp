// The 编辑 menu's 删除, 属性, 选择子女 and 选择后代, driven through the main window's items with the
// dialogs answered by the test host, and the enabling of the menu's items.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor_fixture.h"
#include "formula/formula_editor.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "view/property_dialogs.h"

using namespace forms;
using model::Engine;

namespace {

// A selection entry by object name; type 0 entries are written out as they are.
struct Sel {
  int type;
  const char* name;  // nullptr: `slot` is used as it stands
  int slot = 0;
};

class EditMenuTest : public EditorTest {
 protected:
  // Free points A(1,2.5,-3), B(5,0,0), C(0,4,0); M the midpoint of A and B; segments 线AB (A-B) and
  // 线MC (M-C); plane 面ABC (filled); circle 圆C about C through A; a cone 锥 (A-B), a cylinder 柱
  // (A-C) and a frustum 台 (B-C) with their owned axes and circles; a sphere 球 about C through A;
  // a text box 框 and a button 钮. modifiedCount starts at 0 and the description holds one line.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 1, 2.5f, -3);
    fig.Point("B", 5, 0, 0);
    fig.Point("C", 0, 4, 0);
    fig.DerivedPoint("M", model::pdMidpoint, {model::otPoint, "A"}, {model::otPoint, "B"});
    fig.Line("线AB", "A", "B");
    fig.Line("线MC", "M", "C");
    fig.Face("面ABC", {"A", "B", "C"}).filled = 1;
    fig.Circle("圆C", "C", "A", "B");
    fig.Solid("锥", model::skCone, "A", "B");
    fig.Solid("柱", model::skCylinder, "A", "C");
    fig.Solid("台", model::skFrustum, "B", "C");
    fig.Sphere("球", "C", "A");
    Engine::fxbl& box = fig.TextBox("框", 0);
    box.boundVar = -1;
    box.text = "x^2\r\ny\r\n";
    box.fontName = "宋体", box.fontSize = 12, box.fontStyle = model::fsItalic;
    box.colorR = 10, box.colorG = 20, box.colorB = 30;
    Engine::fxbl& button = fig.TextBox("钮", 0);
    button.kind = model::dkButton;
    button.boundVar = -1;
    button.text = "开始";
    button.fontName = "宋体", button.fontSize = 9, button.fontStyle = 0;
    button.colorR = 0, button.colorG = 0, button.colorB = 255;
    model::RecalcModel(f, 1);
    f.backColor = draw::clWhite;
    f.foreColor = draw::clBlack;
    f.description.SetText("一个立方体");
    f.modifiedCount = 0;
    return f;
  }

  void Select(const std::vector<Sel>& sel) {
    form->selCount = 0;
    for (const Sel& s : sel) {
      int slot = s.slot;
      if (s.name) {
        switch (s.type) {
          case model::otPoint: slot = model::FindDot(*form, s.name); break;
          case model::otLine: slot = model::FindLine(*form, s.name); break;
          case model::otPlane: slot = model::FindMian(*form, s.name); break;
          case model::otCircle: slot = model::FindYuan(*form, s.name); break;
          case model::otSolid: slot = model::FindYuanzui(*form, s.name); break;
          case model::otSphere: slot = model::FindQiu(*form, s.name); break;
          case model::otDevice: slot = model::FindFxbl(*form, s.name); break;
          default: break;
        }
        ASSERT_GE(slot, 0) << s.name;
      }
      form->selList[static_cast<size_t>(form->selCount++)] = {s.type, slot};
    }
  }

  // The names of the selected objects, sorted by their GBK bytes, joined with " ".
  std::string SelectedNames() const {
    std::vector<std::string> names;
    for (int k = 0; k < form->selCount; ++k) {
      const auto s = form->selList[static_cast<size_t>(k)];
      const auto i = static_cast<size_t>(s.index);
      switch (s.type) {
        case model::otPoint: names.push_back(form->dotPool[i]->name); break;
        case model::otLine: names.push_back(form->linePool[i]->name); break;
        case model::otPlane: names.push_back(form->mianPool[i]->name); break;
        case model::otCircle: names.push_back(form->yuanPool[i]->name); break;
        case model::otSolid: names.push_back(form->yuanzuiPool[i]->name); break;
        case model::otSphere: names.push_back(form->qiuPool[i]->name); break;
        default: names.push_back("?");
      }
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
  }

  // Everything 属性 may write, as one text.
  std::string State() const {
    const Engine& e = *form;
    std::ostringstream out;
    out << "mod " << e.modifiedCount << " back " << e.backColor << " fore " << e.foreColor << " desc "
        << e.description.Text() << '|';
    for (int i = 0; i < e.dotCount; ++i) {
      const Engine::dot& d = *e.dotPool[static_cast<size_t>(i)];
      out << d.name << ' ' << d.x << ',' << d.y << ',' << d.z << '|';
    }
    out << "filled " << e.mianPool[0]->filled << '|';
    for (int i = 0; i < e.yuanzuiCount; ++i) {
      const Engine::yuanzui& y = *e.yuanzuiPool[static_cast<size_t>(i)];
      out << y.name << ' ' << y.radius1 << '/' << y.radius2 << '|';
    }
    for (int i = 0; i < e.fxblCount; ++i) out << Device(i) << '|';
    out << "sel " << e.selCount;
    return out.str();
  }
  std::string Device(int slot) const {
    const Engine::fxbl& f = *form->fxblPool[static_cast<size_t>(slot)];
    std::ostringstream out;
    out << f.name << ' ' << f.text << ' ' << f.colorR << ',' << f.colorG << ',' << f.colorB << ' '
        << f.fontName << '/' << f.fontSize << '/' << int(f.fontStyle);
    return out.str();
  }

  void Mark() { form->Image1->Picture.Canvas().SetPixel(5, 5, draw::clRed); }
  bool Redrawn() const { return form->Image1->Picture.Canvas().Pixel(5, 5) != draw::clRed; }

  // Puts M away from the midpoint of A and B; a recomputation brings it back.
  void DisturbMidpoint() { form->dotPool[static_cast<size_t>(model::FindDot(*form, "M"))]->x = 99; }
  bool Recomputed() const {
    const Engine& e = *form;
    const auto& a = *e.dotPool[static_cast<size_t>(model::FindDot(e, "A"))];
    const auto& b = *e.dotPool[static_cast<size_t>(model::FindDot(e, "B"))];
    return e.dotPool[static_cast<size_t>(model::FindDot(e, "M"))]->x == (a.x + b.x) / 2;
  }
};

std::string FontText(const draw::TFont& font) {
  std::ostringstream out;
  out << font.Name << '/' << font.Size << '/' << int(font.Style) << '/' << draw::GetRValue(font.Color) << ','
      << draw::GetGValue(font.Color) << ',' << draw::GetBValue(font.Color);
  return out.str();
}

// What a property dialog shows, and scribbles over every field it has (as a user who then cancels).
std::string ShownAndScribble(TForm& form) {
  std::string out = form.Caption + ":";
  if (auto* d = dynamic_cast<TSyForm*>(&form)) {
    out += " " + std::to_string(d->Label5->Color) + " " + std::to_string(d->Label12->Color) + " " +
           d->Memo1->Lines.Text();
    d->Label5->Color = draw::clRed;
    d->Label12->Color = draw::clBlue;
    d->Memo1->Lines.SetText("改过");
  } else if (auto* d = dynamic_cast<TDianForm*>(&form)) {
    out += " " + d->Edit1->Text() + " " + d->Edit2->Text() + " " + d->Edit3->Text();
    for (TEdit* edit : {d->Edit1, d->Edit2, d->Edit3}) edit->SetText("7");
  } else if (auto* d = dynamic_cast<TMiansxForm*>(&form)) {
    out += d->RadioButton2->Checked() ? " filled" : " transparent";
    d->RadioButton1->SetChecked(d->RadioButton2->Checked());
  } else if (auto* d = dynamic_cast<Tformularymain*>(&form)) {
    out += " " + d->Memo1->Lines.Text() + " " + FontText(d->Label7->Font);
    d->Memo1->Lines.SetText("z");
    d->Label7->Font.Size = 30;
  } else if (auto* d = dynamic_cast<TButtonForm*>(&form)) {
    out += " " + d->Edit5->Text() + " " + FontText(d->Label7->Font);
    d->Edit5->SetText("停");
    d->Label7->Font.Color = draw::clRed;
  } else if (auto* d = dynamic_cast<TYuantaiForm*>(&form)) {
    out += " " + d->Edit1->Text() + " " + d->Edit2->Text();
    d->Edit1->SetText("9");
    d->Edit2->SetText("9");
  } else if (auto* d = dynamic_cast<TYuanzuiForm*>(&form)) {
    out += " " + d->Edit1->Text();
    d->Edit1->SetText("9");
  }
  return out;
}

struct OpenCase {
  const char* name;
  std::vector<Sel> selection;
  const char* dialog;  // the form's Name; "" when none opens
  const char* shown;   // ShownAndScribble of the dialog
};

}  // namespace

// Each selection opens the dialog that fits it, filled from the model; cancelled (by its Cancel
// button, or by closing it) after every field was changed, it leaves the model, the description
// included, as it was, and nothing is redrawn. The next showing is filled from the model again.
TEST_F(EditMenuTest, PropertiesOpenTheDialogThatFitsAndCancelChangesNothing) {
  const OpenCase cases[] = {
      {"nothing selected", {}, "SyForm", "课件属性: 16777215 0 一个立方体\r\n"},
      {"nothing selected again", {}, "SyForm", "课件属性: 16777215 0 一个立方体\r\n"},
      {"free point", {{model::otPoint, "A"}}, "DianForm", "点属性: 1.00 2.50 -3.00"},
      {"plane", {{model::otPlane, "面ABC"}}, "MiansxForm", "面属性: filled"},
      {"plane again", {{model::otPlane, "面ABC"}}, "MiansxForm", "面属性: filled"},
      {"text box", {{model::otDevice, "框"}}, "formularymain", "公式编辑器: x^2\r\ny\r\n 宋体/12/2/10,20,30"},
      {"button", {{model::otDevice, "钮"}}, "ButtonForm", "按钮: 开始 宋体/9/0/0,0,255"},
      {"frustum", {{model::otSolid, "台"}}, "YuantaiForm", "圆台属性: 1.5 3"},
      {"cone", {{model::otSolid, "锥"}}, "YuanzuiForm", "圆锥属性: 3"},
      {"cylinder", {{model::otSolid, "柱"}}, "YuanzuiForm", "圆柱属性: 3"},
      {"cone after cylinder", {{model::otSolid, "锥"}}, "YuanzuiForm", "圆锥属性: 3"},
      {"midpoint", {{model::otPoint, "M"}}, "", ""},
      {"line", {{model::otLine, "线AB"}}, "", ""},
      {"circle", {{model::otCircle, "圆C"}}, "", ""},
      {"sphere", {{model::otSphere, "球"}}, "", ""},
      {"two free points", {{model::otPoint, "A"}, {model::otPoint, "B"}}, "", ""},
      {"plane then point", {{model::otPlane, "面ABC"}, {model::otPoint, "A"}}, "", ""},
      {"stale point entry", {{model::otPoint, nullptr, 40}}, "", ""},
      {"stale device entry", {{model::otDevice, nullptr, 40}}, "", ""},
      {"stale solid entry", {{model::otSolid, nullptr, -1}}, "", ""},
      {"unknown kind", {{7, nullptr, 0}}, "", ""},
  };
  StartWithFigure();
  bool viaCancelButton = true;
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.selection);
    const std::string before = State();
    const size_t modals = host.ModalForms.size();
    std::string shown;
    if (*c.dialog) {
      host.ExpectModal(c.dialog, [&](TForm& d) {
        shown = ShownAndScribble(d);
        // Each dialog's Cancel: 取消 is BitBtn4 in the formula editor, Button2 elsewhere.
        auto* cancel = d.FindComponent(dynamic_cast<Tformularymain*>(&d) ? "BitBtn4" : "Button2");
        if (viaCancelButton) dynamic_cast<TButton*>(cancel)->Click();
        else d.Close();
      });
      viaCancelButton = !viaCancelButton;
    }
    Mark();
    form->N23->OnClick(form->N23);  // the popup's 属性, whatever its enabling says
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(host.ModalForms.size(), modals + (*c.dialog ? 1 : 0));
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(host.PendingScripts(), 0);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Redrawn());
  }

  // An unfilled plane shows 透明 chosen, whatever the last showing left.
  form->mianPool[0]->filled = 0;
  form->MiansxForm->RadioButton2->SetChecked(true);
  Select({{model::otPlane, "面ABC"}});
  std::string shown;
  host.ExpectModal<TMiansxForm>([&](TMiansxForm& d) {
    shown = ShownAndScribble(d);
    d.Close();
  });
  form->N23->OnClick(form->N23);
  EXPECT_EQ(shown, "面属性: transparent");
  EXPECT_EQ(form->mianPool[0]->filled, 0);
}

namespace {
struct ConfirmCase {
  const char* name;
  Sel selected;  // type 0: nothing selected
  const char* dialog;
  std::function<void(TForm&)> fill;  // sets the fields before OK
  std::function<std::string(const Engine&)> result;
  const char* expected;
  bool recomputes;
};

// A device's text, font and colour.
std::string DeviceFields(const Engine& e, int slot) {
  const Engine::fxbl& f = *e.fxblPool[static_cast<size_t>(slot)];
  return f.text + "|" + FontText({f.fontName, f.fontSize, f.fontStyle, draw::RGB(f.colorR, f.colorG, f.colorB)});
}

std::string Solid(const Engine& e, const char* name) {
  const Engine::yuanzui& y = *e.yuanzuiPool[static_cast<size_t>(model::FindYuanzui(e, name))];
  std::ostringstream out;
  out << y.radius1 << '/' << y.radius2;
  return out.str();
}
}  // namespace

// Confirmed, each dialog's fields go back into the model: one count, a recomputation where
// geometry may have changed (not for the courseware's colours and description), and a redraw.
TEST_F(EditMenuTest, ConfirmedPropertiesAreWrittenBack) {
  const ConfirmCase cases[] = {
      {"courseware", {0, nullptr}, "SyForm",
       [](TForm& d) {
         auto& s = dynamic_cast<TSyForm&>(d);
         s.Label5->Color = draw::RGB(1, 2, 3);
         s.Label12->Color = draw::RGB(4, 5, 6);
         s.Memo1->Lines.SetText("第一行\r\n第二行");
       },
       [](const Engine& e) {
         return std::to_string(e.backColor) + " " + std::to_string(e.foreColor) + " " + e.description.Text();
       },
       "197121 394500 第一行\r\n第二行\r\n", false},
      {"free point", {model::otPoint, "A"}, "DianForm",
       [](TForm& d) {
         auto& p = dynamic_cast<TDianForm&>(d);
         p.Edit1->SetText("2");
         p.Edit2->SetText("1e1");
         p.Edit3->SetText("-0.25");
       },
       [](const Engine& e) {
         const Engine::dot& a = *e.dotPool[0];
         std::ostringstream out;
         out << a.x << ',' << a.y << ',' << a.z;
         return out.str();
       },
       "2,10,-0.25", true},
      {"plane made transparent", {model::otPlane, "面ABC"}, "MiansxForm",
       [](TForm& d) { dynamic_cast<TMiansxForm&>(d).RadioButton1->SetChecked(true); },
       [](const Engine& e) { return std::to_string(e.mianPool[0]->filled); }, "0", true},
      {"text box", {model::otDevice, "框"}, "formularymain",
       [](TForm& d) {
         auto& m = dynamic_cast<Tformularymain&>(d);
         m.Memo1->Lines.SetText("a\r\nb");
         m.Label7->Font = {"Times New Roman", 16, draw::fsBold | draw::fsUnderline, draw::RGB(7, 8, 9)};
       },
       [](const Engine& e) { return DeviceFields(e, 0); },
       "a\r\nb\r\n|Times New Roman/16/5/7,8,9", true},
      {"button", {model::otDevice, "钮"}, "ButtonForm",
       [](TForm& d) {
         auto& b = dynamic_cast<TButtonForm&>(d);
         b.Edit5->SetText("停止");
         b.Label7->Font = {"宋体", 18, draw::fsItalic, draw::RGB(255, 0, 1)};
       },
       [](const Engine& e) { return DeviceFields(e, 1); },
       "停止|宋体/18/2/255,0,1", true},
      {"frustum", {model::otSolid, "台"}, "YuantaiForm",
       [](TForm& d) {
         auto& y = dynamic_cast<TYuantaiForm&>(d);
         y.Edit1->SetText("2");    // top
         y.Edit2->SetText("4.5");  // bottom
       },
       [](const Engine& e) { return Solid(e, "台"); }, "4.5/2", true},
      {"cone", {model::otSolid, "锥"}, "YuanzuiForm",
       [](TForm& d) { dynamic_cast<TYuanzuiForm&>(d).Edit1->SetText("4"); },
       [](const Engine& e) { return Solid(e, "锥"); }, "4/0", true},
      // A cylinder's two radii stay equal, so it is not drawn as a frustum.
      {"cylinder", {model::otSolid, "柱"}, "YuanzuiForm",
       [](TForm& d) { dynamic_cast<TYuanzuiForm&>(d).Edit1->SetText("4"); },
       [](const Engine& e) { return Solid(e, "柱"); }, "4/4", true},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithFigure();
    Select(c.selected.type ? std::vector<Sel>{c.selected} : std::vector<Sel>{});
    host.ExpectModal(c.dialog, [&](TForm& d) {
      c.fill(d);
      // Each dialog's OK: 确定 is BitBtn8 in the formula editor, Button1 elsewhere.
      auto* ok = d.FindComponent(dynamic_cast<Tformularymain*>(&d) ? "BitBtn8" : "Button1");
      dynamic_cast<TButton*>(ok)->Click();
    });
    DisturbMidpoint();
    Mark();
    form->N1->Click();
    ASSERT_TRUE(form->N5->Enabled);
    form->N5->Click();
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(host.PendingScripts(), 0);
    EXPECT_EQ(c.result(*form), c.expected);
    EXPECT_EQ(form->modifiedCount, 1);
    EXPECT_EQ(Recomputed(), c.recomputes);
    EXPECT_TRUE(Redrawn());
    EXPECT_TRUE(host.Messages.empty());
    Application->DestroyForms();
  }
}

namespace {
struct DependantsCase {
  const char* name;
  std::vector<Sel> selection;
  const char* children;     // the selection after 选择子女
  const char* descendants;  // the selection after 选择后代
  bool acts;                // false: the selection stays and nothing is redrawn
};
}  // namespace

// 选择子女 selects what is built directly on the one selected object, 选择后代 what is built on it
// at any depth; the object itself is not selected, nothing counts, the walk leaves no deleted marks,
// and the figure is redrawn. Other selections are left alone.
TEST_F(EditMenuTest, SelectDependantsReplacesTheSelection) {
  const DependantsCase cases[] = {
      {"point A",
       {{model::otPoint, "A"}},
       "M 面ABC 球 线AB 圆C 柱 锥",
       "M 面ABC 球 球圆 球轴 线AB 线MC 圆C 柱 柱底 柱顶 柱轴 锥 锥底 锥轴",
       true},
      {"midpoint", {{model::otPoint, "M"}}, "线MC", "线MC", true},
      {"cylinder", {{model::otSolid, "柱"}}, "柱底 柱顶 柱轴", "柱底 柱顶 柱轴", true},
      {"sphere", {{model::otSphere, "球"}}, "球圆 球轴", "球圆 球轴", true},
      {"segment", {{model::otLine, "线AB"}}, "", "", true},
      {"device", {{model::otDevice, "框"}}, "", "", true},
      {"two points", {{model::otPoint, "A"}, {model::otPoint, "B"}}, "A B", "A B", false},
      {"stale point entry", {{model::otPoint, nullptr, 40}}, "", "", false},
      {"unknown kind", {{7, nullptr, 0}}, "", "", false},
  };
  StartWithFigure();
  for (const DependantsCase& c : cases) {
    for (const bool recursive : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (recursive ? " descendants" : " children"));
      Select(c.selection);
      const std::vector<Engine::SelEntry> before(form->selList.begin(), form->selList.begin() + form->selCount);
      Mark();
      (recursive ? form->N131 : form->N130)->OnClick(nullptr);
      if (c.acts) {
        EXPECT_EQ(SelectedNames(), recursive ? c.descendants : c.children);
      } else {
        ASSERT_EQ(form->selCount, static_cast<int>(before.size()));
        for (size_t k = 0; k < before.size(); ++k) {
          EXPECT_EQ(form->selList[k].type, before[k].type);
          EXPECT_EQ(form->selList[k].index, before[k].index);
        }
      }
      EXPECT_EQ(Redrawn(), c.acts);
      EXPECT_EQ(form->modifiedCount, 0);
      auto unmarked = [](const auto& pool) {
        return std::none_of(pool.begin(), pool.end(), [](const auto& r) { return r && r->deleted; });
      };
      EXPECT_TRUE(unmarked(form->dotPool) && unmarked(form->linePool) && unmarked(form->mianPool) &&
                  unmarked(form->yuanPool) && unmarked(form->yuanzuiPool) && unmarked(form->qiuPool));
    }
  }
}

namespace {
struct EnablingCase {
  const char* name;
  std::vector<Sel> selection;
  const char* enabled;  // among D1 N129 N130 N131 N5 N101 N102 N106 N104 N43
};
}  // namespace

// Opening 编辑 enables 删除 and 显示/隐藏 for any selection, 选择子女 and 选择后代 for exactly one
// selected object, 属性 where a dialog fits, 移动 for pairs of points whose first is free or on an
// object, 动画 for a point and then its path, 组合 and 同时动 for active buttons only; 选择父母 has
// no command and stays disabled.
TEST_F(EditMenuTest, OpeningTheMenuEnablesItsItems) {
  const EnablingCase cases[] = {
      {"nothing", {}, "N5"},
      {"free point", {{model::otPoint, "A"}}, "D1 N130 N131 N5 N101"},
      {"midpoint", {{model::otPoint, "M"}}, "D1 N130 N131 N101"},
      {"line", {{model::otLine, "线AB"}}, "D1 N130 N131 N101"},
      {"plane", {{model::otPlane, "面ABC"}}, "D1 N130 N131 N5 N101"},
      {"circle", {{model::otCircle, "圆C"}}, "D1 N130 N131 N101"},
      {"solid", {{model::otSolid, "台"}}, "D1 N130 N131 N5 N101"},
      {"sphere", {{model::otSphere, "球"}}, "D1 N130 N131 N101"},
      {"text box", {{model::otDevice, "框"}}, "D1 N130 N131 N5 N101"},
      {"button", {{model::otDevice, "钮"}}, "D1 N130 N131 N5 N101 N104 N43"},
      {"two buttons", {{model::otDevice, "钮"}, {model::otDevice, "钮"}}, "D1 N101 N104 N43"},
      {"button and text box", {{model::otDevice, "钮"}, {model::otDevice, "框"}}, "D1 N101"},
      {"two points", {{model::otPoint, "A"}, {model::otPoint, "B"}}, "D1 N101 N102"},
      {"pairs of points", {{model::otPoint, "A"}, {model::otPoint, "B"}, {model::otPoint, "C"}, {model::otPoint, "M"}},
       "D1 N101 N102"},
      {"midpoint first", {{model::otPoint, "M"}, {model::otPoint, "B"}}, "D1 N101"},
      {"three points", {{model::otPoint, "A"}, {model::otPoint, "B"}, {model::otPoint, "C"}}, "D1 N101"},
      {"point and line", {{model::otPoint, "A"}, {model::otLine, "线AB"}}, "D1 N101 N106"},
      {"point and plane", {{model::otPoint, "A"}, {model::otPlane, "面ABC"}}, "D1 N101 N106"},
      {"point and circle", {{model::otPoint, "M"}, {model::otCircle, "圆C"}}, "D1 N101 N106"},
      {"line and point", {{model::otLine, "线AB"}, {model::otPoint, "A"}}, "D1 N101"},
      {"point and sphere", {{model::otPoint, "A"}, {model::otSphere, "球"}}, "D1 N101"},
      {"stale point entry", {{model::otPoint, nullptr, 40}}, "D1 N130 N131 N101"},
  };
  StartWithFigure();
  for (const EnablingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.selection);
    form->N1->Click();
    std::string enabled;
    for (TMenuItem* item : {form->D1, form->N129, form->N130, form->N131, form->N5, form->N101, form->N102,
                            form->N106, form->N104, form->N43})
      if (item->Enabled) enabled += (enabled.empty() ? "" : " ") + item->Name;
    EXPECT_EQ(enabled, c.enabled);
  }
  // An inactive button is no operand of 组合 or 同时动.
  form->fxblPool[static_cast<size_t>(model::FindFxbl(*form, "钮"))]->inactive = 1;
  Select({{model::otDevice, "钮"}});
  form->N1->Click();
  EXPECT_FALSE(form->N104->Enabled);
  EXPECT_FALSE(form->N43->Enabled);
  // 恢复原状 and the two sets of control buttons need no selection.
  for (const std::vector<Sel>& selection : {std::vector<Sel>{}, std::vector<Sel>{{model::otPoint, "A"}}}) {
    Select(selection);
    form->N1->Click();
    for (TMenuItem* item : {form->N177, form->N138, form->N175}) EXPECT_TRUE(item->Enabled) << item->Name;
  }
}

// 删除 through the menu and the drawing surface's popup: the selection goes with its dependants,
// one modification, the drawing follows; Del runs the enabling first.
TEST_F(EditMenuTest, DeleteRemovesTheSelectionWithItsDependants) {
  StartWithFigure();
  Select({{model::otPoint, "M"}});
  form->N1->Click();
  form->D1->Click();
  EXPECT_LT(model::FindDot(*form, "M"), 0);
  EXPECT_LT(model::FindLine(*form, "线MC"), 0);
  EXPECT_GE(model::FindLine(*form, "线AB"), 0);
  EXPECT_EQ(form->selCount, 0);
  EXPECT_EQ(form->modifiedCount, 1);

  Select({{model::otSolid, "柱"}});
  form->PopupMenu2->Popup(0, 0);
  ASSERT_TRUE(form->D2->Enabled);
  form->D2->Click();
  EXPECT_LT(model::FindYuanzui(*form, "柱"), 0);
  EXPECT_EQ(form->modifiedCount, 2);

  // Del with nothing selected: the item is disabled and nothing counts.
  form->selCount = 0;
  EXPECT_TRUE(form->MainMenu1->DispatchShortCut("Del"));
  EXPECT_EQ(form->modifiedCount, 2);
  Select({{model::otPoint, "C"}});
  EXPECT_TRUE(form->MainMenu1->DispatchShortCut("Del"));
  EXPECT_LT(model::FindDot(*form, "C"), 0);
  EXPECT_LT(model::FindQiu(*form, "球"), 0);
  EXPECT_EQ(form->modifiedCount, 3);
}

// The shortcut keys open the menu's enabling first: Ctrl+Y opens 属性 only where a dialog fits,
// Ctrl+D runs 选择子女 only for one selected object.
TEST_F(EditMenuTest, ShortcutsRunTheEnablingFirst) {
  StartWithFigure();
  Select({{model::otPoint, "M"}});
  EXPECT_TRUE(form->MainMenu1->DispatchShortCut("Ctrl+Y"));
  EXPECT_TRUE(host.ModalForms.empty());
  EXPECT_TRUE(host.Failures.empty());

  Select({{model::otPoint, "A"}});
  host.ExpectModal<TDianForm>([](TDianForm& d) { d.Button2->Click(); });
  EXPECT_TRUE(form->MainMenu1->DispatchShortCut("Ctrl+Y"));
  EXPECT_EQ(host.PendingScripts(), 0);

  Select({{model::otPoint, "A"}, {model::otPoint, "M"}});
  EXPECT_TRUE(form->MainMenu1->DispatchShortCut("Ctrl+D"));
  EXPECT_EQ(form->selCount, 2);
  Select({{model::otPoint, "M"}});
  EXPECT_TRUE(form->MainMenu1->DispatchShortCut("Ctrl+D"));
  EXPECT_EQ(SelectedNames(), "线MC");
}
