// MenuView: the Qt side of one TMainMenu (a QMenuBar in its form's window) or TPopupMenu (a QMenu).
// Each item has a QAction (a submenu's action for items with sub-items), made on first sight and
// kept in step by Sync: caption with its "&" mnemonic (or as plain text), the shortcut text after a tab, enabled,
// visible, checked, radio items grouped by GroupIndex, separators. The action lists are rebuilt
// only where the items changed. Opening a submenu clicks its item first (its OnClick may change
// the sub-items, which are synced before the menu shows); choosing an item clicks it; hovering an
// item makes its hint the application's.
//
// The shortcut keys themselves are not given to Qt: the host sends them through
// TMenu::DispatchShortCut, which runs the opening handlers first.
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include <QPointer>

#include "platform/forms/menus.h"
#include "platform/qt/host_impl.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace qthost {

class MenuView {
 public:
  MenuView(HostImpl& host, forms::TMenu& menu);
  ~MenuView();
  MenuView(const MenuView&) = delete;
  MenuView& operator=(const MenuView&) = delete;

  // A main menu's bar, made (or moved) as a child of `window`.
  QMenuBar* Bar(QWidget* window);
  // A popup menu's QMenu.
  QMenu* Popup();
  // Brings the actions in step with the items. Runs inside a SyncScope.
  void Sync();
  // A component is being deleted: if it is one of the items, its action goes.
  void Forget(const forms::TComponent* component);

 private:
  struct Entry {
    QAction* action = nullptr;
    QMenu* submenu = nullptr;  // owns `action` when set
    std::string caption, shortCut;
    bool accelChar = true;
    bool fresh = true;
  };
  Entry& EntryFor(forms::TMenuItem& item);
  void SyncItems(QWidget* container, forms::TMenuItem& parent, bool inBar);
  void SyncEntry(Entry& e, forms::TMenuItem& item, forms::TMenuItem& parent, bool inBar);
  static void Drop(Entry& e);

  HostImpl& host_;
  forms::TMenu& menu_;
  // The bar or popup; the actions, submenus and groups are its children and go with it.
  QPointer<QWidget> container_;
  std::unordered_map<const forms::TComponent*, Entry> entries_;
  std::map<std::pair<const forms::TComponent*, int>, QActionGroup*> groups_;
};

}  // namespace qthost
