#include "platform/qt/menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "platform/forms/application.h"
#include "platform/qt/text.h"

namespace qthost {

using namespace forms;

MenuView::MenuView(HostImpl& host, TMenu& menu) : host_(host), menu_(menu) {}

MenuView::~MenuView() {
  if (!container_) return;
  if (host_.closing)
    delete container_.data();
  else
    container_->deleteLater();  // it may be showing, or delivering the click that got here
}

QMenuBar* MenuView::Bar(QWidget* window) {
  auto* bar = qobject_cast<QMenuBar*>(container_.data());
  if (!bar) {
    delete container_.data();
    bar = new QMenuBar(window);
    container_ = bar;
    entries_.clear();
    groups_.clear();
  } else if (bar->parentWidget() != window) {
    bar->setParent(window);
  }
  return bar;
}

QMenu* MenuView::Popup() {
  auto* popup = qobject_cast<QMenu*>(container_.data());
  if (!popup) {
    delete container_.data();
    popup = new QMenu;
    container_ = popup;
    entries_.clear();
    groups_.clear();
  }
  return popup;
}

void MenuView::Sync() {
  if (!container_) {
    // The bar went with its window, and the actions with it.
    entries_.clear();
    groups_.clear();
    return;
  }
  SyncItems(container_, *menu_.Items, qobject_cast<QMenuBar*>(container_.data()) != nullptr);
}

MenuView::Entry& MenuView::EntryFor(TMenuItem& item) {
  Entry& e = entries_[&item];
  bool wantsSubmenu = item.Count() > 0;
  if (e.action && (e.submenu != nullptr) != wantsSubmenu) {
    Drop(e);
    e = Entry();
  }
  if (e.action) return e;
  TMenuItem* it = &item;
  if (wantsSubmenu) {
    e.submenu = new QMenu(container_);
    e.action = e.submenu->menuAction();
    QObject::connect(e.submenu, &QMenu::aboutToShow, e.submenu, [this, it] { host_.Dispatch([it] { it->Click(); }); });
  } else {
    e.action = new QAction(container_);
    QObject::connect(e.action, &QAction::triggered, e.action, [this, it] { host_.Dispatch([it] { it->Click(); }); });
  }
  QObject::connect(e.action, &QAction::hovered, e.action,
                   [this, it] { host_.Dispatch([it] { Application->SetHint(it->Hint); }); });
  return e;
}

void MenuView::SyncItems(QWidget* container, TMenuItem& parent, bool inBar) {
  QList<QAction*> want;
  for (TMenuItem* item : parent.ItemList()) {
    // entries_ is node-based: the reference survives the insertions made further down.
    Entry& e = EntryFor(*item);
    SyncEntry(e, *item, parent, inBar);
    if (e.submenu) SyncItems(e.submenu, *item, false);
    want << e.action;
  }
  if (container->actions() != want) {
    for (QAction* a : container->actions()) container->removeAction(a);
    container->addActions(want);
  }
}

void MenuView::SyncEntry(Entry& e, TMenuItem& item, TMenuItem& parent, bool inBar) {
  QAction* a = e.action;
  if (a->isSeparator() != item.IsLine()) a->setSeparator(item.IsLine());
  if (e.fresh || item.Caption != e.caption || item.ShortCut != e.shortCut || item.ShowAccelChar != e.accelChar) {
    e.caption = item.Caption;
    e.shortCut = item.ShortCut;
    e.accelChar = item.ShowAccelChar;
    // A separator has no text: the style draws the text of a separator action beside its line.
    QString text;
    if (!item.IsLine()) {
      text = ToQString(item.Caption);
      // A plain caption's "&" shows as itself ("&&" to Qt).
      if (!item.ShowAccelChar) text.replace(QLatin1Char('&'), QStringLiteral("&&"));
      // A tab puts the key text in the menu's shortcut column.
      if (!inBar && !item.ShortCut.empty()) text += QLatin1Char('\t') + ToQString(item.ShortCut);
    }
    a->setText(text);
  }
  e.fresh = false;
  if (a->isEnabled() != item.Enabled) a->setEnabled(item.Enabled);
  if (a->isVisible() != item.Visible) a->setVisible(item.Visible);
  // Radio items of one parent and GroupIndex show as one exclusive group (none checked is fine).
  QActionGroup* group = nullptr;
  if (item.RadioItem) {
    QActionGroup*& g = groups_[{&parent, item.GroupIndex}];
    if (!g) {
      g = new QActionGroup(container_);
      g->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    group = g;
  }
  if (a->actionGroup() != group) a->setActionGroup(group);
  bool checkable = item.Checked || item.RadioItem;
  if (a->isCheckable() != checkable) a->setCheckable(checkable);
  if (a->isChecked() != item.Checked) a->setChecked(item.Checked);
}

void MenuView::Drop(Entry& e) {
  // The action may be delivering the very click whose handler deleted the item.
  QObject::disconnect(e.action, &QAction::triggered, nullptr, nullptr);
  QObject::disconnect(e.action, &QAction::hovered, nullptr, nullptr);
  if (e.submenu) {
    QObject::disconnect(e.submenu, &QMenu::aboutToShow, nullptr, nullptr);
    e.submenu->deleteLater();
  } else {
    e.action->deleteLater();
  }
}

void MenuView::Forget(const TComponent* component) {
  auto it = entries_.find(component);
  if (it != entries_.end()) {
    if (it->second.action) Drop(it->second);
    entries_.erase(it);
  }
  // Radio groups of a deleted parent item.
  for (auto g = groups_.begin(); g != groups_.end();) {
    if (g->first.first != component) {
      ++g;
      continue;
    }
    g->second->deleteLater();
    g = groups_.erase(g);
  }
}

}  // namespace qthost
