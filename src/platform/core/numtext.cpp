/*
 * Converts between numbers and text with to_chars and from_chars, which ignore the locale.
 * FormatReal takes apart a scientific rendering and lays its digits out again in fixed or exponent
 * form. ParseReal accepts what FormatReal writes, including the words for NaN and infinity, and
 * checks the shape itself before converting. Both parsers assign their output only on success.
 */
#include "platform/core/numtext.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core {

std::string FormatReal(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero compares equal to 0 as well, so it is written without a sign.
  if (value == 0) return "0";

  // d.dddddddddddddde[+-]XX: 15 significant digits, correctly rounded.
  char buf[64];
  // Precision 14 counts the digits after the point, which with the leading one makes 15.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  int exp10 = 0;  // value = d.ddd x 10^exp10
  std::string_view expText = sci.substr(ePos + 1);
  // from_chars accepts "-" but not "+", so "+03" must lose its sign to be read as 3.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  // 1234.5 has digits "12345" and exp10 3, so e is 4 and n is 5: the point goes after the fourth
  // digit.
  int e = exp10 + 1;  // value = 0.ddd x 10^e
  int n = static_cast<int>(digits.size());
  // The lower edge is 0.0001, where e is -3; 0.00001 becomes "1E-5". At the top, 1E14 is written
  // out in full while 1E15 has e 16 and stays scientific.
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out += "0.";
      // For 0.05, e is -1, so one zero goes between the point and the "5".
      out.append(static_cast<size_t>(-e), '0');
      out += digits;
    } else if (e >= n) {
      out += digits;
      // For 1500 the digits are "15" and e is 4, so the two zeros trimmed earlier are put back.
      out.append(static_cast<size_t>(e - n), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(e));
      out += '.';
      out += digits.substr(static_cast<size_t>(e));
    }
  } else {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    if (exp10 < 0) out += '-';
    // The exponent has neither a plus sign nor padding: 1.5e20 gives "1.5E20".
    out += std::to_string(exp10 < 0 ? -exp10 : exp10);
  }
  return out;
}

std::string IntToStr(long long value) { return std::to_string(value); }

bool ParseReal(std::string_view text, double& value) {
  if (text == "NAN") { value = std::numeric_limits<double>::quiet_NaN(); return true; }
  if (text == "-NAN") { value = -std::numeric_limits<double>::quiet_NaN(); return true; }
  if (text == "INF") { value = std::numeric_limits<double>::infinity(); return true; }
  if (text == "-INF") { value = -std::numeric_limits<double>::infinity(); return true; }

  // Validate the shape first: from_chars would also take "inf", "nan" and other spellings.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t mantStart = i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++intDigits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++fracDigits; }
  }
  // "5." and ".5" both pass, but a lone "." or sign does not.
  if (intDigits + fracDigits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++expDigits; }
    // An exponent mark needs at least one digit, so "1E" and "1E+" are refused.
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;

  // The sign was taken above: from_chars reads no leading "+".
  double v = 0;
  auto res = std::from_chars(text.data() + mantStart, text.data() + text.size(), v,
                             std::chars_format::general);
  // from_chars leaves `v` unchanged in this case, so a value is chosen by the sign of the
  // exponent: "1E400" gives infinity and "1E-400" gives 0.
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow and underflow: the nearest representable values, as the classic reader gives.
    bool tiny = false;
    size_t e = text.find_first_of("Ee");
    if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') tiny = true;
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    return false;
  }
  // The sign is applied last, so it also reaches an infinity or zero chosen above.
  value = negative ? -v : v;
  return true;
}

bool ParseInt(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // The limit is one above the largest int32_t, because the sign is not applied yet and
    // "-2147483648" must pass. Testing after each digit also keeps `v` far from overflowing,
    // however long the text is.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  // Catches an unsigned "2147483648", which the loop lets through.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace core
