/*
 * Maps the current selection to the property dialog that fits it, turns record fields into dialog
 * texts, and writes confirmed texts back. PropertyTargetOf comes first: the slot it returns
 * indexes the tables in the getters and setters, which dereference the record without testing it.
 * Apart from the courseware's, the setters end by recomputing the model, so that dependants follow
 * the stored fields. SelectDependants replaces the selection with what a walk over the dependants
 * finds, and EditChoicesFor condenses the selection into menu flags.
 */
#include "editing/edit_commands.h"

#include <algorithm>

#include "behaviour/auto_buttons.h"
#include "model/dependants.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/records.h"
#include "platform/core/numtext.h"

namespace editing {

using model::Engine;
using model::RecordAt;

namespace {

// A number from a dialog field that has checked it; a text that is no number leaves 0.
float NumberOf(const std::string& text) {
  double value = 0;
  model::ReadNumber(text, value);
  return static_cast<float>(value);
}

}  // namespace

PropertyTarget PropertyTargetOf(const Engine& e) {
  // The slot is -1 here although the subject is valid, so a caller must look at the subject before
  // using the slot.
  if (e.selCount == 0) return {psCourseware, -1};
  if (e.selCount != 1) return {};
  const Engine::SelEntry s = e.selList[0];
  int subject = psNothing;
  switch (s.type) {
    case model::otPoint:
      if (const Engine::dot* d = RecordAt(e.dotPool, s.index); d && d->derivation == model::pdFree)
        subject = psPoint;
      break;
    case model::otPlane:
      if (RecordAt(e.mianPool, s.index)) subject = psPlane;
      break;
    case model::otDevice:
      if (const Engine::fxbl* f = RecordAt(e.fxblPool, s.index))
        subject = f->kind == model::dkTextBox ? psTextBox : f->kind == model::dkButton ? psButton : psNothing;
      break;
    case model::otSolid:
      if (const Engine::yuanzui* y = RecordAt(e.yuanzuiPool, s.index)) {
        switch (y->kind) {
          case model::skCone: subject = psCone; break;
          case model::skCylinder: subject = psCylinder; break;
          case model::skFrustum: subject = psFrustum; break;
          default: break;
        }
      }
      break;
    default:
      break;
  }
  // A slot leaves here only together with a subject; a missing record or unfit kind keeps
  // psNothing and yields the default target with slot -1.
  return subject == psNothing ? PropertyTarget{} : PropertyTarget{subject, s.index};
}

std::array<std::string, 3> PointTexts(const Engine& e, int slot) {
  const Engine::dot& d = *e.dotPool[static_cast<size_t>(slot)];
  return {model::FormatValue(d.x, 2), model::FormatValue(d.y, 2), model::FormatValue(d.z, 2)};
}

std::array<std::string, 2> RadiusTexts(const Engine& e, int slot) {
  const Engine::yuanzui& y = *e.yuanzuiPool[static_cast<size_t>(slot)];
  return {core::FormatReal(y.radius1), core::FormatReal(y.radius2)};
}

draw::TFont DeviceFont(const Engine& e, int slot) {
  const Engine::fxbl& f = *e.fxblPool[static_cast<size_t>(slot)];
  // The three stored colour parts are joined into one colour word, which SetDeviceProperties
  // splits again on the way back.
  return {f.fontName, f.fontSize, f.fontStyle, draw::RGB(f.colorR, f.colorG, f.colorB)};
}

void SetCoursewareProperties(Engine& e, draw::TColor back, draw::TColor fore,
                             const core::TStringList& description) {
  ++e.modifiedCount;
  e.backColor = back;
  e.foreColor = fore;
  e.description = description;
}

void SetPointCoordinates(Engine& e, int slot, const std::array<std::string, 3>& texts) {
  ++e.modifiedCount;
  Engine::dot& d = *e.dotPool[static_cast<size_t>(slot)];
  d.x = NumberOf(texts[0]);
  d.y = NumberOf(texts[1]);
  d.z = NumberOf(texts[2]);
  // The recompute waits until all three coordinates are stored, so dependants are not derived from
  // a half-moved point.
  model::RecalcModel(e, 1);
}

void SetPlaneFilled(Engine& e, int slot, bool filled) {
  ++e.modifiedCount;
  e.mianPool[static_cast<size_t>(slot)]->filled = filled ? 1 : 0;
  model::RecalcModel(e, 1);
}

void SetDeviceProperties(Engine& e, int slot, const std::string& text, const draw::TFont& font) {
  ++e.modifiedCount;
  Engine::fxbl& f = *e.fxblPool[static_cast<size_t>(slot)];
  f.colorR = draw::GetRValue(font.Color);
  f.colorG = draw::GetGValue(font.Color);
  f.colorB = draw::GetBValue(font.Color);
  f.text = text;
  f.fontName = font.Name;
  f.fontSize = font.Size;
  f.fontStyle = font.Style;
  model::RecalcModel(e, 1);
}

void SetSolidRadii(Engine& e, int slot, const std::string& bottom, const std::string& top) {
  ++e.modifiedCount;
  Engine::yuanzui& y = *e.yuanzuiPool[static_cast<size_t>(slot)];
  y.radius1 = NumberOf(bottom);
  // Texts "3" and "2" give a frustum radii 3 and 2, a cylinder 3 and 3, and a cone radius1 3 with
  // radius2 left as it was.
  if (y.kind == model::skFrustum) y.radius2 = NumberOf(top);
  else if (y.kind == model::skCylinder) y.radius2 = y.radius1;
  model::RecalcModel(e, 1);
}

bool SelectDependants(Engine& e, bool recursive) {
  if (e.selCount != 1) return false;
  const Engine::SelEntry s = e.selList[0];
  // A device has no dependants: the selection simply ends empty.
  if (s.type == model::otDevice && RecordAt(e.fxblPool, s.index)) {
    e.selCount = 0;
    return true;
  }
  const std::string* found = model::NameAt(e, s.type, s.index);
  if (!found) return false;
  // The name is copied out of the record, so the walk does not rest on a pointer into the table.
  const std::string name = *found;
  // Emptied before the walk, because the walk appends: otherwise the starting object would stay in
  // the selection as its first entry.
  e.selCount = 0;
  // The select mode of the walk only appends to the selection; it sets no deleted marks.
  model::MarkDependants(e, model::kMarkSelect, s.type, name, recursive);
  return true;
}

EditChoices EditChoicesFor(const Engine& e) {
  EditChoices c;
  const int n = std::clamp(e.selCount, 0, model::kSelectionCapacity);
  auto entry = [&e](int k) { return e.selList[static_cast<size_t>(k)]; };
  c.remove = n > 0;
  c.dependants = n == 1;
  // True for an empty selection as well, since PropertyTargetOf then answers psCourseware, while
  // remove and dependants stay false.
  c.properties = PropertyTargetOf(e).subject != psNothing;

  c.move = behaviour::IsMoveSelection(e);
  // Selection order counts: a point followed by a circle allows the animation, a circle followed
  // by a point does not.
  if (n == 2 && entry(0).type == model::otPoint) {
    const int path = entry(1).type;
    c.animate = path == model::otLine || path == model::otPlane || path == model::otCircle;
  }
  c.buttons = behaviour::OnlyActiveButtonsSelected(e);
  return c;
}

}  // namespace editing
