#pragma once
// Fonts from the Debian font packages, rasterized with FreeType straight into the texture atlas, so text and
// pictures share pages and batches. Each face is a chain: when the first font lacks a glyph (the title font
// and "₴", say) the next one that has it is used.
#include "platform/draw/FontSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cryptmoor::platform {

class FontLibrary : public FontSource {
 public:
  explicit FontLibrary(TextureAtlas& atlas);
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The installed candidates for every face; false when not even one body font exists.
  bool LoadSystemFonts();
  // Appends a font file to a face's chain; false when FreeType cannot open it.
  bool AddFont(FontFace face, bool bold, const std::filesystem::path& file);
  // Font files in preference order (first found wins, the rest are fallbacks).
  static std::vector<std::filesystem::path> Candidates(FontFace face, bool bold);
  // The file of the first font in the chain, or empty.
  std::string PrimaryFile(FontFace face, bool bold) const;
  // Whether some font of the chain has the character.
  bool Covers(FontFace face, bool bold, char32_t codepoint) const;

  const GlyphInfo& Glyph(FontFace face, char32_t codepoint, int pixelSize, bool bold) override;
  float Advance(FontFace face, char32_t codepoint, int pixelSize, bool bold) override;
  float Ascender(FontFace face, int pixelSize) override;
  float LineHeight(FontFace face, int pixelSize) override;

 private:
  struct Loaded;
  struct Chain {
    std::vector<Loaded*> fonts;
  };
  const Chain& ChainFor(FontFace face, bool bold) const;
  // The font of the chain that has the glyph, sized; its glyph index in `index`.
  Loaded* Pick(FontFace face, bool bold, char32_t cp, int px, unsigned& index);
  void SetSize(Loaded& font, int px);

  TextureAtlas& atlas;
  void* library = nullptr;  // FT_Library, kept out of the header
  std::vector<std::unique_ptr<Loaded>> loaded;
  Chain chains[2][2];  // [face][bold]
  std::unordered_map<uint64_t, GlyphInfo> glyphs;
  std::unordered_map<uint64_t, float> advances;
};

}  // namespace cryptmoor::platform
