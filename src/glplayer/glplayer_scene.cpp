// The OpenGL player's scene from the model: its making at the first frame, the two builds
// (半透明式 and 遮挡式), their removal, and the update that carries the model's changes into the
// built objects and labels.
#include <cmath>
#include <exception>

#include "glplayer/glplayer_form.h"
#include "model/lookup.h"
#include "platform/forms/application.h"

namespace glplayer {

namespace {

constexpr float kScale = 1.5f;          // model units to scene units
constexpr float kPointRadius = 0.25f;   // a point's sphere
constexpr float kLineRadius = 0.06f;    // a line drawn as a cylinder; a ring's width
constexpr float kLineWidth = 0.3f;      // a styled line's width
constexpr double kSubdivisions = 25;    // every quadric's slices and stacks
constexpr draw::TColor kLabelColor = 8;  // near black: red 8, green 0, blue 0

using Engine = model::Engine;

Vec3 Scaled(float x, float y, float z) { return {x * kScale, y * kScale, z * kScale}; }

float Distance(const Vec3& a, const Vec3& b) {
  const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vec3 OwnColour(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

// Spheres and solids: their own colour, or the settings' solid colour when theirs is black.
Vec3 SolidColour(int r, int g, int b, const float* solid) {
  if (r == 0 && g == 0 && b == 0) return {solid[0], solid[1], solid[2]};
  return OwnColour(r, g, b);
}

uint16_t Stipple(int lineForm, uint16_t current) {
  switch (lineForm) {
    case model::lfSolid: return 0xFFFF;
    case model::lfDot: return 0x8888;
    case model::lfDash: return 0xFF;
    case model::lfDashDot: return 0x88FF;
    case model::lfDashDotDot: return 0x93FC;
    default: return current;
  }
}

uint8_t Shown(int visible, int defined) { return visible == 1 && defined == 1 ? 1 : 0; }
uint8_t LabelShown(int visible, int defined, int labelShown) {
  return visible == 1 && defined == 1 && labelShown == 1 ? 1 : 0;
}

void SetVertex(TOGLObject& o, size_t i, const Vec3& v) {
  if (o.vertices.size() <= i) o.vertices.resize(i + 1, {0, 0, 0, 1});
  o.vertices[i] = {v[0], v[1], v[2], 1};
}

// The coordinates of the named point, scaled; (0, 0, 0) when there is none.
Vec3 PointAt(const Engine& e, const std::string& name) {
  const int i = model::FindDot(e, name);
  if (i < 0) return {};
  const Engine::dot& d = *e.dotPool[static_cast<size_t>(i)];
  return Scaled(d.x, d.y, d.z);
}

// ---- what each kind's object holds, at the build and at every update ----------------------------

void PlacePoint(TOGLObject& o, const Engine::dot& d) {
  SetVertex(o, 0, Scaled(d.x, d.y, d.z));
  o.visible = Shown(d.visible, d.defined);
  o.color = OwnColour(d.colorR, d.colorG, d.colorB);
}

void PlaceLine(TOGLObject& o, const Engine::line& l) {
  const Vec3 a = Scaled(l.x1, l.y1, l.z1), b = Scaled(l.x2, l.y2, l.z2);
  SetVertex(o, 0, a);
  SetVertex(o, 1, b);
  o.visible = Shown(l.visible, l.defined);
  o.color = OwnColour(l.colorR, l.colorG, l.colorB);
  if (o.kind == okFrustum) {
    o.SetShape(okFrustum, Distance(a, b), kLineRadius, kLineRadius, 0, kSubdivisions);
    o.SetDirectionOf(l.x2 - l.x1, l.y2 - l.y1, l.z2 - l.z1);
  } else {
    o.size = kLineWidth;
    o.stipplePattern = Stipple(l.lineForm, o.stipplePattern);
    o.stippleFactor = static_cast<int>(kLineWidth);  // 0: GL draws each bit once
  }
}

// A face follows its polygon, vertex count included (at most kMaxVertices).
void PlacePlane(TOGLObject& o, const Engine::mian& m, const Vec3& colour) {
  const int n = std::min(m.polyCount, kMaxVertices);
  o.vertices.resize(static_cast<size_t>(n), {0, 0, 0, 1});
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(3 * i);
    SetVertex(o, static_cast<size_t>(i), Scaled(m.polyXYZ[k], m.polyXYZ[k + 1], m.polyXYZ[k + 2]));
  }
  o.vertexCount = n;
  o.visible = Shown(m.visible, m.defined);
  o.color = colour;
  o.normal = {m.a, m.b, m.c};
}

// A ring follows its circle: centre, plane and radius.
void PlaceCircle(TOGLObject& o, const Engine::yuan& y) {
  SetVertex(o, 0, Scaled(y.centreX, y.centreY, y.centreZ));
  o.visible = Shown(y.visible, y.defined);
  o.color = OwnColour(y.colorR, y.colorG, y.colorB);
  const double outer = static_cast<double>(y.radius) * kScale;
  const double inner = std::max(0.0, static_cast<double>(y.radius - kLineRadius) * kScale);
  o.SetShape(okDisk, 0, outer, inner, 0, kSubdivisions);
  o.SetDirectionOf(y.a, y.b, y.c);
}

void PlaceSphere(TOGLObject& o, const Engine& e, const Engine::qiu& q, const float* solid) {
  SetVertex(o, 0, PointAt(e, q.point1Name));
  o.visible = Shown(q.visible, q.defined);
  o.SetShape(okSphere, 0, static_cast<double>(q.radius) * kScale, 0, 0, kSubdivisions);
  o.color = SolidColour(q.colorR, q.colorG, q.colorB, solid);
}

void PlaceSolid(TOGLObject& o, const Engine& e, const Engine::yuanzui& s, const float* solid) {
  const Vec3 a = PointAt(e, s.point1Name), b = PointAt(e, s.point2Name);
  SetVertex(o, 0, a);
  o.visible = Shown(s.visible, s.defined);
  const double top = s.kind == model::skCone ? 0.0 : static_cast<double>(s.radius2) * kScale;
  o.SetShape(okFrustum, Distance(a, b), static_cast<double>(s.radius1) * kScale, top, 0, kSubdivisions);
  o.color = SolidColour(s.colorR, s.colorG, s.colorB, solid);
  o.SetDirectionOf(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

void PlaceLabel(TOTexts& t, uint8_t shown, const Vec3& at) {
  t.visible = shown;
  t.textPos = at;
}

Vec3 PointLabelAt(const Engine::dot& d) {
  const Vec3 p = Scaled(d.x, d.y, d.z);
  return {p[0] + 1, p[1] + 1, p[2] + 1};
}
Vec3 LineLabelAt(const Engine::line& l) {
  const Vec3 p = Scaled((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2, (l.z1 + l.z2) / 2);
  return {p[0], p[1], p[2] + 1};
}
Vec3 CircleLabelAt(const Engine::yuan& y) { return Scaled(y.centreX, y.centreY, y.centreZ); }

template <class T>
const T* Record(const std::array<std::unique_ptr<T>, model::kTableSize>& pool, int slot) {
  const T* r = pool[static_cast<size_t>(slot)].get();
  return r != nullptr && !r->deleted ? r : nullptr;
}

}  // namespace

// ---- making the scene ---------------------------------------------------------------------------------

bool TMainForm::Initialize(int width, int height) {
  glTransparentColor[0] = glTransparentColor[1] = 0;
  glTransparentColor[2] = 1;
  glSolidColor[0] = glSolidColor[1] = 0;
  glSolidColor[2] = 1;
  try {
    glScene = std::make_unique<TSence>(static_cast<float>(width), static_cast<float>(height));
  } catch (const std::exception&) {
    glScene.reset();
  }
  if (!glScene) {
    forms::Application->MessageBox(kSceneFailed, "Error", forms::MB_OK);
    return false;
  }
  glScene->ApplyLightModel();
  glScene->SetLocalViewer(0);
  for (int i = 0; i < 3; ++i) glScene->clearColor[static_cast<size_t>(i)] = glBackColor[i];
  // The view turned once for the whole run, so that the model's z axis points up.
  glScene->viewTurn = {290, 0, 0};
  glScene->viewScale = {2, 2, 2};
  glScene->ApplyView();
  glLight = std::make_unique<TLight>(0);
  glLightLevel = 0.3f;
  glLight->lightPosition = {0, -1, -1, 0};
  glLight->lightDiffuse = {glLightLevel, glLightLevel, glLightLevel, 1};
  glLight->lightSpecular = glLight->lightDiffuse;
  glLight->Apply();  // fixed under the turned view: the light does not follow later rotations
  glScene->AddLight(glLight.get());
  glLight->Enable();  // the first frame is lit already
  return true;
}

void TMainForm::CreatViewModel() { Build(true); }
void TMainForm::CreatNotTou() { Build(false); }

// Walks the model's kinds in order, each over its ordinary slots, making one scene object per
// drawable object and a text per label of points, lines and circles.
void TMainForm::Build(bool translucent) {
  if (!glScene || !GLView1->MakeCurrent()) return;
  Delete_Object();
  auto add = [this](TOGLObject* o, bool blended) {
    o->SetMaterial();
    if (blended) {
      glBlendObjects.push_back(o);
      glScene->AddBlendObject(o);
    } else {
      glObjects.push_back(o);
      glScene->AddObject(o);
    }
  };
  auto label = [this](const std::string& text, int size, model::FontStyles style, const std::string& face) {
    draw::TFont font;
    font.Name = face;
    font.Size = size;
    font.Style = style;
    auto* t = new TOTexts(font, kLabelColor, size);
    t->textValue = text;
    glTexts.push_back(t);
    glScene->AddText(t);
    return t;
  };
  const float origin[3] = {0, 0, 0};

  for (int i = 0; i < dotCount; ++i) {
    const dot* d = Record(dotPool, i);
    if (d == nullptr) continue;
    auto* o = new TOGLObject(okSphere, origin, 1);
    o->name = d->name;
    o->SetShape(okSphere, 0, kPointRadius, 0, 0, kSubdivisions);
    PlacePoint(*o, *d);
    add(o, false);
    TOTexts* t = label(d->labelText, d->labelFontSize, d->labelFontStyle, d->labelFontName);
    PlaceLabel(*t, LabelShown(d->visible, d->defined, d->labelShown), PointLabelAt(*d));
    built.push_back({model::otPoint, i, o, t});
  }
  for (int i = 0; i < lineCount; ++i) {
    const line* l = Record(linePool, i);
    if (l == nullptr) continue;
    auto* o = new TOGLObject(l->lineForm == model::lfAuto ? okFrustum : okLine, origin, 1);
    o->name = l->name;
    if (o->kind == okLine) o->SetShape(okLine, 0, 0, 0, 0, kSubdivisions);
    PlaceLine(*o, *l);
    add(o, false);
    TOTexts* t = label(l->labelText, l->labelFontSize, l->labelFontStyle, l->labelFontName);
    PlaceLabel(*t, LabelShown(l->visible, l->defined, l->labelShown), LineLabelAt(*l));
    built.push_back({model::otLine, i, o, t});
  }
  for (int i = 0; i < mianCount; ++i) {
    const mian* m = Record(mianPool, i);
    if (m == nullptr || m->polyCount <= 0 || (m->filled != 0 && m->filled != 1)) continue;
    auto* o = new TOGLObject(okPolygon, origin, 1);
    o->name = m->name;
    o->SetShape(okPolygon, 0, 0, 0, 0, kSubdivisions);
    const bool open = m->filled == 0;
    PlacePlane(*o, *m, open ? Vec3{glTransparentColor[0], glTransparentColor[1], glTransparentColor[2]}
                            : OwnColour(m->colorR, m->colorG, m->colorB));
    add(o, open);
    built.push_back({model::otPlane, i, o, nullptr});
  }
  for (int i = 0; i < yuanCount; ++i) {
    const yuan* y = Record(yuanPool, i);
    if (y == nullptr) continue;
    auto* o = new TOGLObject(okDisk, origin, 1);
    o->name = y->name;
    PlaceCircle(*o, *y);
    add(o, false);
    TOTexts* t = label(y->labelText, y->labelFontSize, y->labelFontStyle, y->labelFontName);
    PlaceLabel(*t, LabelShown(y->visible, y->defined, y->labelShown), CircleLabelAt(*y));
    built.push_back({model::otCircle, i, o, t});
  }
  for (int i = 0; i < qiuCount; ++i) {
    const qiu* q = Record(qiuPool, i);
    if (q == nullptr) continue;
    auto* o = new TOGLObject(okSphere, origin, 1);
    o->name = q->name;
    PlaceSphere(*o, *this, *q, glSolidColor);
    add(o, translucent);
    built.push_back({model::otSphere, i, o, nullptr});
  }
  for (int i = 0; i < yuanzuiCount; ++i) {
    const yuanzui* s = Record(yuanzuiPool, i);
    if (s == nullptr) continue;
    auto* o = new TOGLObject(okFrustum, origin, 1);
    o->name = s->name;
    PlaceSolid(*o, *this, *s, glSolidColor);
    add(o, translucent);
    built.push_back({model::otSolid, i, o, nullptr});
  }
  ReDraw();
}

// Every object and text of the last build goes, with its GL lists; the light stays.
void TMainForm::Delete_Object() {
  if (!glScene) return;
  for (TOGLObject* o : glObjects) glScene->FreeObject(o);
  glObjects.clear();
  for (TOGLObject* o : glBlendObjects) glScene->FreeBlendObject(o);
  glBlendObjects.clear();
  for (TOTexts* t : glTexts) glScene->FreeText(t);
  glTexts.clear();
  glScene->ClearLists();
  built.clear();
}

// ---- the update -------------------------------------------------------------------------------------------

// Each built object follows the model object of its slot (its label with it), then a frame.
void TMainForm::DataUpdate() {
  if (!glScene) return;
  const Vec3 transparent{glTransparentColor[0], glTransparentColor[1], glTransparentColor[2]};
  for (const BuiltObject& b : built) {
    TOGLObject& o = *b.object;
    switch (b.type) {
      case model::otPoint:
        if (const dot* d = Record(dotPool, b.slot)) {
          PlacePoint(o, *d);
          PlaceLabel(*b.label, LabelShown(d->visible, d->defined, d->labelShown), PointLabelAt(*d));
        }
        break;
      case model::otLine:
        if (const line* l = Record(linePool, b.slot)) {
          PlaceLine(o, *l);
          PlaceLabel(*b.label, LabelShown(l->visible, l->defined, l->labelShown), LineLabelAt(*l));
        }
        break;
      case model::otPlane:
        if (const mian* m = Record(mianPool, b.slot))
          PlacePlane(o, *m, o.blended ? transparent : OwnColour(m->colorR, m->colorG, m->colorB));
        break;
      case model::otCircle:
        if (const yuan* y = Record(yuanPool, b.slot)) {
          PlaceCircle(o, *y);
          PlaceLabel(*b.label, LabelShown(y->visible, y->defined, y->labelShown), CircleLabelAt(*y));
        }
        break;
      case model::otSphere:
        if (const qiu* q = Record(qiuPool, b.slot)) PlaceSphere(o, *this, *q, glSolidColor);
        break;
      case model::otSolid:
        if (const yuanzui* s = Record(yuanzuiPool, b.slot)) PlaceSolid(o, *this, *s, glSolidColor);
        break;
      default:
        break;
    }
  }
  ReDraw();
}

// ---- the frame ---------------------------------------------------------------------------------------------

// One frame: the scene is made at the first (the context exists from then on), follows the view's
// size, clears to the background and draws. "Loading" goes once a frame shows.
void TMainForm::RenderFrame() {
  if (!sceneTried_) {
    sceneTried_ = true;
    if (!documentLoaded || !Initialize(GLView1->DeviceWidth(), GLView1->DeviceHeight())) return;
    CreatViewModel();
  }
  if (!glScene) return;
  const float w = static_cast<float>(GLView1->DeviceWidth()), h = static_cast<float>(GLView1->DeviceHeight());
  if (w != glScene->width || h != glScene->height) glScene->Resize(w, h);
  for (int i = 0; i < 3; ++i) glScene->clearColor[static_cast<size_t>(i)] = glBackColor[i];
  glScene->Render();
  ++frames;
  if (Label1->Visible) Label1->Visible = false;
}

}  // namespace glplayer
