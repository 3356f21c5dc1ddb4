/*
 * Validates sprite ids in two passes that report into the caller's error list. The first compares
 * the ids in use with the ids defined; the second loads the catalogue into an art library and
 * tries to resolve each entry. With no defined ids both passes are skipped, and without the icons
 * the second stops before resolving anything.
 */
#include "ArtCheck.h"

#include <map>

#include "core/content/SpriteReferences.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/IconSet.h"

namespace cryptmoor::sim {

std::string CheckSprites(const std::filesystem::path& contentDir, ContentErrors& errors) {
  const std::filesystem::path spritesFile = contentDir / "art" / "sprites.json";
  const std::vector<SpriteReference> references = SpriteReferences::FromFolder(contentDir);
  const std::set<std::string> defined = SpriteReferences::DefinedIds(spritesFile, errors);
  if (defined.empty()) return {};
  SpriteReferences::Check(references, defined, errors);

  platform::TextureAtlas atlas(256);
  platform::ArtLibrary art(atlas);
  std::vector<std::string> catalogErrors;
  art.LoadCatalog(spritesFile, &catalogErrors);
  for (const std::string& line : catalogErrors) {
    // "sprites.json: /sprites/x/icon: what" -> file, path, what
    const auto first = line.find(": "), second = line.find(": ", first + 2);
    // In the example first is 12 and second is 29, so the path is the 15 characters from position
    // 14. A line without both separators is reported whole.
    if (first == std::string::npos || second == std::string::npos)
      errors.Add("art/sprites.json", "", line);
    else
      errors.Add("art/sprites.json", line.substr(first + 2, second - first - 2), line.substr(second + 2));
  }
  const bool icons = art.LoadIcons(platform::IconSet::DefaultDirectory());
  if (!icons)
    return "icons not installed at " + platform::IconSet::DefaultDirectory().string() +
           " (run scripts/setup-deps): icon names were not checked";
  for (const auto& [id, look] : art.Catalog().All()) {
    std::string why;
    if (!art.Resolves(id, &why)) errors.Add("art/sprites.json", "/sprites/" + id, why);
  }
  return {};
}

}  // namespace cryptmoor::sim
