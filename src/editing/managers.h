// The two tool windows that stay above the editor while the user goes on editing:
// "隐藏器件管理器" (THideManForm) lists the objects the main view does not show (hidden, not defined
// at the moment, or points outside the drawing surface) with their construction descriptions, and
// toggles, deletes or edits them; "选中管理器" (TSelManForm) lists the selection in click order
// and takes entries out of it. Both grids are snapshots, rewritten by their show event (FormShow),
// which the main window also calls to refresh a window that is shown.
//
// The windows know the engine but no main window: what they run of it (the delete and property
// commands, the redraw) comes through the callbacks it sets, and closing a window unticks the menu
// item given to it. A row holds the object's name and code; a row whose code no longer names a
// record of that name (the figure changed since the refresh) is left alone.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "model/engine.h"
#include "platform/forms/form.h"
#include "platform/forms/grids.h"
#include "platform/forms/menus.h"

namespace editing {

// How the object of `type` (ObjectType) in `slot` was constructed, as both managers show it, e.g.
// "A和B的中点" or "由 A B C 组成的面"; "" for a text box or button, a line made by intersecting
// two planes, an unknown derivation or kind, and a slot that holds no record.
std::string ConstructionDescription(const model::Engine& e, int type, int slot);

// The code a manager shows for an object: type code × 1000 + slot.
inline int ObjectCode(int type, int slot) { return type * 1000 + slot; }

}  // namespace editing

// What both managers share: the engine, the grid, the main window's redraw and the menu item
// that closing the window unticks.
class TManagerForm : public forms::TForm {
 public:
  forms::TStringGrid* StringGrid1;

  // Set by the main window: its redraw.
  std::function<void()> Redraw;
  // The main window's menu item that shows this window; closing the window unticks it.
  forms::TMenuItem* MenuItem = nullptr;

  // The refresh (the window's show event; the main window calls it to refresh a shown window).
  virtual void FormShow(forms::TObject* Sender) = 0;
  virtual void StringGrid1DblClick(forms::TObject* Sender) = 0;
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);

 protected:
  // A sizeable tool window above the editor, filled by a grid with one header row and columns
  // of these widths, the hint telling what a double click does.
  TManagerForm(forms::TComponent* AOwner, model::Engine& engine, const char* name, const char* caption,
               int width, int height, std::initializer_list<int> colWidths, const char* hint);
  model::Engine& e_;
};

class THideManForm : public TManagerForm {
 public:
  THideManForm(forms::TComponent* AOwner, model::Engine& engine);

  // StringGrid1: 名称, 说明, 状态, 编号
  forms::TPopupMenu* PopupMenu1;
  forms::TMenuItem *N1, *N3, *N2, *N4;  // 删除, -, 属性, 刷新

  // Set by the main window: its delete command and property command (both act on the selection).
  std::function<void()> DeleteCommand, PropertyCommand;

  // Top right of the screen, 10 pixels from its right edge.
  void FormCreate(forms::TObject* Sender);
  // The header, one row for each object the view does not show, an empty last row.
  void FormShow(forms::TObject* Sender) override;
  // Shows a hidden object or hides one shown here again, each toggle one change of the document;
  // a double click on any object's row redraws.
  void StringGrid1DblClick(forms::TObject* Sender) override;
  void N1Click(forms::TObject* Sender);  // 删除
  void N2Click(forms::TObject* Sender);  // 属性
  void N4Click(forms::TObject* Sender);  // 刷新

 private:
  // The object of the current row when the row still names it: its type code and slot.
  bool CurrentObject(int& type, int& slot) const;
  // The selection becomes that one object.
  void SelectOnly(int type, int slot);
};

class TSelManForm : public TManagerForm {
 public:
  TSelManForm(forms::TComponent* AOwner, model::Engine& engine);

  // StringGrid1: 名称, 说明

  // Top right of the screen, its left edge 210 pixels from the screen's right edge.
  void FormCreate(forms::TObject* Sender);
  // The header, one row for each selection entry in click order, an empty last row.
  void FormShow(forms::TObject* Sender) override;
  // Takes the entry of the current row out of the selection; the rows below move up.
  void StringGrid1DblClick(forms::TObject* Sender) override;
};
