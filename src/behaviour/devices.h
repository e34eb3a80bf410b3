// Text boxes and buttons that commands make on their own (measurements, calculations and
// auto-buttons): they go one under another from a placement point that the document keeps, and
// their rectangles fit their text in the font they are drawn with.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/engine.h"

namespace behaviour {

// Moves the placement point (nextDeviceX, nextDeviceY) on by one device: 30 pixels down, and when
// the next one would come within 30 pixels of the view's bottom, to the top of a new column 100
// pixels to the right.
void AdvancePlacement(model::Engine& e);

// Width and height of `text` in the font (name, size and, when given, style) on the main view's
// canvas. Without a style the canvas keeps the one it has. (0, 0) when there is no main view.
std::pair<int, int> MeasureOnView(model::Engine& e, std::string_view text, const std::string& fontName,
                                  int fontSize, std::optional<int> fontStyle);

// Whether `devices` more devices, `programs` more programs and `logEntries` more log entries fit;
// otherwise shows one message ("器件用完了", or the name generator's) and nothing may be made.
bool HasRoomFor(model::Engine& e, int devices, int programs, int logEntries);

// The device record in the next slot of the table, allocated and filled by NewFxbl, not yet
// counted; null, leaving the slot empty, when no slot or name is left.
model::Engine::fxbl* NewDeviceRecord(model::Engine& e);

// Makes the text box that shows variable `var`: a device initialised by NewFxbl in the next slot,
// with the template and first text given, bound to the variable (200 + var), its rectangle at
// the placement point sized to `text` in the device font; then moves the placement point on,
// counts the device and appends its log entry. The caller checks the room first (HasRoomFor) and
// counts the modification. The slot made, or -1 when nothing was made.
int AddBoundTextBox(model::Engine& e, int var, const std::string& textTemplate, const std::string& text);

}  // namespace behaviour
