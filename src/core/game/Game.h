#pragma once
// The composition root: one of these is the whole game — clock and scheduler, the random generator,
// screens, battle, records, the player-action layer and the run. It owns every part of its run, and each
// part reaches the others through what its owner gave it when it was made, so two games can live side by
// side in one process. The window, the tools and the tests each make their own; a fresh Game starts from
// nothing.
#include <filesystem>
#include <memory>
#include <string>

#include "characters/BattleManager.h"
#include "core/actions/PlayerActions.h"
#include "core/timing/DelayedCalls.h"
#include "core/timing/DissolveEffects.h"
#include "online/Achievements.h"
#include "online/RecordsBook.h"
#include "platform/Random.h"
#include "platform/TimeServices.h"
#include "ui/UIManager.h"

namespace cryptmoor {

class CatalogScope;
class ILevelCamera;
class ContentSet;
class GameAudio;
class GameActions;
class GameCardHooks;
class GameCharacterHooks;
class GameLevelHooks;
class GameManager;
struct FloorServices;

// The drawn interface, when there is one (the window's): it turns this tick's input into gestures and
// named actions before the screens' step, and refreshes what is visible at the tick's end. Headless games
// have none and play the same.
class GameFrontend {
 public:
  virtual ~GameFrontend() = default;
  // Answers whether the logical "Cancel" (the back key) was pressed this tick.
  virtual bool ReadInput(float deltaTime) = 0;
  virtual void EndTick() = 0;
};

class Game {
 public:
  // The catalogues must outlive the game.
  explicit Game(CatalogScope& catalogs);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // One tick: queued player actions, per-tick updates, due calls and tweens, then what was destroyed
  // during the tick is freed.
  void Tick();
  void StepTicks(int64_t ticks);
  void StepSeconds(double seconds);
  // A pointer button went down since the last tick (cuts walks short).
  void PressPointer() { pointerPressed = true; }

  ContentSet& Content() const;
  GameManager& Manager() { return *manager; }
  // This game as characters, items and floors see it.
  GameCharacterHooks& CharacterHooks() { return *characterHooks; }
  GameCardHooks& CardHooks() { return *cardHooks; }
  GameLevelHooks& LevelHooks() { return *levelHooks; }
  FloorServices Floors();

  // Sound is off until asked for: the window plays through the device; tools and tests may ask for a
  // silent engine to see what would play.
  void EnableAudio(const std::filesystem::path& contentDir, bool silent);
  GameAudio* Audio() const { return audio.get(); }
  // Plays a sound by id when sound is on.
  void PlaySound(const std::string& soundId);

  // Not owned; both none without a window.
  void SetFrontend(GameFrontend* frontendIn, ILevelCamera* cameraIn) {
    frontend = frontendIn;
    camera = cameraIn;
  }
  ILevelCamera* Camera() const { return camera; }

  platform::TimeServices time;
  // The game's one random generator: every draw of its run comes from here.
  platform::Random random;
  UIManager ui;
  DelayedCalls delayedCalls;
  DissolveEffects dissolve;

 private:
  // Made before the parts they are handed to, and gone after them.
  std::unique_ptr<GameCharacterHooks> characterHooks;
  std::unique_ptr<GameCardHooks> cardHooks;
  std::unique_ptr<GameLevelHooks> levelHooks;

 public:
  BattleManager battle;
  Achievements achievements;
  RecordsBook records;
  PlayerActions actions;

 private:
  CatalogScope& catalogs;
  std::unique_ptr<GameManager> manager;
  std::unique_ptr<GameActions> gameActions;
  std::unique_ptr<GameAudio> audio;
  bool pointerPressed = false;
  GameFrontend* frontend = nullptr;
  ILevelCamera* camera = nullptr;
};

}  // namespace cryptmoor
