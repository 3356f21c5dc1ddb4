#pragma once
// A character in the world as its visuals state says: the paper doll (`CharacterView`) with its
// animations (`CharacterAnimator`, played when the state fires a trigger and always back to idle), the
// health bar over it while its visuals are on (a change the state animates takes 0.35 s, easing out), the
// spawn and death dissolves through the doll's material, and the floating texts, which rise and fade over
// 2.5 s and are gone when the state drops them. The holder stands on the character's feet and is never
// mirrored, so texts and the bar read the right way round whichever way the figure looks.
//
// The level screen puts one on every character of the floor; the battle and roulette screens use the same
// class over their own scenes. `Sync` once a tick: when nothing moves it touches nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/Node.h"
#include "presentation/visuals/CharacterAnimator.h"
#include "presentation/visuals/CharacterView.h"

namespace cryptmoor {

class CharacterVisualsState;
struct FigureLook;
namespace platform {
class SpriteCatalog;
}

class CharacterFigure {
 public:
  // How high the floating texts and the bar sit over the feet, and how a text's own units (Part of the
  // look's numbers: a rise of 10 over its life) scale to the world.
  static constexpr float TEXT_BASE = 103.0f;
  static constexpr float TEXT_SCALE = 2.5f;
  static constexpr float TEXT_SIZE = 17.0f;
  static constexpr float BAR_HEIGHT = 104.0f;
  static constexpr platform::Vec2 BAR_SIZE{48, 7};
  // Floating texts draw above every other sprite of the floor.
  static constexpr int TEXT_ORDER = 200;

  // The figure's sorting orders run from `baseOrder` (its shadow) to `baseOrder + 7` (the bar's fill).
  CharacterFigure(platform::Node& parent, int layer, const platform::SpriteCatalog& sprites, int baseOrder);
  ~CharacterFigure();
  CharacterFigure(const CharacterFigure&) = delete;
  CharacterFigure& operator=(const CharacterFigure&) = delete;

  // Draws `look`, and with a state its animations, bar and texts at game time `now`; `dt` is the time
  // since the last call. True when anything drawn changed.
  bool Sync(const FigureLook& look, const CharacterVisualsState* state, double now, float dt);
  // Something moves on its own (an animation, a text, the bar's tween).
  bool Animating() const;

  // Where the bar and the texts start over the feet (BAR_HEIGHT and TEXT_BASE unless set) and their size
  // (1: as on the floor): a close view that shows less above the figures hangs them lower and smaller.
  // A base under TextBaseOverBar (where a new text's lower edge meets the bar's top) is raised to it.
  bool SetOverhead(float barHeight, float textBase, float scale = 1.0f);
  static float TextBaseOverBar(float barHeight, float scale);

  platform::Node& Holder() { return *holder; }
  CharacterView& View() { return *view; }
  const CharacterAnimator& Animator() const { return animator; }
  float ShownHealth() const { return barShown; }

 private:
  struct TextNodes {
    uint64_t serial = 0;
    platform::Node* node = nullptr;
    platform::Node* shadow = nullptr;
  };
  bool SyncAnimation(const CharacterVisualsState& state, float dt);
  bool SyncBar(const CharacterVisualsState& state, float dt);
  bool SyncTexts(const CharacterVisualsState& state, double now);
  bool SetBarFill(float fraction);

  int layer;
  int baseOrder;
  float barHeight = BAR_HEIGHT;
  float textBase = TEXT_BASE;
  float overheadScale = 1.0f;
  platform::Node* holder = nullptr;
  std::unique_ptr<CharacterView> view;
  CharacterAnimator animator;
  bool first = true;
  uint32_t triggersSeen = 0;
  uint32_t resetsSeen = 0;
  // The bar: what it shows, and the tween towards the state's value.
  platform::Node* bar = nullptr;
  platform::Node* barFill = nullptr;
  float barShown = 1.0f, barFrom = 1.0f, barTarget = 1.0f, barElapsed = 0.0f;
  bool barTweening = false;
  std::vector<TextNodes> texts;
};

}  // namespace cryptmoor
