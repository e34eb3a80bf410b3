// 生成VRML文件.
#include "editor/help.h"
#include "editor/main_form.h"
#include "editor/vrml_forms.h"
#include "export/vrml.h"
#include "platform/core/files.h"

using namespace forms;

void TMainForm::BindVrmlCommands() {
  VRML1->OnClick = [this](TObject* s) { VRML1Click(s); };
}

// 文件 > 生成VRML文件: the file, the overwrite question, then the transparencies; nothing is
// written unless the settings dialog closes with 确定.
void TMainForm::VRML1Click(TObject*) {
  const std::string path = ChooseExportFile("wrl", "*.wrl|*.wrl");
  if (path.empty()) return;
  VRMLSetForm->accepted = 0;
  VRMLSetForm->ShowModal();
  if (VRMLSetForm->accepted != 1) return;
  const std::string text =
      exports::VrmlSceneText(*this, exports::VrmlTransparency(VRMLSetForm->ScrollBar1->Position()),
                             exports::VrmlTransparency(VRMLSetForm->ScrollBar2->Position()), editor::kHomePage);
  if (!core::WriteFileReplacing(path, text)) Message("无法创建文件 " + path);
}
