#include "formula/formula_editor.h"

using namespace forms;

Tformularymain::Tformularymain(TComponent* AOwner) : TForm(AOwner) {
  Name = "formularymain";
  Caption = "公式编辑器";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 480;
  ClientHeight = 300;
  Memo1 = new TMemo(this);
  Memo1->Name = "Memo1";
  Memo1->SetParent(this);
  Memo1->SetBounds(8, 8, 464, 240);
  Memo1->Hint = "输入区";
  Memo1->ShowHint = true;
  Memo1->ScrollBars = ssBoth;
  Memo1->WordWrap = false;
  Label7 = new TLabel(this);
  Label7->Name = "Label7";
  Label7->SetParent(this);
  Label7->Caption = "Label 字体";
  Label7->SetBounds(8, 264, 60, 12);
  Label7->Visible = false;
  Button1 = new TButton(this);
  Button1->Name = "Button1";
  Button1->SetParent(this);
  Button1->Caption = "确定";
  Button1->SetBounds(300, 260, 75, 25);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2 = new TButton(this);
  Button2->Name = "Button2";
  Button2->SetParent(this);
  Button2->Caption = "取消";
  Button2->SetBounds(388, 260, 75, 25);
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void Tformularymain::FormShow(TObject*) { confirmed = 0; }

// 确定: every text is taken as it stands.
void Tformularymain::Button1Click(TObject*) {
  confirmed = 1;
  ModalResult = mrOk;
}

// 取消
void Tformularymain::Button2Click(TObject*) {
  confirmed = 0;
  Close();
}
