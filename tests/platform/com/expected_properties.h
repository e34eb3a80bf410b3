// What a host must see of ITavo3dX, property by property, in the order of its virtual table:
// name, DISPID, its accessors ("g" get, "p" put, "r" put by reference, in that order) and
// whether it is hidden.
#pragma once
#include <cstdint>

namespace comtest {

struct ExpectedProperty {
  const char16_t* name;
  int32_t dispid;
  const char* accessors;
  bool hidden;
};

inline constexpr ExpectedProperty kExpectedProperties[] = {
    {u"Visible", 1, "gp", true},
    {u"AutoScroll", 2, "gp", false},
    {u"AutoSize", 3, "gp", false},
    {u"AxBorderStyle", 4, "gp", false},
    {u"BorderWidth", 5, "gp", false},
    {u"Caption", -518, "gp", false},
    {u"Color", -501, "gp", false},
    {u"Font", -512, "gpr", false},
    {u"KeyPreview", 6, "gp", false},
    {u"PixelsPerInch", 7, "gp", false},
    {u"PrintScale", 8, "gp", false},
    {u"Scaled", 9, "gp", false},
    {u"Active", 10, "g", true},
    {u"DropTarget", 11, "gp", true},
    {u"HelpFile", 12, "gp", true},
    {u"DoubleBuffered", 13, "gp", true},
    {u"VisibleDockClientCount", 14, "g", true},
    {u"Enabled", -514, "gp", true},
    {u"Cursor", 15, "gp", false},
    {u"FileName", 16, "gp", false},
};

}  // namespace comtest
