// TForm: a window of the system, holding its components. Show/Hide/ShowModal go through the host;
// the closing rules (OnCloseQuery, OnClose, ModalResult) live here so that every host behaves the
// same.
//
// Modal forms: ShowModal sets ModalResult to mrNone, makes the form visible, fires OnShow, gives the
// focus to the first tab stop when nothing has it, and asks the host to run it. The host returns once ModalResult is non-zero (a button with a ModalResult was
// clicked, a handler set it, or Close() ran). If the form was not closed through Close(), ShowModal
// then runs the closing events; a refusal (CanClose false or Action caNone) clears ModalResult and
// hands the form to the host again. ShowModal returns ModalResult, mrCancel when none was set.
#pragma once
#include <string>

#include "platform/forms/component.h"

namespace forms {

class TMainMenu;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // The size of the window's inside; the host sizes the window by it. Width and Height (the
  // outer size) are used when these are 0.
  int ClientWidth = 0, ClientHeight = 0;
  int ClientWidthOf() const override { return ClientWidth > 0 ? ClientWidth : Width; }
  int ClientHeightOf() const override { return ClientHeight > 0 ? ClientHeight : Height; }

  TPosition Position = poDesigned;
  TFormBorderStyle BorderStyle = bsSizeable;
  TFormStyle FormStyle = fsNormal;  // fsStayOnTop keeps it above the other windows of the program
  TWindowState WindowState = wsNormal;
  bool KeyPreview = false;  // the form's key events run before those of the focused control
  TMainMenu* Menu = nullptr;
  // The control with the focus. A form that becomes visible without one (its OnShow neither set
  // it nor called SetFocus) gives the focus to its first tab stop (FindFirstTabStop).
  TWinControl* ActiveControl = nullptr;
  int ModalResult = mrNone;

  TNotifyEvent OnCreate;   // fired by DoCreate (TApplication::CreateForm calls it)
  TNotifyEvent OnDestroy;  // fired by DoDestroy (TApplication calls it before deleting its forms)
  TNotifyEvent OnShow;     // every time the form becomes visible
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;  // the host fires it through Activate() when the window becomes active
  TNotifyEvent OnResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TMouseWheelUpDownEvent OnMouseWheelDown;

  // Shows the form modeless (brings it to the front when it already shows).
  void Show();
  void Hide();
  int ShowModal();
  bool Modal() const { return modal_; }
  // Runs OnCloseQuery and OnClose; when allowed, a modal form gets ModalResult mrCancel (if it had
  // none) and ends; a modeless one hides, and the application's main form ends the application.
  void Close();

  void DoCreate();
  void DoDestroy();
  void Activate();
  // The host reports a new inside size: sets it, realigns the children and fires OnResize.
  void Resize(int clientWidth, int clientHeight);
  // The wheel: OnMouseWheel, then (unless handled) OnMouseWheelUp for a positive delta or
  // OnMouseWheelDown otherwise. Returns whether a handler handled it.
  bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);

 private:
  bool CloseQuery(TCloseAction& action);
  // Makes a hidden form visible: aligns the controls, fires OnShow, then focuses the first tab
  // stop when no control has the focus.
  void BecomeVisible();
  bool modal_ = false;
  bool closedByClose_ = false;
};

}  // namespace forms
