// A GL view in a real window, on an X server (CTest starts this program under xvfb-run): the Qt
// host's QOpenGLWidget gets a compatibility-profile context, draws the requested frames, one per
// turn of the event loop, and gives the drawn pixels back.
#include <GL/gl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "../../support/event_loop.h"
#include "platform/forms/stdctrls.h"
#include "platform/gl/glview.h"
#include "platform/qt/qt_host.h"

namespace {

using namespace forms;

class QtGLWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qthost::SetDefaultGLFormat(); }

  // Mesa's driver is unloaded when the application object closes its display; the memory it keeps
  // for itself would then look leaked to the leak checker, with no module to name. The driver
  // stays loaded instead, until the process ends.
  void TearDown() override {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
          if (info->dlpi_name && std::string(info->dlpi_name).find("/dri/") != std::string::npos)
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
          return 0;
        },
        nullptr);
  }

  QtGLWindowTest() {
    form.ClientWidth = 160;
    form.ClientHeight = 120;
    view->SetParent(&form);
    view->Align = alClient;
  }

  // Runs the event loop until `done` holds, for 3 seconds at the most; whether it came to hold.
  static bool PumpUntil(const std::function<bool()>& done) { return test_support::TurnUntil(done, 3000); }
  static void Pump(int ms) { test_support::Turn(ms); }
  std::vector<int> Pixel(int x, int y) {
    std::vector<uint8_t> p = view->ReadPixels(x, y, 1, 1);
    return {p.begin(), p.end()};
  }

  // Declared in this order: Qt keeps a reference to argc.
  int argc = 1;
  char arg0[19] = "qt_gl_window_tests";
  char* argv[2] = {arg0, nullptr};
  qthost::QtHost host{argc, argv};
  TForm form{nullptr};
  gl::TGLView* view = new gl::TGLView(&form);
};

TEST_F(QtGLWindowTest, ShownViewDrawsFramesThatReadBack) {
  std::string version;
  int frames = 0;
  GLint viewport[4] = {};
  view->OnRender = [&](TObject*) {
    ++frames;
    version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glViewport(0, 0, view->DeviceWidth(), view->DeviceHeight());
    glGetIntegerv(GL_VIEWPORT, viewport);
    glClearColor(1, 0.5f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3ub(0, 0, 255);
    glRectf(-1, 0, 1, 1);  // the top half
  };
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return frames > 0; })) << "no frame came";
  EXPECT_TRUE(view->Ready());
  EXPECT_EQ(view->Failure(), gl::GLFailure::None);
  EXPECT_NE(version.find("Compatibility Profile"), std::string::npos) << version;
  const int w = view->DeviceWidth(), h = view->DeviceHeight();
  EXPECT_EQ(viewport[2], w);
  EXPECT_EQ(viewport[3], h);
  EXPECT_EQ(Pixel(2, 2), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(w - 1, h - 1), (std::vector<int>{255, 128, 0, 255}));

  // Three requests, one frame.
  Pump(50);
  frames = 0;
  for (int i = 0; i < 3; ++i) view->RequestFrame();
  Pump(100);
  EXPECT_EQ(frames, 1);
}

TEST_F(QtGLWindowTest, DisplayListMadeOutsideAFrameDrawsInTheNext) {
  bool drawn = false;
  GLuint list = 0;
  view->OnRender = [&](TObject*) {
    glViewport(0, 0, view->DeviceWidth(), view->DeviceHeight());
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list) {
      glCallList(list);
      drawn = true;
    }
  };
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return view->Ready(); }));
  ASSERT_TRUE(view->MakeCurrent());
  list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3ub(0, 255, 0);
  glRectf(-1, -1, 1, 1);
  glEndList();
  view->DoneCurrent();
  view->RequestFrame();
  ASSERT_TRUE(PumpUntil([&] { return drawn; }));
  EXPECT_EQ(Pixel(5, 5), (std::vector<int>{0, 255, 0, 255}));
}

// The window grows: the frame that follows has the new device size.
TEST_F(QtGLWindowTest, ResizeBringsAFrameAtTheNewSize) {
  int lastWidth = 0, lastHeight = 0;
  view->OnRender = [&](TObject*) {
    lastWidth = view->DeviceWidth();
    lastHeight = view->DeviceHeight();
  };
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return lastWidth > 0; }));
  host.WindowOf(form)->resize(240, 200);
  ASSERT_TRUE(PumpUntil([&] { return lastWidth == 240; })) << lastWidth;
  EXPECT_EQ(lastHeight, 200);
  EXPECT_EQ(view->Width, 240);
}

}  // namespace

namespace {

// The atoms of the window manager's state property that X has on window `w`.
std::vector<std::string> NetWmState(xcb_window_t w) {
  std::vector<std::string> names;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return names;
  auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(r);
    return a;
  };
  const xcb_atom_t state = atom("_NET_WM_STATE");
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_ATOM_ATOM, 0, 32), nullptr);
  if (p) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
    for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) {
      xcb_get_atom_name_reply_t* n = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
      if (n) names.emplace_back(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n));
      free(n);
    }
    free(p);
  }
  xcb_disconnect(c);
  return names;
}

}  // namespace

// A maximised window that holds a GL view asks the window manager to maximise it: the GL widget
// that joins the window must not make Qt forget the state (the window then opened at its designed
// corner with its title bar above the screen).
TEST_F(QtGLWindowTest, AMaximisedWindowWithAGLViewAsksToBeMaximised) {
  form.WindowState = wsMaximized;
  form.Show();
  QWidget* window = host.WindowOf(form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return window->isVisible(); }));
  Pump(100);
  const std::vector<std::string> state = NetWmState(static_cast<xcb_window_t>(window->winId()));
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_VERT"), state.end());
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_HORZ"), state.end());
  form.Hide();
}

namespace {

// The colours (red, green, blue) of a rectangle of window `w` as the X server holds it: what is on
// the screen.
std::vector<std::vector<int>> ScreenPixels(xcb_window_t w, int x, int y, int width, int height) {
  std::vector<std::vector<int>> pixels;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return pixels;
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, static_cast<int16_t>(x), static_cast<int16_t>(y),
                       static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
      nullptr);
  if (image && xcb_get_image_data_length(image) >= width * height * 4) {
    const uint8_t* p = xcb_get_image_data(image);  // 32 bits a pixel: blue, green, red, unused
    for (int i = 0; i < width * height; ++i) pixels.push_back({p[4 * i + 2], p[4 * i + 1], p[4 * i]});
  }
  free(image);
  xcb_disconnect(c);
  return pixels;
}

}  // namespace

// A frame in which the program draws nothing shows the background of the window the view lies on,
// not whatever the framebuffer held.
TEST_F(QtGLWindowTest, AFrameThatDrawsNothingShowsTheWindowsBackground) {
  form.Color = draw::RGB(30, 160, 90);
  int frames = 0;
  view->OnRender = [&](TObject*) { ++frames; };
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return frames > 0; })) << "no frame came";
  EXPECT_EQ(Pixel(5, 5), (std::vector<int>{30, 160, 90, 255}));
  EXPECT_EQ(Pixel(view->DeviceWidth() - 1, view->DeviceHeight() - 1), (std::vector<int>{30, 160, 90, 255}));
}

// The window is on the screen, with its background and the label that lies above the view, before
// the program's first frame is made (the OpenGL player's "Loading" while it builds its scene); the
// label that the first frame hides goes from the screen.
TEST_F(QtGLWindowTest, TheWindowAndItsLabelsShowBeforeTheFirstFrame) {
  form.Color = draw::RGB(30, 160, 90);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(40, 30, 0, 0);
  label->Caption = "Loading";
  QWidget* window = nullptr;
  std::vector<std::vector<int>> background, text;
  int frames = 0;
  view->OnRender = [&](TObject*) {
    if (frames++ > 0) return;
    // What the screen shows as the first frame begins; given a moment to arrive.
    window = host.WindowOf(form);
    const auto xid = static_cast<xcb_window_t>(window->winId());
    for (int i = 0; i < 20; ++i) {
      background = ScreenPixels(xid, 120, 90, 1, 1);
      text = ScreenPixels(xid, 40, 30, 40, 12);
      if (background == std::vector<std::vector<int>>{{30, 160, 90}}) break;
      usleep(50000);
    }
    label->Visible = false;
  };
  auto lettered = [](const std::vector<std::vector<int>>& pixels) {
    return std::any_of(pixels.begin(), pixels.end(), [](const std::vector<int>& p) { return p[0] + p[1] + p[2] < 150; });
  };
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return frames > 0; })) << "no frame came";
  EXPECT_EQ(background, (std::vector<std::vector<int>>{{30, 160, 90}}));
  EXPECT_TRUE(lettered(text)) << "no dark pixel of the label's text";
  const auto xid = static_cast<xcb_window_t>(window->winId());
  EXPECT_TRUE(PumpUntil([&] { return !lettered(ScreenPixels(xid, 40, 30, 40, 12)); })) << "the label stayed";
}

// A view hidden when its window shows gets no GL surface (a player with nothing to draw loads no GL
// driver) and is not Ready; shown later, it gets one and draws.
TEST_F(QtGLWindowTest, AHiddenViewGetsItsSurfaceOnceShown) {
  view->Visible = false;
  int frames = 0;
  view->OnRender = [&](TObject*) {
    ++frames;
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  form.Show();
  Pump(200);
  EXPECT_EQ(view->GetSurface(), nullptr);
  EXPECT_FALSE(view->Ready());
  EXPECT_EQ(view->Failure(), gl::GLFailure::None);
  EXPECT_EQ(frames, 0);

  view->Visible = true;
  form.AlignControls();
  view->RequestFrame();
  host.Sync();
  ASSERT_TRUE(PumpUntil([&] { return frames > 0 && view->Ready(); })) << "no frame came";
  EXPECT_EQ(Pixel(3, 3), (std::vector<int>{0, 0, 255, 255}));
}
