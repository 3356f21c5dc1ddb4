#pragma once
// The first thing a player sees until the menus exist: the game's name and the way in.
#include <SFML/Graphics.hpp>

#include <string>

namespace cryptmoor::app {

class TitleScreen {
 public:
  // False when no usable font could be loaded.
  bool Load();
  // Lays the screen out for a window of this size.
  void Layout(sf::Vector2u size);
  void Draw(sf::RenderTarget& target) const;

 private:
  sf::Font titleFont;
  sf::Font textFont;
  sf::VertexArray background{sf::Quads};
  sf::Text title;
  sf::Text subtitle;
  sf::Text play;
  sf::RectangleShape playFrame;
  sf::RectangleShape rule;
};

// First existing font of a list of Debian font packages' files; empty when none is installed.
std::string FindFont(bool titleFace);

}  // namespace cryptmoor::app
