#pragma once
// Sprite sets chosen by an id: the character visuals pick a weapon's or armour's pictures by the wearer's id.
// Sprites are content ids; the renderer resolves them to textures.
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor {

struct StringObject {
  std::string id;
  std::vector<std::string> value;
};

class StringSprites {
 public:
  std::vector<std::string> defaultValue;
  std::vector<StringObject> overrideProperties;

  const std::vector<std::string>& GetSprites(const std::string& id) const;
  // Nothing when the index is beyond the end of the chosen set.
  std::optional<std::string> GetSprite(const std::string& id, int index) const;
};

}  // namespace cryptmoor
