#pragma once
// One thing the player did, by name, with its plain arguments: a room's cell, an item's or a card's index,
// a button's id, typed text. Plain data, so a recording can be written to a file and played back.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace cryptmoor {

struct PlayerAction {
  std::string name;
  std::vector<int32_t> numbers;
  std::string text;

  PlayerAction() = default;
  explicit PlayerAction(std::string name, std::vector<int32_t> numbers = {}, std::string text = {})
      : name(std::move(name)), numbers(std::move(numbers)), text(std::move(text)) {}

  int32_t Number(size_t index, int32_t fallback = 0) const {
    return index < numbers.size() ? numbers[index] : fallback;
  }

  friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

// Where a card named by an action sits: the index is into that list, or the equipment slot 0..5 (weapon,
// armour, ring, ring, backpack, utility).
enum class CardPlace : int32_t { List = 0, Equipment = 1, Backpack = 2, Shop = 3 };

// The names the game registers; the simulated player, tests and the interface use these.
struct ActionNames {
  static constexpr const char* TAP_ROOM = "TapRoom";                       // x, y
  static constexpr const char* TAP_ITEM = "TapItem";                       // x, y, item index
  static constexpr const char* TAP_CHARACTER = "TapCharacter";             // x, y
  static constexpr const char* PRESS_BUTTON = "PressButton";               // text: button id
  static constexpr const char* PRESS_DIALOG_BUTTON = "PressDialogButton";  // button index
  static constexpr const char* PICK_CARD = "PickCard";                     // card index
  static constexpr const char* CHOOSE_TARGET = "ChooseTarget";             // TargetType
  static constexpr const char* TYPE_TEXT = "TypeText";  // text: what was typed into the focused field
  static constexpr const char* SKIP_TURN = "SkipTurn";
  static constexpr const char* PICK_ROULETTE_ROOM = "PickRouletteRoom";  // RoomType
  static constexpr const char* SPIN_ROULETTE = "SpinRoulette";
  static constexpr const char* TOGGLE_SPECIAL_ROLL = "ToggleSpecialRoll";  // 1 on, 0 off
  static constexpr const char* USE_ROOM_CARD = "UseRoomCard";              // RoomType
  // The description panel's button: asks before the card of the panel's type is played.
  static constexpr const char* OFFER_ROOM_CARD = "OfferRoomCard";
  static constexpr const char* ROULETTE_BACK = "RouletteBack";
  static constexpr const char* DISMISS_SLIDE = "DismissSlide";
  static constexpr const char* BATTLE_SKILL = "BattleSkill";  // SkillType
  static constexpr const char* TOGGLE_MINING = "ToggleMining";
  static constexpr const char* TAP_MARKER = "TapMarker";  // marker index
  static constexpr const char* TAP_CANCEL_MARKER = "TapCancelMarker";
  static constexpr const char* FLOOR_END_PROCEED = "FloorEndProceed";
  static constexpr const char* FLOOR_END_BACK = "FloorEndBack";
  // Cards are named by their index in the inventory list (unsorted), the backpack or the shop's stock.
  static constexpr const char* USE_CARD = "UseCard";             // card index
  static constexpr const char* PLAY_ROOM_CARD = "PlayRoomCard";  // card index, x, y
  static constexpr const char* EQUIP_CARD = "EquipCard";         // card index
  static constexpr const char* UNEQUIP_CARD = "UnequipCard";     // equipment slot 0..5
  static constexpr const char* TO_BACKPACK = "ToBackpack";       // card index
  static constexpr const char* FROM_BACKPACK = "FromBackpack";   // backpack index
  static constexpr const char* ALL_TO_BACKPACK = "AllToBackpack";
  static constexpr const char* ALL_TO_INVENTORY = "AllToInventory";
  static constexpr const char* RECYCLE_CARD = "RecycleCard";  // card index, CardPlace (List or Equipment)
  static constexpr const char* CARD_INFO = "CardInfo";        // card index, CardPlace (List or Backpack)
  static constexpr const char* SHOP_BUY = "ShopBuy";          // stock index
  static constexpr const char* SHOP_SELL = "ShopSell";        // card index
  static constexpr const char* CLOSE_SHOP = "CloseShop";
  static constexpr const char* LEARN_SKILL = "LearnSkill";  // SkillType
  static constexpr const char* SAVE_AND_QUIT = "SaveAndQuit";
  // The end-of-run popup's buttons: a new run with the same hero (not after a daily challenge), the menu.
  static constexpr const char* RUN_END_TRY_AGAIN = "RunEndTryAgain";
  static constexpr const char* RUN_END_EXIT = "RunEndExit";
  // The main menu's: a new ordinary run (text: hero template; difficulty, then 1 and a seed for a chosen
  // dungeon) and continuing the saved one.
  static constexpr const char* START_NEW_GAME = "StartNewGame";
  static constexpr const char* CONTINUE_GAME = "ContinueGame";
};

void to_json(nlohmann::json& json, const PlayerAction& action);
void from_json(const nlohmann::json& json, PlayerAction& action);

}  // namespace cryptmoor
