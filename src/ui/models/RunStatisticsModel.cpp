/*
 * Turns a run's recorded statistics into ready texts and bar charts, one builder per tab. The
 * constructor calls the builders in turn; each replaces its own slot of the tab array and fills it
 * through the small helpers at the top, where one term key serves both to find an entry and to
 * fetch its label. No builder reads what another wrote, so their order is free. The summary and
 * character builders also set the public hero fields. `ToJson` needs only the finished tabs.
 */
#include "ui/models/RunStatisticsModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "cards/CardInfo.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/EnumNames.h"
#include "core/GameText.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "core/data/EventsData.h"
#include "online/EventsTracker.h"

namespace cryptmoor {

namespace {

// The braces fill StatFigure in the order its fields are declared. Key, label and value are all
// strings, so a reordering there would compile and mix them up here.
StatFigure Figure(const std::string& key, std::string value) {
  return {key, Utility::LocalizedText(key), std::move(value), true, {}};
}

StatFigure Number(const std::string& key, int64_t value) {
  return Figure(key, std::to_string(value));
}

StatFigure Money(const std::string& key, int64_t value) {
  return Figure(key, GameText().Price(value));
}

StatChart Chart(const std::string& key, DiagramModel diagram) {
  return {key, Utility::LocalizedText(key), std::move(diagram)};
}

StatisticsTab NewTab(const std::string& key) {
  return {key, Utility::LocalizedText(key), {}, {}};
}

// The card id with the most turns; on a tie the one met last.
std::string Favourite(const OrderedMap<std::string, int32_t>& turns) {
  std::string best;
  int32_t most = 0;
  for (const auto& [id, count] : turns) {
    // The `>=` is what gives a tie to the later card: counts of 4, 7 and 7 end with the third
    // entry. An empty map leaves the id empty.
    if (best.empty() || count >= most) {
      best = id;
      most = count;
    }
  }
  return best;
}

// The figure stays in the list even without a card to name, when no turns were counted or the
// content does not know the id. It is then marked as not shown, with empty value and picture, so a
// lookup by key still finds it.
StatFigure FavouriteCard(const std::string& key, const OrderedMap<std::string, int32_t>& turns,
                         const ContentSet& content) {
  const std::string id = Favourite(turns);
  const CardInfo* card = id.empty() ? nullptr : content.FindCard(id);
  StatFigure figure = Figure(key, card ? Utility::LocalizedText(card->TitleLanguageKey()) : std::string());
  figure.shown = card != nullptr;
  figure.picture = card ? card->image : std::string();
  return figure;
}

// Whole-number division drops the remainder: 7 over 2 attacks gives 3. A target that was never
// attacked gives 0 instead of a division by zero.
int32_t PerAttack(int32_t amount, int32_t attacks) {
  return attacks > 0 ? amount / attacks : 0;
}

}  // namespace

// Returns the first match, or null for an unknown key. The pointer leads into `figures` and holds
// only as long as that vector is not changed.
const StatFigure* StatisticsTab::Figure(const std::string& figureKey) const {
  for (const StatFigure& figure : figures) {
    if (figure.key == figureKey) return &figure;
  }
  return nullptr;
}

const StatChart* StatisticsTab::Chart(const std::string& chartKey) const {
  for (const StatChart& chart : charts) {
    if (chart.key == chartKey) return &chart;
  }
  return nullptr;
}

RunStatisticsModel::RunStatisticsModel(const EventsData& data, const ContentSet& content, const Player* hero) {
  BuildSummary(data, content);
  BuildCharacter(hero);
  BuildSurvival(data);
  BuildBattle(data, content);
  BuildRoulette(data, content);
}

void RunStatisticsModel::BuildSummary(const EventsData& data, const ContentSet& content) {
  score = data.finalScore;
  // Victory is read from the score alone: exactly 100 is a win, 99 is shown as game over.
  victory = data.finalScore == 100;
  for (const auto& templ : content.heroTemplates) {
    // Without a template of the run's hero type, the avatar, colour and name keep their defaults.
    // If several match, the last one in the content wins.
    if (templ->heroType != data.heroType) continue;
    heroAvatar = templ->avatarImage;
    heroColor = templ->avatarColor;
    heroName = Utility::LocalizedText(TermKeys::ToUpper(templ->nameLanguageKey));
  }
  // The assignment yields the array's own slot, so `tab` refers to the stored tab and not to the
  // temporary from NewTab.
  StatisticsTab& tab = tabs[Summary] = NewTab("STATS_TAB_SUMMARY");
  tab.figures = {
      Figure("STATS_RESULT", Utility::LocalizedText(victory ? "MESSAGE_VICTORY" : "MESSAGE_GAME_OVER")),
      Figure("DIFFICULTY", Utility::LocalizedText(TermKeys::DifficultyLabel(data.difficulty))),
      Number("STATS_TURNS", data.turnsMade),
      Money("STATS_FINAL_VALUE", EventsTracker::FinalHeroValue(data)),
      // The statistics count the floors reached after the first; a run that ended there reached floor 1.
      Number("STATS_MAX_FLOOR", std::max(data.maxFloorReached, 1)),
      Number("STATS_SCORE", data.finalScore),
  };
}

void RunStatisticsModel::BuildCharacter(const Player* hero) {
  StatisticsTab& tab = tabs[Character] = NewTab("STATS_TAB_CHARACTER");
  // Without a hero the tab keeps its title but has no figures, and the card panel stays as it was
  // constructed.
  if (!hero) return;
  tab.figures = {Figure("STATS_HERO", Utility::LocalizedText(hero->NameLanguageKey())),
                 Number("LEVEL", hero->Level())};
  CardPanelInputs inputs;
  // Const is dropped only to call Inventory(); the result goes straight back into a pointer to
  // const. The source is null if the inventory is missing or not a PlayerInventory.
  inputs.sources.hero = dynamic_cast<const PlayerInventory*>(const_cast<Player*>(hero)->Inventory());
  inputs.sources.capacity = hero->Capacity();
  heroCards.Refresh(inputs);
}

void RunStatisticsModel::BuildSurvival(const EventsData& data) {
  StatisticsTab& tab = tabs[Survival] = NewTab("STATS_TAB_SURVIVAL");
  tab.charts = {Chart("STATS_VALUE_PER_FLOOR", DiagramModel::PerFloor(data.valueGatheredPerLevel)),
                Chart("STATS_HERO_VALUE_PER_FLOOR", DiagramModel::PerFloor(data.heroValuePerLevel))};
  // A card type with no entry in the map counts as 0 spent, so the three shop figures below always
  // have a value.
  auto spentOn = [&data](CardType type) {
    const int32_t* spent = data.goldSpentInShopPerItemType.Find(TermKeys::StatisticKey(type));
    return spent ? *spent : 0;
  };
  tab.figures = {
      Number("STATS_TURNS", data.turnsMade),
      Number("STATS_TURNS_TIRED", data.turnsMadeTired),
      Number("STATS_TURNS_STARVING", data.turnsMadeStarving),
      Number("STATS_ROOMS_MINED", data.roomsMined),
      Number("STATS_TIMES_DESCENDED", data.timesDescended),
      Number("STATS_BEDS", data.hadRestNum),
      Number("STATS_PLANTS", data.plantsGathered),
      Number("STATS_FOOD", data.foodConsumed),
      Number("STATS_SKILL_POINTS", data.gainedSP),
      Money("STATS_VALUE_COLLECTED", EventsTracker::TotalPickedValue(data)),
      Money("STATS_ITEMS_VALUE", data.totalPickedItemsValue),
      Money("STATS_GOLD_ENEMIES", data.goldFromEnemies),
      Money("STATS_GOLD_CHESTS", data.goldFromChests),
      Money("STATS_GOLD_SPENT", EventsTracker::GoldSpentInShop(data)),
      Money("STATS_SPENT_EQUIPMENT", spentOn(CardType::Equipment)),
      Money("STATS_SPENT_CONSUMABLE", spentOn(CardType::Consumable)),
      Money("STATS_SPENT_ROOM", spentOn(CardType::Room)),
  };
}

void RunStatisticsModel::BuildBattle(const EventsData& data, const ContentSet& content) {
  StatisticsTab& tab = tabs[Battle] = NewTab("STATS_TAB_BATTLE");
  std::vector<std::string> columns;
  std::vector<int32_t> attacks, hitRate, damage;
  // The enum's value is the index into the statistics arrays, while the order of this list sets
  // the order of the columns. Names and the three value lists grow together, so each position
  // means the same target in all of them.
  for (TargetType target : {TargetType::Head, TargetType::Body, TargetType::Legs}) {
    const auto i = static_cast<size_t>(target);
    columns.push_back(Utility::LocalizedText(EnumUpperName(target)));
    attacks.push_back(data.totalAttacks[i]);
    // Multiplying by 100 before the whole-number division keeps the percentage: 3 hits in 7
    // attacks give 300 / 7 = 42, while dividing first would give 0.
    hitRate.push_back(PerAttack(data.succesfullHits[i] * 100, data.totalAttacks[i]));
    // The divisor is the attacks, misses included: 30 damage from 5 attacks with 3 hits shows 6,
    // not 10.
    damage.push_back(PerAttack(data.hitsDamage[i], data.totalAttacks[i]));
  }
  tab.charts = {Chart("STATS_ATTACKS", DiagramModel::Columns(attacks, columns, "")),
                Chart("STATS_HIT_RATE", DiagramModel::Columns(hitRate, columns, "%")),
                Chart("STATS_AVERAGE_DAMAGE", DiagramModel::Columns(damage, columns, ""))};
  tab.figures = {
      Number("STATS_ENEMIES_KILLED", EventsTracker::EnemiesKilledTotal(data)),
      Number("STATS_KILLED_IN_BATTLE", data.enemiesKilledInBattle),
      Number("STATS_KILLED_BY_CHAPEL", data.enemiesKilledByChapel),
      Number("STATS_AVOIDED_BATTLES", EventsTracker::AvoidedBattles(data)),
      Number("STATS_RETREATS", data.retreatFromBattleNum),
      Number("STATS_ROARS", data.roarsOnEnemyNum),
      FavouriteCard("STATS_FAVOURITE_WEAPON", data.turnsWithSpecificWeapon, content),
      FavouriteCard("STATS_FAVOURITE_ARMOR", data.turnsWithSpecificArmor, content),
  };
}

void RunStatisticsModel::BuildRoulette(const EventsData& data, const ContentSet& content) {
  StatisticsTab& tab = tabs[Roulette] = NewTab("STATS_TAB_ROULETTE");
  const auto& sectors = content.sectorVisuals;
  tab.charts = {Chart("STATS_DESIRED_PICKS", DiagramModel::ByRoomType(data.roomsPickNumber, sectors)),
                Chart("STATS_ROLLS", DiagramModel::ByRoomType(data.roomsRolledNumber, sectors)),
                Chart("STATS_EXPECTED_ROLLS", DiagramModel::ByRoomType(data.expectedRolledRoomsNumber, sectors)),
                Chart("STATS_CARD_REVEALS", DiagramModel::ByRoomType(data.roomsUnlockedWithCardNumber, sectors))};
  const int32_t rolled = EventsTracker::RolledRoomsNumber(data);
  std::string desired = std::to_string(data.rolledDesiredRoomNum);
  // The share is added only when something was rolled, which avoids dividing by zero. With 2
  // desired out of 8 rolled, 25 percent follows the count in brackets; with no rolls the bare
  // count remains.
  if (rolled > 0) {
    const float percent = static_cast<float>(data.rolledDesiredRoomNum) * 100.0f / static_cast<float>(rolled);
    desired += " (" + GameText().Decimal(percent, "0.") + "%)";
  }
  tab.figures = {Number("STATS_REVEALED_ROOMS", EventsTracker::RevealedRoomsNumber(data)),
                 Figure("STATS_DESIRED_ROLLS", desired)};
}

nlohmann::json RunStatisticsModel::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const StatisticsTab& tab : tabs) {
    nlohmann::json figures = nlohmann::json::object();
    for (const StatFigure& figure : tab.figures) {
      // A hidden figure is written as null, which a reader can tell from a shown figure with empty
      // text. Keys must differ within a tab, since a repeated one would overwrite the earlier
      // entry.
      figures[figure.key] = figure.shown ? nlohmann::json(figure.value) : nlohmann::json(nullptr);
    }
    nlohmann::json charts = nlohmann::json::object();
    for (const StatChart& chart : tab.charts) {
      nlohmann::json bars = nlohmann::json::array();
      for (const DiagramBar& bar : chart.diagram.bars) {
        // The JSON library reads a braced list of pairs that each start with a string as an
        // object, so each bar becomes one object in the array.
        bars.push_back(
            {{"height", bar.height}, {"top", bar.top}, {"bottom", bar.bottom}, {"color", bar.color.ToString()}});
      }
      charts[chart.key] = {{"shown", chart.diagram.shown}, {"bars", bars}};
    }
    out[tab.key] = {{"title", tab.title}, {"figures", figures}, {"charts", charts}};
  }
  return out;
}

}  // namespace cryptmoor
