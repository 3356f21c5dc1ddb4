// Rooms: how a room looks — visible or hidden, grey or lit, its hidden look — and the vision that reveals its
// neighbours.
#include "level/Room.h"

#include "cards/Item.h"
#include "level/Level.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"

namespace cryptmoor {

// Reveals this room and its neighbours. With DeepVision each neighbour does the same, but passes
// false, so sight reaches two rooms and the recursion stops there.
void Room::UnlockVisionAround(bool tryIterateVision) {
  SetVisible(true);
  const bool deepVision = tryIterateVision && HeroHasSkill(SkillType::DeepVision);
  for (Room* neighbour : GetConnectedRooms(true, false, false)) {
    if (deepVision) {
      neighbour->UnlockVisionAround(false);
    } else {
      neighbour->ToggleUnknownAnimation(true);
      neighbour->SetVisible(true);
    }
  }
}

// The flag is mirrored into the record. Showing the room also extends the camera bounds, but
// hiding it does not take them back.
void Room::SetVisible(bool value) {
  isVisible = value;
  data->isVisible = value;
  for (auto* connection : roomConnections) connection->SetVisible(value);
  if (value && !isPlaceholder && level) level->AddCameraBound(location);
}

void Room::ToggleUnknownAnimation(bool value) {
  if (type != RoomType::Unknown) return;
  unknownLookActive = value;
  backgroundTint = value ? 225.0f / 255.0f : 1.0f;
  backgroundSprite = value ? templ->unknownActiveSprite : templ->unknownDisabledSprite;
}

// The argument decides the look of the items and the hero, while UpdateCharacterLook reads
// lightLevel itself. Callers must therefore change lightLevel first, as LightUp does.
void Room::SetMaterial(bool grayscale) {
  if (type == RoomType::Unknown) return;
  isGrayscale = grayscale;
  for (auto& entry : itemLocations) entry.item->SetMaterial(grayscale);
  if (roomPlayer) heroLook = {grayscale, false};
  UpdateCharacterLook();
}

void Room::LightUp() {
  lightLevel += 1;
  UpdateShade();
  SetMaterial(false);
}

void Room::RevealAnimation() {
  revealAnimationsPlayed += 1;
}

}  // namespace cryptmoor
