/*
 * Fills the end-of-floor texts, then rebuilds the room odds by pairing each base room share of the
 * next floor with the sector visual of the same type.
 */
#include "ui/models/FloorEndModel.h"

#include "characters/Player.h"
#include "core/GameText.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "level/LevelDescription.h"

namespace cryptmoor {

void FloorEndModel::Refresh(Game& game) {
  cards.Refresh(game);
  GameManager& manager = game.Manager();
  const GameText text;
  // The screen looks one floor ahead: on floor 2 the title and the odds are both for floor 3.
  const int32_t next = manager.CurrentLevelNumber() + 1;
  title = Utility::LocalizedText("FLOOR") + " " + std::to_string(next);
  heading = Utility::LocalizedText("ENDLEVEL_TITLE");
  description = Utility::LocalizedText("ENDLEVEL_DESCRIPTION");
  const Player* hero = manager.GetPlayer();
  backpackCaption = text.CapacityCaption(hero ? static_cast<int32_t>(hero->Capacity()) : 0);
  proceedText = Utility::LocalizedText("PROCEED");
  backText = Utility::LocalizedText("BACK");
  odds.clear();
  // The odds are already cleared, so a floor with no description keeps its texts and shows an
  // empty list.
  const LevelDescription* floor = manager.FloorDescription(next);
  if (!floor) return;
  for (const RoomProbability& share : floor->baseRoomProbabilities) {
    RoomOddsRow row;
    row.type = share.roomType;
    row.label = Utility::LocalizedText(TermKeys::RoomTypeName(share.roomType));
    row.probabilityText = text.Decimal(share.probability, "0.#") + "%";
    // A type with no sector keeps the default colour and an empty picture; if several match, the
    // last one wins.
    for (const SectorInfo& sector : game.Content().sectorVisuals) {
      if (sector.type != share.roomType) continue;
      row.background = sector.color;
      row.picture = sector.image;
    }
    odds.push_back(std::move(row));
  }
}

}  // namespace cryptmoor
