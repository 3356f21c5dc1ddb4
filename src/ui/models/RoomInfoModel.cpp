/*
 * Describes one room of the current floor: the one pointed at, or the hero's own when that one is
 * absent or not visible. A hidden room gets a text on whether it can be reached and, if so, the
 * likeliest results and a hint about room cards. A revealed room gets its type's description and
 * notes on who is in it. When Refresh gives up early, title, description and cell keep their
 * earlier values, so shown must be checked before they are used.
 */
#include "ui/models/RoomInfoModel.h"

#include "cards/CardInfo.h"
#include "cards/PlayerInventory.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/GameText.h"
#include "core/RoomProbability.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "level/Level.h"
#include "level/Room.h"

#include <algorithm>
#include <optional>

namespace cryptmoor {

namespace {

std::string Text(const std::string& key, const std::optional<std::string>& arg = std::nullopt) {
  return Utility::LocalizedText(key, arg);
}

// "Corridor 30%, Cave 20%, Kitchen 15%": the likeliest rooms first, equal shares in the floor's order.
std::string Likeliest(const std::vector<RoomProbability>& shares) {
  std::vector<RoomProbability> sorted(shares.begin(), shares.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RoomProbability& a, const RoomProbability& b) { return a.probability > b.probability; });
  std::string list;
  size_t named = 0;
  for (const RoomProbability& share : sorted) {
    // The list is sorted downwards, so the first share of zero or less ends it: Cave 20, Corridor
    // 30 and Kitchen 0 never name the Kitchen.
    if (share.probability <= 0 || named == RoomInfoModel::ODDS_SHOWN) break;
    // The count before the increment is zero for the first name, which therefore gets no comma.
    if (named++) list += ", ";
    list += Text(TermKeys::RoomTypeName(share.roomType)) + " " + GameText().Decimal(share.probability, "0.#") + "%";
  }
  return list;
}

bool HoldsRoomCard(const Player& hero) {
  const auto* inventory = dynamic_cast<const PlayerInventory*>(hero.Inventory());
  // An inventory of another kind counts as holding no room card.
  if (!inventory) return false;
  return std::any_of(inventory->cards.begin(), inventory->cards.end(),
                     [](const auto& card) { return card->Info().Type() == CardType::Room; });
}

}  // namespace

void RoomInfoModel::Refresh(Game& game, Cell pointed) {
  GameManager& manager = game.Manager();
  const Player* hero = manager.GetPlayer();
  const Level* level = manager.CurrentLevel();
  shown = false;
  notes.clear();
  if (!manager.isPlaying || !hero || !level || game.battle.IsBattleActive()) return;
  // Cell::None means nothing is pointed at and is not looked up in the level.
  const Room* room = pointed == Cell::None ? nullptr : level->GetRoom(pointed);
  if (!room || !room->IsVisible()) room = manager.PlayerRoom();
  if (!room) return;
  shown = true;
  cell = room->Location();
  type = room->Type();
  title = Text(TermKeys::RoomTypeName(type));
  if (type == RoomType::Unknown) {
    const std::vector<Cell> reachable = manager.ValidRevealCells();
    // Out of reach ends here with no notes, so odds and card hint appear only for rooms the hero
    // could reveal now.
    if (std::find(reachable.begin(), reachable.end(), cell) == reachable.end()) {
      description = Text("ROOM_INFO_OUT_OF_REACH");
      return;
    }
    description = Text("ROOM_INFO_WHEEL");
    const std::string odds = Likeliest(manager.BaseRoomProbabilities());
    if (!odds.empty()) notes.push_back(Text("ROOM_INFO_LIKELIEST", odds));
    if (HoldsRoomCard(*hero)) notes.push_back(Text("ROOM_INFO_ROOM_CARD"));
    return;
  }
  description = Utility::WithLineBreaks(Text(TermKeys::RoomTypeDescription(type)));
  if (room->RoomPlayer() == hero) notes.push_back(Text("ROOM_INFO_HERO_HERE"));
  // A living enemy takes precedence over a shopkeeper. A dead one is passed over, so a shopkeeper
  // in the same room is still named.
  if (const Enemy* enemy = room->RoomEnemy(); enemy && !enemy->IsDead()) {
    notes.push_back(Text("ROOM_INFO_ENEMY", Text(enemy->NameLanguageKey())));
  } else if (const Shopkeeper* keeper = room->RoomShopkeeper()) {
    // The shopkeeper reuses the enemy note, with its name key put in upper case before the lookup.
    notes.push_back(Text("ROOM_INFO_ENEMY", Text(TermKeys::ToUpper(keeper->Template().nameLanguageKey))));
  }
}

}  // namespace cryptmoor
