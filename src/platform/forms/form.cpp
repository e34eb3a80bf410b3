/*
 * Carries a form through showing, closing and layout, leaving the window itself to the host. Show
 * and ShowModal share BecomeVisible, and both ways of closing ask CloseQuery, which lets the
 * handlers refuse. In a modal run, Close only records the decision in closedByClose_ and
 * ModalResult; the loop in ShowModal reads them once the host returns and does the hiding. Layout
 * starts from ContentSize and Inset, from which the inside size and the children's area follow.
 */
#include "platform/forms/form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/forms/application.h"
#include "platform/forms/host.h"

namespace forms {

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) { Visible = false; }

TForm::~TForm() {
  if (Application->MainForm == this) Application->MainForm = nullptr;
}

void TForm::BecomeVisible() {
  Visible = true;
  // Runs before OnShow, so the handler finds the controls already in place.
  AlignControls();
  if (OnShow) OnShow(this);
  if (!ActiveControl)
    if (TWinControl* first = FindFirstTabStop()) first->SetFocus();
}

void TForm::Show() {
  if (!Visible) BecomeVisible();
  GetHost().ShowForm(*this);
}

void TForm::Hide() {
  if (Visible) {
    Visible = false;
    if (OnHide) OnHide(this);
  }
  GetHost().HideForm(*this);
}

int TForm::ShowModal() {
  if (modal_) throw std::logic_error("ShowModal: the form is already modal");
  ModalResult = mrNone;
  modal_ = true;
  // Cleared for each run, since a form may be shown modally again after an earlier Close.
  closedByClose_ = false;
  if (!Visible) BecomeVisible();
  for (;;) {
    GetHost().ShowModal(*this);
    // Set before the closing events, so their handlers see mrCancel when the host returned without
    // a result.
    if (ModalResult == mrNone) ModalResult = mrCancel;
    // Close has already run the closing events; asking again would fire them twice.
    if (closedByClose_) break;
    TCloseAction action = caHide;
    if (CloseQuery(action)) break;
    ModalResult = mrNone;  // the form refused to close: it stays up
  }
  modal_ = false;
  Visible = false;
  if (OnHide) OnHide(this);
  GetHost().HideForm(*this);
  return ModalResult;
}

bool TForm::CloseQuery(TCloseAction& action) {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return false;
  if (OnClose) OnClose(this, action);
  // The action comes in as caHide, so a form without an OnClose handler may close.
  return action != caNone;
}

void TForm::Close() {
  TCloseAction action = caHide;
  if (!CloseQuery(action)) return;
  if (modal_) {
    closedByClose_ = true;
    if (ModalResult == mrNone) ModalResult = mrCancel;
    // The form stays visible here; ShowModal hides it and fires OnHide after the host returns.
    return;
  }
  Hide();
  if (Application->MainForm == this) Application->Terminate();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::Help() {
  if (!HelpFile.empty() && OnHelp) OnHelp(this);
}

int TForm::ClientWidthOf() const {
  // With content 200 wide, a sunken frame and a BorderWidth of 3, the inset is 5 and the inside
  // 210; AlignArea takes the 10 off again.
  if (AutoSize) return ContentSize().x + 2 * Inset();
  return ClientWidth > 0 ? ClientWidth : Width;
}

int TForm::ClientHeightOf() const {
  if (AutoSize) return ContentSize().y + 2 * Inset();
  return ClientHeight > 0 ? ClientHeight : Height;
}

int TForm::FrameWidth() const {
  switch (AxBorderStyle) {
    case afbSingle: return 1;
    case afbSunken:
    case afbRaised: return 2;
    default: return 0;
  }
}

int TForm::Inset() const { return FrameWidth() + std::max(0, BorderWidth); }

namespace {

TPoint Needed(const TWinControl& parent) {
  TPoint need;
  for (const TControl* c : parent.Controls()) {
    if (!c->Visible || dynamic_cast<const TForm*>(c)) continue;
    TPoint own;
    if (c->Align != alNone)
      if (const auto* inner = dynamic_cast<const TWinControl*>(c)) own = Needed(*inner);
    int right = c->Left + c->Width, bottom = c->Top + c->Height;
    switch (c->Align) {
      case alTop:
      case alBottom:
        // The width of a top or bottom child comes from the parent's area, so counting it would
        // let the form's present size pass for a need of its content. What its own children need
        // is used instead.
        right = own.x;
        bottom = c->Height;
        break;
      case alLeft:
      case alRight:
        right = c->Width;
        bottom = own.y;
        break;
      case alClient:
        right = own.x;
        bottom = own.y;
        break;
      default:
        break;
    }
    need.x = std::max(need.x, right);
    need.y = std::max(need.y, bottom);
  }
  return need;
}

}  // namespace

TPoint TForm::ContentSize() const { return Needed(*this); }

TRect TForm::AlignArea() const {
  const int inset = Inset();
  int width = std::max(0, ClientWidthOf() - 2 * inset), height = std::max(0, ClientHeightOf() - 2 * inset);
  if (AutoScroll) {
    const TPoint need = ContentSize();
    width = std::max(width, need.x);
    // An inside of 300 with an inset of 5 leaves 290, but content needing 400 makes the area 400.
    height = std::max(height, need.y);
  }
  return {0, 0, width, height};
}

void TForm::Resize(int clientWidth, int clientHeight) {
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  // The new size must be stored first, because AlignArea works from it.
  AlignControls();
  if (OnResize) OnResize(this);
}

bool TForm::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  if (!handled) {
    // A delta of 0 counts as up.
    const TMouseWheelUpDownEvent& upDown = wheelDelta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
    if (upDown) upDown(this, shift, mousePos, handled);
  }
  return handled;
}

}  // namespace forms
