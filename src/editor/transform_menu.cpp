// The main window's 变换 menu: translated, rotated, scaled and mirrored copies of points, and the
// marks of centre, axis, mirror and vector. The editing layer checks and makes the copies; the
// handlers show the dialogs, pass their choices on and redraw after copies were made.
#include <functional>

#include "editing/transform_dialogs.h"
#include "editing/transforms.h"
#include "editor/main_form.h"

using namespace forms;

namespace {

// A transform command around its dialog: the checks, the marked object in front (before the
// dialog, or after it when `markAfterDialog`), then the copies with the confirmed dialog's
// `choices` and its option box; the selection manager and the view follow the copies.
void RunTransform(TMainForm& f, int kind, TTransformDialog* dialog, bool markAfterDialog,
                  const std::function<editing::TransformParams()>& choices) {
  if (!editing::TransformFits(f, kind)) return;
  if (!markAfterDialog && !editing::PutMarkFirst(f, kind)) return;
  dialog->ShowModal();
  if (dialog->confirmed != 1) return;
  if (markAfterDialog && !editing::PutMarkFirst(f, kind)) return;
  editing::TransformParams params = choices();
  params.keepConstraints = dialog->CheckBox1->Checked();
  if (!editing::MakeTransformedCopies(f, kind, params)) return;
  f.RefreshSelectionManager();
  f.ReDraw();
}

}  // namespace

void TMainForm::BindTransformCommands() {
  auto bind = [this](TMenuItem* item, void (TMainForm::*handler)(TObject*)) {
    item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
  };
  bind(B3, &TMainForm::B3Click);
  bind(N20, &TMainForm::N20Click);
  bind(X6, &TMainForm::X6Click);
  bind(N21, &TMainForm::N21Click);
  bind(F2, &TMainForm::F2Click);
  bind(N236, &TMainForm::N236Click);
  bind(N239, &TMainForm::N239Click);
  bind(N63, &TMainForm::N63Click);
  bind(N68, &TMainForm::N68Click);
  bind(N237, &TMainForm::N237Click);
  bind(N240, &TMainForm::N240Click);
  bind(N238, &TMainForm::N238Click);
  bind(W1, &TMainForm::W1Click);
}

// 变换 (opening the menu): the items that fit the selection and marks are enabled.
void TMainForm::B3Click(TObject*) {
  const editing::TransformChoices c = editing::TransformChoicesFor(*this);
  N20->Enabled = c.translate;
  X6->Enabled = c.rotate;
  N21->Enabled = c.scale;
  F2->Enabled = c.mirror;
  N236->Enabled = c.markCentre;
  N239->Enabled = c.unmarkCentre;
  N63->Enabled = c.markAxis;
  N68->Enabled = c.unmarkAxis;
  N237->Enabled = c.markMirror;
  N240->Enabled = c.unmarkMirror;
  N238->Enabled = c.markVector;
  W1->Enabled = c.unmarkVector;
}

// 变换 > 平移
void TMainForm::N20Click(TObject*) {
  RunTransform(*this, editing::tkTranslate, PyForm, false, [this] {
    return editing::TransformParams{PyForm->mode, PyForm->paramTexts};
  });
}

// 变换 > 旋转: the dialog first, then the marked axis goes in front.
void TMainForm::X6Click(TObject*) {
  RunTransform(*this, editing::tkRotate, XzForm, true, [this] {
    return editing::TransformParams{XzForm->RadioButton5->Checked() ? 1 : 0, {XzForm->Edit1->Text()}};
  });
}

// 变换 > 缩放: the marked centre goes in front before the dialog, and stays there when it is
// cancelled.
void TMainForm::N21Click(TObject*) {
  RunTransform(*this, editing::tkScale, SfForm, false, [this] {
    return editing::TransformParams{0, {SfForm->Edit1->Text()}};
  });
}

// 变换 > 镜像: as 缩放, with the marked mirror plane.
void TMainForm::F2Click(TObject*) {
  RunTransform(*this, editing::tkMirror, JxForm, false, [] { return editing::TransformParams{}; });
}

// 变换 > 标记中心
void TMainForm::N236Click(TObject*) { editing::MarkSelected(*this, model::otPoint, centreMark); }

// 变换 > 取消中心标记
void TMainForm::N239Click(TObject*) { centreMark.clear(); }

// 变换 > 标记旋转轴
void TMainForm::N63Click(TObject*) { editing::MarkSelected(*this, model::otLine, axisMark); }

// 变换 > 取消标记旋转轴
void TMainForm::N68Click(TObject*) { axisMark.clear(); }

// 变换 > 标记镜面
void TMainForm::N237Click(TObject*) { editing::MarkSelected(*this, model::otPlane, mirrorMark); }

// 变换 > 取消镜面标记
void TMainForm::N240Click(TObject*) { mirrorMark.clear(); }

// 变换 > 标记向量
void TMainForm::N238Click(TObject*) { editing::MarkVector(*this); }

// 变换 > 取消向量标记
void TMainForm::W1Click(TObject*) {
  vectorMarkStart.clear();
  vectorMarkEnd.clear();
}
