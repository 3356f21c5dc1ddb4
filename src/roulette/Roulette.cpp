#include "roulette/Roulette.h"

#include "core/Settings.h"
#include "core/TermKeys.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "ui/ModalDialogDetails.h"
#include "ui/UIManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace cryptmoor {

namespace {

constexpr int FIRST_ROOM_TYPE = static_cast<int>(RoomType::Corridor);
constexpr int LAST_ROOM_TYPE = static_cast<int>(RoomType::Arsenal);
constexpr float DEGREES_PER_PERCENT = 3.6f;
// Narrower pieces cannot be seen, so they are not drawn; they still take their arc.
constexpr float MIN_DRAWN_DEGREE = 0.1f;

const RoomProbability* FindFirst(const std::vector<RoomProbability>& list, RoomType type) {
  auto it = std::find_if(list.begin(), list.end(), [&](const RoomProbability& p) { return p.roomType == type; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

Roulette::Roulette(platform::TimeServices& time, platform::Random& random, IRouletteGame& game, IRouletteHero& hero,
                   UIManager& ui)
    : time(time), random(random), game(game), hero(hero), ui(ui), sequences(time.scheduler) {}

Roulette::~Roulette() {
  time.tweens.KillTweensOf(this);
}

const RouletteSectorInfo* Roulette::GetSectorInfo(RoomType roomType) const {
  for (const auto& info : sectorVisuals) {
    if (info.type == roomType) return &info;
  }
  return nullptr;
}

void Roulette::SetCardsBonusLuck(float value) {
  cardsBonusLuck = value;
  RefreshLuckDisplay();
}

float Roulette::ExtraLuck() const {
  return cardsBonusLuck + (isSpecialRoll ? Settings::SPECIAL_ROLL_BONUS_LUCK : 0.0f);
}

void Roulette::OnShown() {
  isLocked = false;
  resultShown = false;
  controlsEnabled = true;
  RefreshLuckDisplay();
  pickedRoomType = RoomType::Unknown;
  Generate(RoomType::Unknown);
}

void Roulette::Generate(RoomType hopedFor) {
  if (isLocked) return;
  selectedRoom = hopedFor;

  const std::vector<RoomProbability>& base = game.BaseRoomProbabilities();
  const RoomProbability* hoped = hopedFor == RoomType::Unknown ? nullptr : FindFirst(base, hopedFor);
  if (hoped == nullptr) {
    Generate(base, nullptr);
    ToggleBlock(true);
    return;
  }

  const float p = hoped->probability;
  const float luck = hero.Luck() + ExtraLuck();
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
      tilted.emplace_back(entry.roomType, (100.0f - a) * (entry.probability / (100.0f - p)));
    }
  }
  game.OnRoulettePickedRoom(hopedFor, tilted);
  Generate(tilted, &base);
  ToggleBlock(false);
}

void Roulette::Generate(const std::vector<RoomProbability>& roomProbabilities,
                        const std::vector<RoomProbability>* previousRoomProbabilities) {
  if (isRotating) return;
  rotation = 0.0f;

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
    if (const RoomProbability* entry = FindFirst(roomProbabilities, type)) {
      roomBars.push_back({type, entry->probability, hero.HasRoomCard(type), true});
      sectorTypes[slot] = type;
      sectorProbabilities[slot] = entry->probability;
      ++slot;
    } else if (hero.HasRoomCard(type)) {
      roomBars.push_back({type, 0.0f, true, false});
    }
  }

  Clear();

  float offset = 0.0f;
  for (size_t i = 0; i < sectorTypes.size(); ++i) {
    const float degree = sectorProbabilities[i] * DEGREES_PER_PERCENT;
    if (degree > MIN_DRAWN_DEGREE && i < sectorsPool.size()) {
      const RouletteSectorInfo* info = GetSectorInfo(sectorTypes[i]);
      auto setUp = [&](float change) {
        RouletteSector& piece = sectorsPool[i];
        piece.visible = true;
        piece.type = sectorTypes[i];
        piece.degree = degree;
        piece.offset = offset;
        piece.color = info ? info->color : Color{};
        piece.image = info ? info->image : std::string{};
        piece.change = change;
        piece.captionShown = true;
      };
      if (previousRoomProbabilities == nullptr) {
        setUp(0.0f);
      } else {
        for (const auto& previous : *previousRoomProbabilities) {
          if (previous.roomType == sectorTypes[i]) setUp(sectorProbabilities[i] - previous.probability);
        }
      }
    }
    offset += degree;
  }
}

void Roulette::PickRoom(RoomType type) {
  if (!controlsEnabled) return;
  pickedRoomType = type;
  Generate(type);
}

void Roulette::ToggleBlock(bool value) {
  isBlocked = value;
  rouletteBlockText = platform::GlobalLocalization().Format("SELECT_ROOM");
}

void Roulette::Clear() {
  for (auto& piece : sectorsPool) piece = RouletteSector{};
}

void Roulette::OnClick(bool pointerOverInterface) {
  if (pointerOverInterface) return;
  if (isRotating) {
    if (!isSpecialSpin) ForceEndRoll();
    return;
  }
  if (isLocked || isBlocked) return;
  game.OnTutorialRouletteRoll();
  StartRoll();
}

bool Roulette::SetSpecialRoll(bool on) {
  if (!controlsEnabled || on == isSpecialRoll) return isSpecialRoll;
  if (on && hero.SpecialRolls() <= 1.0f) return false;
  isSpecialRoll = on;
  OnSpecialRoll();
  return isSpecialRoll;
}

void Roulette::OnSpecialRoll() {
  RefreshLuckDisplay();
  Generate(pickedRoomType);
}

void Roulette::StartRoll() {
  for (auto& piece : sectorsPool) piece.captionShown = false;
  rollSoundPlaying = true;
  isLocked = true;
  isSpecialSpin = isSpecialRoll;
  if (isSpecialRoll) {
    hero.SetSpecialRolls(hero.SpecialRolls() - 1.0f);
    RefreshLuckDisplay();
  }
  controlsEnabled = false;

  const float f = static_cast<float>(random.Range(0, 1000)) / 10.0f;
  float angle = 0.0f;
  float total = 0.0f;
  bool picked = false;
  for (size_t i = 0; i < sectorTypes.size(); ++i) {
    total += sectorProbabilities[i];
    if (f < total) {
      rolledRoom = sectorTypes[i];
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
        angle -= sectorProbabilities[i] * DEGREES_PER_PERCENT * 0.5f;
        break;
      }
    }
  }

  angle -= LANDING_OFFSET;
  if (angle < 0.0f) angle += 360.0f;
  targetRotation = angle;
  isRotating = true;
  for (auto& piece : sectorsPool) piece.highlighted = false;

  rotationTween =
      time.tweens
          .Value(0.0f, angle + EXTRA_ROTATION, ROTATION_ROULETTE_TIME, [this](float value) { rotation = value; })
          .SetEase(platform::Ease::EaseOutCubic)
          .SetTarget(this)
          .OnComplete([this] { FinishRollRoom(); });
}

void Roulette::ForceEndRoll() {
  rotationTween.Kill(false);
  rotation = targetRotation;
  FinishRollRoom();
}

void Roulette::HighlightRolledRoom(std::function<void()> callback) {
  resultShown = true;
  for (auto& piece : sectorsPool) piece.highlighted = piece.visible && piece.type == rolledRoom;
  if (callback) callback();
}

void Roulette::FinishRollRoom() {
  rollSoundPlaying = false;
  ++rollStopSoundsPlayed;
  isRotating = false;
  isSpecialSpin = false;
  isLocked = true;
  SetCardsBonusLuck(0.0f);

  const RoomType first = hero.FirstRolledRoom();
  const RoomType rolled = rolledRoom;
  const bool secondChance = hero.HasSecondChance() &&
                            (first != RoomType::Unknown || (rolled != RoomType::Prison && rolled != selectedRoom));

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
    descriptionShown = false;
    controlsEnabled = true;
    sequences.After(SECOND_CHANCE_RESET_DELAY, [this] {
      pickedRoomType = RoomType::Unknown;
      Generate(RoomType::Unknown);
      ToggleBlock(true);
    });
    return;
  }

  HighlightRolledRoom([this, first, rolled] {
    game.SetForceRevealRoom(true);
    ShowSecondChanceDialog(first, rolled);
  });
}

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

void Roulette::UseRoomCard(RoomType type) {
  if (isRotating || !hero.HasRoomCard(type)) return;
  rolledRoom = type;
  isLocked = true;
  HighlightRolledRoom([this, type] { game.UnlockSelectedRoom(type, true); });
  hero.RemoveRoomCard(type);
}

}  // namespace cryptmoor
