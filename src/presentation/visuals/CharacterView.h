#pragma once
// A character drawn as a paper doll: legs, body, head, weapon and the front arm, each hung by its pivot on
// its anchor above the feet as `sprites.json` places it (the weapon's grip on the fist, so it follows the
// arm when the arm turns; no arm, no weapon), over a soft shadow. The root node stands on the feet; the owner puts it where
// the character stands and feeds it a `FigureLook` each tick: only what differs from the drawn look is
// touched, so a figure that does not change costs one comparison.
//
// The nodes belong to the parent given; the view marks them destroyed when it goes, so it must go in the
// same tick as anything that destroys that parent, or before.
#include "platform/draw/Node.h"
#include "presentation/visuals/CharacterAnimator.h"
#include "presentation/visuals/FigureLook.h"

namespace cryptmoor {

namespace platform {
class SpriteCatalog;
}

class CharacterView {
 public:
  // Sorting orders `baseOrder` (the shadow) to `baseOrder + 5` (the arm).
  CharacterView(platform::Node& parent, int layer, const platform::SpriteCatalog& sprites, int baseOrder);
  ~CharacterView();
  CharacterView(const CharacterView&) = delete;
  CharacterView& operator=(const CharacterView&) = delete;

  // True when anything drawn changed.
  bool Sync(const FigureLook& look);
  // Moves the parts away from their rest (an animation's pose); true when anything drawn changed.
  bool SetPose(const FigurePose& pose);
  platform::Node& Root() { return *root; }
  const FigureLook& Shown() const { return shown; }
  // The parts' nodes, for the animations that move them and for tests.
  platform::Node& Head() { return *head; }
  platform::Node& Body() { return *body; }
  platform::Node& Legs() { return *legs; }
  platform::Node& Arm() { return *hands; }
  platform::Node& Weapon() { return *weapon; }

 private:
  platform::Node& Part(platform::Node& parent, const char* name, int order);
  bool Dress(platform::Node& node, const std::string& spriteId, platform::Vec2 anchorOffset);
  bool Paint(platform::Node& node);
  bool Place();

  const platform::SpriteCatalog& sprites;
  int layer;
  platform::Node* root = nullptr;
  platform::Node* shadow = nullptr;
  platform::Node* rig = nullptr;  // everything but the shadow: what a pose moves
  platform::Node* legs = nullptr;
  platform::Node* body = nullptr;
  platform::Node* head = nullptr;
  platform::Node* hands = nullptr;
  platform::Node* weapon = nullptr;
  FigureLook shown;
  FigurePose pose;
  platform::Vec2 headRest, armRest;
  bool drawn = false;
};

}  // namespace cryptmoor
