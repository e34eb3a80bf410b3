#include "utilities/pluginsetup/setup_form.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export/webpage.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"
#include "platform/registry/registry.h"

using namespace forms;

namespace pluginsetup {

namespace {

// The component categories the control's class is marked with, in the order they are written:
// persists to storage, to a stream with initialisation, to a property bag; a control; programmable;
// safe for scripting; safe for initialising.
constexpr const char* kCategories[] = {
    "{0DE86A52-2BAA-11CF-A229-00AA003D7352}", "{0DE86A53-2BAA-11CF-A229-00AA003D7352}",
    "{0DE86A57-2BAA-11CF-A229-00AA003D7352}", "{40FC6ED4-2438-11CF-A3DB-080036F12502}",
    "{40FC6ED5-2438-11CF-A3DB-080036F12502}", "{7DD95801-9882-11CF-9FA9-00AA006C42C4}",
    "{7DD95802-9882-11CF-9FA9-00AA006C42C4}",
};

// Makes way for the new copy: whatever lies at `path` is made writable by its owner (a link has no
// permissions of its own and is left as it is) and removed. True when nothing is left there; a
// folder of that name cannot be removed.
bool RemoveOldCopy(const std::string& path) {
  const std::string native = core::ToNativePath(path);
  struct stat st;
  if (lstat(native.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISLNK(st.st_mode) && chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) return false;
  return unlink(native.c_str()) == 0;
}

// Copies the library through a temporary file beside the target and a rename, so that the target
// is never a half-written library; the copy is readable and executable, as a loaded library needs.
bool CopyLibrary(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!core::ReadFile(from, bytes)) return false;
  core::FileReplacement file(to);
  return file.Write(bytes) && file.Commit(core::FileReplacement::Mode::program);
}

}  // namespace

std::string CategoriesKey() {
  return std::string("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{") + exports::kWebPlayerClassId +
         "}\\Implemented Categories";
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  Name = "Form1";
  Caption = "Korvane-立体几何 网络插件安装";
  BorderStyle = bsSingle;
  Color = clBtnFace;
  ClientWidth = 315;
  ClientHeight = 145;
  auto button = [this](const char* name, const char* caption, int top) {
    auto* b = new TButton(this);
    b->Name = name;
    b->Caption = caption;
    b->SetParent(this);
    b->SetBounds(48, top, 217, 41);
    b->Font.Name = "宋体";
    b->Font.Height = -13;
    return b;
  };
  Button1 = button("Button1", "安装Korvane-立体几何 网络插件", 24);
  Button2 = button("Button2", "关闭", 80);
  OnShow = [this](TObject* s) { FormShow(s); };
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
}

void TForm1::FormShow(TObject*) { sourcePath = core::JoinPath(core::AppDir(), kLibraryName); }

// 安装: the whole installation, run again from the same source on every press. An older copy that
// cannot be removed (a program still has it loaded) stops it with a message; past that point
// nothing stops it: a failed copy leaves regsvr32 to report the missing library, and the registry
// and the test page are done all the same. Neither program is waited for.
void TForm1::Button1Click(TObject*) {
  // Without a system folder there is no target: nothing to replace, copy or register.
  const std::string system = registry::SystemFolder();
  if (!system.empty()) {
    const std::string target = core::JoinPath(system, kLibraryName);
    if (!RemoveOldCopy(target)) {
      ShowMessage("删除旧版本插件失败，请检查是否正在使用中");
      return;
    }
    CopyLibrary(sourcePath, target);
    GetHost().StartProgram(core::JoinPath(core::AppDir(), "regsvr32"), {target});
  }
  const bool marked = registry::Change([](registry::Keys& keys) {
    const std::string parent = CategoriesKey();
    keys.CreateKey(parent);
    for (const char* category : kCategories) keys.SetValue(parent + "\\" + category, "", "");
  });
  if (!marked) ShowMessage("error");
  GetHost().StartProgram(core::JoinPath(core::AppDir(), "pagehost"), {core::JoinPath(core::AppDir(), kTestPageName)});
}

// 关闭: closing the main window ends the program.
void TForm1::Button2Click(TObject*) { Close(); }

}  // namespace pluginsetup
