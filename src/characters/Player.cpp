/*
 * Runs the hero: layered stats, hunger and health, experience, skills, sleep, equipment, walking,
 * death and the saved record. The setters carry the consequences: SetHealth starts death,
 * SetHunger handles starvation and SetExperience raises levels, which is why SetState writes the
 * fields directly. A completed move or a bed rest makes a game turn, while OnLevelTurn holds what
 * a turn costs and restores. Walks and delayed steps share the flags lockMovement and
 * isAnimatingRoomMovement, which TryMove and IsMovePossible consult before the next step.
 */
#include "characters/Player.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterRoom.h"
#include "characters/IStatsSink.h"
#include "characters/PlayerTemplate.h"
#include "characters/SkillInfo.h"
#include "core/GameText.h"
#include "core/Settings.h"
#include "core/Utility.h"
#include "platform/Tween.h"
#include "ui/ModalDialogDetails.h"

namespace cryptmoor {

namespace {
// Scales the hunger costs, both per turn and per rest: a cost of 20 becomes 15 on Casual and 25 on
// Extreme.
float DifficultyFactor(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Casual: return 0.75f;
    case Difficulty::Extreme: return 1.25f;
    default: return 1.0f;
  }
}

void Console(CharacterGame& game, const std::string& key, std::optional<std::vector<std::string>> args,
             ConsoleMessageType type, ConsoleType console = ConsoleType::Level, float delay = 0.0f) {
  game.WriteConsole(console, ConsoleMessage(key, std::move(args), type), delay);
}
}  // namespace

// Without a template the member defaults stay. The inventory may be null, so its uses below are
// guarded.
Player::Player(CharacterGame& game, const PlayerTemplate* templ, std::unique_ptr<CharacterInventory> inventoryIn)
    : Character(game, templ), inventory(std::move(inventoryIn)) {
  if (!templ) return;
  heroType = templ->heroType;
  luck = templ->luck;
  capacity = templ->capacity;
  footstepSound = templ->footstepSound;
  weaponBrokenSound = templ->weaponBrokenSound;
  armorBrokenSound = templ->armorBrokenSound;
  utilityBrokenSound = templ->utilityBrokenSound;
  miningSound = templ->miningSound;
  levelUpSound = templ->levelUpSound;
  headshotStatModifier = templ->headshotStatModifier;
  bodyshotStatModifier = templ->bodyshotStatModifier;
  legshotStatModifier = templ->legshotStatModifier;
}

Player::~Player() = default;

// ---- stats ----

float Player::GetBaseStat(StatType type) const {
  // Luck and capacity are kept in this class and the rest in Character. SetBaseStat must split the
  // types the same way, or a level bonus would be read from one field and written to another.
  if (type == StatType::Luck) return luck;
  if (type == StatType::Capacity) return capacity;
  return Character::GetBaseStat(type);
}

void Player::SetBaseStat(StatType type, float value) {
  if (type == StatType::Luck) {
    luck = value;
  } else if (type == StatType::Capacity) {
    capacity = value;
  } else {
    Character::SetBaseStat(type, value);
  }
}

// Any target other than head or legs counts as a body shot.
const std::vector<StatModifier>& Player::TargetModifiers() const {
  switch (target) {
    case TargetType::Head: return headshotStatModifier;
    case TargetType::Legs: return legshotStatModifier;
    default: return bodyshotStatModifier;
  }
}

// Each stage works on the value the stages before it left, so their order matters. With base 10
// and 5 from skills, an equipment bonus worth 20% of its input adds 3 to 15, giving 18 and not 17.
float Player::GetStat(StatType type, bool includeSkillsBonus, bool includeWeaponBonus, bool includeStatusBonus,
                      bool includeTargetBonus) const {
  float value = GetBaseStat(type);
  if (includeSkillsBonus) value += SkillsStageBonus(type, value);
  if (includeWeaponBonus && inventory) value += inventory->GetEquipmentBonus(value, type);
  if (includeStatusBonus) value += StatusStageBonus(type, value);
  if (includeTargetBonus) {
    // Array order counts here: the body-part modifiers are authored as a sequence.
    std::vector<const StatModifier*> ordered;
    for (const StatModifier& modifier : TargetModifiers()) {
      if (modifier.statType == type) ordered.push_back(&modifier);
    }
    value += StageBonus(value, ordered);
  }
  return value;
}

void Player::SetHealth(float value) {
  health = std::clamp(value, 0.0f, MaxHealth());
  // isDead keeps further hits on a dead hero from calling Die again.
  if (health <= 0.0f && !isDead) Die(false);
  game.UpdateScreen(ScreenType::GameLevel);
}

void Player::SetMaxHealth(float value) {
  float old = maxHealth;
  maxHealth = value;
  // Keeps the share of health: 40 of 80 becomes 50 of 100. An old maximum of zero has no share to
  // keep, so health is left alone.
  if (old > 0.0f) health = health * value / old;
}

int32_t Player::MaxLevel() const {
  const auto* bonuses = game.PlayerLevelBonuses();
  // Level 1 has no entry, so nine entries allow level 10, and without a table the hero stays at
  // level 1.
  return (bonuses ? static_cast<int32_t>(bonuses->size()) : 0) + 1;
}

int32_t Player::LevelExperience(int32_t targetLevel) const {
  const auto* bonuses = game.PlayerLevelBonuses();
  // Entry 0 holds the price of level 2. A level outside the table costs the largest 32-bit
  // integer, which serves as a price out of reach.
  int32_t index = targetLevel - 2;
  if (!bonuses || index < 0 || index >= static_cast<int32_t>(bonuses->size())) return 2147483647;
  return (*bonuses)[static_cast<size_t>(index)].experienceNeeded;
}

void Player::SetExperience(float value) {
  experience = value;
  // Each level is paid at its own price, also when one gain spans several levels.
  while (level < MaxLevel() && experience >= static_cast<float>(LevelExperience(level + 1))) {
    // LevelUp takes the price and raises the level, which moves the loop on. With 250 points and
    // prices of 100 and 120, two levels are gained and 30 points remain.
    game.PlaySound(levelUpSound);
    LevelUp();
  }
}

void Player::LevelUp() {
  if (level >= MaxLevel()) return;
  // Paid before the level changes, because the price is looked up for the level about to be
  // reached.
  experience -= static_cast<float>(LevelExperience(level + 1));
  level += 1;
  // Even levels add health and odd ones damage: level 2 brings 5 maximum health, level 3 brings 1
  // damage. ShowLevelUpDialog words its question by the same parity and amounts, so the two must
  // change together.
  if (level % 2 == 1) {
    damage += 1.0f;
  } else {
    maxHealth += 5.0f;
  }
  Console(game, "CONSOLE_MESSAGE_LEVEL_UP", std::vector<std::string>{std::to_string(level)},
          ConsoleMessageType::Positive);
  // Must be noted no later than the dialog opens, since its buttons work only for a level found in
  // this list.
  pendingLevelUps.push_back(level);
  ShowLevelUpDialog(level);
}

void Player::OfferPendingLevelUps() {
  // Asks again for each level whose bonus is still open, such as those SetState brought back from
  // a record.
  for (int32_t pending : pendingLevelUps) ShowLevelUpDialog(pending);
}

void Player::ShowLevelUpDialog(int32_t forLevel) {
  const GameText text;
  bool odd = forLevel % 2 == 1;
  std::string question =
      odd ? text.LevelUpLine(forLevel, StatType::Damage, 1) : text.LevelUpLine(forLevel, StatType::MaxHealth, 5);
  std::vector<EventButtonDetails> buttons;
  const auto* bonuses = game.PlayerLevelBonuses();
  // The same offset as in LevelExperience. A level below 2 wraps round to a huge index, fails the
  // bounds check and gets no bonus buttons.
  size_t index = static_cast<size_t>(forLevel - 2);
  if (bonuses && index < bonuses->size()) {
    for (const StatModifier& modifier : (*bonuses)[index].statModifiers) {
      // The modifier is captured as a copy, because the button is pressed when this loop may be
      // long over.
      buttons.emplace_back(text.LevelBonusButton(modifier.ToString(false)), [this, modifier, forLevel] {
        // The bonus is the player's until it is taken: a run saved with the choice open offers it again.
        auto pending = std::find(pendingLevelUps.begin(), pendingLevelUps.end(), forLevel);
        // The first choice removes the entry, so another button for the same level finds nothing
        // and gives nothing.
        if (pending == pendingLevelUps.end()) return;
        pendingLevelUps.erase(pending);
        game.TutorialEvent(TutorialEvent::LevelUp);
        // Changes the base value, so the bonus is permanent and later stages build on it. From
        // base 20 a multiplier of 1.1 makes 22 and a plain 3 makes 23.
        float base = GetBaseStat(modifier.statType);
        SetBaseStat(modifier.statType, modifier.isMultiplier ? base * modifier.value : base + modifier.value);
      });
    }
  }
  game.ShowDialog(ModalDialogDetails(question, buttons, true, false));
}

void Player::SetHunger(float value) {
  // Food above the maximum turns into health: with a maximum of 100, a value of 110 heals a tenth
  // of the maximum health. This has to precede the clamp, which drops the surplus.
  if (heroType == HeroType::Fatty && value > maxHunger)
    SetHealth(Health() + (value - maxHunger) / 100.0f * MaxHealth());
  hunger = std::clamp(value, 0.0f, maxHunger);
  if (hunger <= 0.0f) {
    AddStatus(StatusType::Starvation);
  } else if (HasStatus(StatusType::Starvation)) {
    RemoveStatus(StatusType::Starvation);
  }
  game.UpdateRoomInterface();
  game.UpdateScreen(ScreenType::GameLevel);
}

void Player::SetSpecialRolls(float value) {
  specialRolls = std::clamp(value, 0.0f, maxRolls);
}

void Player::SetSkillPoints(int32_t value) {
  // Only a rise is announced; spending points on a skill or resetting them to zero stays silent.
  bool gained = value > skillPoints;
  skillPoints = value;
  if (gained) {
    game.TutorialEvent(TutorialEvent::EarnedSP);
    Console(game, "CONSOLE_MESSAGE_RECEIVED_SKILL_POINT", std::nullopt, ConsoleMessageType::Positive);
  }
}

void Player::SetTarget(TargetType value) {
  target = value;
  // The aimed body part selects the modifiers GetStat applies, so displayed stats are out of date
  // once it changes.
  characterVisuals.UpdateStatsPopup();
  game.UpdateScreen(ScreenType::Battle);
}

// ---- run start and turns ----

void Player::Init(CharacterRoom* targetRoom, Direction orientation, bool resetStats) {
  Character::Init(targetRoom, orientation, resetStats);
  game.LockCamera(false);
  game.CenterCameraOnRoom(targetRoom);
  // A restored hero is only placed and centred; the starting values below would overwrite the
  // saved ones.
  if (!resetStats) return;
  SetHealth(START_HEALTH_RATIO * MaxHealth());
  SetHunger(START_HUNGER);
  // Replaces the capacity from the template. The Entrepreneur's own figure has to be set after
  // this line to last.
  capacity = static_cast<float>(Settings::PLAYER_BACKPACK_CAPACITY);
  level = 1;
  // Written directly because the setter would clamp it to maxRolls, which gets its starting value
  // only on the next line.
  specialRolls = 2.0f;
  maxRolls = 3.0f;
  bonusCardsLuck = 0.0f;
  if (heroType == HeroType::Entrepreneur) {
    capacity = static_cast<float>(ENTREPRENEUR_CAPACITY);
    if (inventory) {
      inventory->GiveMoney(ENTREPRENEUR_MONEY);
      inventory->AddCard("shop");
    }
  }
  if (heroType == HeroType::Warrior && inventory) inventory->EquipNew("trainingsword", 1.0f);
  // Comes after the starting weapon is equipped, so that the visuals show it.
  UpdateEquipment();
}

float Player::FoodFactor() const {
  return HasSkill(SkillType::Lightweight) ? LIGHTWEIGHT_FOOD_FACTOR : 1.0f;
}

void Player::OnLevelTurn() {
  if (isDead) return;
  Character::OnLevelTurn();
  SetHunger(hunger - FoodFactor() * Settings::FOOD_CONSUMPTION_PER_TURN * DifficultyFactor(game.CurrentDifficulty()));
  SetSpecialRolls(specialRolls + Settings::ROLL_RESTORE_PER_TURN);
  // Hunger is charged first, so the turn that empties it no longer heals.
  if (hunger > 0.0f) SetHealth(Health() + Settings::HP_PERCENTAGE_RESTORED_PER_TURN / 100.0f * MaxHealth());
  int32_t restTurns = heroType == HeroType::Warrior ? WARRIOR_SLEEP_TURNS : Settings::TURNS_NEEDED_FOR_SLEEP;
  // The exact match adds the status once and not on every later turn. With a sleep on turn 40 and
  // 60 turns of rest it comes on turn 100, unless another sleep moves the start.
  if (game.TurnNumber() == lastSleepTurn + restTurns) AddStatus(StatusType::NeedRest);
  if (IStatsSink* stats = game.Stats()) stats->OnTurnMade(*this);
}

// ---- skills ----

bool Player::LearnSkill(const SkillInfo& skill) {
  // Buying a known skill buys its next level. The price is checked before anything changes, so a
  // refusal leaves the hero as he was.
  const LearnedSkill* known = GetSkill(skill.type);
  int32_t next = known ? known->level + 1 : 1;
  int32_t price = skill.SkillPointsNeeded(next);
  if (skillPoints < price) return false;
  Character::LearnSkill(skill.type, skill, next);
  // The new sight takes effect where the hero stands, not only from the next room on.
  if (locationRoom && skill.type == SkillType::DeepVision) locationRoom->UnlockVisionAround(true);
  if (skill.type == SkillType::Discoverer) game.StartRoomAnimations();
  SetSkillPoints(skillPoints - price);
  return true;
}

bool Player::HasSkill(SkillType type) const {
  if (Character::HasSkill(type)) return true;
  // The ring lends night vision while worn. The skill never enters learnedSkills, so a snapshot
  // does not save it as learned.
  return type == SkillType::NightVision && inventory && inventory->IsEquipped("visionring");
}

std::vector<const SkillInfo*> Player::GetPassiveSkillsInfo(bool onlyBattle) const {
  auto list = Character::GetPassiveSkillsInfo(onlyBattle);
  // Asks the base class on purpose: the override also says yes for the ring, and the lent skill
  // would then be left out.
  if (!Character::HasSkill(SkillType::NightVision) && inventory && inventory->IsEquipped("visionring")) {
    const SkillInfo* nightVision = CharacterCatalog::GetSkillInfo(SkillType::NightVision);
    if (nightVision && (!onlyBattle || nightVision->IsAffectingBattle())) list.push_back(nightVision);
  }
  return list;
}

void Player::ResetSkills() {
  learnedSkills.clear();
  activeSkills.clear();
  // Uses the base class, which takes no points, so that attack and retreat are back at once after
  // the lists are emptied.
  Character::LearnSkill(SkillType::Attack);
  Character::LearnSkill(SkillType::Retreat);
  SetSkillPoints(0);
}

// ---- sleep ----

void Player::BedSleep() {
  game.CenterCameraOnRoom(locationRoom);
  game.LockCamera(true);
  lockMovement = true;
  game.CameraVignette(1.0f);
  // TryMove refuses while lockMovement is set, so the hero cannot walk off until this delayed step
  // clears it.
  Delay(SLEEP_LOCK_SECONDS, [this] {
    lockMovement = false;
    game.LockCamera(false);
  });
  for (StatusType type : {StatusType::Tired, StatusType::NeedRest, StatusType::Hangover, StatusType::Energized})
    RemoveStatus(type);
  // OnLevelTurn counts the next need of rest from this turn, so it is stored before the turn that
  // the rest itself takes.
  lastSleepTurn = game.TurnNumber();
  SetHunger(hunger - Settings::HUNGER_CONSUMED_PER_REST * DifficultyFactor(game.CurrentDifficulty()));
  game.MakeTurn();
}

bool Player::BedHeal() {
  if (IStatsSink* stats = game.Stats()) stats->OnHadSleep();
  float top = MaxHealth();
  // Hunger points a full cure would cost. With 60 of 100 health and 2 percent per point, the
  // missing 40 percent cost 20 points.
  float needed = (top - Health()) * 100.0f / top / Settings::HP_PERCENTAGE_PER_HUNGER_POINT;
  float available = hunger - Settings::MIN_SLEEP_HUNGER;
  float perPoint = Settings::HP_PERCENTAGE_PER_HUNGER_POINT / 100.0f;
  // Only food above MIN_SLEEP_HUNGER may be spent. In that example 15 spare points heal 30, so
  // health ends at 90 and the answer is false.
  if (available < needed) {
    SetHunger(hunger - available);
    SetHealth(Health() + top * available * perPoint);
    return false;
  }
  SetHunger(hunger - needed);
  SetHealth(Health() + top * needed * perPoint);
  return true;
}

namespace {
void DialogLater(Character& owner, const std::string& key, float delay) {
  // The key is copied into the delayed step, since the caller's string is a temporary that is gone
  // by then.
  owner.Delay(delay, [&game = owner.Game(), key] {
    game.ShowDialog(ModalDialogDetails(Utility::LocalizedText(key),
                                       EventButtonDetails(Utility::LocalizedText("CONTINUE")), true, false));
  });
}
}  // namespace

void Player::Sleep() {
  BedSleep();
  Console(game, "MESSAGE_GOOD_SLEEP", std::nullopt, ConsoleMessageType::Regular);
  DialogLater(*this, "MESSAGE_GOOD_SLEEP", 2.0f);
}

void Player::SleepAndHeal() {
  // Healing comes first, because BedSleep takes its own hunger cost and makes the turn; afterwards
  // less food would be left to heal with.
  if (BedHeal()) {
    Console(game, "MESSAGE_GOOD_SLEEP_AND_HEAL", std::nullopt, ConsoleMessageType::Regular);
    DialogLater(*this, "MESSAGE_GOOD_SLEEP_AND_HEAL", 1.4f);
  } else {
    Console(game, "MESSAGE_BAD_SLEEP", std::nullopt, ConsoleMessageType::Regular);
    DialogLater(*this, "MESSAGE_BAD_SLEEP", 2.0f);
  }
  BedSleep();
}

// ---- equipment ----

void Player::DamageEquipment(EquipmentType type, float modifier) {
  if (!inventory) return;
  // The answer decides only about the sound. The visuals are read again either way, so a piece no
  // longer equipped stops being drawn.
  if (inventory->DamageEquipment(type, modifier)) {
    const std::string& sound = type == EquipmentType::Armor    ? armorBrokenSound
                               : type == EquipmentType::Weapon ? weaponBrokenSound
                                                               : utilityBrokenSound;
    game.PlaySound(sound);
  }
  UpdateEquipment();
}

void Player::UpdateEquipment() {
  characterVisuals.EquipWeapon(inventory ? inventory->EquippedInfo(EquipmentType::Weapon) : nullptr);
  characterVisuals.EquipArmor(inventory ? inventory->EquippedInfo(EquipmentType::Armor) : nullptr);
}

// ---- statuses ----

void Player::AddStatus(StatusType type) {
  Character::AddStatus(type);
  game.UpdateScreen(ScreenType::GameLevel);
  game.UpdateRoomInterface();
}

void Player::AddStatus(StatusType type, int32_t duration) {
  Character::AddStatus(type, duration);
  game.UpdateScreen(ScreenType::GameLevel);
}

void Player::RemoveStatus(StatusType type) {
  Character::RemoveStatus(type);
  game.UpdateScreen(ScreenType::GameLevel);
}

// ---- moving ----

bool Player::IsMovePossible(CharacterRoom* targetRoom) const {
  // During a walk the hero counts as standing in the room ahead, so the next step is checked
  // against that room's connections.
  if (!isAnimatingRoomMovement) return Character::IsMovePossible(targetRoom);
  return targetRoom && targetRoom->Type() != RoomType::Unknown && targetAnimationRoom &&
         targetAnimationRoom->IsConnected(targetRoom->Location()) && !isDead;
}

bool Player::TryMove(CharacterRoom* targetRoom, bool forcePosition) {
  if (lockMovement || !Character::TryMove(targetRoom, forcePosition)) return false;
  game.TutorialEvent(TutorialEvent::MoveBetweenRooms);
  game.PlaySound(footstepSound);
  // With the move animation on, RoomMoveAnimation has already sent the camera to the new room.
  if (game.IsSettingActive(SettingType::CameraFollowsPlayer) && !game.IsSettingActive(SettingType::MoveAnimation)) {
    game.CenterCameraOnRoom(targetRoom);
  }
  // The turn is made with the hero already in the new room, and OnPlayerMove follows it.
  game.MakeTurn();
  game.OnPlayerMove();
  return true;
}

void Player::Move(CharacterRoom* targetRoom, bool forcePosition) {
  Character::Move(targetRoom, forcePosition);
  if (previousRoom) previousRoom->PlayerExit(*this);
  if (targetRoom) targetRoom->PlayerEnter(*this, forcePosition);
}

void Player::MoveAnimation(float itemX, float itemWidth, float heroWidth, std::function<void()> onArrive) {
  // The hero stops edge to edge on the side he comes from. From 0 towards an item at 100 with
  // widths 40 and 20, the goal is 100 - 30 = 70.
  float side = itemX < localPosition.x ? 1.0f : -1.0f;
  float targetX = itemX + side * (itemWidth / 2.0f + heroWidth / 2.0f);
  // Standing on the right of the item means facing left, the way the right side of a room faces.
  SetRoomOrientation(side > 0.0f ? Direction::Right : Direction::Left);
  // A shift of 5 units or less makes no footstep sound.
  if (std::abs(targetX - localPosition.x) > 5.0f) game.PlaySound(footstepSound);
  platform::TweenManager* tweens = game.Tweens();
  // Without tweens the hero arrives at once, and the callback runs before this method returns.
  if (!tweens) {
    localPosition.x = targetX;
    if (onArrive) onArrive();
    return;
  }
  tweens->Value(localPosition.x, targetX, Settings::PLAYER_MOVE_SPEED, [this](float x) { localPosition.x = x; })
      .SetSpeedBased()
      .SetEase(Settings::PLAYER_MOVE_EASE_CURVE)
      .SetTarget(this)
      .OnComplete(std::move(onArrive));
}

void Player::TrySoftMove(CharacterRoom* room) {
  // Cleared first, so that IsMovePossible goes back to judging from the room the hero really
  // stands in.
  isAnimatingRoomMovement = false;
  TryMove(room, false);
}

void Player::RoomMoveAnimation(CharacterRoom* room) {
  if (!room || !locationRoom) return;
  platform::TweenManager* tweens = game.Tweens();
  // A walk already under way ends at once; its arrival moves the hero before the new walk starts.
  if (isAnimatingRoomMovement && tweens) tweens->KillTweensOf(this, true);
  // The arrival forced above may have moved the hero and made a turn, so the room is checked again
  // and only then read.
  if (!locationRoom) return;
  isAnimatingRoomMovement = true;
  targetAnimationRoom = room;
  CharacterRoom* from = locationRoom;
  Direction step = (room->Location() - from->Location()).ToDirection();
  from->PlayerExit(*this);
  if (!tweens) {
    localPosition = {};
    TrySoftMove(room);
    return;
  }
  // Positions are local to where the hero stands in its current room, so the walk ends at the new room's
  // stand point expressed in the old room's terms; on arrival that point is the new local zero.
  Vector2 origin = from->CharacterPosition(roomOrientation);
  walkOrigin = origin;
  auto arrive = [this, room] {
    localPosition = {};
    TrySoftMove(room);
  };
  // Captured by value because a climb starts it from a tween, after this method has returned. A
  // stand point at x 300 with the origin at 120 becomes the local goal 180.
  auto glide = [this, tweens, origin, arrive](Vector2 goal, float speed, platform::Ease ease) {
    CharacterGame& g = game;
    g.PlaySound(footstepSound);
    if (g.IsSettingActive(SettingType::CameraFollowsPlayer)) g.CenterCameraOnRoom(targetAnimationRoom);
    Vector2 to{goal.x - origin.x, goal.y - origin.y};
    tweens->Move(localPosition, to, speed, [this](platform::Vec2 p) { localPosition = p; })
        .SetSpeedBased()
        .SetEase(ease)
        .SetTarget(this)
        .OnComplete(arrive);
  };
  if (Utility::IsDirectionVertical(step)) {
    Vector2 left = from->CharacterPosition(Direction::Left);
    Vector2 right = from->CharacterPosition(Direction::Right);
    // A walk up or down has two legs, first to the middle between the stand points, then the
    // climb. Points at 80 and 120 with the origin at 80 give a local centre of 20.
    float centerX = (left.x + right.x) / 2.0f - origin.x;
    auto climb = [this, room, glide] {
      glide(room->CharacterPosition(roomOrientation), Settings::PLAYER_VERTICAL_ROOM_MOVE_SPEED,
            Settings::PLAYER_ROOM_MOVE_VERTICAL_EASE_CURVE);
    };
    if (localPosition.x == centerX) {
      climb();
      return;
    }
    tweens->Value(localPosition.x, centerX, Settings::PLAYER_MOVE_SPEED, [this](float x) { localPosition.x = x; })
        .SetSpeedBased()
        .SetEase(Settings::PLAYER_MOVE_EASE_CURVE)
        .SetTarget(this)
        .OnComplete(climb);
    return;
  }
  room->OnPlayerMoving(*from);
  // Walking right brings the hero in on the left side of the next room. The orientation changes
  // only now, since origin had to be taken with the old one.
  Direction side = Utility::InvertDirection(step);
  SetRoomOrientation(side);
  glide(room->CharacterPosition(side), Settings::PLAYER_HORIZONTAL_ROOM_MOVE_SPEED,
        Settings::PLAYER_ROOM_MOVE_HORIZONTAL_EASE_CURVE);
}

// ---- death ----

void Player::Die(bool isChapel) {
  // The Goth's first death becomes a revival. isDead is set so that further hits do not call Die
  // meanwhile, and isAlreadyDead makes the next death final.
  if (heroType == HeroType::Goth && !isAlreadyDead && !isDummy) {
    isDead = true;
    Resurrect();
    return;
  }
  Character::Die(isChapel);
  lockMovement = true;
  // A dummy hero dies without a message or the end of the game.
  if (isDummy) return;
  Console(game, "CONSOLE_MESSAGE_GAME_OVER", std::nullopt, ConsoleMessageType::Negative);
  game.PlayGameSound("gameOverSound");
  characterVisuals.ShowDeath(isChapel, [this] { game.GameOver(); });
}

void Player::Resurrect() {
  lockMovement = true;
  game.CameraVignetteAndTwirl(1.4f);
  game.PlayGameSound("holyPowerSound");
  Console(game, "CONSOLE_MESSAGE_RESURECTION", std::nullopt, ConsoleMessageType::Positive, ConsoleType::Level, 0.7f);
  // Saved with the snapshot, so loading a run does not grant the revival again.
  isAlreadyDead = true;
  Delay(0.8f, [this] {
    CharacterGame& g = game;
    isDead = false;
    g.Resurrect(*this);
    g.CenterCameraOnRoom(locationRoom);
    SetHealth(0.5f * MaxHealth());
    // Lifts hunger to half at least: with a maximum of 100, 30 becomes 50 while 80 stays.
    SetHunger(std::max(0.5f * maxHunger, hunger));
  });
  Delay(1.4f, [this] { lockMovement = false; });
}

void Player::GodMode() {
  // Raised before the health is set, or the clamp would hold it at the old maximum.
  maxHealth = 100000.0f;
  SetHealth(MaxHealth());
  damage = 110.0f;
  luck = 10000.0f;
}

// ---- records ----

std::shared_ptr<CharacterData> Player::CreateSnapshot() {
  WriteBaseStats(*data);
  data->isDummy = isDummy;
  data->luck = luck;
  data->capacity = capacity;
  data->experience = experience;
  data->level = level;
  data->isAlreadyDead = isAlreadyDead;
  data->hunger = hunger;
  data->bonusCardsLuck = bonusCardsLuck;
  if (inventory) {
    inventory->CreateSnapshot();
    data->inventory = inventory->GetState();
  }
  data->specialRolls = specialRolls;
  data->maxRolls = maxRolls;
  data->skillPoints = skillPoints;
  // The record is reused between snapshots, so both lists are emptied first. They run in parallel,
  // and a skill without an active part stores 0 to keep the positions matched.
  data->learnedSkills.clear();
  data->learnedSkillsCooldown.clear();
  for (const LearnedSkill& learned : learnedSkills) {
    data->learnedSkills.push_back(std::make_shared<LearnedSkill>(learned.type, learned.level));
    ActiveSkill* active = GetActiveSkill(learned.type);
    data->learnedSkillsCooldown.push_back(active ? active->CurrentCoolDown() : 0);
  }
  data->lastSleepTurn = lastSleepTurn;
  data->pendingLevelUps = pendingLevelUps;
  return data;
}

void Player::SetState(std::shared_ptr<PlayerData> record) {
  if (!record) return;
  data = std::move(record);
  isDummy = data->isDummy;
  ReadBaseStats(*data);
  luck = data->luck;
  capacity = data->capacity;
  // Assigned directly, since SetHealth would start a death for a record with zero health.
  health = data->health;
  experience = data->experience;
  level = data->level;
  isAlreadyDead = data->isAlreadyDead;
  hunger = data->hunger;
  // A dummy hero keeps the card luck it already has.
  if (!isDummy) bonusCardsLuck = data->bonusCardsLuck;
  if (inventory && data->inventory) inventory->SetState(data->inventory);
  specialRolls = data->specialRolls;
  maxRolls = data->maxRolls;
  skillPoints = data->skillPoints;
  learnedSkills.clear();
  activeSkills.clear();
  for (const auto& learned : data->learnedSkills) {
    if (learned) learnedSkills.emplace_back(learned->type, learned->level);
  }
  // Has to build the active skills before the loop below, which looks them up to hand back their
  // cooldowns. Skills beyond the end of the saved cooldown list keep what they start with.
  InitSkills();
  for (size_t i = 0; i < learnedSkills.size() && i < data->learnedSkillsCooldown.size(); ++i) {
    if (ActiveSkill* active = GetActiveSkill(learnedSkills[i].type))
      active->SetCurrentCoolDown(data->learnedSkillsCooldown[i]);
  }
  lastSleepTurn = data->lastSleepTurn;
  pendingLevelUps = data->pendingLevelUps;
  RestoreStatuses(data->statuses);
}

}  // namespace cryptmoor
