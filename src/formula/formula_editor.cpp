#include "formula/formula_editor.h"

#include "formula/matrix_entry.h"
#include "formula/palette.h"

using namespace forms;

namespace {

// A control of the window, named and placed.
template <class T>
T* Place(TForm& form, TWinControl* parent, const char* name, const char* caption, int left, int top, int width,
         int height) {
  auto* control = new T(&form);
  control->Name = name;
  control->SetParent(parent);
  control->Caption = caption;
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace

Tformularymain::Tformularymain(TComponent* AOwner) : TForm(AOwner) {
  Name = "formularymain";
  Caption = "公式编辑器";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 642;
  ClientHeight = 303;
  Font.Name = "宋体";
  Font.Size = 9;  // 12 pixels
  GroupBox1 = Place<TGroupBox>(*this, this, "GroupBox1", "", 2, -4, 417, 53);
  Memo1 = Place<TMemo>(*this, GroupBox1, "Memo1", "", 3, 9, 409, 41);
  Memo1->Hint = "输入区";
  Memo1->ShowHint = true;
  Memo1->ScrollBars = ssVertical;
  Memo1->OnChange = [this](TObject* s) { Memo1Change(s); };
  Memo2 = Place<TMemo>(*this, this, "Memo2", "", 8, 76, 0, 0);
  Memo2->Enabled = false;
  Memo2->Visible = false;
  Memo3 = Place<TMemo>(*this, this, "Memo3", "", 8, 76, 0, 0);
  Memo3->Visible = false;
  GroupBox2 = Place<TGroupBox>(*this, this, "GroupBox2", "预览区", 2, 51, 255, 184);
  Image1 = Place<TImage>(*this, GroupBox2, "Image1", "", 0, 0, 0, 0);
  ScrollBar1 = Place<TScrollBar>(*this, this, "ScrollBar1", "", 2, 235, 254, 18);
  ScrollBar1->Visible = false;
  ScrollBar2 = Place<TScrollBar>(*this, this, "ScrollBar2", "", 257, 55, 16, 180);
  ScrollBar2->Kind = sbVertical;
  ScrollBar2->Visible = false;
  Label7 = Place<TLabel>(*this, this, "Label7", "Label 字体", 8, 264, 60, 12);
  Label7->Visible = false;
  GroupBox3 = Place<TGroupBox>(*this, this, "GroupBox3", "实例显示", 2, 305, 638, 110);
  Image2 = Place<TImage>(*this, GroupBox3, "Image2", "", 8, 12, 120, 95);
  Label1 = Place<TLabel>(*this, GroupBox3, "Label1", "", 136, 16, 240, 16);
  Image3 = Place<TImage>(*this, GroupBox3, "Image3", "", 390, 20, 241, 81);
  StatusBar1 = Place<TStatusBar>(*this, this, "StatusBar1", "", 0, 0, 0, 0);
  StatusBar1->Visible = false;
  Timer1 = new TTimer(this);
  Timer1->Name = "Timer1";
  GroupBox5 = Place<TGroupBox>(*this, this, "GroupBox5", "绘制曲线的定义域", 2, 253, 200, 50);
  BitBtn6 = Place<TBitBtn>(*this, this, "BitBtn6", "设置字体", 357, 266, 65, 27);
  BitBtn3 = Place<TBitBtn>(*this, this, "BitBtn3", "导出表达式", 430, 266, 65, 27);
  BitBtn8 = Place<TBitBtn>(*this, this, "BitBtn8", "确定", 503, 266, 65, 27);
  BitBtn4 = Place<TBitBtn>(*this, this, "BitBtn4", "取消", 575, 266, 65, 27);
  BitBtn8->OnClick = [this](TObject* s) { BitBtn8Click(s); };
  BitBtn4->OnClick = [this](TObject* s) { BitBtn4Click(s); };
  BitBtn1 = Place<TBitBtn>(*this, this, "BitBtn1", "转换成函数形式", 0, 0, 0, 0);
  BitBtn1->Visible = false;
  BitBtn2 = Place<TBitBtn>(*this, this, "BitBtn2", "生成数学表达式", 0, 0, 0, 0);
  BitBtn2->Visible = false;
  BitBtn5 = Place<TBitBtn>(*this, this, "BitBtn5", "清空", 521, 50, 0, 0);
  BitBtn9 = Place<TBitBtn>(*this, this, "BitBtn9", "效果查看", 7, 51, 0, 0);
  BitBtn10 = Place<TBitBtn>(*this, this, "BitBtn10", "显示实例", 0, 0, 0, 0);
  BitBtn10->Visible = false;
  SpeedButton45 = Place<TSpeedButton>(*this, this, "SpeedButton45", "Shift", 425, 9, 40, 24);
  SpeedButton44 = Place<TSpeedButton>(*this, this, "SpeedButton44", "←", 469, 9, 40, 24);
  SpeedButton41 = Place<TSpeedButton>(*this, this, "SpeedButton41", "→", 512, 9, 40, 24);
  SpeedButton37 = Place<TSpeedButton>(*this, this, "SpeedButton37", "↙", 555, 9, 40, 24);
  SpeedButton30 = Place<TSpeedButton>(*this, this, "SpeedButton30", "Clear", 598, 9, 40, 24);
  Panel1 = Place<TPanel>(*this, this, "Panel1", "", 0, 0, 569, 42);
  Panel1->Visible = false;
  Panel2 = Place<TPanel>(*this, this, "Panel2", "", 421, 34, 225, 222);
  Panel3 = Place<TPanel>(*this, this, "Panel3", "", 280, 49, 143, 208);
  SavePictureDialog1 = new TSaveDialog(this);
  FontDialog1 = new TFontDialog(this);
  OnShow = [this](TObject* s) { FormShow(s); };
}

Tformularymain::~Tformularymain() = default;

void Tformularymain::Attach(Toperationbuttonform* palette, Tdimension* dimension) {
  palette_ = palette;
  dimension_ = dimension;
}

void Tformularymain::FormShow(TObject*) { confirmed = false; }

void Tformularymain::Memo1Change(TObject*) {}

// 确定
void Tformularymain::BitBtn8Click(TObject*) {
  confirmed = true;
  ModalResult = mrOk;
}

// 取消
void Tformularymain::BitBtn4Click(TObject*) { Close(); }

void Tformularymain::ClearExample() {
  Image2->Visible = false;
  Label1->Caption.clear();
}
