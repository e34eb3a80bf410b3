// EglSurface: an offscreen surface for a GL view with no window system at all, for tests and
// headless runs. It makes an OpenGL compatibility-profile context on Mesa's surfaceless EGL
// platform and draws each frame into a framebuffer object (8-bit RGBA colour and a 24-bit depth
// renderbuffer) sized to the control. With LIBGL_ALWAYS_SOFTWARE=1 Mesa renders with llvmpipe,
// the same pixels on every machine.
//
// A requested frame waits for RenderPendingFrame (the test host's ProcessMessages calls it). The
// framebuffer follows the control's size when a frame is drawn, so the last frame stays readable
// until the next one.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gl/glview.h"

namespace gl {

class EglSurface : public Surface {
 public:
  explicit EglSurface(TGLView& view);
  ~EglSurface() override;

  bool Ready() const override { return failure_ == GLFailure::None; }
  GLFailure Failure() const override { return failure_; }
  int DeviceWidth() const override { return view_.Width; }
  int DeviceHeight() const override { return view_.Height; }
  void RequestFrame() override { pending_ = true; }
  void RenderPendingFrame() override;
  bool MakeCurrent() override;
  void DoneCurrent() override;
  std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) override;

  // Whether a requested frame waits.
  bool FramePending() const { return pending_; }

 private:
  // Gives the framebuffer's renderbuffers the control's size (at least 1 x 1).
  void SizeFramebuffer();

  TGLView& view_;
  GLFailure failure_ = GLFailure::None;
  bool pending_ = false;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;  // the framebuffer's size
};

}  // namespace gl
