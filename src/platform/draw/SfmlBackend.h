#pragma once
// Draws a draw list into an SFML render target: atlas pages as textures (only changed parts re-uploaded),
// one GLSL program per material kind, and passes with full-screen effects rendered off-screen first.
#include "platform/draw/RenderBackend.h"

#include <SFML/Graphics.hpp>

#include <memory>
#include <vector>

namespace cryptmoor::platform {

class SfmlBackend : public RenderBackend {
 public:
  explicit SfmlBackend(sf::RenderTarget& target);
  void Submit(const DrawList& list, TextureAtlas& atlas) override;
  // False when the GPU cannot run shaders: everything is then drawn with the plain look.
  bool ShadersAvailable() const { return shadersReady; }
  size_t LastDrawCalls() const { return drawCalls; }

 private:
  void Upload(TextureAtlas& atlas);
  sf::Shader* ShaderFor(const Material& m, const sf::Texture& page);
  void DrawBatches(sf::RenderTarget& into, const DrawList& list, int pass, TextureAtlas& atlas);
  void Composite(const RenderPass& pass);

  sf::RenderTarget& target;
  std::vector<std::unique_ptr<sf::Texture>> pages;
  std::vector<sf::Vertex> buffer;
  sf::Texture noise;
  sf::Shader colourful, grayscale, highlight, dissolve, burn, doodle, blur, post;
  sf::RenderTexture sceneTexture, blurTexture;
  bool shadersReady = false;
  size_t drawCalls = 0;
};

}  // namespace cryptmoor::platform
