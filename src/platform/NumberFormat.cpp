/*
 * Turns floating-point values into text by working on their decimal digits rather than with binary
 * arithmetic. Each formatter first gets a digit string and a point position, from ToDecimal at a
 * fixed precision or from the shortest round-trip text. Custom then cuts, rounds and pads the
 * digits to fit a pattern, while General chooses between plain and scientific notation. NaN and
 * infinities are answered before that, as they have no digits to lay out.
 */
#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace cryptmoor::platform {

namespace {

// The value as significant digits (no leading zeros, at most `precision`) and a decimal point position:
// value = 0.digits × 10^pointPos.
struct Decimal {
  bool negative = false;
  std::string digits;  // empty for zero
  // 12.5 is "125" with 2 here, and 0.05 is "5" with -1.
  int pointPos = 0;
};

Decimal ToDecimal(double value, int precision) {
  Decimal d;
  d.negative = std::signbit(value);
  double a = std::fabs(value);
  if (a == 0.0) return d;
  char buf[64];
  // One digit stands before the point, so precision - 1 decimals give the wanted number of
  // significant digits, already rounded.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
  std::string s = buf;
  size_t e = s.find('e');
  int exponent = std::stoi(s.substr(e + 1));
  // Picking out the digits skips whatever decimal point the C locale writes.
  for (size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') d.digits += s[i];
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // The printed form has its point after the first digit, Decimal before it, hence one more:
  // 5.000000e-02 gives -1.
  d.pointPos = exponent + 1;
  return d;
}

struct Pattern {
  int required = 0;  // "0" decimals
  int optional = 0;  // "#" decimals after them
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  size_t dot = pattern.find('.');
  if (dot == std::string_view::npos) return p;
  for (char c : pattern.substr(dot + 1)) {
    // "0.0#" gives one required and one optional decimal, "0.#0" two required ones.
    if (c == '0')
      p.required += 1 + p.optional, p.optional = 0;  // a 0 after # makes those # required too
    else if (c == '#')
      ++p.optional;
  }
  return p;
}

std::string Custom(double value, int precision, std::string_view pattern, std::string_view separator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  Pattern p = ParsePattern(pattern);
  int decimals = p.required + p.optional;
  Decimal d = ToDecimal(value, precision);

  // Digits of integer part and `decimals` fraction digits, plus one more for rounding.
  int total = d.pointPos + decimals;  // digits kept from the significant string
  std::string kept;
  bool roundUp = false;
  // Here even the first digit lies too far right to affect rounding: 0.004 in "0.#" has pointPos
  // -2 and total -1.
  if (total < 0) {
    kept = "";
  } else {
    kept = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(total)));
    // 5.55f in "0.#" has the digits 555 and a total of 2: 55 is kept and the next 5 rounds it up
    // to 5.6.
    if (static_cast<size_t>(total) < d.digits.size()) roundUp = d.digits[static_cast<size_t>(total)] >= '5';
    // Puts back zeros that ToDecimal dropped: 1200 is held as "12" with pointPos 4.
    kept.append(static_cast<size_t>(total) - kept.size(), '0');
  }
  // kept holds every digit from 10^(pointPos-1) down to 10^-decimals; lay it out as a plain number.
  std::string whole, fraction;
  if (d.pointPos > 0) {
    whole = kept.substr(0, static_cast<size_t>(d.pointPos));
    fraction = kept.substr(static_cast<size_t>(d.pointPos));
  } else {
    whole = "0";
    // 0.05 in "0.#" has a total of 0, so kept is empty and the fraction is a single zero, which
    // rounding then raises to give 0.1.
    fraction =
        std::string(static_cast<size_t>(std::min(-d.pointPos, decimals)), '0') + (total > 0 ? kept : std::string());
    fraction = fraction.substr(0, static_cast<size_t>(decimals));
  }
  if (whole.empty()) whole = "0";
  if (roundUp) {
    // A carry may cross the point, so both parts are joined first. 9.96 in "0.0" keeps 99, which
    // turns to 00, gains a leading 1 and splits into 10 and 0.
    std::string all = whole + fraction;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      all.insert(all.begin(), '1');
      whole = all.substr(0, whole.size() + 1);
    } else {
      ++all[static_cast<size_t>(i)];
      whole = all.substr(0, whole.size());
    }
    fraction = all.substr(whole.size());
  }
  size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  // Only zeros past the required decimals go: in "0.0#" 1.5 loses its second decimal, while 2
  // stays 2.0.
  while (static_cast<int>(fraction.size()) > p.required && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();

  bool isZero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  // A value that rounds to nothing shows as plain "0", never "-0".
  std::string out = (d.negative && !isZero) ? "-" : "";
  out += whole;
  if (!fraction.empty()) out.append(separator).append(fraction);
  return out;
}

// Lays out significant digits the way general formats do: plain notation for moderate exponents,
// scientific ("1.5E+20") beyond them.
std::string General(const Decimal& d, int scientificFrom, std::string_view separator) {
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  int exponent = d.pointPos - 1;
  // Exponents from -5 to scientificFrom - 1 stay plain: with a limit of 7, 1234567 is written out
  // and 10000000 becomes 1E+07.
  if (exponent >= scientificFrom || exponent < -5) {
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out.append(separator).append(d.digits.substr(1));
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buf;
  }
  if (d.pointPos <= 0)
    return out + "0" + std::string(separator) + std::string(static_cast<size_t>(-d.pointPos), '0') + d.digits;
  if (static_cast<int>(d.digits.size()) <= d.pointPos)
    return out + d.digits + std::string(static_cast<size_t>(d.pointPos) - d.digits.size(), '0');
  return out + d.digits.substr(0, static_cast<size_t>(d.pointPos)) + std::string(separator) +
         d.digits.substr(static_cast<size_t>(d.pointPos));
}

}  // namespace

std::string FormatNumber(float value, std::string_view pattern, std::string_view decimalSeparator) {
  // 0.1f widens to about 0.10000000149; seven digits cut off that tail, which fifteen would let
  // through.
  return Custom(value, 7, pattern, decimalSeparator);
}
std::string FormatNumber(double value, std::string_view pattern, std::string_view decimalSeparator) {
  return Custom(value, 15, pattern, decimalSeparator);
}

std::string FormatShortest(float value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same float; the
  // scientific form guarantees the e that the text is split at below.
  auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string s(buf, result.ptr);
  Decimal d;
  d.negative = std::signbit(value) && value != 0.0f;
  size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') d.digits += s[i];
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  d.pointPos = std::stoi(s.substr(e + 1)) + 1;
  if (value == 0.0f) d.digits.clear();
  return General(d, 15, decimalSeparator);
}

std::string FormatGeneral7(float value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  Decimal d = ToDecimal(value, 7);
  if (value == 0.0f) d.negative = false;
  return General(d, 7, decimalSeparator);
}

}  // namespace cryptmoor::platform
