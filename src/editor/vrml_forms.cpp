/*
 * Builds the two-bar transparency dialog and keeps each bar's hint in step with its position. The
 * constructor creates both bars through one helper, then attaches handlers that rewrite the hint
 * from the bar's current position on each change.
 */
#include "editor/vrml_forms.h"

#include "platform/core/numtext.h"

using namespace forms;

namespace {

// A transparency bar: 0 to 100 in steps of 1, at 50, its hint showing the position.
TScrollBar* NewPercentBar(TForm* owner, const char* name, int top) {
  auto* bar = new TScrollBar(owner);
  bar->Name = name;
  bar->SetParent(owner);
  bar->SetBounds(104, top, 136, 16);
  bar->SetParams(50, 0, 100);
  bar->SmallChange = 1;
  bar->LargeChange = 1;
  bar->ShowHint = true;
  // Written by hand to match the position 50 set above, because the constructor attaches OnChange
  // only after this function returns.
  bar->Hint = "50%";
  return bar;
}

void ShowPercent(TScrollBar* bar) { bar->Hint = core::IntToStr(bar->Position()) + "%"; }

}  // namespace

TVRMLSetForm::TVRMLSetForm(TComponent* AOwner)
    : TPropertyDialog(AOwner, "VRMLSetForm", "VRML设置", 260, 120, "确定") {
  Button2->Caption = "取消";
  Label1 = NewLabel("Label1", "透明面透明度:", 16, 18);
  ScrollBar1 = NewPercentBar(this, "ScrollBar1", 16);
  Label2 = NewLabel("Label2", "旋转体透明度:", 16, 50);
  ScrollBar2 = NewPercentBar(this, "ScrollBar2", 48);
  ScrollBar1->OnChange = [this](TObject* s) { ScrollBar1Change(s); };
  ScrollBar2->OnChange = [this](TObject* s) { ScrollBar2Change(s); };
}

void TVRMLSetForm::ScrollBar1Change(TObject*) { ShowPercent(ScrollBar1); }
void TVRMLSetForm::ScrollBar2Change(TObject*) { ShowPercent(ScrollBar2); }
