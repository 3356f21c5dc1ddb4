#pragma once
// The pictures' part of `content check` and the contact sheet of `art sheet`: both resolve sprite ids
// through the game's own art library, so what they accept is what the game draws.
#include <filesystem>
#include <string>

#include "core/ContentErrors.h"

namespace cryptmoor::sim {

// Adds an error for every sprite id the content or the code names that content/art/sprites.json does not
// define or cannot draw, and for every damaged or undrawable entry of that file. Returns a note when the
// icon collection is missing (icon names are then not checked), else an empty string.
std::string CheckSprites(const std::filesystem::path& contentDir, ContentErrors& errors);

}  // namespace cryptmoor::sim
