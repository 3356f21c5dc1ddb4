#pragma once
// content/art/sprites.json: what each sprite id looks like. An id "group/name" takes its group's badge and
// outline unless it sets its own. A damaged entry is reported and left out; it never stops the others.
#include "platform/draw/Color.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor::platform {

enum class BadgeShape { None, Circle, Rounded, Square, Diamond, Shield, Card };

struct SpriteLook {
  std::string icon;
  Color color = Color::White();
  BadgeShape badge = BadgeShape::None;
  Color badgeColor = Color::Black();
  Color badgeRim = Color::Clear();
  Color outline = Color::Clear();
  float outlineWidth = 0;  // in 64-pixel icon units, scaled with the raster size
};

class SpriteCatalog {
 public:
  // Errors name the file, the JSON path and what is wrong.
  bool LoadFile(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
  bool LoadText(const std::string& json, const std::string& fileName, std::vector<std::string>* errors = nullptr);
  const SpriteLook* Find(const std::string& id) const;
  const std::map<std::string, SpriteLook>& All() const { return looks; }
  // Ids of one group ("room", "hero", …), in name order.
  std::vector<std::string> Group(const std::string& group) const;

  static std::optional<BadgeShape> ParseBadge(const std::string& name);

 private:
  std::map<std::string, SpriteLook> looks;
};

}  // namespace cryptmoor::platform
