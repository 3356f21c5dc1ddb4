#pragma once
// A passage or a block between two neighbouring cells of a floor. Everything that persists lives in the
// record, which the setters write at once, so a snapshot never has to copy anything.
#include <memory>
#include <string>

#include "cards/LeverPassage.h"
#include "core/Cell.h"
#include "core/Vector2.h"
#include "core/data/ConnectionData.h"

namespace cryptmoor {

class Room;
class LeverItem;
struct ConnectionTemplate;

class RoomConnection : public LeverPassage {
 public:
  explicit RoomConnection(const ConnectionTemplate* templ = nullptr);

  std::shared_ptr<ConnectionData> GetState() const { return data; }
  // Adopts the record, then applies its visibility and lock through the setters so the picture follows.
  void SetState(std::shared_ptr<ConnectionData> record);
  void CreateSnapshot() {}

  Room* FromRoom() const { return fromRoom; }
  Room* ToRoom() const { return toRoom; }
  void SetFromRoom(Room* room);
  void SetToRoom(Room* room);
  Cell FromLocation() const { return data->from; }
  Cell ToLocation() const { return data->to; }
  void SetFromLocation(Cell cell) { data->from = cell; }
  void SetToLocation(Cell cell) { data->to = cell; }

  bool IsBilateral() const { return data->isBilateral; }
  bool IsLocked() const { return data->isLocked; }
  bool IsBlock() const { return data->isBlock; }
  bool IsVisible() const { return data->isVisible; }
  bool IsLockable() const { return data->isLockable; }
  void SetBilateral(bool value);
  void SetLocked(bool value) override;
  void SetBlock(bool value);
  void SetVisible(bool value);
  void SetLockable(bool value) { data->isLockable = value; }

  void UpdateSprite();
  // The pictures it chooses from (none for a passage made without one).
  const ConnectionTemplate* Template() const { return templ; }

  // The lever in the from-room that opens and closes this passage, once bound.
  LeverItem* lever = nullptr;

  // Scene state: local position under the floor's holder and what the two renderers show.
  Vector2 position;
  std::string connectionSprite;  // the passage picture; empty when nothing is drawn
  bool connectionShown = false;
  bool lockShown = false;

  // Indices into the template's connectionSprites: 0..3 one-way by direction, 4 and 5 two-way.
  static constexpr int TWO_WAY_VERTICAL_SPRITE = 4;
  static constexpr int TWO_WAY_HORIZONTAL_SPRITE = 5;
  // Which of the six pictures (or -1 for the block picture) the passage shows now.
  int SpriteIndex() const;

 private:
  std::shared_ptr<ConnectionData> data = std::make_shared<ConnectionData>();
  const ConnectionTemplate* templ;
  Room* fromRoom = nullptr;
  Room* toRoom = nullptr;
};

}  // namespace cryptmoor
