// Menus: Click respects Enabled, sub-item lists and ownership, shortcuts with opening handlers,
// popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/testing/test_host.h"

using namespace forms;

namespace {

struct EditorMenu {
  TForm form{nullptr};
  TMainMenu* menu = new TMainMenu(&form);
  TMenuItem* edit = Item(menu->Items, "N2", "编辑(&E)");
  TMenuItem* del = Item(edit, "D1", "删除(&D)");
  TMenuItem* sep = Item(edit, "N3", "-");
  TMenuItem* props = Item(edit, "N5", "属性(&S)");
  std::vector<std::string> log;
  bool haveSelection = false;

  EditorMenu() {
    form.Menu = menu;
    del->ShortCut = "Del";
    props->ShortCut = "Ctrl+Y";
    // The menu recomputes its items' enabled state when it opens.
    edit->OnClick = [this](TObject*) {
      log.push_back("open");
      del->Enabled = haveSelection;
    };
    del->OnClick = [this](TObject*) { log.push_back("delete"); };
    props->OnClick = [this](TObject*) { log.push_back("props"); };
  }
  TMenuItem* Item(TMenuItem* parent, const std::string& name, const std::string& caption) {
    auto* item = new TMenuItem(&form);
    item->Name = name;
    item->Caption = caption;
    parent->Add(item);
    return item;
  }
};

TEST(MenuItem, ClickRunsOnlyWhenEnabled) {
  EditorMenu m;
  m.del->Click();
  m.del->Enabled = false;
  m.del->Click();
  EXPECT_EQ(m.log, (std::vector<std::string>{"delete"}));
  EXPECT_TRUE(m.sep->IsLine());
  EXPECT_FALSE(m.del->IsLine());
}

TEST(MenuItem, SubItemsKeepOrderAndDeletionCleansUp) {
  EditorMenu m;
  EXPECT_EQ(m.edit->Count(), 3);
  EXPECT_EQ(m.edit->IndexOf(m.props), 2);
  EXPECT_EQ(m.props->Parent(), m.edit);

  // Fonts appended to a menu at run time, owned by the menu.
  auto* font = new TMenuItem(m.menu);
  font->Caption = "黑体";
  m.edit->Insert(0, font);
  EXPECT_EQ(m.edit->Items(0), font);
  m.edit->Remove(font);
  EXPECT_EQ(font->Parent(), nullptr);
  m.props->Add(font);  // now a sub-item of 属性
  delete m.del;
  EXPECT_EQ(m.edit->Count(), 2);

  int formOwned = m.form.ComponentCount();
  m.edit->Clear();  // deletes the sub-items (and their own sub-items)
  EXPECT_EQ(m.edit->Count(), 0);
  EXPECT_EQ(m.form.ComponentCount(), formOwned - 2);
  EXPECT_EQ(m.menu->ComponentCount(), 1);  // only its root item is left
}

TEST(MenuShortCut, RunsTheOpeningHandlerFirstAndOnlyEnabledCommands) {
  EditorMenu m;
  EXPECT_EQ(m.menu->FindShortCut("Ctrl+Y"), m.props);
  EXPECT_EQ(m.menu->FindShortCut(""), nullptr);

  EXPECT_TRUE(m.menu->DispatchShortCut("Del"));  // nothing selected: disabled by the opening
  m.haveSelection = true;
  EXPECT_TRUE(m.menu->DispatchShortCut("Del"));
  EXPECT_FALSE(m.menu->DispatchShortCut("Ctrl+Q"));
  EXPECT_EQ(m.log, (std::vector<std::string>{"open", "open", "delete"}));

  m.props->Visible = false;
  EXPECT_FALSE(m.menu->DispatchShortCut("Ctrl+Y"));
}

TEST(PopupMenu, PopupRunsOnPopupAndAsksTheHost) {
  testhost::TestHost host;
  TForm form(nullptr);
  auto* popup = new TPopupMenu(&form);
  int opened = 0;
  popup->OnPopup = [&](TObject* sender) {
    EXPECT_EQ(sender, popup);
    ++opened;
  };
  popup->Popup(100, 200);
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(host.Popups.size(), 1u);
  EXPECT_EQ(host.Popups[0].Menu, popup);
  EXPECT_EQ(host.Popups[0].X, 100);
  EXPECT_EQ(host.Popups[0].Y, 200);
}

}  // namespace
