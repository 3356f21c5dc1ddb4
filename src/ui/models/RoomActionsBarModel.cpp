/*
 * Decides which of the hero's cards float as tiles over rooms and queues the action of a pressed
 * tile. Refresh picks the candidate rooms, Read copies the state of hero, room and inventory into
 * a plain situation, and Offer chooses the tiles from that situation alone. The result stays in
 * the bars list, and Press indexes into it, so bar and tile numbers hold only until the next
 * Refresh. Press puts the action on the queue and does not carry it out itself.
 */
#include "ui/models/RoomActionsBarModel.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/ConsumableCardInfo.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "level/Level.h"
#include "level/Room.h"

#include <algorithm>

namespace cryptmoor {

namespace {

// Shares no consumable type with FitsHere, which is why the two passes in Offer cannot offer the
// same card twice.
bool Helps(const RoomBarSituation& s, ConsumableType type) {
  switch (type) {
    case ConsumableType::Bandage: return s.bleeding;
    // A full Fatty is still offered berries while below maximum health; other heroes only while
    // hunger is below its maximum.
    case ConsumableType::Berries: return s.hunger < s.maxHunger || (s.fatty && s.health < s.maxHealth);
    case ConsumableType::EnergyDrink: return s.tired || s.hangover;
    default: return false;
  }
}

bool FitsHere(const RoomBarSituation& s, ConsumableType type) {
  switch (type) {
    case ConsumableType::Torch: return !s.lit && s.freeWallSlots > 0;
    case ConsumableType::Ladder: return s.holeAbove;
    case ConsumableType::Seeds: return s.roomType == RoomType::Cave && s.lit && s.freeFloorSlots > 0;
    default: return false;
  }
}

// Both actions start with the card's inventory position, so they fit the inventory as it was when
// Read ran.
RoomBarTile TileFor(const RoomBarCard& card, Cell cell, bool roomCard) {
  // A room card names the room it is played on; a consumable is used where the hero stands, which is
  // the only revealed room that shows a bar.
  PlayerAction action = roomCard ? PlayerAction(ActionNames::PLAY_ROOM_CARD, {card.index, cell.x, cell.y})
                                 : PlayerAction(ActionNames::USE_CARD, {card.index});
  return {card, std::move(action)};
}

}  // namespace

// An Unknown room is treated as hidden and gets room cards only; any other type gets consumables
// only, and only with the hero inside.
std::vector<RoomBarTile> RoomActionsBarModel::Offer(const RoomBarSituation& s, Cell cell) {
  std::vector<RoomBarTile> tiles;
  auto offer = [&](const RoomBarCard& card, bool roomCard) {
    // The limit covers both consumable passes together, so four helpful cards leave no place for a
    // torch.
    if (tiles.size() < MAX_TILES) tiles.push_back(TileFor(card, cell, roomCard));
  };
  if (s.roomType == RoomType::Unknown) {
    if (!s.reachable) return tiles;
    for (const RoomBarCard& card : s.cards)
      if (card.type == CardType::Room) offer(card, true);
    return tiles;
  }
  if (!s.heroPresent) return tiles;
  // What would help the hero comes before what can be placed in the room.
  for (const RoomBarCard& card : s.cards)
    if (card.type == CardType::Consumable && Helps(s, card.consumable)) offer(card, false);
  for (const RoomBarCard& card : s.cards)
    if (card.type == CardType::Consumable && FitsHere(s, card.consumable)) offer(card, false);
  return tiles;
}

RoomBarSituation RoomActionsBarModel::Read(const Player& hero, const Room& room, bool reachable) {
  RoomBarSituation s;
  s.roomType = room.Type();
  s.reachable = reachable;
  s.heroPresent = room.RoomPlayer() == &hero;
  s.bleeding = hero.HasStatus(StatusType::Bleeding);
  s.tired = hero.HasStatus(StatusType::Tired);
  s.hangover = hero.HasStatus(StatusType::Hangover);
  s.hunger = hero.Hunger();
  s.maxHunger = hero.MaxHunger();
  s.health = hero.Health();
  s.maxHealth = hero.MaxHealth();
  s.fatty = hero.Type() == HeroType::Fatty;
  s.lit = room.IsLighten();
  s.freeWallSlots = room.FreeSlots(ItemHolderType::Wall);
  s.freeFloorSlots = room.FreeSlots(ItemHolderType::Floor);
  s.holeAbove = room.HasHoleAbove();
  const auto* inventory = dynamic_cast<const PlayerInventory*>(hero.Inventory());
  // Without a player inventory the situation has no cards, so Offer returns no tiles.
  if (!inventory) return s;
  for (size_t i = 0; i < inventory->cards.size(); ++i) {
    const Card& card = *inventory->cards[i];
    RoomBarCard entry;
    // The position is recorded for the whole list before any filtering, so it still names the
    // right card in the action.
    entry.index = static_cast<int32_t>(i);
    entry.cardId = card.Info().id;
    entry.type = card.Info().Type();
    // Other cards keep ConsumableType::None, which neither Helps nor FitsHere accepts.
    if (const auto* consumable = dynamic_cast<const ConsumableCardInfo*>(&card.Info()))
      entry.consumable = consumable->consumableType;
    entry.picture = card.Info().image;
    entry.quantity = card.quantity;
    entry.titleKey = card.Info().TitleLanguageKey();
    entry.descriptionKey = card.Info().DescriptionLanguageKey();
    s.cards.push_back(std::move(entry));
  }
  return s;
}

void RoomActionsBarModel::Refresh(Game& game) {
  // Cleared before the early returns, so leaving a run or entering a battle also removes the old
  // bars.
  bars.clear();
  GameManager& manager = game.Manager();
  const Player* hero = manager.GetPlayer();
  const Level* level = manager.CurrentLevel();
  const LevelMapModes& modes = game.ui.MapModes();
  if (!manager.isPlaying || !hero || !level || game.battle.IsBattleActive()) return;
  if (modes.IsMiningOn() || modes.IsRoomTransform()) return;
  const std::vector<Cell> reachable = manager.ValidRevealCells();
  auto consider = [&](const Room& room, bool canReveal) {
    const RoomBarSituation situation = Read(*hero, room, canReveal);
    std::vector<RoomBarTile> tiles = Offer(situation, room.Location());
    if (!tiles.empty()) bars.push_back({room.Location(), room.Type(), std::move(tiles)});
  };
  // False is harmless for the hero's own room once it is revealed, since Offer reads reachability
  // only for Unknown rooms.
  if (const Room* here = manager.PlayerRoom()) consider(*here, false);
  for (const Cell cell : reachable) {
    if (const Room* room = level->GetRoom(cell)) consider(*room, true);
  }
}

bool RoomActionsBarModel::Press(Game& game, size_t bar, size_t tile) const {
  if (bar >= bars.size() || tile >= bars[bar].tiles.size()) return false;
  game.actions.Enqueue(bars[bar].tiles[tile].action);
  return true;
}

}  // namespace cryptmoor
