/*
 * Runs one character's card popup through fade-in, hold and fade-out. Showing a card starts a fade
 * and schedules the hide, and the hide fades to zero, where the card is let go. Fades are tagged
 * with this object, so a new one replaces the old.
 */
#include "ui/models/BattleItemPopup.h"

#include "cards/CardInfo.h"
#include "characters/Character.h"

#include <cmath>

namespace cryptmoor {

BattleItemPopup::BattleItemPopup(platform::TimeServices& time) : time(time), sequences(time.scheduler) {}

BattleItemPopup::~BattleItemPopup() {
  Detach();
  time.tweens.KillTweensOf(this);
}

void BattleItemPopup::Attach(Character& character) {
  if (owner == &character) return;
  Detach();
  owner = &character;
  character.characterVisuals.AttachItemPopup(this);
}

void BattleItemPopup::Detach() {
  if (!owner) return;
  Character* previous = owner;
  owner = nullptr;
  // Empties the character's slot only while it still holds this popup, so another one attached
  // since stays.
  if (previous->characterVisuals.ItemPopup() == this) previous->characterVisuals.AttachItemPopup(nullptr);
}

void BattleItemPopup::ShowBattleItem(const CardInfo& shownCard, float duration) {
  // Only this popup's own hide is dropped: another fighter's popup keeps its timer.
  if (hideTask) sequences.Stop(hideTask);
  card = &shownCard;
  picture = shownCard.image;
  shown = true;
  fadingOut = false;
  FadeTo(1.0f, FADE_IN_TIME);
  // The time runs from this call and includes the fade-in: with a duration of 1, a popup starting
  // at alpha 0 is fully visible from 0.3 to 1 second.
  hideTask = sequences.After(duration, [this] {
    hideTask = {};
    Hide(true);
  });
}

void BattleItemPopup::Hide(bool isFading) {
  if (hideTask) sequences.Stop(hideTask);
  hideTask = {};
  if (!shown) return;
  if (!isFading) {
    time.tweens.KillTweensOf(this);
    Gone();
    return;
  }
  fadingOut = true;
  FadeTo(0.0f, FADE_OUT_TIME);
}

void BattleItemPopup::Gone() {
  shown = false;
  fadingOut = false;
  alpha = 0.0f;
  card = nullptr;
  picture.clear();
}

void BattleItemPopup::FadeTo(float target, float fullTime) {
  time.tweens.KillTweensOf(this);
  // From wherever the last fade left it, at the full fade's pace.
  const float seconds = fullTime * std::fabs(target - alpha);
  // No distance means no tween, so a fade to zero must finish here. Otherwise, hiding at alpha 0.5
  // takes 0.3 * 0.5 = 0.15 seconds.
  if (seconds <= 0.0f) {
    alpha = target;
    if (target == 0.0f) Gone();
    return;
  }
  auto handle = time.tweens.Value(alpha, target, seconds, [this](float value) { alpha = value; }).SetTarget(this);
  if (target == 0.0f) handle.OnComplete([this] { Gone(); });
}

}  // namespace cryptmoor
