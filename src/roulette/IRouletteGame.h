#pragma once
// What the wheel hands to and asks of the running game: the floor's shares, revealing the selected room,
// the pending-choice flag and the statistics and tutorial notifications.
#include "core/Enums.h"
#include "core/RoomProbability.h"

#include <cstdint>
#include <vector>

namespace cryptmoor {

class IRouletteGame {
 public:
  virtual ~IRouletteGame() = default;

  // The current floor's base shares; the wheel always works on these.
  virtual const std::vector<RoomProbability>& BaseRoomProbabilities() const = 0;
  virtual void UnlockSelectedRoom(RoomType type, bool revealedWithCard) = 0;
  // Set while a second-chance choice is pending, so quitting then still reveals the first result.
  virtual void SetForceRevealRoom(bool value) = 0;
  virtual void OnRoulettePickedRoom(RoomType type, const std::vector<RoomProbability>& probabilities) = 0;
  virtual void OnTutorialEvent(TutorialEvent /*event*/) {}
  // What the room picture behind the wheel is made for: the same picture for a type on a floor of a run.
  virtual int32_t FloorNumber() const { return 1; }
  virtual int32_t RunSeed() const { return 0; }
};

}  // namespace cryptmoor
