// Rooms: the hero and the room's one character coming, going and making way, the item-rule views of them, the taps on
// the room and the walks it starts.
#include "level/Room.h"

#include <algorithm>

#include "cards/CardGame.h"
#include "cards/CharacterItemUser.h"
#include "cards/Shopkeeper.h"
#include "characters/CharacterGame.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/Utility.h"
#include "level/Level.h"
#include "level/LevelGame.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace cryptmoor {

// Here the items and enemies set aside by RemoveItem, DestroyCharacter and EnemyEnter are really
// destroyed, so none of their methods may still be running.
void Room::FlushRemovedItems() {
  removedItems.clear();
  destroyedCharacters.clear();
}

// Prefers the game's scheduler and falls back to that of the cards. StartWalk handles a null
// result by walking without a clock.
platform::SequenceOwner* Room::Sequences() {
  platform::Scheduler* scheduler = services.game.GetScheduler();
  return sequences.Get(scheduler ? scheduler : services.cards.GetScheduler());
}

// Each character gets one view, made on first use and found again by address. The views sit on the
// heap, so a returned reference stays valid when itemUsers grows.
CharacterItemUser& Room::UserFor(Character& character) {
  for (auto& [who, user] : itemUsers) {
    if (who == &character) return *user;
  }
  itemUsers.emplace_back(&character, std::make_unique<CharacterItemUser>(character));
  return *itemUsers.back().second;
}

// Destroys an owned enemy immediately, unlike DestroyCharacter, so it must not be reached from
// that enemy's own code.
void Room::ClearCharacter() {
  ownedEnemy.reset();
  roomCharacter = nullptr;
  characterLook = {};
}

// Takes ownership only. The enemy does not count as the occupant until EnemyEnter sets
// roomCharacter.
void Room::AdoptEnemy(std::unique_ptr<Enemy> enemy) {
  ClearCharacter();
  shopkeeper.reset();
  ownedEnemy = std::move(enemy);
}

// Keeps an owned enemy alive in destroyedCharacters until the next flush, because the call may
// come from code still working with it. The room itself treats it as gone straight away.
void Room::DestroyCharacter() {
  if (!roomCharacter) return;
  if (ownedEnemy.get() == roomCharacter) destroyedCharacters.push_back(std::move(ownedEnemy));
  roomCharacter = nullptr;
  characterLook = {};
  data->character = nullptr;
}

CharacterRoom* Room::RoomAt(Cell cell) const {
  return level ? level->GetRoom(cell) : nullptr;
}

Character* Room::Occupant() const {
  return roomCharacter;
}

Direction Room::CharacterFacing() const {
  if (roomCharacter) return roomCharacter->RoomOrientation();
  if (shopkeeper) return shopkeeper->RoomOrientation();
  return Direction::Left;
}

void Room::SetCharacterFacing(Direction facing) {
  if (roomCharacter) {
    roomCharacter->SetRoomOrientation(facing);
  } else if (shopkeeper) {
    shopkeeper->GetState()->roomOrientation = facing;
  }
}

void Room::UpdateCharacterLook() {
  if (!HasCharacter()) {
    characterLook = {};
    return;
  }
  const bool hostile = roomCharacter && roomCharacter->IsHostile();
  // The glow is for a peaceful character while the hero is in the room, so this must run again
  // whenever roomPlayer changes.
  characterLook = {lightLevel <= 0, !hostile && roomPlayer && IsSettingOn(SettingType::GlowActiveItems)};
}

void Room::ShowHiddenNeighbours(bool active) {
  for (Room* neighbour : GetConnectedRooms(true, false, false)) {
    if (neighbour->Type() == RoomType::Unknown) neighbour->ToggleUnknownAnimation(active);
  }
}

Vector2 Room::CharacterPosition(Direction side) const {
  return position + (side == Direction::Left ? templ->leftCharacterHolder : templ->rightCharacterHolder);
}

// roomPlayer is set before the rest because the action bar, the character's look and the statuses
// all read it. Sides are settled before the battle starts.
void Room::PlayerEnter(Player& player, bool forcePosition) {
  heroLook = {lightLevel <= 0, false};
  roomPlayer = &player;
  tapAreaEnabled = false;
  // By index: an item's reaction may place or remove items here.
  for (size_t i = 0; i < itemLocations.size(); ++i) itemLocations[i].item->PlayerEnter(UserFor(player));
  ToggleActionBar(true);
  UnlockVisionAround(true);
  if (level) level->ToggleUnknownRoomActionBars(true);
  if (HasCharacter()) {
    UpdateCharacterLook();
    const CharacterRoom* previous = player.PreviousRoom();
    if (previous && CharacterFacing() == player.RoomOrientation()) {
      // The two would stand on the same side: the one who just came in decides who moves over.
      const Direction cameFrom = (previous->Location() - location).ToDirection();
      // Coming from above or below, the hero takes the free side. Coming from the side where the
      // character stands, for example both on the left with the hero arriving from the left, the
      // character moves to the right.
      if (Utility::IsDirectionVertical(cameFrom)) {
        player.SetRoomOrientation(Utility::InvertDirection(CharacterFacing()));
      }
      if (CharacterFacing() == cameFrom) {
        SetCharacterFacing(Utility::InvertDirection(player.RoomOrientation()));
        if (roomCharacter) roomCharacter->localPosition = {};
      }
    }
    if (roomCharacter) services.game.StartBattle(player, *roomCharacter);
  }
  // An animated step arrives at the stand point on its own; anything else snaps there.
  if (!IsSettingOn(SettingType::MoveAnimation) || forcePosition) player.localPosition = {};
  ShowHiddenNeighbours(true);
  UpdateStatuses();
}

// Items are told while the hero still counts as present; the look is updated after roomPlayer is
// cleared so that the glow goes out. With Discoverer the hidden neighbours keep their active look.
void Room::PlayerExit(Player& player) {
  // An animated step leaves before the move itself does; the second notice finds the hero gone.
  if (roomPlayer != &player) return;
  ToggleActionBar(false);
  for (size_t i = 0; i < itemLocations.size(); ++i) itemLocations[i].item->PlayerExit(UserFor(player));
  roomPlayer = nullptr;
  tapAreaEnabled = true;
  ShowHiddenNeighbours(player.HasSkill(SkillType::Discoverer));
  if (level) level->ToggleUnknownRoomActionBars(false);
  UpdateCharacterLook();
}

// Called before an animated step ends, so that the character clears the side the hero is heading
// for. A shopkeeper just changes sides, while an enemy walks across.
void Room::OnPlayerMoving(CharacterRoom& from) {
  if (!HasCharacter() || !IsSettingOn(SettingType::MoveAnimation)) return;
  const Direction towardsHero = (from.Location() - location).ToDirection();
  if (CharacterFacing() != towardsHero) return;
  const Direction facing = Utility::InvertDirection(towardsHero);
  if (!roomCharacter) {
    SetCharacterFacing(facing);
    return;
  }
  Enemy* enemy = roomCharacter;
  // Under the other holder, where it stood in the room, then it walks over.
  const Vector2 standing = CharacterPosition(enemy->RoomOrientation()) + enemy->localPosition;
  enemy->SetRoomOrientation(facing);
  // The offset cancels the change of holder, so the enemy does not jump. With holders at x -2 and
  // 2, an enemy going from left to right gets an offset of -4, which then runs to 0.
  enemy->localPosition = standing - CharacterPosition(facing);
  platform::TweenManager* tweens = services.characters.Tweens();
  if (!tweens) {
    enemy->localPosition.x = 0.0f;
    return;
  }
  // The callback holds a bare pointer to the enemy, so the tween must not run on after the enemy
  // is destroyed.
  tweens->Value(enemy->localPosition.x, 0.0f, MAKE_ROOM_SPEED, [enemy](float x) { enemy->localPosition.x = x; })
      .SetSpeedBased()
      .SetEase(platform::Ease::EaseInOutQuad)
      .SetTarget(enemy);
}

void Room::EnemyEnter(Enemy& enemy) {
  // An enemy coming from another room is owned by the level in between, after EnemyExit parked it,
  // and is claimed back here. One made by GenerateEnemy already belongs to this room. An earlier
  // owned enemy is set aside for the next flush.
  if (ownedEnemy.get() != &enemy && level) {
    if (std::unique_ptr<Enemy> arriving = level->TakeParkedEnemy(enemy)) {
      if (ownedEnemy) destroyedCharacters.push_back(std::move(ownedEnemy));
      ownedEnemy = std::move(arriving);
    }
  }
  roomCharacter = &enemy;
  UpdateCharacterLook();
  for (size_t i = 0; i < itemLocations.size(); ++i) itemLocations[i].item->EnemyEnter(UserFor(enemy));
  if (type == RoomType::Chapel && !enemy.IsDead()) KillByHolyPower(enemy);
}

void Room::EnemyExit(Enemy& enemy) {
  if (roomCharacter != &enemy) return;
  roomCharacter = nullptr;
  characterLook = {};
  // Ownership passes to the level so that the enemy survives until EnemyEnter of the next room
  // takes it.
  if (ownedEnemy.get() == &enemy && level) level->ParkEnemy(std::move(ownedEnemy));
}

void Room::SwitchCharacters() {
  // The side is read once, before anything is written. A character on the left goes right and the
  // hero goes left.
  const bool characterToLeft = CharacterFacing() != Direction::Left;
  SetCharacterFacing(characterToLeft ? Direction::Left : Direction::Right);
  if (roomCharacter) roomCharacter->localPosition = {};
  if (roomPlayer) {
    roomPlayer->SetRoomOrientation(characterToLeft ? Direction::Right : Direction::Left);
    roomPlayer->localPosition = {};
  }
}

// Returns null without a level or a room at the cell, and an already known room unchanged. Callers
// should continue with the returned pointer, since a hidden room is replaced.
CharacterRoom* Room::RevealUnknownRoom(Cell cell) {
  if (!level) return nullptr;
  Room* target = level->GetRoom(cell);
  if (!target || target->Type() != RoomType::Unknown) return target;
  return level->ReplaceRoom(target, {.makeVisible = true, .generateItems = true, .generateBounds = true});
}

// The status is added only when missing, so repeated calls do not stack it, and it is removed once
// there is light or the character has NightVision.
void Room::UpdateStatuses() {
  const bool dark = lightLevel <= 0;
  auto apply = [dark](Character& character) {
    if (dark && !character.HasSkill(SkillType::NightVision)) {
      if (!character.HasStatus(StatusType::BadVision)) character.AddStatus(StatusType::BadVision);
    } else if (character.HasStatus(StatusType::BadVision)) {
      character.RemoveStatus(StatusType::BadVision);
    }
  };
  if (roomPlayer) apply(*roomPlayer);
  if (roomCharacter && !roomCharacter->IsDead()) apply(*roomCharacter);
}

void Room::ToggleActionBar(bool active) {
  // Hiding a bar that is not shown skips the refresh. A hidden room may show its bar without the
  // hero, while a known room needs the hero inside.
  if (!active && !actionBarShown) return;
  actionBarShown = type == RoomType::Unknown ? active : active && roomPlayer;
  services.game.RefreshRoomActionBar(*this);
}

// ------------------------------------------------------------------------------------------ taps, walks

void Room::OnTap() {
  // The action may run after this room has been destroyed, so the weak pointer is checked before
  // this is used.
  std::weak_ptr<int> alive = lifeToken;
  services.cards.RegisterAction([this, alive] {
    if (!alive.expired()) TapRule();
  });
}

void Room::TapRule() {
  LevelGame& game = services.game;
  game.ExitMiningMode();
  Player* hero = game.Hero();
  // A tap on a hidden room selects it if the hero is next door or has Discoverer; otherwise the
  // tap goes on to the movement rules.
  if (type == RoomType::Unknown && !isPlaceholder) {
    const Room* heroRoom = HeroRoom();
    const bool nextToHero = heroRoom && heroRoom->IsConnected(this, false, false, true);
    if (nextToHero || (hero && hero->HasSkill(SkillType::Discoverer))) {
      game.SelectRoom(*this);
      return;
    }
  }
  if (game.IsBattleActive() || !game.MoveAllowed() || !hero) return;
  const bool animate = IsSettingOn(SettingType::MoveAnimation);
  if (!hero->lockMovement && animate && hero->IsMovePossible(this)) {
    hero->RoomMoveAnimation(this);
    return;
  }
  // A direct step is tried before a route is sought. A step already being animated ends the tap
  // here, so no walk starts on top of it.
  if (hero->TryMove(this, true) || hero->IsMoveAnimation()) return;
  if (auto route = game.GetOptimalPath(*this)) StartWalk(std::move(*route), animate);
}

bool Room::IsWalking() const {
  // walkTask keeps its value after a walk ends, so the sequence owner is asked whether it is still
  // pending.
  return walkTask && sequences.Existing() && sequences.Existing()->IsPending(walkTask);
}

void Room::StartWalk(std::vector<Cell> route, bool animated) {
  if (level) {
    Room* walking = level->WalkingRoom();
    // The old walk has to go before the new one raises the shared flag, because its ClearOnExit
    // lowers that flag no matter who is walking.
    if (walking && walking->sequences.Existing()) walking->sequences.Existing()->Stop(walking->walkTask);
    level->SetWalkingRoom(nullptr);
  }
  if (platform::SequenceOwner* owner = Sequences()) {
    // Registered before Start, so a walk that ends immediately can still clear the entry.
    if (level) level->SetWalkingRoom(this);
    walkTask = owner->Start(Walk(std::move(route), animated));
    return;
  }
  // Without a clock every step happens at once, and none of them can be animated.
  LevelGame& game = services.game;
  game.SetPlayingMoveAnimation(true);
  for (const Cell cell : route) {
    Room* next = level ? level->GetRoom(cell) : nullptr;
    Player* hero = game.Hero();
    if (!game.IsPlayingMoveAnimation() || !next || next->Type() == RoomType::Unknown || next->HasEnemy() || !hero ||
        !hero->TryMove(next, true)) {
      break;
    }
  }
  game.SetPlayingMoveAnimation(false);
}

// The route is taken by value because the coroutine outlives the call that started it.
platform::Sequence Room::Walk(std::vector<Cell> route, bool animated) {
  LevelGame& game = services.game;
  game.SetPlayingMoveAnimation(true);
  // However the walk ends, cut short or cancelled with its room, the flag goes down with it.
  struct ClearOnExit {
    LevelGame& game;
    Room* room;
    ~ClearOnExit() {
      game.SetPlayingMoveAnimation(false);
      // Cleared only while it still names this room, so that another room's walk keeps its entry.
      if (room->level && room->level->WalkingRoom() == room) room->level->SetWalkingRoom(nullptr);
    }
  } clear{game, this};
  for (const Cell cell : route) {
    // Lowering the flag from elsewhere is how a walk is stopped, so it is checked before every
    // step. The room is looked up anew each time because rooms can be replaced between steps.
    if (!game.IsPlayingMoveAnimation()) break;
    Room* next = level ? level->GetRoom(cell) : nullptr;
    Player* hero = game.Hero();
    if (!next || next->Type() == RoomType::Unknown || next->HasEnemy() || !hero) break;
    if (animated) {
      while (hero->IsMoveAnimation()) co_await platform::NextFrame();
      hero->RoomMoveAnimation(next);
    } else if (!hero->TryMove(next, true)) {
      break;
    }
    co_await platform::Wait(WALK_STEP_DELAY);
  }
}

}  // namespace cryptmoor
