#pragma once
// What happened in a run, in the five tabs of the end-of-run popup (summary, character, survival, battle,
// roulette): each tab's figures as label and value texts and its bar charts. Built from a run's statistics
// (the run that just ended, or a hall-of-fame entry's file) and the hero at the end of the run; nothing
// here reads or changes a running game. `ToJson` lists every figure and chart, so a tool or a test can put
// what a screen shows beside what the statistics file says.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Color.h"
#include "ui/models/CardPanelModel.h"
#include "ui/models/DiagramModel.h"

namespace cryptmoor {

class ContentSet;
class Player;
struct EventsData;

struct StatFigure {
  std::string key;    // the label's term, which also names the figure
  std::string label;  // the term's text
  std::string value;
  bool shown = true;
  std::string picture;  // favourite weapon and armour: the card's picture
};

struct StatChart {
  std::string key;  // the title's term
  std::string title;
  DiagramModel diagram;
};

struct StatisticsTab {
  std::string key;  // STATS_TAB_…
  std::string title;
  std::vector<StatFigure> figures;
  std::vector<StatChart> charts;

  const StatFigure* Figure(const std::string& figureKey) const;
  const StatChart* Chart(const std::string& chartKey) const;
};

class RunStatisticsModel {
 public:
  enum Tab : size_t { Summary = 0, Character = 1, Survival = 2, Battle = 3, Roulette = 4 };
  static constexpr size_t TABS = 5;

  // `hero` is the hero at the end of the run (the character tab shows its cards); may be none.
  RunStatisticsModel(const EventsData& data, const ContentSet& content, const Player* hero);

  const std::array<StatisticsTab, TABS>& Tabs() const { return tabs; }
  const StatisticsTab& TabAt(Tab tab) const { return tabs[tab]; }

  int32_t score = 0;
  bool victory = false;
  std::string heroAvatar;  // the hero template's avatar and colour
  Color heroColor;
  std::string heroName;
  // The character tab's equipment and cards (nothing to press after the run).
  CardPanelModel heroCards = CardPanelModel::ForContext(InventoryActionType::None);

  nlohmann::json ToJson() const;

 private:
  void BuildSummary(const EventsData& data, const ContentSet& content);
  void BuildCharacter(const Player* hero);
  void BuildSurvival(const EventsData& data);
  void BuildBattle(const EventsData& data, const ContentSet& content);
  void BuildRoulette(const EventsData& data, const ContentSet& content);

  std::array<StatisticsTab, TABS> tabs;
};

}  // namespace cryptmoor
