#pragma once
// The game's sprite library: sprite ids from content/art/sprites.json become icons composed with their
// badge, colour and outline, or pictures of the game's painters, rasterized at the size drawn (in steps,
// capped per painter) and kept in the texture atlas; "tex/…" and "ui/…" ids are the procedural surfaces
// when they name one; a bare icon name gives the plain white icon.
//
// A frame's width and height are the sprite's size from the catalog (world units for the dungeon's
// pictures), so a renderer with size {0, 0} draws it at its own size; `Placement` adds the pivot and the
// anchor (where a character's part or an item hangs).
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
  explicit ArtLibrary(TextureAtlas& atlas);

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
  // The picture of a look at a pixel size (longer side), as Find would store it; empty when it cannot be
  // made (a missing icon). For tools and tests.
  RgbaImage Render(const SpriteLook& look, float pixelSize) const;
  // The raster size Find uses for a look at `pixelSize`: w × h pixels.
  static std::pair<int, int> RasterSize(const SpriteLook& look, float pixelSize);
  // Whether an id resolves to a real picture (a procedural surface, a catalog look whose icon exists, or
  // a bare icon name), and, when not, why.
  bool Resolves(const std::string& spriteId, std::string* why = nullptr) const;

  struct Placement {
    Vec2 size{64, 64};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchor{0, 0};
  };
  // How an id is laid out; the defaults for ids the catalog does not know.
  Placement PlacementOf(const std::string& spriteId) const;

  const SpriteCatalog& Catalog() const { return catalog; }
  const IconSet& Icons() const { return icons; }

  static constexpr float ICON_REFERENCE_SIZE = 64.0f;
  // Icons are sharp enough at 512 px however large they are drawn; painters set their own limit.
  static constexpr int ICON_MAX_RASTER = 512;
  static int MaxRaster(const SpriteLook& look);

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
