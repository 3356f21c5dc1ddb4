#pragma once
// The run: new runs and continued ones, the floors (generated on the first visit, rebuilt from their
// snapshot afterwards), the hero's way between them, turns, the map actions, victory and death, and when
// the run is written to disk. The game owns it; it owns the floors, the hero and the wheel, and hands
// them the game's views of the run (the hooks) when it makes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/data/GameData.h"
#include "core/game/GameTurns.h"
#include "level/AStarPathfinding.h"
#include "level/LevelGenerator.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "roulette/IRouletteGame.h"

namespace cryptmoor {

class Card;
class Character;
class CharacterItemUser;
class EventsTracker;
class Game;
class GameCardHooks;
class GameCharacterHooks;
class GameLevelHooks;
class Level;
class LevelDescription;
class Player;
class Roulette;
class RouletteHeroForwarder;
class RunStatistics;
class Room;

class GameManager : public IRouletteGame {
 public:
  static constexpr int32_t EXPERIENCE_PER_ROOM_UNLOCK = 5;
  static constexpr int32_t REVIEW_PROMPT_MINUTES = 10;
  static constexpr const char* ASK_FOR_REVIEW_KEY = "ASK_FOR_REVIEW";
  static constexpr const char* PLAYING_TIME_KEY = "PLAYING_TIME_WITHOUT_REVIEW";
  // Old saves name the hero's template by its former name.
  static constexpr const char* LEGACY_HERO_TEMPLATE = "Player";
  static constexpr const char* LEGACY_HERO_REPLACEMENT = "Monk";

  explicit GameManager(Game& game);
  ~GameManager() override;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // ---- runs
  // An ordinary run with a drawn seed; `seed` given only by tools and tests that need a known dungeon.
  void StartNewGame(const std::string& templateId, std::optional<int32_t> seed = std::nullopt);
  void RestartGame();
  void StartDailyChallenge(int32_t seed, const std::string& heroId);
  // False when there is no ordinary save or it cannot be read (the reason is logged).
  bool ContinueGame();
  // Continuing failed: the file is kept beside its place (so it is not overwritten and Continue goes away)
  // and the player is told, with a new game offered.
  void OnUnreadableSave();
  void SetState(std::shared_ptr<GameData> record);
  std::shared_ptr<GameData> CreateSnapshot();
  void StopGame();

  // ---- floors and turns
  void LoadLevel(int32_t number);
  void NextLevel();
  void PreviousLevel();
  void MakeTurn();
  bool Wait();
  void Victory();
  void GameOver();
  // The exit door's end-of-floor screen: proceeding sells what is left outside the backpack (after a
  // dialog) and goes down; going back empties the backpack into the inventory.
  void OpenFloorEnd();
  void ProceedFromFloorEnd();
  void BackFromFloorEnd();
  // The wake-up slide of a new run was dismissed; false when no slide waits.
  bool DismissSlide();
  bool IsSlideShown() const { return static_cast<bool>(onSlideDismissed); }

  // ---- saving
  bool SaveGame();
  void OnApplicationPause();
  void OnApplicationQuit();
  // Saves (asking what to do when the save fails), ends the run and returns to the main menu.
  void SaveAndQuit();
  void QuitToMainMenu();

  // ---- map actions
  void TrySleep();
  void SelectRoom(Room& room);
  void UnlockSelectedRoom(RoomType type, bool revealedWithCard);
  void UnlockRoom(Room& room, RoomType type);
  std::vector<Room*> ValidRoomRevealLocations() const;
  std::vector<Cell> ValidRevealCells() const;
  std::vector<Cell> ValidMiningLocations() const;
  void Mine(Cell targetCell);
  bool InstallLadder();
  void TeleportToRandomRoom(Character& character);
  void Resurrect(Player& hero);
  // Spends a room card on the hidden room at `cell` (room-transform mode's marker).
  void TransformRoom(Cell cell, Card& card);
  bool CanMine() const;

  std::optional<std::vector<Cell>> GetOptimalPath(Room& toRoom);

  // ---- test floors and developer actions
  void LoadTestLevel(int32_t number, int32_t seed, LevelDescription* customTestLevel, bool spawnPlayer);
  void LoadCustomLevel(int32_t levelNum, std::optional<int32_t> seed = std::nullopt);
  // A test floor made before (the main menu's background) rebuilt from its snapshot, fully revealed.
  void RebuildTestLevel(std::shared_ptr<LevelData> record, LevelDescription& description, int32_t seed);
  void DevGiveItems(const std::vector<std::string>& cardIds, const std::string& damagedItem);
  void DevLoadLevel(int32_t levelNumber, int32_t levelSeed);
  void DevGiveSkillPoints();
  void DevGiveExperience(int32_t amount);
  void DevGiveStatus(StatusType status);
  // Puts a new enemy of template `enemyId` next to the hero, in a neighbour the hero can walk into (a
  // hidden one is revealed as a corridor first); answers its cell, or none (no such enemy, no neighbour).
  std::optional<Cell> DevSpawnEnemy(const std::string& enemyId);
  // The hero's health, at least 1 and at most its maximum.
  void DevSetHealth(float health);
  // Every room of the floor visible, each hidden one generated as a room the floor would roll (with its
  // items and enemy), so the whole floor can be looked at.
  void DevRevealFloor();
  // The revealed rooms the hero can step into from where it stands.
  std::vector<Cell> DevWalkableNeighbours() const;

  // The per-tick step: a pointer press cuts a walk short; playing time counts towards the review prompt.
  void Update(float deltaTime, bool pointerPressed);
  // Frees what was destroyed during the tick (left floors, replaced rooms, dead enemies).
  void FlushDestroyed();

  // ---- IRouletteGame
  const std::vector<RoomProbability>& BaseRoomProbabilities() const override;
  void SetForceRevealRoom(bool value) override { forceRevealRoom = value; }
  void OnRoulettePickedRoom(RoomType type, const std::vector<RoomProbability>& probabilities) override;
  void OnTutorialEvent(TutorialEvent event) override;
  int32_t FloorNumber() const override { return CurrentLevelNumber(); }
  int32_t RunSeed() const override;

  // ---- state
  int32_t TurnNumber() const { return turns.TurnNumber(); }
  Difficulty CurrentDifficulty() const { return difficulty; }
  Player* GetPlayer() const { return player.get(); }
  CharacterItemUser* PlayerUser() const { return playerUser.get(); }
  Level* CurrentLevel() const { return currentLevel.get(); }
  int32_t CurrentLevelNumber() const;
  int32_t MaxLevel() const;
  float CurrentInflation(int32_t levelNum) const;
  // The description floor `number` is (or will be) built from in this run; none outside the game's floors.
  const LevelDescription* FloorDescription(int32_t number) const;
  EventsTracker* Tracker() const { return tracker.get(); }
  // None while no run collects statistics.
  RunStatistics* Statistics() const;
  Roulette& GetRoulette() { return *roulette; }
  GameTurns& Turns() { return turns; }
  std::shared_ptr<GameData> GetGameData() const { return gameData; }
  Room* SelectedRoom() const { return selectedRoom; }
  Room* PlayerRoom() const;
  Cell PlayerRoomCell() const;
  Game& Owner() { return game; }
  GameCardHooks& CardHooks();

  Difficulty difficulty = Difficulty::Regular;
  bool isPlaying = false;
  bool isDailyChallenge = false;
  bool forceRevealRoom = false;
  bool isPlayingMoveAnimation = false;
  float playingTimeWithoutReview = 0.0f;
  // Ends of runs, for tools: set by Victory and GameOver.
  int32_t lastFinalScore = -1;
  // Where "rate the game" leads; empty opens nothing.
  std::string reviewPageUrl;

 private:
  void StartGame(const std::string& heroId, int32_t seed, bool daily);
  void CreateHero(const std::string& templateName);
  void DestroyHero();
  // Drops the current floor's subscribers and keeps its objects until the end of the tick.
  void DestroyCurrentLevel();
  LevelDescription& DescriptionFor(int32_t number) const;
  void ContinueUnlockSelectedRoom(RoomType type, bool revealedWithCard);
  void RoomTurnSubscribers();
  void TryAskForReview();
  void EndRun(int32_t score);
  void PlaceHero(Room* room, Direction facing, bool resetStats);
  platform::Sequence OpeningSequence();

  Game& game;
  GameTurns turns;
  LevelGenerator levelGenerator;
  AStarPathfinding pathfinder;
  std::shared_ptr<GameData> gameData;
  std::unique_ptr<Level> currentLevel;
  std::vector<std::unique_ptr<Level>> leftLevels;
  std::unique_ptr<Player> player;
  std::unique_ptr<CharacterItemUser> playerUser;
  std::vector<std::unique_ptr<Player>> leftHeroes;
  std::vector<std::unique_ptr<CharacterItemUser>> leftUsers;
  std::unique_ptr<EventsTracker> tracker;
  std::unique_ptr<RunStatistics> statistics;
  std::unique_ptr<RouletteHeroForwarder> rouletteHero;
  std::unique_ptr<Roulette> roulette;
  Room* selectedRoom = nullptr;
  std::vector<RoomProbability> noProbabilities;
  std::function<void()> onSlideDismissed;
  // Declared last: its sequences go before anything they touch.
  platform::SequenceOwner sequences;
};

}  // namespace cryptmoor
