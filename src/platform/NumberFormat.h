#pragma once
// Numbers shown to the player. Patterns are the familiar custom ones: "0" digits are always written, "#"
// digits only when not a trailing zero, a "." with nothing after it writes no decimals ("0." is a whole
// number). Rounding is half away from zero on the value's decimal digits, after the value is first cut to
// the significant digits its type holds (7 for float, 15 for double), so 5.55f shows "5.6" in "0.#" even
// though its binary value lies a hair below 5.55. The decimal separator is the language's (a comma in
// Ukrainian); the game passes it in, and "." is the default for logs, tools and data.
#include <string>
#include <string_view>

namespace cryptmoor::platform {

std::string FormatNumber(float value, std::string_view pattern, std::string_view decimalSeparator = ".");
std::string FormatNumber(double value, std::string_view pattern, std::string_view decimalSeparator = ".");

// The shortest text that reads back as the same float ("90", "99.99999", "0.1").
std::string FormatShortest(float value, std::string_view decimalSeparator = ".");
// General format with seven significant digits, trailing zeros dropped (19.999998f gives "20").
std::string FormatGeneral7(float value, std::string_view decimalSeparator = ".");

}  // namespace cryptmoor::platform
