// Plays the real game through its script driver and reads what it dumped, as the interface tests do.
#include "ScriptedGame.h"

namespace {

using namespace interface_test;
using nlohmann::json;
namespace fs = std::filesystem;

json MainFlow() {
  return json::parse(R"([
    {"waitFor": {"term": "PLAY"}, "timeout": 3},
    {"dump": "menu.json"},
    {"click": {"term": "PLAY"}},
    {"waitFor": {"screen": "NewGame"}, "timeout": 3},
    {"click": {"term": "PREVIOUS"}},
    {"dump": "newgame.json"},
    {"click": {"term": "START"}},
    {"waitFor": {"screen": "TextSlide"}, "timeout": 3},
    {"wait": 1.3},
    {"screenshot": "slide.png"},
    {"key": "Space"},
    {"waitFor": {"screen": "GameLevel"}, "timeout": 3},
    {"wait": 7},
    {"key": "Space"},
    {"wait": 0.5},
    {"screenshot": "level.png"},
    {"key": "Escape"},
    {"waitFor": {"term": "SAVE_AND_QUIT"}, "timeout": 2},
    {"dump": "gamemenu.json"},
    {"screenshot": "gamemenu.png"},
    {"click": {"term": "SAVE_AND_QUIT"}},
    {"waitFor": {"screen": "MainMenu"}, "timeout": 3},
    {"waitFor": {"term": "CONTINUE"}, "timeout": 3},
    {"dump": "menu-again.json"},
    {"screenshot": "menu-again.png"},
    {"click": {"term": "CONTINUE"}},
    {"waitFor": {"screen": "GameLevel"}, "timeout": 3},
    {"wait": 1},
    {"dump": "continued.json"}
  ])");
}

}  // namespace

TEST_F(ScriptedGame, PlayStartSaveQuitAndContinueInBothOrientations) {
  for (const std::string flags : {"", "--portrait --lang uk"}) {
    const Played played = Play(MainFlow(), flags);
    ASSERT_EQ(played.exitCode, 0) << flags << ": " << played.errors;
    const json menu = Dump("menu.json");
    EXPECT_FALSE(Shows(menu, "CONTINUE")) << "a fresh data folder has nothing to continue";
    EXPECT_EQ(menu["run"], nullptr);
    // Previous from the first hero wraps to the last.
    const json newGame = Dump("newgame.json");
    ASSERT_TRUE(Shows(newGame, "GOTH")) << flags;
    const json inMenu = Dump("gamemenu.json");
    EXPECT_EQ(inMenu["screen"], "GameLevel") << "Escape opens the game menu over the level; the window stays";
    ASSERT_TRUE(inMenu["run"].is_object());
    EXPECT_EQ(inMenu["run"]["hero"], "Goth");
    EXPECT_EQ(inMenu["run"]["floor"], 1);
    EXPECT_EQ(inMenu["run"]["turn"], 2);  // one skipped turn after the opening
    bool menuOpen = false;
    for (const auto& popup : inMenu["popups"]) menuOpen |= popup["type"] == "GameMenuPopup" && popup["active"];
    EXPECT_TRUE(menuOpen);
    std::ifstream prefs(folder / "data" / "preferences.json");
    const json stored = json::parse(prefs, nullptr, false);
    EXPECT_EQ(stored.value("HERO_INDEX", -1), 5);
    EXPECT_TRUE(Shows(Dump("menu-again.json"), "CONTINUE"));
    const json continued = Dump("continued.json");
    ASSERT_TRUE(continued["run"].is_object()) << flags;
    EXPECT_EQ(continued["run"]["seed"], inMenu["run"]["seed"]);
    EXPECT_EQ(continued["run"]["floor"], inMenu["run"]["floor"]);
    EXPECT_EQ(continued["run"]["turn"], inMenu["run"]["turn"]);
    EXPECT_EQ(continued["run"]["heroCell"], inMenu["run"]["heroCell"]);
    EXPECT_EQ(LogLines(continued), LogLines(inMenu));
    EXPECT_FALSE(LogLines(continued).empty());
    fs::remove_all(folder / "data");
  }
}

TEST_F(ScriptedGame, AStepThatCannotBeDoneStopsWithItsIndex) {
  const Played played = Play(json::parse(R"([
    {"waitFor": {"term": "PLAY"}, "timeout": 3},
    {"click": {"term": "CONTINUE"}}
  ])"));
  EXPECT_EQ(played.exitCode, 3);
  EXPECT_NE(played.errors.find("script step 1 (click): no visible, interactable widget"), std::string::npos)
      << played.errors;
  const Played timedOut = Play(json::parse(R"([{"waitFor": {"screen": "Battle"}, "timeout": 0.5}])"));
  EXPECT_EQ(timedOut.exitCode, 3);
  EXPECT_NE(timedOut.errors.find("script step 0 (waitFor): timed out"), std::string::npos) << timedOut.errors;
}

TEST_F(ScriptedGame, DragPansTheWheelZoomsAndResizingKeepsTheMenusInTheWindow) {
  const Played played = Play(json::parse(R"([
    {"waitFor": {"term": "PLAY"}, "timeout": 3},
    {"click": {"term": "PLAY"}},
    {"click": {"term": "START"}},
    {"waitFor": {"screen": "TextSlide"}, "timeout": 3},
    {"click": {"at": [800, 450]}},
    {"waitFor": {"screen": "GameLevel"}, "timeout": 3},
    {"wait": 7},
    {"dump": "before.json"},
    {"drag": {"from": {"at": [800, 500]}, "to": {"at": [1000, 500]}}},
    {"dump": "dragged.json"},
    {"wheel": {"at": {"at": [1100, 300]}, "delta": 1}},
    {"wait": 0.5},
    {"dump": "zoomed.json"},
    {"resize": [640, 360]},
    {"key": "Escape"},
    {"wait": 0.5},
    {"dump": "small-menu.json"},
    {"resize": [300, 300]},
    {"wait": 0.5},
    {"dump": "square-menu.json"},
    {"click": {"term": "SAVE_AND_QUIT"}},
    {"waitFor": {"screen": "MainMenu"}, "timeout": 3},
    {"wait": 0.5},
    {"dump": "square-main.json"},
    {"resize": [640, 360]},
    {"wait": 0.5},
    {"dump": "small-main.json"}
  ])"));
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const json before = Dump("before.json"), dragged = Dump("dragged.json"), zoomed = Dump("zoomed.json");
  const double ppu = before["camera"]["pixelsPerUnit"].get<double>();
  // The map follows the pointer: 200 px to the right moves the camera 200 px' worth of world to the left.
  EXPECT_NEAR(before["camera"]["position"][0].get<double>() - dragged["camera"]["position"][0].get<double>(),
              200.0 / ppu, 0.5);
  EXPECT_NEAR(before["camera"]["position"][1].get<double>(), dragged["camera"]["position"][1].get<double>(), 0.01);
  EXPECT_EQ(dragged["run"]["turn"], before["run"]["turn"]) << "a drag is no tap";
  EXPECT_EQ(zoomed["camera"]["zoomIndex"].get<int>(), before["camera"]["zoomIndex"].get<int>() + 1);
  for (const char* name : {"small-menu.json", "square-menu.json", "square-main.json", "small-main.json"}) {
    const json dump = Dump(name);
    const double width = dump["window"][0], height = dump["window"][1];
    int buttons = 0;
    for (const auto& w : dump["widgets"]) {
      if (w["kind"] != "Button" || !w["visible"].get<bool>()) continue;
      ++buttons;
      const auto& r = w["rect"];
      EXPECT_GE(r[0].get<double>(), -0.5) << name << " " << w.dump();
      EXPECT_GE(r[1].get<double>(), -0.5) << name << " " << w.dump();
      EXPECT_LE(r[0].get<double>() + r[2].get<double>(), width + 0.5) << name << " " << w.dump();
      EXPECT_LE(r[1].get<double>() + r[3].get<double>(), height + 0.5) << name << " " << w.dump();
    }
    EXPECT_GE(buttons, 3) << name;
  }
}

// The window comes back at the size and place the player left it, or filling the screen when it did; the
// full-screen key switches both ways; a scripted start never disturbs what a player stored.
TEST_F(ScriptedGame, TheWindowComesBackAsItWasLeft) {
  Played played = Run("--frames 20", "first.json");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  json prefs = Preferences();
  EXPECT_EQ(prefs.value("WINDOW_WIDTH", 0), 1600);
  EXPECT_EQ(prefs.value("WINDOW_HEIGHT", 0), 900);
  EXPECT_TRUE(prefs.contains("WINDOW_X") && prefs.contains("WINDOW_Y"));

  prefs["WINDOW_WIDTH"] = 1000;
  prefs["WINDOW_HEIGHT"] = 700;
  prefs["WINDOW_X"] = 40;
  prefs["WINDOW_Y"] = 30;
  StorePreferences(prefs);
  played = Run("--frames 20", "moved.json");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const json moved = Dump("moved.json");
  EXPECT_EQ(moved["window"], json::array({1000, 700}));
  EXPECT_EQ(moved["windowPosition"], json::array({40, 30}));
  EXPECT_EQ(moved["fullScreen"], false);
  EXPECT_EQ(Preferences().value("WINDOW_WIDTH", 0), 1000);

  prefs["WINDOW_FULL_SCREEN"] = 1;
  StorePreferences(prefs);
  played = Run("--frames 20", "full.json");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const json full = Dump("full.json");
  EXPECT_EQ(full["fullScreen"], true);
  EXPECT_GT(full["window"][0].get<int>(), 1000) << "full screen is the display's size";
  // Leaving in full screen keeps the windowed size for the way back.
  EXPECT_EQ(Preferences().value("WINDOW_WIDTH", 0), 1000);
  EXPECT_EQ(Preferences().value("WINDOW_FULL_SCREEN", 0), 1);

  played = Play(json::parse(R"([{"waitFor": {"term": "PLAY"}, "timeout": 3}, {"key": "F11"}, {"wait": 0.3},
                               {"dump": "f11.json"}, {"key": "F11"}, {"wait": 0.3}, {"dump": "f11-back.json"}])"),
                "", "scripted");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  EXPECT_EQ(Dump("f11.json")["fullScreen"], true);
  EXPECT_GT(Dump("f11.json")["window"][0].get<int>(), 1600);
  EXPECT_EQ(Dump("f11-back.json")["fullScreen"], false);
  EXPECT_EQ(Dump("f11-back.json")["window"], json::array({1600, 900}));
  EXPECT_TRUE(Shows(Dump("f11-back.json"), "PLAY"));
  EXPECT_FALSE(Preferences("scripted").contains("WINDOW_FULL_SCREEN"));
}

// F3 slides the letterbox strips in over the picture and out again; F1 takes the whole interface off the
// picture and brings it back. On the credits, which draw no floor, what is left without the interface is
// the window's clear colour alone.
TEST_F(ScriptedGame, StripsAndTheHiddenInterfaceAreWhatIsDrawn) {
  const Played played = Play(json::parse(R"([
    {"waitFor": {"term": "PLAY"}, "timeout": 3}, {"click": {"term": "CREDITS"}},
    {"waitFor": {"screen": "Credits"}, "timeout": 3}, {"wait": 0.5}, {"hover": {"at": [0, 0]}},
    {"screenshot": "credits.png"},
    {"key": "F3"}, {"wait": 0.7}, {"dump": "strips.json"}, {"screenshot": "strips.png"},
    {"key": "F3"}, {"wait": 0.7}, {"screenshot": "no-strips.png"},
    {"key": "F1"}, {"wait": 0.2}, {"dump": "hidden.json"}, {"screenshot": "hidden.png"},
    {"key": "F1"}, {"wait": 0.2}, {"dump": "shown.json"}
  ])"));
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  sf::Image credits, strips, noStrips, hidden;
  ASSERT_TRUE(credits.loadFromFile((folder / "credits.png").string()));
  ASSERT_TRUE(strips.loadFromFile((folder / "strips.png").string()));
  ASSERT_TRUE(noStrips.loadFromFile((folder / "no-strips.png").string()));
  ASSERT_TRUE(hidden.loadFromFile((folder / "hidden.png").string()));
  const int width = static_cast<int>(credits.getSize().x), height = static_cast<int>(credits.getSize().y);
  const sf::IntRect top(0, 0, width, 40), bottom(0, height - 40, width, 40), all(0, 0, width, height);
  // The strips are the near-black bands across the top and the bottom of the window.
  const sf::Color strip(4, 3, 3), clear(12, 9, 8);
  EXPECT_TRUE(Dump("strips.json")["stripsOn"].get<bool>());
  EXPECT_GT(Share(strips, top, strip, 2), 0.99);
  EXPECT_GT(Share(strips, bottom, strip, 2), 0.99);
  EXPECT_LT(Share(noStrips, bottom, strip, 2), 0.5);
  EXPECT_LT(Share(credits, all, clear, 2), 0.5);
  EXPECT_GT(Share(hidden, all, clear, 2), 0.999);
  const json hiddenState = Dump("hidden.json");
  EXPECT_FALSE(hiddenState["interfaceShown"].get<bool>());
  EXPECT_FALSE(Shows(hiddenState, "BACK"));
  EXPECT_TRUE(Shows(Dump("shown.json"), "BACK"));
}

namespace {

// The level console's newest line, as the dump keeps it.
std::string NewestLevelTerm(const json& dump) {
  for (const auto& console : dump["consoles"])
    if (console["type"] == "Level" && !console["lines"].empty()) return console["lines"].back()["term"];
  return {};
}

std::string WidgetText(const json& dump, const std::string& name) {
  for (const auto& w : dump["widgets"])
    if (w.value("name", "") == name) return w.value("text", "");
  return {};
}

bool PopupOpen(const json& dump, const std::string& type) {
  for (const auto& popup : dump["popups"])
    if (popup["type"] == type && popup["active"].get<bool>()) return true;
  return false;
}

// The placeholder the art library draws for an id it cannot resolve: a dim square with a bright corner.
const sf::Color PLACEHOLDER_CORNER(230, 60, 200);

}  // namespace

// A run played on the map with the mouse and the keys, on a fixed seed, landscape in English and portrait
// in Ukrainian: the first floor; then, with the floor revealed and a potion given by the developer tool, a
// click on a neighbour walks there in one turn, a press-drag pans without moving the hero, Space skips a
// turn and says so on the log's top line, the inventory's potion heals and the log says so, and Escape
// closes the popup before a second one opens the game menu. No picture of the revealed floor, near or
// zoomed out, shows the placeholder of a missing sprite.
TEST_F(ScriptedGame, TheHeroWalksWaitsAndDrinksOnTheMapWithMouseAndKeys) {
  for (const std::string flags : {"--seed 5", "--seed 5 --portrait --lang uk"}) {
    SCOPED_TRACE(flags);
    const Played started = Play(json::parse(R"([
      {"waitFor": {"term": "PLAY"}, "timeout": 3}, {"click": {"term": "PLAY"}}, {"click": {"term": "START"}},
      {"waitFor": {"screen": "TextSlide"}, "timeout": 3}, {"key": "Space"},
      {"waitFor": {"screen": "GameLevel"}, "timeout": 3}, {"wait": 7}, {"screenshot": "first-floor.png"},
      {"dump": "start.json"},
      {"key": "Escape"}, {"waitFor": {"term": "SAVE_AND_QUIT"}, "timeout": 2}, {"click": {"term": "SAVE_AND_QUIT"}},
      {"waitFor": {"screen": "MainMenu"}, "timeout": 3}
    ])"),
                                flags);
    ASSERT_EQ(started.exitCode, 0) << started.errors;

    // The developer tool reveals the floor, gives a healing potion and hurts the hero.
    const fs::path out = folder / "dev.txt";
    const std::string dev = std::string(CRYPTMOOR_SIM_BINARY) + " dev " + (folder / "data" / "game.dat").string() +
                            " --reveal-floor --give-items healingpoison --health 40 >" + out.string() + " 2>&1";
    ASSERT_EQ(std::system(dev.c_str()), 0);
    // A portrait window is narrower than a room: the room above or below is the one in sight (on this
    // seed the hero wakes under the room it can walk to).
    const bool portrait = flags.find("--portrait") != std::string::npos;
    const int heroX = Dump("start.json")["run"]["heroCell"][0];
    std::ifstream lines(out);
    std::string word;
    int x = 0, y = 0;
    bool found = false;
    while (!found && lines >> word) {
      int nx = 0, ny = 0;
      if (word == "neighbour" && lines >> nx >> ny && (!portrait || nx == heroX)) {
        x = nx;
        y = ny;
        found = true;
      }
    }
    ASSERT_TRUE(found) << "a revealed floor has a room in sight to walk to";

    json steps = json::parse(R"([
      {"waitFor": {"term": "CONTINUE"}, "timeout": 3}, {"click": {"term": "CONTINUE"}},
      {"waitFor": {"screen": "GameLevel"}, "timeout": 3}, {"wait": 1.5},
      {"wheel": {"at": {"at": [0, 0]}, "delta": -1}}, {"wheel": {"at": {"at": [0, 0]}, "delta": -1}}, {"wait": 0.5},
      {"dump": "before.json"},
      {"click": {"cell": [0, 0]}}, {"wait": 3}, {"dump": "walked.json"}, {"screenshot": "revealed.png"},
      {"drag": {"from": {"at": [300, 500]}, "to": {"at": [500, 560]}}}, {"wait": 0.5}, {"dump": "dragged.json"},
      {"key": "Space"}, {"wait": 0.5}, {"dump": "waited.json"},
      {"key": "I"}, {"waitFor": {"name": "Card:healingpoison"}, "timeout": 2},
      {"click": {"name": "Card:healingpoison"}}, {"click": {"term": "INVENTORY_USE_CARD"}}, {"wait": 0.5},
      {"dump": "used.json"}, {"screenshot": "used.png"},
      {"key": "Escape"}, {"wait": 0.5}, {"dump": "closed.json"},
      {"key": "Escape"}, {"waitFor": {"term": "SAVE_AND_QUIT"}, "timeout": 2}, {"dump": "menu.json"},
      {"key": "Escape"}, {"wait": 0.5},
      {"drag": {"from": {"at": [400, 600]}, "to": {"at": [700, 400]}}}, {"wait": 1}, {"screenshot": "revealed-panned.png"}
    ])");
    // Out to the farthest view, about the window's middle, so the neighbour is well inside the picture and
    // clear of the buttons along a portrait window's bottom.
    for (size_t step : {4, 5})
      steps[step]["wheel"]["at"]["at"] = portrait ? json::array({450, 800}) : json::array({800, 450});
    steps[8]["click"]["cell"] = json::array({x, y});
    const Played played = Play(steps, flags);
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.errors.find("no picture for sprite id"), std::string::npos) << played.errors;

    const json before = Dump("before.json"), walked = Dump("walked.json"), dragged = Dump("dragged.json");
    EXPECT_EQ(walked["run"]["heroCell"], json::array({x, y}));
    EXPECT_EQ(walked["run"]["turn"].get<int>(), before["run"]["turn"].get<int>() + 1);
    EXPECT_EQ(dragged["run"]["heroCell"], walked["run"]["heroCell"]) << "a drag pans, it does not walk";
    EXPECT_EQ(dragged["run"]["turn"], walked["run"]["turn"]);
    EXPECT_NE(dragged["camera"]["position"], walked["camera"]["position"]);

    const json waited = Dump("waited.json");
    EXPECT_EQ(waited["run"]["turn"].get<int>(), walked["run"]["turn"].get<int>() + 1);
    EXPECT_EQ(NewestLevelTerm(waited), "CONSOLE_MESSAGE_WAIT");
    std::string waitLine;
    for (const auto& console : waited["consoles"])
      if (console["type"] == "Level") waitLine = console["lines"].back()["text"];
    EXPECT_FALSE(waitLine.empty());
    EXPECT_EQ(WidgetText(waited, "LogLine0"), waitLine) << "the log's top line is the newest";

    const json used = Dump("used.json");
    EXPECT_GT(used["run"]["health"].get<double>(), 40.0);
    EXPECT_EQ(NewestLevelTerm(used), "CONSOLE_MESSAGE_CHARACTER_USED_ITEM");
    const json closed = Dump("closed.json");
    EXPECT_FALSE(PopupOpen(closed, "InventoryPopup"));
    EXPECT_FALSE(PopupOpen(closed, "GameMenuPopup")) << "one Escape closes one thing";
    EXPECT_TRUE(PopupOpen(Dump("menu.json"), "GameMenuPopup"));

    for (const char* name : {"first-floor.png", "revealed.png", "revealed-panned.png", "used.png"}) {
      sf::Image picture;
      ASSERT_TRUE(picture.loadFromFile((folder / name).string())) << name;
      const sf::IntRect all(0, 0, static_cast<int>(picture.getSize().x), static_cast<int>(picture.getSize().y));
      EXPECT_EQ(Share(picture, all, PLACEHOLDER_CORNER, 16), 0.0) << name;
    }
    fs::remove_all(folder / "data");
  }
}
