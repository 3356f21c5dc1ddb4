#include "core/TermKeys.h"

#include "core/EnumNames.h"

#include <algorithm>
#include <set>

namespace cryptmoor {

std::string TermKeys::RoomTypeName(RoomType type) {
  return EnumUpperName(type);
}

std::string TermKeys::RoomTypeDescription(RoomType type) {
  return "ROOM_DESCRIPTION_" + EnumUpperName(type);
}

std::string TermKeys::StatName(StatType type, bool shortName) {
  return EnumUpperName(type) + (shortName ? "_SHORT" : "");
}

std::string TermKeys::EquipmentLabel(EquipmentType type) {
  return "CARD_LABEL_" + EnumUpperName(type);
}

std::string TermKeys::DifficultyLabel(Difficulty difficulty) {
  return EnumUpperName(difficulty) + "_DIFFICULTY";
}

std::string TermKeys::DifficultyDescription(Difficulty difficulty) {
  return DifficultyLabel(difficulty) + "_DESCRIPTION";
}

std::string TermKeys::TutorialSlideNumberKey(ScreenType screen) {
  return "TUTORIAL_SLIDE_NUMBER_" + EnumUpperName(screen);
}

std::string TermKeys::StatisticKey(CardType type) {
  return std::string(EnumName(type));
}

std::string TermKeys::StatisticKey(EquipmentType type) {
  return std::string(EnumName(type));
}

std::string TermKeys::ToUpper(std::string text) {
  // Ids are ASCII; anything else passes through untouched.
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string TermKeys::SettingCaption(const std::string& key) {
  return "SETTINGS_" + ToUpper(key);
}

std::string TermKeys::AchievementTitle(const std::string& localId) {
  return "ACHIEVEMENT_" + ToUpper(localId);
}

std::string TermKeys::AchievementDescription(const std::string& localId) {
  return "ACHIEVEMENT_DESCR_" + ToUpper(localId);
}

std::string TermKeys::ItemName(const std::string& templateName) {
  return "ITEM_NAME_" + ToUpper(templateName);
}

std::string TermKeys::ItemDescription(const std::string& templateName) {
  return "ITEM_DESCRIPTION_" + ToUpper(templateName);
}

std::string TermKeys::NoteKey(int number) {
  return "MESSAGE_NOTE_" + std::to_string(number);
}

namespace {

// Fixed keys, grouped by where the player meets them.
constexpr std::string_view FIXED_TERMS[] = {
    // console lines
    "CONSOLE_MESSAGE_INTRO",
    "CONSOLE_MESSAGE_WAIT",
    "CONSOLE_MESSAGE_FLOOR_UP",
    "CONSOLE_MESSAGE_FLOOR_DOWN",
    "CONSOLE_MESSAGE_ROOM_REVEALED",
    "CONSOLE_MESSAGE_RECYCLE_INVENTORY",
    "CONSOLE_MESSAGE_RECYCLED_CARD",
    "CONSOLE_MESSAGE_FOUND_GOLD",
    "CONSOLE_MESSAGE_DEFEATED_ENEMY",
    "CONSOLE_MESSAGE_ENEMY_IS_KILLED_BY_CHAPEL",
    "CONSOLE_MESSAGE_LEVEL_UP",
    "CONSOLE_MESSAGE_RECEIVED_SKILL_POINT",
    "CONSOLE_MESSAGE_LEARNED_SKILL",
    "CONSOLE_MESSAGE_RESURECTION",
    "CONSOLE_MESSAGE_GAME_OVER",
    "CONSOLE_MESSAGE_STARVATION",
    "CONSOLE_MESSAGE_BLEEDING",
    "CONSOLE_MESSAGE_HIT_BY_TRAP",
    "CONSOLE_MESSAGE_EVADED_TRAP",
    "CONSOLE_MESSAGE_ITEM_BROKEN",
    "CONSOLE_MESSAGE_PLANT_NOT_GROWN",
    "CONSOLE_MESSAGE_PLANT_HARVESTED",
    "CONSOLE_MESSAGE_CHARACTER_USED_ITEM",
    "CONSOLE_MESSAGE_PLACED_TORCH",
    "CONSOLE_MESSAGE_PLACED_SEED",
    "CONSOLE_MESSAGE_CANT_PLACE_ITEM",
    "CONSOLE_MESSAGE_NO_SOIL",
    "CONSOLE_MESSAGE_NOT_ENOUGH_LIGHT",
    "CONSOLE_MESSAGE_PLACED_LADDER",
    "CONSOLE_MESSAGE_CANT_PLACE_LADDER",
    "CONSOLE_MESSAGE_BATTLE_STARTED",
    "CONSOLE_MESSAGE_START_TURN",
    "CONSOLE_MESSAGE_SKIP_TURN",
    "CONSOLE_MESSAGE_SUCCESS_CRIT",
    // floating battle words
    "CRIT",
    "MISS",
    "FAIL",
    "TURN_SKIPPED",
    // skill buttons and the skill tree
    "SKILL_CAPTION_ENEMY_IS_UNDEAD",
    "SKILL_CAPTION_NO_ROOM_BEHIND_ENEMY",
    "SKILL_CAPTION_TARGET_ROOM_HAS_ENEMY",
    "SKILL_CAPTION_TARGET_ROOM_IS_UNKNOWN",
    "LABEL_SKILLS_POPUP",
    "LEARN",
    "LABEL_POINTS",
    "SKILL_SELECT_SKILL",
    "SKILL_GENERAL_DESCRIPTION",
    "SKILL_ACTIVE",
    "SKILL_PASSIVE",
    "SKILL_AFFECTED_BY_EVASION",
    "SKILL_AFFECTED_BY_WEAPON",
    "SKILL_POINT_SHORT",
    "CHANCE",
    "COOLDOWN",
    "LEVEL",
    "SKILL_UNLOCK_PARENT",
    "SKILL_NOT_ENOUGH_POINTS",
    // dialogs and messages
    "TITLE_MODAL_DIALOG",
    "CONTINUE",
    "SKIP",
    "YES",
    "NO",
    "CANCEL",
    "MESSAGE_FOUND",
    "MESSAGE_FOUND_NOTE",
    "CARDS",
    "GOLD",
    "QUOTED_NOTE",
    "DECIMAL_SEPARATOR",
    "MESSAGE_LEVEL_UP",
    "MESSAGE_GOOD_SLEEP",
    "MESSAGE_GOOD_SLEEP_AND_HEAL",
    "MESSAGE_BAD_SLEEP",
    "MESSAGE_SLEEP",
    "MESSAGE_TOO_HUNGRY_TO_SLEEP",
    "MESSAGE_DO_NOT_WANT_TO_SLEEP",
    "REST",
    "REST_AND_HEAL",
    "MESSAGE_USE_CARD",
    "MESSAGE_SELL_CARDS",
    "MESSAGE_SAVE_EXISTS",
    "MESSAGE_GAME_OVER",
    "MESSAGE_VICTORY",
    "YOUR_RESULT_IS",
    // "ASK_FOR_REVIEW" is the review prompt's preference key and its text alike
    "SLIDE_WAKE_UP",
    "ASK_FOR_REVIEW",
    "ASK_LATER",
    "NEVER_ASK_AGAIN",
    "RATE_GAME",
    // roulette
    "SELECT_ROOM",
    "MESSAGE_SELECT_ROLLED_ROOM",
    "LABEL_SPECIAL_ROLL",
    "REVEAL",
    // inventory and cards
    "LABEL_INVENTORY_POPUP",
    "INVENTORY_BUY_CARD",
    "INVENTORY_CARD_INFO",
    "INVENTORY_EQUIP_CARD",
    "INVENTORY_FILTER_ALL",
    "INVENTORY_FILTER_CARDS",
    "INVENTORY_FILTER_EQUIP",
    "INVENTORY_FILTER_ITEMS",
    "INVENTORY_NO_CARDS",
    "INVENTORY_NO_CARD_SELECTED",
    "INVENTORY_NO_EQUIPMENT",
    "INVENTORY_RECYCLE_CARD",
    "INVENTORY_SELL_CARD",
    "INVENTORY_UNEQUIP_CARD",
    "INVENTORY_USE_CARD",
    "ALL_TO_BACKPACK",
    "ALL_TO_INVENTORY",
    "TO_BACKPACK",
    "TO_INVENTORY",
    "CARD_ROOM_TYPE",
    "CARD_CONSUMABLE_TYPE",
    "SHOP_BEST_OFFER",
    // screens
    "PLAY",
    "TITLE_TAGLINE",
    "OPTIONS",
    "QUIT",
    "SAVE_AND_QUIT",
    "LABEL_GAME_MENU",
    "BACK",
    "START",
    "PROCEED",
    "EXIT",
    "DIFFICULTY",
    "ENDLEVEL_TITLE",
    "ENDLEVEL_DESCRIPTION",
    "FLOOR",
    "EXPERIENCE",
    "HUNGER",
    // daily challenge and sign-in
    "DAILY_CHALLENGE",
    "DESCRIPTION_DAILY_CHALLENGE",
    "GLOBAL_TOP",
    "DAILY_TOP",
    "LOGIN",
    "SIGNUP",
    "NICKNAME",
    "PASSWORD",
    "PASSWORD_VERIFY",
    "MESSAGE_LOGIN_WELCOME",
    "MESSAGE_NICKNAME_TOO_SHORT",
    "MESSAGE_PASSWORD_DOESNOT_MATCH",
    "MESSAGE_PASSWORD_TOO_SHORT",
    "MESSAGE_DISABLE_GOOGLE_PLAY_GAMES",
    "FAILED_TO_CONNECT_TO_GOOGLE_PLAY_GAMES",
    // the end of a run, the hall of fame and the achievements
    "HIGH_SCORES",
    "HIGH_SCORES_DAMAGED",
    "HIGH_SCORES_EMPTY",
    "HIGH_SCORES_DATE",
    "HIGH_SCORES_SEED",
    "HIGH_SCORES_DAILY",
    "VIEW",
    "TRY_AGAIN",
    "ACHIEVEMENTS",
    "NEW_ACHIEVEMENT",
    "STATS_TAB_SUMMARY",
    "STATS_TAB_CHARACTER",
    "STATS_TAB_SURVIVAL",
    "STATS_TAB_BATTLE",
    "STATS_TAB_ROULETTE",
    "STATS_RESULT",
    "STATS_TURNS",
    "STATS_FINAL_VALUE",
    "STATS_MAX_FLOOR",
    "STATS_SCORE",
    "STATS_HERO",
    "STATS_VALUE_PER_FLOOR",
    "STATS_HERO_VALUE_PER_FLOOR",
    "STATS_TURNS_TIRED",
    "STATS_TURNS_STARVING",
    "STATS_ROOMS_MINED",
    "STATS_TIMES_DESCENDED",
    "STATS_BEDS",
    "STATS_PLANTS",
    "STATS_FOOD",
    "STATS_SKILL_POINTS",
    "STATS_VALUE_COLLECTED",
    "STATS_ITEMS_VALUE",
    "STATS_GOLD_ENEMIES",
    "STATS_GOLD_CHESTS",
    "STATS_GOLD_SPENT",
    "STATS_SPENT_EQUIPMENT",
    "STATS_SPENT_CONSUMABLE",
    "STATS_SPENT_ROOM",
    "STATS_ATTACKS",
    "STATS_HIT_RATE",
    "STATS_AVERAGE_DAMAGE",
    "STATS_ENEMIES_KILLED",
    "STATS_KILLED_IN_BATTLE",
    "STATS_KILLED_BY_CHAPEL",
    "STATS_AVOIDED_BATTLES",
    "STATS_RETREATS",
    "STATS_ROARS",
    "STATS_FAVOURITE_WEAPON",
    "STATS_FAVOURITE_ARMOR",
    "STATS_DESIRED_PICKS",
    "STATS_ROLLS",
    "STATS_EXPECTED_ROLLS",
    "STATS_CARD_REVEALS",
    "STATS_REVEALED_ROOMS",
    "STATS_DESIRED_ROLLS",
    "STATS_NOTHING",
    // the bleeding status is named directly where spikes cut
    "STATUS_NAME_BLEEDING",
    // the drawn interface: menus, placeholders, the level's buttons and the run's own questions
    "HIGH_SCORES",
    "CREDITS",
    "NEW_GAME",
    "PREVIOUS",
    "NEXT",
    "CLICK_TO_CONTINUE",
    "COMING_SOON",
    "ROULETTE",
    "BATTLE",
    "GAME_OVER",
    "TURN",
    "SKIP_TURN",
    "CLOSE",
    // the level screen's heads-up display and the character sheet
    "HEALTH",
    "HUD_HEALTH_HINT",
    "HUD_HUNGER_HINT",
    "HUD_EXPERIENCE_HINT",
    "HUD_LEVEL_HINT",
    "HUD_SKILL_POINTS",
    "HUD_SKILL_POINTS_HINT",
    "HUD_FLOOR_HINT",
    "HUD_TURN_HINT",
    "HUD_INVENTORY",
    "HUD_INVENTORY_HINT",
    "HUD_CHARACTER",
    "HUD_CHARACTER_HINT",
    "HUD_MINING",
    "HUD_MINING_HINT",
    "HUD_SKIP_TURN_HINT",
    "HUD_MENU_HINT",
    "HUD_SKILLS_HINT",
    "HUD_STATS_STATUSES",
    "HUD_STATS_SKILLS",
    "STATUS_PERMANENT",
    "STATUS_TURNS_LEFT",
    "MESSAGE_SAVE_FAILED",
    "RETRY",
    "QUIT_WITHOUT_SAVING",
    "MESSAGE_SAVE_UNREADABLE",
    // the map's card bars, markers and room panel
    "ROOM_BAR_USE_HINT",
    "ROOM_BAR_REVEAL_HINT",
    "MARKER_MINE",
    "MARKER_MINE_DESCRIPTION",
    "MARKER_CANCEL_DESCRIPTION",
    "ROOM_INFO_OUT_OF_REACH",
    "ROOM_INFO_WHEEL",
    "ROOM_INFO_LIKELIEST",
    "ROOM_INFO_ROOM_CARD",
    "ROOM_INFO_HERO_HERE",
    "ROOM_INFO_ENEMY",
    "PASSAGE_LOCKED",
    "PASSAGE_LOCKED_DESCRIPTION",
    "PASSAGE_BLOCK",
    "PASSAGE_BLOCK_DESCRIPTION",
    "PASSAGE_ONE_WAY",
    "PASSAGE_ONE_WAY_DESCRIPTION",
    // the wheel's screen
    "SPIN",
    "TOOLTIP_SPIN",
    "TOOLTIP_ROULETTE_LUCK",
    "TOOLTIP_SPECIAL_ROLL",
    "TOOLTIP_SPECIAL_ROLL_EMPTY",
    "TOOLTIP_WHEEL_BUSY",
    "TOOLTIP_SECOND_CHANCE_PENDING",
    "TOOLTIP_ROOM_CHANCE",
    "LABEL_ROOM_CARDS",
    "TOOLTIP_ROOM_CARDS",
    "TOOLTIP_ROOM_NOT_ON_WHEEL",
    // the battle screen
    "BATTLE_ITEMS",
    "TOOLTIP_BATTLE_ITEMS",
    "TOOLTIP_BATTLE_ITEM_USED",
    "TOOLTIP_BATTLE_TARGET",
    "BATTLE_YOUR_TURN",
    "BATTLE_ENEMY_TURN",
    "HEAD",
    "BODY",
    "LEGS",
};

constexpr std::string_view PREFIXES[] = {
    "CARD_TITLE_",           "CARD_DESCRIPTION_",  "CARD_LABEL_",        "STATUS_NAME_",
    "STATUS_DESCRIPTION_",   "SKILL_NAME_",        "SKILL_DESCRIPTION_", "CONSOLE_MESSAGE_SUCCESS_",
    "CONSOLE_MESSAGE_FAIL_", "DESCRIPTION_",       "ROOM_DESCRIPTION_",  "ITEM_NAME_",
    "ITEM_DESCRIPTION_",     "TUTORIAL_SLIDE_",    "MESSAGE_NOTE_",      "SETTINGS_",
    "ACHIEVEMENT_",          "ACHIEVEMENT_DESCR_",
};

constexpr std::string_view NOT_TERMS[] = {
    // preference keys and their prefixes
    "LANGUAGE",
    "HERO_INDEX",
    "IS_LOGGED_IN",
    "PLAYING_TIME_WITHOUT_REVIEW",
    "ACHIEVEMENT",
    "TUTORIAL_SLIDE_NUMBER_",
    "TUTORIAL_COMPLETE_",
    "TUTORIAL_ACTIONS_NUMBER_",
    "WINDOW_WIDTH",
    "WINDOW_HEIGHT",
    "WINDOW_X",
    "WINDOW_Y",
    "WINDOW_FULL_SCREEN",
    // environment variables (the game's own all start with CRYPTMOOR_, see IsRegistered)
    "HOME",
    "LANG",
    "LC_ALL",
    "LC_MESSAGES",
    "XDG_DATA_HOME",
    "XDG_CONFIG_HOME",
    // locale names, SQL, HTTP methods, command-line placeholders, channel names, the game's own name in the logo
    "POSIX",
    "POST",
    "COMMIT",
    "ROLLBACK",
    "FILE",
    "DIR",
    "URL",
    "CODE",
    "SFX",
    "CRYPTMOOR",
    // key names (SFML's spelling) in the key table
    "F10",
    "F11",
    "F12",
    "F13",
    "F14",
    "F15",
    // the sample save's console lines carry keys of their own
    "CONSOLE_MESSAGE_GOLD_FOUND",
    "CONSOLE_MESSAGE_DAMAGE",
};

// The arguments the code fills in, by key: what {0}, {1}, … stand for. A text must use every one of them,
// and none beyond.
struct TermArguments {
  std::string_view key;
  int count;
};

constexpr TermArguments ARGUMENTS[] = {
    {"ROOM_INFO_LIKELIEST", 1},                        // the likeliest rooms with their shares
    {"ROOM_INFO_ENEMY", 1},                            // who is in the room
    {"CONSOLE_MESSAGE_FLOOR_UP", 1},                   // the new floor's number
    {"HUD_SKILL_POINTS", 1},                           // unspent skill points
    {"STATUS_TURNS_LEFT", 1},                          // turns a status still lasts
    {"TOOLTIP_SPECIAL_ROLL", 1},                       // the luck a lucky roll adds
    {"BATTLE_ENEMY_TURN", 1},                          // the enemy's name
    {"CONSOLE_MESSAGE_FLOOR_DOWN", 1},                 // the new floor's number
    {"CONSOLE_MESSAGE_ROOM_REVEALED", 2},              // room type, experience gained
    {"CONSOLE_MESSAGE_RECYCLE_INVENTORY", 1},          // gold received
    {"CONSOLE_MESSAGE_RECYCLED_CARD", 2},              // card title, gold received
    {"CONSOLE_MESSAGE_FOUND_GOLD", 1},                 // gold
    {"CONSOLE_MESSAGE_DEFEATED_ENEMY", 3},             // enemy, experience, gold
    {"CONSOLE_MESSAGE_ENEMY_IS_KILLED_BY_CHAPEL", 2},  // enemy, experience
    {"CONSOLE_MESSAGE_LEVEL_UP", 1},                   // the new level
    {"CONSOLE_MESSAGE_LEARNED_SKILL", 2},              // skill name in lower case, its new level
    {"CONSOLE_MESSAGE_BLEEDING", 2},                   // who bleeds, damage
    {"CONSOLE_MESSAGE_ITEM_BROKEN", 1},                // card title
    {"CONSOLE_MESSAGE_CHARACTER_USED_ITEM", 2},        // who, card title
    {"CONSOLE_MESSAGE_START_TURN", 1},                 // who moves first
    {"CONSOLE_MESSAGE_SKIP_TURN", 1},                  // who is stunned
    {"CONSOLE_MESSAGE_SUCCESS_CRIT", 3},               // attacker, damage, target
    {"MESSAGE_LEVEL_UP", 2},                           // the new level, the gain ("+1 damage")
    {"CASUAL_DIFFICULTY_DESCRIPTION", 2},              // less food eaten ("25%"), less enemy health ("20%")
    {"YOUR_RESULT_IS", 3},                             // score, place, number of places
    {"MESSAGE_LOGIN_WELCOME", 1},                      // nickname
    {"QUOTED_NOTE", 1},                                // the note
};

template <class E, class F>
void AddForEach(std::vector<std::string>& out, F build) {
  for (const auto& entry : EnumEntries<E>()) out.push_back(build(entry.value));
}

}  // namespace

const std::vector<std::string>& TermKeys::CodeTerms() {
  static const std::vector<std::string> terms = [] {
    std::vector<std::string> out(std::begin(FIXED_TERMS), std::end(FIXED_TERMS));
    AddForEach<RoomType>(out, RoomTypeName);
    AddForEach<RoomType>(out, RoomTypeDescription);
    AddForEach<StatType>(out, [](StatType type) { return StatName(type); });
    AddForEach<StatType>(out, [](StatType type) { return StatName(type, true); });
    AddForEach<EquipmentType>(out, EquipmentLabel);
    AddForEach<Difficulty>(out, DifficultyLabel);
    AddForEach<Difficulty>(out, DifficultyDescription);
    AddForEach<TargetType>(out, [](TargetType type) { return EnumUpperName(type); });
    // A room type and a stat may share an upper name with a fixed term; each key is listed once.
    std::set<std::string> seen;
    std::erase_if(out, [&seen](const std::string& key) { return !seen.insert(key).second; });
    return out;
  }();
  return terms;
}

int TermKeys::ArgumentCount(std::string_view key) {
  for (const auto& entry : ARGUMENTS) {
    if (entry.key == key) return entry.count;
  }
  return 0;
}

int TermKeys::SkillMessageArgumentCount(SkillType type, bool success) {
  // The executor always; attacks add the damage and the target, the other skills the target where the
  // line names both fighters.
  switch (type) {
    case SkillType::Attack: return success ? 3 : 1;
    case SkillType::Retreat: return 1;
    case SkillType::Bleed: return success ? 2 : 1;
    case SkillType::Switch:
    case SkillType::Roar:
    case SkillType::Punch: return 2;
    default: return 0;
  }
}

std::span<const std::string_view> TermKeys::TermPrefixes() {
  return PREFIXES;
}

std::span<const std::string_view> TermKeys::NotTerms() {
  return NOT_TERMS;
}

bool TermKeys::IsRegistered(std::string_view literal) {
  auto in = [literal](auto list) { return std::find(list.begin(), list.end(), literal) != list.end(); };
  if (in(TermPrefixes()) || in(NotTerms())) return true;
  if (literal.starts_with("CRYPTMOOR_")) return true;  // the game's environment variables; no term starts so
  const auto& terms = CodeTerms();
  if (std::find(terms.begin(), terms.end(), literal) != terms.end()) return true;
  // Preference keys of the tutorial's per-screen progress, named in comments and tools.
  for (const auto& screen : EnumEntries<ScreenType>()) {
    if (literal == TutorialSlideNumberKey(screen.value)) return true;
  }
  return false;
}

}  // namespace cryptmoor
