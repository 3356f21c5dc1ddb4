#pragma once
// A simulated player. It looks at the game the way a player looks at the screen and answers with the
// action a sensible player takes next, or with nothing while the game is busy (a spin, a step, the
// enemy's move, a dialog that cannot be answered yet). It never changes the game itself: every decision
// is a named player action, applied by the game on its next tick.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/actions/PlayerAction.h"

namespace cryptmoor {
class Card;
class Enemy;
class Game;
class Level;
class ModalDialog;
class Player;
class PlayerInventory;
class Room;
}  // namespace cryptmoor

namespace cryptmoor::sim {

class SimPlayer {
 public:
  // Turns the player spends on one floor before heading for the exit whatever is left to see.
  static constexpr int32_t FLOOR_TURN_BUDGET = 220;
  // The same action tried this often without anything changing is given up until something does.
  static constexpr int32_t MAX_TRIES = 3;

  explicit SimPlayer(Game& game);

  std::optional<PlayerAction> Decide();
  // What the player was last trying to do, for the report of a run that got nowhere.
  const std::string& Intent() const { return intent; }

 private:
  std::optional<PlayerAction> Offer(const char* name, std::vector<int32_t> numbers = {});
  std::optional<PlayerAction> AnswerDialog(const ModalDialog& dialog);
  std::optional<PlayerAction> AtRoulette();
  std::optional<PlayerAction> AtShop();
  std::optional<PlayerAction> InBattle();
  std::optional<PlayerAction> OnMap();
  std::optional<PlayerAction> LearnSkills();
  std::optional<PlayerAction> UseCards();
  std::optional<PlayerAction> EquipBetter();
  std::optional<PlayerAction> UseRoomItems(Room& here, bool leaving);
  std::optional<PlayerAction> FillBackpack();
  std::optional<PlayerAction> WhenBlocked(Room& here);
  // Waits a turn (health comes back slowly) while the hero is below that share of its health and fed.
  std::optional<PlayerAction> RestBeforeFight(float healthWanted);

  static int64_t Key(Cell cell) { return (static_cast<int64_t>(cell.x) << 32) ^ static_cast<uint32_t>(cell.y); }
  // The rooms the hero can walk to now: first step of the way and the distance, by cell key.
  struct Route {
    Cell firstStep;
    int32_t distance = 0;
    Room* room = nullptr;
  };
  // The nearest room worth going to, and why.
  struct Destination {
    Cell cell = Cell::None;
    int32_t distance = 0;
    const char* why = "";
  };
  // The level map as the rules of OnMap read it, worked out once per decision (the dearer parts on first use).
  struct MapView {
    MapView(Player& hero, Room& here, Level& level) : hero(hero), here(here), level(level) {}
    Player& hero;
    Room& here;
    Level& level;
    bool overstayed = false;  // longer on this floor than its budget
    bool hungry = false;
    bool exploring = false;
    bool exitKnown = false;  // the exit is in reach without a fight
    std::map<int64_t, Route> routes;
    std::vector<Room*> revealable;  // hidden rooms the hero may open now
    std::optional<Destination> destination;
    std::optional<std::map<int64_t, Route>> throughEnemies;
  };
  // The map rules, in the order OnMap asks them; each answers an action or passes.
  std::optional<PlayerAction> GoToBedWhenHurt(MapView& view);
  std::optional<PlayerAction> OpenHiddenRoomsWhileExploring(MapView& view);
  std::optional<PlayerAction> LeaveTheFloor(MapView& view);
  std::optional<PlayerAction> GoWhereItIsWorthIt(MapView& view);
  std::optional<PlayerAction> OpenAnyHiddenRoom(MapView& view);
  std::optional<PlayerAction> RestBeforeTheLastFights(MapView& view);
  std::optional<PlayerAction> FightTheWeakestInTheWay(MapView& view);
  std::optional<PlayerAction> FightThroughToTheExit(MapView& view);
  std::optional<PlayerAction> FightThroughToAHiddenRoom(MapView& view);
  const Destination& WorthGoingTo(MapView& view);
  const std::map<int64_t, Route>& ThroughEnemies(MapView& view);
  std::optional<PlayerAction> StepTowards(const std::map<int64_t, Route>& routes, Cell target);
  std::map<int64_t, Route> Reachable(Room& from, bool throughEnemies) const;
  bool IsTrap(const Room& from, const Room& to) const;
  bool HasLadder() const;
  bool WantsRoom(Room& room) const;
  // Rounds the hero would last over rounds it needs to win, from the expected blows of both.
  float Odds(const Enemy& enemy) const;
  bool CanWin(const Enemy& enemy) const;
  bool NeedsSleep() const;
  std::vector<RoomType> HopedForRooms() const;
  // Larger is better: how much a piece of equipment adds, or how worth carrying a card is.
  static float EquipmentScore(const Card& card);
  float KeepValue(const Card& card) const;
  size_t Fingerprint() const;

  Game& game;
  Player* Hero() const;
  PlayerInventory* Inventory() const;

  std::string intent;
  int32_t turnSeen = -1;
  int32_t floorSeen = 0;
  int32_t floorArrivalTurn = 0;
  int32_t shopActions = 0;
  // Shops visited, by floor and cell, with the money the hero had then.
  std::map<std::pair<int32_t, int64_t>, int32_t> shopVisits;
  std::map<std::pair<size_t, std::string>, int32_t> tries;
};

}  // namespace cryptmoor::sim
