#pragma once
// The vector icon collection: icon name → SVG body (single paths on a 512 × 512 grid), read from the
// npm package's icons.json, installed with the game or into the build tree (platform::IconDir).
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace cryptmoor::platform {

class IconSet {
 public:
  // CRYPTMOOR_ICON_DIR, else the installed game's icons, else the folder the build was configured with.
  static std::filesystem::path DefaultDirectory();

  // Loads `folder`/icons.json; false (with a log line) when it is missing or damaged.
  bool Load(const std::filesystem::path& folder);
  bool Loaded() const { return !bodies.empty(); }
  bool Has(const std::string& name) const;
  // The SVG body of an icon (aliases resolved), or none.
  std::optional<std::string> Body(const std::string& name) const;
  size_t Count() const { return bodies.size(); }
  int GridSize() const { return grid; }
  const std::string& Version() const { return version; }

 private:
  std::unordered_map<std::string, std::string> bodies;
  std::unordered_map<std::string, std::string> aliases;
  int grid = 512;
  std::string version;
};

}  // namespace cryptmoor::platform
