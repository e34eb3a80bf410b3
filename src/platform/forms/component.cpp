/*
 * Keeps two separate trees in step, owners with their components and parents with their child
 * controls, and implements layout, focus and key delivery on top of them. Destructors unlink each
 * object from both trees, which is what lets the deleting loops end and keeps an object from being
 * deleted twice. Layout works from the outside in, each level being sized before its children.
 * Focus is a single pointer held by the form, found by walking up the parents.
 */
#include "platform/forms/component.h"

#include <algorithm>

#include "platform/core/gbk.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace forms {

namespace {

// Keeps the order of the remaining items; an item that is not in the list is ignored.
template <class T>
void Erase(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- TComponent ----------------------------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  if (owner_) owner_->owned_.push_back(this);
}

// Derived destructors have already run, so the host may use only the address and the TComponent
// part of what it is given. Owned components still exist at that moment.
TComponent::~TComponent() {
  GetHost().ComponentDestroying(*this);
  // Each deleted component takes itself out of owned_.
  while (!owned_.empty()) delete owned_.back();
  if (owner_) Erase(owner_->owned_, static_cast<const TComponent*>(this));
}

// The match is exact, including case. Among duplicates the one created first wins, and an empty
// name finds the first unnamed component.
TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : owned_)
    if (c->Name == name) return c;
  return nullptr;
}

// ---- TControlColor -------------------------------------------------------------------------------

TControlColor& TControlColor::operator=(draw::TColor color) {
  own_ = color;
  owner_.ParentColor = false;
  return *this;
}

// Reading the parent's Color comes back through this operator, so the search climbs until a
// control has its own colour. Without a parent, own_ is used even while ParentColor is set.
TControlColor::operator draw::TColor() const {
  if (owner_.ParentColor)
    if (const TControl* parent = owner_.Parent()) return parent->Color;
  return own_;
}

// ---- TControl ------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

// The form is looked up while parent_ is still set, since the walk needs it. When a form's
// ~TWinControl deletes its children, the cast to TForm no longer succeeds for that form, so its
// already destroyed ActiveControl is not touched. OnExit does not fire here.
TControl::~TControl() {
  if (TForm* form = ParentForm(); form && form != this && form->ActiveControl == this)
    form->ActiveControl = nullptr;
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  // Setting the same parent again keeps the control's place among its siblings.
  if (parent_ == parent) return;
  if (parent_) Erase(parent_->controls_, static_cast<const TControl*>(this));
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

void TControl::Update() { GetHost().UpdateControl(*this); }

// The nearest form wins, so a control on a form placed inside another form gets the inner one.
TForm* TControl::ParentForm() {
  for (TControl* c = this; c; c = c->parent_)
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

// Only the control's own Enabled is tested here and in the mouse methods below; a disabled parent
// does not stop the event.
void TControl::Click() {
  if (Enabled && OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (Enabled && OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (Enabled && OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (Enabled && OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (Enabled && OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// ---- TWinControl ---------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Runs before ~TComponent, so children that this control also owns have left owned_ by the time
// that list is emptied.
TWinControl::~TWinControl() {
  // Each deleted child takes itself out of controls_ (and out of its owner's list).
  while (!controls_.empty()) delete controls_.back();
}

// Each placed control cuts its strip off r, and the next group shares what remains. In a 200 x 100
// area, a top control 20 high and a left one 50 wide leave the client control at (50, 20), sized
// 150 x 80.
void TWinControl::AlignControls() {
  TRect r = AlignArea();
  auto placed = [&](TAlign align) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->Visible && c->Align == align) list.push_back(c);
    return list;
  };
  // Strips may use up more than the area: in a height of 30, a top and a bottom control of 20 each
  // leave r.Height() at -10, which becomes 0.
  auto atLeast0 = [](int v) { return v < 0 ? 0 : v; };

  auto tops = placed(alTop);
  // The sort is stable, so controls with equal Top keep their order in controls_.
  std::stable_sort(tops.begin(), tops.end(), [](TControl* a, TControl* b) { return a->Top < b->Top; });
  for (TControl* c : tops) {
    c->SetBounds(r.Left, r.Top, atLeast0(r.Width()), c->Height);
    r.Top += c->Height;
  }
  auto bottoms = placed(alBottom);
  // Sorted by lower edge, the lowest first, so the control nearest the bottom keeps the outermost
  // strip.
  std::stable_sort(bottoms.begin(), bottoms.end(),
                   [](TControl* a, TControl* b) { return a->Top + a->Height > b->Top + b->Height; });
  for (TControl* c : bottoms) {
    c->SetBounds(r.Left, r.Bottom - c->Height, atLeast0(r.Width()), c->Height);
    r.Bottom -= c->Height;
  }
  auto lefts = placed(alLeft);
  std::stable_sort(lefts.begin(), lefts.end(), [](TControl* a, TControl* b) { return a->Left < b->Left; });
  for (TControl* c : lefts) {
    c->SetBounds(r.Left, r.Top, c->Width, atLeast0(r.Height()));
    r.Left += c->Width;
  }
  auto rights = placed(alRight);
  std::stable_sort(rights.begin(), rights.end(),
                   [](TControl* a, TControl* b) { return a->Left + a->Width > b->Left + b->Width; });
  for (TControl* c : rights) {
    c->SetBounds(r.Right - c->Width, r.Top, c->Width, atLeast0(r.Height()));
    r.Right -= c->Width;
  }
  // Client controls do not shrink r: several of them get the same rectangle and overlap.
  for (TControl* c : placed(alClient)) c->SetBounds(r.Left, r.Top, atLeast0(r.Width()), atLeast0(r.Height()));

  // Comes last because the children's AlignArea() depends on the sizes just set. Hidden and
  // unaligned containers are laid out too.
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->AlignControls();
}

void TWinControl::SetFocus() {
  TForm* form = ParentForm();
  if (!form || form == this || form->ActiveControl == this) return;
  TWinControl* previous = form->ActiveControl;
  // Set before the events, so Focused() already answers for the new control inside the OnExit
  // handler.
  form->ActiveControl = this;
  if (previous && previous->OnExit) previous->OnExit(previous);
  DoEnter();
  if (OnEnter) OnEnter(this);
}

bool TWinControl::Focused() {
  TForm* form = ParentForm();
  return form && form->ActiveControl == this;
}

// The walk ends at the first form, whose own parents are not asked. A chain without a form passes
// if all of it is visible and enabled.
bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->Visible || !c->Enabled) return false;
    if (dynamic_cast<const TForm*>(c)) return true;
  }
  return true;
}

// Searches depth first and leaves out forms placed inside this control.
TWinControl* TWinControl::FindFirstTabStop() const {
  std::vector<TWinControl*> children;
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && !dynamic_cast<TForm*>(w)) children.push_back(w);
  std::stable_sort(children.begin(), children.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
  for (TWinControl* w : children) {
    // Skips everything inside the container as well.
    if (!w->Visible || !w->Enabled) continue;
    if (w->IsFocusable() && w->TabStop && w->CanFocus()) return w;
    // Also reached when w itself is no tab stop, so TabStop false on a container does not hide its
    // children.
    if (TWinControl* inside = w->FindFirstTabStop()) return inside;
  }
  return nullptr;
}

namespace {

// The form sees a key first when it previews keys; a handler that clears the key stops it.
template <class Event, class... Args>
void DeliverKey(TWinControl* control, Event TWinControl::*event, auto& key, Args... args) {
  // The key is passed by reference, so a handler that sets it to 0 is seen here and by the caller.
  TForm* form = control->ParentForm();
  // When the form itself receives the key, this step is skipped, or its handler would run twice.
  if (form && form != control && form->KeyPreview && form->*event) {
    (form->*event)(form, key, args...);
    if (key == 0) return;
  }
  if (control->*event) (control->*event)(control, key, args...);
}

}  // namespace

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  DeliverKey(this, &TWinControl::OnKeyDown, key, shift);
  // F1 that no handler took asks the form for its help.
  if (key == VK_F1 && (shift & (ssShift | ssCtrl | ssAlt)) == 0)
    if (TForm* form = ParentForm()) form->Help();
}
void TWinControl::KeyPress(char& key) { DeliverKey(this, &TWinControl::OnKeyPress, key); }
void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  DeliverKey(this, &TWinControl::OnKeyUp, key, shift);
}

// ---- containers ----------------------------------------------------------------------------------

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) { ParentColor = true; }
TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {}
TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner) {}
TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {}

namespace {

// The "|" that separates a hint's parts; a GBK character's second byte may be "|" too.
size_t FindBar(const std::string& hint) {
  // Steps by whole characters: if a two-byte character starts at 0, the next byte tested is at 2.
  for (size_t i = 0; i < hint.size(); i += core::GbkCharLength(hint, i))
    if (hint[i] == '|') return i;
  return std::string::npos;
}

}  // namespace

// "Open|Open a file" gives "Open"; a hint that starts with the bar gives an empty text.
std::string GetShortHint(const std::string& hint) {
  size_t bar = FindBar(hint);
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

// Only the first bar separates, so "a|b|c" gives "b|c".
std::string GetLongHint(const std::string& hint) {
  size_t bar = FindBar(hint);
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

}  // namespace forms
