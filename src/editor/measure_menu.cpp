// 度量 and the two attribute commands of the 程序 menu. A measurement turns the selection into a
// live variable, confirmed in the dialog "度量", and (with 显示度量值 ticked) a text box bound to it.
#include <optional>
#include <string>
#include <utility>

#include "behaviour/devices.h"
#include "behaviour/measurements.h"
#include "editor/main_form.h"
#include "editor/measure_forms.h"
#include "model/names.h"

using namespace forms;
using behaviour::Measurement;

namespace {

// The measurement procedure shared by the 度量 items. A selection that does not fit (a shortcut
// reaches the command whatever the menu's enabling) does nothing; a full device table, log or
// variable table refuses before the dialog. Cancelling leaves everything but the name counter (and
// the order that 距离 and 夹角 gave the selection).
void Measure(TMainForm& f, Measurement m) {
  const std::optional<behaviour::MeasureSetup> s = behaviour::PrepareMeasurement(f, m);
  if (!s) return;
  if (!behaviour::HasRoomFor(f, 1, 0, 1)) return;
  const std::optional<std::string> name = model::NextBlName(f);
  if (!name) return;
  TDlForm& d = *f.DlForm;
  d.Prepare(s->description, *name, s->value, s->unit, s->angle);
  d.ShowModal();
  if (!d.confirmed) return;
  if (!s->command.empty()) f.lastCommand = s->command;
  const int var =
      behaviour::AddMeasuredVariable(f, *s, d.RadioButton2->Checked(), d.Edit2->Text(), d.Label1->Caption);
  if (var < 0 || !d.CheckBox1->Checked()) return;
  behaviour::AddBoundTextBox(f, var, d.Edit3->Text() + "?" + d.ComboBox1->Text(), d.Label6->Caption);
  f.ReDraw();
}

}  // namespace

void TMainForm::BindMeasureCommands() {
  auto bind = [this](TMenuItem* item, void (TMainForm::*handler)(TObject*)) {
    item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
  };
  bind(N26, &TMainForm::N26Click);
  bind(C3, &TMainForm::C3Click);
  bind(N36, &TMainForm::N36Click);
  bind(N2, &TMainForm::N2Click);
  bind(N170, &TMainForm::N170Click);
  bind(N171, &TMainForm::N171Click);
  bind(N41, &TMainForm::N41Click);
  bind(I1, &TMainForm::I1Click);
  for (TMenuItem* item : {X8, Y1, Z1}) bind(item, &TMainForm::X8Click);
  for (TMenuItem* item : {N206, N207, N69, N70}) bind(item, &TMainForm::N206Click);
  bind(N51, &TMainForm::N51Click);
  bind(N71, &TMainForm::N71Click);
}

// 度量 (opening the menu): each measurement is enabled when the selection fits it; 计算 is left as
// it is.
void TMainForm::N26Click(TObject*) {
  const std::pair<TMenuItem*, Measurement> items[] = {
      {C3, Measurement::Length},      {N36, Measurement::Distance},      {N2, Measurement::Radius},
      {N170, Measurement::Perimeter}, {N171, Measurement::Area},         {N41, Measurement::Angle},
      {I1, Measurement::Between},     {X8, Measurement::CoordX},         {Y1, Measurement::CoordY},
      {Z1, Measurement::CoordZ},      {N206, Measurement::VectorLength}, {N207, Measurement::VectorAlpha},
      {N69, Measurement::VectorBeta}, {N70, Measurement::VectorGamma},
  };
  for (const auto& [item, m] : items) item->Enabled = behaviour::SelectionFits(*this, m);
}

// 度量 > 长度
void TMainForm::C3Click(TObject*) { Measure(*this, Measurement::Length); }

// 度量 > 距离
void TMainForm::N36Click(TObject*) { Measure(*this, Measurement::Distance); }

// 度量 > 半径
void TMainForm::N2Click(TObject*) { Measure(*this, Measurement::Radius); }

// 度量 > 周长
void TMainForm::N170Click(TObject*) { Measure(*this, Measurement::Perimeter); }

// 度量 > 面积
void TMainForm::N171Click(TObject*) { Measure(*this, Measurement::Area); }

// 度量 > 角度
void TMainForm::N41Click(TObject*) { Measure(*this, Measurement::Angle); }

// 度量 > 夹角
void TMainForm::I1Click(TObject*) { Measure(*this, Measurement::Between); }

// 度量 > X坐标, Y坐标, Z坐标
void TMainForm::X8Click(TObject* Sender) {
  Measure(*this, Sender == Y1   ? Measurement::CoordY
                 : Sender == Z1 ? Measurement::CoordZ
                                : Measurement::CoordX);
}

// 度量 > 向量的模, 向量的辐角α, β, γ
void TMainForm::N206Click(TObject* Sender) {
  Measure(*this, Sender == N207  ? Measurement::VectorAlpha
                 : Sender == N69 ? Measurement::VectorBeta
                 : Sender == N70 ? Measurement::VectorGamma
                                 : Measurement::VectorLength);
}

// 程序 > 将是否可见添加为变量
void TMainForm::N51Click(TObject*) { behaviour::AddVisibilityVariable(*this); }

// 程序 > 将注释文本添加为变量
void TMainForm::N71Click(TObject*) { behaviour::AddTextVariable(*this); }
