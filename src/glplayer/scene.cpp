// The OpenGL player's scene: drawables, light, outline texts and the draw pass (see scene.h).
#include "glplayer/scene.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string_view>

#include "platform/core/gbk.h"
#include "platform/draw/glyph_outline.h"

namespace glplayer {
namespace {

constexpr float kPi = 3.1415927f;

using Point2 = std::array<float, 2>;
using Contours = std::vector<std::vector<Point2>>;

float SquaredLength(const Vec3& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

// glRotate turns by nothing about an axis of (almost) no length. An object directed along -Z gets
// such an axis from its direction angles, yet must turn half a turn: any axis perpendicular to Z
// does that, and for a turn of (almost) nothing the axis does not matter.
Vec3 SoundAxis(const Vec3& axis) {
  if (SquaredLength(axis) < 1e-6f) return {1, 0, 0};
  return axis;
}

float ArcCosDegrees(float c) { return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180.0f / kPi; }

// Slices, stacks and loops are the truncated integers of their float fields.
GLint Subdivisions(float value) { return static_cast<GLint>(value); }

// Draws a surface. Blended, its back faces come first and its front faces after them, so that
// the far side shows through the near side in order. Opaque, it is drawn once: a flat face with
// culling off, so that it shows from either side; a closed one (a sphere, a solid's mantle and end
// disks, whose front faces are outside) without its back faces, which the near side would hide.
enum class Surface { Flat, Closed };
template <class Shape>
void DrawSurface(bool blended, Surface surface, Shape&& shape) {
  if (blended) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    shape();
    glCullFace(GL_BACK);
    shape();
  } else if (surface == Surface::Closed) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    shape();
  } else {
    glDisable(GL_CULL_FACE);
    shape();
  }
  glDisable(GL_CULL_FACE);
}

void Translate(const Vec3& v) { glTranslatef(v[0], v[1], v[2]); }
void Translate(const std::array<float, 4>& v) { glTranslatef(v[0], v[1], v[2]); }

void RotateXYZ(float x, float y, float z) {
  glRotatef(x, 1, 0, 0);
  glRotatef(y, 0, 1, 0);
  glRotatef(z, 0, 0, 1);
}

GLUquadric* NewQuadric() {
  GLUquadric* q = gluNewQuadric();
  if (q) {
    gluQuadricDrawStyle(q, GLU_FILL);
    gluQuadricNormals(q, GLU_SMOOTH);
  }
  return q;
}

void DeleteQuadric(GLUquadric*& q) {
  if (q) gluDeleteQuadric(q);
  q = nullptr;
}

// --- Glyph geometry ---

// The winding number of the contours around `p`: the font's nonzero rule fills where it is not 0.
int WindingAt(const Contours& contours, Point2 p) {
  int winding = 0;
  for (const auto& c : contours) {
    for (size_t i = 0, n = c.size(); i < n; ++i) {
      const Point2& a = c[i];
      const Point2& b = c[(i + 1) % n];
      const float side = (b[0] - a[0]) * (p[1] - a[1]) - (p[0] - a[0]) * (b[1] - a[1]);
      if (a[1] <= p[1]) {
        if (b[1] > p[1] && side > 0) ++winding;
      } else if (b[1] <= p[1] && side < 0) {
        --winding;
      }
    }
  }
  return winding;
}

// Whether the filled side of contour `index` lies to the left of its walking direction: tested
// just beside the middle of its longest edge. (Fonts differ in which way they wind their outer
// contours, so the side is found, not assumed.)
bool FilledOnLeft(const Contours& contours, size_t index) {
  const auto& c = contours[index];
  size_t longest = 0;
  float best = -1;
  for (size_t i = 0; i < c.size(); ++i) {
    const Point2& a = c[i];
    const Point2& b = c[(i + 1) % c.size()];
    const float l = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]);
    if (l > best) best = l, longest = i;
  }
  const Point2& a = c[longest];
  const Point2& b = c[(longest + 1) % c.size()];
  const float length = std::sqrt(best);
  if (!(length > 0)) return true;
  const float step = std::min(1e-3f, length * 0.25f) / length;
  const Point2 probe{(a[0] + b[0]) / 2 - (b[1] - a[1]) * step, (a[1] + b[1]) / 2 + (b[0] - a[0]) * step};
  return WindingAt(contours, probe) != 0;
}

// The filled area of the contours under the nonzero rule, as triangles (three points each) wound
// counter-clockwise seen from +z. Empty when the tessellator gives up.
struct Tessellation {
  std::vector<Point2> triangles;
  std::deque<std::array<GLdouble, 3>> made;  // points the tessellator makes at crossings
  bool failed = false;
};

void TessVertex(void* vertex, void* data) {
  const auto* v = static_cast<const GLdouble*>(vertex);
  static_cast<Tessellation*>(data)->triangles.push_back({static_cast<float>(v[0]), static_cast<float>(v[1])});
}
void TessCombine(GLdouble coords[3], void* /*vertices*/[4], GLfloat /*weights*/[4], void** out, void* data) {
  auto& made = static_cast<Tessellation*>(data)->made;
  made.push_back({coords[0], coords[1], coords[2]});
  *out = made.back().data();
}
void TessError(GLenum, void* data) { static_cast<Tessellation*>(data)->failed = true; }
void TessBegin(GLenum, void*) {}
void TessEnd(void*) {}
// Registered only so that the tessellator hands out separate triangles (no fans or strips).
void TessEdgeFlag(GLboolean, void*) {}

std::vector<Point2> Tessellate(const Contours& contours) {
  std::vector<std::array<GLdouble, 3>> points;
  size_t total = 0;
  for (const auto& c : contours) total += c.size();
  points.reserve(total);
  Tessellation out;
  GLUtesselator* tess = gluNewTess();
  if (!tess) return {};
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&TessBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessVertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&TessEnd));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&TessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&TessError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, &out);
  for (const auto& c : contours) {
    gluTessBeginContour(tess);
    for (const Point2& p : c) {
      points.push_back({p[0], p[1], 0});
      gluTessVertex(tess, points.back().data(), points.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  if (out.failed || out.triangles.size() % 3 != 0) return {};
  return std::move(out.triangles);
}

// Compiles one glyph into `list`: the front face at z = 0 (normal +z), the back face at
// z = -depth (normal -z), the side walls along every contour edge with outward normals, each face
// wound counter-clockwise seen from outside; then the pen moves on by the advance.
void CompileGlyph(GLuint list, const draw::GlyphOutline& glyph, float depth) {
  const std::vector<Point2> triangles = Tessellate(glyph.contours);
  glNewList(list, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  glNormal3f(0, 0, 1);
  for (const Point2& p : triangles) glVertex3f(p[0], p[1], 0);
  glNormal3f(0, 0, -1);
  // In reverse order every triangle turns the other way round: counter-clockwise seen from -z.
  for (auto p = triangles.rbegin(); p != triangles.rend(); ++p) glVertex3f((*p)[0], (*p)[1], -depth);
  glEnd();
  glBegin(GL_QUADS);
  for (size_t k = 0; k < glyph.contours.size(); ++k) {
    const auto& c = glyph.contours[k];
    const bool outsideOnLeft = !FilledOnLeft(glyph.contours, k);
    for (size_t i = 0; i < c.size(); ++i) {
      const Point2& a = c[i];
      const Point2& b = c[(i + 1) % c.size()];
      const float dx = b[0] - a[0], dy = b[1] - a[1];
      const float length = std::sqrt(dx * dx + dy * dy);
      if (!(length > 0)) continue;
      // (a, 0) (b, 0) (b, -depth) (a, -depth) is counter-clockwise seen from the edge's left.
      if (outsideOnLeft) {
        glNormal3f(-dy / length, dx / length, 0);
        glVertex3f(a[0], a[1], 0);
        glVertex3f(b[0], b[1], 0);
        glVertex3f(b[0], b[1], -depth);
        glVertex3f(a[0], a[1], -depth);
      } else {
        glNormal3f(dy / length, -dx / length, 0);
        glVertex3f(a[0], a[1], 0);
        glVertex3f(a[0], a[1], -depth);
        glVertex3f(b[0], b[1], -depth);
        glVertex3f(b[0], b[1], 0);
      }
    }
  }
  glEnd();
  glTranslatef(glyph.advance, 0, 0);
  glEndList();
}

// Takes `item` out of `list` (the later items' indices follow) and frees it.
template <class T>
void FreeFrom(std::vector<T*>& list, T* item) {
  if (!item) return;
  auto at = std::find(list.begin(), list.end(), item);
  if (at != list.end()) {
    for (at = list.erase(at); at != list.end(); ++at) (*at)->listIndex = static_cast<int>(at - list.begin());
  }
  delete item;
}

template <class T>
void Append(std::vector<T*>& list, T* item) {
  if (!item) return;
  list.push_back(item);
  item->listIndex = static_cast<int>(list.size()) - 1;
}

}  // namespace

// --- TOGLObject ---

TOGLObject::TOGLObject(OGLKind k, const float* xyz, int count) : kind(k) {
  const int given = xyz ? std::clamp(count, 0, kMaxVertices) : 0;
  int used = 1;  // a sphere's centre, a frustum's or disk's base centre
  if (kind == okLine) used = 2;
  if (kind == okPolygon) used = given;
  vertices.assign(static_cast<size_t>(used), {0, 0, 0, 1});
  for (int i = 0; i < std::min(used, given); ++i) vertices[i] = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2], 1};
  vertexCount = used;
  if (kind == okSphere || kind == okFrustum) sideQuadric = NewQuadric();
  if (kind == okFrustum) topQuadric = NewQuadric();
  if (kind == okFrustum || kind == okDisk) baseQuadric = NewQuadric();
}

TOGLObject::~TOGLObject() {
  DeleteQuadric(sideQuadric);
  DeleteQuadric(topQuadric);
  DeleteQuadric(baseQuadric);
}

void TOGLObject::SetMaterial() {
  face = (kind == okSphere || kind == okFrustum) ? GL_FRONT : GL_FRONT_AND_BACK;
  const GLfloat grey[] = {0.9f, 0.9f, 0.9f, 1}, none[] = {0, 0, 0, 1};
  glMaterialfv(face, GL_AMBIENT, grey);
  glMaterialfv(face, GL_DIFFUSE, grey);
  glMaterialfv(face, GL_SPECULAR, grey);
  glMaterialf(face, GL_SHININESS, 50);
  glMaterialfv(face, GL_EMISSION, none);
  glColorMaterial(face, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glShadeModel(GL_SMOOTH);
}

void TOGLObject::SetShape(OGLKind k, double height, double radius, double radius2, double /*extra*/,
                          double subdivisions) {
  loops = 20;
  dirAxis = {0, 0, 0};
  switch (k) {
    case okFrustum:
      shapeHeight = static_cast<float>(height);
      baseRadius = static_cast<float>(radius);
      topRadius = static_cast<float>(radius2);
      slices = stacks = static_cast<float>(subdivisions);
      break;
    case okSphere:
      sphereRadius = static_cast<float>(radius);
      slices = stacks = static_cast<float>(subdivisions);
      break;
    case okDisk:
      // A ring is drawn inside its circle; a circle smaller than the ring's width is a full disk.
      innerRadius = std::max(0.0f, static_cast<float>(radius2));
      outerRadius = static_cast<float>(radius);
      slices = stacks = static_cast<float>(subdivisions);
      break;
    default:
      break;
  }
}

void TOGLObject::SetDirection(float alpha, float beta, float angle) {
  dirAlpha = alpha;
  dirBeta = beta;
  dirAngle = angle;
  dirAxis = {std::cos(beta * kPi / 180), -std::cos(alpha * kPi / 180), 0};
}

bool TOGLObject::SetDirectionOf(float dx, float dy, float dz) {
  const float squared = dx * dx + dy * dy + dz * dz;
  if (!(squared > 0.00001f)) return false;
  const float length = std::sqrt(squared);
  SetDirection(ArcCosDegrees(dx / length), ArcCosDegrees(dy / length), ArcCosDegrees(dz / length));
  return true;
}

void TOGLObject::Colour() const {
  const Vec3& c = useAltColor ? altColor : color;
  glColor3f(c[0], c[1], c[2]);
}

void TOGLObject::OwnRotations() const { RotateXYZ(ownAngle[0], ownAngle[1], ownAngle[2]); }

void TOGLObject::Orient(float angle) const {
  const Vec3 axis = SoundAxis(dirAxis);
  glRotatef(angle, axis[0], axis[1], axis[2]);
}

void TOGLObject::Draw() {
  if (!visible) return;
  glPushMatrix();
  glScalef(scaleXYZ[0], scaleXYZ[1], scaleXYZ[2]);
  RotateXYZ(angleX, angleY, angleZ);
  DrawPlaced();
  glPopMatrix();
}

void TOGLObject::DrawPlaced() {
  if (ready != 1) return;
  // Every block starts from the spin and ends where it began.
  auto begin = [this] {
    glPushMatrix();
    glRotatef(spinAngle, spinAxis[0], spinAxis[1], spinAxis[2]);
  };
  switch (kind) {
    case okLine:
      begin();
      glDisable(GL_CULL_FACE);
      Colour();
      glLineWidth(size);
      Translate(offset);
      glEnable(GL_LINE_STIPPLE);
      glLineStipple(stippleFactor, stipplePattern);
      OwnRotations();
      DrawShape();
      glPopMatrix();
      break;
    case okPolygon:
      begin();
      glDisable(GL_CULL_FACE);
      Colour();
      glPolygonMode(face, polygonMode);
      Translate(offset);
      OwnRotations();
      DrawShape();
      glPopMatrix();
      break;
    case okDisk:
      begin();
      glDisable(GL_CULL_FACE);
      Colour();
      Translate(vertices[0]);
      OwnRotations();
      Orient(-dirAngle);
      DrawShape();
      glPopMatrix();
      break;
    case okSphere:
      begin();
      Colour();
      Translate(vertices[0]);
      OwnRotations();
      Orient(dirAngle);
      DrawShape();
      glPopMatrix();
      break;
    case okFrustum: {
      const GLint n = Subdivisions(slices);
      // One part: from the base centre `along` the axis, turned by `turn`.
      auto part = [&](float along, float turn, auto&& shape) {
        begin();
        Colour();
        Translate(vertices[0]);
        OwnRotations();
        if (along != 0) {
          const float toRadians = 3.1416f / 180;
          glTranslatef(std::cos(dirAlpha * toRadians) * along, std::cos(dirBeta * toRadians) * along,
                       std::cos(dirAngle * toRadians) * along);
        }
        Orient(turn);
        DrawSurface(blended, Surface::Closed, shape);
        glPopMatrix();
      };
      // The mantle is straight along the axis, so one stack lights and covers it as well as many;
      // the end disks are flat, so one loop does. The base disk faces away from the axis.
      part(0, -dirAngle, [&] { gluCylinder(sideQuadric, baseRadius, topRadius, shapeHeight, n, 1); });
      part(shapeHeight, -dirAngle, [&] { gluDisk(topQuadric, 0, topRadius, n, 1); });
      part(0, 180 - dirAngle, [&] { gluDisk(baseQuadric, 0, baseRadius, n, 1); });
      break;
    }
  }
}

void TOGLObject::DrawShape() {
  if (!visible) return;
  switch (kind) {
    case okLine:
      glBegin(GL_LINES);
      glVertex3f(vertices[0][0], vertices[0][1], vertices[0][2]);
      glVertex3f(vertices[1][0], vertices[1][1], vertices[1][2]);
      glEnd();
      break;
    case okPolygon: {
      // A face without a normal (a degenerate plane) must not light as NaN: it faces the viewer.
      const Vec3 n = SquaredLength(normal) > 1e-12f ? normal : Vec3{0, 0, 1};
      const size_t count = std::min(vertices.size(), static_cast<size_t>(std::max(vertexCount, 0)));
      DrawSurface(blended, Surface::Flat, [&] {
        glBegin(GL_POLYGON);
        for (size_t i = 0; i < count; ++i) {
          glNormal3f(n[0], n[1], n[2]);
          glVertex3f(vertices[i][0], vertices[i][1], vertices[i][2]);
        }
        glEnd();
      });
      break;
    }
    case okSphere:
      DrawSurface(blended, Surface::Closed,
                  [&] { gluSphere(sideQuadric, sphereRadius, Subdivisions(slices), Subdivisions(stacks)); });
      break;
    case okDisk:
      gluDisk(baseQuadric, innerRadius, outerRadius, Subdivisions(slices), 1);
      break;
    case okFrustum:  // DrawPlaced draws its three parts
      break;
  }
}

// --- TLight ---

TLight::TLight(int n) : lightId(GL_LIGHT0 + static_cast<GLenum>(std::clamp(n, 0, 7))) {}

void TLight::Apply() {
  glLightfv(lightId, GL_AMBIENT, lightAmbient.data());
  glLightfv(lightId, GL_DIFFUSE, lightDiffuse.data());
  glLightfv(lightId, GL_SPECULAR, lightSpecular.data());
  glLightfv(lightId, GL_POSITION, lightPosition.data());
  glLightf(lightId, GL_CONSTANT_ATTENUATION, attenuation[0]);
  glLightf(lightId, GL_LINEAR_ATTENUATION, attenuation[1]);
  glLightf(lightId, GL_QUADRATIC_ATTENUATION, attenuation[2]);
  glEnable(GL_LIGHTING);
}

void TLight::Enable() { glEnable(lightId); }
void TLight::Disable() { glDisable(lightId); }

// --- TOTexts ---

TOTexts::TOTexts(const draw::TFont& font, draw::TColor color, int size) {
  const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1}, white[] = {1, 1, 1, 1}, none[] = {0, 0, 0, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glShadeModel(GL_SMOOTH);
  SetFont(font, color, size);
}

TOTexts::~TOTexts() { FreeGlyphs(); }

void TOTexts::SetFont(const draw::TFont& font, draw::TColor color, int size) {
  // The outlines depend on the face and style only; glyphs made in another face are made again.
  if (font.Name != font_.Name || font.Style != font_.Style) FreeGlyphs();
  font_ = font;
  const float scale = static_cast<float>(size) * 0.2f;
  SetGlyphScale(scale, scale, scale);
  textColor = {draw::GetRValue(color) / 255.0f, draw::GetGValue(color) / 255.0f, draw::GetBValue(color) / 255.0f};
}

void TOTexts::Draw() {
  if (!visible) return;
  glPushMatrix();
  RotateXYZ(viewAngle[0], viewAngle[1], viewAngle[2]);
  DrawText();
  glPopMatrix();
}

void TOTexts::DrawText() {
  glColor3f(textColor[0], textColor[1], textColor[2]);
  glPushMatrix();
  glScalef(viewScale[0], viewScale[1], viewScale[2]);
  Translate(textPos);
  glScalef(glyphScale[0], glyphScale[1], glyphScale[2]);
  RotateXYZ(textAngle[0], textAngle[1], textAngle[2]);
  for (std::string_view character : core::GbkCharacters(textValue)) {
    const GLuint list = GlyphList(std::string(character));
    if (list) glCallList(list);
  }
  glPopMatrix();
}

GLuint TOTexts::GlyphList(const std::string& character) {
  for (const Glyph& g : glyphs_)
    if (g.character == character) return g.list;
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  CompileGlyph(list, draw::GlyphOutlineOf(font_, character), kExtrusion);
  glyphs_.push_back({character, list});
  return list;
}

void TOTexts::FreeGlyphs() {
  for (const Glyph& g : glyphs_) glDeleteLists(g.list, 1);
  glyphs_.clear();
}

// --- TSence ---

TSence::TSence(float w, float h) : width(w), height(h) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
  ApplyLightModel();
  Resize(w, h);
  glLoadIdentity();
  glDepthFunc(GL_LEQUAL);
  glShadeModel(GL_FLAT);
  glEnable(GL_AUTO_NORMAL);
  glEnable(GL_NORMALIZE);
  // Blending by colour: a blended pixel is the face's colour plus what lies behind times
  // (1 - the face's colour).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}

TSence::~TSence() = default;

void TSence::Resize(float w, float h) {
  // A collapsed view still gets a projection (no division by 0, no empty volume).
  width = w >= 1 ? w : 1;
  height = h >= 1 ? h : 1;
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-width / unitPixels, width / unitPixels, -height / unitPixels, height / unitPixels, zNear, zFar);
  glMatrixMode(GL_MODELVIEW);
}

void TSence::ApplyLightModel() { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLight.data()); }

void TSence::SetLocalViewer(int flag) { glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, flag); }

void TSence::ApplyView() {
  const Vec3 shift{viewShift[0] - shiftApplied[0], viewShift[1] - shiftApplied[1], viewShift[2] - shiftApplied[2]};
  if (shift[0] != 0 || shift[1] != 0 || shift[2] != 0) {
    glTranslated(shift[0], shift[1], shift[2]);
    shiftApplied = viewShift;
  }
  for (int axis = 0; axis < 3; ++axis) {
    const float turn = viewTurn[axis] - turnApplied[axis];
    if (turn != 0) {
      glRotated(turn, axis == 0, axis == 1, axis == 2);
      turnApplied[axis] = viewTurn[axis];
    }
  }
  for (float& s : viewScale)
    if (s == 0) s = 1;
  bool scaled = false;
  for (int axis = 0; axis < 3; ++axis) scaled = scaled || (viewScale[axis] != 1 && viewScale[axis] != scaleApplied[axis]);
  if (scaled) {
    // The draw pass scales every object by viewScale itself; here only the difference to what was
    // applied goes into the view (from the initial 1 to the player's 2: a factor of 1).
    glScaled(viewScale[0] - scaleApplied[0], viewScale[1] - scaleApplied[1], viewScale[2] - scaleApplied[2]);
    scaleApplied = viewScale;
  }
}

void TSence::AddObject(TOGLObject* object) {
  if (object) object->blended = false;
  Append(objectList, object);
}

void TSence::AddBlendObject(TOGLObject* object) {
  if (object) object->blended = true;
  Append(blendList, object);
}

void TSence::AddText(TOTexts* text) { Append(textList, text); }
void TSence::AddLight(TLight* light) { Append(lightList, light); }

void TSence::FreeObject(TOGLObject* object) { FreeFrom(objectList, object); }
void TSence::FreeBlendObject(TOGLObject* object) { FreeFrom(blendList, object); }
void TSence::FreeText(TOTexts* text) { FreeFrom(textList, text); }
void TSence::FreeLight(TLight* light) { FreeFrom(lightList, light); }

void TSence::ClearLists() {
  objectList.clear();
  textList.clear();
  blendList.clear();
}

void TSence::DrawAll() {
  glEnable(GL_POLYGON_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);
  auto drawObjects = [this](const std::vector<TOGLObject*>& list) {
    for (TOGLObject* o : list) {
      o->scaleXYZ = viewScale;
      o->angleX = viewAngle[0];
      o->angleY = viewAngle[1];
      o->angleZ = viewAngle[2];
      o->Draw();
    }
  };
  glDepthMask(GL_TRUE);
  drawObjects(objectList);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  drawObjects(blendList);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (TOTexts* t : textList) {
    t->viewScale = viewScale;
    t->viewAngle = viewAngle;
    t->Draw();
  }
  for (TLight* light : lightList) {
    if (light->switchedOff)
      light->Disable();
    else
      light->Enable();
  }
}

void TSence::Render() {
  glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawAll();
  glFlush();
}

}  // namespace glplayer
