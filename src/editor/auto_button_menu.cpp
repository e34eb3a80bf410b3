// 编辑 > 自动按钮: buttons with their programs made from the selection. The behaviour layer decides
// what fits and what each button holds; the handlers show the option dialogs of 移动 and 动画 and
// redraw once after the last button.
#include "behaviour/auto_buttons.h"
#include "editor/main_form.h"
#include "view/property_dialogs.h"

using namespace forms;

void TMainForm::BindAutoButtonCommands() {
  auto bind = [this](TMenuItem* item, void (TMainForm::*handler)(TObject*)) {
    item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
  };
  bind(N101, &TMainForm::N101Click);
  bind(N102, &TMainForm::N102Click);
  bind(N106, &TMainForm::N106Click);
  bind(N104, &TMainForm::N104Click);
  bind(N43, &TMainForm::N43Click);
  bind(N177, &TMainForm::N177Click);
  bind(N138, &TMainForm::N138Click);
  bind(N175, &TMainForm::N175Click);
}

// 编辑 > 自动按钮 > 显示/隐藏
void TMainForm::N101Click(TObject*) {
  if (behaviour::MakeAutoButtons(*this, behaviour::ShowHideButtons(*this))) ReDraw();
}

// 编辑 > 自动按钮 > 移动
void TMainForm::N102Click(TObject*) {
  if (!behaviour::IsMoveSelection(*this)) return;
  YddForm->ShowModal();
  if (YddForm->confirmed != 1) return;
  if (behaviour::MakeAutoButtons(*this, {behaviour::MoveButton(*this, YddForm->speed)})) ReDraw();
}

// 编辑 > 自动按钮 > 动画
void TMainForm::N106Click(TObject*) {
  if (!behaviour::IsAnimationSelection(*this)) return;
  DhForm->ShowModal();
  if (DhForm->confirmed != 1) return;
  const behaviour::AutoButton b =
      behaviour::AnimationButton(*this, DhForm->speed, DhForm->modeText, DhForm->CheckBox1->Checked());
  if (behaviour::MakeAutoButtons(*this, {b})) ReDraw();
}

// 编辑 > 自动按钮 > 组合
void TMainForm::N104Click(TObject*) {
  if (behaviour::MakeCombinedButton(*this, false)) ReDraw();
}

// 编辑 > 自动按钮 > 同时动
void TMainForm::N43Click(TObject*) {
  if (behaviour::MakeCombinedButton(*this, true)) ReDraw();
}

// 编辑 > 自动按钮 > 恢复原状
void TMainForm::N177Click(TObject*) {
  if (behaviour::MakeAutoButtons(*this, behaviour::ControlButtons(1))) ReDraw();
}

// 编辑 > 自动按钮 > 编译课件控制按钮
void TMainForm::N138Click(TObject*) {
  if (behaviour::MakeAutoButtons(*this, behaviour::ControlButtons(5))) ReDraw();
}

// 编辑 > 自动按钮 > 网络课件控制按钮
void TMainForm::N175Click(TObject*) {
  if (behaviour::MakeAutoButtons(*this, behaviour::ControlButtons(4))) ReDraw();
}
