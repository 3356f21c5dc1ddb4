/*
 * Keeps a passage's record and its picture in step: the setters here write the record, then call
 * UpdateSprite, which derives the lock, the passage flag and the sprite from it. The room pointers
 * are held beside the record, which stores only their cells.
 */
#include "level/RoomConnection.h"

#include "level/ConnectionTemplate.h"
#include "level/Room.h"

namespace cryptmoor {

RoomConnection::RoomConnection(const ConnectionTemplate* templ) : templ(templ) {}

void RoomConnection::SetState(std::shared_ptr<ConnectionData> record) {
  if (!record) return;
  data = std::move(record);
  // Writing the record's own values back changes nothing in it but refreshes the picture.
  SetVisible(data->isVisible);
  SetLocked(data->isLocked);
}

void RoomConnection::SetFromRoom(Room* room) {
  fromRoom = room;
  // Clearing the room leaves its last cell in the record.
  if (room) data->from = room->Location();
  UpdateSprite();
}

void RoomConnection::SetToRoom(Room* room) {
  toRoom = room;
  if (room) data->to = room->Location();
  UpdateSprite();
}

void RoomConnection::SetBilateral(bool value) {
  data->isBilateral = value;
  UpdateSprite();
}

void RoomConnection::SetLocked(bool value) {
  data->isLocked = value;
  UpdateSprite();
}

void RoomConnection::SetBlock(bool value) {
  data->isBlock = value;
  UpdateSprite();
}

void RoomConnection::SetVisible(bool value) {
  data->isVisible = value;
  UpdateSprite();
}

int RoomConnection::SpriteIndex() const {
  if (data->isBlock) return -1;
  if (data->isBilateral) {
    // From (2,3) to (2,4) the x offset is 0, so the vertical picture is chosen.
    const Cell offset = data->from - data->to;
    return offset.x == 0 ? TWO_WAY_VERTICAL_SPRITE : TWO_WAY_HORIZONTAL_SPRITE;
  }
  return static_cast<int>((data->from - data->to).ToDirection());
}

void RoomConnection::UpdateSprite() {
  lockShown = data->isLocked && data->isVisible;
  connectionShown = data->isVisible && !data->isLocked;
  connectionSprite.clear();
  // The flags above are set even without a template; only the picture stays empty.
  if (!templ) return;
  const int index = SpriteIndex();
  if (index < 0) {
    connectionSprite = templ->blockSprite;
  } else if (index < static_cast<int>(templ->connectionSprites.size())) {
    connectionSprite = templ->connectionSprites[static_cast<size_t>(index)];
  }
}

}  // namespace cryptmoor
