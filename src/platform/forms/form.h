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
  // outer size) are used when these are 0. With AutoSize the inside is the content's size with
  // the frame and border around it, whatever these say.
  int ClientWidth = 0, ClientHeight = 0;
  int ClientWidthOf() const override;
  int ClientHeightOf() const override;

  // The inside holds, from the outside in: the frame (AxBorderStyle: afbNone none, afbSingle a
  // line of 1 pixel, afbSunken and afbRaised an edge of 2), the border of BorderWidth pixels in
  // the form's colour, then the area of the children, whose coordinates count from its corner.
  // With AutoScroll, that area is at least the size of the content (ContentSize) and the host
  // scrolls it when the inside is smaller.
  bool AutoScroll = false;
  bool AutoSize = false;  // the form takes the size of its content
  TActiveFormBorderStyle AxBorderStyle = afbNone;
  int BorderWidth = 0;  // negative counts as 0
  int FrameWidth() const;
  // The frame and the border: how far the children's area lies inside the window on every side.
  int Inset() const;
  // What the content needs: the farthest right and bottom edges of the visible children, where a
  // child aligned to a side counts with its own width or height across that side and with what
  // its own children need along it, and a client-aligned child with what its children need.
  TPoint ContentSize() const;
  TRect AlignArea() const override;

  // The help file (GBK): F1 pressed in the form, and left as it is by the key handlers, fires
  // OnHelp when it is set; what opens it is the program's (the layer opens nothing itself).
  std::string HelpFile;
  // Held for the programs that read them: they act when a form is read from its design, printed
  // or docked, none of which this layer does.
  int PixelsPerInch = 96;
  bool Scaled = true;
  TPrintScale PrintScale = poProportional;
  bool DropTarget = false;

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
  TNotifyEvent OnPaint;  // the host fires it through Paint() when the window has painted
  TNotifyEvent OnHelp;   // F1 in a form with a HelpFile (see Help)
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
  void Paint();
  // Fires OnHelp when the form has a HelpFile.
  void Help();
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
