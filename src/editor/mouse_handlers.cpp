// The drawing tools and the drawing surface's press, release and double click; the main window's
// side of the animation switches (status text, menus, tools, file buttons).
#include "editor/main_form.h"
#include "platform/forms/host.h"
#include "behaviour/programs.h"
#include "editing/mouse.h"
#include "formula/formula_editor.h"
#include "editing/managers.h"
#include "view/property_dialogs.h"

using namespace forms;

// Ties the tool and view buttons and the mouse events of the drawing to their handlers. The
// buttons and Image1 must already exist, so BuildToolBars and BuildViews come first.
void TMainForm::BindMouseCommands() {
  struct Tool {
    TSpeedButton* button;
    void (TMainForm::*handler)(TObject*);
  };
  const Tool tools[] = {
      {SpeedButton13, &TMainForm::SpeedButton13Click}, {SpeedButton19, &TMainForm::SpeedButton19Click},
      {SpeedButton11, &TMainForm::SpeedButton11Click}, {SpeedButton12, &TMainForm::SpeedButton12Click},
      {SpeedButton14, &TMainForm::SpeedButton14Click}, {SpeedButton15, &TMainForm::SpeedButton15Click},
      {SpeedButton18, &TMainForm::SpeedButton18Click}, {SpeedButton22, &TMainForm::SpeedButton22Click},
      {SpeedButton25, &TMainForm::SpeedButton25Click}, {SpeedButton21, &TMainForm::SpeedButton21Click},
      {SpeedButton31, &TMainForm::SpeedButton31Click},
      // The view buttons (animation_handlers.cpp).
      {SpeedButton1, &TMainForm::SpeedButton1Click},   {SpeedButton2, &TMainForm::SpeedButton2Click},
      {SpeedButton3, &TMainForm::SpeedButton3Click},   {SpeedButton4, &TMainForm::SpeedButton4Click},
      {SpeedButton10, &TMainForm::SpeedButton10Click}, {SpeedButton17, &TMainForm::SpeedButton17Click},
      {SpeedButton26, &TMainForm::SpeedButton26Click}, {SpeedButton30, &TMainForm::SpeedButton30Click},
  };
  for (const Tool& t : tools) {
    // The handler is copied into the lambda because `tools` is a local array: a captured reference
    // to `t` would dangle once this method returns.
    t.button->OnClick = [this, handler = t.handler](TObject* s) { (this->*handler)(s); };
    // 停止转动 stays disabled until free rotation or a view animation saves the coordinates.
    t.button->Enabled = t.button != SpeedButton31;
  }
  // 自由旋转 is one of the drawing tools: while it is active no other tool is down.
  SpeedButton21->GroupIndex = SpeedButton13->GroupIndex;
  // 选取 is the tool at the start. This shows it as pressed and, through the shared group, the other
  // tools as released.
  SpeedButton13->SetDown(true);
  Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
    Image1MouseDown(s, b, shift, x, y);
  };
  Image1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
    Image1MouseUp(s, b, shift, x, y);
  };
  Image1->OnDblClick = [this](TObject* s) { Image1DblClick(s); };
}


// Gives the editing code its way back to the window: it calls these functions to redraw, open
// dialogs or run a program. The edit callbacks share one contract: they return true and overwrite
// their arguments when the user confirms, and otherwise return false and leave them untouched.
editing::MouseWindow TMainForm::MouseCallbacks() {
  // The lambdas capture the form this reference is bound to, not a local object, so they stay
  // valid after the return, for as long as the form lives.
  TMainForm& f = *this;
  editing::MouseWindow w;
  w.redraw = [&f] { f.ReDraw(); };
  // A manager that is already on screen is refreshed whatever `open` says; a hidden one appears
  // only when `open` is true.
  w.selectionManager = [&f](bool open) {
    if (f.SelManForm->Visible) f.RefreshSelectionManager();
    else if (open) f.SelManForm->Show();
  };
  w.popupMenu = [&f](int x, int y) {
    // The mouse position is relative to Image1, whereas the popup is placed in screen coordinates.
    const TPoint at = GetHost().ClientToScreen(*f.Image1, x, y);
    f.PopupMenu2->Popup(at.x, at.y);
  };
  w.makeLine = [&f](int kind) {
    // The matching tool button is passed on as the sender. A kind other than lkRay or lkLine
    // counts as a segment.
    TSpeedButton* sender = kind == model::lkRay ? f.SpeedButton12 : kind == model::lkLine ? f.SpeedButton14 : f.SpeedButton11;
    f.X7Click(sender);
    f.RefreshSelectionManager();
  };
  w.makePlane = [&f] {
    f.N54Click(f.SpeedButton18);
    f.RefreshSelectionManager();
  };
  w.makeCircle = [&f] {
    f.N92Click(f.SpeedButton15);
    f.RefreshSelectionManager();
  };
  w.editTextBox = [&f](std::string& text, draw::TFont& font) {
    // The dialog object is used again each time, so the text of the previous call has to be
    // cleared.
    f.formularymain->Memo1->Lines.Clear();
    f.formularymain->ShowModal();
    if (!f.formularymain->confirmed) return false;
    text = f.formularymain->Memo1->Lines.Text();
    font = f.formularymain->Label7->Font;
    return true;
  };
  w.editButton = [&f](std::string& caption, draw::TFont& font) {
    f.ButtonForm->Edit5->SetText("");
    // Name, size and style go into the sample label one by one; on confirmation the label's whole
    // Font comes back.
    f.ButtonForm->Label7->Font.Name = font.Name;
    f.ButtonForm->Label7->Font.Size = font.Size;
    f.ButtonForm->Label7->Font.Style = font.Style;
    f.ButtonForm->ShowModal();
    if (f.ButtonForm->confirmed != 1) return false;
    caption = f.ButtonForm->Edit5->Text();
    font = f.ButtonForm->Label7->Font;
    return true;
  };
  w.editPoint = [&f](std::array<std::string, 3>& xyz) {
    f.DianForm->Edit1->SetText(xyz[0]);
    f.DianForm->Edit2->SetText(xyz[1]);
    f.DianForm->Edit3->SetText(xyz[2]);
    f.DianForm->ShowModal();
    if (f.DianForm->confirmed != 1) return false;
    xyz = {f.DianForm->Edit1->Text(), f.DianForm->Edit2->Text(), f.DianForm->Edit3->Text()};
    return true;
  };
  w.editLabel = [&f](std::string& text, std::string& sub) {
    f.NameForm->Edit1->SetText(text);
    f.NameForm->Edit2->SetText(sub);
    f.NameForm->ShowModal();
    if (f.NameForm->confirmed != 1) return false;
    text = f.NameForm->Edit1->Text();
    sub = f.NameForm->Edit2->Text();
    return true;
  };
  w.runProgram = [&f](int index) { behaviour::RunCx(f, index); };
  return w;
}

// The tools leave their state in the engine; the animation timer and 停止转动 follow it.
void TMainForm::MirrorToolState() {
  // Copies the two engine flags to the controls. The engine does not touch the controls itself, so
  // handlers that may change the flags call this afterwards.
  Timer2->SetEnabled(animTimerEnabled);
  SpeedButton31->Enabled = stopRotationEnabled;
}

// 选取
void TMainForm::SpeedButton13Click(TObject*) {
  editing::ChooseTool(*this, model::tmSelect);
  ReDraw();
}

// 点
void TMainForm::SpeedButton19Click(TObject*) { editing::ChooseTool(*this, model::tmPoint); }
// 线段
void TMainForm::SpeedButton11Click(TObject*) { editing::ChooseTool(*this, model::tmSegment); }
// 射线
void TMainForm::SpeedButton12Click(TObject*) { editing::ChooseTool(*this, model::tmRay); }
// 直线
void TMainForm::SpeedButton14Click(TObject*) { editing::ChooseTool(*this, model::tmLine); }
// 圆
void TMainForm::SpeedButton15Click(TObject*) { editing::ChooseTool(*this, model::tmCircle); }
// 平面
void TMainForm::SpeedButton18Click(TObject*) { editing::ChooseTool(*this, model::tmPlane); }
// 文本
void TMainForm::SpeedButton22Click(TObject*) { editing::ChooseTool(*this, model::tmText, model::dkTextBox); }
// 按钮
void TMainForm::SpeedButton25Click(TObject*) { editing::ChooseTool(*this, model::tmText, model::dkButton); }

// 自由旋转
void TMainForm::SpeedButton21Click(TObject*) {
  // On refusal nothing below runs, so the timer, the pressed tool and the drawing stay as they
  // were.
  if (!editing::StartFreeRotation(*this)) return;
  MirrorToolState();
  // The button shares the group of the drawing tools, so this also releases the one that was down.
  SpeedButton21->SetDown(true);
  RefreshSelectionManager();
  ReDraw();
}

// 停止转动
void TMainForm::SpeedButton31Click(TObject*) {
  editing::StopRotation(*this);
  MirrorToolState();
  // Puts 选取 down again, which releases 自由旋转 through their common group.
  SpeedButton13->SetDown(true);
  ReDraw();
}

void TMainForm::Image1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  editing::MouseWindow w = MouseCallbacks();
  // Shift and Ctrl have the same effect here. A button other than the right one, the middle one
  // included, is treated as the left.
  editing::MousePress(*this, w, Button == mbRight, (Shift & (ssShift | ssCtrl)) != 0, X, Y);
  MirrorToolState();
}

void TMainForm::Image1MouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) {
  editing::MouseWindow w = MouseCallbacks();
  editing::MouseRelease(*this, w, X, Y);
  // The release may have changed the selection, so the manager's list is brought up to date after
  // it, not before.
  RefreshSelectionManager();
  MirrorToolState();
}

void TMainForm::Image1DblClick(TObject*) {
  editing::MouseWindow w = MouseCallbacks();
  editing::DoubleClick(*this, w);
  RefreshSelectionManager();
  MirrorToolState();
}

void TMainForm::ShowStatus(const std::string& text) {
  // The qualified name calls the engine's own version; without it the method would call itself
  // without end.
  model::Engine::ShowStatus(text);
  StatusBar1->SimpleText = text;
}

// The eleven main menus.
void TMainForm::EnableMenus(int flag) {
  // Only the top entries change. The items inside keep their own Enabled, so they need no
  // restoring when the menus come back.
  for (TMenuItem* menu : {F1, N1, N56, N6, N24, B3, N26, N48, R1, H1, N7}) menu->Enabled = flag != 0;
}

// The drawing tools; 插件 comes back only once it has a command.
void TMainForm::EnableTools(int flag) {
  for (TSpeedButton* b : {SpeedButton19, SpeedButton11, SpeedButton12, SpeedButton14, SpeedButton15, SpeedButton18,
                          SpeedButton22, SpeedButton25, SpeedButton13})
    b->Enabled = flag != 0;
  SpeedButton24->Enabled = flag != 0 && SpeedButton24->OnClick != nullptr;
}

// 新建, 打开, 保存 and the run buttons.
void TMainForm::EnableFileButtons(int flag) {
  // Any nonzero flag enables. Unlike the run buttons below, these three do not depend on runState.
  for (TSpeedButton* b : {SpeedButton7, SpeedButton6, SpeedButton5}) b->Enabled = flag != 0;
  if (flag == 0) {
    // While the file buttons are off, the run buttons are off too, whatever runState is.
    for (TSpeedButton* b : {SpeedButton8, SpeedButton20, SpeedButton16, SpeedButton29, SpeedButton23})
      b->Enabled = false;
  } else if (runState == 1) {
    // Running: the program can be stopped or its clock started, but not run again. The pause and
    // stop-clock buttons stay off here.
    SpeedButton8->Enabled = SpeedButton29->Enabled = SpeedButton23->Enabled = false;
    SpeedButton20->Enabled = SpeedButton16->Enabled = true;
  } else if (runState == 0) {
    // Not running: only 运行 is available. For a runState other than 0 or 1 neither branch applies,
    // and the run buttons keep their state.
    SpeedButton8->Enabled = true;
    SpeedButton20->Enabled = SpeedButton16->Enabled = SpeedButton29->Enabled = SpeedButton23->Enabled = false;
  }
}
