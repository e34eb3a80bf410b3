// TGLView: a control whose inside is an OpenGL surface. The program draws each frame in OnRender
// with fixed-function GL (a compatibility-profile context), and may build or free display lists
// outside a frame between MakeCurrent and DoneCurrent.
//
// The control holds no GL itself: the host stands a Surface behind it. The Qt host makes a GL
// widget for it when it first shows on a shown form (a view kept hidden loads no GL driver); the
// test host gives it an offscreen surface (EGL, no window system) as soon as it is made, so that
// a program's handlers run headless with real GL. Until a surface stands behind it the control is
// not Ready and draws nothing.
//
// Until the program's first frame, and in every frame it leaves alone, the control shows the
// window's background: what lies above it on the window (a "Loading" label) shows on it.
//
// Input: the control takes none of its own. Its mouse input (presses, moves, releases, clicks)
// goes to the form it sits on, in the form's client coordinates, as if the picture were drawn on
// the form itself; the hosts deliver keys and the wheel to that form as well. A right-button
// release opens the control's PopupMenu (or its parents') as for other controls.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/component.h"

namespace gl {

class TGLView;

// Why a GL view cannot draw.
enum class GLFailure {
  None,           // nothing failed
  NoPixelFormat,  // no pixel format with 8-bit colour channels and a depth buffer of 24 bits
  NoContext,      // no OpenGL context could be made
  NotCurrent,     // the context was made but could not be made current
};

// What stands behind a GL view: a widget's GL surface or an offscreen one. The host makes it; the
// view forwards its calls to it.
class Surface {
 public:
  virtual ~Surface() = default;
  // Whether frames can be drawn now; false while the surface waits for its window, or failed.
  virtual bool Ready() const = 0;
  virtual GLFailure Failure() const = 0;
  // The size of the framebuffer that frames are drawn into, in device pixels (may be 0).
  virtual int DeviceWidth() const = 0;
  virtual int DeviceHeight() const = 0;
  // Asks for one frame at the next turn of the event loop; requests before it come coalesce.
  virtual void RequestFrame() = 0;
  // Draws the requested frame now, if one is waiting.
  virtual void RenderPendingFrame() = 0;
  virtual bool MakeCurrent() = 0;
  virtual void DoneCurrent() = 0;
  // See TGLView::ReadPixels.
  virtual std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) = 0;
};

// A host that can give every GL view made under it a surface at once (the test host) derives
// from this too; TGLView asks it when it is made. Other hosts attach a surface later.
class SurfaceFactory {
 public:
  virtual std::unique_ptr<Surface> MakeSurface(TGLView& view) = 0;

 protected:
  ~SurfaceFactory() = default;
};

// A surface that could not be made: it reports why and draws nothing.
class FailedSurface : public Surface {
 public:
  FailedSurface(const TGLView& view, GLFailure failure) : view_(view), failure_(failure) {}
  bool Ready() const override { return false; }
  GLFailure Failure() const override { return failure_; }
  int DeviceWidth() const override;
  int DeviceHeight() const override;
  void RequestFrame() override {}
  void RenderPendingFrame() override {}
  bool MakeCurrent() override { return false; }
  void DoneCurrent() override {}
  std::vector<uint8_t> ReadPixels(int, int, int, int) override { return {}; }

 private:
  const TGLView& view_;
  GLFailure failure_;
};

class TGLView : public forms::TControl {
 public:
  explicit TGLView(forms::TComponent* AOwner);
  ~TGLView() override;

  // Draws one frame: the context is current and the frame's framebuffer bound. The viewport is
  // left to the handler (from DeviceWidth() and DeviceHeight()); the host presents the frame
  // after it returns.
  forms::TNotifyEvent OnRender;

  // Asks for one frame. Requests coalesce: at most one frame is drawn per turn of the event loop
  // (the Qt host's paint, the test host's ProcessMessages), however many came before it.
  void RequestFrame();
  // Draws the requested frame now, if one is waiting (tests, or a program that must show a frame
  // before it goes on).
  void RenderPendingFrame();

  // Makes the control's context current outside a frame (to build or free display lists);
  // false when the control is not Ready or the context would not become current.
  bool MakeCurrent();
  void DoneCurrent();

  // The pixels of the last frame drawn, for tests and screenshots: the rectangle at (x, y) of
  // the given size, in device pixels from the top-left corner, as rows from the top down of 4
  // bytes a pixel (red, green, blue, alpha). Empty when the rectangle is empty or not inside that
  // frame, or no frame can be read.
  std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);

  // The size frames are drawn at, in device pixels; at least 1 (a minimised or empty control
  // counts as 1 x 1, so that a projection never divides by 0).
  int DeviceWidth() const;
  int DeviceHeight() const;

  // Whether frames can be drawn, and otherwise which step failed (GLFailure::None while the
  // control still waits for its surface), so that the program can say so in its own words.
  bool Ready() const;
  GLFailure Failure() const;

  // Mouse input goes to the form the control sits on (see above).
  void Click() override;
  void DblClick() override;
  void MouseDown(forms::TMouseButton button, forms::TShiftState shift, int x, int y) override;
  void MouseMove(forms::TShiftState shift, int x, int y) override;
  void MouseUp(forms::TMouseButton button, forms::TShiftState shift, int x, int y) override;

  // For hosts. AttachSurface puts a surface that the host keeps behind the control (nullptr takes
  // it away); AdoptSurface hands one over for the control to delete. RenderFrame is what a
  // surface calls to draw a frame, with the context current: the frame starts as the background
  // of the window the control lies on (its Color, which follows its parent's until it is set),
  // then OnRender fires. A frame that OnRender leaves alone, or in which it draws nothing, shows
  // that background, never what the framebuffer happened to hold. RenderBackground draws such a
  // frame without OnRender.
  void AttachSurface(Surface* surface);
  void AdoptSurface(std::unique_ptr<Surface> surface);
  Surface* GetSurface() const { return surface_; }
  void RenderFrame();
  void RenderBackground();

 private:
  // The form under the control and the control's (x, y) in that form's client coordinates.
  forms::TForm* FormAt(int& x, int& y);

  Surface* surface_ = nullptr;
  std::unique_ptr<Surface> owned_;
};

// Reads a rectangle (top-left origin, as TGLView::ReadPixels) of the bound framebuffer whose
// size is framebufferWidth x framebufferHeight, with the context current; the backends share it.
std::vector<uint8_t> ReadFramebuffer(int framebufferWidth, int framebufferHeight, int x, int y, int width,
                                     int height);

}  // namespace gl
