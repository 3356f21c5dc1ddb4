#pragma once
// Something standing in a room: made from its template, placed in one of the room's places, told when
// characters come and go. Its look is state (which sprite, mirrored, which materials) that drawing reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/data/ItemData.h"
#include "core/ItemProbability.h"
#include "platform/Scheduler.h"

namespace cryptmoor {

class CardGame;
class ItemRoom;
class ItemTemplate;
class ItemUser;

class Item {
 public:
  static constexpr const char* GRAYSCALE_MATERIAL = "grayscale";
  static constexpr const char* COLOURFUL_MATERIAL = "colourful";
  static constexpr const char* HIGHLIGHT_MATERIAL = "highlight";

  // Creation, with its draws (part of the seeded floor generation): a look when the template has several,
  // then the mirroring when it may be mirrored; the current turn is remembered. `game` is how the item
  // reaches its run; it outlives the item.
  Item(const ItemTemplate& templ, CardGame& game);
  virtual ~Item();
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  std::shared_ptr<ItemData> GetState() const { return data; }
  // Adopts the record and re-applies the chosen look and the mirroring.
  virtual void SetState(std::shared_ptr<ItemData> record);
  virtual void CreateSnapshot() {}

  virtual bool IsLootable() const { return false; }
  virtual bool IsFood() const { return false; }
  virtual bool IsActive() const { return false; }
  virtual bool IsTurnBased() const { return false; }
  virtual void Init(ItemRoom* room) { locationRoom = room; }
  virtual void OnLevelTurn() {}
  virtual void EnemyEnter(ItemUser& /*enemy*/) {}
  virtual void PlayerEnter(ItemUser& player);
  virtual void PlayerExit(ItemUser& player);

  ItemProbability RoomProbability(RoomType roomType, int32_t levelNumber) const;
  void SetMaterial(bool grayscale);

  const ItemTemplate& Template() const { return *templ; }
  ItemHolderType Holder() const;
  bool PutByPlayer() const { return data->putByPlayer; }
  void SetPutByPlayer(bool value) { data->putByPlayer = value; }
  int32_t SpawnTurnNum() const { return data->spawnTurnNum; }
  bool IsInverted() const { return data->isInverted; }
  // Marked when the item leaves the scene; its owner frees it at the end of the tick.
  bool IsDestroyed() const { return destroyed; }

  ItemRoom* locationRoom = nullptr;
  bool accessibleByPlayer = false;
  bool isGrayscale = true;
  bool isPlayingLoopingSound = false;
  std::string sprite;                  // what the first renderer shows
  std::vector<std::string> materials;  // what the renderers are drawn with

 protected:
  // Base materials for the current greyness, with the highlight on top when asked.
  void ApplyMaterials(bool highlight);
  void Destroy() { destroyed = true; }
  // Timed effects of this item stop when it is freed; none without a clock.
  platform::SequenceOwner* Sequences();

  const ItemTemplate* templ;
  CardGame& game;
  std::shared_ptr<ItemData> data = std::make_shared<ItemData>();

 private:
  platform::LazySequenceOwner sequences;
  bool destroyed = false;
};

}  // namespace cryptmoor
