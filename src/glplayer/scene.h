// The OpenGL player's scene: the drawables of a courseware's figure (lines, faces, spheres,
// cylinders, cones and frustums, rings), its light and its label texts, drawn with fixed-function
// OpenGL and GLU quadrics in an orthographic view that the user turns and zooms.
//
// Every call runs on the user-interface thread with the GL view's context current. The scene
// owns nothing in its lists: the builder that makes objects and texts frees them.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/types.h"

namespace glplayer {

enum OGLKind : uint8_t {
  okLine = 1,
  okPolygon = 2,
  okSphere = 3,
  okFrustum = 4,  // cylinder, cone or frustum: two radii (the second may be 0) and two end disks
  okDisk = 6,
};

// A face holds at most this many vertices; further ones are dropped.
inline constexpr int kMaxVertices = 100;

using Vec3 = std::array<float, 3>;

// One drawable.
class TOGLObject {
 public:
  // `xyz` holds `count` points (x, y, z): a line takes the first two, a polygon all of them (up
  // to kMaxVertices), a sphere, frustum or disk the first one (its centre, or its base centre).
  TOGLObject(OGLKind kind, const float* xyz, int count);
  ~TOGLObject();
  TOGLObject(const TOGLObject&) = delete;
  TOGLObject& operator=(const TOGLObject&) = delete;

  uint8_t visible = 0;
  Vec3 normal{};  // sent with every polygon vertex
  std::string name;
  Vec3 spinAxis{};
  float spinAngle = 0;
  float angleX = 0, angleY = 0, angleZ = 0;  // the draw pass gives the scene's view angle
  Vec3 scaleXYZ{1, 1, 1};                    // the draw pass gives the scene's view scale
  GLenum polygonMode = GL_FILL;
  uint8_t ready = 1;
  uint8_t useAltColor = 0;
  Vec3 altColor{};
  GLenum face = GL_FRONT_AND_BACK;
  int listIndex = -1;
  std::vector<std::array<float, 4>> vertices;  // x, y, z, w = 1
  int vertexCount = 0;
  OGLKind kind;
  Vec3 color{1, 0, 0};
  float dirAlpha = 90, dirBeta = 90;  // angles between the axis and X, Y (degrees)
  float dirAngle = 0;                 // angle between the axis and Z: the orienting rotation
  Vec3 dirAxis{1, 0, 0};              // axis of the orienting rotation
  Vec3 ownAngle{};
  float size = 1.0f;  // line width
  uint16_t stipplePattern = 0xFFFF;
  int stippleFactor = 1;
  Vec3 offset{};
  GLUquadric* sideQuadric = nullptr;
  GLUquadric* topQuadric = nullptr;
  GLUquadric* baseQuadric = nullptr;
  float shapeHeight = 0, baseRadius = 0, topRadius = 0;
  float slices = 0, stacks = 0;
  float innerRadius = 0, outerRadius = 0, loops = 0;
  float sphereRadius = 0;
  // Drawn in the blended pass (set by TSence::AddBlendObject): closed shapes then draw their back
  // faces before their front faces, so what lies behind a face shows through it in order. An
  // opaque shape draws once; the depth test hides its far side.
  bool blended = false;

  void SetMaterial();
  void SetShape(OGLKind kind, double height, double radius, double radius2, double extra, double subdivisions);
  // Orients the object along the unit direction whose direction angles (degrees) are given.
  void SetDirection(float alpha, float beta, float angle);
  // Sets the direction from a vector; a vector of squared length up to 0.00001 changes nothing.
  // Returns whether it applied.
  bool SetDirectionOf(float dx, float dy, float dz);
  void Draw();
  void DrawPlaced();
  void DrawShape();

 private:
  void Colour() const;
  void OwnRotations() const;
  // Turns by `angle` degrees about dirAxis (about X when dirAxis has no length).
  void Orient(float angle) const;
};

class TLight {
 public:
  explicit TLight(int n);
  GLenum lightId;
  std::array<float, 4> lightAmbient{0.5f, 0.5f, 0.5f, 1};
  std::array<float, 4> lightDiffuse{1, 1, 1, 1};
  std::array<float, 4> lightSpecular{1, 1, 1, 1};
  std::array<float, 4> lightPosition{1, 1, 1, 0};
  Vec3 attenuation{1, 0, 0};
  uint8_t switchedOff = 0;
  int listIndex = -1;

  void Apply();
  void Enable();
  void Disable();
};

// One text drawn as extruded outline glyphs of its own font, lying in the scene's x-y plane.
// Glyph display lists are made once per character and freed with the text.
class TOTexts {
 public:
  // `font` gives the face, style and size; the glyphs are size × 0.2 scene units per em.
  TOTexts(const draw::TFont& font, draw::TColor color, int size);
  ~TOTexts();
  TOTexts(const TOTexts&) = delete;
  TOTexts& operator=(const TOTexts&) = delete;

  uint8_t visible = 0;
  std::string textValue = "0";  // GBK
  Vec3 textColor{1, 1, 1};
  Vec3 textAngle{};
  Vec3 viewAngle{};
  Vec3 textPos{};
  Vec3 viewScale{1, 1, 1};
  Vec3 glyphScale{1, 1, 1};
  int listIndex = -1;
  // The extrusion depth of the glyphs, in ems.
  static constexpr float kExtrusion = 0.1f;

  void SetFont(const draw::TFont& font, draw::TColor color, int size);
  void SetGlyphScale(float x, float y, float z) { glyphScale = {x, y, z}; }
  void Draw();
  void DrawText();
  // Display lists made so far (one per distinct character drawn).
  size_t GlyphListCount() const { return glyphs_.size(); }

 private:
  struct Glyph {
    std::string character;  // one whole GBK character
    GLuint list = 0;
  };
  GLuint GlyphList(const std::string& character);
  void FreeGlyphs();

  draw::TFont font_;
  std::vector<Glyph> glyphs_;
};

// The scene: projection, view, the lists of things to draw, the draw pass and the frame.
class TSence {
 public:
  // Sets the GL state of the scene up for a view of width × height pixels; the context is current.
  TSence(float width, float height);
  ~TSence();
  TSence(const TSence&) = delete;
  TSence& operator=(const TSence&) = delete;

  float width, height;
  float zNear = -80, zFar = 80;
  std::vector<TOGLObject*> objectList;
  std::vector<TOGLObject*> blendList;
  std::vector<TLight*> lightList;
  std::vector<TOTexts*> textList;
  Vec3 viewAngle{};
  float unitPixels = 20;
  std::array<float, 4> clearColor{0, 0, 0, 1};
  std::array<float, 4> ambientLight{0.3f, 0.3f, 0.3f, 1};
  Vec3 viewShift{};
  Vec3 viewScale{1, 1, 1};
  Vec3 shiftApplied{};
  Vec3 scaleApplied{1, 1, 1};
  Vec3 viewTurn{};
  Vec3 turnApplied{};

  void Resize(float width, float height);
  void ApplyLightModel();
  void SetLocalViewer(int flag);
  void ApplyView();
  void AddObject(TOGLObject* object);
  void AddBlendObject(TOGLObject* object);
  void AddText(TOTexts* text);
  void AddLight(TLight* light);
  // Each frees the item and takes it out of its list (the builder's tables forget it too).
  void FreeObject(TOGLObject* object);
  void FreeBlendObject(TOGLObject* object);
  void FreeText(TOTexts* text);
  void FreeLight(TLight* light);
  // Empties the object, text and blend lists; the lights stay.
  void ClearLists();
  void DrawAll();
  // One frame into the current framebuffer: clear to clearColor, the draw pass, flush. The GL
  // view presents it.
  void Render();
};

}  // namespace glplayer
