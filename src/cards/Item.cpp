/*
 * Sets up a room item's look and keeps it in step with its record. The constructor draws the
 * random choices and stores them in `data`, so SetState can show the same sprite again without
 * drawing. Entering and leaving switch the player's access and the looping sound, while material
 * changes go through ApplyMaterials.
 */
#include "cards/Item.h"

#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

Item::Item(const ItemTemplate& templ, CardGame& game) : templ(&templ), game(game) {
  data->templateName = templ.name;
  if (!templ.sprites.empty()) sprite = templ.sprites.front();
  // A single variation makes no draw and leaves the first of `sprites` in place. Adding or
  // reordering draws shifts every later result of a seeded generator.
  if (templ.spriteVariations.size() > 1) {
    data->spriteNum = game.Random().Range(0, static_cast<int32_t>(templ.spriteVariations.size()));
    sprite = templ.spriteVariations[static_cast<size_t>(data->spriteNum)];
  }
  // The mirroring draw happens only for templates that allow it, thanks to the short circuit.
  if (templ.isInvertable && game.Random().Range(0, 2) == 0) data->isInverted = true;
  data->spawnTurnNum = game.TurnNumber();
  ApplyMaterials(false);
}

Item::~Item() = default;

void Item::SetState(std::shared_ptr<ItemData> record) {
  if (!record) return;
  data = std::move(record);
  // The stored index is checked against the template, whose list may be shorter than the record
  // expects; out of range, the current sprite stays.
  if (data->spriteNum >= 0 && static_cast<size_t>(data->spriteNum) < templ->spriteVariations.size()) {
    sprite = templ->spriteVariations[static_cast<size_t>(data->spriteNum)];
  }
}

void Item::PlayerEnter(ItemUser& /*player*/) {
  accessibleByPlayer = true;
  if (!templ->loopingSound.empty()) isPlayingLoopingSound = true;
}

void Item::PlayerExit(ItemUser& /*player*/) {
  accessibleByPlayer = false;
  isPlayingLoopingSound = false;
}

ItemProbability Item::RoomProbability(RoomType roomType, int32_t levelNumber) const {
  for (const auto& entry : templ->probability.GetProperty(levelNumber)) {
    if (entry.roomType == roomType) return entry;
  }
  // With no entry for this room type on the level, the answer is one built from the room type
  // alone.
  return ItemProbability(roomType);
}

ItemHolderType Item::Holder() const {
  return templ->itemHolder;
}

void Item::SetMaterial(bool grayscale) {
  isGrayscale = grayscale;
  // The highlight is recognised by being last in the list, so ApplyMaterials must keep adding it
  // after the base material.
  bool highlighted = !materials.empty() && materials.back() == HIGHLIGHT_MATERIAL;
  ApplyMaterials(highlighted);
}

void Item::ApplyMaterials(bool highlight) {
  materials = {isGrayscale ? GRAYSCALE_MATERIAL : COLOURFUL_MATERIAL};
  if (highlight) materials.push_back(HIGHLIGHT_MATERIAL);
}

platform::SequenceOwner* Item::Sequences() {
  return sequences.Get(game.GetScheduler());
}

}  // namespace cryptmoor
