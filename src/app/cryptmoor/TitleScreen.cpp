/*
 * Draws a still title picture in three stages: Load finds the fonts and sets texts and colours,
 * Layout gives everything its size and place for one window size, and Draw only sends the result
 * to the target. Layout must follow a successful Load and run again when the window size changes,
 * since Draw computes nothing.
 */
#include "TitleScreen.h"

#include "platform/Localization.h"

#include <algorithm>
#include <filesystem>
#include <spdlog/spdlog.h>

namespace cryptmoor::app {

std::string FindFont(bool titleFace) {
  // Both faces need Latin, Cyrillic and the hryvnia sign.
  static const char* TITLE_FONTS[] = {
      "/usr/share/fonts/truetype/noto/NotoSerif-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
  };
  static const char* TEXT_FONTS[] = {
      "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  auto& list = titleFace ? TITLE_FONTS : TEXT_FONTS;
  for (const char* path : list) {
    // The error_code form of exists does not throw on a path it cannot examine; the path counts as
    // absent and the next font is tried.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  return {};
}

bool TitleScreen::Load() {
  std::string titlePath = FindFont(true), textPath = FindFont(false);
  if (titlePath.empty() || textPath.empty() || !titleFont.loadFromFile(titlePath) ||
      !textFont.loadFromFile(textPath)) {
    spdlog::error("TitleScreen: no font found (install fonts-noto-core or fonts-dejavu-core)");
    return false;
  }
  auto& loc = platform::GlobalLocalization();
  // sf::Text keeps a pointer to its font, so titleFont must live as long as the texts that use it.
  title.setFont(titleFont);
  title.setString("CRYPTMOOR");
  title.setFillColor(sf::Color(232, 180, 92));
  title.setOutlineColor(sf::Color(40, 18, 6));
  title.setLetterSpacing(1.4f);

  std::string tagline = loc.Format("TITLE_TAGLINE");
  subtitle.setFont(textFont);
  // Without fromUtf8 the bytes would be read in the system's locale, which can garble Cyrillic.
  subtitle.setString(sf::String::fromUtf8(tagline.begin(), tagline.end()));
  subtitle.setFillColor(sf::Color(186, 160, 128));

  std::string playText = loc.Format("PLAY");
  play.setFont(titleFont);
  play.setString(sf::String::fromUtf8(playText.begin(), playText.end()));
  play.setFillColor(sf::Color(250, 232, 200));

  playFrame.setFillColor(sf::Color(92, 38, 22));
  playFrame.setOutlineColor(sf::Color(214, 150, 70));
  rule.setFillColor(sf::Color(214, 150, 70, 160));
  return true;
}

namespace {
void CentreOrigin(sf::Text& text) {
  // Glyph bounds seldom start at zero, so their offset is included: left 4 and width 100 give an
  // origin of 54.
  sf::FloatRect b = text.getLocalBounds();
  text.setOrigin(b.left + b.width / 2.0f, b.top + b.height / 2.0f);
}
}  // namespace

void TitleScreen::Layout(sf::Vector2u size) {
  float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // At 900 × 1600 the width decides: the smaller of 1.78 and 0.78 is taken, and the title's size
  // becomes 117.
  float unit = std::min(h / 900.0f, w / 1150.0f);  // 1 at 1600 × 900; narrower windows shrink to fit the title

  // A warm glow low in the middle fading into the crypt's dark.
  background.clear();
  sf::Color top(14, 10, 12), bottom(58, 30, 18);
  background.append(sf::Vertex({0, 0}, top));
  background.append(sf::Vertex({w, 0}, top));
  background.append(sf::Vertex({w, h}, bottom));
  background.append(sf::Vertex({0, h}, bottom));

  title.setCharacterSize(static_cast<unsigned>(150 * unit));
  title.setOutlineThickness(6 * unit);
  // Size and outline both change the bounds, so centring comes after them.
  CentreOrigin(title);
  title.setPosition(w / 2, h * 0.36f);

  rule.setSize({520 * unit, 3 * unit});
  rule.setOrigin(rule.getSize() / 2.0f);
  rule.setPosition(w / 2, h * 0.36f + 110 * unit);

  subtitle.setCharacterSize(static_cast<unsigned>(34 * unit));
  CentreOrigin(subtitle);
  subtitle.setPosition(w / 2, h * 0.36f + 160 * unit);

  play.setCharacterSize(static_cast<unsigned>(64 * unit));
  CentreOrigin(play);
  play.setPosition(w / 2, h * 0.70f);
  sf::FloatRect pb = play.getLocalBounds();
  // At unit 1 a label 200 wide gets the minimum of 360, and one 300 wide gets 440.
  playFrame.setSize({std::max(pb.width + 140 * unit, 360 * unit), pb.height + 70 * unit});
  playFrame.setOrigin(playFrame.getSize() / 2.0f);
  playFrame.setOutlineThickness(4 * unit);
  playFrame.setPosition(w / 2, h * 0.70f);
}

void TitleScreen::Draw(sf::RenderTarget& target) const {
  target.draw(background);
  target.draw(rule);
  target.draw(title);
  target.draw(subtitle);
  // The frame is filled, so the label has to be drawn after it.
  target.draw(playFrame);
  target.draw(play);
}

}  // namespace cryptmoor::app
