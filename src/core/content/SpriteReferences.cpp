/*
 * Finds the sprite ids named in the content files and compares them with the ids the sprite file
 * defines. FromFolder parses the loader's files and hands each to Collect, whose recursive Walk
 * notes where each id was written. DefinedIds supplies the known ids, and Check reports what they
 * lack. An unreadable file is skipped by FromFolder but is an error in DefinedIds.
 */
#include "core/content/SpriteReferences.h"

#include <fstream>
#include <sstream>

#include "core/SpriteKeys.h"
#include "core/content/ContentLoader.h"

namespace cryptmoor {

namespace {
// The inSprite flag is handed down, so strings nested below a sprite member count too, except the
// value of an "id" member. The path grows with each step: {"cards":[{"image":"a"}]} yields "a" at
// cards[0].image.
void Walk(const std::string& file, const nlohmann::json& node, const std::string& path, bool inSprite,
          std::vector<SpriteReference>& out) {
  if (node.is_string()) {
    if (inSprite && !node.get<std::string>().empty()) out.push_back({file, path, node.get<std::string>()});
    return;
  }
  if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) Walk(file, node[i], path + "[" + std::to_string(i) + "]", inSprite, out);
    return;
  }
  // Numbers, booleans and null end here, as they cannot hold an id.
  if (!node.is_object()) return;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string child = path.empty() ? it.key() : path + "." + it.key();
    // Inside worldImages only the lists are sprites; the character ids of its overrides are not.
    const bool sprite = (inSprite && it.key() != "id") || SpriteReferences::Members().count(it.key()) != 0;
    Walk(file, it.value(), child, sprite, out);
  }
}
}  // namespace

// Matching is by member name alone, at any depth and in any file passed to Walk. A new member that
// holds sprite ids has to be added here, or its strings go unchecked unless they sit below a
// listed one.
const std::set<std::string>& SpriteReferences::Members() {
  static const std::set<std::string> members{
      // cards
      "image", "noArtImage", "worldImages",
      // items
      "sprites", "spriteVariations", "usedImage", "normalImage", "plantSprites", "enabledSprite", "disabledSprite",
      "usedSprite",
      // rooms
      "unknownActiveSprite", "unknownDisabledSprite", "holderSprite", "backgroundSprite", "foregroundSprite",
      // characters
      "headSprite", "bodySprite", "legsSprite", "handsSprite", "weaponSprite", "avatarImage",
      // skills and statuses
      "pic",
      // game, templates
      "goldSprites", "connectionSprites", "blockSprite", "lockSprite", "sectorSprite"};
  return members;
}

void SpriteReferences::Collect(const std::string& file, const nlohmann::json& root,
                               std::vector<SpriteReference>& out) {
  if (file == "sounds.json") return;  // the audio layer's file: clips, not pictures
  Walk(file, root, "", false, out);
}

std::vector<SpriteReference> SpriteReferences::FromFolder(const std::filesystem::path& contentDir) {
  std::vector<SpriteReference> out;
  for (auto name : ContentLoader::FILES) {
    std::ifstream in(contentDir / name, std::ios::binary);
    if (!in) continue;  // the loader reports missing files
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The false argument turns parse exceptions off: a malformed file gives a discarded value and
    // is passed over, and the remaining files are still collected.
    const nlohmann::json root = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (!root.is_discarded()) Collect(std::string(name), root, out);
  }
  return out;
}

std::set<std::string> SpriteReferences::DefinedIds(const std::filesystem::path& spritesFile, ContentErrors& errors) {
  std::set<std::string> ids;
  const std::string file = "art/sprites.json";
  std::ifstream in(spritesFile, std::ios::binary);
  if (!in) {
    errors.Add(file, "", "file is missing");
    return ids;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(buffer.str(), nullptr, false);
  // The order of the tests matters: root is const, and operator[] on a const object requires the
  // key to exist, so contains has to come first.
  if (root.is_discarded() || !root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
    errors.Add(file, "sprites", "the file must hold one JSON object with a \"sprites\" object");
    return ids;
  }
  for (auto it = root["sprites"].begin(); it != root["sprites"].end(); ++it) ids.insert(it.key());
  return ids;
}

// An id used in several places is reported at each of them. With an empty defined set, as after a
// failed DefinedIds, every reference becomes an error.
void SpriteReferences::Check(const std::vector<SpriteReference>& references, const std::set<std::string>& defined,
                             ContentErrors& errors) {
  for (const auto& ref : references) {
    if (!defined.count(ref.id)) errors.Add(ref.file, ref.path, "unknown sprite id \"" + ref.id + "\"");
  }
  for (const auto& id : SpriteKeys::CodeSprites()) {
    if (!defined.count(id))
      errors.Add("art/sprites.json", "sprites", "no sprite \"" + id + "\", which the game draws by name");
  }
}

}  // namespace cryptmoor
