#include "platform/forms/form.h"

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
  closedByClose_ = false;
  if (!Visible) BecomeVisible();
  for (;;) {
    GetHost().ShowModal(*this);
    if (ModalResult == mrNone) ModalResult = mrCancel;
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
  return action != caNone;
}

void TForm::Close() {
  TCloseAction action = caHide;
  if (!CloseQuery(action)) return;
  if (modal_) {
    closedByClose_ = true;
    if (ModalResult == mrNone) ModalResult = mrCancel;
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

void TForm::Resize(int clientWidth, int clientHeight) {
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  AlignControls();
  if (OnResize) OnResize(this);
}

bool TForm::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  if (!handled) {
    const TMouseWheelUpDownEvent& upDown = wheelDelta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
    if (upDown) upDown(this, shift, mousePos, handled);
  }
  return handled;
}

}  // namespace forms
