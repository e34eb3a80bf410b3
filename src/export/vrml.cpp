// The VRML scene writer. Every number goes through the general 15-digit form; values printed are
// computed in extended precision from the single-precision model, while unit vectors, lengths,
// angles and scaled end points are kept in single precision as the figure's own geometry is.
#include "export/vrml.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/lookup.h"
#include "platform/core/gbk.h"
#include "platform/core/numtext.h"

namespace exports {

namespace {

using model::Engine;

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr float kDivisor = 4;  // model units in one scene unit

// Narrowing to double comes last, so callers do their arithmetic in long double and lose precision
// once, at printing.
std::string Num(long double v) { return core::FormatReal(static_cast<double>(v)); }

// Runs f on each record in the ordinary slots 0 .. count - 1 of a table.
template <class Pool, class F>
void ForOrdinary(const Pool& pool, int count, F&& f) {
  // A slot whose lookup gives null is passed over, so f receives a real record and need not test
  // for one. A count of 0 runs nothing.
  for (int i = 0; i < count; ++i)
    if (const auto* r = model::RecordAt(pool, i)) f(*r);
}

// Floats widen to long double unchanged, so an infinity or NaN of the model is still seen here.
// The object writers call this before Open, because giving up after it would leave a block with
// unclosed brackets.
bool AllFinite(std::initializer_list<long double> values) {
  for (long double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A colour component 0 .. 255 as a fraction.
std::string Component(int c) { return Num(static_cast<long double>(c) / 255); }
// Rgb(255, 51, 0) gives the fractions 1, 0.2 and 0, one space apart.
std::string Rgb(int r, int g, int b) { return Component(r) + " " + Component(g) + " " + Component(b); }

// A model text (GBK) as the quoted string of the UTF-8 file; " and \ are escaped after the
// conversion, where no multi-byte character can hold either byte.
std::string Quoted(const std::string& gbk) {
  std::string out = "\"";
  for (char c : core::GbkToUtf8(gbk)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A line piece from p1 to p2 (model units) as the cylinder-like nodes place it: the middle, the
// turn that carries the node's own y axis onto the piece, and the scaled length.
struct Piece {
  // The middle is in scene units, already divided by kDivisor, and so is the length below. The u
  // values are the unit direction from the first end to the second, and the angle is in radians.
  long double midX, midY, midZ;
  float ux, uy, uz, angle, length;
};

// Fills p, or returns false for ends that are not finite or that coincide; p may then be partly
// written and must not be used. From (0,0,0) to (0,0,8) the direction is (0,0,1), the angle
// acos(0) = 1.5708, the length 2 and the middle (0,0,1).
bool PieceBetween(float x1, float y1, float z1, float x2, float y2, float z2, Piece& p) {
  if (!AllFinite({x1, y1, z1, x2, y2, z2})) return false;
  const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  const long double dxl = dx, dyl = dy, dzl = dz;
  const float n = static_cast<float>(std::sqrt(dxl * dxl + dyl * dyl + dzl * dzl));
  // Two finite ends can still lie so far apart that their single-precision difference is infinite,
  // hence the second test. Writing !(n > 0) instead of n <= 0 also rejects a NaN, and the
  // divisions below need n above zero.
  if (!(n > 0) || !std::isfinite(n) || !AllFinite({dx, dy, dz})) return false;
  p.ux = static_cast<float>(dxl / n);
  p.uy = static_cast<float>(dyl / n);
  p.uz = static_cast<float>(dzl / n);
  // The angle between the node's y axis and the piece is the arc cosine of the direction's y part.
  // Rounding can push that part just past 1 or -1, where acos gives NaN, so it is clamped first.
  p.angle = static_cast<float>(std::acos(std::fmax(-1.0L, std::fmin(1.0L, static_cast<long double>(p.uy)))));
  // The scaled ends are single precision; their differences are taken in extended precision.
  const float sx1 = x1 / kDivisor, sy1 = y1 / kDivisor, sz1 = z1 / kDivisor;
  const float sx2 = x2 / kDivisor, sy2 = y2 / kDivisor, sz2 = z2 / kDivisor;
  const long double ex = static_cast<long double>(sx2) - sx1, ey = static_cast<long double>(sy2) - sy1,
                    ez = static_cast<long double>(sz2) - sz1;
  p.length = static_cast<float>(std::sqrt(ex * ex + ey * ey + ez * ez));
  if (!std::isfinite(p.length)) return false;
  const long double half = static_cast<long double>(p.length) * 0.5L;
  // Half the scaled length is walked from the first end along the unit direction, so the middle
  // fits the rounded direction and length that are printed with it.
  p.midX = sx1 + p.ux * half;
  p.midY = sy1 + p.uy * half;
  p.midZ = sz1 + p.uz * half;
  return AllFinite({p.midX, p.midY, p.midZ});
}

class SceneWriter {
 public:
  // The engine is held by reference and must outlive the writer. The two fractions go into the
  // file as given, without a range check.
  SceneWriter(const Engine& e, float faceTransparency, float solidTransparency)
      : e_(e), face_(faceTransparency), solid_(solidTransparency) {}

  // Good for one call per writer, since the finished text is moved out at the end. The order of
  // the tables is the order of the blocks in the file.
  std::string Build(std::string_view makerAddress) {
    Head(makerAddress);
    ForOrdinary(e_.dotPool, e_.dotCount, [this](const Engine::dot& d) { Point(d); });
    ForOrdinary(e_.linePool, e_.lineCount, [this](const Engine::line& l) { Line(l); });
    ForOrdinary(e_.mianPool, e_.mianCount, [this](const Engine::mian& m) { Plane(m); });
    ForOrdinary(e_.yuanPool, e_.yuanCount, [this](const Engine::yuan& y) { Circle(y); });
    ForOrdinary(e_.qiuPool, e_.qiuCount, [this](const Engine::qiu& q) { Sphere(q); });
    ForOrdinary(e_.yuanzuiPool, e_.yuanzuiCount, [this](const Engine::yuanzui& s) { Solid(s); });
    // Closes what Head left open, innermost first: the turned Transform's child list, that
    // Transform, the Group's child list and the Group.
    for (const char* l : {"]", "}", "]", "}"}) Put(l);
    // A member is not moved by a plain return, so without std::move the whole scene text would be
    // copied.
    return std::move(out_);
  }

 private:
  // Selects the order of the material lines, not a colour. With white, Open ignores both the
  // colour and the transparency it was given; Circle uses it and colours its line through a Color
  // node.
  enum class Material { orderA, orderB, white };

  void Put(std::string_view line) {
    out_ += line;
    out_ += "\r\n";
  }

  // Writes everything before the first object and returns with four brackets open, which Build
  // closes after the last one.
  void Head(std::string_view makerAddress) {
    const SceneBounds b = VrmlBounds(e_);
    // The background colour holds red in its low byte, then green, then blue: 0x00FF8000 is red 0,
    // green 128, blue 255.
    const std::string back =
        Rgb(static_cast<int>(e_.backColor & 0xFF), static_cast<int>((e_.backColor >> 8) & 0xFF),
            static_cast<int>((e_.backColor >> 16) & 0xFF));
    Put("#VRML V2.0 utf8");
    Put("#" + core::GbkToUtf8("立体几何-虚拟现实网页语言"));
    Put("#" + std::string(makerAddress));
    Put("Background {");
    Put("skyColor  [" + back + "]");
    Put("groundColor  [" + back + "]");
    Put("}");
    Put("Group{");
    Put("children[");
    struct View {
      const char* name;
      std::string position;
      const char* orientation;
    };
    // The bounds go in as model units, undivided, while geometry is divided by 4: a figure
    // reaching x = 20 puts the right-hand viewpoint at 20 and its point at 5. The turns are
    // quarter and half circles in radians that point the view back towards the origin.
    const View views[] = {
        {"正前方", "position 0.0 0.0 " + Num(b.maxZ), nullptr},
        {"正左方", "position " + Num(b.minX) + " 0.0 0.0", "orientation 0.0 1.0 0.0 -1.57"},
        {"正右方", "position " + Num(b.maxX) + " 0.0 0.0", "orientation 0.0 1.0 0.0 1.57"},
        {"正后方", "position 0.0 0.0 " + Num(b.minZ), "orientation 0.0 1.0 0.0 3.14"},
        {"正上方", "position 0.0 " + Num(b.maxY) + " 0.0", "orientation 1.0 0.0 0.0 -1.57"},
        {"正下方", "position 0.0 " + Num(b.minY) + " 0.0", "orientation 1.0 0.0 0.0 1.57"},
    };
    for (const View& v : views) {
      Put("Viewpoint{");
      Put(v.position);
      // The front view has no orientation line; a viewpoint without one looks along the negative z
      // axis, which is the wanted direction from maxZ.
      if (v.orientation) Put(v.orientation);
      Put("description " + Quoted(v.name));
      Put("jump FALSE");
      Put("},");
    }
    Put("DirectionalLight{");
    Put("color " + Num(0.9L) + " " + Num(0.9L) + " " + Num(0.9L));
    Put("direction " + Num(-5) + " " + Num(-5) + " " + Num(0));
    Put("},");
    // The viewpoints and the light are already written, so they stay in the browser's own axes and
    // only the objects are turned. The turn of -1.57 about x sends the model's z to the browser's
    // y, and the model's y to its negative z.
    Put("Transform{");
    Put("rotation 1.0 0 0 -1.57");
    Put("children [");
  }

  // The frame of one object block up to its geometry: the transform lines given (translation,
  // rotation; empty ones are left out), the shape and its material. `transparency` is the whole
  // transparency line, or empty.
  void Open(const std::string& translation, const std::string& rotation, bool label, Material order,
            const std::string& colour, const std::string& transparency = {}) {
    // Leaves the Transform, its child list and the Shape open. The caller writes one geometry node
    // with its own brackets balanced and then calls Close, which ends these three.
    Put("Transform {");
    if (!translation.empty()) Put(translation);
    if (!rotation.empty()) Put(rotation);
    Put("children [");
    Put(label ? "Shape  {" : "Shape {");
    Put("appearance Appearance {");
    Put("material Material {");
    if (order == Material::white) {
      Put("specularColor 1.0 1.0 1.0");
      Put("diffuseColor 1.0 1.0 1.0");
      Put("emissiveColor 1.0 1.0 1.0");
    } else {
      // Order B is order A with its first and last lines swapped.
      const char* ambient = "ambientIntensity 0.40";
      const char* specular = "specularColor 0.8 0.8 0.9";
      Put(order == Material::orderA ? ambient : specular);
      Put("diffuseColor " + colour);
      // With no transparency line the material keeps the format's default, fully opaque.
      if (!transparency.empty()) Put(transparency);
      Put("shininess 0.20");
      Put(order == Material::orderA ? specular : ambient);
    }
    Put("}");
    Put("}");
  }
  // After the geometry lines.
  void Close() {
    Put("}");
    Put("]");
    Put("}");
  }

  // The separator is a comma or a space. VRML reads a comma as white space, so both forms mean the
  // same.
  static std::string Translation(long double x, long double y, long double z, const char* sep) {
    return "translation " + Num(x) + sep + Num(y) + sep + Num(z);
  }
  // The axis is the cross product of y and the direction, (uz, 0, -ux). A piece along x has
  // direction (1,0,0), so the axis is (0,0,-1) and the angle 1.5708, which carries y onto x.
  static std::string Rotation(const Piece& p) {
    // Straight down the y axis Y × D vanishes; the half turn then goes about x.
    if (p.ux == 0 && p.uz == 0 && p.uy < 0) return "rotation 1 0 0 " + Num(p.angle);
    return "rotation " + Num(p.uz) + " " + Num(0) + " " + Num(-p.ux) + " " + Num(p.angle);
  }

  // The position is expected in scene units, already divided by 4. The text has its own block, so
  // callers must have closed the object's block before.
  void Label(const std::string& text, int fontSize, long double x, long double y, long double z) {
    Open(Translation(x, y, z, " "), {}, true, Material::orderB, Rgb(8, 0, 0));
    Put("geometry Text {");
    Put("string");
    Put(Quoted(text));
    Put("fontStyle FontStyle {");
    // A font size of 12 becomes a text height of 12 / 30 = 0.4 scene units.
    Put("size " + Num(static_cast<long double>(fontSize) / 30));
    Put("}");
    Put("}");
    Close();
  }

  void Point(const Engine::dot& d) {
    if (d.visible != 1 || d.defined != 1 || !AllFinite({d.x, d.y, d.z})) return;
    Open(Translation(d.x / 4.0L, d.y / 4.0L, d.z / 4.0L, ","), {}, false, Material::orderA,
         Rgb(d.colorR, d.colorG, d.colorB));
    Put("geometry Sphere {");
    Put("radius " + Num(0.06L));
    Put("}");
    Close();
    // The label is moved one model unit along each axis, a quarter of a scene unit, which keeps it
    // clear of the sphere of radius 0.06. A point at (4,0,0) is drawn at (1,0,0) and labelled at
    // (1.25,0.25,0.25).
    if (d.labelShown == 1)
      Label(d.labelText, d.labelFontSize, (d.x + 1.0L) / 4, (d.y + 1.0L) / 4, (d.z + 1.0L) / 4);
  }

  // Lines of a form other than lfAuto are left out, as are hidden and undefined ones. The cylinder
  // stands on the node's y axis, so Rotation lays it along the line.
  void Line(const Engine::line& l) {
    if (l.visible != 1 || l.defined != 1 || l.lineForm != model::lfAuto) return;
    Piece p{};
    if (!PieceBetween(l.x1, l.y1, l.z1, l.x2, l.y2, l.z2, p)) return;
    Open(Translation(p.midX, p.midY, p.midZ, ","), Rotation(p), false, Material::orderB,
         Rgb(l.colorR, l.colorG, l.colorB));
    Put("geometry Cylinder {");
    Put("radius " + Num(0.04L));
    Put("height " + Num(p.length));
    Put("}");
    Close();
    // Dividing the sum of the ends by 8 takes the middle and the scene scale in one step: 0 and 8
    // give 1. PieceBetween has already shown the ends to be finite.
    if (l.labelShown == 1)
      Label(l.labelText, l.labelFontSize, (static_cast<long double>(l.x1) + l.x2) / 8,
            (static_cast<long double>(l.y1) + l.y2) / 8, (static_cast<long double>(l.z1) + l.z2) / 8);
  }

  void Plane(const Engine::mian& m) {
    // The cap keeps the reads below inside polyXYZ, which holds three floats for each corner. No
    // visible flag is tested here; a corner count of zero or less is what leaves a plane out.
    const int n = std::min(m.polyCount, model::kPlanePolyCapacity);
    if (n <= 0) return;
    for (int i = 0; i < 3 * n; ++i)
      if (!std::isfinite(m.polyXYZ[static_cast<size_t>(i)])) return;
    Open({}, {}, false, Material::orderA, Rgb(m.colorR, m.colorG, m.colorB),
         m.filled == 0 ? "transparency  " + Num(face_) : std::string());
    Put("geometry IndexedFaceSet{");
    Put("coord Coordinate{");
    Put("point[");
    for (int i = 0; i < n; ++i) {
      const float* v = &m.polyXYZ[static_cast<size_t>(3 * i)];
      Put(Num(v[0] / 4.0L) + " " + Num(v[1] / 4.0L) + " " + Num(v[2] / 4.0L) + (i < n - 1 ? "," : ""));
    }
    Put("]");
    Put("}");
    Put("coordIndex[");
    // The outline is listed once in each direction because a face is by default drawn from its
    // front side alone. Three corners give 0,1,2 and 2,1,0; the -1 after each list ends the face.
    std::string forward, backward;
    for (int i = 0; i < n; ++i) {
      forward += core::IntToStr(i) + ",";
      backward += core::IntToStr(n - 1 - i) + ",";
    }
    Put(forward + "-1 ,");
    Put(backward + "-1 ,");
    Put("]");
    Put("colorPerVertex FALSE");
    Put("color Color{");
    Put("color[");
    Put(Rgb(m.colorR, m.colorG, m.colorB));
    Put("]");
    Put("}");
    Put("colorIndex[");
    // Every index is 0 because the list above holds a single colour, the plane's own.
    for (int i = 0; i < n - 1; ++i) Put("0,");
    Put("0");
    Put("]");
    Put("}");
    Close();
  }

  // The point named `name`, when it exists and its coordinates are finite.
  bool NamedPoint(const std::string& name, Vec3f& at) const {
    // The point's visible and defined flags are not looked at, so a hidden centre still carries
    // its circle or sphere. On failure `at` stays untouched.
    const Engine::dot* d = model::RecordAt(e_.dotPool, model::FindDot(e_, name));
    if (!d || !AllFinite({d->x, d->y, d->z})) return false;
    at = {d->x, d->y, d->z};
    return true;
  }

  // Builds a ring of 60 points around the centre in the horizontal plane and, when the normal (a,
  // b, c) leans away from z, turns it onto the circle's own plane.
  void Circle(const Engine::yuan& y) {
    Vec3f c;
    if (y.visible != 1 || y.defined != 1 || !NamedPoint(y.point1Name, c)) return;
    if (!AllFinite({y.a, y.b, y.c, y.radius})) return;
    // With a and b both this close to zero the normal runs along z, up or down, and the flat ring
    // is already right. It also keeps the turning axis below from having zero length.
    const bool tilted = std::fabs(y.b) > 0.0001f || std::fabs(y.a) > 0.0001f;
    const Vec3f centre{c.x / kDivisor, c.y / kDivisor, c.z / kDivisor};
    Vec3f axis;
    float theta = 0;
    if (tilted) {
      const long double a = y.a, b = y.b, cc = y.c;
      const long double len = std::sqrt(a * a + b * b + cc * cc);
      const float nx = static_cast<float>(a / len), ny = static_cast<float>(b / len),
                  nz = static_cast<float>(cc / len);
      if (!AllFinite({nx, ny, nz})) return;
      // The axis is the cross product of z and the normal, and theta the angle between them. A
      // normal of (1,0,0) gives the axis (0,1,0) and a quarter turn.
      axis = {-ny, nx, 0};
      theta = static_cast<float>(std::acos(std::fmax(-1.0L, std::fmin(1.0L, static_cast<long double>(nz)))));
    }
    // The points are computed and tested before Open, so an early return leaves nothing of this
    // circle in the file.
    std::string points[60];
    for (int k = 0; k < 60; ++k) {
      // Steps of 6 degrees: k = 15 is 90 degrees, and k = 59 is 354, one step short of the start.
      const float phi = static_cast<float>(6 * k * kPi * (1.0L / 180));
      Vec3f q{static_cast<float>((std::cos(static_cast<long double>(phi)) * y.radius + c.x) / kDivisor),
              static_cast<float>((std::sin(static_cast<long double>(phi)) * y.radius + c.y) / kDivisor),
              static_cast<float>((c.z + 0.0L) / kDivisor)};
      if (tilted) q = RotateAboutAxis(centre, axis, q, theta);
      if (!AllFinite({q.x, q.y, q.z})) return;
      points[k] = Num(q.x) + " " + Num(q.y) + " " + Num(q.z) + ",";
    }
    Open({}, {}, false, Material::white, {});
    Put("geometry IndexedLineSet {");
    Put("coord Coordinate {");
    Put("point [");
    for (const std::string& p : points) Put(p);
    Put("]");
    Put("}");
    Put("coordIndex [");
    // Writes the pairs 0,1 then 1,2 up to 59,0. The remainder closes the ring, and the single -1
    // makes the whole run one polyline, which is why one colour index is enough.
    for (int k = 0; k < 60; ++k) Put(core::IntToStr(k) + "," + core::IntToStr((k + 1) % 60) + ", ");
    Put("-1");
    Put("]");
    Put("color Color {");
    Put("color [");
    Put(Rgb(y.colorR, y.colorG, y.colorB));
    Put("]");
    Put("}");
    Put("colorIndex [");
    Put("0");
    Put("]");
    Put("colorPerVertex  FALSE");
    Put("}");
    Close();
    if (y.labelShown == 1) Label(y.labelText, y.labelFontSize, c.x / 4.0L, c.y / 4.0L, c.z / 4.0L);
  }

  // The radius is tested last, after the centre is found. Unlike a plane, a sphere always gets a
  // transparency line.
  void Sphere(const Engine::qiu& q) {
    Vec3f c;
    if (q.visible != 1 || q.defined != 1 || !NamedPoint(q.point1Name, c) || !std::isfinite(q.radius)) return;
    Open(Translation(c.x / 4.0L, c.y / 4.0L, c.z / 4.0L, ","), {}, false, Material::orderA,
         Rgb(q.colorR, q.colorG, q.colorB), "transparency " + Num(solid_));
    Put("geometry Sphere {");
    Put("radius " + Num(q.radius / 4.0L));
    Put("}");
    Close();
  }

  // Cones, cylinders and frustums are written shown or hidden.
  void Solid(const Engine::yuanzui& s) {
    Vec3f p1, p2;
    if (!NamedPoint(s.point1Name, p1) || !NamedPoint(s.point2Name, p2)) return;
    if (!AllFinite({s.radius1, s.radius2})) return;
    const std::string colour = Rgb(s.colorR, s.colorG, s.colorB);
    const std::string transparency = "transparency " + Num(solid_);
    if (s.kind == model::skFrustum) {
      // The second radius is written as a ratio to the first, so a zero here would be a division
      // by zero.
      if (s.radius1 == 0) return;
      std::string section[60];
      for (int j = 0; j < 60; ++j) {
        const long double psi = static_cast<float>(6 * (j + 1) * kPi * (1.0L / 180));
        // The section is a circle of the first radius, in scene units, with z negated. The angles
        // run from 6 to 360 degrees: with a radius of 8, j = 14 is 90 degrees and gives z = -2.
        section[j] = Num(std::cos(psi) * s.radius1 / 4) + " " + Num(-std::sin(psi) * s.radius1 / 4);
      }
      Open({}, {}, false, Material::orderB, colour, transparency);
      Put("geometry Extrusion{");
      Put("creaseAngle 3.0");
      Put("crossSection[");
      for (const std::string& xz : section) Put(xz + ",");
      // Repeating the first point closes the section; without it the side would have a gap one
      // step wide.
      Put(section[0]);
      Put("]");
      Put("spine[");
      Put(Num(p1.x / 4.0L) + " " + Num(p1.y / 4.0L) + " " + Num(p1.z / 4.0L) + " ," + Num(p2.x / 4.0L) + " " +
          Num(p2.y / 4.0L) + " " + Num(p2.z / 4.0L) + ",");
      Put("]");
      Put("scale[");
      // The section stands at the first axis point with scale 1 and at the second with this ratio:
      // radii 8 and 4 give 0.5.
      const long double scale = static_cast<long double>(s.radius2) / s.radius1;
      Put(Num(1) + " " + Num(1) + "," + Num(scale) + " " + Num(scale) + ",");
      Put("]");
      Put("}");
      Close();
      return;
    }
    if (s.kind != model::skCone && s.kind != model::skCylinder) return;
    Piece p{};
    // Running the piece from the first axis point to the second puts a cone's base at the first
    // and its tip at the second, because the node's tip lies on its positive y side.
    if (!PieceBetween(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p)) return;
    Open(Translation(p.midX, p.midY, p.midZ, ","), Rotation(p), false, Material::orderB, colour,
         transparency);
    if (s.kind == model::skCylinder) {
      Put("geometry Cylinder {");
      Put("radius " + Num(s.radius1 / 4.0L));
    } else {
      Put("geometry Cone {");
      Put("bottomRadius " + Num(s.radius1 / 4.0L));
    }
    Put("height " + Num(p.length));
    Put("}");
    Close();
  }

  const Engine& e_;
  float face_, solid_;
  std::string out_;
};

}  // namespace

// Moves the point so that the centre is the origin, applies five plane turns and moves it back.
// The point (1,0,0) turned by a quarter about the y axis through the origin ends at (0,0,-1). An
// axis of zero length would divide by zero.
Vec3f RotateAboutAxis(Vec3f centre, Vec3f axis, Vec3f point, float angle) {
  const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  const float ux = axis.x / len, uy = axis.y / len, uz = axis.z / len;
  const float d = std::sqrt(uy * uy + uz * uz);  // length of the direction's (y, z) part
  const bool turnX = d > 0.00001f;
  const float cosA = turnX ? uz / d : 1, sinA = turnX ? uy / d : 0;
  float x = point.x - centre.x, y = point.y - centre.y, z = point.z - centre.z;
  // About x: the direction into the x-z plane.
  if (turnX) {
    // With cosA = uz / d and sinA = uy / d, the direction itself would get y = 0 and z = d here,
    // so it lies in the x-z plane for the next turn.
    const float y1 = y * cosA - z * sinA, z1 = y * sinA + z * cosA;
    y = y1, z = z1;
  }
  // About y: the direction onto z.
  float x1 = x * d - z * ux, z1 = x * ux + z * d;
  // The second turn uses ux and d as its sine and cosine. Both x1 and z1 come from the old x and
  // z, so neither may be stored before both are known.
  x = x1, z = z1;
  // About z by the angle.
  const float c = std::cos(angle), s = std::sin(angle);
  x1 = x * c - y * s;
  const float y1 = x * s + y * c;
  x = x1, y = y1;
  // Back about y, then about x.
  x1 = x * d + z * ux, z1 = -x * ux + z * d;
  x = x1, z = z1;
  if (turnX) {
    // This is the first turn with its sine negated, and it must be skipped exactly when that one
    // was.
    const float y2 = y * cosA + z * sinA, z2 = -y * sinA + z * cosA;
    y = y2, z = z2;
  }
  return {x + centre.x, y + centre.y, z + centre.z};
}

SceneBounds VrmlBounds(const model::Engine& e) {
  SceneBounds b;
  auto take = [&b](float x, float y, float z) {
    // Each coordinate is judged alone: a point with an infinite x still widens the y and z ranges.
    if (std::isfinite(x)) b.minX = std::fmin(b.minX, x), b.maxX = std::fmax(b.maxX, x);
    if (std::isfinite(y)) b.minY = std::fmin(b.minY, y), b.maxY = std::fmax(b.maxY, y);
    if (std::isfinite(z)) b.minZ = std::fmin(b.minZ, z), b.maxZ = std::fmax(b.maxZ, z);
  };
  auto takePoint = [&](const std::string& name) {
    if (const Engine::dot* d = model::RecordAt(e.dotPool, model::FindDot(e, name))) take(d->x, d->y, d->z);
  };
  ForOrdinary(e.dotPool, e.dotCount, [&](const Engine::dot& d) { take(d.x, d.y, d.z); });
  ForOrdinary(e.linePool, e.lineCount, [&](const Engine::line& l) {
    take(l.x1, l.y1, l.z1);
    take(l.x2, l.y2, l.z2);
  });
  ForOrdinary(e.mianPool, e.mianCount, [&](const Engine::mian& m) {
    // Counts named vertices by vertexCount, whereas Plane draws polyCount corners; both are capped
    // at the array's capacity.
    for (int k = 0; k < std::min(m.vertexCount, model::kPlanePolyCapacity); ++k)
      take(m.polyXYZ[static_cast<size_t>(3 * k)], m.polyXYZ[static_cast<size_t>(3 * k + 1)],
           m.polyXYZ[static_cast<size_t>(3 * k + 2)]);
  });
  // The centre alone counts, so a circle's radius does not widen the bounds.
  ForOrdinary(e.yuanPool, e.yuanCount, [&](const Engine::yuan& y) { takePoint(y.point1Name); });
  ForOrdinary(e.qiuPool, e.qiuCount, [&](const Engine::qiu& q) { takePoint(q.point1Name); });
  ForOrdinary(e.yuanzuiPool, e.yuanzuiCount, [&](const Engine::yuanzui& s) {
    takePoint(s.point1Name);
    takePoint(s.point2Name);
  });
  return b;
}

// The product is formed in double and narrowed afterwards: 50 gives 0.5. Positions outside 0 to
// 100 are not clamped.
float VrmlTransparency(int position) { return static_cast<float>(position * 0.01); }

std::string VrmlSceneText(const model::Engine& e, float faceTransparency, float solidTransparency,
                          std::string_view makerAddress) {
  return SceneWriter(e, faceTransparency, solidTransparency).Build(makerAddress);
}

}  // namespace exports
