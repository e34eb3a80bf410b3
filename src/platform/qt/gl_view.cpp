#include "platform/qt/gl_view.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>

#include "platform/qt/qt_host.h"
#include "platform/qt/views.h"

namespace qthost {

using gl::GLFailure;

void SetDefaultGLFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(8);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  QSurfaceFormat::setDefaultFormat(format);
}

namespace {

// Whether a context's format has what the frames need.
bool Suitable(const QSurfaceFormat& f) {
  return f.redBufferSize() >= 8 && f.greenBufferSize() >= 8 && f.blueBufferSize() >= 8 && f.depthBufferSize() >= 24;
}

// Whether a context of the default format can be made here, and has a suitable format. Asked
// before a QOpenGLWidget is made: on a platform without OpenGL one would fail and then crash.
GLFailure ProbeContext() {
  QOpenGLContext probe;
  probe.setFormat(QSurfaceFormat::defaultFormat());
  if (!probe.create()) return GLFailure::NoContext;
  return Suitable(probe.format()) ? GLFailure::None : GLFailure::NoPixelFormat;
}

class GLViewWidget : public MouseWidget<QOpenGLWidget>, public gl::Surface {
 public:
  GLViewWidget(HostImpl& h, gl::TGLView& c, QWidget* parent) : MouseWidget<QOpenGLWidget>(h, c, parent) {
    c.AttachSurface(this);
    // The first paints come before the window is on the screen (a new size paints at once), and
    // the window is put on the screen only after a paint returns: the program's first frame is
    // asked for once a frame of the background has reached the screen.
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
      if (presented_) return;
      presented_ = true;
      QTimer::singleShot(0, this, [this] { RequestFrame(); });
    });
  }
  ~GLViewWidget() override {
    if (gl::TGLView* v = Control(); v && v->GetSurface() == this) v->AttachSurface(nullptr);
  }

  void Sync() override { SyncControl(QPalette::NoRole); }

  // gl::Surface
  bool Ready() const override { return initialized_ && failure_ == GLFailure::None && isValid(); }
  GLFailure Failure() const override { return failure_; }
  int DeviceWidth() const override { return qRound(width() * devicePixelRatioF()); }
  int DeviceHeight() const override { return qRound(height() * devicePixelRatioF()); }
  void RequestFrame() override {
    pending_ = true;
    update();  // Qt coalesces: one paint for every update before it
  }
  void RenderPendingFrame() override {
    if (pending_ && Ready()) repaint();
  }
  bool MakeCurrent() override {
    if (!Ready()) return false;
    makeCurrent();
    return QOpenGLContext::currentContext() == context();
  }
  void DoneCurrent() override {
    if (isValid()) doneCurrent();
  }
  std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) override {
    // The widget's framebuffer object holds the frame last drawn; making the context current binds it.
    if (!MakeCurrent()) return {};
    return gl::ReadFramebuffer(DeviceWidth(), DeviceHeight(), x, y, width, height);
  }

 protected:
  void initializeGL() override {
    QOpenGLContext* c = context();
    if (!c || !c->isValid())
      failure_ = GLFailure::NoContext;
    else if (!Suitable(c->format()))
      failure_ = GLFailure::NoPixelFormat;
    else if (QOpenGLContext::currentContext() != c)
      failure_ = GLFailure::NotCurrent;
    initialized_ = true;
  }
  void resizeGL(int, int) override { RequestFrame(); }
  void paintGL() override {
    pending_ = false;
    gl::TGLView* v = Control();
    if (!v || !Ready()) return;
    // Until the window has been on the screen, frames show its background only, with what lies on
    // it (the labels): the program's first frame, which may take long to make (the OpenGL player
    // builds its scene in it), follows once the window shows (see the constructor).
    if (!presented_) {
      v->RenderBackground();
      return;
    }
    // Paints also come while the host writes into the widgets (a new size paints at once), where
    // it takes no handler calls: the frame is drawn here, and an error is shown afterwards, from
    // the event loop, as the host shows every handler's.
    try {
      v->RenderFrame();
    } catch (const std::exception& e) {
      std::string what = e.what();
      QTimer::singleShot(0, this, [this, what] { host.Dispatch([what] { throw std::runtime_error(what); }); });
      return;
    }
    // What the frame changed in the components (the OpenGL player hides its "Loading" label at its
    // first frame) reaches the widgets from the event loop, as after a handler.
    QTimer::singleShot(0, this, [this] { host.Dispatch([] {}); });
  }
  // A widget shown with a size and a window gets its context at once; when Qt could not make
  // it, the control says so.
  bool event(QEvent* e) override {
    bool done = MouseWidget<QOpenGLWidget>::event(e);
    if ((e->type() == QEvent::Show || e->type() == QEvent::Resize) && !initialized_ && isVisible() &&
        !size().isEmpty() && window()->windowHandle() && !isValid())
      failure_ = GLFailure::NoContext;
    return done;
  }

 private:
  gl::TGLView* Control() const { return static_cast<gl::TGLView*>(control); }

  GLFailure failure_ = GLFailure::None;
  bool initialized_ = false;
  bool pending_ = false;
  bool presented_ = false;  // a frame has reached the screen
};

}  // namespace

View* MakeGLView(HostImpl& host, gl::TGLView& control, QWidget* parent) {
  GLFailure failure = ProbeContext();
  if (failure == GLFailure::None) return new GLViewWidget(host, control, parent);
  control.AdoptSurface(std::make_unique<gl::FailedSurface>(control, failure));
  return nullptr;
}

}  // namespace qthost
