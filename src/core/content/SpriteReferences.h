#pragma once
// Every sprite id the content files name, with the file and JSON path it was written at, so a check can
// say exactly where an unknown picture is asked for. The drawing layer resolves the ids
// (content/art/sprites.json); this side only knows which members hold them.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ContentErrors.h"

namespace cryptmoor {

struct SpriteReference {
  std::string file;  // "rooms.json"
  std::string path;  // "rooms[3].spriteVariations[1]"
  std::string id;
};

class SpriteReferences {
 public:
  // Members whose value is a sprite id, a list of them, or (worldImages) a per-character table of lists.
  static const std::set<std::string>& Members();
  // Collects the references in one parsed content file; empty strings (no picture) are skipped.
  static void Collect(const std::string& file, const nlohmann::json& root, std::vector<SpriteReference>& out);
  // Reads every content file of a folder (the loader's list) and collects from each one that parses.
  static std::vector<SpriteReference> FromFolder(const std::filesystem::path& contentDir);
  // The ids content/art/sprites.json defines ("sprites" keys), or an error in `errors`.
  static std::set<std::string> DefinedIds(const std::filesystem::path& spritesFile, ContentErrors& errors);
  // An error for each reference, and each id the code draws, that `defined` lacks.
  static void Check(const std::vector<SpriteReference>& references, const std::set<std::string>& defined,
                    ContentErrors& errors);
};

}  // namespace cryptmoor
