#pragma once
// Key names as SFML spells them ("Escape", "A", "Num1", "F11"): the names the key-binding table in
// content and the script driver use. Codes are SFML's key codes.
#include <optional>
#include <string>
#include <string_view>

namespace cryptmoor {

std::optional<int> KeyCodeFromName(std::string_view name);
// Empty for a code without a name.
std::string KeyName(int code);

}  // namespace cryptmoor
