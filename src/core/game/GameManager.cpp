/*
 * Runs one playthrough from start to end: it creates or restores the hero, swaps floors, reveals
 * and digs rooms, saves, and closes the run with a score. The run's record is gameData; the live
 * hero, floor, battle and screens are copied into it by CreateSnapshot and rebuilt from it by
 * SetState. Heroes and floors that are replaced are parked in lists and freed by FlushDestroyed,
 * because code that belongs to them may still be running. Replacing a floor can leave none, so
 * currentLevel is checked again after loading.
 */
#include "core/game/GameManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "cards/Card.h"
#include "cards/EnemyInventory.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/PlayerInventory.h"
#include "cards/RoomCardInfo.h"
#include "cards/CharacterItemUser.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/EnumNames.h"
#include "core/Settings.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "core/content/TemplateCatalog.h"
#include "core/data/SaveLoad.h"
#include "core/ILevelCamera.h"
#include "core/game/Game.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameCharacterHooks.h"
#include "core/game/GameLevelHooks.h"
#include "core/game/PlayerStatsView.h"
#include "core/game/RouletteHeroForwarder.h"
#include "core/game/RunStatistics.h"
#include "level/Level.h"
#include "level/LevelDescription.h"
#include "level/LevelInfo.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "online/EventsTracker.h"
#include "platform/AppServices.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "roulette/Roulette.h"

namespace cryptmoor {

namespace {

// The range covers negative numbers too, so a seed may have any sign. The draw has to come before
// StartGame, which reseeds this same generator.
int32_t DrawSeed(platform::Random& random) {
  return random.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// An empty argument list is passed as no arguments at all. The message goes to the level console
// without delay.
void Console(UIManager& ui, const std::string& key, std::vector<std::string> args = {},
             ConsoleMessageType tone = ConsoleMessageType::Regular) {
  std::optional<std::vector<std::string>> arguments;
  if (!args.empty()) arguments = std::move(args);
  ui.WriteConsole(ConsoleType::Level, ConsoleMessage(key, std::move(arguments), tone), 0.0f);
}

// Gives null for no hero, no inventory or an inventory of another type, so callers need a single
// check.
PlayerInventory* InventoryOf(const Player* player) {
  return player ? dynamic_cast<PlayerInventory*>(player->Inventory()) : nullptr;
}

}  // namespace

// The hooks are attached first because they reach the run through this object. The statistics and
// the hero forwarder are made before the hooks and the wheel that are given them.
GameManager::GameManager(Game& game)
    : game(game), turns(&game.ui), levelGenerator(game.Floors()), sequences(game.time.scheduler) {
  game.CharacterHooks().Attach(*this);
  game.CardHooks().Attach(*this);
  game.LevelHooks().Attach(*this);
  statistics = std::make_unique<RunStatistics>(*this);
  GameCharacterHooks& characters = game.CharacterHooks();
  characters.stats = statistics.get();
  characters.playerLevels = &game.Content().playerLevels;
  GameCardHooks& cards = game.CardHooks();
  cards.inflationLevel = &game.Content().inflationLevel;
  cards.goldSprites = game.Content().goldSprites;
  cards.maxLevel = game.Content().MaxLevel();
  rouletteHero = std::make_unique<RouletteHeroForwarder>(*this);
  roulette = std::make_unique<Roulette>(game.time, game.random, *this, *rouletteHero, game.ui);
  // The wheel's colours and pictures are content; they decide nothing, so no draw depends on them.
  for (const SectorInfo& sector : game.Content().sectorVisuals)
    roulette->sectorVisuals.push_back({sector.type, sector.color, sector.image});
  // Having no hero counts as a dead one, so the turn counter can ask between runs.
  turns.isHeroDead = [this] { return !player || player->IsDead(); };
  playingTimeWithoutReview = static_cast<float>(platform::GlobalPreferences().GetInt(PLAYING_TIME_KEY, 0));
}

// The hooks outlive this object, so their pointer to the statistics is cleared at the end. The
// hero forgets its rooms before the floors are freed, which keeps it from holding pointers to
// rooms that are gone.
GameManager::~GameManager() {
  // Rooms, enemies and the hero unsubscribe through the hooks as they go, so they go first.
  game.battle.Reset();
  if (player) player->ForgetRooms();
  currentLevel.reset();
  leftLevels.clear();
  // The hero goes before its item user, because the hero owns the inventory and the inventory was
  // given a pointer to that user.
  player.reset();
  playerUser.reset();
  leftHeroes.clear();
  leftUsers.clear();
  roulette.reset();
  game.CharacterHooks().stats = nullptr;
}

GameCardHooks& GameManager::CardHooks() {
  return game.CardHooks();
}

// Without a tracker there is no run to count for, so callers get null although the statistics
// object exists.
RunStatistics* GameManager::Statistics() const {
  return tracker ? statistics.get() : nullptr;
}

// Zero means no floor is loaded; floors themselves are numbered from 1.
int32_t GameManager::CurrentLevelNumber() const {
  return currentLevel ? currentLevel->Number() : 0;
}
int32_t GameManager::MaxLevel() const {
  return game.Content().MaxLevel();
}

float GameManager::CurrentInflation(int32_t levelNum) const {
  return game.Content().inflationLevel.GetValue(levelNum);
}

Room* GameManager::PlayerRoom() const {
  return player ? dynamic_cast<Room*>(player->LocationRoom()) : nullptr;
}

Cell GameManager::PlayerRoomCell() const {
  const Room* room = PlayerRoom();
  return room ? room->Location() : Cell::None;
}

// A reference is returned, so the empty case needs a list that outlives the call; noProbabilities
// serves as that list.
const std::vector<RoomProbability>& GameManager::BaseRoomProbabilities() const {
  if (!currentLevel || !currentLevel->Description()) return noProbabilities;
  return currentLevel->Description()->baseRoomProbabilities;
}

void GameManager::OnRoulettePickedRoom(RoomType type, const std::vector<RoomProbability>& probabilities) {
  if (tracker) tracker->OnRoulettePickedRoom(type, probabilities);
}

void GameManager::OnTutorialEvent(TutorialEvent event) {
  game.CardHooks().TutorialEvent(event);
}

// Zero stands for no run, but a drawn seed can also be zero, so the value does not prove that a
// run exists.
int32_t GameManager::RunSeed() const {
  return gameData ? gameData->seed : 0;
}

// ------------------------------------------------------------------------------------------------- runs

void GameManager::StartNewGame(const std::string& templateId, std::optional<int32_t> seed) {
  // A given seed is used as it is, so the same hero and seed start the same run; otherwise one is
  // drawn.
  isDailyChallenge = false;
  StartGame(templateId, seed ? *seed : DrawSeed(game.random), false);
}

// Repeats the hero of the last record with a fresh seed. The restarted run is an ordinary one even
// when the last was a daily challenge.
void GameManager::RestartGame() {
  if (!gameData || !gameData->player) return;
  isDailyChallenge = false;
  StartGame(gameData->player->templateName, DrawSeed(game.random), false);
}

void GameManager::StartDailyChallenge(int32_t seed, const std::string& heroId) {
  isDailyChallenge = true;
  StartGame(heroId, seed, true);
}

// Builds a fresh run in a fixed order: seed the generator, retire the old hero, make the new one,
// create the record from it, then generate floor 1 and place the hero. An unknown hero id returns
// before anything is touched, so a run in progress survives the mistake.
void GameManager::StartGame(const std::string& heroId, int32_t seed, bool daily) {
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  const auto* heroTemplate = catalog ? catalog->GetTemplateAs<PlayerTemplate>(heroId) : nullptr;
  if (!heroTemplate) {
    spdlog::error("No hero template \"{}\"", heroId);
    return;
  }
  game.ui.CloseDialogs();
  // A whole run is a function of its seed and the player's actions.
  game.random.InitState(seed);
  SaveLoad::Delete(daily);
  DestroyHero();
  turns.SetTurnNumber(1);
  CreateHero(heroId);
  gameData = GameData::Create(difficulty, player->GetState(), heroTemplate->heroType, seed, daily);
  // The tracker works on the record's own event data, so the record must exist first.
  tracker = std::make_unique<EventsTracker>(*gameData->eventsTracker, &game.achievements);
  roulette->rolledRoom = RoomType::Unknown;
  roulette->pickedRoomType = RoomType::Unknown;
  forceRevealRoom = false;
  selectedRoom = nullptr;

  // With the old floor gone before LoadLevel, its save step is skipped; otherwise the finished run
  // could be written into the new record.
  DestroyCurrentLevel();
  LoadLevel(1);
  if (!currentLevel) return;
  PlaceHero(currentLevel->GetRoom(currentLevel->StartCell()), Direction::Left, true);
  player->AddStatus(StatusType::Hangover);
  auto battleData = std::make_shared<BattleData>();
  // The battle and the record share one BattleData object, so the battle's state belongs to this
  // run from the start.
  game.battle.SetState(battleData);
  gameData->battleData = battleData;

  game.ui.SetScreen(ScreenType::TextSlide, false);
  game.CharacterHooks().PlayGameSound("alarmSound");
  // The rest of the opening waits for the slide to be dismissed. By then the floor or the hero may
  // be gone, so both are tested again inside.
  onSlideDismissed = [this] {
    game.ui.SetScreen(ScreenType::GameLevel, false);
    if (currentLevel) currentLevel->RevealLevel(true);
    if (ILevelCamera* camera = game.Camera(); camera && player) camera->FocusOn(PlayerRoomCell(), false);
    sequences.Start(OpeningSequence());
  };
  isPlaying = true;
  if (ILevelCamera* camera = game.Camera()) {
    camera->Unlock();
    camera->StopAutoMove();
    camera->SetNormalZoom(false, 0.7f);
  }
  game.ui.ClearConsole(ConsoleType::Level);
  Console(game.ui, "CONSOLE_MESSAGE_INTRO");
}

// Shows the way from the exit back to the start while the hero cannot move. The waits add up to
// 1.5 + 2.3 + 1.5 + 0.5 = 5.8 seconds, after which movement is unlocked.
platform::Sequence GameManager::OpeningSequence() {
  // The camera only looks: the waits alone pace the run, so a headless run plays the same.
  game.CharacterHooks().PlayGameSound("ambientSound");
  if (player) player->lockMovement = true;
  // The earlier setting is kept so that a player who had the interface switched off does not get
  // it back at the end.
  const bool uiWasOn = game.ui.IsUIEnabled();
  game.ui.ToggleStrips(true, true);
  auto* camera = game.Camera();
  if (camera) {
    camera->SetZoomSize(80, false, true, 0.0f, {});
    camera->ToggleCircleAnimation(true);
  }
  game.ui.ToggleUI(false);
  co_await platform::Wait(1.5);
  // The camera is fetched again after each wait, because a pointer from before the pause may no
  // longer be valid.
  camera = game.Camera();
  if (camera) {
    camera->ToggleCircleAnimation(false);
    if (currentLevel) camera->MoveTo(currentLevel->ExitCell(), platform::Ease::EaseInOutCubic, 1, 1, {}, true, false);
  }
  co_await platform::Wait(2.3);
  camera = game.Camera();
  if (camera && currentLevel) {
    camera->MoveTo(currentLevel->StartCell(), platform::Ease::EaseInOutCubic, 1, 1, {}, false, true);
  }
  co_await platform::Wait(1.5);
  camera = game.Camera();
  if (camera) camera->SetZoomSize(160, true, false, 0.5f, {});
  game.ui.ToggleStrips(false, true);
  co_await platform::Wait(0.5);
  if (uiWasOn) game.ui.ToggleUI(true);
  if (player) player->lockMovement = false;
}

// The callback is taken out and the member cleared before the call, so a second dismissal cannot
// run it again and the callback may itself set a new one. The result tells whether a slide was
// waiting.
bool GameManager::DismissSlide() {
  if (!onSlideDismissed) return false;
  auto callback = std::move(onSlideDismissed);
  onSlideDismissed = nullptr;
  callback();
  return true;
}

// SetState reports nothing, so success is judged by what it leaves: both a hero and a floor must
// exist before the run counts as playing.
bool GameManager::ContinueGame() {
  isDailyChallenge = false;
  game.ui.CloseDialogs();
  auto record = SaveLoad::Load(false);
  if (!record) {
    spdlog::error("No readable save to continue");
    return false;
  }
  SetState(record);
  if (!player || !currentLevel) return false;
  game.CharacterHooks().PlayGameSound("ambientSound");
  game.ui.SetScreen(ScreenType::GameLevel, true);
  isPlaying = true;
  if (ILevelCamera* camera = game.Camera()) {
    camera->Unlock();
    camera->StopAutoMove();
    camera->SetNormalZoom(false, 0.7f);
    camera->FocusOn(PlayerRoomCell(), false);
  }
  return true;
}

// The damaged file is renamed because starting a new game deletes the save under its usual name.
// Failing to rename is logged and the player still reaches the menu.
void GameManager::OnUnreadableSave() {
  const std::filesystem::path file = SaveLoad::SaveFile(false);
  // The error code versions are used so that a file system problem is reported here instead of
  // thrown.
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    const std::filesystem::path kept = file.string() + ".unreadable";
    std::filesystem::rename(file, kept, ec);
    if (ec) {
      spdlog::error("The unreadable save {} could not be moved aside: {}", file.string(), ec.message());
    } else {
      spdlog::warn("The unreadable save was kept as {}", kept.string());
    }
  }
  StopGame();
  game.ui.SetScreen(ScreenType::MainMenu, false);
  game.ui.ShowDialog(ModalDialogDetails(Utility::LocalizedText("MESSAGE_SAVE_UNREADABLE"),
                                        EventButtonDetails(Utility::LocalizedText("NEW_GAME"),
                                                           [this] { game.ui.SetScreen(ScreenType::NewGame, false); }),
                                        EventButtonDetails(Utility::LocalizedText("CANCEL")), false, true));
}

// Rebuilds a run from its record: floor first, then battle, hero and screens, since the hero needs
// rooms to stand in. It can stop early with no floor or no hero, which the caller has to check.
void GameManager::SetState(std::shared_ptr<GameData> record) {
  if (!record) return;
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  gameData = std::move(record);
  turns.SetTurnNumber(gameData->turnNumber);
  difficulty = gameData->difficulty;
  DestroyHero();
  // Missing parts of a record are filled with empty ones, because the tracker takes a reference to
  // this data.
  if (!gameData->eventsTracker) gameData->eventsTracker = std::make_shared<EventsTrackerData>();
  tracker = std::make_unique<EventsTracker>(*gameData->eventsTracker, &game.achievements);
  forceRevealRoom = false;
  selectedRoom = nullptr;

  DestroyCurrentLevel();
  LoadLevel(gameData->currentLevel);
  if (!currentLevel) return;
  if (!gameData->battleData) gameData->battleData = std::make_shared<BattleData>();
  game.battle.SetState(gameData->battleData);

  std::string templateName = gameData->player ? gameData->player->templateName : "";
  // An old template name is mapped to its replacement before the lookup, and the new name is
  // written back below, so the next save carries it.
  if (templateName == LEGACY_HERO_TEMPLATE) templateName = LEGACY_HERO_REPLACEMENT;
  if (!catalog || !catalog->GetTemplateAs<PlayerTemplate>(templateName)) {
    spdlog::error("Saved hero template \"{}\" is unknown", templateName);
    return;
  }
  CreateHero(templateName);
  if (gameData->player) {
    gameData->player->templateName = templateName;
    player->SetState(gameData->player);
    Room* room = currentLevel->GetRoom(gameData->player->currentRoomLocation);
    // A saved position that has no room on the rebuilt floor falls back to the start cell.
    if (!room) room = currentLevel->GetRoom(currentLevel->StartCell());
    // Stats are not reset, because the hero has just received the saved ones.
    PlaceHero(room, gameData->player->roomOrientation, false);
    player->SetPreviousRoom(currentLevel->GetRoom(gameData->player->previousRoomLocation));
    player->UpdateEquipment();
  }
  if (gameData->uiData) game.ui.SetState(gameData->uiData);
  if (player) player->OfferPendingLevelUps();
}

// Updates the run's record in place and returns that same object, not a copy, so a later snapshot
// changes what an earlier caller holds. Without a run there is nothing to fill and the result is
// null.
std::shared_ptr<GameData> GameManager::CreateSnapshot() {
  if (!gameData) return nullptr;
  gameData->turnNumber = turns.TurnNumber();
  gameData->difficulty = difficulty;
  if (currentLevel) {
    currentLevel->CreateSnapshot();
    gameData->currentLevel = currentLevel->Number();
  }
  if (player) {
    player->CreateSnapshot();
    gameData->player = player->GetState();
  }
  gameData->battleData = game.battle.CreateSnapshot();
  game.ui.CreateSnapshot();
  gameData->uiData = game.ui.GetState();
  if (tracker) gameData->eventsTracker = tracker->CreateSnapshot();
  return gameData;
}

// Clearing isPlaying also stops saving, as SaveGame refuses without it. The hero and the floor
// stay in place until the next run replaces them.
void GameManager::StopGame() {
  isPlaying = false;
  isDailyChallenge = false;
  // A question of the run must not outlive it (an answer would act on a run that is over); a level-up
  // bonus still open stays in the hero's record and is offered again when the run continues.
  game.ui.CloseDialogs();
}

// The order follows the pointers: the item user wraps the hero, and the inventory needs that user.
// The template must already be known to exist, since it is not checked here.
void GameManager::CreateHero(const std::string& templateName) {
  const auto* templ = TemplateCatalog::Instance()->GetTemplateAs<PlayerTemplate>(templateName);
  player = std::make_unique<Player>(game.CharacterHooks(), templ);
  playerUser = std::make_unique<CharacterItemUser>(*player);
  player->SetInventory(std::make_unique<PlayerInventory>(playerUser.get(), game.CardHooks()));
  player->GetState()->templateName = templateName;
  player->templateName = templateName;
}

// Takes the hero out of the battle, its room and the turn event before parking it, so that none of
// them calls a retired hero. The move leaves player null, which the other methods read as no hero.
void GameManager::DestroyHero() {
  if (!player) return;
  if (game.battle.IsBattleActive()) game.battle.Reset();
  if (Room* room = PlayerRoom()) room->PlayerExit(*player);
  player->ForgetRooms();
  game.CharacterHooks().UnsubscribeLevelTurn(*player);
  player->isDestroyed = true;
  // Timed steps of the old hero may still be on their way out this tick.
  leftHeroes.push_back(std::move(player));
  leftUsers.push_back(std::move(playerUser));
}

void GameManager::PlaceHero(Room* room, Direction facing, bool resetStats) {
  if (!player || !room) return;
  player->Init(room, facing, resetStats);
  if (ILevelCamera* camera = game.Camera()) camera->FocusOn(room->Location(), false);
}

// ------------------------------------------------------------------------------------------------ floors

const LevelDescription* GameManager::FloorDescription(int32_t number) const {
  // Floors count from 1 to MaxLevel; outside that range the answer is null.
  if (number < 1 || number > MaxLevel()) return nullptr;
  return &DescriptionFor(number);
}

// The number is not checked, so callers must have tested the range. Floor 1 reads index 0. Without
// a run the description is made for seed 0.
LevelDescription& GameManager::DescriptionFor(int32_t number) const {
  auto& info = *game.Content().levelsInfo[static_cast<size_t>(number - 1)];
  return info.Description(gameData ? gameData->seed : 0);
}

// The event and the subscription tokens are cleared together. If the tokens stayed, the hero would
// still look subscribed and get no turns on the next floor.
void GameManager::DestroyCurrentLevel() {
  turns.OnLevelTurnWasMade().Clear();
  game.CharacterHooks().ForgetSubscriptions();
  selectedRoom = nullptr;
  if (!currentLevel) return;
  game.battle.ForgetFighters();
  if (player) player->ForgetRooms();
  // The snapshot is taken before the floor is parked, so its record is up to date if the hero
  // returns.
  currentLevel->CreateSnapshot();
  // The door or item that asked for the change may still be running: the floor is freed after the tick.
  leftLevels.push_back(std::move(currentLevel));
}

// A bad number leaves the present floor as it was, but a failed build leaves none, because the old
// one is already gone by then.
void GameManager::LoadLevel(int32_t number) {
  if (!gameData || number < 1 || number > MaxLevel()) {
    spdlog::error("Level {} does not exist", number);
    return;
  }
  // The run is saved while the old floor is still whole. SaveGame itself declines when no run is
  // being played, so loading during SetState or setup writes nothing new.
  if (currentLevel) SaveGame();
  LevelDescription& description = DescriptionFor(number);
  std::shared_ptr<LevelData> record;
  // A floor visited earlier has a record and is rebuilt from it; otherwise it is generated from
  // the run's seed and its record added. Going from floor 2 to 3 and back therefore rebuilds 2.
  for (const auto& levelData : gameData->levelsData) {
    if (levelData && levelData->number == number) record = levelData;
  }
  DestroyCurrentLevel();
  if (record) {
    currentLevel = levelGenerator.RebuildLevel(record, description, gameData->seed);
  } else {
    const int32_t levelNumber = game.Content().levelsInfo[static_cast<size_t>(number - 1)]->number;
    currentLevel = levelGenerator.GenerateLevel(levelNumber, description, gameData->seed);
    if (currentLevel) gameData->levelsData.push_back(currentLevel->GetState());
  }
  if (!currentLevel) {
    spdlog::error("Level {} could not be built", number);
    return;
  }
  gameData->currentLevel = number;
  game.ui.SetScreen(ScreenType::GameLevel, false);
}

void GameManager::OpenFloorEnd() {
  game.ui.SetScreen(ScreenType::EndLevel, false);
}

// With no cards left the hero moves on at once. Otherwise the player must first agree to have the
// cards recycled for gold, and cancelling changes nothing.
void GameManager::ProceedFromFloorEnd() {
  PlayerInventory* inventory = InventoryOf(player.get());
  if (!inventory) return;
  // The dialog's button runs after this method has returned, so it keeps its own copy of this
  // function.
  auto proceed = [this] {
    NextLevel();
    game.ui.SetScreen(ScreenType::GameLevel, false);
  };
  if (inventory->cards.empty()) {
    proceed();
    return;
  }
  game.ui.ShowDialog(ModalDialogDetails(Utility::LocalizedText("MESSAGE_SELL_CARDS"),
                                        EventButtonDetails(Utility::LocalizedText("CONTINUE"),
                                                           [this, proceed] {
                                                             // The inventory is looked up again when the button
                                                             // is pressed, since the hero may have changed while
                                                             // the dialog was open.
                                                             PlayerInventory* inv = InventoryOf(player.get());
                                                             if (!inv) return;
                                                             const int32_t gold = inv->RecycleInventory();
                                                             Console(game.ui, "CONSOLE_MESSAGE_RECYCLE_INVENTORY",
                                                                     {std::to_string(gold)});
                                                             game.CharacterHooks().PlayGameSound("goldSound");
                                                             proceed();
                                                           }),
                                        EventButtonDetails(Utility::LocalizedText("CANCEL")), false, true));
}

void GameManager::BackFromFloorEnd() {
  if (PlayerInventory* inventory = InventoryOf(player.get())) inventory->EmptyBackpack();
  game.ui.SetScreen(ScreenType::GameLevel, false);
}

// Settles what belongs to the floor being left, namely achievements, backpack wear and the
// backpack's contents, before loading the next one. The turn is made only once the hero stands on
// the new floor.
void GameManager::NextLevel() {
  if (!currentLevel || !player) return;
  // The number is kept because currentLevel points to another floor after LoadLevel.
  const int32_t leaving = currentLevel->Number();
  game.CardHooks().TutorialEvent(TutorialEvent::ProceedToNextLevel);
  if (leaving == 1) game.achievements.Unlock("helloworld");
  if (leaving == 5) {
    TryAskForReview();
    game.achievements.Unlock("explorer");
  }
  if (leaving == 9) game.achievements.Unlock("lategame");

  if (PlayerInventory* inventory = InventoryOf(player.get())) {
    if (inventory->backpack) {
      const float capacity = player->Capacity();
      const auto used = static_cast<float>(inventory->BackpackItemsCount(true));
      const auto* info = dynamic_cast<const EquipmentCardInfo*>(&inventory->backpack->Info());
      const StatModifier* modifier = info ? info->GetStatModifier(StatType::Capacity) : nullptr;
      const float bonus = modifier ? modifier->value : 0.0f;
      // Wear is the share of the backpack's bonus that was in use. With capacity 20, 16 used and a
      // bonus of 10, 4 places are free, so (10 - 4) / 10 = 0.6 damage. With 10 or more free the
      // bonus was not needed and nothing wears.
      if (bonus > 0.0f && capacity - used < bonus) {
        player->DamageEquipment(EquipmentType::Backpack, (bonus - (capacity - used)) / bonus);
      }
    }
    // The backpack is emptied after the count above; the other way round it would look unused.
    inventory->EmptyBackpack();
  }

  LoadLevel(leaving + 1);
  if (!currentLevel) return;
  PlaceHero(currentLevel->GetRoom(currentLevel->StartCell()), Direction::Left, false);
  Console(game.ui, "CONSOLE_MESSAGE_FLOOR_UP", {std::to_string(currentLevel->Number())});
  MakeTurn();
  if (tracker) tracker->OnReachedFloor(currentLevel->Number(), PlayerStatsView(*player));
}

void GameManager::PreviousLevel() {
  if (!currentLevel || !player || currentLevel->Number() <= 1) return;
  LoadLevel(currentLevel->Number() - 1);
  if (!currentLevel) return;
  // Coming back, the hero appears at the exit, where it left that floor: from floor 3 it arrives
  // at the exit cell of floor 2.
  PlaceHero(currentLevel->GetRoom(currentLevel->ExitCell()), Direction::Left, false);
  Console(game.ui, "CONSOLE_MESSAGE_FLOOR_DOWN", {std::to_string(currentLevel->Number())});
  MakeTurn();
  if (tracker) tracker->OnReachedFloor(currentLevel->Number(), PlayerStatsView(*player));
}

void GameManager::MakeTurn() {
  turns.MakeTurn();
}

bool GameManager::Wait() {
  return turns.Wait();
}

// Closes the run once the score is known: record it, delete the save so the run cannot be
// continued, then show the final screen.
void GameManager::EndRun(int32_t score) {
  lastFinalScore = score;
  if (tracker && player) {
    auto entry = tracker->OnGameOver(score, PlayerStatsView(*player));
    if (entry) game.records.SaveRecord(entry, difficulty);
  }
  // This needs isDailyChallenge to pick the right save, so the flag is cleared only at the end.
  SaveLoad::Delete(isDailyChallenge);
  game.ui.CloseDialogs();
  game.ui.SetScreen(ScreenType::GameOver, true);
  // The daily leaderboard is posted by the online layer, which reads lastFinalScore.
  isPlaying = false;
  isDailyChallenge = false;
}

// The isPlaying test makes the ending happen once, since EndRun clears it. The difficulty recorded
// by the tracker is preferred over the current setting, and a win scores a fixed 100.
void GameManager::Victory() {
  if (!isPlaying) return;
  const Difficulty recorded = tracker ? tracker->Data().difficulty : difficulty;
  game.achievements.Unlock(recorded == Difficulty::Casual    ? "victory1"
                           : recorded == Difficulty::Extreme ? "victory3"
                                                             : "victory2");
  game.CharacterHooks().PlayGameSound("victorySound");
  EndRun(100);
}

void GameManager::GameOver() {
  if (!isPlaying) return;
  // A fresh snapshot is scored, so the last turn's changes are counted.
  const int32_t score = EventsTracker::GetScore(*CreateSnapshot(), MaxLevel());
  EndRun(score);
}

// ------------------------------------------------------------------------------------------------ saving

bool GameManager::SaveGame() {
  if (!isPlaying || !gameData) return false;
  CreateSnapshot();
  return SaveLoad::Save(*gameData, isDailyChallenge);
}

void GameManager::OnApplicationPause() {
  SaveGame();
}

void GameManager::OnApplicationQuit() {
  // A room still owed from the wheel is revealed before saving, so quitting at that moment cannot
  // be used to avoid the result.
  if (forceRevealRoom && player && isPlaying) UnlockSelectedRoom(player->firstRolledRoom, false);
  if (!isDailyChallenge) SaveGame();
  // Fractions of a second are dropped; the constructor reads this value back at the next start.
  platform::GlobalPreferences().SetInt(PLAYING_TIME_KEY, static_cast<int32_t>(playingTimeWithoutReview));
}

// A daily challenge is given up by quitting, so its save is deleted. For other runs a failed save
// keeps the game open, and Retry calls this method again.
void GameManager::SaveAndQuit() {
  if (isDailyChallenge) {
    SaveLoad::Delete(true);
  } else if (isPlaying && !SaveGame()) {
    // Quitting now would lose the run: the player decides.
    game.ui.ShowDialog(ModalDialogDetails(
        Utility::LocalizedText("MESSAGE_SAVE_FAILED"),
        EventButtonDetails(Utility::LocalizedText("RETRY"), [this] { SaveAndQuit(); }),
        EventButtonDetails(Utility::LocalizedText("QUIT_WITHOUT_SAVING"), [this] { QuitToMainMenu(); }),
        EventButtonDetails(Utility::LocalizedText("CANCEL")), false, true));
    return;
  }
  QuitToMainMenu();
}

void GameManager::QuitToMainMenu() {
  StopGame();
  game.ui.SetScreen(ScreenType::MainMenu, true);
}

// Shows a floor from a given record without a hero or a change to gameData. The old floor is
// parked before the new one is built.
void GameManager::RebuildTestLevel(std::shared_ptr<LevelData> record, LevelDescription& description, int32_t seed) {
  if (!record) return;
  DestroyHero();
  DestroyCurrentLevel();
  currentLevel = levelGenerator.RebuildLevel(record, description, seed);
  if (!currentLevel) return;
  currentLevel->RevealLevel(true);
  if (ILevelCamera* camera = game.Camera()) camera->FocusOn(currentLevel->StartCell(), false);
}

void GameManager::TryAskForReview() {
  if (!platform::GlobalNetworkReachability().IsReachable()) return;
  if (!Utility::GetBoolPreference(ASK_FOR_REVIEW_KEY, true)) return;
  // Whole minutes are compared, so 119 seconds count as 1.
  if (static_cast<int32_t>(playingTimeWithoutReview / 60.0f) < REVIEW_PROMPT_MINUTES) return;
  game.ui.ShowDialog(ModalDialogDetails(
      Utility::LocalizedText(ASK_FOR_REVIEW_KEY),
      EventButtonDetails(Utility::LocalizedText("RATE_GAME"),
                         [this] {
                           Utility::SetBoolPreference(ASK_FOR_REVIEW_KEY, false);
                           playingTimeWithoutReview = 0.0f;
                           if (!reviewPageUrl.empty()) platform::OpenUrl(reviewPageUrl);
                         }),
      EventButtonDetails(Utility::LocalizedText("ASK_LATER"), [this] { playingTimeWithoutReview = 0.0f; }),
      EventButtonDetails(Utility::LocalizedText("NEVER_ASK_AGAIN"),
                         [this] {
                           Utility::SetBoolPreference(ASK_FOR_REVIEW_KEY, false);
                           playingTimeWithoutReview = 0.0f;
                         }),
      false, false));
}

// A press ends the move animation early by clearing the flag that rooms read through the level
// hooks. Play time stops counting once the review question is switched off.
void GameManager::Update(float deltaTime, bool pointerPressed) {
  if (isPlayingMoveAnimation && pointerPressed) isPlayingMoveAnimation = false;
  if (isPlaying && Utility::GetBoolPreference(ASK_FOR_REVIEW_KEY, true)) playingTimeWithoutReview += deltaTime;
}

// Must run when no hero, room or item code is still on the call stack, because this is where
// parked objects are freed. Heroes go before the item users their inventories point to.
void GameManager::FlushDestroyed() {
  if (currentLevel) currentLevel->FlushDestroyed();
  leftLevels.clear();
  leftHeroes.clear();
  leftUsers.clear();
}

// ------------------------------------------------------------------------------------------- map actions

void GameManager::TrySleep() {
  if (!player) return;
  const bool full = player->Health() >= player->MaxHealth();
  const bool weary = player->HasStatus(StatusType::NeedRest) || player->HasStatus(StatusType::Tired);
  const bool hangover = player->HasStatus(StatusType::Hangover);
  auto text = [](const char* key) { return Utility::LocalizedText(key); };
  // The buttons hold a plain pointer to the hero. StartGame and ContinueGame close open dialogs
  // before replacing the hero, so that no button is left pointing at it.
  Player* hero = player.get();
  EventButtonDetails rest(text("REST"), [hero] { hero->Sleep(); });
  EventButtonDetails heal(text("REST_AND_HEAL"), [hero] { hero->SleepAndHeal(); });
  EventButtonDetails exit(text("EXIT"));
  // Resting itself uses up hunger, so the hero needs more than the minimum plus that cost; having
  // exactly the sum is refused.
  const float minHunger = Settings::MIN_SLEEP_HUNGER + Settings::HUNGER_CONSUMED_PER_REST;
  if (player->Hunger() <= minHunger) {
    game.ui.ShowDialog(
        ModalDialogDetails(text("MESSAGE_TOO_HUNGRY_TO_SLEEP"), EventButtonDetails(text("CONTINUE")), false, true));
  } else if (full && !weary && !hangover) {
    game.ui.ShowDialog(
        ModalDialogDetails(text("MESSAGE_DO_NOT_WANT_TO_SLEEP"), EventButtonDetails(text("CONTINUE")), false, true));
  } else if (!full && weary) {
    game.ui.ShowDialog(ModalDialogDetails(text("MESSAGE_SLEEP"), rest, heal, exit, false, true));
  } else if (!full) {
    game.ui.ShowDialog(ModalDialogDetails(text("MESSAGE_SLEEP"), heal, exit, false, true));
  } else {
    game.ui.ShowDialog(ModalDialogDetails(text("MESSAGE_SLEEP"), rest, exit, false, true));
  }
}

void GameManager::SelectRoom(Room& room) {
  if (game.battle.IsBattleActive()) return;
  // While the wheel hands over a result, its room is still the selected one.
  if (game.ui.CurrentScreen() == ScreenType::Roulette && roulette->isLocked) return;
  // The room is stored before the wheel is shown, since the result is applied to selectedRoom.
  selectedRoom = &room;
  game.ui.SetScreen(ScreenType::Roulette, false);
  roulette->OnShown();
}

// Both ways of revealing meet here: a roll of the wheel and a card. The pending roll is cleared
// before the room changes, so it cannot be applied a second time on quitting.
void GameManager::UnlockSelectedRoom(RoomType type, bool revealedWithCard) {
  if (tracker) {
    if (revealedWithCard) {
      tracker->OnRevealRoomWithCard(type);
    } else {
      tracker->OnRouletteRolledRoom(type);
    }
  }
  forceRevealRoom = false;
  if (player) player->firstRolledRoom = RoomType::Unknown;
  game.ui.SetScreen(ScreenType::GameLevel, false);
  ContinueUnlockSelectedRoom(type, revealedWithCard);
}

void GameManager::ContinueUnlockSelectedRoom(RoomType type, bool revealedWithCard) {
  if (revealedWithCard) game.CardHooks().TutorialEvent(TutorialEvent::RevealedRoomWithACard);
  if (!currentLevel || !selectedRoom || type == RoomType::Unknown) return;
  // A card reveals a room without an enemy, except that a shop needs its shopkeeper: card and Shop
  // gives true, card and Cave false, wheel and Cave true.
  const bool generateEnemy = !revealedWithCard || type == RoomType::Shop;
  Room* room = currentLevel->ReplaceRoom(
      type, selectedRoom,
      {.makeVisible = true, .generateEnemy = generateEnemy, .generateItems = true, .generateBounds = true});
  // The old room has been replaced, so the pointer is dropped even when no new room came back.
  selectedRoom = nullptr;
  if (!room) return;
  room->isRevealedWithCard = revealedWithCard;
  Console(game.ui, "CONSOLE_MESSAGE_ROOM_REVEALED",
          {Utility::LocalizedText(TermKeys::RoomTypeName(type)), std::to_string(EXPERIENCE_PER_ROOM_UNLOCK)});
  if (player) player->SetExperience(player->Experience() + static_cast<float>(EXPERIENCE_PER_ROOM_UNLOCK));
  // A successful reveal costs a turn; the early returns above cost none and give no experience.
  MakeTurn();
}

void GameManager::UnlockRoom(Room& room, RoomType type) {
  selectedRoom = &room;
  UnlockSelectedRoom(type, true);
}

// The card is spent only after the room, the card type, its ownership and the position have passed
// their checks, so a refused reveal leaves it in the inventory.
void GameManager::TransformRoom(Cell cell, Card& card) {
  Room* room = currentLevel ? currentLevel->GetRoom(cell) : nullptr;
  const auto* info = dynamic_cast<const RoomCardInfo*>(&card.Info());
  PlayerInventory* inventory = InventoryOf(player.get());
  if (!room || !info || !inventory || room->Type() != RoomType::Unknown) return;
  if (!Inventory::Contains(inventory->cards, card)) return;
  // The marker may have stood for a while: the room must still be one a card can reveal from here.
  const std::vector<Cell> targets = ValidRevealCells();
  if (std::find(targets.begin(), targets.end(), cell) == targets.end()) return;
  if (playerUser) playerUser->ShowItem(*info, true, 2.5f);
  // The type is copied before the card is removed, as nothing may read the card or its info
  // afterwards.
  const RoomType type = info->roomType;
  inventory->RemoveCard(card);
  UnlockRoom(*room, type);
}

// With the Discoverer skill the hidden rooms need no link to the hero's position; without it they
// must be connected to the hero's room.
std::vector<Room*> GameManager::ValidRoomRevealLocations() const {
  std::vector<Room*> rooms;
  if (!currentLevel || !player) return rooms;
  const std::vector<Room*> hidden = currentLevel->GetRooms(RoomType::Unknown, true);
  if (player->HasSkill(SkillType::Discoverer)) return hidden;
  const Room* here = PlayerRoom();
  if (!here) return rooms;
  for (Room* room : hidden) {
    if (here->IsConnected(room, false, false, true)) rooms.push_back(room);
  }
  return rooms;
}

std::vector<Cell> GameManager::ValidRevealCells() const {
  std::vector<Cell> cells;
  for (const Room* room : ValidRoomRevealLocations()) cells.push_back(room->Location());
  return cells;
}

// Offers the neighbouring cells with no connection to the hero's room. From (3, 2) with a passage
// to (4, 2), these are (2, 2), (3, 3) and (3, 1). Cells beyond the floor's edge may be among them;
// Mine finds that out when it makes the room.
std::vector<Cell> GameManager::ValidMiningLocations() const {
  std::vector<Cell> cells;
  const Room* here = PlayerRoom();
  if (!here) return cells;
  for (const Cell step : {Cell(1, 0), Cell(-1, 0), Cell(0, 1), Cell(0, -1)}) {
    const Cell target = here->Location() + step;
    if (!here->GetConnection(target)) cells.push_back(target);
  }
  return cells;
}

// The skill and the running animation are tested here and not in Mine, which repeats only the
// position and tool checks.
bool GameManager::CanMine() const {
  const PlayerInventory* inventory = InventoryOf(player.get());
  return player && inventory && !player->IsMoveAnimation() && player->HasSkill(SkillType::Mine) &&
         inventory->IsEquipped(EquipmentType::Utility);
}

void GameManager::Mine(Cell targetCell) {
  PlayerInventory* inventory = InventoryOf(player.get());
  Room* here = PlayerRoom();
  if (!inventory || !here || !currentLevel || !inventory->IsEquipped(EquipmentType::Utility)) return;
  // Only a neighbour the hero's room has no passage to: anything else is not a dig.
  const std::vector<Cell> valid = ValidMiningLocations();
  if (std::find(valid.begin(), valid.end(), targetCell) == valid.end()) return;
  Room* target = currentLevel->GetRoom(targetCell);
  // Digging into empty ground makes a cave; digging into an existing room keeps it and, if it was
  // not yet visible, earns an achievement.
  if (!target) {
    target = currentLevel->GenerateRoom(RoomType::Cave, targetCell, {.generateBounds = true});
    if (!target) return;  // outside the floor: nothing dug, nothing worn
  } else if (!target->IsVisible()) {
    game.achievements.Unlock("newpath");
  }
  if (tracker) tracker->OnRoomMined();
  if (!player->miningSound.empty()) game.CharacterHooks().PlaySound(player->miningSound);
  // The tool wears only now, once a target room is certain.
  player->DamageEquipment(EquipmentType::Utility, 1.0f);

  const LearnedSkill* mine = player->GetSkill(SkillType::Mine);
  const bool vertical = targetCell.x == here->Location().x;
  // At skill level 1 a vertical dig makes a one-way passage from the upper cell to the lower. A
  // hero at (2, 3) digging to (2, 4) gets a way down from (2, 4) but none up; InstallLadder can
  // open it both ways later.
  if (mine && mine->level == 1 && vertical) {
    const bool targetAbove = targetCell.y > here->Location().y;
    const Cell upper = targetAbove ? targetCell : here->Location();
    const Cell lower = targetAbove ? here->Location() : targetCell;
    currentLevel->GenerateConnection(upper, lower, {});
  } else {
    currentLevel->GenerateConnection(here->Location(), targetCell, {.isBilateral = true});
  }
  here->UnlockVisionAround(true);
  MakeTurn();
}

// Returns true only when a ladder was placed, so the caller can tell whether it was of use.
bool GameManager::InstallLadder() {
  Room* here = PlayerRoom();
  if (!here || !here->HasHoleAbove()) return false;
  RoomConnection* connection = here->GetConnection(here->Location() + Cell(0, 1));
  // The passage must lead from the room above into this one; one that starts here is not a hole to
  // climb through.
  if (!connection || connection->ToRoom() != here) return false;
  connection->SetBilateral(true);
  if (tracker && connection->FromRoom()) tracker->OnPutLadder(connection->FromRoom()->Type());
  return true;
}

// Without a hidden room the character stays where it is. A room of unknown type is first turned
// into a real one, with items but no request for an enemy.
void GameManager::TeleportToRandomRoom(Character& character) {
  if (!currentLevel) return;
  Room* room = currentLevel->GetRandomHiddenRoom();
  if (!room) return;
  if (room->Type() == RoomType::Unknown)
    room = currentLevel->ReplaceRoom(room, {.makeVisible = true, .generateItems = true, .generateBounds = true});
  if (!room) return;
  // The enemy is removed before the move, so the character does not arrive in an occupied room.
  if (room->HasEnemy()) room->DestroyCharacter();
  character.Move(room, true);
}

void GameManager::Resurrect(Player& hero) {
  TeleportToRandomRoom(hero);
}

// No value means that the hero stands in no room, or that the pathfinder gave none.
std::optional<std::vector<Cell>> GameManager::GetOptimalPath(Room& toRoom) {
  Room* here = PlayerRoom();
  if (!here) return std::nullopt;
  return pathfinder.FindPath(here, &toRoom, false);
}

// ------------------------------------------------------------------------------ test floors, developer

void GameManager::LoadTestLevel(int32_t number, int32_t seed, LevelDescription* customTestLevel, bool spawnPlayer) {
  // Builds a floor outside the run: gameData is neither read nor changed, so the floor is not
  // added to the run's records. A seed of 0 asks for a random one, and without a custom
  // description the content's test floor is used.
  DestroyHero();
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  // The hero is taken from index 4, so the catalog needs at least five entries.
  if (spawnPlayer && catalog && catalog->heroTemplates.size() >= 5) {
    CreateHero(catalog->heroTemplates[4]->name);
    player->GetState()->templateName = catalog->heroTemplates[0]->name;
  }
  if (seed == 0) seed = DrawSeed(game.random);
  DestroyCurrentLevel();
  LevelDescription* description = customTestLevel;
  if (!description && game.Content().testLevelInfo) description = &game.Content().testLevelInfo->Description(seed);
  if (!description) return;
  currentLevel = levelGenerator.GenerateLevel(number, *description, seed);
  if (!currentLevel) return;
  currentLevel->RevealLevel(true);
  if (!spawnPlayer) {
    if (ILevelCamera* camera = game.Camera()) camera->FocusOn(currentLevel->StartCell(), false);
  }
  if (spawnPlayer && player) {
    game.ui.SetScreen(ScreenType::GameLevel, false);
    PlaceHero(currentLevel->GetRoom(currentLevel->StartCell()), Direction::Left, true);
    game.ui.SetScreen(ScreenType::GameLevel, true);
  }
}

void GameManager::LoadCustomLevel(int32_t levelNum, std::optional<int32_t> seed) {
  if (levelNum < 1 || levelNum > MaxLevel()) return;
  const int32_t descriptionSeed = game.random.Range(0, std::numeric_limits<int32_t>::max());
  LevelDescription& description =
      game.Content().levelsInfo[static_cast<size_t>(levelNum - 1)]->Description(descriptionSeed);
  // The hero is moved out first so that LoadTestLevel finds none and does not retire it. Because
  // DestroyCurrentLevel then cannot reach it either, the hero must forget the old rooms here.
  auto hero = std::move(player);
  auto user = std::move(playerUser);
  if (hero) hero->ForgetRooms();
  LoadTestLevel(levelNum, seed ? *seed : 0, &description, false);
  player = std::move(hero);
  playerUser = std::move(user);
  if (player && currentLevel) PlaceHero(currentLevel->GetRoom(currentLevel->StartCell()), Direction::Left, false);
}

void GameManager::DevGiveItems(const std::vector<std::string>& cardIds, const std::string& damagedItem) {
  PlayerInventory* inventory = InventoryOf(player.get());
  if (!inventory) return;
  for (const auto& id : cardIds) inventory->AddCard(id);
  if (!damagedItem.empty()) {
    inventory->AddCard(damagedItem);
    // The card is looked up again by id, and the lookup may find nothing if the inventory did not
    // take it.
    if (Card* card = inventory->GetCard(damagedItem)) card->durability = 0.5f;
  }
  spdlog::info("Gave items to player");
}

void GameManager::DevLoadLevel(int32_t levelNumber, int32_t levelSeed) {
  // Numbers out of range are pulled to the nearest floor, so 0 loads floor 1. A seed of 0 means
  // none was given.
  levelNumber = std::clamp(levelNumber, 1, MaxLevel());
  if (levelSeed != 0) {
    LoadCustomLevel(levelNumber, levelSeed);
  } else {
    LoadCustomLevel(levelNumber);
  }
  spdlog::info("Level {} loaded", levelNumber);
}

void GameManager::DevGiveSkillPoints() {
  if (!player) return;
  player->SetSkillPoints(player->SkillPoints() + 2);
  spdlog::info("Gave {} SP", 2);
}

void GameManager::DevGiveExperience(int32_t amount) {
  if (!player) return;
  player->SetExperience(player->Experience() + static_cast<float>(amount));
  spdlog::info("Gave {} experience", amount);
}

void GameManager::DevGiveStatus(StatusType status) {
  if (!player) return;
  player->AddStatus(status);
  spdlog::info("Gave {}", EnumName(status));
}

Room* GameManager::DevNeighbourToFill() const {
  Room* here = PlayerRoom();
  if (!here || !currentLevel) return nullptr;
  // The best neighbour is one the hero can walk into and back from: a revealed empty room, else a hidden
  // one, else a revealed one whose character gives way.
  Room* target = nullptr;
  int best = 0;
  for (Room* room : here->GetConnectedRooms(false, false, false)) {
    if (!here->IsConnected(room, false, false, false) || room->Type() == RoomType::Shop) continue;
    // Scores are 3 for a revealed empty room, 2 for a hidden one and 1 for an occupied one. Only a
    // higher score replaces the choice, so among equals the first found stays; shops are skipped,
    // and null means no neighbour fits.
    const int score = room->Type() == RoomType::Unknown ? 2 : room->HasCharacter() ? 1 : 3;
    if (score > best) {
      best = score;
      target = room;
    }
  }
  return target;
}

std::optional<Cell> GameManager::DevSpawnEnemy(const std::string& enemyId) {
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  const EnemyTemplate* templ = catalog ? catalog->EnemyTemplateNamed(enemyId) : nullptr;
  Room* here = PlayerRoom();
  // An unknown enemy id gives no target, so the floor is left unchanged.
  Room* target = templ ? DevNeighbourToFill() : nullptr;
  if (!target) return std::nullopt;
  if (target->Type() == RoomType::Unknown) {
    // The hidden room becomes a corridor with no request for an enemy, leaving the place to the
    // one spawned here.
    target = currentLevel->ReplaceRoom(RoomType::Corridor, target, {.makeVisible = true, .generateBounds = true});
  }
  if (!target) return std::nullopt;
  if (target->HasCharacter()) target->RemoveCharacter();
  auto enemy = std::make_unique<Enemy>(game.CharacterHooks(), templ, std::make_unique<EnemyInventory>());
  // The reference is taken before ownership passes to the room, because the local pointer is empty
  // after the move.
  Enemy& spawned = *enemy;
  target->AdoptEnemy(std::move(enemy));
  // Facing the hero's room, as an enemy that was waiting there would.
  const Direction facing = target->Location().x > here->Location().x ? Direction::Left : Direction::Right;
  spawned.Init(target, facing, true);
  target->EnemyEnter(spawned);
  spdlog::info("Spawned {} at {}", enemyId, target->Location().ToString());
  return target->Location();
}

void GameManager::DevSetHealth(float health) {
  if (!player) return;
  // The lower limit of 1 keeps this command from killing the hero.
  player->SetHealth(std::clamp(health, 1.0f, player->MaxHealth()));
}

void GameManager::DevSetMoney(int32_t money) {
  if (PlayerInventory* inventory = InventoryOf(player.get())) inventory->money = std::max(0, money);
}

std::optional<Cell> GameManager::DevSpawnShop() {
  Room* target = DevNeighbourToFill();
  if (!target) return std::nullopt;
  // The room replaced goes at the end of the tick: the hero must not remember it as where it came from.
  if (player && player->PreviousRoom() == static_cast<CharacterRoom*>(target)) player->SetPreviousRoom(nullptr);
  if (target->HasCharacter()) target->RemoveCharacter();
  // An enemy is requested because the shopkeeper comes with that option, as in
  // ContinueUnlockSelectedRoom. The check below reports no cell if none appeared, though the room
  // has been replaced by then.
  Room* shop = currentLevel->ReplaceRoom(RoomType::Shop, target,
                                         {.makeVisible = true, .generateEnemy = true, .generateBounds = true});
  if (!shop || !shop->RoomShopkeeper()) return std::nullopt;
  spdlog::info("Shop at {}", shop->Location().ToString());
  return shop->Location();
}

// The door goes into the hero's own room. No cell is returned when the template is missing or the
// room refuses the item.
std::optional<Cell> GameManager::DevPlaceExitDoor() {
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  Room* here = PlayerRoom();
  if (!catalog || !catalog->ExitItemTemplate() || !here || !here->PlaceItem(*catalog->ExitItemTemplate()))
    return std::nullopt;
  return here->Location();
}

void GameManager::DevRevealFloor() {
  if (!currentLevel) return;
  // The hidden rooms are gathered before the first is replaced, since ReplaceRoom changes the
  // floor being searched.
  std::vector<Room*> hidden;
  for (Room* room : currentLevel->GetRooms(RoomType::Unknown, false)) hidden.push_back(room);
  for (Room* room : hidden) {
    currentLevel->ReplaceRoom(
        room, {.makeVisible = true, .generateEnemy = true, .generateItems = true, .generateBounds = true});
  }
  // Vision is opened after the replacements, so it covers the new rooms. Unlike a normal reveal,
  // this makes no turn and gives no experience.
  currentLevel->RevealLevel(true);
  if (Room* here = PlayerRoom()) here->UnlockVisionAround(true);
}

std::vector<Cell> GameManager::DevWalkableNeighbours() const {
  std::vector<Cell> cells;
  const Room* here = PlayerRoom();
  if (!here) return cells;
  for (Room* room : here->GetConnectedRooms(false, false, false)) {
    // Hidden rooms are left out even when connected, so the result holds only revealed rooms that
    // can be reached from here.
    if (room->Type() != RoomType::Unknown && here->IsConnected(room, false, false, false))
      cells.push_back(room->Location());
  }
  return cells;
}

}  // namespace cryptmoor
