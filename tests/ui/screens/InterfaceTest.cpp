// The drawn interface without a window: a Game with its GameInterface, played through the script driver
// with a host that feeds the same events the window would.
#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/Inventory.h"
#include "characters/CharacterCatalog.h"
#include "characters/CharacterInventory.h"
#include "cards/PlayerInventory.h"
#include "characters/CharacterRoom.h"
#include "characters/Player.h"
#include "core/actions/PlayerAction.h"
#include "core/game/GameCardHooks.h"
#include "core/content/ContentSet.h"
#include "ui/ModalDialogDetails.h"
#include "ui/screens/GameUI.h"
#include "core/data/SaveLoad.h"
#include "level/Level.h"
#include "level/Room.h"
#include "roulette/Roulette.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "core/content/CatalogScope.h"
#include "platform/AppServices.h"
#include "platform/Localization.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/art/IconSet.h"
#include "ui/UIManager.h"
#include "ui/driver/ScriptDriver.h"
#include "ui/driver/StateDump.h"
#include "ui/screens/CreditsUI.h"
#include "ui/screens/GameInterface.h"
#include "ui/screens/Theme.h"
#include "platform/Random.h"
#include "platform/draw/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <unistd.h>

using namespace cryptmoor;
using nlohmann::json;

TEST(CreditsText, TheCreditsFileReadsAsParagraphsAndLists) {
  struct Case {
    const char* markdown;
    const char* rich;
  };
  for (const Case& c : {
           Case{"# Credits\n\n## Art\n\n- Icons: the `game-icons`\n  collection.\n  - Lorc\n",
                "<b><color=#7a2e12>Art</color></b>\n\n•  Icons: the game-icons collection.\n      – Lorc\n"},
           Case{"Every clip comes\nfrom <b>flare</b>.\n\n\n\nNext.",
                "Every clip comes from ‹b>flare‹/b>.\n\nNext.\n"},
       }) {
    EXPECT_EQ(CreditsUI::ToRichText(c.markdown), c.rich) << c.markdown;
  }
  // The shipped file is found and reads.
  EXPECT_FALSE(CreditsUI::CreditsFile().empty());
}

namespace {

class Host : public ScriptHost {
 public:
  Host(Game& game, GameInterface& ui) : game(game), ui(ui) {}
  void Inject(const InputEvent& event) override { ui.HandleEvent(event); }
  void Tick() override { game.Tick(); }
  bool Screenshot(const std::filesystem::path&) override { return true; }
  bool Resize(int width, int height) override {
    InputEvent e;
    e.type = InputEvent::Type::Resized;
    e.size = {float(width), float(height)};
    ui.HandleEvent(e);
    return true;
  }
  void RunRealTime(double) override {}

 private:
  Game& game;
  GameInterface& ui;
};

class InterfaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    catalogs = std::make_unique<CatalogScope>(CRYPTMOOR_CONTENT_DIR);
    platform::SetGlobalLocalization(platform::Localization(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "lang"));
    platform::GlobalLocalization().SetCurrentLanguage("en");
  }
  static void TearDownTestSuite() { catalogs.reset(); }

  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "cryptmoor-ui-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    data = tmpl;
    platform::SetDataDirOverride(data);
    platform::SetGlobalPreferences(platform::Preferences());
  }
  void Open(GameInterface::Options options = {}) {
    game = std::make_unique<Game>(*catalogs);
    ui = std::make_unique<GameInterface>(*game, options);
    ASSERT_TRUE(ui->Load(CRYPTMOOR_CONTENT_DIR, platform::IconSet::DefaultDirectory()));
    ui->Start({1600, 900});
    host = std::make_unique<Host>(*game, *ui);
  }
  void TearDown() override {
    host.reset();
    ui.reset();
    game.reset();
    platform::SetDataDirOverride({});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  // Plays steps; the failure, if any, comes back as text.
  std::string Play(const char* steps) {
    std::string error;
    auto driver = ScriptDriver::FromJson(json::parse(steps), error);
    if (!driver) return error;
    return driver->Run(*host, *ui) == 0 ? std::string() : driver->Failure();
  }
  // A new run past its wake-up slide and opening tour, on the level screen.
  void StartRun(GameInterface::Options options = {}) {
    Open(options);
    ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Space"}, {"wait": 7}])"),
              "");
  }
  json State() { return DumpState(*ui); }
  // The Mine skill and a worn pickaxe: the mine button shows.
  static void GiveDiggingTool(Player& hero) {
    hero.LearnSkill(SkillType::Mine);
    auto* inventory = dynamic_cast<PlayerInventory*>(hero.Inventory());
    ASSERT_NE(inventory, nullptr);
    inventory->AddCard("pickaxe");
    Card* pick = inventory->GetCard("pickaxe");
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(inventory->Equip(*pick));
  }
  bool Shows(const std::string& key) {
    const json state = State();
    for (const auto& w : state["widgets"])
      if ((w.value("term", "") == key || w.value("tooltip", "") == key) && w["visible"].get<bool>()) return true;
    return false;
  }

  static inline std::unique_ptr<CatalogScope> catalogs;
  std::filesystem::path data;
  std::unique_ptr<Game> game;
  std::unique_ptr<GameInterface> ui;
  std::unique_ptr<Host> host;
};

}  // namespace

TEST_F(InterfaceTest, AStoredExtremeWithoutItsAchievementStartsCasual) {
  platform::GlobalPreferences().SetInt("DIFFICULTY", static_cast<int>(Difficulty::Extreme));
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"waitFor": {"screen": "NewGame"}, "timeout": 2}])"), "");
  EXPECT_FALSE(Shows("EXTREME_DIFFICULTY"));
  ASSERT_EQ(Play(R"([{"click": {"term": "START"}}, {"waitFor": {"screen": "TextSlide"}, "timeout": 2}])"), "");
  EXPECT_EQ(game->Manager().CurrentDifficulty(), Difficulty::Casual);
  EXPECT_EQ(platform::GlobalPreferences().GetInt("DIFFICULTY", -1), static_cast<int>(Difficulty::Casual));
}

TEST_F(InterfaceTest, WithTheAchievementExtremeIsOfferedAndKept) {
  platform::GlobalPreferences().SetInt("DIFFICULTY", static_cast<int>(Difficulty::Extreme));
  platform::GlobalPreferences().SetInt("ACHIEVEMENTVICTORY2", 1);
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}},
                     {"waitFor": {"screen": "TextSlide"}, "timeout": 2}])"),
            "");
  EXPECT_EQ(game->Manager().CurrentDifficulty(), Difficulty::Extreme);
}

TEST_F(InterfaceTest, TheBackKeyNeverQuitsAndTheFunctionKeysDoWhatTheySay) {
  Open();
  ASSERT_EQ(Play(R"([{"waitFor": {"term": "PLAY"}}, {"key": "Escape"}, {"key": "Escape"}])"), "");
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::MainMenu);
  EXPECT_FALSE(platform::QuitRequested());
  ASSERT_EQ(Play(R"([{"key": "F3"}, {"wait": 0.6}])"), "");
  EXPECT_TRUE(game->ui.StripsOn());
  ASSERT_EQ(Play(R"([{"key": "F1"}])"), "");
  EXPECT_FALSE(game->ui.IsUIEnabled());
  EXPECT_FALSE(Shows("PLAY"));
  // With the interface hidden nothing on it can be clicked.
  EXPECT_NE(Play(R"([{"click": {"term": "PLAY"}}])"), "");
  ASSERT_EQ(Play(R"([{"key": "F1"}, {"key": "F3"}])"), "");
  EXPECT_TRUE(game->ui.IsUIEnabled());
  EXPECT_FALSE(game->ui.StripsOn());
}

TEST_F(InterfaceTest, PlayAsksBeforeANewRunReplacesASavedOne) {
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Enter"},
                     {"wait": 7}, {"key": "Escape"}, {"click": {"term": "SAVE_AND_QUIT"}},
                     {"waitFor": {"screen": "MainMenu"}, "timeout": 2}, {"click": {"term": "PLAY"}},
                     {"waitFor": {"dialog": true}, "timeout": 1}])"),
            "");
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::MainMenu);
  EXPECT_TRUE(SaveLoad::SaveExists());
  // "No" keeps everything; "Yes" goes on to the new-game screen.
  ASSERT_EQ(Play(R"([{"click": {"term": "NO"}}, {"waitFor": {"dialog": false}, "timeout": 1},
                     {"click": {"term": "PLAY"}}, {"click": {"term": "YES"}},
                     {"waitFor": {"screen": "NewGame"}, "timeout": 1}])"),
            "");
  EXPECT_TRUE(SaveLoad::SaveExists());
}

TEST_F(InterfaceTest, IconButtonsExplainThemselvesOnHoverAndAreFoundByTheirTerm) {
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Space"},
                     {"wait": 7}, {"click": {"term": "SKIP_TURN"}}])"),
            "");
  EXPECT_EQ(game->Manager().TurnNumber(), 2);
  // Resting on the menu button shows its name and key.
  const json state = State();
  json button;
  for (const auto& w : state["widgets"])
    if (w.value("tooltip", "") == "LABEL_GAME_MENU") button = w;
  ASSERT_FALSE(button.is_null());
  const auto& r = button["rect"];
  const float x = r[0].get<float>() + r[2].get<float>() / 2, y = r[1].get<float>() + r[3].get<float>() / 2;
  InputEvent move;
  move.type = InputEvent::Type::PointerMove;
  move.position = {x, y};
  ui->HandleEvent(move);
  game->StepSeconds(0.6);
  bool shown = false;
  const json after = State();
  for (const auto& w : after["widgets"])
    shown |= w["kind"] == "Text" && w["visible"].get<bool>() && w.value("text", "") == "[Escape]";
  EXPECT_TRUE(shown);
}

// The menus, the carousel, the credits and the menu's floor are pictures: none of them may take a draw from
// the generator a run is a function of, or the same seed would play differently after a look at them.
TEST_F(InterfaceTest, TheInterfaceDrawsNothingFromTheRunsGenerator) {
  Open();
  ASSERT_EQ(Play(R"([{"waitFor": {"term": "PLAY"}}, {"wait": 3}, {"click": {"term": "CREDITS"}},
                     {"waitFor": {"screen": "Credits"}}, {"wait": 1}, {"click": {"term": "BACK"}},
                     {"waitFor": {"screen": "MainMenu"}}, {"wait": 2}, {"click": {"term": "PLAY"}},
                     {"click": {"term": "NEXT"}}, {"click": {"term": "NEXT"}}, {"click": {"term": "PREVIOUS"}},
                     {"wait": 1}, {"click": {"term": "BACK"}}, {"waitFor": {"screen": "MainMenu"}}, {"wait": 1}])"),
            "");
  EXPECT_TRUE(game->random.GetState() == platform::Random().GetState());
}

// The carousel shows one figure at a time, the shown hero's, in what that hero starts the preview with.
TEST_F(InterfaceTest, TheCarouselShowsTheChosenHerosFigure) {
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"waitFor": {"screen": "NewGame"}}])"), "");
  auto shownHeads = [&] {
    std::vector<std::string> heads;
    const platform::Node* previews = ui->Scene().root.Find("NewGamePreviews");
    if (!previews) return heads;
    for (const auto& figure : previews->Children())
      if (figure->active && !figure->Destroyed())
        heads.push_back(figure->Find("Rig")->Find("Head")->sprite->spriteId);
    return heads;
  };
  // The Warrior comes first, in its leather armour; Previous wraps to the Goth in its cloak.
  EXPECT_EQ(shownHeads(), std::vector<std::string>{"armor/leather_head"});
  ASSERT_EQ(Play(R"([{"click": {"term": "PREVIOUS"}}])"), "");
  EXPECT_EQ(shownHeads(), std::vector<std::string>{"armor/cloak_head"});
  EXPECT_TRUE(Shows("GOTH"));
}

namespace {
// The labels of the text buttons (and difficulty toggles) that `which` picks, as the canvas lays them out.
std::vector<const platform::Text*> Labels(platform::Widget& root,
                                          const std::function<bool(const platform::Widget&)>& which) {
  std::vector<const platform::Text*> labels;
  std::function<void(platform::Widget&)> walk = [&](platform::Widget& w) {
    if (!w.active) return;
    const bool control =
        dynamic_cast<platform::Button*>(&w) != nullptr || dynamic_cast<platform::Toggle*>(&w) != nullptr;
    if (control && which(w)) {
      for (const auto& child : w.Children())
        if (auto* text = dynamic_cast<const platform::Text*>(child.get()); text && text->active)
          labels.push_back(text);
    }
    for (const auto& child : w.Children()) walk(*child);
  };
  walk(root);
  return labels;
}
}  // namespace

// `lang check` holds every label against the button table: that protects the players only if the real
// buttons give their labels at least that room at that size. Here the real screens, laid out with the real
// fonts in both languages and orientations, must draw every label at its kind's full size.
TEST_F(InterfaceTest, TextButtonsGiveTheirLabelsTheRoomOfTheButtonTable) {
  for (const char* language : {"en", "uk"}) {
    for (const bool portrait : {false, true}) {
      SCOPED_TRACE(std::string(language) + (portrait ? " portrait" : " landscape"));
      ASSERT_TRUE(platform::GlobalLocalization().SetCurrentLanguage(language));
      Open();
      if (portrait) {
        ASSERT_EQ(Play(R"([{"resize": [900, 1600]}])"), "");
      }
      auto expectKind = [&](const std::string& kind, const std::function<bool(const platform::Widget&)>& which,
                            size_t atLeast) {
        const theme::ButtonKind wanted = theme::ButtonKindOf(game->Content(), kind);
        ui->GetCanvas().Layout();
        const auto labels = Labels(ui->GetCanvas(), which);
        EXPECT_GE(labels.size(), atLeast) << kind;
        for (const platform::Text* label : labels) {
          EXPECT_FLOAT_EQ(label->fontSize, wanted.fontSize) << kind << ": " << label->GetText();
          EXPECT_GE(label->WorldRect().w, wanted.labelWidth - 0.5f) << kind << ": " << label->GetText();
          EXPECT_FLOAT_EQ(label->DisplayedFontSize(), wanted.fontSize) << kind << ": " << label->GetText();
        }
      };
      auto termed = [](const platform::Widget& w) { return !w.textKey.empty(); };
      auto dialogButton = [](const platform::Widget& w) { return w.name.rfind("DialogButton", 0) == 0; };
      ASSERT_EQ(Play(R"([{"waitFor": {"term": "PLAY"}}, {"wait": 0.7}])"), "");
      expectKind("menu", termed, 6);
      ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"waitFor": {"screen": "NewGame"}}, {"wait": 0.5}])"), "");
      expectKind(
          "screen", [](const platform::Widget& w) { return w.textKey == "BACK" || w.textKey == "START"; }, 2);
      expectKind(
          "toggle", [](const platform::Widget& w) { return w.textKey.find("_DIFFICULTY") != std::string::npos; }, 2);
      ASSERT_EQ(Play(R"([{"click": {"term": "START"}}, {"key": "Space"}, {"wait": 7}, {"key": "Escape"},
                         {"waitFor": {"term": "SAVE_AND_QUIT"}}, {"wait": 0.5}])"),
                "");
      expectKind("menu", termed, 3);
      ASSERT_EQ(Play(R"([{"click": {"term": "SAVE_AND_QUIT"}}, {"waitFor": {"screen": "MainMenu"}},
                         {"click": {"term": "PLAY"}}, {"waitFor": {"dialog": true}}, {"wait": 0.5}])"),
                "");
      expectKind("dialog", dialogButton, 2);
      ASSERT_EQ(Play(R"([{"click": {"term": "NO"}}, {"waitFor": {"dialog": false}}, {"click": {"term": "CREDITS"}},
                         {"waitFor": {"screen": "Credits"}}, {"wait": 0.5}])"),
                "");
      expectKind("screen", termed, 1);
      TearDown();
      SetUp();
    }
  }
  platform::GlobalLocalization().SetCurrentLanguage("en");
}

// Continuing a run shows the hero's room whatever floor the menu drifted over: the menu floor's bounds
// (its own seed, anywhere) never drag the first view of the run away.
TEST_F(InterfaceTest, ContinuingARunShowsTheHerosRoom) {
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Space"}, {"wait": 7},
                     {"waitFor": {"term": "SKIP_TURN"}}, {"key": "Escape"}, {"waitFor": {"term": "SAVE_AND_QUIT"}},
                     {"click": {"term": "SAVE_AND_QUIT"}}, {"waitFor": {"term": "CONTINUE"}}])"),
            "");
  // A menu floor whose rooms lie far from the run's, as it is until the tick that continues ends.
  CameraBehavior& camera = ui->Camera();
  camera.ResetBounds();
  camera.AddBound({5000, 5000});
  camera.AddBound({6000, 6000});
  game->actions.Enqueue(ActionNames::CONTINUE_GAME);
  game->Tick();
  ASSERT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);
  EXPECT_EQ(camera.Position(), CameraBehavior::CellPosition(game->Manager().PlayerRoomCell()));
}

// A battle's screen rebuilt for another orientation (or language) shows all it showed: the aim choices
// on the hero's turn, the skills with their keys, both fighters' stats.
TEST_F(InterfaceTest, TheBattleScreenSurvivesTurningTheWindow) {
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Space"}, {"wait": 7},
                     {"waitFor": {"term": "SKIP_TURN"}}])"),
            "");
  const auto cell = game->Manager().DevSpawnEnemy("goblin");
  ASSERT_TRUE(cell.has_value());
  game->actions.Enqueue(ActionNames::TAP_ROOM, {cell->x, cell->y});
  ASSERT_EQ(Play(R"([{"waitFor": {"screen": "Battle"}, "timeout": 6},
                     {"waitFor": {"name": "Skill:Attack", "interactable": true}, "timeout": 10}])"),
            "");
  for (const char* size : {"[900, 1600]", "[1600, 900]"}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(Play((std::string(R"([{"resize": )") + size + R"(}, {"wait": 0.1}])").c_str()), "");
    EXPECT_TRUE(Shows("HEAD") && Shows("BODY") && Shows("LEGS"));
    EXPECT_TRUE(Shows("SKILL_NAME_ATTACK"));
    const json state = State();
    bool stats = false;
    for (const auto& w : state["widgets"]) stats |= w.value("name", "") == "HeroStats" && w["visible"].get<bool>();
    EXPECT_TRUE(stats);
  }
  ASSERT_EQ(Play(R"([{"key": "Q"}, {"wait": 0.1}])"), "");
  EXPECT_EQ(game->battle.CurrentPlayer()->Target(), TargetType::Head) << "Q aims at the head";
}

// F2 takes the level's heads-up display away and brings it back; with the Blur setting on, a blurred screen
// over the run blurs the floor behind it, and the level screen shows it sharp again.
TEST_F(InterfaceTest, TheHudKeyAndTheBlurOfScreensOverTheRun) {
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Space"}, {"wait": 7},
                     {"waitFor": {"term": "SKIP_TURN"}}, {"key": "F2"}, {"wait": 0.2}])"),
            "");
  EXPECT_FALSE(Shows("SKIP_TURN"));
  // The room panel is part of the display the key hides.
  auto roomPanel = [this] {
    const json state = State();
    for (const auto& w : state["widgets"])
      if (w.value("name", "") == "RoomInfo") return w["visible"].get<bool>();
    return false;
  };
  EXPECT_FALSE(roomPanel());
  ASSERT_EQ(Play(R"([{"key": "F2"}, {"waitFor": {"term": "SKIP_TURN"}, "timeout": 1}])"), "");
  EXPECT_TRUE(roomPanel());
  EXPECT_EQ(ui->LevelCamera().effects.blur, 0.0f);
  for (const bool blurSetting : {true, false}) {
    platform::GlobalPreferences().SetInt("Blur", blurSetting ? 1 : 0);
    game->ui.SetScreen(ScreenType::Shop, false);
    EXPECT_EQ(ui->LevelCamera().effects.blur > 0.0f, blurSetting);
    game->ui.SetScreen(ScreenType::GameLevel, false);
    EXPECT_EQ(ui->LevelCamera().effects.blur, 0.0f);
  }
}

namespace {
// The wheel opened on a hidden room (the hero knows Discoverer, so any visible one); its cell, or none.
Cell OpenWheel(Game& game) {
  Level* level = game.Manager().CurrentLevel();
  if (!level) return Cell::None;
  for (Room* room : level->GetRooms(RoomType::Unknown, true)) {
    game.actions.Enqueue(ActionNames::TAP_ROOM, {room->Location().x, room->Location().y});
    game.StepTicks(2);
    if (game.ui.CurrentScreen() == ScreenType::Roulette) return room->Location();
  }
  return Cell::None;
}

const json* WidgetNamed(const json& state, const std::string& key) {
  for (const auto& w : state["widgets"])
    if (w.value("name", "") == key || w.value("term", "") == key) return &w;
  return nullptr;
}
}  // namespace

// The wheel's screen as a player meets it: Escape goes back while nothing is under way; Space spins only a
// wheel with a room picked and no question open, and cuts a normal spin short on its result; the card
// button asks first, and once a card is played neither the button nor the keys can spend another for the
// same room. The screen's buttons give their labels the room of the button table.
TEST_F(InterfaceTest, TheWheelsKeysAndButtonsDoWhatTheySayAndNoMore) {
  Open();
  ASSERT_EQ(Play(R"([{"click": {"term": "PLAY"}}, {"click": {"term": "START"}}, {"key": "Space"}, {"wait": 7},
                     {"waitFor": {"term": "SKIP_TURN"}}])"),
            "");
  game->Manager().DevGiveItems({"library", "library"}, "");
  game->Manager().GetPlayer()->LearnSkill(SkillType::Discoverer,
                                          *CharacterCatalog::GetSkillInfo(SkillType::Discoverer));
  Roulette& wheel = game->Manager().GetRoulette();
  const Cell cell = OpenWheel(*game);
  ASSERT_NE(cell, Cell::None);
  ASSERT_EQ(Play(R"([{"wait": 0.5}, {"key": "Space"}, {"wait": 0.2}])"), "");
  EXPECT_FALSE(wheel.isRotating) << "nothing picked yet: the veil is up";
  EXPECT_TRUE(Shows("SELECT_ROOM"));
  ASSERT_EQ(Play(R"([{"key": "Escape"}, {"waitFor": {"screen": "GameLevel"}, "timeout": 1}])"), "");

  // Picked and spun; a second Space stops the wheel at once on the same result, and Escape waits for it.
  ASSERT_EQ(OpenWheel(*game), cell);
  ASSERT_EQ(Play(R"([{"click": {"term": "CORRIDOR"}}, {"wait": 0.3}, {"key": "Space"}, {"wait": 1},
                     {"key": "Escape"}, {"wait": 0.2}])"),
            "");
  EXPECT_TRUE(wheel.isRotating);
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);
  const RoomType rolled = wheel.rolledRoom;
  ASSERT_EQ(Play(R"([{"key": "Enter"}, {"wait": 0.1}])"), "");
  EXPECT_FALSE(wheel.isRotating);
  EXPECT_FLOAT_EQ(wheel.rotation, wheel.targetRotation);
  EXPECT_EQ(wheel.rolledRoom, rolled);
  EXPECT_TRUE(wheel.resultPopup.shown);
  ASSERT_EQ(Play(R"([{"waitFor": {"screen": "GameLevel"}, "timeout": 2}, {"wait": 0.5}])"), "");
  EXPECT_EQ(game->Manager().CurrentLevel()->GetRoom(cell)->Type(), rolled);

  // Another hidden room, and a card this time.
  const Cell second = OpenWheel(*game);
  ASSERT_NE(second, Cell::None);
  ASSERT_EQ(Play(R"([{"click": {"term": "LIBRARY"}}, {"wait": 0.3}])"), "");
  ui->GetCanvas().Layout();
  for (const auto& [name, kind] : {std::pair{"BACK", "screen"}, {"SPIN", "screen"}, {"UseRoomCard", "roomCardUse"}}) {
    const theme::ButtonKind wanted = theme::ButtonKindOf(game->Content(), kind);
    const auto labels =
        Labels(ui->GetCanvas(), [&](const platform::Widget& w) { return w.name == name && w.ActiveInHierarchy(); });
    ASSERT_FALSE(labels.empty()) << name;
    EXPECT_GE(labels.front()->WorldRect().w, wanted.labelWidth - 0.5f) << name;
    EXPECT_FLOAT_EQ(labels.front()->DisplayedFontSize(), wanted.fontSize) << name;
  }
  ASSERT_EQ(Play(R"([{"click": {"name": "UseRoomCard"}}, {"waitFor": {"dialog": true}}, {"wait": 0.5},
                     {"key": "Space"}, {"wait": 0.2}])"),
            "");
  EXPECT_FALSE(wheel.isRotating) << "a question over the wheel has the keys";
  ASSERT_EQ(Play(R"([{"key": "Escape"}, {"waitFor": {"dialog": false}},
                     {"click": {"name": "UseRoomCard"}}, {"waitFor": {"dialog": true}},
                     {"click": {"name": "DialogButton0"}}, {"wait": 0.3}])"),
            "");
  EXPECT_TRUE(wheel.resultPopup.shown);
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);
  const json during = State();
  const json* button = WidgetNamed(during, "UseRoomCard");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE((*button)["interactable"].get<bool>()) << "one room, one card";
  EXPECT_NE(Play(R"([{"click": {"name": "UseRoomCard"}}])"), "");
  ASSERT_EQ(Play(R"([{"key": "Space"}, {"key": "Escape"}, {"waitFor": {"screen": "GameLevel"}, "timeout": 2},
                     {"wait": 0.5}])"),
            "");
  EXPECT_EQ(game->Manager().CurrentLevel()->GetRoom(second)->Type(), RoomType::Library);
  int libraryCards = 0;
  for (const auto& card : dynamic_cast<const Inventory*>(game->Manager().GetPlayer()->Inventory())->cards)
    if (card->Info().id == "library") libraryCards += card->quantity;
  EXPECT_EQ(libraryCards, 1);
}

// The inventory popup over a run: the inventory key opens it, a tile selects its card, the panel's use
// button uses it (the hero heals and the log says so), and the back key closes the popup before it opens
// the game menu.
TEST_F(InterfaceTest, TheInventoryUsesACardAndTheBackKeyClosesItFirst) {
  StartRun();
  Player* hero = game->Manager().GetPlayer();
  ASSERT_NE(hero, nullptr);
  hero->Inventory()->AddCard("healingpoison");
  hero->SetHealth(20);
  ASSERT_EQ(Play(R"([{"key": "I"}, {"waitFor": {"name": "Card:healingpoison"}, "timeout": 1},
                     {"click": {"name": "Card:healingpoison"}}, {"click": {"term": "INVENTORY_USE_CARD"}},
                     {"wait": 0.2}])"),
            "");
  EXPECT_GT(hero->Health(), 20.0f);
  const json state = State();
  std::string top;
  for (const auto& console : state["consoles"])
    if (console["type"] == "Level" && !console["lines"].empty()) top = console["lines"].back()["term"];
  EXPECT_EQ(top, "CONSOLE_MESSAGE_CHARACTER_USED_ITEM");
  ASSERT_EQ(Play(R"([{"key": "Escape"}, {"wait": 0.3}])"), "");
  EXPECT_EQ(game->ui.activePopupsNum, 0);
  ASSERT_EQ(Play(R"([{"key": "Escape"}, {"waitFor": {"term": "SAVE_AND_QUIT"}, "timeout": 1}])"), "");
}

// The level screen's heads-up display follows the hero: the health bar eases to a new value over 0.35 s,
// a status shows its icon with the turns it has left, the Character key opens the character sheet and
// closes it again, and the mine button is there only while the hero can dig (and then toggles mining).
TEST_F(InterfaceTest, TheHudFollowsTheHeroAndItsKeysOpenWhatTheirButtonsOpen) {
  StartRun();
  Player* hero = game->Manager().GetPlayer();
  ASSERT_NE(hero, nullptr);
  LevelHud& hud = ui->LevelScreen().Hud();
  const float before = hud.HealthShown();
  hero->SetHealth(hero->MaxHealth() / 2);
  game->Tick();
  const float early = hud.HealthShown();
  EXPECT_GT(early, 0.5f) << "the bar eases, it does not jump";
  EXPECT_LT(early, before);
  ASSERT_EQ(Play(R"([{"wait": 0.4}])"), "");
  EXPECT_NEAR(hud.HealthShown(), std::ceil(hero->MaxHealth() / 2) / hero->MaxHealth(), 1e-4);

  hero->AddStatus(StatusType::Bleeding, 4);
  ASSERT_EQ(Play(R"([{"wait": 0.1}])"), "");
  bool bleeding = false;
  const json state = State();
  for (const auto& w : state["widgets"])
    bleeding |= w.value("tooltip", "") == "STATUS_NAME_BLEEDING" && w["visible"].get<bool>();
  EXPECT_TRUE(bleeding);

  EXPECT_FALSE(Shows("HUD_MINING")) << "no Mine skill, no digging tool";
  ASSERT_EQ(Play(R"([{"key": "C"}, {"waitFor": {"name": "HeroName"}, "timeout": 1}, {"key": "C"}, {"wait": 0.4}])"),
            "");
  EXPECT_EQ(game->ui.activePopupsNum, 0) << "the Character key closes the sheet it opened";

  GiveDiggingTool(*hero);
  ASSERT_EQ(Play(R"([{"waitFor": {"term": "HUD_MINING"}, "timeout": 1}, {"click": {"term": "HUD_MINING"}},
                     {"wait": 0.1}])"),
            "");
  EXPECT_TRUE(game->ui.MapModes().IsMiningOn());
  ASSERT_EQ(Play(R"([{"key": "M"}, {"wait": 0.1}])"), "");
  EXPECT_FALSE(game->ui.MapModes().IsMiningOn());
}

// The heads-up display and the room panel are built by separate views but share the screen's edges: in
// each shape of window, with statuses and the mine button on, nothing of them leaves the window or lies on
// another (in portrait the panel once ran under the button row).
TEST_F(InterfaceTest, TheLevelScreensPanelsStayInsideTheWindowAndApart) {
  StartRun();
  Player* hero = game->Manager().GetPlayer();
  ASSERT_NE(hero, nullptr);
  hero->AddStatus(StatusType::Bleeding, 4);
  GiveDiggingTool(*hero);
  const std::set<std::string> buttons{"HUD_MINING",    "LABEL_SKILLS_POPUP", "HUD_CHARACTER",
                                      "HUD_INVENTORY", "SKIP_TURN",          "LABEL_GAME_MENU"};
  const std::set<std::string> panels{"HeroPanel", "FloorPlaque", "LevelLog", "RoomInfo"};
  for (const auto& [width, height] :
       {std::pair{1600, 900}, {900, 1600}, {1280, 720}, {720, 1280}, {720, 1600}, {1024, 768}, {1280, 1024}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    ASSERT_EQ(
        Play(("[{\"resize\": [" + std::to_string(width) + ", " + std::to_string(height) + "]}, {\"wait\": 0.6}]")
                 .c_str()),
        "");
    struct Piece {
      std::string what;
      float x, y, w, h;
    };
    std::vector<Piece> pieces;
    size_t buttonsShown = 0;
    bool roomPanel = false, status = false;
    const json state = State();
    for (const auto& w : state["widgets"]) {
      if (!w.value("visible", false)) continue;
      const std::string name = w.value("name", ""), tip = w.value("tooltip", "");
      const bool button = buttons.count(tip) != 0 && w.value("kind", "") == "Button";
      const bool statusIcon = name.rfind("Status", 0) == 0 && name != "Statuses";
      if (!button && !statusIcon && panels.count(name) == 0) continue;
      buttonsShown += button;
      roomPanel |= name == "RoomInfo";
      status |= statusIcon;
      const auto& r = w["rect"];
      pieces.push_back({button ? tip : name, r[0], r[1], r[2], r[3]});
    }
    auto Named = [](const json& dump, const std::string& name) -> const json* {
      for (const auto& w : dump["widgets"])
        if (w.value("name", "") == name && w.value("visible", false)) return &w;
      return nullptr;
    };
    // The floor and the turn stay on their panel (the plaque in landscape, the hero's band in portrait).
    const json* holder = Named(state, width > height ? "FloorPlaque" : "HeroPanel");
    ASSERT_NE(holder, nullptr);
    const auto& box = (*holder)["rect"];
    for (const char* line : {"FloorText", "TurnText"}) {
      const json* text = Named(state, line);
      ASSERT_NE(text, nullptr) << line;
      const auto& r = (*text)["rect"];
      EXPECT_TRUE(r[0] >= box[0].get<float>() - 0.5f && r[1] >= box[1].get<float>() - 0.5f &&
                  r[0].get<float>() + r[2].get<float>() <= box[0].get<float>() + box[2].get<float>() + 0.5f &&
                  r[1].get<float>() + r[3].get<float>() <= box[1].get<float>() + box[3].get<float>() + 0.5f)
          << line << " leaves its panel";
    }
    EXPECT_EQ(buttonsShown, buttons.size());
    EXPECT_TRUE(roomPanel) << "the hero's room is described";
    EXPECT_TRUE(status);
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& a = pieces[i];
      EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.w <= width + 0.5f && a.y + a.h <= height + 0.5f)
          << a.what << " leaves the window";
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        const Piece& b = pieces[j];
        const bool apart =
            a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
        EXPECT_TRUE(apart) << a.what << " overlaps " << b.what;
      }
    }
  }
}

// A tap on a neighbour is the player's action on the very next tick: the press and the release are input
// of one tick, the room's action is applied at the start of the next.
TEST_F(InterfaceTest, ATapOnANeighbourReachesItsActionOnTheNextTick) {
  StartRun({.seed = 12345});
  // A new floor's neighbours are hidden (a tap on one spins the wheel): reveal them to walk.
  game->Manager().DevRevealFloor();
  ASSERT_EQ(Play(R"([{"wait": 0.2}])"), "");
  const std::vector<Cell> neighbours = game->Manager().DevWalkableNeighbours();
  ASSERT_FALSE(neighbours.empty());
  const platform::Vec2 at = ui->CellToScreen(neighbours.front());
  ActionRecording recording;
  game->actions.SetRecording(&recording);
  InputEvent press;
  press.type = InputEvent::Type::PointerDown;
  press.position = at;
  ui->HandleEvent(press);
  game->Tick();
  InputEvent release = press;
  release.type = InputEvent::Type::PointerUp;
  ui->HandleEvent(release);
  // The number the next tick runs as.
  const int64_t nextTick = game->time.clock.Tick();
  game->Tick();
  game->actions.SetRecording(nullptr);
  ASSERT_EQ(recording.Entries().size(), 1u);
  EXPECT_EQ(recording.Entries()[0].action.name, ActionNames::TAP_ROOM);
  EXPECT_EQ(recording.Entries()[0].tick, nextTick);
  ASSERT_EQ(Play(R"([{"wait": 3}])"), "");
  EXPECT_EQ(game->Manager().GetPlayer()->LocationRoom()->Location(), neighbours.front()) << "and the hero walked";
}

// The loot dialog shows the gold picture the amount calls for (up to 8, from 30, the rest) and the cards
// found as cards; a card's info dialog shows the one card.
TEST_F(InterfaceTest, TheLootDialogShowsTheGoldPictureForTheAmountAndTheCards) {
  StartRun();
  const auto& pictures = game->Content().goldSprites;
  ASSERT_EQ(pictures.size(), 3u);
  struct Case {
    int32_t gold;
    std::string picture;
  };
  for (const Case& c : {Case{8, pictures[0]}, Case{9, pictures[1]}, Case{29, pictures[1]}, Case{30, pictures[2]}}) {
    ModalDialogDetails details("found", EventButtonDetails("Continue"), false, false);
    details.questionSprite = game->CardHooks().GoldSprite(c.gold);
    details.contentObjects = {"card:torch", "card:bandage"};
    game->ui.ShowDialog(details);
    ASSERT_EQ(Play(R"([{"wait": 0.5}])"), "");
    int cards = 0;
    bool picture = false;
    const json state = State();
    for (const auto& w : state["widgets"]) {
      if (!w["visible"].get<bool>()) continue;
      picture |= w.value("name", "") == c.picture;
      cards += w.value("name", "").rfind("card:", 0) == 0;
    }
    EXPECT_TRUE(picture) << c.gold << " gold shows " << c.picture;
    EXPECT_EQ(cards, 2);
    ASSERT_EQ(Play(R"([{"click": {"name": "DialogButton0"}}, {"wait": 0.3}])"), "");
  }
}

// While a question is on screen (a level-up's bonus, a found note) the level's keys wait: Space skips no
// turn and the Character key opens nothing under it.
TEST_F(InterfaceTest, TheLevelKeysWaitWhileADialogAsks) {
  StartRun();
  const int32_t turn = game->Manager().TurnNumber();
  game->ui.ShowDialog(ModalDialogDetails("A note", EventButtonDetails("Continue"), false, false));
  ASSERT_EQ(Play(R"([{"wait": 0.5}, {"key": "Space"}, {"key": "C"}, {"key": "I"}, {"wait": 0.5}])"), "");
  EXPECT_EQ(game->Manager().TurnNumber(), turn);
  EXPECT_EQ(game->ui.activePopupsNum, 0);
  ASSERT_EQ(Play(R"([{"click": {"name": "DialogButton0"}}, {"wait": 0.3}, {"key": "Space"}, {"wait": 0.5}])"), "");
  EXPECT_EQ(game->Manager().TurnNumber(), turn + 1) << "answered, the keys are the map's again";
}

// The Skills tree key opens the tree; a node chosen and its learn button pressed learn it through the
// game's action (the points are spent), and the key closes the tree again.
TEST_F(InterfaceTest, TheSkillTreeLearnsAChosenSkillAndItsKeyClosesIt) {
  StartRun();
  Player* hero = game->Manager().GetPlayer();
  ASSERT_NE(hero, nullptr);
  hero->SetSkillPoints(10);
  ASSERT_FALSE(hero->HasSkill(SkillType::Mine));
  ASSERT_EQ(Play(R"([{"key": "K"}, {"waitFor": {"name": "Mine"}, "timeout": 1},
                     {"click": {"name": "NightVision"}}, {"click": {"term": "LEARN"}}, {"wait": 0.2},
                     {"click": {"name": "Mine"}}, {"click": {"term": "LEARN"}}, {"wait": 0.2}])"),
            "");
  EXPECT_TRUE(hero->HasSkill(SkillType::Mine));
  EXPECT_LT(hero->SkillPoints(), 10);
  ASSERT_EQ(Play(R"([{"key": "K"}, {"wait": 0.4}])"), "");
  EXPECT_EQ(game->ui.activePopupsNum, 0);
}
