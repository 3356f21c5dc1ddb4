// cryptmoor-sim battle: headless battles between a freshly started hero and a floor's enemies.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "SimCommand.h"
#include "sim/BattleSimulation.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerTemplate.h"
#include "core/EnumNames.h"
#include "core/content/CatalogScope.h"
#include "platform/Random.h"

namespace cryptmoor::sim {

namespace {

struct BattleOptions {
  int32_t floor = 1;
  std::string hero;
  std::string enemy;
  std::string difficulty = "Regular";
  int32_t seed = 0;
  int32_t count = 1;
  bool json = false;
};

// Compares names without regard to case. The sizes are compared first, because std::equal reads as
// many characters from b as a has.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The floor's enemies drawn by their spawn weights on that floor.
const EnemyTemplate* PickEnemy(platform::Random& random, const std::vector<const EnemyTemplate*>& candidates,
                               int32_t floor) {
  // The roll falls somewhere in the sum of the weights, and each candidate takes its share off
  // until nothing is left. With weights 2, 1 and 1 a roll of 2.5 leaves 0.5 after the first and
  // -0.5 after the second, so the second is picked.
  float total = 0.0f;
  for (const auto* e : candidates) total += e->levelProbabilityModifiers.GetValue(floor);
  if (total <= 0.0f) return nullptr;
  float roll = random.Range(0.0f, total);
  for (const auto* e : candidates) {
    roll -= e->levelProbabilityModifiers.GetValue(floor);
    // The weight is tested as well because a roll of exactly 0 would otherwise pick a leading
    // candidate of weight 0.
    if (roll <= 0.0f && e->levelProbabilityModifiers.GetValue(floor) > 0.0f) return e;
  }
  // Reached when rounding in the subtractions leaves a tiny positive rest after the last
  // candidate.
  return candidates.back();
}

// Returns 1 when the content does not load, 2 for an argument that names nothing usable, and 0
// once the battles are fought, whoever wins them.
int RunBattles(const std::string& contentDir, const BattleOptions& options) {
  CatalogScope scope(contentDir);
  if (!scope.Ok()) {
    std::cerr << scope.Errors() << "content in " << contentDir << " does not load\n";
    return 1;
  }
  ContentSet& content = scope.Content();
  if (options.floor < 1 || options.floor > content.MaxLevel()) {
    std::cerr << "no floor " << options.floor << " (the content has floors 1 to " << content.MaxLevel() << ")\n";
    return 2;
  }
  auto difficulty = ParseEnum<Difficulty>(options.difficulty);
  if (!difficulty) {
    std::cerr << "unknown difficulty " << options.difficulty << " (Regular, Casual or Extreme)\n";
    return 2;
  }
  const PlayerTemplate* hero = nullptr;
  // Either the template's name or its hero type is accepted. The loop does not stop at a match, so
  // the last matching template is used.
  for (const auto& h : content.heroTemplates) {
    if (SameName(h->name, options.hero) || SameName(std::string(EnumName(h->heroType)), options.hero)) hero = h.get();
  }
  if (!hero) {
    std::cerr << "unknown hero " << options.hero << "\n";
    return 2;
  }
  std::vector<const EnemyTemplate*> candidates;
  // Without --enemy the candidates are those with a positive weight on the floor. A named enemy is
  // taken whatever its weight, so it can be fought on a floor where it does not spawn.
  for (const auto& e : content.enemyTemplates) {
    if (options.enemy.empty() ? e->levelProbabilityModifiers.GetValue(options.floor) > 0.0f
                              : SameName(e->name, options.enemy)) {
      candidates.push_back(e.get());
    }
  }
  if (candidates.empty()) {
    std::cerr << (options.enemy.empty() ? "no enemy spawns on floor " + std::to_string(options.floor)
                                        : "unknown enemy " + options.enemy)
              << "\n";
    return 2;
  }
  // At least one battle is needed because the averages below divide by the count.
  if (options.count < 1) {
    std::cerr << "--count must be at least 1\n";
    return 2;
  }

  std::map<std::string, int> wins;
  int64_t rounds = 0, dealt = 0, taken = 0;
  nlohmann::json battles = nlohmann::json::array();
  for (int32_t i = 0; i < options.count; ++i) {
    // Added as unsigned numbers, where running past the end wraps around instead of being
    // undefined as it is for signed ones: seed 2147483647 is followed by -2147483648.
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(options.seed) + static_cast<uint32_t>(i));
    // Each battle gets its own generator, seeded only by its own number. The enemy drawn in the
    // fourth battle of --seed 10 is therefore drawn again by --seed 13 --count 1.
    platform::Random picker(seed);
    const EnemyTemplate* enemy =
        candidates.size() == 1 ? candidates[0] : PickEnemy(picker, candidates, options.floor);
    BattleOutcome outcome = BattleSimulation::Run(*hero, *enemy, *difficulty, seed, &content.playerLevels);
    ++wins[outcome.winner];
    rounds += outcome.rounds;
    dealt += outcome.damageDealt;
    taken += outcome.damageTaken;
    // Text lines appear as the battles finish, while JSON entries are collected and printed
    // together with the summary.
    if (options.json) {
      battles.push_back({{"seed", seed},
                         {"enemy", outcome.enemy},
                         {"winner", outcome.winner},
                         {"rounds", outcome.rounds},
                         {"damageDealt", outcome.damageDealt},
                         {"damageTaken", outcome.damageTaken},
                         {"seconds", outcome.seconds}});
    } else {
      std::printf("%d %-10s winner=%-5s rounds=%d dealt=%d taken=%d\n", seed, outcome.enemy.c_str(),
                  outcome.winner.c_str(), outcome.rounds, outcome.damageDealt, outcome.damageTaken);
    }
  }
  // A double, so that the averages keep their fraction: 7 rounds over 2 battles give 3.5.
  const double n = options.count;
  if (options.json) {
    // Looking up a winner that never occurred adds it to the map with 0, so all three results can
    // be read without a check.
    nlohmann::json summary = {{"floor", options.floor},           {"hero", hero->name},
                              {"difficulty", options.difficulty}, {"battles", options.count},
                              {"heroWins", wins["hero"]},         {"enemyWins", wins["enemy"]},
                              {"undecided", wins["none"]},        {"averageRounds", rounds / n},
                              {"averageDamageDealt", dealt / n},  {"averageDamageTaken", taken / n}};
    std::cout << nlohmann::json{{"battles", battles}, {"summary", summary}}.dump(2) << "\n";
  } else {
    std::printf(
        "summary: %d battles, hero won %d, enemy won %d, undecided %d; per battle %.2f rounds, %.1f dealt, %.1f "
        "taken\n",
        options.count, wins["hero"], wins["enemy"], wins["none"], rounds / n, dealt / n, taken / n);
  }
  return 0;
}

Registrar reg("battle", [](CLI::App& root, CommonOptions& common) {
  // Static for the sake of the callback, which runs after registration is over.
  static BattleOptions options;
  auto* sub = root.add_subcommand("battle", "Fight headless battles between a fresh hero and a floor's enemies");
  AddCommonOptions(*sub, common);
  sub->add_option("--floor", options.floor, "Floor number, from 1")->required();
  sub->add_option("--hero", options.hero, "Hero (Warrior, Monk, Catgirl, Entrepreneur, Fatty, Goth)")->required();
  sub->add_option("--enemy", options.enemy, "Enemy template name (default: drawn by the floor's spawn weights)");
  sub->add_option("--difficulty", options.difficulty, "Regular, Casual or Extreme");
  sub->add_option("--seed", options.seed, "Seed of the first battle");
  sub->add_option("--count", options.count, "Battles to fight, seeds S to S+C-1");
  sub->add_flag("--json", options.json, "One JSON document instead of text lines");
  sub->callback([&common]() { ExitCode() = RunBattles(ResolveContentDir(common), options); });
});

}  // namespace

}  // namespace cryptmoor::sim
