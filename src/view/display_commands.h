// The display and style commands: labels, visibility, the coordinate system, the grey projection
// lines of points, the projection, line forms, widths, point forms, arrowheads, label and device
// fonts and colours. Each works on the selection (walked in order, entries of other kinds
// skipped) and on the defaults that new objects take; the main window's handlers call them and
// redraw. Where a command marks the document modified it is said below.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/engine.h"

namespace view {

// What the selection holds, for the commands' checks and the enabling of the menus.
struct SelectionSummary {
  int count = 0;
  bool point = false, line = false, circle = false;
  // The entry when the selection holds exactly one object.
  model::Engine::SelEntry only{};
  // A point, line or circle: the kinds that carry a label.
  bool Labelled() const { return point || line || circle; }
  bool OnlyOneLabelled() const {
    return count == 1 &&
           (only.type == model::otPoint || only.type == model::otLine || only.type == model::otCircle);
  }
};
SelectionSummary SummariseSelection(const model::Engine& e);

// ---- labels ----------------------------------------------------------------------------------
// The selected points, lines and circles show (1) or hide (0) their label; counts one.
void SetSelectionLabelsShown(model::Engine& e, int shown);
// Every point, line and circle of the ordinary slots; counts one.
void SetAllLabelsShown(model::Engine& e, int shown);
// The label text and subscript of the one selected point, line or circle; false (texts untouched)
// when the selection is not exactly one of those.
bool SelectedLabel(const model::Engine& e, std::string& text, std::string& sub);
// Writes them back into that object and counts one; nothing when the selection does not fit.
bool SetSelectedLabel(model::Engine& e, const std::string& text, const std::string& sub);

// ---- visibility --------------------------------------------------------------------------------
// Hides every selected object, empties the selection; counts one.
void HideSelection(model::Engine& e);
// Counts one and shows every object of the ordinary slots of the seven tables, and the lines and
// circles that solids and spheres own (hiding can reach those too); the origin, the axes and the
// fixed planes stay as they are.
void ShowAll(model::Engine& e);
// The selected points show (1) or hide (0) their grey projection lines; counts one.
void SetSelectionAuxLines(model::Engine& e, int shown);
// 斜二测 (0) or 正等测 (1), then every dependent object recomputed; counts nothing.
void SetProjection(model::Engine& e, int projection);

// ---- line form, width, point form, arrowheads ---------------------------------------------------
// The texts of the line-form box, in LineForm order, and of the point-form box.
extern const std::array<const char*, 6> kLineFormTexts;
extern const std::array<const char*, 2> kPointFormTexts;
// The LineForm a box text names, or -1 for any other text.
int LineFormFromText(std::string_view text);
// The PointForm a box text names, or -1 for any other text.
int PointFormFromText(std::string_view text);
// A line-width text: an integer from 1 to 10; false (width untouched) for anything else.
bool LineWidthFromText(std::string_view text, int& width);

// Each sets the default for new objects and the field of every selected record of its kind, and
// counts one when a record changed (a change of the default alone counts nothing).
void SetLineForm(model::Engine& e, int form);
void SetLineWidth(model::Engine& e, int width);
void SetPointForm(model::Engine& e, int form);
// The start (end false) or end arrowhead of the selected lines; counts one.
void SetSelectionArrow(model::Engine& e, bool end, int shown);

// ---- fonts -------------------------------------------------------------------------------------
// The sizes of the two size groups, in menu order.
constexpr std::array<int, 8> kFontSizes = {7, 8, 9, 10, 12, 16, 18, 24};
// The style after a click on 规则, 粗体, 斜体 or 粗斜体: `weight` is the clicked item's bold and
// italic bits; underline and strikeout stay.
model::FontStyles WithWeight(model::FontStyles current, model::FontStyles weight);
// The style after a click on 下划线 or 删除线: that attribute flips, the rest stays.
model::FontStyles Toggled(model::FontStyles current, model::FontStyles attribute);

// Label font: the default of new points, lines and circles, and the selected ones.
void SetLabelFontSize(model::Engine& e, int size);  // counts one
// Counts one when a record changed.
void SetLabelFontStyle(model::Engine& e, model::FontStyles style);
// The selection takes the default font name; counts one when a record changed.
void ApplyLabelFontName(model::Engine& e);
// A new default font name, which the selection takes; counts one.
void SetLabelFontName(model::Engine& e, const std::string& name);

// Device font: the default of new text boxes and buttons, and the selected ones.
void SetDeviceFontSize(model::Engine& e, int size);  // counts one
void SetDeviceFontStyle(model::Engine& e, model::FontStyles style);
void ApplyDeviceFontName(model::Engine& e);
void SetDeviceFontName(model::Engine& e, const std::string& name);

// ---- colour --------------------------------------------------------------------------------------
// A confirmed colour (colour word, red in the low byte): counts one; with an empty selection it
// becomes the colour of new objects, otherwise every selected object takes it and the colour of
// new objects stays.
void SetColor(model::Engine& e, uint32_t color);

}  // namespace view
