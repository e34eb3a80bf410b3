/*
 * Allocates device records and lays them out from the placement point kept in the engine.
 * AddBoundTextBox shows the order: a record from NewDeviceRecord, its rectangle from
 * MeasureOnView, then AdvancePlacement, and last the count and the log entry. NewDeviceRecord
 * leaves fxblCount alone, so its caller must raise it, or the next call would replace the record
 * in the same slot.
 */
#include "behaviour/devices.h"

#include <memory>

#include "model/names.h"
#include "model/records.h"
#include "model/reset.h"
#include "platform/draw/canvas.h"

namespace behaviour {

using model::Engine;

void AdvancePlacement(Engine& e) {
  e.nextDeviceY += 30;
  // In a view 400 high, a step to 370 stays in the column, as 370 + 30 does not exceed 400; a step
  // to 380 starts a new one.
  if (e.viewHeight < e.nextDeviceY + 30) {
    e.nextDeviceX += 100;
    e.nextDeviceY = 10;
  }
}

std::pair<int, int> MeasureOnView(Engine& e, std::string_view text, const std::string& fontName, int fontSize,
                                  std::optional<int> fontStyle) {
  if (!e.mainView.bitmap) return {0, 0};
  draw::TCanvas& c = e.mainView.bitmap->Canvas();
  c.Font.Name = fontName;
  c.Font.Size = fontSize;
  if (fontStyle) c.Font.Style = static_cast<draw::TFontStyles>(*fontStyle);
  return {c.TextWidth(text), c.TextHeight(text)};
}

bool HasRoomFor(Engine& e, int devices, int programs, int logEntries) {
  if (devices > 0 && !model::FxblNamesLeft(e, devices)) return false;
  if (programs > 0 && !model::CxNamesLeft(e, programs)) return false;
  // Subtracting from the capacity, not adding to the count, keeps a large logEntries from
  // overflowing.
  if (logEntries < 0 || e.buildLogCount > model::kLogCapacity - logEntries) {
    e.Message("器件用完了");
    return false;
  }
  return true;
}

Engine::fxbl* NewDeviceRecord(Engine& e) {
  const int slot = e.fxblCount;
  if (slot < 0 || slot >= model::kTableSize) return nullptr;
  auto& cell = e.fxblPool[static_cast<size_t>(slot)];
  cell = std::make_unique<Engine::fxbl>();
  if (!model::NewFxbl(e, slot)) {
    cell.reset();
    return nullptr;
  }
  return cell.get();
}

int AddBoundTextBox(Engine& e, int var, const std::string& textTemplate, const std::string& text) {
  const int slot = e.fxblCount;
  if (!e.CanAddLogEntry()) return -1;
  Engine::fxbl* made = NewDeviceRecord(e);
  if (!made) return -1;
  Engine::fxbl& d = *made;
  d.textTemplate = textTemplate;
  d.text = text;
  d.boundVar = 200 + var;
  const auto [w, h] = MeasureOnView(e, text, e.deviceFontName, e.deviceFontSize, e.deviceFontStyle);
  d.left = static_cast<float>(e.nextDeviceX);
  d.top = static_cast<float>(e.nextDeviceY);
  d.right = d.left + static_cast<float>(w);
  d.bottom = d.top + static_cast<float>(h);
  AdvancePlacement(e);
  ++e.fxblCount;
  model::AppendLogEntry(e, model::otDevice, slot);
  return slot;
}

}  // namespace behaviour
