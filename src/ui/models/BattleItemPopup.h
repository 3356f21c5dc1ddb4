#pragma once
// The card a fighter holds up when it uses one: the card's picture fades in over the character and fades
// out after the time the use asked for. Each fighter has its own popup with its own timer, so the enemy
// drinking a potion never cancels (or inherits) the hide of the hero's card, and showing a card again
// restarts its time rather than being cut short by the first showing's hide.
#include "characters/CharacterVisualsState.h"
#include "platform/Scheduler.h"
#include "platform/TimeServices.h"

#include <string>

namespace cryptmoor {

class CardInfo;
class Character;

class BattleItemPopup : public CharacterItemPopup {
 public:
  static constexpr float FADE_IN_TIME = 0.3f;
  static constexpr float FADE_OUT_TIME = 0.3f;

  explicit BattleItemPopup(platform::TimeServices& time);
  ~BattleItemPopup() override;
  BattleItemPopup(const BattleItemPopup&) = delete;
  BattleItemPopup& operator=(const BattleItemPopup&) = delete;

  // Follows the cards this character uses (and lets go of the one it followed before).
  void Attach(Character& character);
  void Detach();
  Character* Owner() const { return owner; }

  void ShowBattleItem(const CardInfo& card, float duration) override;
  // Fades out (or goes at once); the card is let go when the fade ends.
  void Hide(bool isFading);
  void OnCharacterGone() override { owner = nullptr; }

  bool shown = false;  // on screen, fading in, held or fading out
  bool fadingOut = false;
  float alpha = 0.0f;
  const CardInfo* card = nullptr;
  std::string picture;  // the card's sprite id

 private:
  void FadeTo(float target, float fullTime);
  void Gone();

  platform::TimeServices& time;
  Character* owner = nullptr;
  platform::SequenceOwner sequences;
  platform::TaskId hideTask;
};

}  // namespace cryptmoor
