/*
 * Runs the room wheel from choosing a room to unlocking one. `PickRoom` tilts the floor's shares
 * towards the chosen room by luck and lays out rows and sectors; a click then starts a spin, which
 * draws the room first and turns the wheel to match. `FinishRollRoom` either unlocks the result,
 * offers a second spin or asks which of two results to keep. A room card skips the spin and joins
 * at the result popup. `isLocked`, `isRotating`, `isBlocked` and `controlsEnabled` decide which
 * input is accepted, so each step must set them before calling the next.
 */
#include "roulette/Roulette.h"

#include "core/GameText.h"
#include "core/Settings.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "ui/ModalDialogDetails.h"
#include "ui/UIManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace cryptmoor {

namespace {

constexpr int FIRST_ROOM_TYPE = static_cast<int>(RoomType::Corridor);
constexpr int LAST_ROOM_TYPE = static_cast<int>(RoomType::Arsenal);
constexpr float DEGREES_PER_PERCENT = 3.6f;
// Narrower pieces cannot be seen, so they are not drawn; they still take their arc.
constexpr float MIN_DRAWN_DEGREE = 0.1f;

// The pointer leads into `list`, so it must not be used after the list changes. With duplicates
// the first entry wins.
const RoomProbability* FindFirst(const std::vector<RoomProbability>& list, RoomType type) {
  auto it = std::find_if(list.begin(), list.end(), [&](const RoomProbability& p) { return p.roomType == type; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

RouletteLayout RouletteLayout::For(float screenWidth, float screenHeight) {
  RouletteLayout layout;
  // A square screen counts as portrait.
  layout.portrait = !(screenHeight < screenWidth);
  if (layout.portrait) {
    layout.cameraSize = 550.0f;
    layout.wheelPosition = {0.0f, 230.0f};
    layout.backgroundRoomScale = 12.25f;
  } else {
    layout.cameraSize = UIManager::NormalizeCameraTo16x9Resolution(320.0f, screenWidth, screenHeight);
    layout.wheelPosition = {UIManager::NormalizeCameraTo16x9Resolution(-210.0f, screenWidth, screenHeight), 0.0f};
    layout.backgroundRoomScale = UIManager::NormalizeCameraTo16x9Resolution(8.0f, screenWidth, screenHeight);
  }
  return layout;
}

Roulette::Roulette(platform::TimeServices& time, platform::Random& random, IRouletteGame& game, IRouletteHero& hero,
                   UIManager& ui)
    : time(time), random(random), game(game), hero(hero), ui(ui), sequences(time.scheduler) {
  // This already reads the hero's luck and rolls, so the hero must be usable when the wheel is
  // built.
  UpdateLanguage();
}

Roulette::~Roulette() {
  // The spin's tween holds `this` in its callbacks and must not outlive the wheel.
  time.tweens.KillTweensOf(this);
}

// Null for a type without visuals; callers then fall back to a default colour and an empty image.
const RouletteSectorInfo* Roulette::GetSectorInfo(RoomType roomType) const {
  for (const auto& info : sectorVisuals) {
    if (info.type == roomType) return &info;
  }
  return nullptr;
}

// Only the luck text follows at once; the shares keep the old bonus until the next `Generate`.
void Roulette::SetCardsBonusLuck(float value) {
  cardsBonusLuck = value;
  RefreshLuckDisplay();
}

float Roulette::ExtraLuck() const {
  return cardsBonusLuck + (isSpecialRoll ? Settings::SPECIAL_ROLL_BONUS_LUCK : 0.0f);
}

bool Roulette::IsRouletteScreen() const {
  return ui.CurrentScreen() == ScreenType::Roulette;
}

void Roulette::OnShown() {
  backButtonText = platform::GlobalLocalization().Format("BACK");
  isLocked = false;
  isSpecialRoll = false;
  // A result left pending from the last visit must not unlock its room on this one.
  if (resultSequence) sequences.Stop(resultSequence);
  resultSequence = {};
  HideRolledRoom();
  description = RoomDescriptionPanel{};
  // Comes after the panel's reset because it writes the panel's lock and refreshes its button.
  ToggleControls(true);
  RefreshLuckDisplay();
  pickedRoomType = RoomType::Unknown;
  // Needs `isLocked` cleared above, or it would return without building anything.
  Generate(RoomType::Unknown);
}

void Roulette::Generate(RoomType hopedFor) {
  if (isLocked) return;
  selectedRoom = hopedFor;
  GenerateBackgroundRoom(hopedFor);

  const std::vector<RoomProbability>& base = game.BaseRoomProbabilities();
  const RoomProbability* hoped = hopedFor == RoomType::Unknown ? nullptr : FindFirst(base, hopedFor);
  // Without a hoped-for room on this floor the wheel shows the plain shares and is blocked, so a
  // click can't spin it.
  if (hoped == nullptr) {
    Generate(base, nullptr);
    ToggleBlock(true);
    return;
  }

  const float p = hoped->probability;
  const float luck = hero.Luck() + ExtraLuck();
  // Luck scales the share relative to itself: a share of 20 with luck 50 becomes 30, and never
  // more than 100.
  const float a = std::min(100.0f, (luck / 100.0f + 1.0f) * p);
  std::vector<RoomProbability> tilted;
  tilted.reserve(base.size());
  for (const auto& entry : base) {
    if (entry.roomType == hopedFor) {
      tilted.emplace_back(entry.roomType, a);
    } else if (p >= 100.0f) {
      // A floor that only has the hoped-for type leaves nothing to share out (and 0 / 0 for the ratio).
      tilted.emplace_back(entry.roomType, 0.0f);
    } else {
      // The others split the rest in their old proportions. With the hoped-for share raised from
      // 20 to 30, one of 40 becomes 70 × 40 / 80 = 35, so the total stays 100.
      tilted.emplace_back(entry.roomType, (100.0f - a) * (entry.probability / (100.0f - p)));
    }
  }
  game.OnRoulettePickedRoom(hopedFor, tilted);
  Generate(tilted, &base);
  ToggleBlock(false);
}

void Roulette::Generate(const std::vector<RoomProbability>& roomProbabilities,
                        const std::vector<RoomProbability>* previousRoomProbabilities) {
  // A new layout during a spin would no longer match the angle already chosen.
  if (isRotating) return;
  rotation = 0.0f;

  // One slot per list entry. Each type fills at most one, so `slot` can't run past the end; slots
  // left over stay Unknown with no share and take no arc.
  sectorTypes.assign(roomProbabilities.size(), RoomType::Unknown);
  sectorProbabilities.assign(roomProbabilities.size(), 0.0f);
  roomBars.clear();

  // Sectors and rows follow the room type order, whatever the order of the list.
  size_t slot = 0;
  for (int t = FIRST_ROOM_TYPE; t <= LAST_ROOM_TYPE; ++t) {
    const auto type = static_cast<RoomType>(t);
    if (roomProbabilities.size() > static_cast<size_t>(SECTORS_POOL_SIZE)) {
      spdlog::error("Too much rooms for roulette");
    }
    const RoomProbability* entry = FindFirst(roomProbabilities, type);
    const RoomCardSummary card = hero.RoomCard(type);
    // A type missing from the floor still gets a row when the hero holds its card, but no sector.
    if (!entry && card.quantity <= 0) continue;
    RouletteRow row;
    row.type = type;
    row.probability = entry ? entry->probability : 0.0f;
    row.hasCard = card.quantity > 0;
    row.cardQuantity = card.quantity;
    row.hasSector = entry != nullptr;
    if (const RouletteSectorInfo* info = GetSectorInfo(type)) {
      row.color = info->color;
      row.image = info->image;
    }
    roomBars.push_back(row);
    if (entry) {
      sectorTypes[slot] = type;
      sectorProbabilities[slot] = entry->probability;
      ++slot;
    }
  }

  // Pieces too narrow to draw are not set up below, so all are cleared first or they would keep
  // the last wheel's sector.
  Clear();

  float offset = 0.0f;
  for (size_t i = 0; i < sectorTypes.size(); ++i) {
    // A share of 25 takes 90 degrees.
    const float degree = sectorProbabilities[i] * DEGREES_PER_PERCENT;
    if (degree > MIN_DRAWN_DEGREE && i < sectorsPool.size()) {
      const RouletteSectorInfo* info = GetSectorInfo(sectorTypes[i]);
      auto setUp = [&](float change) {
        RouletteSector& piece = sectorsPool[i];
        piece.Init(degree, offset, info ? info->color : Color{}, info ? info->image : std::string{}, change,
                   info ? info->imageSize : Vector2{1.0f, 1.0f});
        piece.type = sectorTypes[i];
      };
      if (previousRoomProbabilities == nullptr) {
        setUp(0.0f);
      } else {
        // The change passed to the piece is the tilted share minus the base one: 30 against 20
        // gives +10.
        for (const auto& previous : *previousRoomProbabilities) {
          if (previous.roomType == sectorTypes[i]) setUp(sectorProbabilities[i] - previous.probability);
        }
      }
    }
    offset += degree;
  }
}

void Roulette::GenerateBackgroundRoom(RoomType roomType) {
  backgroundRoom.Show(roomType, game.FloorNumber(), game.RunSeed());
}

void Roulette::PickRoom(RoomType type) {
  if (!controlsEnabled || !IsRouletteScreen()) return;
  game.OnTutorialEvent(TutorialEvent::RouletteBarSelect);
  pickedRoomType = type;
  Generate(type);
  // Has to follow `Generate`, since it looks for the type's place among the rebuilt rows.
  ShowDescription(type);
}

void Roulette::ShowDescription(RoomType type) {
  description.shown = true;
  description.type = type;
  description.afterRow = 0;
  for (size_t i = 0; i < roomBars.size(); ++i) {
    if (roomBars[i].type == type) description.afterRow = i;
  }
  description.text =
      Utility::WithLineBreaks(platform::GlobalLocalization().Format(TermKeys::RoomTypeDescription(type)));
  description.card = hero.RoomCard(type);
  RefreshDescriptionButton();
}

void Roulette::RefreshDescriptionButton() {
  const bool hasCard = description.card.quantity > 0;
  description.buttonShown = description.shown;
  // The row's card can be played only while the panel is open, the hero holds a copy and the
  // controls are on.
  description.buttonPressable = description.shown && hasCard && !description.isLocked;
  description.buttonCaption = hasCard ? std::string() : platform::GlobalLocalization().Format("INVENTORY_NO_CARDS");
}

void Roulette::ToggleBlock(bool value) {
  isBlocked = value;
  // The text is fetched on every call, which lets `UpdateLanguage` translate it again by blocking
  // a blocked wheel.
  rouletteBlockText = platform::GlobalLocalization().Format("SELECT_ROOM");
}

void Roulette::Clear() {
  for (auto& piece : sectorsPool) piece.Clear();
}

void Roulette::ToggleControls(bool active) {
  controlsEnabled = active;
  description.isLocked = !active;
  RefreshDescriptionButton();
}

bool Roulette::SpecialRollUsable() const {
  return controlsEnabled && hero.SpecialRolls() > 1.0f;
}

bool Roulette::BackUsable() const {
  // A first roll of the second chance waits for its second: leaving now would carry that result to the
  // next wheel, perhaps for another room. The wheel stays until the choice is made.
  return IsRouletteScreen() && controlsEnabled && !isLocked && !isRotating &&
         hero.FirstRolledRoom() == RoomType::Unknown;
}

bool Roulette::Back() {
  if (!BackUsable()) return false;
  ui.SetScreen(ScreenType::GameLevel, false);
  return true;
}

void Roulette::RefreshLuckDisplay() {
  UpdateLuck(hero.Luck(), ExtraLuck());
}

void Roulette::UpdateLuck(float baseLuck, float extraLuck) {
  const auto& texts = platform::GlobalLocalization();
  const GameText text(texts);
  // Only whole rolls are shown, so 2.75 counts as 2.
  specialRollText = texts.Format("LABEL_SPECIAL_ROLL") + "\n" + text.Shortest(std::trunc(hero.SpecialRolls())) +
                    " / " + text.Shortest(hero.MaxRolls());
  // The total comes first and the extra part after it: base 10 and extra 5 read as 15 with (+5).
  playerLuckText = texts.Format("LUCK") + ": " + text.Shortest(baseLuck + extraLuck) + "%";
  if (extraLuck > 0.0f) playerLuckText += " (+" + text.Shortest(extraLuck) + ")";
}

void Roulette::UpdateLanguage() {
  backButtonText = platform::GlobalLocalization().Format("BACK");
  RefreshLuckDisplay();
  if (isBlocked) ToggleBlock(true);
  if (description.shown) ShowDescription(description.type);
  for (auto& piece : sectorsPool) piece.UpdateLanguage();
}

void Roulette::OnClick(bool pointerOverInterface) {
  if (pointerOverInterface || !IsRouletteScreen()) return;
  // Tested before `isLocked`, which is also set during a spin. A click ends an ordinary spin
  // early, while a special one runs to its end.
  if (isRotating) {
    if (!isSpecialSpin) ForceEndRoll();
    return;
  }
  if (isLocked || isBlocked) return;
  game.OnTutorialEvent(TutorialEvent::RouletteRoll);
  StartRoll();
}

// Returns the state that holds afterwards, so a refused switch reports the old one.
bool Roulette::SetSpecialRoll(bool on) {
  if (!controlsEnabled || !IsRouletteScreen() || on == isSpecialRoll) return isSpecialRoll;
  if (on && hero.SpecialRolls() <= 1.0f) return false;
  isSpecialRoll = on;
  OnSpecialRoll();
  return isSpecialRoll;
}

void Roulette::OnSpecialRoll() {
  RefreshLuckDisplay();
  // The special roll's luck feeds the tilt, so the shares are worked out again for the same room.
  Generate(pickedRoomType);
}

void Roulette::StartRoll() {
  for (auto& piece : sectorsPool) piece.HideCaption();
  rollSoundPlaying = true;
  isLocked = true;
  // Remembered apart from `isSpecialRoll` so that it describes this spin only; `FinishRollRoom`
  // clears it.
  isSpecialSpin = isSpecialRoll;
  if (isSpecialRoll) {
    hero.SetSpecialRolls(hero.SpecialRolls() - 1.0f);
    RefreshLuckDisplay();
  }
  ToggleControls(false);

  // Drawn in steps of 0.1 on the same percent scale as the shares.
  const float f = static_cast<float>(random.Range(0, 1000)) / 10.0f;
  float angle = 0.0f;
  float total = 0.0f;
  bool picked = false;
  for (size_t i = 0; i < sectorTypes.size(); ++i) {
    total += sectorProbabilities[i];
    if (f < total) {
      rolledRoom = sectorTypes[i];
      // Lands inside the piece, short of both edges. With shares 30 and 70, a draw of 45 passes
      // the first (108 degrees) and adds 7 to 245, so it ends between 115 and 353.
      angle += sectorProbabilities[i] * random.Range(0.1f, 3.5f);
      picked = true;
      break;
    }
    angle += sectorProbabilities[i] * DEGREES_PER_PERCENT;
  }
  if (!picked) {
    // Only shares summing a rounding error below 100 get here: land on the last piece that has a share.
    for (size_t i = sectorTypes.size(); i-- > 0;) {
      if (sectorProbabilities[i] > 0.0f) {
        rolledRoom = sectorTypes[i];
        // The angle has passed every piece by now, so half the last arc back is that piece's
        // middle.
        angle -= sectorProbabilities[i] * DEGREES_PER_PERCENT * 0.5f;
        break;
      }
    }
  }

  angle -= LANDING_OFFSET;
  if (angle < 0.0f) angle += 360.0f;
  targetRotation = angle;
  isRotating = true;
  for (auto& piece : sectorsPool) piece.ToggleHighlight(false);

  rotationTween =
      time.tweens
          .Value(0.0f, angle + EXTRA_ROTATION, ROTATION_ROULETTE_TIME, [this](float value) { rotation = value; })
          .SetEase(platform::Ease::EaseOutCubic)
          .SetTarget(this)
          .OnComplete([this] { FinishRollRoom(); });
}

void Roulette::ForceEndRoll() {
  // Killed first so that the tween can't write over the final angle.
  rotationTween.Kill(false);
  rotation = targetRotation;
  FinishRollRoom();
}

// Shows `rolledRoom`, which the caller must have set. `callback` may be empty and runs once the
// popup's time is up, unless a newer result replaces it.
void Roulette::HighlightRolledRoom(std::function<void()> callback) {
  // A new result replaces the one still shown (a second-chance spin may end inside the first's moment),
  // and its hide must not cut the new one short.
  if (resultSequence) sequences.Stop(resultSequence);
  resultPopup.shown = true;
  resultPopup.type = rolledRoom;
  resultPopup.nameKey = TermKeys::RoomTypeName(rolledRoom);
  const RouletteSectorInfo* info = GetSectorInfo(rolledRoom);
  resultPopup.picture = info ? info->image : std::string();
  for (auto& piece : sectorsPool) piece.ToggleHighlight(piece.visible && piece.type == rolledRoom);
  resultSequence = sequences.After(RESULT_DISPLAY_TIME, [this, callback = std::move(callback)] {
    // Cleared before the callback, so the handle no longer names a sequence that has run.
    resultSequence = {};
    resultPopup.shown = false;
    if (callback) callback();
  });
}

void Roulette::HideRolledRoom() {
  resultPopup.shown = false;
}

void Roulette::FinishRollRoom() {
  rollSoundPlaying = false;
  ++rollStopSoundsPlayed;
  isRotating = false;
  isSpecialSpin = false;
  isLocked = true;
  SetCardsBonusLuck(0.0f);

  const RoomType first = hero.FirstRolledRoom();
  // Copied because `rolledRoom` may hold another result by the time the callbacks run.
  const RoomType rolled = rolledRoom;
  // A stored first result means this was the second spin. A first spin earns another only if it
  // gave neither the prison nor the room hoped for.
  const bool secondChance = hero.HasSecondChance() &&
                            (first != RoomType::Unknown || (rolled != RoomType::Prison && rolled != selectedRoom));

  // The same room twice leaves nothing to choose, so it is unlocked directly.
  if (!secondChance || first == rolled) {
    HighlightRolledRoom([this, rolled] { game.UnlockSelectedRoom(rolled, false); });
    return;
  }

  if (first == RoomType::Unknown) {
    game.SetForceRevealRoom(true);
    hero.SetFirstRolledRoom(rolled);
    HighlightRolledRoom(nullptr);
    isLocked = false;
    isSpecialRoll = false;
    // Panel and special roll are reset before the two calls below, which read them.
    description.shown = false;
    ToggleControls(true);
    RefreshLuckDisplay();
    sequences.After(SECOND_CHANCE_RESET_DELAY, [this] {
      pickedRoomType = RoomType::Unknown;
      Generate(RoomType::Unknown);
      ToggleBlock(true);
    });
    return;
  }

  // Two different rooms: the choice appears only after the second result has had its moment.
  HighlightRolledRoom([this, first, rolled] {
    game.SetForceRevealRoom(true);
    ShowSecondChanceDialog(first, rolled);
  });
}

// The buttons hold `this`, so the wheel must still exist when one is pressed.
void Roulette::ShowSecondChanceDialog(RoomType first, RoomType second) {
  const auto& texts = platform::GlobalLocalization();
  ModalDialogDetails details(texts.Format("MESSAGE_SELECT_ROLLED_ROOM"),
                             EventButtonDetails(texts.Format(TermKeys::RoomTypeName(first)),
                                                [this, first] { game.UnlockSelectedRoom(first, false); }),
                             EventButtonDetails(texts.Format(TermKeys::RoomTypeName(second)),
                                                [this, second] { game.UnlockSelectedRoom(second, false); }),
                             false, false);
  ui.ShowDialog(std::move(details));
}

bool Roulette::OfferRoomCard() {
  if (!IsRouletteScreen() || !description.shown || !description.buttonPressable || isLocked) return false;
  const RoomType type = description.type;
  // Asked of the hero again, as the panel's copy may be out of date. Nothing is spent until the
  // dialog is confirmed.
  const RoomCardSummary card = hero.RoomCard(type);
  if (card.quantity <= 0) return false;
  const auto& texts = platform::GlobalLocalization();
  ModalDialogDetails details(
      texts.Format("MESSAGE_USE_CARD"),
      EventButtonDetails(GameText(texts).RoomCardButton(card.titleKey), [this, type] { UseRoomCard(type); }),
      EventButtonDetails(texts.Format("CANCEL")), false, true);
  details.contentObjects = {card.id};
  ui.ShowDialog(std::move(details));
  return true;
}

void Roulette::UseRoomCard(RoomType type) {
  // Checked again because the confirmation comes later than the offer.
  if (!IsRouletteScreen() || isRotating || isLocked) return;
  const RoomCardSummary card = hero.RoomCard(type);
  if (card.quantity <= 0) return;
  // From the confirmation until the screen changes the wheel takes nothing more: a second card played
  // inside the result's moment would be spent on a room that is already gone.
  isLocked = true;
  ToggleControls(false);
  // The last copy is about to go, so its panel closes.
  if (card.quantity == 1 && description.type == type) description.shown = false;
  rolledRoom = type;
  hero.ShowRoomCard(type);
  hero.RemoveRoomCard(type);
  // The rows are corrected in place, since `Generate` does nothing while the wheel is locked.
  for (auto& row : roomBars) {
    if (row.type != type) continue;
    row.cardQuantity = std::max(0, row.cardQuantity - 1);
    row.hasCard = row.cardQuantity > 0;
  }
  description.card = hero.RoomCard(type);
  RefreshDescriptionButton();
  HighlightRolledRoom([this, type] { game.UnlockSelectedRoom(type, true); });
}

}  // namespace cryptmoor
