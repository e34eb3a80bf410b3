// pagehost page-path-or-http(s)-address: shows a web courseware page and hosts its controls; see
// page_host.h. The window shows at once and the page comes into it step by step. The Qt side here
// tells the page's window when it is deactivated and when the focus leaves a control's site.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <string>

#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"
#include "utilities/pagehost/page_host.h"

namespace {

// Passes the window's deactivation on to the page.
class DeactivationFilter : public QObject {
 public:
  explicit DeactivationFilter(pagehost::TPageForm& form) : form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowDeactivate) form_.PageDeactivated();
    return false;
  }

 private:
  pagehost::TPageForm& form_;
};

bool Inside(const QWidget* site, const QWidget* w) { return w != nullptr && (w == site || site->isAncestorOf(w)); }

}  // namespace

int main(int argc, char** argv) {
  qthost::UseProgramFontMapping();
  qthost::QtHost host(argc, argv);
  forms::Application->Initialize();
  forms::Application->Title = "pagehost";
  if (argc != 2) {
    forms::Application->MessageBox("用法: pagehost 网页的路径或网址", "pagehost", forms::MB_OK | forms::MB_ICONERROR);
    return 1;
  }
  auto* form = forms::Application->CreateForm<pagehost::TPageForm>(core::FromNativePath(argv[1]));
  form->Show();
  host.Sync();

  DeactivationFilter filter(*form);
  if (QWidget* window = host.WindowOf(*form)) window->installEventFilter(&filter);
  QObject::connect(&host.App(), &QApplication::focusChanged, &host.App(), [&host, form](QWidget* old, QWidget* now) {
    for (size_t i = 0; i < form->Sites.size(); ++i) {
      const QWidget* site = host.WidgetOf(*form->Sites[i]);
      if (site != nullptr && Inside(site, old) && !Inside(site, now)) form->ControlLostFocus(i);
    }
  });

  form->Open([&host](forms::TPanel& panel) { return reinterpret_cast<uintptr_t>(host.WidgetOf(panel)); });
  forms::Application->Run();
  form->ReleaseControls();
  return form->Failed() ? 1 : 0;
}
