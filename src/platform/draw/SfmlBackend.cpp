/*
 * Replays a draw list pass by pass into an SFML target. Submit first brings the page textures up
 * to date, since batches refer to them by index. A pass without effects is drawn straight to the
 * target; one with effects goes into sceneTexture, which Composite blurs if asked and then draws
 * to the target through the post shader. If the shaders did not load, passes take the direct route
 * without them. The vertex buffer and off-screen textures are kept between submits to avoid
 * reallocating them.
 */
#include "platform/draw/SfmlBackend.h"

#include "platform/draw/CameraShake.h"
#include "platform/draw/Shaders.h"

#include <cmath>

namespace cryptmoor::platform {

namespace {
sf::Image MakeNoise() {
  // Tileable value noise, two octaves: the dissolve and burn patterns.
  const int n = 128;
  sf::Image img;
  img.create(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Wrapping the lattice coordinates makes the image tile: in the 8-cell octave x = 127 lies
      // in cell 7, whose right neighbour 8 wraps to 0. The double modulo also handles negatives,
      // turning -1 into 7.
      auto lattice = [](int i, int j, int period) {
        i = (i % period + period) % period, j = (j % period + period) % period;
        return (SmoothNoise(float(i), static_cast<uint32_t>(j * 131 + period)) + 1) * 0.5f;
      };
      auto octave = [&](int cells) {
        float fx = x * cells / float(n), fy = y * cells / float(n);
        int ix = int(fx), iy = int(fy);
        float tx = fx - ix, ty = fy - iy;
        // Eases the blend so its slope is zero at cell borders, which hides the grid.
        tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
        float a = lattice(ix, iy, cells), b = lattice(ix + 1, iy, cells);
        float c = lattice(ix, iy + 1, cells), d = lattice(ix + 1, iy + 1, cells);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
      };
      // The weights add up to 1, so the sum keeps the range of the octaves; cells are 16 and 4
      // pixels wide.
      float v = octave(8) * 0.65f + octave(32) * 0.35f;
      auto g = static_cast<sf::Uint8>(std::clamp(v, 0.0f, 1.0f) * 255);
      img.setPixel(x, y, {g, g, g, 255});
    }
  }
  return img;
}
}  // namespace

SfmlBackend::SfmlBackend(sf::RenderTarget& target) : target(target) {
  noise.loadFromImage(MakeNoise());
  // Shaders sample the noise at coordinates beyond 1, so it has to repeat.
  noise.setRepeated(true);
  noise.setSmooth(true);
  if (sf::Shader::isAvailable()) {
    using namespace shaders;
    // One program that fails to load turns shaders off for the whole backend, so ShaderFor never
    // returns a half-working set.
    shadersReady = colourful.loadFromMemory(MATERIAL_VERTEX, COLOURFUL) &&
                   grayscale.loadFromMemory(MATERIAL_VERTEX, GRAYSCALE) &&
                   highlight.loadFromMemory(MATERIAL_VERTEX, HIGHLIGHT) &&
                   dissolve.loadFromMemory(MATERIAL_VERTEX, DISSOLVE) && burn.loadFromMemory(MATERIAL_VERTEX, BURN) &&
                   doodle.loadFromMemory(DOODLE_VERTEX, COLOURFUL) && blur.loadFromMemory(MATERIAL_VERTEX, BLUR) &&
                   post.loadFromMemory(MATERIAL_VERTEX, POST);
  }
}

void SfmlBackend::Upload(TextureAtlas& atlas) {
  const int size = atlas.PageSize();
  while (static_cast<int>(pages.size()) < atlas.PageCount()) {
    auto tex = std::make_unique<sf::Texture>();
    tex->create(size, size);
    tex->setSmooth(true);
    pages.push_back(std::move(tex));
  }
  std::vector<sf::Uint8> rows;
  for (int p = 0; p < atlas.PageCount(); ++p) {
    auto dirty = atlas.TakeDirty(p);
    if (!dirty) continue;
    int x = int(dirty->x), y = int(dirty->y), w = int(dirty->w), h = int(dirty->h);
    rows.resize(static_cast<size_t>(w) * h * 4);
    const auto& px = atlas.Pixels(p);
    for (int r = 0; r < h; ++r) {
      // SFML's update expects tightly packed RGBA rows, while a page row is `size` pixels wide, so
      // the changed rectangle is copied out row by row.
      std::copy_n(&px[(static_cast<size_t>(y + r) * size + x) * 4], static_cast<size_t>(w) * 4,
                  &rows[static_cast<size_t>(r) * w * 4]);
    }
    pages[p]->update(rows.data(), w, h, x, y);
  }
}

// A null result means drawing without a shader. The programs are shared between batches and keep
// their uniforms, so the values a kind uses are set again on each call.
sf::Shader* SfmlBackend::ShaderFor(const Material& m, const sf::Texture& page) {
  if (!shadersReady) return nullptr;
  sf::Shader* s = nullptr;
  switch (m.kind) {
    case MaterialKind::Colourful:
      if (m.amount == 0) return nullptr;  // the fixed pipeline draws the plain look fastest
      s = &colourful;
      break;
    case MaterialKind::Grayscale: s = &grayscale; break;
    case MaterialKind::Highlight: s = &highlight; break;
    case MaterialKind::Dissolve: s = &dissolve; break;
    case MaterialKind::Burn: s = &burn; break;
    case MaterialKind::Doodle: s = &doodle; break;
  }
  s->setUniform("texture", sf::Shader::CurrentTexture);
  // Doodle shares the COLOURFUL fragment code, whose amount is left at GLSL's initial 0 and so
  // keeps the colours unchanged.
  const bool usesAmount = m.kind != MaterialKind::Highlight && m.kind != MaterialKind::Doodle;
  if (usesAmount) s->setUniform("amount", m.amount);
  if (m.kind != MaterialKind::Colourful && m.kind != MaterialKind::Grayscale) s->setUniform("width", m.width);
  if (m.kind == MaterialKind::Highlight || m.kind == MaterialKind::Doodle) s->setUniform("phase", m.phase);
  const sf::Glsl::Vec4 color(m.color.r, m.color.g, m.color.b, m.color.a);
  if (m.kind == MaterialKind::Highlight) {
    s->setUniform("glow", color);
    // One page pixel in normalized coordinates, which makes the highlight width count in page
    // pixels.
    s->setUniform("texel", sf::Glsl::Vec2(1.0f / page.getSize().x, 1.0f / page.getSize().y));
  }
  if (m.kind == MaterialKind::Dissolve || m.kind == MaterialKind::Burn) {
    s->setUniform("edge", color);
    s->setUniform("noise", noise);
    // One noise tile spans 96 page pixels whatever the page size; a 960 px page holds 10 across.
    s->setUniform("noiseScale", page.getSize().x / 96.0f);
  }
  return s;
}

void SfmlBackend::DrawBatches(sf::RenderTarget& into, const DrawList& list, int pass, TextureAtlas&) {
  const auto& verts = list.Vertices();
  for (const Batch& b : list.Batches()) {
    if (b.pass != pass || b.count == 0) continue;
    if (b.texture < 0 || b.texture >= static_cast<int>(pages.size())) continue;
    buffer.resize(b.count);
    for (uint32_t i = 0; i < b.count; ++i) {
      const Vertex& v = verts[b.first + i];
      // Red sits in the lowest byte and alpha in the highest: 0x80FF0000 is half-transparent blue.
      // SFML takes the texture coordinates in pixels here.
      buffer[i] = sf::Vertex({v.x, v.y},
                             sf::Color(v.color & 0xFF, (v.color >> 8) & 0xFF, (v.color >> 16) & 0xFF, v.color >> 24),
                             {v.u, v.v});
    }
    sf::RenderStates states;
    states.texture = pages[b.texture].get();
    states.shader = ShaderFor(b.material, *pages[b.texture]);
    into.draw(buffer.data(), buffer.size(), sf::Triangles, states);
    ++drawCalls;
  }
}

void SfmlBackend::Composite(const RenderPass& pass) {
  const ScreenEffects& fx = pass.effects;
  const sf::Texture* source = &sceneTexture.getTexture();
  auto w = static_cast<unsigned>(pass.pixelRect.w), h = static_cast<unsigned>(pass.pixelRect.h);
  // The blur runs across into blurTexture and then down into sceneTexture, because a texture
  // cannot be read while it is being drawn to. Each display call finishes a texture before it is
  // sampled.
  if (fx.blur > 0) {
    if (blurTexture.getSize() != sf::Vector2u(w, h)) blurTexture.create(w, h);
    blur.setUniform("texture", sf::Shader::CurrentTexture);
    blur.setUniform("direction", sf::Glsl::Vec2(1.0f / w, 0));
    blur.setUniform("radius", fx.blur);
    blurTexture.clear(sf::Color::Black);
    sf::Sprite s(*source);
    blurTexture.draw(s, &blur);
    blurTexture.display();
    ++drawCalls;
    // second direction goes back into the scene texture
    blur.setUniform("direction", sf::Glsl::Vec2(0, 1.0f / h));
    sceneTexture.clear(sf::Color::Black);
    sceneTexture.setView(sf::View(sf::FloatRect(0, 0, float(w), float(h))));
    sf::Sprite s2(blurTexture.getTexture());
    sceneTexture.draw(s2, &blur);
    sceneTexture.display();
    ++drawCalls;
  }
  post.setUniform("texture", sf::Shader::CurrentTexture);
  post.setUniform("grayscale", fx.grayscale);
  post.setUniform("twirl", fx.twirl * 3.14159265f / 180.0f);
  post.setUniform("twirlRadius", fx.twirlRadius);
  post.setUniform("vignette", fx.vignette);
  float shortSide = float(std::min(w, h));
  // The shorter side becomes 1, so the twirl stays round: 1600 by 900 gives about 1.78 and 1.
  post.setUniform("aspect", sf::Glsl::Vec2(w / shortSide, h / shortSide));
  sf::Sprite out(sceneTexture.getTexture());
  out.setPosition(pass.pixelRect.x, pass.pixelRect.y);
  target.draw(out, &post);
  ++drawCalls;
}

void SfmlBackend::Submit(const DrawList& list, TextureAtlas& atlas) {
  drawCalls = 0;
  Upload(atlas);
  const sf::Vector2u size = target.getSize();
  // One view unit is one target pixel, which is the space of the list's vertices.
  target.setView(sf::View(sf::FloatRect(0, 0, float(size.x), float(size.y))));
  for (int p = 0; p < static_cast<int>(list.Passes().size()); ++p) {
    const RenderPass& pass = list.Passes()[p];
    if (!pass.effects.Any() || !shadersReady || pass.pixelRect.Empty()) {
      DrawBatches(target, list, p, atlas);
      continue;
    }
    auto w = static_cast<unsigned>(pass.pixelRect.w), h = static_cast<unsigned>(pass.pixelRect.h);
    if (sceneTexture.getSize() != sf::Vector2u(w, h)) sceneTexture.create(w, h);
    // Offsets the view so the pass lands at the texture's origin: with a pass starting at x = 400,
    // a vertex at 410 falls on column 10.
    sceneTexture.setView(sf::View(sf::FloatRect(pass.pixelRect.x, pass.pixelRect.y, float(w), float(h))));
    // The texture is reused, so an earlier pass would otherwise show through.
    sceneTexture.clear(sf::Color::Black);
    DrawBatches(sceneTexture, list, p, atlas);
    sceneTexture.display();
    sceneTexture.setView(sf::View(sf::FloatRect(0, 0, float(w), float(h))));
    Composite(pass);
  }
}

}  // namespace cryptmoor::platform
