// Rooms: the end-of-turn rules — the chapel's holy power and the prison's spawns — and the turn steps of turn-based
// items.
#include "level/Room.h"

#include <algorithm>

#include "cards/CardGame.h"
#include "cards/PlantItem.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/GameText.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "level/LevelGame.h"
#include "level/RoomConnection.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

void Room::SubscribeTurnAction() {
  if (!HasOnTurnAction() || turnToken) return;
  turnToken = services.game.SubscribeLevelTurn([this] {
    if (type == RoomType::Chapel) {
      OnChapelTurn();
    } else {
      OnPrisonTurn();
    }
  });
  // The chapel blesses its surroundings once as soon as the floor runs, not only from the first turn on.
  if (type == RoomType::Chapel) ScheduleFirstFrame();
}

void Room::ScheduleFirstFrame() {
  if (platform::SequenceOwner* owner = Sequences()) owner->After(0.0, [this] { OnFirstFrame(); });
}

void Room::UnsubscribeItem(ItemLocation& entry) {
  if (entry.turnToken) services.game.UnsubscribeLevelTurn(entry.turnToken);
  entry.turnToken = 0;
}

void Room::UnsubscribeTurns() {
  if (turnToken) services.game.UnsubscribeLevelTurn(turnToken);
  turnToken = 0;
  for (auto& entry : itemLocations) UnsubscribeItem(entry);
}

void Room::OnFirstFrame() {
  const Player* hero = services.game.Hero();
  if (type == RoomType::Chapel && hero) OnChapelTurn();
  if (type == RoomType::Unknown) {
    const Room* heroRoom = HeroRoom();
    const bool nextToHero = heroRoom && IsConnected(heroRoom, false, false, true);
    if (!nextToHero) ToggleUnknownAnimation(isPlaceholder || (hero && hero->HasSkill(SkillType::Discoverer)));
  }
}

bool Room::HeroIsMonk() const {
  const Player* hero = services.game.Hero();
  return hero && hero->Type() == HeroType::Monk;
}

bool Room::IsChapelNear() const {
  if (HeroIsMonk()) {
    // The Monk feels a chapel through the walls, diagonals included.
    for (int32_t x = -1; x <= 1; ++x) {
      for (int32_t y = -1; y <= 1; ++y) {
        const Room* room = level ? level->GetRoom(location + Cell(x, y)) : nullptr;
        if (room && room->Type() == RoomType::Chapel) return true;
      }
    }
    return false;
  }
  // Any connection counts, locked doors and blocks too.
  return std::any_of(roomConnections.begin(), roomConnections.end(), [](const RoomConnection* connection) {
    const Room* from = connection->FromRoom();
    const Room* to = connection->ToRoom();
    return (from && from->Type() == RoomType::Chapel) || (to && to->Type() == RoomType::Chapel);
  });
}

void Room::OnPrisonTurn() {
  if (HasCharacter() || roomPlayer) return;
  const int32_t draw = services.random.Range(0, 100);
  if (static_cast<float>(draw) >= Settings::PRISON_ENEMY_SPAWN_PERCENTAGE_RPOBABILITY || IsChapelNear()) return;
  GenerateEnemy(level ? level->Number() : services.cards.CurrentLevelNumber(), true);
}

void Room::OnChapelTurn() {
  TryApplyHolyPower(*this);
  if (HeroIsMonk()) {
    if (!level) return;
    for (int32_t x = -1; x <= 1; ++x) {
      for (int32_t y = -1; y <= 1; ++y) {
        if (Room* room = level->GetRoom(location + Cell(x, y))) TryApplyHolyPower(*room);
      }
    }
    return;
  }
  const std::vector<RoomConnection*> connections = roomConnections;
  for (const RoomConnection* connection : connections) {
    if (connection->IsLocked() || connection->IsBlock()) continue;
    Room* other = connection->FromRoom() == this ? connection->ToRoom() : connection->FromRoom();
    if (other) TryApplyHolyPower(*other);
  }
}

void Room::TryApplyHolyPower(Room& target) {
  if (!target.IsVisible()) return;
  if (target.ApplyHolyPower() && isRevealedWithCard) services.cards.UnlockAchievement(HOLY_POWER_ACHIEVEMENT);
}

bool Room::ApplyHolyPower() {
  Enemy* enemy = HasEnemy() ? roomCharacter : nullptr;
  hasHolyPower = true;
  if (type != RoomType::Unknown) holyLightShown = true;
  if (enemy) KillByHolyPower(*enemy);
  // Blessed ground makes turn-based items take an extra step: plants near a chapel grow faster.
  for (size_t i = 0; i < itemLocations.size(); ++i) {
    if (itemLocations[i].item->IsTurnBased()) TakeTurnStep(*itemLocations[i].item);
  }
  return enemy != nullptr;
}

void Room::KillByHolyPower(Enemy& enemy) {
  services.game.OnEnemyKilledByChapel(enemy);
  // The enemy stays valid after dying: its room frees it at the end of the tick at the earliest.
  enemy.Die(true);
  CardGame& game = services.cards;
  game.PlaySound(HOLY_POWER_SOUND);
  game.WriteConsole(
      ConsoleType::Level,
      ConsoleMessage("CONSOLE_MESSAGE_ENEMY_IS_KILLED_BY_CHAPEL",
                     std::vector<std::string>{enemy.LocalizedName(), GameText().Shortest(enemy.ExperienceReward())},
                     ConsoleMessageType::Regular),
      0.0f);
}

void Room::TakeTurnStep(Item& item) {
  // A plant that was harvested has left the turns even if the room has not freed it yet.
  if (const auto* plant = dynamic_cast<const PlantItem*>(&item); plant && !plant->subscribedToTurns) return;
  item.OnLevelTurn();
}

}  // namespace cryptmoor
