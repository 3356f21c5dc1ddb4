/*
 * Loads an item template from JSON and answers questions that depend on its kind. Read settles the
 * kind first, since it decides which further members are asked for, then takes the shared members,
 * those of active items and those of the single kind. Loot, harvest card and excluded items are
 * read as ids or names only; their pointers are not set here.
 */
#include "cards/ItemTemplate.h"

namespace cryptmoor {

bool ItemTemplate::IsActive() const {
  return kind != ItemKind::Item && kind != ItemKind::Portal && kind != ItemKind::Spikes;
}

// Food and plants count by kind alone, loot only when its isFood flag is set.
bool ItemTemplate::IsFood() const {
  return kind == ItemKind::Food || kind == ItemKind::Plant || (kind == ItemKind::Loot && isFood);
}

void ItemTemplate::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("name", name, true);
  // Content without a kind is read as a plain Item.
  std::string kindName = "Item";
  reader.Read("kind", kindName);
  if (auto parsed = ParseItemKind(kindName)) {
    kind = *parsed;
  } else {
    // The kind keeps its previous value and reading goes on, so later problems in the same object
    // can be reported too. Members specific to the intended kind may then show up as unknown.
    reader.ErrorAt("kind", "unknown item kind \"" + kindName +
                               "\" (one of: Item, Bed, Door, Food, Lever, Library, Loot, Plant, Portal, Spikes)");
  }
  ReadItemProbabilityLevelProperties(reader, "probability", probability);
  reader.Read("loopingSound", loopingSound);
  reader.ReadEnum("itemHolder", itemHolder, true);
  reader.Read("excludedItems", excludedItemNames);
  reader.Read("isInvertable", isInvertable);
  reader.Read("isBlockingWall", isBlockingWall);
  reader.Read("isBlockingDecoration", isBlockingDecoration);
  reader.Read("onlyInSafeRoom", onlyInSafeRoom);
  reader.Read("noSpawnInStartRoom", noSpawnInStartRoom);
  reader.Read("noSpawnInExitRoom", noSpawnInExitRoom);
  reader.Read("isLight", isLight);
  reader.Read("sprites", sprites);
  reader.Read("spriteVariations", spriteVariations);
  // Relies on the kind parsed above; moving this earlier would test the default kind instead.
  if (IsActive()) {
    reader.Read("usedImage", usedImage);
    reader.Read("infiniteUse", infiniteUse);
    reader.Read("onUseSound", onUseSound);
  }
  switch (kind) {
    case ItemKind::Door: reader.Read("nextLevelDoor", nextLevelDoor); break;
    case ItemKind::Food: reader.Read("foodAmount", foodAmount, true); break;
    case ItemKind::Lever: reader.Read("normalImage", normalImage); break;
    case ItemKind::Loot:
      reader.Read("loot", lootId, true);
      reader.Read("isFood", isFood);
      ReadFloatLevelProperties(reader, "zeroLootChance", zeroLootChance);
      reader.Read("onLootSound", onLootSound);
      break;
    case ItemKind::Plant:
      reader.Read("plantSprites", plantSprites, true);
      reader.Read("plantGrowNumbers", plantGrowNumbers, true);
      reader.Read("harvestCard", harvestCardId, true);
      // Sprites and grow numbers are paired by position, so 3 sprites with 2 numbers is an error.
      if (plantSprites.size() != plantGrowNumbers.size()) {
        reader.ErrorAt("plantGrowNumbers", "needs one entry per plant sprite");
      }
      break;
    case ItemKind::Portal:
      reader.Read("enabledSprite", enabledSprite);
      reader.Read("disabledSprite", disabledSprite);
      break;
    case ItemKind::Spikes:
      reader.Read("usedSprite", usedSprite);
      reader.Read("hitSound", hitSound);
      reader.Read("missSound", missSound);
      reader.Read("executeSound", executeSound);
      break;
    // Item, Bed and Library have no members of their own to read here.
    default: break;
  }
  // Must stay last: a member not yet asked for would be reported as unknown.
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
