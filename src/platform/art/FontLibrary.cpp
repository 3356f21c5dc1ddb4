/*
 * Turns characters into atlas pictures and text metrics. Opened font files are appended to chains
 * indexed by face and weight; a request walks a chain to the first font that has the character,
 * sizes it and loads the glyph, and Glyph also copies the coverage into the shared atlas. Results
 * are cached under a packed key, so repeats skip FreeType. Add fonts before asking for text,
 * because a growing chain does not drop cached results.
 */
#include "platform/art/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <spdlog/spdlog.h>

#include <cmath>

namespace cryptmoor::platform {

// One opened font file, which several chains may share. `size` is the pixel size last requested
// for the face, 0 before the first.
struct FontLibrary::Loaded {
  FT_Face face = nullptr;
  std::string file;
  int size = 0;
};

namespace {
// Packs a request into one integer: code point in bits 0 to 20, size in 21 to 30, bold in 31, face
// from 32 up. Sizes must stay below 1024 to be told apart. Code point 65 at 16 px, regular, face
// 0, gives 65 + 16 * 2097152 = 33554497.
uint64_t Key(FontFace face, bool bold, char32_t cp, int px) {
  return uint64_t(cp) | (uint64_t(px & 0x3FF) << 21) | (uint64_t(bold) << 31) | (uint64_t(face) << 32);
}
// Measuring and rendering must use the same hinting mode, or Advance and Glyph could disagree
// about a character's width.
const FT_Int32 LOAD_FLAGS = FT_LOAD_TARGET_LIGHT;
}  // namespace

FontLibrary::FontLibrary(TextureAtlas& atlas) : atlas(atlas) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) spdlog::error("fonts: FreeType did not start");
  // Stays null after a failed start; AddFont then refuses every file and the metric methods return
  // their fallbacks.
  library = lib;
}

FontLibrary::~FontLibrary() {
  // Faces belong to the library, so they are closed before it is shut down. Loaded does not close
  // its own face.
  for (auto& l : loaded) FT_Done_Face(l->face);
  loaded.clear();
  if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

std::vector<std::filesystem::path> FontLibrary::Candidates(FontFace face, bool bold) {
  const std::string noto = "/usr/share/fonts/truetype/noto/", dejavu = "/usr/share/fonts/truetype/dejavu/";
  if (face == FontFace::Title) {
    return {noto + "NotoSerifDisplay-Bold.ttf", noto + "NotoSerif-Bold.ttf", dejavu + "DejaVuSerif-Bold.ttf",
            noto + "NotoSans-Bold.ttf", dejavu + "DejaVuSans-Bold.ttf"};
  }
  if (bold) return {noto + "NotoSans-Bold.ttf", dejavu + "DejaVuSans-Bold.ttf", dejavu + "DejaVuSans.ttf"};
  return {noto + "NotoSans-Regular.ttf", dejavu + "DejaVuSans.ttf"};
}

// A file is opened once however many chains list it. The chains hold plain pointers into `loaded`,
// whose unique_ptr elements keep each object at a fixed address while the vector grows.
bool FontLibrary::AddFont(FontFace face, bool bold, const std::filesystem::path& file) {
  if (!library) return false;
  Loaded* existing = nullptr;
  for (auto& l : loaded) {
    if (l->file == file.string()) existing = l.get();
  }
  if (!existing) {
    FT_Face ft = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library), file.c_str(), 0, &ft) != 0) return false;
    auto l = std::make_unique<Loaded>();
    l->face = ft;
    l->file = file.string();
    existing = l.get();
    loaded.push_back(std::move(l));
  }
  chains[int(face)][bold].fonts.push_back(existing);
  return true;
}

bool FontLibrary::LoadSystemFonts() {
  for (FontFace face : {FontFace::Body, FontFace::Title}) {
    for (bool bold : {false, true}) {
      for (auto& file : Candidates(face, bold)) {
        if (std::filesystem::exists(file)) AddFont(face, bold, file);
      }
    }
  }
  // Only the regular chain of face 0 is tested, since ChainFor ends there when nothing better
  // exists.
  if (chains[0][0].fonts.empty()) {
    spdlog::error("fonts: no text font found (install fonts-noto-core or fonts-dejavu-core)");
    return false;
  }
  return true;
}

// Falls back from the requested weight to the regular weight of the same face, then to chain
// [0][0]. That last one may be empty too, so callers must handle a chain without fonts.
const FontLibrary::Chain& FontLibrary::ChainFor(FontFace face, bool bold) const {
  const Chain& c = chains[int(face)][bold];
  if (!c.fonts.empty()) return c;
  if (!chains[int(face)][0].fonts.empty()) return chains[int(face)][0];
  return chains[0][0];
}

std::string FontLibrary::PrimaryFile(FontFace face, bool bold) const {
  const Chain& c = ChainFor(face, bold);
  return c.fonts.empty() ? std::string() : c.fonts.front()->file;
}

bool FontLibrary::Covers(FontFace face, bool bold, char32_t cp) const {
  for (Loaded* l : ChainFor(face, bold).fonts) {
    if (FT_Get_Char_Index(l->face, cp) != 0) return true;
  }
  return false;
}

void FontLibrary::SetSize(Loaded& font, int px) {
  // The size is state on a shared face, so every glyph load or metric read must come through here
  // first; the check saves FreeType from rescaling for nothing.
  if (font.size == px) return;
  FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(px));
  font.size = px;
}

FontLibrary::Loaded* FontLibrary::Pick(FontFace face, bool bold, char32_t cp, int px, unsigned& index) {
  const Chain& chain = ChainFor(face, bold);
  if (chain.fonts.empty()) return nullptr;
  for (Loaded* l : chain.fonts) {
    index = FT_Get_Char_Index(l->face, cp);
    if (index != 0) {
      SetSize(*l, px);
      return l;
    }
  }
  index = 0;  // the first font's "missing glyph" box
  SetSize(*chain.fonts.front(), px);
  return chain.fonts.front();
}

// Measures without rendering, so laying out text takes no atlas space. FreeType's advance is in
// 64ths of a pixel: 640 means 10 px. A failed load is cached as 0.
float FontLibrary::Advance(FontFace face, char32_t cp, int px, bool bold) {
  const uint64_t key = Key(face, bold, cp, px);
  if (auto it = advances.find(key); it != advances.end()) return it->second;
  if (auto g = glyphs.find(key); g != glyphs.end()) return advances[key] = g->second.advance;
  unsigned index = 0;
  Loaded* font = Pick(face, bold, cp, px, index);
  float adv = 0;
  if (font && FT_Load_Glyph(font->face, index, LOAD_FLAGS) == 0) adv = font->face->glyph->advance.x / 64.0f;
  advances[key] = adv;
  return adv;
}

// The returned reference stays valid as the cache grows, because unordered_map does not move its
// elements and no entry is erased here. Failed loads are cached as well and are not tried again.
const GlyphInfo& FontLibrary::Glyph(FontFace face, char32_t cp, int px, bool bold) {
  const uint64_t key = Key(face, bold, cp, px);
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
  GlyphInfo info;
  unsigned index = 0;
  Loaded* font = Pick(face, bold, cp, px, index);
  if (font && FT_Load_Glyph(font->face, index, LOAD_FLAGS | FT_LOAD_RENDER) == 0) {
    FT_GlyphSlot slot = font->face->glyph;
    info.advance = slot->advance.x / 64.0f;
    const FT_Bitmap& bmp = slot->bitmap;
    // A blank such as a space has no bitmap; it keeps its advance and gets no region.
    if (bmp.width > 0 && bmp.rows > 0 && bmp.pixel_mode == FT_PIXEL_MODE_GRAY) {
      info.left = float(slot->bitmap_left);
      // FreeType counts bitmap_top upwards from the baseline, while y grows downwards here: 12
      // becomes -12.
      info.top = -float(slot->bitmap_top);
      info.width = float(bmp.width);
      info.height = float(bmp.rows);
      info.region = atlas.Allocate(int(bmp.width), int(bmp.rows));
      if (info.region.Valid()) {
        std::vector<uint8_t> rgba(static_cast<size_t>(bmp.width) * bmp.rows * 4);
        for (unsigned y = 0; y < bmp.rows; ++y) {
          for (unsigned x = 0; x < bmp.width; ++x) {
            uint8_t* d = &rgba[(static_cast<size_t>(y) * bmp.width + x) * 4];
            d[0] = d[1] = d[2] = 255;
            // Rows in FreeType's buffer lie `pitch` bytes apart, which need not equal the width.
            d[3] = bmp.buffer[y * bmp.pitch + x];
          }
        }
        atlas.Write(info.region, rgba.data());
      }
    }
  }
  advances[key] = info.advance;
  return glyphs[key] = info;
}

// Uses the first font of the regular chain, whatever fallback font a character comes from, so
// lines keep one baseline. The metrics belong to the face's current size, hence SetSize first.
// Without fonts, 20 px gives 16 here and 24 in LineHeight.
float FontLibrary::Ascender(FontFace face, int px) {
  const Chain& chain = ChainFor(face, false);
  if (chain.fonts.empty()) return px * 0.8f;
  SetSize(*chain.fonts.front(), px);
  return std::round(chain.fonts.front()->face->size->metrics.ascender / 64.0f);
}

float FontLibrary::LineHeight(FontFace face, int px) {
  const Chain& chain = ChainFor(face, false);
  if (chain.fonts.empty()) return px * 1.2f;
  SetSize(*chain.fonts.front(), px);
  return std::round(chain.fonts.front()->face->size->metrics.height / 64.0f);
}

}  // namespace cryptmoor::platform
