/*
 * Builds menus as trees of items and turns shortcut keys into clicks. A parent deletes its
 * sub-items, and an item deleted on its own first leaves its parent, so parent_ and items_ must
 * change as a pair. DispatchShortCut finds its item with FindShortCut and runs the handlers
 * through Click, which checks Enabled.
 */
#include "platform/forms/menus.h"

#include <algorithm>

#include "platform/forms/host.h"

namespace forms {

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  Clear();
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item->parent_) item->parent_->Remove(item);
  // Clamped after the removal, which shortens the list when an item moves within one menu: with
  // three items, moving the first to index 3 puts it at 2, the last place.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Clear() {
  // Each deleted item takes itself out of items_ (and out of its owner's list).
  while (!items_.empty()) delete items_.back();
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), Items(new TMenuItem(this)) {}

namespace {

TMenuItem* FindKey(const TMenuItem* menu, const std::string& key) {
  for (TMenuItem* item : menu->ItemList()) {
    // A hidden item hides its whole submenu from the search; a disabled one does not.
    if (!item->Visible) continue;
    if (item->ShortCut == key) return item;
    if (TMenuItem* found = FindKey(item, key)) return found;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindShortCut(const std::string& key) const {
  return key.empty() ? nullptr : FindKey(Items, key);
}

bool TMenu::DispatchShortCut(const std::string& key) {
  TMenuItem* item = FindShortCut(key);
  if (!item) return false;
  std::vector<TMenuItem*> parents;
  for (TMenuItem* p = item->Parent(); p && p != Items; p = p->Parent()) parents.push_back(p);
  // The list was filled from the inside out, so it is walked backwards to open the outermost menu
  // first.
  for (auto it = parents.rbegin(); it != parents.rend(); ++it) (*it)->Click();
  // The opening handlers may have rebuilt the menu: look the key up again.
  if (TMenuItem* now = FindShortCut(key)) now->Click();
  // The key counts as handled even when the item is now disabled or gone.
  return true;
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  GetHost().PopupMenu(*this, x, y);
}

}  // namespace forms
