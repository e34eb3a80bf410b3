// The GL view under the test host: a real OpenGL context (Mesa's surfaceless EGL, llvmpipe) that
// draws frames into an offscreen framebuffer, frame requests served by ProcessMessages, and mouse
// input handed to the form.
#include "platform/gl/glview.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/test_host.h"

namespace {

using namespace forms;
using gl::GLFailure;
using gl::TGLView;

using Rgba = std::array<int, 4>;

// A form whose whole inside is a GL view, as a GL program's main form is.
struct GLForm {
  explicit GLForm(int width = 64, int height = 48) : form(nullptr), view(new TGLView(&form)) {
    view->SetParent(&form);
    view->Align = alClient;
    form.Resize(width, height);
  }
  // One pixel of the last frame.
  Rgba Pixel(int x, int y) {
    std::vector<uint8_t> p = view->ReadPixels(x, y, 1, 1);
    if (p.size() != 4) return {-1, -1, -1, -1};
    return {p[0], p[1], p[2], p[3]};
  }
  TForm form;
  TGLView* view;
};

void ExpectNear(const Rgba& got, const Rgba& want, int tolerance, const std::string& where) {
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(got[i], want[i], tolerance) << where << ", channel " << i;
}

// A projection where x and y run from -1 to 1 across the view, the viewport the whole view.
void PlainProjection(TGLView& view) {
  glViewport(0, 0, view.DeviceWidth(), view.DeviceHeight());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// One white directional light shining along -z, tilted by `tilt` towards -y (N.L = cos tilt for
// a face looking at the viewer), a red diffuse material and no ambient light.
void RedMaterialLitFromTheFront(float y, float z) {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  const GLfloat none[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1}, red[] = {1, 0, 0, 1};
  const GLfloat direction[] = {0, y, z, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
}

TEST(GLViewTest, HeadlessContextIsACompatibilityProfileReadyAtOnce) {
  testhost::TestHost host;
  GLForm f;
  EXPECT_TRUE(f.view->Ready());
  EXPECT_EQ(f.view->Failure(), GLFailure::None);
  std::string version, renderer;
  int depthBits = 0;
  f.view->OnRender = [&](TObject*) {
    version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  };
  f.view->RequestFrame();
  host.ProcessMessages();
  EXPECT_NE(version.find("Compatibility Profile"), std::string::npos) << version;
  EXPECT_NE(renderer.find("llvmpipe"), std::string::npos) << renderer;
  EXPECT_GE(depthBits, 24);
}

// What a frame draws, and the pixels that must come out (top-left origin, rows from the top).
struct FrameCase {
  const char* name;
  std::function<void(TGLView&)> draw;
  std::vector<std::pair<std::array<int, 2>, Rgba>> pixels;
  int tolerance;
};

TEST(GLViewTest, FramesGiveTheirPixels) {
  const Rgba background{51, 102, 153, 255};
  auto clear = [](TGLView& v) {
    PlainProjection(v);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  const std::vector<FrameCase> cases = {
      {"clear", clear, {{{0, 0}, background}, {{63, 47}, background}, {{31, 20}, background}}, 1},
      // The top half only: the rows come top first.
      {"top half",
       [&](TGLView& v) {
         clear(v);
         glColor3ub(255, 255, 0);
         glRectf(-1, 0, 1, 1);
       },
       {{{5, 2}, {255, 255, 0, 255}}, {{5, 45}, background}},
       0},
      // A lit quad facing the viewer: its red is the diffuse light's N.L, 0.8.
      {"lit quad",
       [&](TGLView& v) {
         clear(v);
         RedMaterialLitFromTheFront(0.6f, 0.8f);
         glBegin(GL_QUADS);
         glNormal3f(0, 0, 1);
         glVertex2f(-0.5f, -0.5f);
         glVertex2f(0.5f, -0.5f);
         glVertex2f(0.5f, 0.5f);
         glVertex2f(-0.5f, 0.5f);
         glEnd();
       },
       {{{32, 24}, {204, 0, 0, 255}}, {{2, 2}, background}},
       2},
      // A GLU sphere lit from the front: full red in the middle; at the row 15.5 pixels above it
      // (y = 0.646, 0.807 of the radius) the normal's z is 0.59.
      {"sphere",
       [&](TGLView& v) {
         clear(v);
         glEnable(GL_DEPTH_TEST);
         RedMaterialLitFromTheFront(0, 1);
         glScalef(0.75f, 1, 1);  // the view is 4:3
         GLUquadric* q = gluNewQuadric();
         gluQuadricNormals(q, GLU_SMOOTH);
         gluSphere(q, 0.8, 48, 48);
         gluDeleteQuadric(q);
       },
       {{{32, 24}, {255, 0, 0, 255}}, {{32, 8}, {150, 0, 0, 255}}, {{2, 2}, background}},
       6},
  };
  testhost::TestHost host;
  for (const FrameCase& c : cases) {
    GLForm f;
    f.view->OnRender = [&](TObject*) { c.draw(*f.view); };
    f.view->RequestFrame();
    host.ProcessMessages();
    for (const auto& [at, want] : c.pixels)
      ExpectNear(f.Pixel(at[0], at[1]), want, c.tolerance,
                 std::string(c.name) + " at " + std::to_string(at[0]) + "," + std::to_string(at[1]));
  }
}

TEST(GLViewTest, RequestsCoalesceIntoOneFramePerTurn) {
  testhost::TestHost host;
  GLForm f;
  int frames = 0;
  f.view->OnRender = [&](TObject*) { ++frames; };
  host.ProcessMessages();
  EXPECT_EQ(frames, 0) << "no frame without a request";
  for (int i = 0; i < 3; ++i) f.view->RequestFrame();
  EXPECT_EQ(frames, 0) << "a request waits for the event loop";
  host.ProcessMessages();
  EXPECT_EQ(frames, 1);
  host.ProcessMessages();
  EXPECT_EQ(frames, 1);
  // A frame that asks for the next one (an animation) gets it at the next turn, not at once.
  f.view->OnRender = [&](TObject*) {
    if (++frames < 4) f.view->RequestFrame();
  };
  f.view->RequestFrame();
  host.ProcessMessages();
  EXPECT_EQ(frames, 2);
  f.view->RenderPendingFrame();
  EXPECT_EQ(frames, 3);
  host.ProcessMessages();
  host.ProcessMessages();
  EXPECT_EQ(frames, 4);
}

// A timer's tick that asks for a frame gets it in the same turn, after the tick.
TEST(GLViewTest, TimerTickAndItsFrameShareATurn) {
  testhost::TestHost host;
  GLForm f;
  std::vector<std::string> log;
  auto* timer = new TTimer(&f.form);
  timer->SetInterval(50);
  timer->OnTimer = [&](TObject*) {
    log.push_back("tick");
    f.view->RequestFrame();
  };
  f.view->OnRender = [&](TObject*) { log.push_back("frame"); };
  host.ProcessMessages();
  host.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "frame", "tick", "frame"}));
}

TEST(GLViewTest, SizeFollowsTheControlAndNeverDropsToZero) {
  testhost::TestHost host;
  GLForm f(0, 0);
  EXPECT_EQ(f.view->Width, 0);
  EXPECT_EQ(f.view->DeviceWidth(), 1);
  EXPECT_EQ(f.view->DeviceHeight(), 1);
  GLint viewport[4] = {};
  f.view->OnRender = [&](TObject*) {
    glViewport(0, 0, f.view->DeviceWidth(), f.view->DeviceHeight());
    glGetIntegerv(GL_VIEWPORT, viewport);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  f.view->RequestFrame();
  host.ProcessMessages();
  EXPECT_EQ(viewport[2], 1);
  EXPECT_EQ(viewport[3], 1);
  ExpectNear(f.Pixel(0, 0), {0, 255, 0, 255}, 0, "1 x 1 frame");

  // The form grows: the next frame has the new size; the last one stays readable until then.
  f.form.Resize(40, 30);
  EXPECT_EQ(f.view->DeviceWidth(), 40);
  EXPECT_EQ(f.view->DeviceHeight(), 30);
  EXPECT_TRUE(f.view->ReadPixels(39, 29, 1, 1).empty()) << "not drawn at that size yet";
  f.view->RequestFrame();
  host.ProcessMessages();
  EXPECT_EQ(viewport[2], 40);
  EXPECT_EQ(viewport[3], 30);
  ExpectNear(f.Pixel(39, 29), {0, 255, 0, 255}, 0, "corner of the grown frame");
  EXPECT_EQ(f.view->ReadPixels(0, 0, 40, 30).size(), 40u * 30u * 4u);
  for (auto [x, y, w, h] : std::vector<std::array<int, 4>>{{40, 0, 1, 1}, {0, 30, 1, 1}, {-1, 0, 2, 1}, {0, 0, 0, 1}})
    EXPECT_TRUE(f.view->ReadPixels(x, y, w, h).empty()) << x << "," << y << " " << w << "x" << h;
}

TEST(GLViewTest, DisplayListsMadeOutsideAFrameDrawInTheNext) {
  testhost::TestHost host;
  GLForm f;
  ASSERT_TRUE(f.view->MakeCurrent());
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3ub(0, 0, 255);
  glRectf(-1, -1, 1, 1);
  glEndList();
  f.view->DoneCurrent();
  bool known = false;
  f.view->OnRender = [&](TObject*) {
    PlainProjection(*f.view);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    known = glIsList(list);
    glCallList(list);
  };
  f.view->RequestFrame();
  host.ProcessMessages();
  EXPECT_TRUE(known);
  ExpectNear(f.Pixel(10, 10), {0, 0, 255, 255}, 0, "the list's rectangle");
  // Freed outside a frame as well.
  ASSERT_TRUE(f.view->MakeCurrent());
  glDeleteLists(list, 1);
  EXPECT_FALSE(glIsList(list));
  f.view->DoneCurrent();
}

// Each view draws into its own framebuffer with its own context, in one turn.
TEST(GLViewTest, ViewsKeepTheirOwnFrames) {
  testhost::TestHost host;
  GLForm a, b;
  auto clearTo = [](TGLView& v, float r, float g) {
    v.OnRender = [&v, r, g](TObject*) {
      glViewport(0, 0, v.DeviceWidth(), v.DeviceHeight());
      glClearColor(r, g, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    };
    v.RequestFrame();
  };
  clearTo(*a.view, 1, 0);
  clearTo(*b.view, 0, 1);
  host.ProcessMessages();
  ExpectNear(a.Pixel(3, 3), {255, 0, 0, 255}, 0, "first view");
  ExpectNear(b.Pixel(3, 3), {0, 255, 0, 255}, 0, "second view");
}

// A frame's handler that deletes another view with a frame waiting: that view draws nothing.
TEST(GLViewTest, ViewDeletedByAnotherFrameIsSkipped) {
  testhost::TestHost host;
  GLForm a;
  auto* b = new TGLView(&a.form);
  int bFrames = 0;
  b->OnRender = [&](TObject*) { ++bFrames; };
  a.view->OnRender = [&](TObject*) { delete b; };
  a.view->RequestFrame();
  b->RequestFrame();
  host.ProcessMessages();
  EXPECT_EQ(bFrames, 0);
}

// The view takes no mouse input of its own: the form gets it, in its own client coordinates.
TEST(GLViewTest, MouseInputGoesToTheFormAtTheFormsPoint) {
  testhost::TestHost host;
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 20, 100, 100);
  auto* view = new TGLView(&form);
  view->SetParent(panel);
  view->SetBounds(3, 4, 50, 50);
  std::vector<std::string> log;
  auto at = [&](const char* what, TObject* sender, int x, int y) {
    log.push_back(std::string(what) + (sender == &form ? " form " : " other ") + std::to_string(x) + "," +
                  std::to_string(y));
  };
  form.OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    EXPECT_EQ(b, mbRight);
    EXPECT_EQ(sh, ssShift | ssRight);
    at("down", s, x, y);
  };
  form.OnMouseMove = [&](TObject* s, TShiftState, int x, int y) { at("move", s, x, y); };
  form.OnMouseUp = [&](TObject* s, TMouseButton, TShiftState, int x, int y) { at("up", s, x, y); };
  form.OnClick = [&](TObject* s) { at("click", s, 0, 0); };
  form.OnDblClick = [&](TObject* s) { at("dblclick", s, 0, 0); };
  view->MouseDown(mbRight, ssShift | ssRight, 1, 2);
  view->MouseMove(0, 5, 6);
  view->MouseUp(mbRight, 0, 7, 8);
  view->Click();
  view->DblClick();
  EXPECT_EQ(log, (std::vector<std::string>{"down form 14,26", "move form 18,30", "up form 20,32", "click form 0,0",
                                           "dblclick form 0,0"}));
  // A disabled view passes nothing on.
  log.clear();
  view->Enabled = false;
  view->MouseDown(mbLeft, 0, 1, 1);
  view->Click();
  EXPECT_TRUE(log.empty());
}

// Under no host with surfaces (the silent host) the view waits for one: not ready, yet no failure,
// and every call is harmless.
TEST(GLViewTest, ViewWithoutASurfaceWaitsForOne) {
  TForm form(nullptr);
  TGLView view(&form);
  view.SetBounds(0, 0, 0, 20);
  int frames = 0;
  view.OnRender = [&](TObject*) { ++frames; };
  EXPECT_FALSE(view.Ready());
  EXPECT_EQ(view.Failure(), GLFailure::None);
  EXPECT_FALSE(view.MakeCurrent());
  view.RequestFrame();
  view.RenderPendingFrame();
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(view.ReadPixels(0, 0, 1, 1).empty());
  EXPECT_EQ(view.DeviceWidth(), 1);
  EXPECT_EQ(view.DeviceHeight(), 20);
}

}  // namespace
