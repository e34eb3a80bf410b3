// The base of every component: TComponent (name, owner, owned components, tag), TControl (a
// rectangle with caption, font, colour, visibility, hints and the mouse events) and TWinControl
// (a control that holds child controls, takes the focus and receives keys), plus the plain
// containers TPanel, TScrollBox, TGroupBox and TToolBar.
//
// A component holds its state and its events and nothing else: no window stands behind it. The
// host that shows a form reads that state when it builds its windows and again after every event
// it dispatches (and at every ProcessMessages), so code simply assigns fields. The helper methods
// named after input (MouseDown, KeyPress, Click, ...) are what a host or a test calls to deliver
// that input; they only fire the events.
//
// Ownership: a component created with an owner is deleted by it (owned components are deleted in
// reverse creation order); a control is also deleted by its parent. Deleting a component yourself
// is fine at any time: it leaves its owner's and parent's lists.
#pragma once
#include <string>
#include <vector>

#include "platform/forms/types.h"

namespace forms {

class TForm;
class TPopupMenu;
class TWinControl;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

class TControl;

// A control's colour. While the control's ParentColor is set it reads as its parent's colour, at
// every read, so it follows every later change of it; assigning a colour makes it the control's
// own and clears ParentColor.
class TControlColor {
 public:
  TControlColor(TControl& owner, draw::TColor own) : owner_(owner), own_(own) {}
  TControlColor(const TControlColor&) = delete;
  TControlColor& operator=(draw::TColor color);
  TControlColor& operator=(const TControlColor& other) { return *this = static_cast<draw::TColor>(other); }
  operator draw::TColor() const;

 private:
  TControl& owner_;
  draw::TColor own_;
};

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  std::string Name;
  int Tag = 0;

  TComponent* Owner() const { return owner_; }
  // Owned components in creation order.
  const std::vector<TComponent*>& Components() const { return owned_; }
  int ComponentCount() const { return static_cast<int>(owned_.size()); }
  // The owned component with that name (not searched further down), or nullptr.
  TComponent* FindComponent(const std::string& name) const;

 private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  bool Enabled = true;
  bool Visible = true;
  // "short|long" or one text for both (see GetShortHint/GetLongHint).
  std::string Hint;
  bool ShowHint = false;
  draw::TFont Font;
  // Takes the parent's colour (see TControlColor); setting Color clears it.
  bool ParentColor = false;
  TControlColor Color{*this, clBtnFace};
  TAlign Align = alNone;
  TCursor Cursor = crDefault;
  TPopupMenu* PopupMenu = nullptr;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

  TWinControl* Parent() const { return parent_; }
  // Moves the control to the end of the new parent's children (nullptr takes it out).
  void SetParent(TWinControl* parent);

  TRect BoundsRect() const { return {Left, Top, Left + Width, Top + Height}; }
  void SetBounds(int left, int top, int width, int height);
  // Shows the control's present state on the screen at once (see Host::UpdateControl).
  void Update();

  // The form this control sits on (itself for a form), or nullptr.
  TForm* ParentForm();

  // Input delivery. A click fires OnClick (a host calls it when a press and release of the
  // left button happen inside the control: after MouseDown and before MouseUp, as the classic
  // controls do; a double click arrives as Click, DblClick, then MouseDown with ssDouble). A
  // control that hands its mouse input to another component overrides them.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  bool DoubleBuffered = false;
  int TabOrder = 0;
  bool TabStop = true;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  // Child controls in the order they were given this parent.
  const std::vector<TControl*>& Controls() const { return controls_; }
  int ControlCount() const { return static_cast<int>(controls_.size()); }

  // The control's inside (a form's client size, otherwise Width x Height).
  virtual int ClientWidthOf() const { return Width; }
  virtual int ClientHeightOf() const { return Height; }
  // The area that aligned children share, in the children's coordinates: the whole inside here;
  // a form takes its frame and border off it and may scroll a larger one (see TForm).
  virtual TRect AlignArea() const { return {0, 0, ClientWidthOf(), ClientHeightOf()}; }

  // Places the visible children that have an Align in AlignArea(): top ones from the top down (in
  // order of their Top), then bottom ones from the bottom up, then left, right, and client ones
  // in the space left; recurses into children. Hosts call it after a resize; forms call it when
  // shown and when their frame, border or scrolling changes.
  void AlignControls();

  // Makes this control its form's active control, firing OnExit of the one that had the focus,
  // then this control's own DoEnter and its OnEnter.
  void SetFocus();
  bool Focused();
  // Whether the control could take the focus now: it and every parent up to its form are
  // visible and enabled.
  bool CanFocus() const;
  // The first control inside this one, in tab order (by TabOrder, equal ones in the order they
  // were given their parent; containers walked into where they stand), that is a tab stop of a
  // kind that takes the focus and can take it now; nullptr when there is none.
  TWinControl* FindFirstTabStop() const;

  // Key delivery: each fires its event (a form with KeyPreview sees the key first; see TForm).
  // An F1 without Shift, Ctrl or Alt that the KeyDown handlers left asks the form for its help
  // (TForm::Help).
  void KeyDown(uint16_t& key, TShiftState shift);
  void KeyPress(char& key);
  void KeyUp(uint16_t& key, TShiftState shift);

 protected:
  // What a control does itself when it gets the focus, before OnEnter.
  virtual void DoEnter() {}
  // Whether this kind of control takes the focus (edits, buttons, lists, grids, ...); containers
  // only hold controls that do.
  virtual bool IsFocusable() const { return false; }

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

// A panel takes its parent's colour until its own Color is set.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner);
  bool Flat = false;  // no bevel
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* AOwner);
};

// A container whose children may be larger than it; the host scrolls them.
class TScrollBox : public TWinControl {
 public:
  explicit TScrollBox(TComponent* AOwner);
  bool AutoScroll = true;
  int HorzPosition = 0, VertPosition = 0;
};

// A row of speed buttons.
class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* AOwner);
  bool Flat = true;
  int ButtonWidth = 23, ButtonHeight = 22;
};

// The part of a hint before "|" and the part after it (the whole hint when it has no "|").
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

}  // namespace forms
