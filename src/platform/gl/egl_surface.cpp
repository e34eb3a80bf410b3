/*
 * Renders a GL view offscreen through one EGL display shared by the process, with a context and
 * framebuffer object for each surface. The constructor either completes that chain or records in
 * failure_ the step that stopped it, and Ready then keeps MakeCurrent from succeeding. A requested
 * frame is only a flag until RenderPendingFrame makes the context current, fits the renderbuffers
 * to the view and calls back into the view to draw. ReadPixels later reads the same framebuffer.
 */
#include "platform/gl/egl_surface.h"

#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace gl {

namespace {

// The one surfaceless display of the process, initialised when the first surface is made and
// kept until the process ends (as a window system's display is): Mesa unloads its driver when the
// display is terminated, and what the driver keeps for itself would then be lost.
EGLDisplay Display() {
  // The initialiser runs once, so a failure is kept too: later surfaces get EGL_NO_DISPLAY without
  // another attempt.
  static const EGLDisplay display = [] {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    return d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor) ? d : EGL_NO_DISPLAY;
  }();
  return display;
}

}  // namespace

EglSurface::EglSurface(TGLView& view) : view_(view) {
  EGLDisplay display = Display();
  // eglCreateContext makes a context for the currently bound API, which is OpenGL ES unless
  // desktop OpenGL is bound first.
  if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API)) {
    failure_ = GLFailure::NoContext;
    return;
  }
  // The pixel format the frames need (the framebuffer object below has the same one), with no
  // kind of window surface asked for: there is none.
  const EGLint wanted[] = {EGL_RED_SIZE,   8,  EGL_GREEN_SIZE,      8,
                           EGL_BLUE_SIZE,  8,  EGL_ALPHA_SIZE,      8,
                           EGL_DEPTH_SIZE, 24, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                           EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed with no match, so the count is checked as well.
  if (!eglChooseConfig(display, wanted, &config, 1, &count) || count < 1) {
    failure_ = GLFailure::NoPixelFormat;
    return;
  }
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                               EGL_NONE};
  context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (context_ == EGL_NO_CONTEXT) {
    // The destructor tests context_ for null to decide whether there is anything to release.
    context_ = nullptr;
    failure_ = GLFailure::NoContext;
    return;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    failure_ = GLFailure::NotCurrent;
    return;
  }
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Storage must exist before the completeness check below; width_ and height_ start at 0, so this
  // first call always allocates.
  SizeFramebuffer();
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) failure_ = GLFailure::NoPixelFormat;
  DoneCurrent();
}

EglSurface::~EglSurface() {
  EGLDisplay display = Display();
  if (context_) {
    // The GL names can be deleted only with their own context current.
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
      glDeleteFramebuffers(1, &framebuffer_);
      glDeleteRenderbuffers(1, &colour_);
      glDeleteRenderbuffers(1, &depth_);
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display, context_);
  }
}

void EglSurface::SizeFramebuffer() {
  int width = std::max(1, view_.Width), height = std::max(1, view_.Height);
  // New storage discards the old pixels, so an unchanged size keeps them.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

bool EglSurface::MakeCurrent() {
  if (!Ready() || !eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return false;
  // Without a window surface there is no default framebuffer to draw into, so the object is bound
  // each time.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void EglSurface::DoneCurrent() {
  // Another view's context, if that is the current one, stays current.
  if (context_ && eglGetCurrentContext() == context_)
    eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void EglSurface::RenderPendingFrame() {
  if (!pending_) return;
  // Cleared before drawing, so that a request made from within OnRender stays pending for the next
  // call.
  pending_ = false;
  if (!MakeCurrent()) return;
  SizeFramebuffer();
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  view_.RenderFrame();
  glFinish();
}

std::vector<uint8_t> EglSurface::ReadPixels(int x, int y, int width, int height) {
  if (!MakeCurrent()) return {};
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // Uses the size of the storage, not the view's, which may have changed since the last frame.
  return ReadFramebuffer(width_, height_, x, y, width, height);
}

}  // namespace gl
