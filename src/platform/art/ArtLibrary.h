#pragma once
// The game's sprite library: sprite ids from content/art/sprites.json become icons composed with their
// badge, colour and outline, rasterized at the size drawn (in steps) and kept in the texture atlas;
// "tex/…" and "ui/…" ids are the procedural surfaces; a bare icon name gives the plain white icon.
#include "platform/art/IconSet.h"
#include "platform/art/ProceduralTextures.h"
#include "platform/art/SpriteCatalog.h"
#include "platform/draw/SpriteLibrary.h"

#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <utility>

namespace cryptmoor::platform {

class ArtLibrary : public SpriteLibrary {
 public:
  explicit ArtLibrary(TextureAtlas& atlas) : atlas(atlas) {}

  bool LoadIcons(const std::filesystem::path& folder) { return icons.Load(folder); }
  bool LoadCatalog(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr) {
    return catalog.LoadFile(file, errors);
  }

  SpriteFrame Find(const std::string& spriteId, float pixelSize) override;
  TextureAtlas& Atlas() override { return atlas; }

  // Raster sizes grow in steps so that zooming does not fill the atlas with near-copies.
  static int RasterStep(float pixels);
  // Composes one catalog look at `size` pixels (badge, outline, coloured icon); empty without the icon.
  RgbaImage Compose(const SpriteLook& look, int size) const;
  // Builds every catalog sprite at `size`; returns how many were built.
  int Prewarm(int size);

  const SpriteCatalog& Catalog() const { return catalog; }
  const IconSet& Icons() const { return icons; }

  static constexpr float ICON_REFERENCE_SIZE = 64.0f;

 private:
  SpriteFrame Store(const RgbaImage& image, float refW, float refH, const ProceduralSprite* borders);

  TextureAtlas& atlas;
  IconSet icons;
  SpriteCatalog catalog;
  // One hash lookup per request: the natural frame (procedural pictures) or one frame per raster step.
  struct Entry {
    SpriteFrame natural;
    std::map<int, SpriteFrame> steps;
    bool procedural = false;
    bool checked = false;
  };
  std::unordered_map<std::string, Entry> cache;
  std::set<std::string> reportedMissing;
};

}  // namespace cryptmoor::platform
