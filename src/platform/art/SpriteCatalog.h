#pragma once
// content/art/sprites.json: what each sprite id looks like. An id "group/name" takes its group's look
// (badge, outline, size, …) unless it sets its own. A picture is either a game-icons icon (recoloured, with
// an optional badge and outline) or one of the game's own painters (`"paint": "room"`, …) with its
// parameters. A damaged entry is reported and left out; it never stops the others.
#include "platform/Vec2.h"
#include "platform/draw/Color.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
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
  // The icon's enclosed holes are filled with a dark ink of its own colour, so a stencil reads as an
  // inked object standing in a room rather than as a cut-out.
  bool inked = false;
  bool flipX = false;
  float rotate = 0;  // degrees, counter-clockwise, about the picture's centre

  // One of the game's painters instead of an icon, and its parameters (checked when the catalog loads).
  std::string paint;
  nlohmann::json params = nlohmann::json::object();

  // Size in reference units: world units for pictures drawn in the dungeon, reference pixels otherwise.
  Vec2 size{64, 64};
  // Where the picture hangs: the point of it (0..1, y up) that sits on `anchor`, an offset in the same
  // units from its owner's origin (a character's feet, an item's slot). Characters' parts turn about it.
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchor{0, 0};
};

class SpriteCatalog {
 public:
  // Checks a painter's parameters; reports problems through `fail(path, what)`. Set by the art library.
  using ParamCheck = std::function<void(const SpriteLook&, const std::string& path,
                                        const std::function<void(const std::string&, const std::string&)>& fail)>;

  // Errors name the file, the JSON path and what is wrong.
  bool LoadFile(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
  bool LoadText(const std::string& json, const std::string& fileName, std::vector<std::string>* errors = nullptr);
  const SpriteLook* Find(const std::string& id) const;
  bool Has(const std::string& id) const { return looks.count(id) != 0; }
  const std::map<std::string, SpriteLook>& All() const { return looks; }
  // Ids of one group ("rooms", "heroes", …), in name order.
  std::vector<std::string> Group(const std::string& group) const;
  // Group names in the order the file lists them (the contact sheet's order).
  const std::vector<std::string>& GroupOrder() const { return groupOrder; }

  void SetParamCheck(ParamCheck check) { paramCheck = std::move(check); }

  static std::optional<BadgeShape> ParseBadge(const std::string& name);

 private:
  std::map<std::string, SpriteLook> looks;
  std::vector<std::string> groupOrder;
  ParamCheck paramCheck;
};

}  // namespace cryptmoor::platform
