// Menus: TMenuItem (a command or a submenu), TMainMenu (a form's menu bar) and TPopupMenu.
//
// A caption "-" is a separator; "&" marks the mnemonic letter ("&&" shows one "&"), unless the item
// shows its caption as plain text (ShowAccelChar false, for captions that are data such as paths). ShortCut is the key as text in the
// portable form "Ctrl+S", "Del", "F5", "Ctrl+Shift+Z" ("" for none).
// An item that has sub-items runs its OnClick when its submenu opens (the host calls Click() then),
// so a menu can recompute its items' enabled state before they show. A shortcut key runs the same
// opening handlers of the item's parents first and the command only if its item is then enabled
// (TMenu::DispatchShortCut).
#pragma once
#include <string>
#include <vector>

#include "platform/forms/component.h"

namespace forms {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;  // deletes its sub-items

  std::string Caption;
  // Whether "&" in the caption marks the mnemonic; false shows the caption exactly as it is.
  bool ShowAccelChar = true;
  std::string Hint;
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  bool RadioItem = false;
  int GroupIndex = 0;
  std::string ShortCut;
  TNotifyEvent OnClick;

  // Sub-items.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  const std::vector<TMenuItem*>& ItemList() const { return items_; }
  TMenuItem* Parent() const { return parent_; }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // Takes the item out of this menu without deleting it.
  void Remove(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;
  // Deletes every sub-item.
  void Clear();

  bool IsLine() const { return Caption == "-"; }
  // Runs OnClick when the item is enabled.
  void Click();

 private:
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* AOwner);
  // The root item; its sub-items are the menu's top-level items.
  TMenuItem* const Items;

  // The visible item whose ShortCut is `key` (searched depth first), or nullptr.
  TMenuItem* FindShortCut(const std::string& key) const;
  // Runs the OnClick of each parent of that item from the top level down, then clicks the item
  // if it is still enabled and visible. Returns whether an item had the shortcut.
  bool DispatchShortCut(const std::string& key);
};

class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* AOwner);
};

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  TNotifyEvent OnPopup;
  // The control that the menu was last opened over (set by the host), or nullptr.
  TControl* PopupComponent = nullptr;
  // Fires OnPopup, then asks the host to show the menu at the screen point (x, y).
  void Popup(int x, int y);
};

}  // namespace forms
