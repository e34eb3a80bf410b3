// Finding objects by name. Every lookup compares names byte for byte (case matters) in the order
// the tables keep their ordinary, fixed and owned records, and gives the slot of the first match,
// or -1 when the name is absent.
#pragma once
#include <string_view>

#include "model/engine.h"

namespace model {

// Ordinary points, then the origin (999).
int FindDot(const Engine& e, std::string_view name);
// Ordinary lines, then the axes Z, Y, X (999, 998, 997), then the owned lines from 996 downward.
int FindLine(const Engine& e, std::string_view name);
// Ordinary planes, then "LS面", "XY面", "XZ面", "YZ面" (996 .. 999).
int FindMian(const Engine& e, std::string_view name);
// Ordinary circles, then the owned circles from 999 downward.
int FindYuan(const Engine& e, std::string_view name);
int FindYuanzui(const Engine& e, std::string_view name);
int FindQiu(const Engine& e, std::string_view name);
int FindFxbl(const Engine& e, std::string_view name);
// Variable index in the variable table.
int FindBl(const Engine& e, std::string_view name);
int FindCx(const Engine& e, std::string_view name);

}  // namespace model
