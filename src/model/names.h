// Object names. Each kind has a generator that walks a fixed table of short names ("A" .. "Z",
// "线A" .. "线Z", ...) with a rolling counter the document saves, then goes on with the kind's
// prefix and a number ("A27", "线27"). A generator also guards the capacity of its table: at the
// limit it shows the kind's message once through Engine::Message, gives no name and leaves its
// counter as it was, and the command that asked creates nothing.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "model/engine.h"

namespace model {

// Refuse at 994 points.
std::optional<std::string> NextDotName(Engine& e);
// Whether the point generator will give `n` more names (the point table has room for n more
// points); if not, it shows its message as a refusal does.
bool DotNamesLeft(Engine& e, int n);
// The same for the device generator (text boxes and buttons) and the program generator.
bool FxblNamesLeft(Engine& e, int n);
bool CxNamesLeft(Engine& e, int n);
// Refuse at 996 ordinary lines, or when no slot is left between the ordinary and the owned lines.
std::optional<std::string> NextLineName(Engine& e);
// Refuse at 996 planes.
std::optional<std::string> NextMianName(Engine& e);
// Refuse at 996 ordinary circles, or when no slot is left between the ordinary and the owned
// circles.
std::optional<std::string> NextYuanName(Engine& e);
// Refuse at 996 solids of revolution, 996 spheres.
std::optional<std::string> NextYuanzuiName(Engine& e);
std::optional<std::string> NextQiuName(Engine& e);
// "a" .. "z" without "t", "x" and "y", then "a24", ...; refuse at 99 variables.
std::optional<std::string> NextBlName(Engine& e);
// Refuse at 999 devices, 999 programs.
std::optional<std::string> NextFxblName(Engine& e);
std::optional<std::string> NextCxName(Engine& e);

// The main text of a label: the name up to its first ASCII digit ("A27" -> "A"; the whole name
// when it has none). GBK characters hold no byte in the digit range, so a byte scan is exact.
std::string LabelOfName(std::string_view name);
// The subscript of a label: the name from its first ASCII digit on ("A27" -> "27"; "" without).
std::string SubscriptOfName(std::string_view name);

}  // namespace model
