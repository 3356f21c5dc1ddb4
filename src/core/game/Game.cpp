/*
 * Builds one game and drives it tick by tick. The constructor wires the parts together in
 * dependency order, with the manager first, then the action handlers that take it from the game,
 * then the map hooks that question it. After that everything advances through Tick, which
 * StepTicks and StepSeconds merely repeat. Sound is optional: until EnableAudio makes an engine,
 * PlaySound does nothing.
 */
#include "core/game/Game.h"

#include "cards/Card.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "cards/RoomCardInfo.h"
#include "core/content/ContentSet.h"
#include "core/game/GameActions.h"
#include "core/content/CatalogScope.h"
#include "core/game/GameAudio.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameCharacterHooks.h"
#include "core/game/GameLevelHooks.h"
#include "core/game/GameManager.h"
#include "level/FloorServices.h"
#include "platform/GameClock.h"
#include "roulette/Roulette.h"

namespace cryptmoor {

Game::Game(CatalogScope& catalogs)
    : ui(time),
      delayedCalls(time.scheduler),
      dissolve(time.scheduler),
      characterHooks(std::make_unique<GameCharacterHooks>(*this)),
      cardHooks(std::make_unique<GameCardHooks>(*this)),
      levelHooks(std::make_unique<GameLevelHooks>(*this)),
      battle(time.scheduler, *characterHooks),
      achievements(platform::GlobalPreferences()),
      catalogs(catalogs) {
  // The run's logs exist whether or not they are drawn, in one order, so a save always holds the same rows.
  ui.AddConsole(ConsoleType::Level);
  ui.AddConsole(ConsoleType::Battle);
  // Must come before GameActions, whose constructor takes the manager through Manager().
  manager = std::make_unique<GameManager>(*this);
  gameActions = std::make_unique<GameActions>(*this);
  LevelMapHooks& map = ui.MapModes().hooks;
  map.canMine = [this] { return manager->CanMine(); };
  map.miningLocations = [this] { return manager->ValidMiningLocations(); };
  map.mine = [this](Cell cell) { manager->Mine(cell); };
  map.playerRoom = [this] { return manager->PlayerRoomCell(); };
  map.revealLocations = [this] { return manager->ValidRevealCells(); };
  map.findCard = [this](const std::string& cardId) -> Card* {
    Player* hero = manager->GetPlayer();
    auto* inventory = hero ? dynamic_cast<PlayerInventory*>(hero->Inventory()) : nullptr;
    return inventory && !cardId.empty() ? inventory->GetCard(cardId) : nullptr;
  };
  map.transformRoom = [this](Cell cell, Card& card) { manager->TransformRoom(cell, card); };
  // Goes from card id to room card to the roulette sector of its room type. A break at any step,
  // such as a card that is no room card, gives an empty picture name.
  map.cardPicture = [this](const std::string& cardId) {
    const CardInfo* card = Content().FindCard(cardId);
    const auto* info = dynamic_cast<const RoomCardInfo*>(card);
    const RouletteSectorInfo* sector = info ? manager->GetRoulette().GetSectorInfo(info->roomType) : nullptr;
    return sector ? sector->image : std::string();
  };
}

Game::~Game() {
  gameActions.reset();
  manager.reset();
  audio.reset();
}

FloorServices Game::Floors() {
  return {*levelHooks, *cardHooks, *characterHooks, random};
}

void Game::EnableAudio(const std::filesystem::path& contentDir, bool silent) {
  audio = std::make_unique<GameAudio>(*this, contentDir, silent);
  ui.hooks.playSound = [this](const std::string& id) { PlaySound(id); };
  // Uses the engine unchecked, because this hook is only installed once audio exists. It reads the
  // member at call time, so a second EnableAudio redirects it to the new engine.
  ui.hooks.setMixerValue = [this](const std::string& name, float decibels) {
    audio->engine.Mixer().SetFloat(name, decibels);
  };
  ui.hooks.transitionMixer = [this](bool lowpass, float seconds) {
    audio->engine.Mixer().TransitionTo(
        lowpass ? platform::AudioMixer::Snapshot::LowPass : platform::AudioMixer::Snapshot::Normal, seconds);
  };
}

void Game::PlaySound(const std::string& soundId) {
  if (audio) audio->Play(soundId);
}

ContentSet& Game::Content() const {
  return catalogs.Content();
}

void Game::Tick() {
  actions.ApplyQueued(time.clock.Tick());
  // Taken and cleared before input is read, so one press serves one tick, and a press arriving
  // later in this tick is kept for the next.
  const bool pressed = pointerPressed;
  pointerPressed = false;
  const auto dt = static_cast<float>(platform::GameClock::TICK_SECONDS);
  const bool cancelPressed = frontend && frontend->ReadInput(dt);
  ui.Update(dt, cancelPressed);
  manager->Update(dt, pressed);
  time.Step();
  if (audio) audio->Update(platform::GameClock::TICK_SECONDS);
  // Closed screens and destroyed objects are released only after the updates, due calls and sound
  // have run, since those may still refer to them.
  ui.CollectClosed();
  manager->FlushDestroyed();
  if (frontend) frontend->EndTick();
}

void Game::StepTicks(int64_t ticks) {
  for (int64_t i = 0; i < ticks; ++i) Tick();
}

void Game::StepSeconds(double seconds) {
  StepTicks(platform::GameClock::TicksFor(seconds));
}

}  // namespace cryptmoor
