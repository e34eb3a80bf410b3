// The main window's 作图 menu: the construction commands on the selection. The work is done by the
// editing layer's construction commands; the handlers pick the kind from the clicked item and
// redraw after a change.
#include "editing/construction.h"
#include "editor/main_form.h"
#include "view/property_dialogs.h"

using namespace forms;

void TMainForm::BindConstructionCommands() {
  // Every command finishes here: a command that made something has made it the selection, which
  // the selection manager then shows.
  auto bind = [this](TMenuItem* item, void (TMainForm::*handler)(TObject*)) {
    item->OnClick = [this, handler](TObject* s) {
      (this->*handler)(s);
      RefreshSelectionManager();
    };
  };
  N24->OnClick = [this](TObject* s) { N24Click(s); };
  for (TMenuItem* item : {X7, S5, N91}) bind(item, &TMainForm::X7Click);
  bind(J1, &TMainForm::J1Click);
  bind(Z4, &TMainForm::Z4Click);
  bind(N55, &TMainForm::N55Click);
  bind(N27, &TMainForm::N27Click);
  bind(P3, &TMainForm::P3Click);
  bind(N28, &TMainForm::N28Click);
  bind(N57, &TMainForm::N57Click);
  bind(N92, &TMainForm::N92Click);
  bind(N54, &TMainForm::N54Click);
  for (TMenuItem* item : {N142, N143, N144}) bind(item, &TMainForm::N142Click);
  bind(N87, &TMainForm::N87Click);
  bind(N179, &TMainForm::N179Click);
  bind(N180, &TMainForm::N180Click);
}

// 作图 (opening the menu): the items that fit the selection are enabled.
void TMainForm::N24Click(TObject*) {
  const editing::ConstructionChoices c = editing::ChoicesFor(*this);
  N179->Enabled = c.bind;
  N180->Enabled = c.detach;
  for (TMenuItem* item : {X7, S5, N91, N142, N143, N144, N87}) item->Enabled = c.twoPoints;
  N92->Enabled = N28->Enabled = c.threePoints;
  N54->Enabled = c.plane;
  Z4->Enabled = c.intersection;
  J1->Enabled = c.midpoint;
  N55->Enabled = N27->Enabled = c.foot;
  P3->Enabled = c.parallel;
  N57->Enabled = c.planeIntersection;
}

// 作图 > 线段, 射线, 直线 (and the segment, ray and line tools)
void TMainForm::X7Click(TObject* Sender) {
  int kind = model::lkSegment;
  if (Sender == S5 || Sender == SpeedButton12) kind = model::lkRay;
  else if (Sender == N91 || Sender == SpeedButton14) kind = model::lkLine;
  if (editing::MakeLine(*this, kind)) ReDraw();
}

// 作图 > 中点
void TMainForm::J1Click(TObject*) {
  if (editing::MakeMidpoint(*this)) ReDraw();
}

// 作图 > 交点
void TMainForm::Z4Click(TObject*) {
  if (editing::MakeIntersection(*this)) ReDraw();
}

// 作图 > 垂足
void TMainForm::N55Click(TObject*) {
  if (editing::MakeFoot(*this)) ReDraw();
}

// 作图 > 垂线
void TMainForm::N27Click(TObject*) {
  if (editing::MakePerpendicular(*this)) ReDraw();
}

// 作图 > 平行线
void TMainForm::P3Click(TObject*) {
  if (editing::MakeParallel(*this)) ReDraw();
}

// 作图 > 角平分线
void TMainForm::N28Click(TObject*) {
  if (editing::MakeBisector(*this)) ReDraw();
}

// 作图 > 交线
void TMainForm::N57Click(TObject*) {
  if (editing::MakePlaneIntersection(*this)) ReDraw();
}

// 作图 > 圆 (and the circle tool)
void TMainForm::N92Click(TObject*) {
  if (editing::MakeCircle(*this)) ReDraw();
}

// 作图 > 面 (and the plane tool): the fill choice of 面属性, then the plane on confirmation.
void TMainForm::N54Click(TObject*) {
  if (!editing::PlaneFits(*this)) return;
  MiansxForm->ShowModal();
  if (MiansxForm->confirmed == 1) editing::MakePlane(*this, MiansxForm->RadioButton2->Checked());
  ReDraw();
}

// 作图 > 圆锥, 圆柱, 圆台
void TMainForm::N142Click(TObject* Sender) {
  int kind = model::skCone;
  if (Sender == N143) kind = model::skCylinder;
  else if (Sender == N144) kind = model::skFrustum;
  if (editing::MakeSolid(*this, kind)) ReDraw();
}

// 作图 > 球
void TMainForm::N87Click(TObject*) {
  if (editing::MakeSphere(*this)) ReDraw();
}

// 作图 > 束缚
void TMainForm::N179Click(TObject*) {
  if (editing::BindPoint(*this)) ReDraw();
}

// 作图 > 脱离
void TMainForm::N180Click(TObject*) {
  if (editing::DetachPoint(*this)) ReDraw();
}
