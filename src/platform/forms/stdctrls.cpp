/*
 * Implements the behaviour of the standard controls: each setter brings a value into its allowed
 * form, stores it and then fires the event, so handlers see the new state. User actions enter
 * through Click, ChooseItem, TypeText and Scroll, which check Enabled and then mostly use the same
 * setters as program code. The edits share their selection logic in TCustomEdit, which reaches the
 * text only through the virtual Text and StoreText. Item lists are open to change from outside, so
 * stored indexes are checked against them when used.
 */
#include "platform/forms/stdctrls.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/gbk.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace forms {

// ---- buttons -------------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {}

void TButton::Click() {
  if (!Enabled) return;
  // The form's result is written first, so an OnClick handler can still overwrite it.
  if (ModalResult != mrNone)
    if (TForm* form = ParentForm()) form->ModalResult = ModalResult;
  if (OnClick) OnClick(this);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner) {}

void TSpeedButton::SetDown(bool down) {
  if (GroupIndex == 0) down = false;
  if (down == down_) return;
  if (down_ && !AllowAllUp) return;  // the group keeps one button down
  down_ = down;
  if (!down_ || !Parent()) return;
  // The others are raised by writing down_ directly, because SetDown(false) would refuse to raise
  // a button without AllowAllUp.
  for (TControl* c : Parent()->Controls())
    if (auto* other = dynamic_cast<TSpeedButton*>(c);
        other && other != this && other->GroupIndex == GroupIndex)
      other->down_ = false;
}

void TSpeedButton::Click() {
  if (!Enabled) return;
  if (GroupIndex != 0) {
    // A button that is already down in a group without AllowAllUp stays as it is, but OnClick
    // below still runs.
    if (!down_) {
      SetDown(true);
    } else if (AllowAllUp) {
      SetDown(false);
    }
  }
  if (OnClick) OnClick(this);
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {}

// ---- edits ---------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) { Color = 0x00FFFFFF; }

void TCustomEdit::SetText(const std::string& text) {
  // Setting the same text again leaves the selection alone and fires nothing.
  if (text == Text()) return;
  StoreText(text);
  SelStart = SelLength = 0;
  if (OnChange) OnChange(this);
}

namespace {

// Bytes of the character or CR LF break that starts at text[i].
size_t UnitLength(const std::string& text, size_t i) {
  return text.compare(i, 2, "\r\n") == 0 ? 2 : core::GbkCharLength(text, i);
}

// The selection clamped to the text and widened to whole units: a caret or an end that falls
// inside a two-byte character or between the CR and LF of a line break takes the whole of it, so
// no replacement ever splits one.
std::pair<size_t, size_t> Selection(const TCustomEdit& edit, const std::string& text) {
  // Negative values count as 0. For the four bytes of "a\r\nb" with SelStart 2 and SelLength 1,
  // start is 2 and end is 3; the result is offset 1 and length 2, the whole line break.
  const size_t start = std::min(static_cast<size_t>(std::max(edit.SelStart, 0)), text.size());
  const size_t end = std::min(text.size(), start + static_cast<size_t>(std::max(edit.SelLength, 0)));
  // The walk starts at the beginning of the text because a GBK byte seen alone does not tell
  // whether it is the first or second half of a character. With an empty selection, a caret inside
  // a unit falls back to the start of that unit.
  size_t from = 0;
  while (from < text.size() && from + UnitLength(text, from) <= start) from += UnitLength(text, from);
  size_t to = from;
  if (end > start)
    while (to < end) to += UnitLength(text, to);
  return {from, to - from};
}

}  // namespace

std::string TCustomEdit::SelText() const {
  std::string text = Text();
  auto [start, length] = Selection(*this, text);
  return text.substr(start, length);
}

void TCustomEdit::SetSelText(const std::string& replacement) {
  std::string text = Text();
  auto [start, length] = Selection(*this, text);
  text.replace(start, length, replacement);
  // Compared before StoreText, after which Text() would already give the new text.
  bool changed = text != Text();
  StoreText(text);
  SelStart = static_cast<int>(start + replacement.size());
  SelLength = 0;
  if (changed && OnChange) OnChange(this);
}

void TCustomEdit::SelectAll() {
  SelStart = 0;
  SelLength = static_cast<int>(Text().size());
}

size_t TCustomEdit::CharacterBefore(size_t pos) const {
  const std::string text = Text();
  pos = std::min(pos, text.size());
  size_t at = 0, before = 0;
  // The loop stops at the first unit boundary at or after pos, and `before` keeps the start of the
  // unit just crossed. In "a\r\nb", both pos 2 and pos 3 give 1, the start of the break.
  while (at < pos) {
    before = at;
    at += UnitLength(text, at);
  }
  return before;
}

void TCustomEdit::PressArrows(int presses) {
  const std::string text = Text();
  auto [start, length] = Selection(*this, text);
  size_t caret = start;
  if (length > 0 && presses != 0) {
    // The first press only collapses the selection.
    caret = presses < 0 ? start : start + length;
    // One press is used up, moving the count toward zero: 3 presses to the right on a selection go
    // to its end and then two characters further.
    presses += presses < 0 ? 1 : -1;
  }
  for (; presses < 0 && caret > 0; ++presses) caret = CharacterBefore(caret);
  for (; presses > 0 && caret < text.size(); --presses) caret += UnitLength(text, caret);
  SelStart = static_cast<int>(caret);
  SelLength = 0;
}

void TCustomEdit::SelectAfterCaret(int count) {
  const std::string text = Text();
  const size_t from = Selection(*this, text).first;
  size_t to = from;
  // Counts characters but adds up bytes: in "ab\r\nc" with the caret at 1, a count of 2 takes "b"
  // and the break, so SelLength becomes 3. A count of 0 or less leaves an empty selection.
  for (; count > 0 && to < text.size(); --count) to += UnitLength(text, to);
  SelStart = static_cast<int>(from);
  SelLength = static_cast<int>(to - from);
}

void TCustomEdit::CopyToClipboard() {
  // With nothing selected the clipboard keeps its content.
  if (SelLength > 0) GetHost().SetClipboardText(SelText());
}

void TCustomEdit::PasteFromClipboard() {
  if (!ReadOnly) SetSelText(GetHost().ClipboardText());
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner) {}

std::string TMemo::Text() const {
  std::string text;
  for (int i = 0; i < Lines.Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += Lines[i];
  }
  return text;
}

void TMemo::StoreText(const std::string& text) {
  // Unlike core::SplitLines, a break at the end makes an empty last line, so Text() gives the
  // same text back (with CR LF breaks).
  Lines.Clear();
  // Empty text gives no lines at all, not one empty line.
  if (text.empty()) return;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      Lines.Add(line);
      line.clear();
      // Skips the LF of a CR LF pair, which would otherwise add an extra empty line. "a\r\nb\n"
      // becomes "a", "b" and "".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  Lines.Add(line);
}

int TMemo::CaretLine() const {
  std::string text = Text();
  auto [start, length] = Selection(*this, text);
  // Text() joins the lines with CR LF, so counting LF counts the breaks before the caret. A caret
  // between CR and LF was moved back before the break and still belongs to the line it ends.
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
}

// ---- lists ---------------------------------------------------------------------------------------

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) { Color = 0x00FFFFFF; }

int TComboBox::ItemIndex() const { return index_ >= 0 && index_ < Items.Count() ? index_ : -1; }

void TComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= Items.Count()) {
    index_ = -1;
    text_.clear();
  } else {
    index_ = index;
    text_ = Items[index];
  }
}

void TComboBox::SetText(const std::string& text) {
  index_ = Items.IndexOf(text);
  // A drop-down list can show only one of its items, so an unknown text is dropped; the other
  // styles keep it with no item chosen.
  text_ = (Style == csDropDownList && index_ < 0) ? std::string() : text;
}

void TComboBox::ChooseItem(int index) {
  if (!Enabled || index < 0 || index >= Items.Count()) return;
  SetItemIndex(index);
  if (OnClick) OnClick(this);
  // SetItemIndex fires nothing itself, so the events come from here, once per pick and even when
  // the same item is picked again.
  if (OnSelect) {
    OnSelect(this);
  } else if (OnChange) {
    OnChange(this);
  }
}

void TComboBox::TypeText(const std::string& text) {
  if (!Enabled || Style == csDropDownList) return;
  SetText(text);
  if (OnChange) OnChange(this);
}

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) { Color = 0x00FFFFFF; }

int TListBox::ItemIndex() const { return index_ >= 0 && index_ < Items.Count() ? index_ : -1; }

void TListBox::SetItemIndex(int index) { index_ = index >= 0 && index < Items.Count() ? index : -1; }

bool TListBox::Selected(int index) const {
  if (index < 0 || index >= Items.Count()) throw std::out_of_range("TListBox::Selected");
  if (!MultiSelect) return index == ItemIndex();
  // The marks are fitted to Items only when they are used, which is why selected_ is mutable. New
  // places start unselected. Marks belong to positions, not texts, so call ClearSelection before
  // refilling Items.
  selected_.resize(static_cast<size_t>(Items.Count()));
  return selected_[static_cast<size_t>(index)];
}

void TListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= Items.Count()) throw std::out_of_range("TListBox::SetSelected");
  if (!MultiSelect) {
    if (selected) {
      index_ = index;
    } else if (index == ItemIndex()) {
      index_ = -1;
    }
    return;
  }
  selected_.resize(static_cast<size_t>(Items.Count()));
  selected_[static_cast<size_t>(index)] = selected;
}

int TListBox::SelCount() const {
  if (!MultiSelect) return ItemIndex() >= 0 ? 1 : 0;
  // Drops marks beyond the end of Items, so they are not counted.
  selected_.resize(static_cast<size_t>(Items.Count()));
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void TListBox::ChooseItem(int index) {
  if (!Enabled || index < 0 || index >= Items.Count()) return;
  if (MultiSelect) {
    // The clicked item becomes current even when the toggle below deselects it.
    index_ = index;
    SetSelected(index, !Selected(index));
  } else {
    SetItemIndex(index);
  }
  if (OnClick) OnClick(this);
}

void TListBox::ClearSelection() {
  index_ = -1;
  selected_.clear();
}

// ---- check boxes and radio buttons ---------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (OnClick) OnClick(this);
}

void TCheckBox::Click() {
  // SetChecked fires OnClick, so calling it here as well would run the handler twice.
  if (Enabled) SetChecked(!checked_);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) {}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Unchecking is silent. The other buttons are cleared directly, without events and before
  // OnClick, so the handler finds this button as the only one checked under its parent.
  if (!checked_) return;
  if (Parent())
    for (TControl* c : Parent()->Controls())
      if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this) other->checked_ = false;
  if (OnClick) OnClick(this);
}

void TRadioButton::Click() {
  // Clicking the button that is already checked fires nothing, because SetChecked sees no change.
  if (Enabled) SetChecked(true);
}

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner) {}

void TRadioGroup::SetItemIndex(int index) {
  // An index that does not fit means no choice, and this still fires OnClick if an item was chosen
  // before.
  if (index < -1 || index >= Items.Count()) index = -1;
  if (index == index_) return;
  index_ = index;
  if (OnClick) OnClick(this);
}

// ---- scroll bar and status bar -------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {}

void TScrollBar::SetPosition(int position) { SetParams(position, min_, max_); }

void TScrollBar::SetParams(int position, int min, int max) {
  // std::clamp below needs min not above max. SetParams(5, 10, 3) raises max to 10 and so puts the
  // position at 10.
  if (max < min) max = min;
  min_ = min;
  max_ = max;
  position = std::clamp(position, min_, max_);
  // A new range alone fires nothing; OnChange runs only when the position really moves, also when
  // a narrower range pushes it.
  if (position == position_) return;
  position_ = position;
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int position) {
  if (!Enabled) return;
  // The handler gets a position inside the range, and SetPosition clamps again because the handler
  // may change it. OnScroll runs even if the position stays the same.
  position = std::clamp(position, min_, max_);
  if (OnScroll) OnScroll(this, code, position);
  SetPosition(position);
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) { Align = alBottom; }

}  // namespace forms
