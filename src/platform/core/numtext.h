// Locale-independent number texts. One formatter writes reals in the general 15-significant-digit
// form used by documents, plug-ins, VRML and variable texts; the parsers report failure.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// General form with 15 significant digits: rounded to 15 digits, trailing zeros dropped; fixed
// notation when the value written as 0.d1d2.. x 10^e has -3 <= e <= 15, else scientific
// ("9.99999974737875E-5", "1E20"); zero is "0"; "NAN"/"-NAN", "INF"/"-INF". A float is passed
// as the double of the same value.
std::string FormatReal(double value);

std::string IntToStr(long long value);

// A decimal number with optional sign, fraction and exponent ("E"/"e" with optional sign), or
// one of the words NAN, -NAN, INF, -INF. No blanks. False (value untouched) on anything else.
bool ParseReal(std::string_view text, double& value);

// An optionally signed decimal integer in the 32-bit range. No blanks.
bool ParseInt(std::string_view text, int32_t& value);

}  // namespace core
