// The main window's display and style commands: the 显示 menu, the drawing surface's popup and the
// tool-bar boxes of colour, line form, line width and point form. The work is done by the view's
// display commands; the handlers move check marks, keep the boxes in step and redraw.
#include <array>
#include <string>

#include "editor/main_form.h"
#include "model/reset.h"
#include "view/display_commands.h"
#include "view/property_dialogs.h"

using namespace forms;

namespace {

// Ticks the item whose index is `chosen` among `items` and unticks the others.
template <size_t N>
void TickOne(const std::array<TMenuItem*, N>& items, int chosen) {
  for (size_t i = 0; i < N; ++i) items[i]->Checked = static_cast<int>(i) == chosen;
}

template <size_t N>
int IndexOf(const std::array<TMenuItem*, N>& items, const TObject* sender) {
  for (size_t i = 0; i < N; ++i)
    if (items[i] == sender) return static_cast<int>(i);
  return -1;
}

int SizeIndex(int size) {
  for (size_t i = 0; i < view::kFontSizes.size(); ++i)
    if (view::kFontSizes[i] == size) return static_cast<int>(i);
  return -1;
}

// The bold and italic bits of the items 规则, 粗体, 斜体 and 粗斜体.
constexpr std::array<model::FontStyles, 4> kWeights = {0, model::fsBold, model::fsItalic,
                                                       model::fsBold | model::fsItalic};

int WeightIndex(model::FontStyles style) {
  const auto weight = static_cast<model::FontStyles>(style & (model::fsBold | model::fsItalic));
  for (size_t i = 0; i < kWeights.size(); ++i)
    if (kWeights[i] == weight) return static_cast<int>(i);
  return 0;
}

// The groups of items, in the order of their values.
std::array<TMenuItem*, 8> LabelSizes(const TMainForm& f) {
  return {f.N710, f.N810, f.N910, f.N1010, f.N121, f.N161, f.N181, f.N241};
}
std::array<TMenuItem*, 8> DeviceSizes(const TMainForm& f) {
  return {f.N72, f.N811, f.N911, f.N1011, f.N1210, f.N162, f.N182, f.N242};
}
std::array<TMenuItem*, 4> LabelWeights(const TMainForm& f) { return {f.N225, f.N226, f.N227, f.N228}; }
std::array<TMenuItem*, 4> DeviceWeights(const TMainForm& f) { return {f.N195, f.N196, f.N197, f.N198}; }
std::array<TMenuItem*, 6> LineForms(const TMainForm& f) {
  return {f.N64, f.N210, f.N310, f.N410, f.N65, f.N66};
}
std::array<TMenuItem*, 10> LineWidths(const TMainForm& f) {
  return {f.N115, f.N211, f.N311, f.N411, f.N510, f.N610, f.N711, f.N812, f.N912, f.N105};
}
std::array<TMenuItem*, 2> PointForms(const TMainForm& f) { return {f.N116, f.N128}; }

}  // namespace

void TMainForm::BindDisplayCommands() {
  auto bind = [this](TMenuItem* item, void (TMainForm::*handler)(TObject*)) {
    item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    item->Enabled = true;
  };
  bind(C5, &TMainForm::ComboBox1Enter);
  for (TMenuItem* item : {N61, N76}) bind(item, &TMainForm::N61Click);
  for (TMenuItem* item : {N62, N44}) bind(item, &TMainForm::N62Click);
  bind(X4, &TMainForm::X4Click);
  bind(B2, &TMainForm::B2Click);
  for (TMenuItem* item : {Q1, N85}) bind(item, &TMainForm::Q1Click);
  for (TMenuItem* item : LabelSizes(*this)) bind(item, &TMainForm::N710Click);
  for (TMenuItem* item : DeviceSizes(*this)) bind(item, &TMainForm::N72Click);
  for (TMenuItem* item : LabelWeights(*this)) bind(item, &TMainForm::N225Click);
  for (TMenuItem* item : DeviceWeights(*this)) bind(item, &TMainForm::N195Click);
  for (TMenuItem* item : {N230, N231}) bind(item, &TMainForm::N230Click);
  for (TMenuItem* item : {N200, N201}) bind(item, &TMainForm::N200Click);
  bind(N233, &TMainForm::N233Click);
  bind(N203, &TMainForm::N203Click);
  // The screen-font items made at the first show copy these items' command.
  bind(N235, &TMainForm::N235Click);
  bind(N205, &TMainForm::N205Click);
  for (TMenuItem* item : {Y4, N39}) bind(item, &TMainForm::Y4Click);
  bind(N59, &TMainForm::N59Click);
  bind(N82, &TMainForm::N82Click);
  bind(N80, &TMainForm::N80Click);
  bind(N93, &TMainForm::N93Click);
  for (TMenuItem* item : {N37, N89}) bind(item, &TMainForm::N37Click);
  for (TMenuItem* item : {N73, N88}) bind(item, &TMainForm::N73Click);
  for (TMenuItem* item : LineForms(*this)) bind(item, &TMainForm::N64Click);
  for (TMenuItem* item : LineWidths(*this)) bind(item, &TMainForm::N115Click);
  for (TMenuItem* item : PointForms(*this)) bind(item, &TMainForm::N116Click);
  bind(N14, &TMainForm::N14Click);
  bind(N29, &TMainForm::N29Click);
  bind(N30, &TMainForm::N30Click);
  bind(N31, &TMainForm::N31Click);
  bind(N140, &TMainForm::N140Click);
  bind(N141, &TMainForm::N141Click);
  bind(N136, &TMainForm::N136Click);
  N56->OnClick = [this](TObject* s) { N56Click(s); };
  PopupMenu2->OnPopup = [this](TObject* s) { PopupMenu2Popup(s); };

  ComboBox1->OnEnter = [this](TObject* s) { ComboBox1Enter(s); };
  ComboBox2->OnClick = [this](TObject* s) { ComboBox2Click(s); };
  ComboBox4->OnClick = [this](TObject* s) { ComboBox4Click(s); };
  ComboBox3->OnClick = [this](TObject* s) { ComboBox3Click(s); };
  for (TComboBox* box : {ComboBox1, ComboBox2, ComboBox4, ComboBox3}) box->Enabled = true;
}

void TMainForm::MirrorStyleChecks() {
  TickOne(LabelSizes(*this), SizeIndex(labelFontSize));
  TickOne(DeviceSizes(*this), SizeIndex(deviceFontSize));
  TickOne(LabelWeights(*this), WeightIndex(labelFontStyle));
  TickOne(DeviceWeights(*this), WeightIndex(deviceFontStyle));
  N230->Checked = (labelFontStyle & model::fsUnderline) != 0;
  N231->Checked = (labelFontStyle & model::fsStrikeOut) != 0;
  N200->Checked = (deviceFontStyle & model::fsUnderline) != 0;
  N201->Checked = (deviceFontStyle & model::fsStrikeOut) != 0;
  N233->Caption = labelFontName;
  N203->Caption = deviceFontName;
  TickOne(LineForms(*this), curLineForm);
  TickOne(LineWidths(*this), curLineWidth - 1);
  TickOne(PointForms(*this), curPointForm);
  ComboBox2->SetItemIndex(curLineForm);
  ComboBox4->SetItemIndex(curLineWidth - 1);
  ComboBox3->SetItemIndex(curPointForm);
}

// 显示 > 颜色, and entering the colour swatch of the tool bar.
void TMainForm::ComboBox1Enter(TObject*) {
  Edit1->SetFocus();
  if (!ColorDialog1->Execute()) return;
  view::SetColor(*this, ColorDialog1->Color);
  ComboBox1->Color = curColor;
  ReDraw();
}

// 显示 > 显示标签
void TMainForm::N61Click(TObject*) {
  view::SetSelectionLabelsShown(*this, 1);
  ReDraw();
}

// 显示 > 隐藏标签
void TMainForm::N62Click(TObject*) {
  view::SetSelectionLabelsShown(*this, 0);
  ReDraw();
}

// 显示 > 显示所有标签
void TMainForm::X4Click(TObject*) {
  view::SetAllLabelsShown(*this, 1);
  ReDraw();
}

// 显示 > 隐藏所有标签
void TMainForm::B2Click(TObject*) {
  view::SetAllLabelsShown(*this, 0);
  ReDraw();
}

// 显示 > 改变标签
void TMainForm::Q1Click(TObject*) {
  std::string text, sub;
  if (!view::SelectedLabel(*this, text, sub)) return;
  NameForm->Edit1->SetText(text);
  NameForm->Edit2->SetText(sub);
  NameForm->ShowModal();
  if (NameForm->confirmed != 1) return;
  view::SetSelectedLabel(*this, NameForm->Edit1->Text(), NameForm->Edit2->Text());
  ReDraw();
}

// 显示 > 标签字体 > 7 .. 24
void TMainForm::N710Click(TObject* Sender) {
  const int i = IndexOf(LabelSizes(*this), Sender);
  if (i < 0) return;
  view::SetLabelFontSize(*this, view::kFontSizes[static_cast<size_t>(i)]);
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 标签字体 > 规则, 粗体, 斜体, 粗斜体
void TMainForm::N225Click(TObject* Sender) {
  const int i = IndexOf(LabelWeights(*this), Sender);
  if (i < 0) return;
  view::SetLabelFontStyle(*this, view::WithWeight(labelFontStyle, kWeights[static_cast<size_t>(i)]));
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 标签字体 > 下划线, 删除线
void TMainForm::N230Click(TObject* Sender) {
  const model::FontStyles attribute = Sender == N231 ? model::fsStrikeOut : model::fsUnderline;
  view::SetLabelFontStyle(*this, view::Toggled(labelFontStyle, attribute));
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 标签字体 > (the current font)
void TMainForm::N233Click(TObject*) {
  view::ApplyLabelFontName(*this);
  ReDraw();
}

// 显示 > 标签字体 > 其它... > (a screen font)
void TMainForm::N235Click(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  view::SetLabelFontName(*this, item->Caption);
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 字体 > 7 .. 24
void TMainForm::N72Click(TObject* Sender) {
  const int i = IndexOf(DeviceSizes(*this), Sender);
  if (i < 0) return;
  view::SetDeviceFontSize(*this, view::kFontSizes[static_cast<size_t>(i)]);
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 字体 > 规则, 粗体, 斜体, 粗斜体
void TMainForm::N195Click(TObject* Sender) {
  const int i = IndexOf(DeviceWeights(*this), Sender);
  if (i < 0) return;
  view::SetDeviceFontStyle(*this, view::WithWeight(deviceFontStyle, kWeights[static_cast<size_t>(i)]));
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 字体 > 下划线, 删除线
void TMainForm::N200Click(TObject* Sender) {
  const model::FontStyles attribute = Sender == N201 ? model::fsStrikeOut : model::fsUnderline;
  view::SetDeviceFontStyle(*this, view::Toggled(deviceFontStyle, attribute));
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 字体 > (the current font)
void TMainForm::N203Click(TObject*) {
  view::ApplyDeviceFontName(*this);
  ReDraw();
}

// 显示 > 字体 > 其它... > (a screen font)
void TMainForm::N205Click(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  view::SetDeviceFontName(*this, item->Caption);
  MirrorStyleChecks();
  ReDraw();
}

// 显示 > 隐藏
void TMainForm::Y4Click(TObject*) {
  view::HideSelection(*this);
  RefreshHiddenManager();
  ReDraw();
}

// 显示 > 显示所有
void TMainForm::N59Click(TObject*) {
  view::ShowAll(*this);
  RefreshHiddenManager();
  ReDraw();
}

// 显示 > 坐标显示
void TMainForm::N82Click(TObject*) {
  N82->Checked = !N82->Checked;
  model::SetAxesShown(*this, N82->Checked ? 1 : 0);
  ReDraw();
}

// 显示 > 标签显示
void TMainForm::N80Click(TObject*) {
  N80->Checked = !N80->Checked;
  showLabels = N80->Checked ? 1 : 0;
}

// 显示 > 点辅助线显示
void TMainForm::N93Click(TObject*) {
  N93->Checked = !N93->Checked;
  showPointAuxLines = N93->Checked ? 1 : 0;
}

// 显示 > 显示点辅助线
void TMainForm::N37Click(TObject*) {
  view::SetSelectionAuxLines(*this, 1);
  ReDraw();
}

// 显示 > 隐藏点辅助线
void TMainForm::N73Click(TObject*) {
  view::SetSelectionAuxLines(*this, 0);
  ReDraw();
}

// 显示 > 线形 > 自动 .. 虚线-点点划: the box takes the matching text and applies it.
void TMainForm::N64Click(TObject* Sender) {
  const int i = IndexOf(LineForms(*this), Sender);
  if (i < 0) return;
  ComboBox2->SetText(view::kLineFormTexts[static_cast<size_t>(i)]);
  ComboBox2Click(ComboBox2);
}

// The line-form box: any text it does not list means 自动.
void TMainForm::ComboBox2Click(TObject*) {
  const int form = view::LineFormFromText(ComboBox2->Text());
  view::SetLineForm(*this, form < 0 ? model::lfAuto : form);
  MirrorStyleChecks();
  Edit1->SetFocus();
  ReDraw();
}

// 显示 > 线粗 > 1 .. 10: the box takes the caption and applies it.
void TMainForm::N115Click(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  ComboBox4->SetText(item->Caption);
  ComboBox4Click(ComboBox4);
}

// The line-width box: a whole number from 1 to 10.
void TMainForm::ComboBox4Click(TObject*) {
  int width = 0;
  if (!view::LineWidthFromText(ComboBox4->Text(), width)) {
    ShowMessage("你的输入有误");
    ComboBox4->SetFocus();
    return;
  }
  view::SetLineWidth(*this, width);
  MirrorStyleChecks();
  Edit1->SetFocus();
  ReDraw();
}

// 显示 > 点形 > 空心点, 实心点: the box takes the caption and applies it.
void TMainForm::N116Click(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  ComboBox3->SetText(item->Caption);
  ComboBox3Click(ComboBox3);
}

// The point-form box: any text it does not list means 空心点.
void TMainForm::ComboBox3Click(TObject*) {
  const int form = view::PointFormFromText(ComboBox3->Text());
  view::SetPointForm(*this, form < 0 ? model::pfHollow : form);
  MirrorStyleChecks();
  Edit1->SetFocus();
  ReDraw();
}

// 显示 > 显示起点箭头
void TMainForm::N14Click(TObject*) {
  view::SetSelectionArrow(*this, false, 1);
  ReDraw();
}

// 显示 > 隐藏起点箭头
void TMainForm::N29Click(TObject*) {
  view::SetSelectionArrow(*this, false, 0);
  ReDraw();
}

// 显示 > 显示终点箭头
void TMainForm::N30Click(TObject*) {
  view::SetSelectionArrow(*this, true, 1);
  ReDraw();
}

// 显示 > 隐藏终点箭头
void TMainForm::N31Click(TObject*) {
  view::SetSelectionArrow(*this, true, 0);
  ReDraw();
}

// 显示 > 透视类型 > 斜二测
void TMainForm::N140Click(TObject*) {
  view::SetProjection(*this, model::pjOblique);
  N140->Checked = true;
  N141->Checked = false;
  ReDraw();
}

// 显示 > 透视类型 > 正等测
void TMainForm::N141Click(TObject*) {
  view::SetProjection(*this, model::pjIsometric);
  N141->Checked = true;
  N140->Checked = false;
  ReDraw();
}

// 显示 > 四舍五入
void TMainForm::N136Click(TObject*) {
  N136->Checked = !N136->Checked;
  roundValues = N136->Checked ? 1 : 0;
}

// Opening 显示: the selection-dependent items follow the selection.
void TMainForm::N56Click(TObject*) {
  const view::SelectionSummary sel = view::SummariseSelection(*this);
  Y4->Enabled = sel.count > 0;
  N61->Enabled = N62->Enabled = sel.Labelled();
  Q1->Enabled = sel.OnlyOneLabelled();
  N14->Enabled = N29->Enabled = N30->Enabled = N31->Enabled = sel.line;
  N37->Enabled = N73->Enabled = sel.point;
}

// Opening the drawing surface's popup: the same for its items. 删除 and 属性 are enabled only once
// their commands are bound.
void TMainForm::PopupMenu2Popup(TObject*) {
  const view::SelectionSummary sel = view::SummariseSelection(*this);
  N39->Enabled = sel.count > 0;
  N44->Enabled = N76->Enabled = sel.Labelled();
  N85->Enabled = sel.OnlyOneLabelled();
  N88->Enabled = N89->Enabled = sel.point;
  D2->Enabled = sel.count > 0;
  bool properties = sel.count == 0;
  if (sel.count == 1) {
    const int slot = sel.only.index;
    switch (sel.only.type) {
      case model::otDevice:
      case model::otPlane:
      case model::otSolid:
        properties = true;
        break;
      case model::otPoint:
        properties = slot >= 0 && slot < model::kTableSize && dotPool[static_cast<size_t>(slot)] &&
                     dotPool[static_cast<size_t>(slot)]->derivation == model::pdFree;
        break;
      default:
        break;
    }
  }
  N23->Enabled = properties && static_cast<bool>(N23->OnClick);
}
