/*
 * Plays one battle between a hero and an enemy on a simulated clock and reports how it went. Run
 * builds the services, the game and both fighters, then alternates between choosing the hero's
 * action whenever the battle accepts one and moving time forward with FastForward. SimulationGame
 * silences the interface callbacks and keeps the totals that Run copies into the outcome at the
 * end.
 */
#include "sim/BattleSimulation.h"

#include <memory>

#include "cards/CardGame.h"
#include "cards/EnemyInventory.h"
#include "cards/PlayerInventory.h"
#include "cards/CharacterItemUser.h"
#include "characters/Arena.h"
#include "characters/BattleManager.h"
#include "characters/CharacterGame.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/timing/DissolveEffects.h"
#include "platform/Random.h"
#include "platform/TimeServices.h"

namespace cryptmoor {

namespace {

class SimulationGame : public CharacterGame {
 public:
  SimulationGame(platform::Random& random, CardGame& cards) : CharacterGame(random), cards(cards) {}
  void WriteConsole(ConsoleType, const ConsoleMessage&, float) override {}
  void ShowDialog(const ModalDialogDetails&) override {}
  bool IsSettingActive(SettingType) const override { return false; }
  void UpdateScreen(ScreenType) override {}
  // The screen is remembered though nothing is drawn, so IsScreenShowing agrees with the last
  // change.
  void SetScreen(ScreenType type) override { currentScreen = type; }
  bool IsScreenShowing(ScreenType type) const override { return currentScreen == type; }
  // Booked by who was hit: damage to the player counts as taken, damage to anyone else as dealt.
  void OnDamageTaken(Character& character, int32_t damage) override {
    (character.IsPlayer() ? taken : dealt) += damage;
  }
  bool UseConsumable(Card& card, Character& user) override {
    bool used = UseConsumableInBattle(card, user, cards);
    // Only an enemy's successful uses count; a refused item or one used by the hero leaves the
    // total alone.
    if (used && !user.IsPlayer()) ++enemyItemsUsed;
    return used;
  }
  CardGame& cards;
  int32_t dealt = 0;
  int32_t taken = 0;
  int32_t enemyItemsUsed = 0;
};

// One tick, after jumping over ticks on which nothing is due and nothing moves.
void FastForward(platform::TimeServices& time) {
  if (!time.Animating()) {
    auto due = time.scheduler.NextDueTick();
    int64_t now = time.clock.Tick();
    // Stops one tick short because Step below takes the last one. With now at 100 and the next
    // task due at 150, the clock advances 49 ticks to 149.
    if (due && *due > now + 1) time.clock.Advance(*due - now - 1);
  }
  time.Step();
}

}  // namespace

BattleOutcome BattleSimulation::Run(const PlayerTemplate& heroTemplate, const EnemyTemplate& enemyTemplate,
                                    Difficulty difficulty, int32_t seed,
                                    const std::vector<PlayerLevel>* playerLevels) {
  // The game and the cards draw from this one generator, so an added or reordered draw changes
  // what a given seed produces.
  platform::Random random(seed);
  platform::TimeServices time;
  DissolveEffects dissolve(time.scheduler);
  CardGame cards(random);
  SimulationGame game(random, cards);
  game.difficulty = difficulty;
  game.scheduler = &time.scheduler;
  game.tweens = &time.tweens;
  game.dissolve = &dissolve;
  game.playerLevels = playerLevels;
  auto arena = Arena::Row(3, RoomType::Corridor);

  BattleOutcome outcome;
  outcome.enemy = enemyTemplate.name;
  outcome.seed = seed;
  {
    // The battle and both fighters live in an inner block, so they are destroyed before the game
    // and time services they refer to.
    BattleManager battle(time.scheduler, game);
    game.battle = &battle;
    Player player(game, &heroTemplate);
    CharacterItemUser heroUser(player);
    player.SetInventory(std::make_unique<PlayerInventory>(&heroUser, cards));
    game.activePlayer = &player;
    player.Init(arena->Room(Cell(1, 0)), Direction::Left, true);
    Enemy enemy(game, &enemyTemplate, std::make_unique<EnemyInventory>());
    enemy.Init(arena->Room(Cell(1, 0)), Direction::Right, true);

    battle.StartBattle(player, enemy);
    // Caps simulated time, not real time. A battle cut off here with both sides alive ends with
    // the winner "none".
    const int64_t limit = time.clock.Tick() + platform::GameClock::TicksFor(TIME_LIMIT_SECONDS);
    while (battle.IsBattleActive() && time.clock.Tick() < limit) {
      if (battle.IsPlayerTurn() && battle.IsButtonsInteractable()) {
        std::string message;
        ActiveSkill* retreat = player.GetActiveSkill(SkillType::Retreat);
        // TryExecute comes last, so a retreat is attempted only when the hero is low and the enemy
        // is above half health: with a maximum of 40, the enemy needs more than 20.
        bool flee = retreat && player.Health() < HERO_RETREAT_HEALTH * player.MaxHealth() &&
                    enemy.Health() > 0.5f * enemy.MaxHealth() && retreat->TryExecute(player, enemy, message);
        // Stays true once any round's retreat was accepted, whatever the later rounds do.
        outcome.heroRetreated = outcome.heroRetreated || flee;
        // Attack is the fallback for every turn without an accepted retreat, and each pass here
        // counts as one round.
        battle.PerformPlayerAction(flee ? SkillType::Retreat : SkillType::Attack);
        ++outcome.rounds;
      }
      FastForward(time);
    }
    // Read before the aftermath: a Goth who fell is already on the way back.
    outcome.winner = enemy.IsDead() ? "hero" : player.IsDead() ? "enemy" : "none";
    // Let the death effect and the slide-back play out so rewards land as they would in play.
    for (int i = 0; i < platform::GameClock::TicksFor(3.0); ++i) FastForward(time);
    // Read after the aftermath, so damage and time from it are included.
    outcome.damageDealt = game.dealt;
    outcome.damageTaken = game.taken;
    outcome.enemyItemsUsed = game.enemyItemsUsed;
    outcome.seconds = static_cast<double>(time.clock.Tick()) * platform::GameClock::TICK_SECONDS;
    // The game outlives this block, so it must not keep pointers to the battle and player.
    // End-of-frame work then runs while both fighters still exist.
    game.battle = nullptr;
    game.activePlayer = nullptr;
    time.scheduler.RunEndOfFrame();
  }
  return outcome;
}

}  // namespace cryptmoor
