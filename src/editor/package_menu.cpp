// 生成可执行文件 and 生成OpenGL动画: the open courseware packaged on a player stub.
#include "editor/main_form.h"
#include "export/package.h"

using namespace forms;

namespace {

// The words a failed packaging shows: "failed" when the stub could not be copied into a new file,
// "failed1" when the document could not be added behind it.
const char* PackageFailure(exports::PackageResult result) {
  switch (result) {
    case exports::PackageResult::ok: return nullptr;
    case exports::PackageResult::stubUnreadable:
    case exports::PackageResult::stubNotElf:
    case exports::PackageResult::targetNotCreated:
    case exports::PackageResult::stubNotWritten: return "failed";
    case exports::PackageResult::documentNotWritten: return "failed1";
  }
  return "failed";
}

}  // namespace

void TMainForm::BindPackageCommands() {
  N22->OnClick = [this](TObject* s) { N22Click(s); };
  OpenGL1->OnClick = [this](TObject* s) { OpenGL1Click(s); };
}

// The file, the overwrite question, then the stub and the document. A Linux program has no
// extension, so the dialog lists every file and keeps the name as typed. The editor's document,
// its path and caption stay as they are.
void TMainForm::PackageOn(std::string_view stub) {
  const std::string path = ChooseExportFile("", "所有文件|*");
  if (path.empty()) return;
  if (const char* failure = PackageFailure(exports::PackageCourseware(*this, appDir, stub, path))) Message(failure);
}

// 文件 > 生成可执行文件: on the stand-alone player.
void TMainForm::N22Click(TObject*) { PackageOn(exports::kPlayerStub); }

// 文件 > 生成OpenGL动画: on the OpenGL player.
void TMainForm::OpenGL1Click(TObject*) { PackageOn(exports::kGlPlayerStub); }
