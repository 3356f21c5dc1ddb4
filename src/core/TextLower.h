#pragma once
// Lower-casing of term texts shown inside sentences ("You found cards"). Texts are UTF-8 in the shipped
// languages' scripts: ASCII and Cyrillic letters change, everything else is kept byte for byte.
#include <string>

namespace cryptmoor {

std::string ToLowerText(const std::string& text);

}  // namespace cryptmoor
