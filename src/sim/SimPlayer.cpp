/*
 * Plays the game on its own: asked for a decision, it reads the live game state and returns at
 * most one action. Decide settles what has to be answered first (slide, dialog, roulette, shop,
 * battle, map) and hands over to the handler for it, which tries its choices from best to worst.
 * Nearly every choice passes through Offer, which counts tries against a fingerprint of the state;
 * a choice that has had no effect often enough is refused, and the handler moves on to the next.
 * On the map, OnMap gathers routes and flags in a MapView and runs an ordered list of rules over
 * it. The intent text is set along the way, next to the choice being tried.
 */
#include "sim/SimPlayer.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "cards/ActiveItem.h"
#include "cards/BedItem.h"
#include "cards/Card.h"
#include "cards/ConsumableCardInfo.h"
#include "cards/DoorItem.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/FoodItem.h"
#include "cards/ItemTemplate.h"
#include "cards/LeverItem.h"
#include "cards/LibraryItem.h"
#include "cards/LootItem.h"
#include "cards/PlayerInventory.h"
#include "cards/RoomCardInfo.h"
#include "cards/ShopInventory.h"
#include "characters/ActiveSkill.h"
#include "characters/CharacterCatalog.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "characters/SkillInfo.h"
#include "core/Settings.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "core/content/TemplateCatalog.h"
#include "core/game/Game.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameManager.h"
#include "level/Level.h"
#include "level/Room.h"
#include "roulette/Roulette.h"

namespace cryptmoor::sim {

namespace {

// The order is a ranking: AnswerDialog and AtRoulette walk it from the front and take the first
// entry that can be used. With room cards for both Library and Chapel in hand, the Library card is
// played first.
constexpr RoomType TREASURE_ROOMS[] = {RoomType::Treasury, RoomType::Arsenal, RoomType::Stockpile, RoomType::Library,
                                       RoomType::Shop,     RoomType::Kitchen, RoomType::Bedroom,   RoomType::Chapel};
// The order skills are bought in when points allow: fighting first, then comfort.
constexpr SkillType SKILL_ORDER[] = {
    SkillType::Strong,      SkillType::Dodger,     SkillType::Fast,         SkillType::Assassin,    SkillType::Punch,
    SkillType::Bleed,       SkillType::Fortune,    SkillType::SecondChance, SkillType::Lightweight, SkillType::Trader,
    SkillType::NightVision, SkillType::DeepVision, SkillType::Discoverer,   SkillType::Mine,        SkillType::Roar,
    SkillType::Switch,      SkillType::Undead};

// Cards of another kind give None, so callers can compare or switch on the result without first
// asking what sort of card they hold.
ConsumableType ConsumableOf(const Card& card) {
  const auto* info = dynamic_cast<const ConsumableCardInfo*>(&card.Info());
  return info ? info->consumableType : ConsumableType::None;
}

// Bandages count as healing for stock keeping in the shop and for KeepValue. InBattle treats them
// by a separate condition and has to exclude them from the potion test.
bool IsHealing(ConsumableType type) {
  return type == ConsumableType::HealingPotion || type == ConsumableType::Bandage ||
         type == ConsumableType::BlessingPotion;
}

// Points per unit of a stat, used by EquipmentScore to make unlike bonuses comparable: +2 damage
// is 2 * 3.0 = 6 points, as much as +12 maximum health at 0.5 each. A stat not listed adds nothing
// to the score.
float StatWeight(StatType type) {
  switch (type) {
    case StatType::Damage: return 3.0f;
    case StatType::Defence: return 3.0f;
    case StatType::MaxHealth: return 0.5f;
    case StatType::CritChance: return 0.4f;
    case StatType::CritMultiplier: return 6.0f;
    case StatType::Evasion: return 0.8f;
    case StatType::Accuracy: return 0.5f;
    case StatType::Luck: return 0.3f;
    case StatType::Capacity: return 2.0f;
  }
  return 0.0f;
}

float ModifierFactor(const std::vector<StatModifier>& modifiers, StatType type) {
  float factor = 1.0f;
  for (const auto& modifier : modifiers) {
    if (modifier.statType == type && modifier.isMultiplier) factor *= modifier.value;
  }
  return factor;
}

}  // namespace

SimPlayer::SimPlayer(Game& gameIn) : game(gameIn) {}

Player* SimPlayer::Hero() const {
  return game.Manager().GetPlayer();
}

// Null when there is no hero or when the hero's inventory is of another type, so callers test the
// result before use.
PlayerInventory* SimPlayer::Inventory() const {
  Player* hero = Hero();
  return hero ? dynamic_cast<PlayerInventory*>(hero->Inventory()) : nullptr;
}

// Condenses the state that an action could change into one number. Offer relies on it: if the
// number is the same after an action, the action counts as having done nothing. Anything a new
// action changes must show up here, or repeated successes would be mistaken for failures and cut
// off at MAX_TRIES.
size_t SimPlayer::Fingerprint() const {
  GameManager& manager = game.Manager();
  size_t hash = 0;
  // The running hash is shifted into each step, so the order of calls matters: money 3 with 5
  // cards does not simply cancel out against money 5 with 3 cards.
  auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
  mix(static_cast<size_t>(manager.TurnNumber()));
  mix(static_cast<size_t>(game.ui.CurrentScreen()));
  mix(game.ui.Dialogs().size());
  if (Player* hero = Hero()) {
    // Health is kept in sixteenths and cut to a whole number, so tiny drifts do not look like
    // progress: 10.50 and 10.53 both become 168.
    mix(static_cast<size_t>(hero->Health() * 16.0f));
    mix(static_cast<size_t>(hero->SkillPoints()));
    mix(std::hash<int64_t>()(Key(manager.PlayerRoomCell())));
  }
  if (PlayerInventory* inventory = Inventory()) {
    mix(static_cast<size_t>(inventory->Money()));
    mix(static_cast<size_t>(inventory->InventoryItemsCount(false)));
    mix(static_cast<size_t>(inventory->BackpackItemsCount(false)));
    // The address identifies the card, so swapping one worn piece for another registers even when
    // the item counts stay equal. It also means that fingerprints can be compared within a single
    // run, not between runs.
    for (Card* card : inventory->GetEquipment()) mix(std::hash<const void*>()(card));
  }
  if (Enemy* enemy = game.battle.IsBattleActive() ? game.battle.CurrentEnemy() : nullptr)
    mix(static_cast<size_t>(enemy->Health() * 16.0f));
  const Roulette& roulette = manager.GetRoulette();
  // Packs the three flags into separate bits so that no two combinations look alike: blocked and
  // rotating, but not locked, is 1 | 4 = 5.
  mix(static_cast<size_t>(roulette.isBlocked) | static_cast<size_t>(roulette.isLocked) << 1 |
      static_cast<size_t>(roulette.isRotating) << 2);
  mix(static_cast<size_t>(roulette.pickedRoomType));
  if (Room* here = manager.PlayerRoom()) {
    // Using a lever, a chest or a shelf may change nothing else that is hashed, so the used flags
    // of the room's items are mixed in, in the order the room lists them.
    for (const auto& entry : here->Items()) {
      if (const auto* item = dynamic_cast<const ActiveItem*>(entry.item.get())) mix(item->IsUsed());
    }
  }
  return hash;
}

// Gate for proposing an action: returns it while it has been offered fewer than MAX_TRIES times in
// the present state, otherwise nothing, which sends the caller on to its next choice. The try is
// counted when the action is handed out, not when it is carried out, so call this just for an
// action that will be returned at once.
std::optional<PlayerAction> SimPlayer::Offer(const char* name, std::vector<int32_t> numbers) {
  PlayerAction action(name, std::move(numbers));
  std::string key = action.name;
  // The numbers belong to the key, so tapping room 3,4 and tapping room 4,3 are counted apart.
  for (int32_t n : action.numbers) key += "," + std::to_string(n);
  // A key not seen before is created with a count of zero; the reference lets the increment below
  // reach the stored value.
  int32_t& count = tries[{Fingerprint(), key}];
  if (count >= MAX_TRIES) return std::nullopt;
  ++count;
  return action;
}

// Picks one action for the present moment, or nothing when there is none to take, for example
// during an animation, on the enemy's turn or once all tries are used up. The order of the checks
// matters: a slide or a dialog has to be answered before the screen underneath, and the
// bookkeeping per turn and per floor has to be up to date before a handler calls Offer.
std::optional<PlayerAction> SimPlayer::Decide() {
  GameManager& manager = game.Manager();
  if (!manager.isPlaying) return std::nullopt;
  if (manager.IsSlideShown()) {
    intent = "dismiss the wake-up slide";
    // Built without Offer, so it is not subject to the try limit and is repeated for as long as
    // the slide is shown.
    return PlayerAction(ActionNames::DISMISS_SLIDE);
  }
  Player* hero = Hero();
  if (!hero || hero->IsDead() || !manager.CurrentLevel()) return std::nullopt;
  if (manager.TurnNumber() != turnSeen) {
    // Whatever was refused before may work now.
    turnSeen = manager.TurnNumber();
    // The turn number is part of the fingerprint, so entries of past turns would hardly match
    // again; clearing also keeps the map from growing over a long game.
    tries.clear();
  }
  if (manager.CurrentLevelNumber() != floorSeen) {
    floorSeen = manager.CurrentLevelNumber();
    // Starting point for the turn budget of the floor, which OnMap measures to decide whether the
    // hero has stayed too long.
    floorArrivalTurn = manager.TurnNumber();
  }
  // A missed blow changes nothing to see; the next round is a new chance all the same.
  if (game.battle.IsBattleActive() && !game.battle.IsPlayerTurn()) tries.clear();
  if (ModalDialog* dialog = game.ui.TopDialog()) return AnswerDialog(*dialog);
  // Makes the cap on trades in AtShop count per visit rather than per game.
  if (game.ui.CurrentScreen() != ScreenType::Shop) shopActions = 0;
  switch (game.ui.CurrentScreen()) {
    case ScreenType::Roulette: return AtRoulette();
    case ScreenType::EndLevel: intent = "leave the floor"; return Offer(ActionNames::FLOOR_END_PROCEED);
    case ScreenType::Shop: return AtShop();
    case ScreenType::GameLevel:
    case ScreenType::Battle: break;
    default: return std::nullopt;
  }
  // The battle state decides here, not the screen: both the level screen and the battle screen get
  // this far.
  if (game.battle.IsBattleActive()) return InBattle();
  // While the hero is moving or locked, the map still shows a state that is about to change, so no
  // decision is based on it.
  if (hero->lockMovement || manager.isPlayingMoveAnimation || hero->IsMoveAnimation() || !game.ui.MoveAllowed()) {
    return std::nullopt;
  }
  return OnMap();
}

// -------------------------------------------------------------------------------------------- dialogs

std::optional<PlayerAction> SimPlayer::AnswerDialog(const ModalDialog& dialog) {
  // Tries the titles in the wanted list first, best first, then whatever else can be pressed. The
  // buttons are addressed by their index in the full list, hidden ones included, so skipping a
  // button must not shift the numbers.
  const auto& buttons = dialog.Buttons();
  bool any = false;
  for (const auto& button : buttons) any = any || (button.visible && button.interactable);
  // It cannot be answered yet (the first moments after it shows).
  if (!any) return std::nullopt;
  // Titles are compared as localized text because the buttons carry nothing else that is read
  // here; both sides go through the same lookup, so the match does not depend on the language
  // chosen. Resting ranks above continuing, and both above room names.
  std::vector<std::string> wanted = {Utility::LocalizedText("REST_AND_HEAL"), Utility::LocalizedText("REST"),
                                     Utility::LocalizedText("CONTINUE")};
  // The second chance names the two rolled rooms: the better one wins.
  for (RoomType type : HopedForRooms()) wanted.push_back(Utility::LocalizedText(TermKeys::RoomTypeName(type)));
  // Rooms already added from HopedForRooms come up a second time here, which does no harm: had
  // they been on a button and still allowed, they would have been returned at their first place.
  for (RoomType type : TREASURE_ROOMS) wanted.push_back(Utility::LocalizedText(TermKeys::RoomTypeName(type)));
  intent = "answer the dialog \"" + dialog.questionText + "\"";
  for (const auto& title : wanted) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i].visible && buttons[i].interactable && buttons[i].title == title) {
        if (auto action = Offer(ActionNames::PRESS_DIALOG_BUTTON, {static_cast<int32_t>(i)})) return action;
      }
    }
  }
  const std::string cancel = Utility::LocalizedText("CANCEL");
  const std::string exit = Utility::LocalizedText("EXIT");
  // The first pass leaves out Cancel and Exit, the second accepts them, so backing out is what
  // remains when every other button is missing or has used up its tries.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& button = buttons[i];
      if (!button.visible || !button.interactable) continue;
      if (pass == 0 && (button.title == cancel || button.title == exit)) continue;
      if (auto action = Offer(ActionNames::PRESS_DIALOG_BUTTON, {static_cast<int32_t>(i)})) return action;
    }
  }
  return std::nullopt;
}

// ------------------------------------------------------------------------------------------- roulette

std::vector<RoomType> SimPlayer::HopedForRooms() const {
  // Builds a ranking with needs ahead of riches. A hero with 40 of 100 health and a hunger of 30
  // gets Bedroom, Kitchen, Treasury, Arsenal, Library, Stockpile; one who is well, rested and fed
  // gets just the last four. Without a hero the list is empty.
  std::vector<RoomType> order;
  Player* hero = Hero();
  if (!hero) return order;
  if (hero->Health() < 0.5f * hero->MaxHealth() || NeedsSleep()) order.push_back(RoomType::Bedroom);
  // Hunger counts how well fed the hero is: low values mean hungry, and eating raises it.
  if (hero->Hunger() < 45.0f) order.push_back(RoomType::Kitchen);
  for (RoomType type : {RoomType::Treasury, RoomType::Arsenal, RoomType::Library, RoomType::Stockpile}) {
    order.push_back(type);
  }
  return order;
}

std::optional<PlayerAction> SimPlayer::AtRoulette() {
  // Goes by the state of the wheel: turning, locked, blocked until a room type is picked, or free
  // to spin. A locked wheel yields no action; a blocked one takes a room card if there is one and
  // otherwise a pick by wish.
  Roulette& roulette = game.Manager().GetRoulette();
  // A normal spin may be cut short with a tap; a special one runs its course.
  if (roulette.isRotating) {
    intent = "spin the roulette";
    return roulette.isSpecialSpin ? std::nullopt : Offer(ActionNames::SPIN_ROULETTE);
  }
  if (roulette.isLocked) return std::nullopt;
  if (roulette.isBlocked) {
    PlayerInventory* inventory = Inventory();
    // A room card makes the hidden room what the card says, without luck.
    for (RoomType type : TREASURE_ROOMS) {
      if (inventory && inventory->GetCard(type)) {
        intent = "reveal a room with a room card";
        if (auto action = Offer(ActionNames::USE_ROOM_CARD, {static_cast<int32_t>(type)})) return action;
      }
    }
    const auto& base = game.Manager().BaseRoomProbabilities();
    // A room type missing from the floor's table has a share of 0 and is therefore passed over in
    // the loop below.
    auto share = [&base](RoomType type) {
      for (const auto& entry : base) {
        if (entry.roomType == type) return entry.probability;
      }
      return 0.0f;
    };
    std::vector<RoomType> wishes = HopedForRooms();
    // Failing every wish, the likeliest room of the floor.
    RoomType likeliest = RoomType::Unknown;
    float best = 0.0f;
    for (const auto& entry : base) {
      // Entries of 100 or more are left out here and again among the wishes. If nothing qualifies,
      // likeliest stays Unknown, which the loop below skips.
      if (entry.roomType != RoomType::Unknown && entry.probability > best && entry.probability < 100.0f) {
        best = entry.probability;
        likeliest = entry.roomType;
      }
    }
    wishes.push_back(likeliest);
    // Wishes come before likelihood. With Treasury at 20, Arsenal at 0 and Kitchen at 35, a hero
    // without needs picks Treasury; Kitchen, appended as the likeliest, has its turn after the
    // other wishes were absent or refused.
    for (RoomType type : wishes) {
      if (type == RoomType::Unknown || share(type) <= 0.0f || share(type) >= 100.0f) continue;
      intent = "pick a room type at the roulette";
      if (auto action = Offer(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(type)})) return action;
    }
    return std::nullopt;
  }
  intent = "spin the roulette";
  return Offer(ActionNames::SPIN_ROULETTE);
}

// ----------------------------------------------------------------------------------------------- shop

std::optional<PlayerAction> SimPlayer::AtShop() {
  // Makes one trade per call and is called again until it closes the shop. All stock is looked at
  // afresh each time, because a sale or purchase shifts the indices and changes the money. Selling
  // goes first, so its proceeds are there when buying is considered.
  ShopInventory* shop = game.Manager().CardHooks().openShop;
  PlayerInventory* inventory = Inventory();
  Player* hero = Hero();
  intent = "trade in the shop";
  // The cap on trades guarantees an end to the visit even if selling and buying kept finding
  // something to do.
  if (!shop || !inventory || !hero || shopActions >= 16) return Offer(ActionNames::CLOSE_SHOP);
  // Counts a trade only if Offer let it through, so refused choices do not use up the visit's
  // allowance.
  auto act = [this](std::optional<PlayerAction> action) {
    if (action) ++shopActions;
    return action;
  };
  // Sell what the hero will not use: spare equipment no better than what is worn.
  for (size_t i = 0; i < inventory->cards.size(); ++i) {
    const Card& card = *inventory->cards[i];
    const auto* info = dynamic_cast<const EquipmentCardInfo*>(&card.Info());
    if (!info || !shop->CanSell(card)) continue;
    // Starts at -1 so that with nothing worn of this type the test below fails and the spare is
    // kept. With worn pieces scoring 4 and 6, the better one counts: a spare of 5 is sold.
    float worn = -1.0f;
    for (Card* equipped : inventory->GetEquipment(info->equipmentType)) {
      worn = std::max(worn, equipped ? EquipmentScore(*equipped) : -1.0f);
    }
    if (worn >= 0.0f && EquipmentScore(card) <= worn) {
      if (auto action = act(Offer(ActionNames::SHOP_SELL, {static_cast<int32_t>(i)}))) return action;
    }
  }
  // Counts copies, not cards: a stack of two potions and one bandage make 3, at which point no
  // more healing is bought.
  int32_t healing = 0;
  int32_t food = 0;
  for (const auto& card : inventory->cards) {
    if (IsHealing(ConsumableOf(*card))) healing += card->quantity;
    if (ConsumableOf(*card) == ConsumableType::Berries) food += card->quantity;
  }
  for (size_t i = 0; i < shop->cards.size(); ++i) {
    Card& card = *shop->cards[i];
    if (!shop->CanPurchase(*inventory, card)) continue;
    const ConsumableType type = ConsumableOf(card);
    bool want = false;
    if (IsHealing(type)) want = healing < 3;
    if (type == ConsumableType::Berries) want = food < 2 && hero->Hunger() < 70.0f;
    if (const auto* info = dynamic_cast<const EquipmentCardInfo*>(&card.Info())) {
      float worn = -1.0f;
      bool emptySlot = false;
      for (Card* equipped : inventory->GetEquipment(info->equipmentType)) {
        if (!equipped) emptySlot = true;
        worn = std::max(worn, equipped ? EquipmentScore(*equipped) : -1.0f);
      }
      // A purchase has to beat the best worn piece by more than one point, or fill an empty place
      // with something of positive score: against a worn 6, a 6.8 is left on the shelf. The margin
      // is wider than the 0.5 that EquipBetter asks over the worst piece, so the purchase also
      // passes that comparison later.
      want = EquipmentScore(card) > 0.0f && (emptySlot || EquipmentScore(card) > worn + 1.0f);
    }
    if (want) {
      if (auto action = act(Offer(ActionNames::SHOP_BUY, {static_cast<int32_t>(i)}))) return action;
    }
  }
  return Offer(ActionNames::CLOSE_SHOP);
}

// --------------------------------------------------------------------------------------------- battle

float SimPlayer::Odds(const Enemy& enemy) const {
  // Compares how long each side would last: the rounds the hero can endure divided by the rounds
  // needed to win. Above 1 the hero is expected to outlast the enemy. Without a hero the result is
  // 0, which reads as hopeless.
  Player* hero = Hero();
  if (!hero) return 0.0f;
  // Expected damage of one blow: the mean hit, times the chance it lands past the other's evasion,
  // times what critical hits add on average.
  auto perRound = [](const Character& attacker, const Character& defender) {
    const auto defence = static_cast<int32_t>(defender.Defence());
    const float mean =
        0.5f * static_cast<float>(attacker.MinDamage(defence, false) + attacker.MaxDamage(defence, false));
    // The floor of 1 keeps the division in the next step defined for an attacker with no accuracy.
    const float accuracy = std::max(1.0f, attacker.Accuracy());
    // Evasion weighs more against a poor aim: evasion 20 against accuracy 80 becomes 20 / 0.8 =
    // 25, a hit chance of 0.75. The lower bound of 0.05 keeps a very evasive defender from looking
    // untouchable.
    const float hit = std::clamp((100.0f - defender.Evasion() / (accuracy / 100.0f)) / 100.0f, 0.05f, 1.0f);
    const float crit = std::clamp(attacker.CritChance() / 100.0f, 0.0f, 1.0f);
    // With a mean of 10, a hit chance of 0.75 and a 20 percent chance of double damage, a round is
    // worth 10 * 0.75 * 1.2 = 9. The floor of 0.5 keeps the divisors below above zero when defence
    // swallows the whole blow.
    return std::max(0.5f, mean * hit * (1.0f + crit * std::max(0.0f, attacker.CritMultiplier() - 1.0f)));
  };
  const float roundsToWin = enemy.Health() / perRound(*hero, enemy);
  const float roundsToLose = hero->Health() / perRound(enemy, *hero);
  // The small addend keeps the ratio finite when the enemy has no health left. An enemy with 27
  // health at 9 a round falls in 3 rounds; a hero with 60 health losing 2 a round lasts 30, so the
  // odds are 30 / 3.125 = 9.6 and CanWin agrees. With 50 health they are exactly 8, which is not
  // enough.
  return roundsToLose / (roundsToWin + 0.125f);
}

bool SimPlayer::CanWin(const Enemy& enemy) const {
  // The estimate leaves out the enemy's skills, statuses and runs of bad luck: the margin is wide on purpose.
  return Odds(enemy) > 8.0f;
}

std::optional<PlayerAction> SimPlayer::InBattle() {
  // Chooses one step of the hero's turn, in this order: an item, a retreat, a better aim, a skill.
  // Using an item or changing the aim leads back here for the next step, so each of them has a
  // condition that no longer holds once it has worked.
  BattleManager& battle = game.battle;
  Player* hero = Hero();
  Enemy* enemy = battle.CurrentEnemy();
  if (!battle.IsPlayerTurn() || !battle.IsButtonsInteractable() || !hero || !enemy) return std::nullopt;
  intent = "fight " + enemy->TemplateName();
  PlayerInventory* inventory = Inventory();
  const float health = hero->Health() / std::max(1.0f, hero->MaxHealth());
  // Judged anew with the current health on both sides, so a fight that began as a sure win can
  // turn into one that calls for potions or a retreat.
  const bool winning = CanWin(*enemy);

  // A bandage while bleeding badly, a potion when the fight would otherwise be lost or the hero is low.
  if (inventory && !battle.IsItemUsed()) {
    const bool bleeding = hero->HasStatus(StatusType::Bleeding);
    for (size_t i = 0; i < inventory->cards.size(); ++i) {
      const Card& card = *inventory->cards[i];
      if (!card.Info().ForBattle()) continue;
      const ConsumableType type = ConsumableOf(card);
      // At 35 percent health a potion is drunk only if the fight does not look won; below 25
      // percent it is drunk either way. Bandages are excluded from the potion test because
      // IsHealing includes them, and they wait for bleeding.
      const bool use =
          (type == ConsumableType::Bandage && bleeding && health < 0.7f) ||
          (IsHealing(type) && type != ConsumableType::Bandage && (health < 0.25f || (health < 0.4f && !winning)));
      if (use) {
        if (auto action = Offer(ActionNames::USE_CARD, {static_cast<int32_t>(i)})) return action;
      }
    }
  }
  // A skill the hero does not have is not ready; one without any cooldown is, whatever its counter
  // says.
  auto ready = [hero](SkillType type) {
    ActiveSkill* skill = hero->GetActiveSkill(type);
    return skill && (skill->CurrentCoolDown() == 0 || skill->CoolDown() == 0);
  };
  // All conditions must hold: an enemy down to 30 percent of its health or less is fought to the
  // end even by a weak hero. If the retreat is refused, the turn goes on with an ordinary attack
  // below.
  if (health < 0.3f && !winning && enemy->Health() > 0.3f * enemy->MaxHealth() && ready(SkillType::Retreat)) {
    intent = "retreat from " + enemy->TemplateName();
    if (auto action = Offer(ActionNames::BATTLE_SKILL, {static_cast<int32_t>(SkillType::Retreat)})) return action;
  }

  // Aim where the expected damage is largest: a head shot hits harder and misses more often.
  if (const auto* templ = TemplateCatalog::Instance()->GetTemplateAs<PlayerTemplate>(hero->TemplateName())) {
    const float accuracy = hero->GetStat(StatType::Accuracy, true, true, true, false);
    const float evasion = enemy->Evasion();
    const float damage = 0.5f * static_cast<float>(hero->MinDamage(static_cast<int32_t>(enemy->Defence()), false) +
                                                   hero->MaxDamage(static_cast<int32_t>(enemy->Defence()), false));
    TargetType best = TargetType::Body;
    float bestValue = -1.0f;
    float currentValue = 0.0f;
    // Body comes first, and a later target must be better by more than 0.01 to replace it, so near
    // ties stay with the body.
    for (TargetType target : {TargetType::Body, TargetType::Head, TargetType::Legs}) {
      const auto& modifiers = target == TargetType::Head   ? templ->headshotStatModifier
                              : target == TargetType::Legs ? templ->legshotStatModifier
                                                           : templ->bodyshotStatModifier;
      // With accuracy 80, evasion 20 and damage 10, a head shot that halves accuracy and doubles
      // damage lands at 1 - 20/40 = 0.5 and is worth 20 * 0.5 = 10, against 10 * 0.75 = 7.5 for an
      // unmodified body shot. If the enemy has 8 health left, damage is capped there: 8 * 0.5 = 4
      // loses to 8 * 0.75 = 6.
      const float aimed = std::max(1.0f, accuracy * ModifierFactor(modifiers, StatType::Accuracy));
      const float chance = std::clamp((100.0f - evasion / (aimed / 100.0f)) / 100.0f, 0.0f, 1.0f);
      // A blow that kills either way should rather land.
      const float value = std::min(damage * ModifierFactor(modifiers, StatType::Damage), enemy->Health()) * chance;
      if (value > bestValue + 0.01f) {
        bestValue = value;
        best = target;
      }
      // The aim already set is the yardstick for switching: against 7.5 a new aim needs more than
      // 8.25, so 10 is worth a change and 8 is not.
      if (target == hero->Target()) currentValue = value;
    }
    // Only a clearly better aim is worth the switch.
    if (best != hero->Target() && bestValue > 1.1f * currentValue) {
      if (auto action = Offer(ActionNames::CHOOSE_TARGET, {static_cast<int32_t>(best)})) return action;
    }
  }

  // Punch and Bleed are left out while the enemy already suffers the matching status; the plain
  // attack follows as the regular choice.
  std::vector<SkillType> order;
  if (!enemy->HasStatus(StatusType::Stunned)) order.push_back(SkillType::Punch);
  if (!enemy->HasStatus(StatusType::Bleeding)) order.push_back(SkillType::Bleed);
  order.push_back(SkillType::Attack);
  for (SkillType type : order) {
    if (!ready(type)) continue;
    if (auto action = Offer(ActionNames::BATTLE_SKILL, {static_cast<int32_t>(type)})) return action;
  }
  // Fallback when none of the preferred skills is ready or allowed: any other ready skill. Retreat
  // is left out, since fleeing is decided above by its own conditions.
  for (ActiveSkill* skill : hero->GetActiveSkills()) {
    if (skill->Type() == SkillType::Retreat || !ready(skill->Type())) continue;
    if (auto action = Offer(ActionNames::BATTLE_SKILL, {static_cast<int32_t>(skill->Type())})) return action;
  }
  return std::nullopt;
}

// ------------------------------------------------------------------------------------------------ map

bool SimPlayer::NeedsSleep() const {
  // Shared by the roulette wishes, the use of beds and the choice of rooms, so all of them agree
  // on when the hero is tired.
  Player* hero = Hero();
  return hero && (hero->HasStatus(StatusType::NeedRest) || hero->HasStatus(StatusType::Tired));
}

// Turns an equipment card into one comparable number for selling, buying and wearing. Cards that
// are not equipment score 0.
float SimPlayer::EquipmentScore(const Card& card) {
  const auto* info = dynamic_cast<const EquipmentCardInfo*>(&card.Info());
  if (!info) return 0.0f;
  // A pick is worth carrying for digging, whatever it adds.
  float score = info->equipmentType == EquipmentType::Utility ? 1.0f : 0.0f;
  // A multiplier is turned into points first: damage times 1.2 is (1.2 - 1) * 10 = 2, weighted by
  // 3 to 6 points, the same as a flat +2. Multipliers below 1 and negative bonuses lower the
  // score.
  for (const auto& modifier : info->statModifiers) {
    score +=
        (modifier.isMultiplier ? (modifier.value - 1.0f) * 10.0f : modifier.value) * StatWeight(modifier.statType);
  }
  // Wear takes away up to half of the score: 6 points at full durability become 4.5 at one half
  // and 3 at zero.
  return score * (0.5f + 0.5f * std::clamp(card.durability, 0.0f, 1.0f));
}

// Ranks cards for the backpack by selling price plus a bonus for usefulness: a potion that sells
// for 10 is worth 110 and goes in ahead of a sword that sells for 90.
float SimPlayer::KeepValue(const Card& card) const {
  const int32_t floor = game.Manager().CurrentLevelNumber();
  float value = static_cast<float>(card.ShopSellPrice(game.CardHooks(), floor));
  const ConsumableType type = ConsumableOf(card);
  if (IsHealing(type)) value += 100.0f;
  if (type == ConsumableType::Berries || type == ConsumableType::Ladder) value += 60.0f;
  if (card.Info().Type() == CardType::Room) value += 80.0f;
  return value;
}

// Buys one level per call, taking the first skill in SKILL_ORDER that is unlocked, not at its
// maximum and affordable.
std::optional<PlayerAction> SimPlayer::LearnSkills() {
  Player* hero = Hero();
  if (!hero || hero->SkillPoints() <= 0) return std::nullopt;
  const auto& tree = game.Content().skillTree;
  for (SkillType type : SKILL_ORDER) {
    const SkillInfo* info = CharacterCatalog::GetSkillInfo(type);
    if (!info) continue;
    // The skill screen offers a skill once the one above it in the tree is known.
    auto node = std::find_if(tree.begin(), tree.end(), [type](const SkillTreeNode& n) { return n.skill == type; });
    // A skill that does not appear in the tree, or has no parent there, needs no earlier skill.
    if (node != tree.end() && node->parent != SkillType::None && !hero->HasSkill(node->parent)) continue;
    const LearnedSkill* known = hero->GetSkill(type);
    const int32_t next = known ? known->level + 1 : 1;
    // Points are not saved up: with 1 point in hand and a next level of Strong costing 2, the
    // search goes on and a cheaper skill further down is learned.
    if (next > info->MaxLevel() || info->SkillPointsNeeded(next) > hero->SkillPoints()) continue;
    intent = "learn a skill";
    if (auto action = Offer(ActionNames::LEARN_SKILL, {static_cast<int32_t>(type)})) return action;
  }
  return std::nullopt;
}

// Uses cards on the map, outside battle, one per call. The health limits for potions are more
// generous than in battle, and cards that InBattle may use but that have no case here, such as the
// blessing potion, are left for a fight.
std::optional<PlayerAction> SimPlayer::UseCards() {
  Player* hero = Hero();
  PlayerInventory* inventory = Inventory();
  if (!hero || !inventory) return std::nullopt;
  const float health = hero->Health() / std::max(1.0f, hero->MaxHealth());
  for (size_t i = 0; i < inventory->cards.size(); ++i) {
    const Card& card = *inventory->cards[i];
    if (!card.Info().ForLevel()) continue;
    const ConsumableType type = ConsumableOf(card);
    bool use = false;
    switch (type) {
      case ConsumableType::HealingPotion: use = health < 0.45f; break;
      // Bleeding eats a seventh of the hero a turn: stop it at once.
      case ConsumableType::Bandage: use = hero->HasStatus(StatusType::Bleeding) || health < 0.3f; break;
      case ConsumableType::Berries: use = hero->Hunger() < 30.0f; break;
      case ConsumableType::EnergyDrink: use = hero->HasStatus(StatusType::Tired); break;
      case ConsumableType::Map: use = true; break;
      case ConsumableType::Torch: use = hero->HasStatus(StatusType::BadVision); break;
      default: break;
    }
    if (!use) continue;
    intent = "use a card";
    if (auto action = Offer(ActionNames::USE_CARD, {static_cast<int32_t>(i)})) return action;
  }
  return std::nullopt;
}

// Puts on the first card that fills an empty place or clearly beats the weakest worn piece of its
// type.
std::optional<PlayerAction> SimPlayer::EquipBetter() {
  PlayerInventory* inventory = Inventory();
  if (!inventory) return std::nullopt;
  for (size_t i = 0; i < inventory->cards.size(); ++i) {
    const Card& card = *inventory->cards[i];
    const auto* info = dynamic_cast<const EquipmentCardInfo*>(&card.Info());
    if (!info || card.durability <= 0.0f) continue;
    bool emptySlot = false;
    // The weakest piece is the one to beat, as a type may have several places: with 4 and 6 worn,
    // a card of 5 passes because 5 > 4.5. If the type has no places at all, the huge starting
    // value stays and nothing passes.
    float worst = 1e9f;
    for (Card* equipped : inventory->GetEquipment(info->equipmentType)) {
      if (!equipped) {
        emptySlot = true;
      } else {
        worst = std::min(worst, EquipmentScore(*equipped));
      }
    }
    if (emptySlot || EquipmentScore(card) > worst + 0.5f) {
      intent = "equip " + info->id;
      if (auto action = Offer(ActionNames::EQUIP_CARD, {static_cast<int32_t>(i)})) return action;
    }
  }
  return std::nullopt;
}

// Uses what is in the hero's own room, one item per call, and visits the shopkeeper once no item
// is left to use. A hero who is leaving still uses the items but skips the shop.
std::optional<PlayerAction> SimPlayer::UseRoomItems(Room& here, bool leaving) {
  Player* hero = Hero();
  const Cell cell = here.Location();
  for (size_t i = 0; i < here.Items().size(); ++i) {
    auto* item = dynamic_cast<ActiveItem*>(here.Items()[i].item.get());
    if (!item || item->IsDestroyed()) continue;
    bool use = false;
    // Doors are excluded on purpose: leaving is the business of LeaveTheFloor, which packs the
    // backpack first.
    if (dynamic_cast<DoorItem*>(item)) {
      use = false;
    } else if (dynamic_cast<BedItem*>(item)) {
      // Requires food for the rest plus 5 to spare. WantsRoom and GoToBedWhenHurt use the same
      // bound; if it were looser there, the hero would walk to a bed and then not lie down.
      const float minHunger = Settings::MIN_SLEEP_HUNGER + Settings::HUNGER_CONSUMED_PER_REST;
      use = hero->Hunger() > minHunger + 5.0f &&
            (NeedsSleep() || hero->HasStatus(StatusType::Hangover) || hero->Health() < 0.6f * hero->MaxHealth());
    } else if (auto* food = dynamic_cast<FoodItem*>(item)) {
      // Up to 10 points may go to waste: with a maximum of 100, a meal worth 30 is eaten at a
      // hunger of 80 or less. WantsRoom makes the same test before sending the hero to the food.
      use = !food->IsUsed() && hero->Hunger() + food->Template().foodAmount <= hero->MaxHunger() + 10.0f;
    } else if (auto* loot = dynamic_cast<LootItem*>(item)) {
      use = !loot->IsUsed() && (!loot->IsFood() || hero->Hunger() < hero->MaxHunger() - 10.0f);
    } else if (dynamic_cast<LibraryItem*>(item) || dynamic_cast<LeverItem*>(item)) {
      use = !item->IsUsed();
    }
    if (!use) continue;
    intent = "use " + item->Template().name + " in the room";
    if (auto action = Offer(ActionNames::TAP_ITEM, {cell.x, cell.y, static_cast<int32_t>(i)})) return action;
  }
  if (Shopkeeper* keeper = here.RoomShopkeeper(); keeper && !leaving) {
    PlayerInventory* inventory = Inventory();
    // The floor number is part of the key because the same cell occurs again on other floors.
    const auto key = std::make_pair(game.Manager().CurrentLevelNumber(), Key(cell));
    auto visit = shopVisits.find(key);
    const int32_t money = inventory ? inventory->Money() : 0;
    if (visit == shopVisits.end() || money > visit->second + 40) {
      intent = "visit the shop";
      // Remembers the money on entering, not what is left afterwards. A visit begun with 30 is
      // repeated only above 70, which keeps the hero from going in and out of a shop it cannot
      // use. It is noted before the offer, so a refused tap counts as a visit too.
      shopVisits[key] = money;
      if (auto action = Offer(ActionNames::TAP_CHARACTER, {cell.x, cell.y})) return action;
    }
  }
  return std::nullopt;
}

// Moves the single most valuable card that fits and is called again for the next. An empty result
// means that nothing more can be packed, and LeaveTheFloor then goes on to the door.
std::optional<PlayerAction> SimPlayer::FillBackpack() {
  PlayerInventory* inventory = Inventory();
  if (!inventory || !inventory->backpack) return std::nullopt;
  const int32_t capacity = inventory->BackpackCapacity();
  int32_t best = -1;
  float bestValue = 0.0f;
  for (size_t i = 0; i < inventory->cards.size(); ++i) {
    const Card& card = *inventory->cards[i];
    // A copy that joins a stack with room left takes no new place.
    bool fits = inventory->BackpackItemsCount(true) < capacity;
    if (!fits && card.Info().isStackable) {
      for (const auto& packed : inventory->backpackCards) {
        // A remainder means that the last stack is not full: with stacks of 5, a quantity of 7 has
        // room for 3 more, while 10 has none and would need a new place.
        if (packed->Info().id == card.Info().id && packed->quantity % card.Info().stackSize != 0) fits = true;
      }
    }
    const float value = KeepValue(card);
    if (fits && value > bestValue) {
      bestValue = value;
      best = static_cast<int32_t>(i);
    }
  }
  if (best < 0) return std::nullopt;
  intent = "pack the backpack";
  return Offer(ActionNames::TO_BACKPACK, {best});
}

// Breadth-first search from the hero's room, so the first way found to a room is also the
// shortest, counted in rooms. Each route stores the first step only; the rest is found again at
// the next decision. Rooms with an enemy are listed as goals, but are passed through only if
// throughEnemies is set.
std::map<int64_t, SimPlayer::Route> SimPlayer::Reachable(Room& from, bool throughEnemies) const {
  std::map<int64_t, Route> routes;
  Level* level = game.Manager().CurrentLevel();
  if (!level) return routes;
  std::deque<Room*> open;
  // The start enters with distance 0, which keeps the search from coming back to it. It is
  // therefore part of the result, and callers skip it when they look for somewhere else to go.
  routes[Key(from.Location())] = Route{from.Location(), 0, &from};
  open.push_back(&from);
  while (!open.empty()) {
    Room* room = open.front();
    open.pop_front();
    const Route route = routes[Key(room->Location())];
    // Rooms with an enemy end a way: the hero stops there to fight.
    if (room != &from && room->HasEnemy() && !throughEnemies) continue;
    for (Room* next : room->GetConnectedRooms(false, false, false)) {
      if (!next || next->Type() == RoomType::Unknown || next->IsPlaceholder()) continue;
      if (routes.count(Key(next->Location()))) continue;
      // Drops this one connection, not the room: it can still be reached from another side.
      if (IsTrap(*room, *next)) continue;
      // Neighbours of the start are first steps themselves; rooms further on inherit theirs. From
      // A by B to C, the route to C has B as its first step and distance 2.
      routes[Key(next->Location())] =
          Route{room == &from ? next->Location() : route.firstStep, route.distance + 1, next};
      open.push_back(next);
    }
  }
  return routes;
}

bool SimPlayer::IsTrap(const Room& from, const Room& to) const {
  // A one-way drop into a room with no other way out strands the hero unless a ladder can climb back.
  if (from.IsConnected(&to, false, false, false) && to.IsConnected(&from, false, false, false)) return false;
  // Having a ladder lifts the restriction for all such drops, so losing it can shrink the set of
  // rooms Reachable finds.
  if (HasLadder()) return false;
  // One way onward is enough: if A drops into B and B leads on to C, the step is allowed, however
  // things look beyond C.
  for (const Room* onward : to.GetConnectedRooms(false, false, false)) {
    if (onward != &from) return false;
  }
  return true;
}

// Looks through the cards in hand only, not the backpack, as WhenBlocked can play a ladder only
// from there.
bool SimPlayer::HasLadder() const {
  PlayerInventory* inventory = Inventory();
  if (!inventory) return false;
  for (const auto& card : inventory->cards) {
    if (ConsumableOf(*card) == ConsumableType::Ladder) return true;
  }
  return false;
}

// Tells whether a room has something to make the walk worthwhile: unused things, a meal the hero
// has room for, a bed when it is needed, or a shop worth a visit.
bool SimPlayer::WantsRoom(Room& room) const {
  Player* hero = Hero();
  for (const auto& entry : room.Items()) {
    const auto* item = dynamic_cast<const ActiveItem*>(entry.item.get());
    if (!item || item->IsUsed()) continue;
    if (dynamic_cast<const LootItem*>(item) || dynamic_cast<const LibraryItem*>(item) ||
        dynamic_cast<const LeverItem*>(item)) {
      return true;
    }
    if (auto* food = dynamic_cast<const FoodItem*>(item)) {
      if (hero->Hunger() + food->Template().foodAmount <= hero->MaxHunger() + 10.0f) return true;
    }
  }
  // The health limit is 0.5 here and 0.6 in UseRoomItems, so a hero who recovers a little on the
  // way still uses the bed on arrival.
  const bool tiredOrHurt = NeedsSleep() || hero->Health() < 0.5f * hero->MaxHealth();
  if (tiredOrHurt && hero->Hunger() > Settings::MIN_SLEEP_HUNGER + Settings::HUNGER_CONSUMED_PER_REST + 5.0f) {
    for (const auto& entry : room.Items()) {
      if (dynamic_cast<const BedItem*>(entry.item.get())) return true;
    }
  }
  if (room.RoomShopkeeper()) {
    PlayerInventory* inventory = Inventory();
    auto visit = shopVisits.find({game.Manager().CurrentLevelNumber(), Key(room.Location())});
    if (inventory && (visit == shopVisits.end() || inventory->Money() > visit->second + 40)) return true;
  }
  return false;
}

std::optional<PlayerAction> SimPlayer::WhenBlocked(Room& here) {
  // Last resort when no map rule offers anything, and also the place where a mining mode already
  // switched on is carried through. It goes from the most useful way out to the least: ladder,
  // drink, digging, and at last passing the turn.
  GameManager& manager = game.Manager();
  PlayerInventory* inventory = Inventory();
  // A ladder turns a hole above into a way up.
  if (inventory && here.HasHoleAbove()) {
    for (size_t i = 0; i < inventory->cards.size(); ++i) {
      if (ConsumableOf(*inventory->cards[i]) == ConsumableType::Ladder) {
        intent = "put up a ladder";
        if (auto action = Offer(ActionNames::USE_CARD, {static_cast<int32_t>(i)})) return action;
      }
    }
  }
  // A drink sends the hero to some hidden room: anywhere is better than a dead end.
  if (inventory) {
    for (size_t i = 0; i < inventory->cards.size(); ++i) {
      if (ConsumableOf(*inventory->cards[i]) == ConsumableType::Alcohol) {
        intent = "drink to get out";
        if (auto action = Offer(ActionNames::USE_CARD, {static_cast<int32_t>(i)})) return action;
      }
    }
  }
  LevelMapModes& modes = game.ui.MapModes();
  if (manager.CanMine()) {
    // Digging takes two decisions: this one switches the mode on, and the next, sent here early by
    // OnMap, taps one of the markers it shows.
    if (!modes.IsMiningOn()) {
      intent = "dig towards the exit";
      if (auto action = Offer(ActionNames::TOGGLE_MINING)) return action;
    } else {
      const Cell exit = manager.CurrentLevel()->ExitCell();
      int32_t best = -1;
      int64_t bestDistance = 0;
      const auto& markers = modes.Markers();
      for (size_t i = 0; i < markers.size(); ++i) {
        if (!markers[i].shown) continue;
        // Steps along both axes added up: a marker at 3,1 with the exit at 5,2 is 2 + 1 = 3 away.
        // The subtraction is done in 64 bits so that extreme coordinates cannot overflow.
        const int64_t distance = std::abs(static_cast<int64_t>(markers[i].location.x) - exit.x) +
                                 std::abs(static_cast<int64_t>(markers[i].location.y) - exit.y);
        if (best < 0 || distance < bestDistance) {
          best = static_cast<int32_t>(i);
          bestDistance = distance;
        }
      }
      if (best >= 0) {
        intent = "dig towards the exit";
        if (auto action = Offer(ActionNames::TAP_MARKER, {best})) return action;
      }
    }
  }
  // Reached with the mode on when there is no marker to tap or its tries are used up, or when
  // mining is no longer possible. Switching it off frees the map for other actions.
  if (modes.IsMiningOn()) {
    if (auto action = Offer(ActionNames::TAP_CANCEL_MARKER)) return action;
  }
  // The position goes into the text so that a hero who is stuck can be located from the intent
  // alone. Passing the turn also clears the tries, so everything refused so far gets a new chance.
  intent = "wait: no way on from " + std::to_string(here.Location().x) + "," + std::to_string(here.Location().y);
  return Offer(ActionNames::SKIP_TURN);
}

// Passes one turn if the hero is below the wanted share of health and not too hungry to wait. With
// 80 maximum health and 0.6 wanted, it keeps resting below 48. Nothing is returned once health
// suffices or hunger is under 25, so the calling rule goes ahead.
std::optional<PlayerAction> SimPlayer::RestBeforeFight(float healthWanted) {
  Player* hero = Hero();
  if (!hero || hero->Health() >= healthWanted * hero->MaxHealth() || hero->Hunger() < 25.0f) return std::nullopt;
  intent = "rest before a fight";
  return Offer(ActionNames::SKIP_TURN);
}

std::optional<PlayerAction> SimPlayer::OnMap() {
  // Handles what can be done on the spot before any walking, then runs the movement rules. The
  // view lives for this one decision, so the routes and the results cached in it cannot outlast
  // the state they were computed from.
  GameManager& manager = game.Manager();
  Room* here = manager.PlayerRoom();
  Level* level = manager.CurrentLevel();
  if (!here || !level) return std::nullopt;
  // First what the hero does where it stands.
  if (game.ui.MapModes().IsMiningOn() || game.ui.MapModes().IsRoomTransform()) {
    if (auto action = WhenBlocked(*here)) return action;
  }
  if (auto action = LearnSkills()) return action;
  if (auto action = UseCards()) return action;
  if (auto action = EquipBetter()) return action;
  MapView view(*Hero(), *here, *level);
  view.overstayed = manager.TurnNumber() - floorArrivalTurn > FLOOR_TURN_BUDGET;
  view.hungry = Hero()->Hunger() < 25.0f;
  if (auto action = UseRoomItems(*here, view.overstayed)) return action;

  // Then where to go: the rules in order, the first that offers an action wins.
  view.routes = Reachable(*here, false);
  // Means that a way to the exit exists without passing an enemy, not merely that the exit has
  // been seen. An enemy standing in the exit room itself does not count against it, since such
  // rooms are still listed as goals.
  view.exitKnown = view.routes.count(Key(level->ExitCell())) > 0;
  for (Room* room : manager.ValidRoomRevealLocations()) {
    if (!room->IsPlaceholder()) view.revealable.push_back(room);
  }
  // Once the turn budget is spent, exploring goes on only while the exit is out of reach and the
  // hero is not yet hungry.
  view.exploring = !view.overstayed || (!view.exitKnown && !view.hungry);
  using MapRule = std::optional<PlayerAction> (SimPlayer::*)(MapView&);
  // The order is the policy: recover, explore, leave, collect, and only then take risky fights. A
  // rule passes either because it does not apply or because Offer has refused its action, so later
  // rules double as fallbacks for earlier ones, and moving an entry changes both.
  static constexpr MapRule RULES[] = {
      &SimPlayer::GoToBedWhenHurt,
      &SimPlayer::OpenHiddenRoomsWhileExploring,
      &SimPlayer::LeaveTheFloor,
      &SimPlayer::GoWhereItIsWorthIt,
      &SimPlayer::OpenAnyHiddenRoom,
      &SimPlayer::RestBeforeTheLastFights,
      &SimPlayer::FightTheWeakestInTheWay,
      &SimPlayer::FightThroughToTheExit,
      // Asked again for the plan it leaves: what the player tried last is what a report says.
      &SimPlayer::OpenAnyHiddenRoom,
      &SimPlayer::FightThroughToAHiddenRoom,
  };
  for (MapRule rule : RULES) {
    if (auto action = (this->*rule)(view)) return action;
  }
  return WhenBlocked(*here);
}

// Taps just the first room of the route. Nothing is returned if the target is not in the given
// routes, so the target must be looked up in the same map it was found in.
std::optional<PlayerAction> SimPlayer::StepTowards(const std::map<int64_t, Route>& routes, Cell target) {
  auto it = routes.find(Key(target));
  if (it == routes.end()) return std::nullopt;
  const Cell next = it->second.firstStep;
  return Offer(ActionNames::TAP_ROOM, {next.x, next.y});
}

// Badly hurt: no new rooms (they bring new enemies) until a bed or a few quiet turns have helped.
std::optional<PlayerAction> SimPlayer::GoToBedWhenHurt(MapView& view) {
  // Below 40 percent health this rule comes before all others on the map: the nearest bed without
  // an enemy, or else waiting on the spot.
  Player& hero = view.hero;
  if (hero.Health() >= 0.4f * hero.MaxHealth()) return std::nullopt;
  const float minHunger = Settings::MIN_SLEEP_HUNGER + Settings::HUNGER_CONSUMED_PER_REST + 5.0f;
  int32_t nearest = -1;
  Cell bed = Cell::None;
  for (const auto& [key, route] : view.routes) {
    // A hero without enough food for a rest skips every bed, since it could not be used on
    // arrival.
    if (!route.room || route.room == &view.here || route.room->HasEnemy() || hero.Hunger() <= minHunger) continue;
    for (const auto& entry : route.room->Items()) {
      if (dynamic_cast<const BedItem*>(entry.item.get()) && (nearest < 0 || route.distance < nearest)) {
        nearest = route.distance;
        bed = route.room->Location();
      }
    }
  }
  if (bed != Cell::None) {
    intent = "go to bed";
    if (auto action = StepTowards(view.routes, bed)) return action;
  }
  // Health is already under 0.4 here, so the 0.6 asked for is not what ends the wait; being too
  // hungry is, and the later rules then take over.
  return RestBeforeFight(0.6f);
}

// Hidden rooms worth opening, nearest first: next to the hero they are opened at once.
std::optional<PlayerAction> SimPlayer::OpenHiddenRoomsWhileExploring(MapView& view) {
  // Holds back only when exploring is over and a way to the exit is open; without such a way, even
  // a hungry hero who has overstayed keeps opening rooms.
  if (!view.exploring && view.exitKnown) return std::nullopt;
  return OpenAnyHiddenRoom(view);
}

std::optional<PlayerAction> SimPlayer::OpenAnyHiddenRoom(MapView& view) {
  // Rooms are taken in the order the game manager lists them; one that has used up its tries gives
  // way to the next.
  for (Room* room : view.revealable) {
    intent = "open a hidden room";
    if (auto action = Offer(ActionNames::TAP_ROOM, {room->Location().x, room->Location().y})) return action;
  }
  return std::nullopt;
}

const SimPlayer::Destination& SimPlayer::WorthGoingTo(MapView& view) {
  // Computed once per decision and kept in the view. LeaveTheFloor and GoWhereItIsWorthIt both ask
  // for it and have to act on the same answer: the first leaves when there is no destination, the
  // second walks to it.
  if (view.destination) return *view.destination;
  Destination best;
  // Keeps the nearest candidate. At equal distance the first one stays, so a room that has both
  // something to use and a hidden neighbour is recorded for its contents.
  auto consider = [&best](Cell cell, int32_t distance, const char* why) {
    if (best.cell == Cell::None || distance < best.distance) best = {cell, distance, why};
  };
  const Cell exitCell = view.level.ExitCell();
  for (const auto& [key, route] : view.routes) {
    Room* room = route.room;
    if (!room || room == &view.here) continue;
    if (room->HasEnemy()) {
      // A prison fills up again, so clearing it is never worth the blood; other fights are taken fresh.
      const bool worthIt = room->Type() != RoomType::Prison && view.hero.Health() >= 0.6f * view.hero.MaxHealth() &&
                           room->RoomEnemy() && CanWin(*room->RoomEnemy());
      // A hero who has overstayed takes on the enemy in the exit room whatever the odds.
      if (worthIt || (view.overstayed && room->Location() == exitCell))
        consider(room->Location(), route.distance, "fight");
      // A room with an enemy is judged as a fight alone; its contents count once the enemy is
      // gone.
      continue;
    }
    if (!view.overstayed || view.hungry) {
      if (WantsRoom(*room)) consider(room->Location(), route.distance, "use what is there");
    }
    if (view.exploring) {
      // Hidden rooms are not part of the routes, so the goal is the known room beside one, from
      // which it may then be opened.
      for (Room* next : room->GetConnectedRooms(true, false, false)) {
        if (next && next->Type() == RoomType::Unknown && !next->IsPlaceholder()) {
          consider(room->Location(), route.distance, "reach a hidden room");
          break;
        }
      }
    }
  }
  // Stored even if nothing was found, with cell None, so the search is not repeated.
  view.destination = best;
  return *view.destination;
}

// Leaving: everything on this floor that is worth it has been seen, or time is up.
std::optional<PlayerAction> SimPlayer::LeaveTheFloor(MapView& view) {
  // As long as something is worth going to, this rule passes and GoWhereItIsWorthIt takes over;
  // overstaying overrides that.
  if (WorthGoingTo(view).cell != Cell::None && !view.overstayed) return std::nullopt;
  Room& here = view.here;
  const Cell exitCell = view.level.ExitCell();
  if (here.Location() == exitCell || here.isExitRoom) {
    // Packs one card per decision, so the door is not tapped until nothing more fits or the
    // packing is refused.
    if (auto action = FillBackpack()) return action;
    for (size_t i = 0; i < here.Items().size(); ++i) {
      auto* door = dynamic_cast<DoorItem*>(here.Items()[i].item.get());
      if (door && door->IsNextLevelDoor()) {
        intent = "take the exit";
        const Cell cell = here.Location();
        if (auto action = Offer(ActionNames::TAP_ITEM, {cell.x, cell.y, static_cast<int32_t>(i)})) return action;
      }
    }
  }
  if (!view.exitKnown) return std::nullopt;
  intent = "walk to the exit";
  return StepTowards(view.routes, exitCell);
}

// The nearest room that is worth going to: things to use, a fight the hero wins, a hidden neighbour.
std::optional<PlayerAction> SimPlayer::GoWhereItIsWorthIt(MapView& view) {
  const Destination& best = WorthGoingTo(view);
  if (best.cell == Cell::None) return std::nullopt;
  // The reason text doubles as a marker here: it has to match the word that WorthGoingTo passes
  // for fights, so both must be changed together.
  if (std::string_view(best.why) == "fight") {
    // Fights chosen for their odds already require 60 percent health, so this rest matters for the
    // exit room, which may be chosen in worse shape.
    if (auto action = RestBeforeFight(0.6f)) return action;
  }
  intent = best.why;
  return StepTowards(view.routes, best.cell);
}

// Nothing peaceful is left: the hidden rooms in reach have been tried; the fights come rested if food allows.
std::optional<PlayerAction> SimPlayer::RestBeforeTheLastFights(MapView& /*view*/) {
  // Asks for 80 percent rather than 60, because the fights that follow are the ones CanWin did not
  // approve.
  return RestBeforeFight(0.8f);
}

// The least dangerous of the enemies in the way goes first.
std::optional<PlayerAction> SimPlayer::FightTheWeakestInTheWay(MapView& view) {
  // Looks for the highest odds among enemies that can be reached without passing another one. It
  // takes no account of whether the fight is likely to be won, since the peaceful choices have
  // already been tried.
  Room* easiest = nullptr;
  for (const auto& [key, route] : view.routes) {
    if (route.room && route.room != &view.here && route.room->RoomEnemy() && route.room->HasEnemy() &&
        (!easiest || Odds(*route.room->RoomEnemy()) > Odds(*easiest->RoomEnemy()))) {
      easiest = route.room;
    }
  }
  if (!easiest) return std::nullopt;
  intent = "fight the weakest enemy in the way";
  return StepTowards(view.routes, easiest->Location());
}

const std::map<int64_t, SimPlayer::Route>& SimPlayer::ThroughEnemies(MapView& view) {
  // The second search, with enemies no longer ending a way, is run only when a rule asks for it,
  // then shared by the two rules that fight their way through.
  if (!view.throughEnemies) view.throughEnemies = Reachable(view.here, true);
  return *view.throughEnemies;
}

std::optional<PlayerAction> SimPlayer::FightThroughToTheExit(MapView& view) {
  const auto& routes = ThroughEnemies(view);
  const Cell exitCell = view.level.ExitCell();
  // Even with fighting there may be no known way to the exit, and then the next rule has its turn.
  if (!routes.count(Key(exitCell))) return std::nullopt;
  intent = "fight through to the exit";
  return StepTowards(routes, exitCell);
}

std::optional<PlayerAction> SimPlayer::FightThroughToAHiddenRoom(MapView& view) {
  const auto& routes = ThroughEnemies(view);
  // Goes through the rooms in the order of their keys, not by distance. If the first step towards
  // one is refused, the next room with a hidden neighbour is tried, which may lead off in another
  // direction.
  for (const auto& [key, route] : routes) {
    if (route.distance == 0 || !route.room) continue;
    for (Room* next : route.room->GetConnectedRooms(true, false, false)) {
      if (next && next->Type() == RoomType::Unknown && !next->IsPlaceholder()) {
        intent = "fight through to a hidden room";
        if (auto action = StepTowards(routes, route.room->Location())) return action;
      }
    }
  }
  return std::nullopt;
}

}  // namespace cryptmoor::sim
