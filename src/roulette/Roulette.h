#pragma once
// The room wheel: the player names the room type he hopes for, his luck tilts the floor's shares toward
// it, and a spin draws the type the selected hidden room becomes. Everything is state; the roulette screen
// draws the pieces, rows, overlay and rotation kept here.
#include "core/Enums.h"
#include "core/RoomProbability.h"
#include "roulette/IRouletteGame.h"
#include "roulette/IRouletteHero.h"
#include "roulette/RouletteSector.h"

#include "platform/Scheduler.h"
#include "platform/TimeServices.h"
#include "platform/Tween.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace cryptmoor {

class UIManager;

namespace platform {
class Random;
}

class Roulette {
 public:
  static constexpr float ROTATION_ROULETTE_TIME = 5.0f;
  static constexpr float SECOND_CHANCE_RESET_DELAY = 1.2f;
  // The wheel is made for this many pieces.
  static constexpr int SECTORS_POOL_SIZE = 8;
  // Two full turns on top of the landing angle, so every spin looks like a spin.
  static constexpr float EXTRA_ROTATION = 720.0f;
  static constexpr float LANDING_OFFSET = 45.0f;

  // The spin draws from `random`, the run's generator.
  Roulette(platform::TimeServices& time, platform::Random& random, IRouletteGame& game, IRouletteHero& hero,
           UIManager& ui);
  ~Roulette();
  Roulette(const Roulette&) = delete;
  Roulette& operator=(const Roulette&) = delete;

  const RouletteSectorInfo* GetSectorInfo(RoomType roomType) const;
  float CardsBonusLuck() const { return cardsBonusLuck; }
  void SetCardsBonusLuck(float value);
  float ExtraLuck() const;

  // The roulette screen became visible: unlocked, nothing picked, the overlay up.
  void OnShown();
  // Rebuilds the wheel for the hoped-for type (Unknown: the floor's own shares under the overlay).
  void Generate(RoomType hopedFor);
  // A tap on a row of the room list.
  void PickRoom(RoomType type);
  // A tap on the wheel; taps that land on an interface element never reach the wheel.
  void OnClick(bool pointerOverInterface = false);
  // The special-roll switch; turning it on needs more than one special roll. Answers the switch's state.
  bool SetSpecialRoll(bool on);
  void OnSpecialRoll();
  // A room card used from the description panel: its type is the result, without a spin.
  void UseRoomCard(RoomType type);
  void FinishRollRoom();

  // Shows the result and then runs `callback` (the result popup's animation is the screen's part).
  void HighlightRolledRoom(std::function<void()> callback);

  std::vector<RouletteSectorInfo> sectorVisuals;
  std::array<RouletteSector, SECTORS_POOL_SIZE> sectorsPool{};
  std::vector<RoomType> sectorTypes;
  std::vector<float> sectorProbabilities;
  std::vector<RouletteRow> roomBars;

  // Kept for the game's life, as the result must survive the screens.
  RoomType rolledRoom = RoomType::Unknown;
  RoomType pickedRoomType = RoomType::Unknown;

  bool isRotating = false;
  bool isLocked = false;
  bool isBlocked = false;
  bool isSpecialRoll = false;     // the special-roll switch
  bool isSpecialSpin = false;     // the running spin used a special roll
  bool controlsEnabled = true;    // the screen's switch and rows
  bool descriptionShown = false;  // the room description panel
  bool rollSoundPlaying = false;
  int rollStopSoundsPlayed = 0;
  bool resultShown = false;
  float cardsBonusLuck = 0.0f;
  float targetRotation = 0.0f;
  float rotation = 0.0f;  // current wheel angle in degrees
  RoomType selectedRoom = RoomType::Unknown;
  std::string rouletteBlockText;
  int luckDisplayRefreshes = 0;

 private:
  void Generate(const std::vector<RoomProbability>& roomProbabilities,
                const std::vector<RoomProbability>* previousRoomProbabilities);
  void StartRoll();
  void ForceEndRoll();
  void ToggleBlock(bool value);
  void Clear();
  void RefreshLuckDisplay() { ++luckDisplayRefreshes; }
  void ShowSecondChanceDialog(RoomType first, RoomType second);

  platform::TimeServices& time;
  platform::Random& random;
  IRouletteGame& game;
  IRouletteHero& hero;
  UIManager& ui;
  platform::SequenceOwner sequences;
  platform::TweenHandle rotationTween;
};

}  // namespace cryptmoor
