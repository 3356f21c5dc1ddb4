#pragma once
// The new-game screen: a carousel of the heroes (each a figure wearing its preview equipment, large in the
// middle of its stage, with its name and description) and the difficulty choice, both remembered ("HERO_INDEX", "DIFFICULTY"). Extreme is
// offered only to a player who has won on Regular; a stored choice that is not offered falls back to Casual.
#include "ui/screens/ScreenView.h"

#include "core/Enums.h"
#include "platform/ui/ToggleGroup.h"

#include <memory>
#include <vector>

namespace cryptmoor {

class CharacterView;
class PlayerTemplate;
class SceneViewport;
namespace platform {
class Node;
class Text;
class Toggle;
}  // namespace platform

class NewGameUI : public ScreenView {
 public:
  static constexpr const char* HERO_INDEX_KEY = "HERO_INDEX";
  static constexpr const char* DIFFICULTY_KEY = "DIFFICULTY";
  static constexpr const char* EXTREME_ACHIEVEMENT = "victory2";

  explicit NewGameUI(ViewContext& context);
  ~NewGameUI() override;

  void UpdateData() override;
  void Update(bool cancelPressed) override;

  void NextHero() { ShowHero(heroIndex + 1); }
  void PreviousHero() { ShowHero(heroIndex - 1); }
  void StartNewGame();
  void Back();
  int HeroIndex() const { return heroIndex; }
  // The choice Start would make: the lit toggle among those shown, Casual when none is.
  Difficulty ChosenDifficulty() const;
  // Whether the player may pick Extreme.
  bool ExtremeOffered() const;

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  void MakePreviews();
  void ShowHero(int index);
  void ShowDifficulty(Difficulty difficulty);
  const std::vector<const PlayerTemplate*>& Heroes() const;

  int heroIndex = 0;
  platform::ToggleGroup difficulties;
  platform::Toggle* casual = nullptr;
  platform::Toggle* regular = nullptr;
  platform::Toggle* extreme = nullptr;
  // One figure of every hero in its preview equipment, made the first time the screen shows; only the
  // shown hero's is active. They live in the world on a layer of their own, seen through `stage`.
  platform::Node* previewRoot = nullptr;
  std::vector<std::unique_ptr<CharacterView>> previews;
  int previewLayer = -1;
  SceneViewport* stage = nullptr;
  platform::Widget* equipment = nullptr;
  platform::Text* heroName = nullptr;
  platform::Text* heroDescription = nullptr;
  platform::Text* difficultyDescription = nullptr;
  platform::Text* counter = nullptr;
};

}  // namespace cryptmoor
