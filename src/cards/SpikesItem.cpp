/*
 * Springs a one-shot trap on a character that enters. Both entry hooks lead to Arm, which starts
 * the delayed Trigger sequence or, with no sequence owner, goes straight to Fire. Fire rolls
 * against evasion, picks the hit or miss effects and sets the used flag in the item data, which
 * Arm and Trigger test so that the trap cannot fire twice.
 */
#include "cards/SpikesItem.h"

#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"
#include "cards/ItemUser.h"
#include "cards/Spawner.h"
#include "characters/StatusInfo.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

void SpikesItem::SetState(std::shared_ptr<ItemData> record) {
  Item::SetState(std::move(record));
  // A record already marked as used shows the spent sprite at once, with the animator off.
  if (!IsUsed()) return;
  animatorEnabled = false;
  if (!templ->usedSprite.empty()) sprite = templ->usedSprite;
}

void SpikesItem::PlayerEnter(ItemUser& player) {
  Item::PlayerEnter(player);
  Arm(player);
}

void SpikesItem::EnemyEnter(ItemUser& enemy) {
  Item::EnemyEnter(enemy);
  Arm(enemy);
}

void SpikesItem::Arm(ItemUser& target) {
  if (IsUsed()) return;
  if (platform::SequenceOwner* owner = Sequences()) {
    owner->Start(Trigger(target));
  } else {
    Fire(target);
  }
}

platform::Sequence SpikesItem::Trigger(ItemUser& target) {
  co_await platform::Wait(TRIGGER_DELAY);
  // Arm's test is stale after the wait, because another sequence may have fired meanwhile.
  if (IsUsed()) co_return;
  co_await platform::NextFrame();
  // Two characters may have entered within the delay; only the first is hit.
  if (IsUsed()) co_return;
  Fire(target);
}

void SpikesItem::Fire(ItemUser& target) {
  if (!templ->executeSound.empty()) target.PlaySound(templ->executeSound);
  int32_t roll = game.Random().Range(0, 100);
  // A roll equal to the evasion hits: with evasion 30, a roll of 30 hits and 29 misses. An Undead
  // target is missed whatever the roll.
  lastHit = target.Evasion() <= static_cast<float>(roll) && !target.HasSkill(SkillType::Undead);
  platform::SequenceOwner* owner = Sequences();
  if (lastHit) {
    if (target.IsPlayer()) {
      game.WriteConsole(ConsoleType::Level,
                        ConsoleMessage("CONSOLE_MESSAGE_HIT_BY_TRAP", std::nullopt, ConsoleMessageType::Negative),
                        DELAY);
    }
    target.ShowTakeDamage();
    if (owner) {
      owner->Start(HitEffects(target));
    } else {
      // Bleeding lands at once here, whereas HitEffects adds it after three waits of 0.2 seconds.
      target.AddStatus(StatusType::Bleeding);
    }
  } else {
    if (target.IsPlayer()) {
      game.WriteConsole(ConsoleType::Level,
                        ConsoleMessage("CONSOLE_MESSAGE_EVADED_TRAP", std::nullopt, ConsoleMessageType::Positive),
                        DELAY);
    }
    if (owner) owner->Start(MissEffects(target));
    target.ShowText(platform::GlobalLocalization().Format("MISS"), true);
  }
  // Set in both outcomes, so a dodged trap is spent too.
  data->isUsed = true;
  animationTrigger = USE_TRIGGER;
}

platform::Sequence SpikesItem::HitEffects(ItemUser& target) {
  co_await platform::Wait(DELAY);
  if (!templ->hitSound.empty()) target.PlaySound(templ->hitSound);
  co_await platform::Wait(DELAY);
  std::string statusName = "STATUS_NAME_BLEEDING";
  if (Spawner* spawner = Spawner::Instance()) {
    if (const StatusInfo* info = spawner->GetStatus(StatusType::Bleeding)) statusName = info->NameLanguageKey();
  }
  target.ShowText(platform::GlobalLocalization().Format(statusName), !target.IsPlayer());
  co_await platform::Wait(DELAY);
  target.AddStatus(StatusType::Bleeding);
}

platform::Sequence SpikesItem::MissEffects(ItemUser& target) {
  co_await platform::Wait(DELAY);
  if (!templ->missSound.empty()) target.PlaySound(templ->missSound);
}

}  // namespace cryptmoor
