// The standard controls: buttons (TButton, TBitBtn, TSpeedButton), TLabel, TEdit, TMemo,
// TComboBox, TListBox, TCheckBox, TRadioButton, TRadioGroup, TScrollBar and TStatusBar.
//
// Values whose change fires an event (an edit's text, a check box's mark, a scroll bar's
// position, ...) are read and written through accessors so the event fires as it does in the
// classic controls; the rest are plain fields. Input helpers (Click, ChooseItem, TypeText, Scroll)
// are what the host or a test calls for the user's actions; like the user, they do nothing on a
// disabled control.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/strings.h"
#include "platform/draw/canvas.h"
#include "platform/forms/component.h"

namespace forms {

// A push button. Clicking one whose ModalResult is not mrNone sets its form's ModalResult (before
// OnClick runs), which ends a modal form. Default: Enter anywhere on the form clicks it; Cancel:
// Esc clicks it (the host delivers those keys).
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);
  int ModalResult = mrNone;
  bool Default = false;
  bool Cancel = false;
  void Click() override;

 protected:
  bool IsFocusable() const override { return true; }
};
using TBitBtn = TButton;

// A tool button. With GroupIndex 0 it is a plain button. Buttons with the same non-zero
// GroupIndex and the same parent act as a group: clicking one puts it down and the others up;
// clicking the one that is down puts it up only when AllowAllUp (a lone button with AllowAllUp is
// a toggle).
class TSpeedButton : public TControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);
  // The picture: a drawn bitmap when set, else an image file (GBK path; "" for none).
  std::shared_ptr<draw::TBitmap> Glyph;
  std::string GlyphFile;
  int GroupIndex = 0;
  bool AllowAllUp = false;
  bool Flat = true;
  bool Down() const { return down_; }
  // Setting Down in a group raises the group's other buttons; it fires no event.
  void SetDown(bool down);
  void Click() override;

 private:
  bool down_ = false;
};

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* AOwner);
  bool Transparent = true;
  bool AutoSize = true;
  bool WordWrap = false;
  TAlignment Alignment = taLeftJustify;
};

// Text and selection shared by TEdit and TMemo. Positions are byte offsets in the GBK text.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* AOwner);
  bool ReadOnly = false;
  // The most bytes the user may type (0: no limit); the host enforces it. Text set by code is kept
  // whole, as in the classic edit control.
  int MaxLength = 0;
  int SelStart = 0, SelLength = 0;
  TNotifyEvent OnChange;

  virtual std::string Text() const = 0;
  // Replaces the text, puts the caret at the start and fires OnChange if the text changed, as
  // every change of the text does, by code or by typing.
  void SetText(const std::string& text);
  void Clear() { SetText(""); }

  std::string SelText() const;
  // Replaces the selection (or inserts at the caret) and puts the caret after the new text.
  void SetSelText(const std::string& text);
  void SelectAll();
  // The arrow keys: each press moves the caret one character (a two-byte character or a CR LF
  // break counts as one) to the left (negative) or right (positive); a press on a selection first
  // collapses it to its start (left) or end (right), as the classic edit control does. The caret
  // stops at either end of the text.
  void PressArrows(int presses);
  // Selects `count` characters after the caret (fewer at the end of the text).
  void SelectAfterCaret(int count);
  // Where the character or CR LF break before byte `pos` starts (0 at the start).
  size_t CharacterBefore(size_t pos) const;
  void CopyToClipboard();
  void PasteFromClipboard();

 protected:
  virtual void StoreText(const std::string& text) = 0;
  bool IsFocusable() const override { return true; }
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* AOwner);
  std::string Text() const override { return text_; }
  char PasswordChar = 0;
  // The whole text is selected when the edit gets the focus, so typing replaces it.
  bool AutoSelect = true;

 protected:
  void StoreText(const std::string& text) override { text_ = text; }
  void DoEnter() override {
    if (AutoSelect) SelectAll();
  }

 private:
  std::string text_;
};

// A multi-line edit. Lines holds the lines (changing them directly fires no event); Text() joins
// them with CR LF (no break after the last one) and SetText splits at CR LF, CR or LF, so text
// ending in a break gets an empty last line.
class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* AOwner);
  core::TStringList Lines;
  TScrollStyle ScrollBars = ssNone;
  bool WordWrap = true;
  TAlignment Alignment = taLeftJustify;
  std::string Text() const override;
  // The line of the caret (SelStart), counted from 0.
  int CaretLine() const;

 protected:
  void StoreText(const std::string& text) override;
};

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* AOwner);
  core::TStringList Items;
  TComboBoxStyle Style = csDropDown;
  int DropDownCount = 8;
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;

  // -1 when nothing is chosen (also when the index no longer fits Items).
  int ItemIndex() const;
  // Chooses an item (-1: none) and shows its text; fires no event.
  void SetItemIndex(int index);
  std::string Text() const { return text_; }
  // Sets the edit text; in csDropDownList style the item with that text is chosen (or none).
  // Fires no event.
  void SetText(const std::string& text);

  // The user picks item `index`: it is chosen, then OnClick, then OnSelect (OnChange instead when
  // there is no OnSelect) run.
  void ChooseItem(int index);
  // The user types into the edit part (csDropDown only): the text changes, ItemIndex follows an
  // item with the same text (or -1), and OnChange runs.
  void TypeText(const std::string& text);

 protected:
  bool IsFocusable() const override { return true; }

 private:
  int index_ = -1;
  std::string text_;
};

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* AOwner);
  core::TStringList Items;
  bool MultiSelect = false;

  // The current item, -1 for none (also when the index no longer fits Items). Without
  // MultiSelect the current item is the one selected item.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // Indexes outside Items throw std::out_of_range.
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  // No current item, nothing selected (for refilling Items).
  void ClearSelection();

  // The user clicks item `index`: it becomes current (and selected, toggled with MultiSelect),
  // then OnClick runs.
  void ChooseItem(int index);

 protected:
  bool IsFocusable() const override { return true; }

 private:
  int index_ = -1;
  mutable std::vector<bool> selected_;
};

// Setting Checked to a new value fires OnClick, as a click does; Click() toggles it.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* AOwner);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void Click() override;

 protected:
  bool IsFocusable() const override { return true; }

 private:
  bool checked_ = false;
};

// Radio buttons with the same parent form a group: checking one unchecks the others. Becoming
// checked fires OnClick; Click() checks it. As in the classic group, only the checked button is
// reached in tab order.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* AOwner);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void Click() override;

 protected:
  bool IsFocusable() const override { return checked_; }

 private:
  bool checked_ = false;
};

// A group box of radio buttons, one per item. Changing ItemIndex fires OnClick. Its chosen button
// is reached in tab order (none when no item is chosen).
class TRadioGroup : public TWinControl {
 public:
  explicit TRadioGroup(TComponent* AOwner);
  core::TStringList Items;
  int Columns = 1;
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  // The user clicks item `index`.
  void ChooseItem(int index) {
    if (Enabled) SetItemIndex(index);
  }

 protected:
  bool IsFocusable() const override { return index_ >= 0; }

 private:
  int index_ = -1;
};

// Position stays within Min..Max; a change of it fires OnChange.
class TScrollBar : public TWinControl {
 public:
  explicit TScrollBar(TComponent* AOwner);
  TScrollBarKind Kind = sbHorizontal;
  int SmallChange = 1, LargeChange = 1, PageSize = 0;
  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetPosition(int position);
  // Sets the range (Max below Min is raised to Min) and the position, firing OnChange at most once.
  void SetParams(int position, int min, int max);
  void SetMin(int min) { SetParams(position_, min, max_ < min ? min : max_); }
  void SetMax(int max) { SetParams(position_, min_ > max ? max : min_, max); }

  // The user scrolls to `position`: OnScroll may change it, then it is set (firing OnChange).
  void Scroll(TScrollCode code, int position);

 protected:
  bool IsFocusable() const override { return true; }

 private:
  int min_ = 0, max_ = 100, position_ = 0;
};

struct TStatusPanel {
  std::string Text;
  int Width = 50;
};

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* AOwner);
  // With SimplePanel the bar shows SimpleText alone, otherwise the panels.
  bool SimplePanel = false;
  std::string SimpleText;
  std::vector<TStatusPanel> Panels;
};

}  // namespace forms
