/*
 * Connects a GL control to the surface behind it and to the form beneath it. Drawing calls go
 * through surface_, which may be null, borrowed from the host or owned through owned_; the surface
 * in turn calls RenderFrame, which paints the background before OnRender. Mouse input takes the
 * other direction, up the parent chain to the form, with coordinates shifted on the way.
 * ReadFramebuffer serves the surfaces and expects their context to be current.
 */
#include "platform/gl/glview.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace gl {

using namespace forms;

// Defined here because TGLView is still an incomplete type where the header declares this class.
int FailedSurface::DeviceWidth() const { return view_.Width; }
int FailedSurface::DeviceHeight() const { return view_.Height; }

TGLView::TGLView(TComponent* AOwner) : TControl(AOwner) {
  ParentColor = true;  // its background is the window's
  if (auto* factory = dynamic_cast<SurfaceFactory*>(&GetHost())) AdoptSurface(factory->MakeSurface(*this));
}

// The surface goes before the control's fields: a surface may still read them while it closes.
TGLView::~TGLView() { owned_.reset(); }

void TGLView::AttachSurface(Surface* surface) {
  // Attaching the surface already owned keeps it alive; any other argument, nullptr included,
  // deletes the owned one.
  if (owned_.get() != surface) owned_.reset();
  surface_ = surface;
}

void TGLView::AdoptSurface(std::unique_ptr<Surface> surface) {
  // The raw pointer is taken before the move empties the argument.
  surface_ = surface.get();
  owned_ = std::move(surface);
}

void TGLView::RequestFrame() {
  if (surface_) surface_->RequestFrame();
}

void TGLView::RenderPendingFrame() {
  if (surface_) surface_->RenderPendingFrame();
}

void TGLView::RenderFrame() {
  RenderBackground();
  if (OnRender) OnRender(this);
}

void TGLView::RenderBackground() {
  const draw::TColor color = Color;
  // The program's own clear colour and scissor stay as it set them.
  GLfloat saved[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  // glClear respects the scissor rectangle, so with the test left on only part of the old frame
  // would be cleared.
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glClearColor(draw::GetRValue(color) / 255.0f, draw::GetGValue(color) / 255.0f, draw::GetBValue(color) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(saved[0], saved[1], saved[2], saved[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

bool TGLView::MakeCurrent() { return Ready() && surface_->MakeCurrent(); }

void TGLView::DoneCurrent() {
  if (surface_) surface_->DoneCurrent();
}

std::vector<uint8_t> TGLView::ReadPixels(int x, int y, int width, int height) {
  if (!Ready()) return {};
  return surface_->ReadPixels(x, y, width, height);
}

int TGLView::DeviceWidth() const { return std::max(1, surface_ ? surface_->DeviceWidth() : Width); }
int TGLView::DeviceHeight() const { return std::max(1, surface_ ? surface_->DeviceHeight() : Height); }

bool TGLView::Ready() const { return surface_ && surface_->Failure() == GLFailure::None && surface_->Ready(); }

// None also stands for a view with no surface yet, so only Ready tells whether frames can be
// drawn.
GLFailure TGLView::Failure() const { return surface_ ? surface_->Failure() : GLFailure::None; }

// ---- input: the form's ---------------------------------------------------------------------------

TForm* TGLView::FormAt(int& x, int& y) {
  // Adds each offset below the form, but not the form's own: in a panel at (5, 30), a view at (10,
  // 20) turns (3, 4) into (18, 54). Without a form the result is null and x and y have still been
  // changed.
  for (TControl* c = this; c; c = c->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
    x += c->Left;
    y += c->Top;
  }
  return nullptr;
}

void TGLView::Click() {
  int x = 0, y = 0;
  if (TForm* form = FormAt(x, y); form && Enabled) form->Click();
}

void TGLView::DblClick() {
  int x = 0, y = 0;
  if (TForm* form = FormAt(x, y); form && Enabled) form->DblClick();
}

void TGLView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // FormAt rewrites the by-value x and y, so the form receives its own client coordinates.
  if (TForm* form = FormAt(x, y); form && Enabled) form->MouseDown(button, shift, x, y);
}

void TGLView::MouseMove(TShiftState shift, int x, int y) {
  if (TForm* form = FormAt(x, y); form && Enabled) form->MouseMove(shift, x, y);
}

void TGLView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (TForm* form = FormAt(x, y); form && Enabled) form->MouseUp(button, shift, x, y);
}

// ---- reading frames --------------------------------------------------------------------------------

std::vector<uint8_t> ReadFramebuffer(int framebufferWidth, int framebufferHeight, int x, int y, int width,
                                     int height) {
  // Subtracting the size instead of adding it to x or y avoids integer overflow for large
  // arguments.
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x > framebufferWidth - width ||
      y > framebufferHeight - height)
    return {};
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
  // Rows must be packed tightly: an alignment of 8 would pad a 12-byte row to 16 and write past
  // the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom: read the rows beneath, then turn them over.
  glReadPixels(x, framebufferHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in; the middle row of an odd height stays put. The height is at
  // least 1 here, so the unsigned subtraction cannot wrap.
  for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
    std::memcpy(swap.data(), &pixels[top * row], row);
    std::memcpy(&pixels[top * row], &pixels[bottom * row], row);
    std::memcpy(&pixels[bottom * row], swap.data(), row);
  }
  return pixels;
}

}  // namespace gl
