#pragma once
// The room wheel: the player names the room type he hopes for, his luck tilts the floor's shares toward
// it, and a spin draws the type the selected hidden room becomes. Everything is state, the wheel's screen
// included: the roulette screen draws the pieces, rows, captions, overlay, panels, popup and rotation kept
// here and sends the player's presses back as the game's named actions.
#include "core/Enums.h"
#include "core/RoomProbability.h"
#include "roulette/IRouletteGame.h"
#include "roulette/IRouletteHero.h"
#include "roulette/RouletteBackgroundRoom.h"
#include "roulette/RouletteSector.h"

#include "platform/Scheduler.h"
#include "platform/TimeServices.h"
#include "platform/Tween.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cryptmoor {

class Room;
class UIManager;

namespace platform {
class Random;
}

// The popup that names the result for a moment before the room opens.
struct RouletteResultPopup {
  bool shown = false;
  RoomType type = RoomType::Unknown;
  std::string nameKey;  // the type's term, "TREASURY"
  std::string picture;  // the type's sector picture
};

// The panel that opens under a tapped row: the type's description and the button that plays a room card
// of that type instead of spinning.
struct RoomDescriptionPanel {
  bool shown = false;
  RoomType type = RoomType::Unknown;
  size_t afterRow = 0;  // index in the rows of the row it sits under
  std::string text;     // the type's description, its "<br>" made line breaks
  bool buttonShown = false;
  bool buttonPressable = false;
  // Without a card: the no-cards caption, and the button shows no picture.
  std::string buttonCaption;
  RoomCardSummary card;
  // Locked from a spin or a card's confirmation until the wheel is shown again.
  bool isLocked = false;
};

// Where the wheel's camera and wheel stand for a window (world units of the roulette camera).
struct RouletteLayout {
  bool portrait = false;
  float cameraSize = 0.0f;  // half the visible height
  Vector2 wheelPosition;
  float backgroundRoomScale = 0.0f;  // the room picture's holder scale

  static RouletteLayout For(float screenWidth, float screenHeight);
};

class Roulette {
 public:
  static constexpr float ROTATION_ROULETTE_TIME = 5.0f;
  static constexpr float SECOND_CHANCE_RESET_DELAY = 1.2f;
  // How long the result popup stays up before the room opens.
  static constexpr float RESULT_DISPLAY_TIME = 1.2f;
  // The hero shows the card he plays for this long.
  static constexpr float ROOM_CARD_SHOW_TIME = 2.5f;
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

  // The roulette screen became visible: unlocked, nothing picked, the switch off, the panel and the
  // popup hidden, the controls on, the overlay up.
  void OnShown();
  // Rebuilds the wheel for the hoped-for type (Unknown: the floor's own shares under the overlay).
  void Generate(RoomType hopedFor);

  // ---- the player's presses; each is refused unless the wheel's screen is the one showing
  // A tap on a row of the room list: the hoped-for type, with its description panel.
  void PickRoom(RoomType type);
  // A tap on the wheel (Space or Enter too); taps that land on an interface element never reach it.
  void OnClick(bool pointerOverInterface = false);
  // The special-roll switch; turning it on needs more than one special roll. Answers the switch's state.
  bool SetSpecialRoll(bool on);
  void OnSpecialRoll();
  // The description panel's button: asks whether to play the room card of the panel's type.
  bool OfferRoomCard();
  // A room card played (the dialog's confirmation, or the named action): its type is the result,
  // without a spin. Refused while the wheel is locked, so one room never costs two cards.
  void UseRoomCard(RoomType type);
  // Back to the level, when allowed (Escape too). Answers whether it went.
  bool Back();
  bool BackUsable() const;
  bool SpecialRollUsable() const;

  void FinishRollRoom();
  // Shows the result popup for RESULT_DISPLAY_TIME, hides it, then runs `callback` (when given).
  void HighlightRolledRoom(std::function<void()> callback);
  void HideRolledRoom();
  // The back button, the special-roll switch and the description panel follow `active`.
  void ToggleControls(bool active);
  // The luck and special-roll captions.
  void UpdateLuck(float baseLuck, float extraLuck);
  // Every text again in the current language.
  void UpdateLanguage();

  bool IsRouletteScreen() const;
  // The room picture behind the wheel, or none.
  const Room* BackgroundRoom() const { return backgroundRoom.GetRoom(); }
  RoomType BackgroundRoomType() const { return backgroundRoom.Type(); }

  std::vector<RouletteSectorInfo> sectorVisuals;
  std::array<RouletteSector, SECTORS_POOL_SIZE> sectorsPool{};
  std::vector<RoomType> sectorTypes;
  std::vector<float> sectorProbabilities;
  std::vector<RouletteRow> roomBars;
  RoomDescriptionPanel description;
  RouletteResultPopup resultPopup;

  // Kept for the game's life, as the result must survive the screens.
  RoomType rolledRoom = RoomType::Unknown;
  RoomType pickedRoomType = RoomType::Unknown;

  bool isRotating = false;
  bool isLocked = false;
  bool isBlocked = false;
  bool isSpecialRoll = false;   // the special-roll switch
  bool isSpecialSpin = false;   // the running spin used a special roll
  bool controlsEnabled = true;  // the last ToggleControls
  bool rollSoundPlaying = false;
  int rollStopSoundsPlayed = 0;
  float cardsBonusLuck = 0.0f;
  float targetRotation = 0.0f;
  float rotation = 0.0f;  // current wheel angle in degrees
  RoomType selectedRoom = RoomType::Unknown;
  std::string rouletteBlockText;  // the overlay's "SELECT_ROOM" while isBlocked
  std::string playerLuckText;     // "Luck: 35% (+10)"
  std::string specialRollText;    // "Lucky rolls\n1 / 3"
  std::string backButtonText;

 private:
  void Generate(const std::vector<RoomProbability>& roomProbabilities,
                const std::vector<RoomProbability>* previousRoomProbabilities);
  void StartRoll();
  void ForceEndRoll();
  void ToggleBlock(bool value);
  void Clear();
  void RefreshLuckDisplay();
  void ShowDescription(RoomType type);
  void RefreshDescriptionButton();
  void GenerateBackgroundRoom(RoomType roomType);
  void ShowSecondChanceDialog(RoomType first, RoomType second);

  platform::TimeServices& time;
  platform::Random& random;
  IRouletteGame& game;
  IRouletteHero& hero;
  UIManager& ui;
  RouletteBackgroundRoom backgroundRoom;
  platform::SequenceOwner sequences;
  platform::TaskId resultSequence;
  platform::TweenHandle rotationTween;
};

}  // namespace cryptmoor
