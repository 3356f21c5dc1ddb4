#pragma once
// An item standing in a room slot, made from its template: the record, the look chosen at creation and the
// binding of a lever. The item behaviours (looting, eating, levers, plants, traps) replace this holder when
// they land; the room side only needs what is here.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/data/ItemData.h"

namespace cryptmoor {

class ItemTemplate;
class Room;
class RoomConnection;

class RoomItem {
 public:
  // Creation draws (part of floor generation): a look when the template has several, then the mirroring
  // when it may be mirrored.
  RoomItem(const ItemTemplate& templ, int32_t turnNumber);

  std::shared_ptr<ItemData> GetState() const { return data; }
  void SetState(std::shared_ptr<ItemData> record);
  void CreateSnapshot() {}

  const ItemTemplate& Template() const { return *templ; }
  ItemHolderType Holder() const;
  bool IsLever() const;
  bool IsBound() const { return connection != nullptr; }
  // Binds a lever to its passage; the lever shows its normal picture while the passage is locked.
  void InitLever(RoomConnection* passage, bool isLocked);
  // A container that was created without its loot.
  void EmptyItem() { isEmpty = true; }
  void Init(Room* room) { locationRoom = room; }

  Room* locationRoom = nullptr;
  RoomConnection* connection = nullptr;
  bool isEmpty = false;
  std::string sprite;  // the picture shown now

 private:
  const ItemTemplate* templ;
  std::shared_ptr<ItemData> data = std::make_shared<ItemData>();
};

}  // namespace cryptmoor
