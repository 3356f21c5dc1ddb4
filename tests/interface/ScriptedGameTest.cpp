// Plays the real game through its script driver and reads what it dumped, as the interface tests do.
#include "ScriptedGame.h"

#include <SFML/Graphics/Image.hpp>
#include <cmath>
#include <iomanip>
#include <map>
#include <vector>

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

// Resize after resize, each looked at straight away: the screens are laid out for the size the script set
// last. The display's own notice of an earlier size, arriving late on a busy X server, once laid them out
// for that size under the script's next click (on a loaded machine, in about one run in four).
TEST_F(ScriptedGame, EveryScriptedResizeIsTheSizeTheScreensAreLaidOutFor) {
  const json sizes = json::parse("[[640, 360], [300, 300], [1200, 700], [500, 900]]");
  json steps = json::parse(R"([{"waitFor": {"term": "PLAY"}, "timeout": 3}])");
  constexpr int RESIZES = 24;
  for (int i = 0; i < RESIZES; ++i) {
    steps.push_back({{"resize", sizes[i % 4]}});
    steps.push_back({{"dump", "r" + std::to_string(i) + ".json"}});
  }
  const Played played = Play(steps);
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  for (int i = 0; i < RESIZES; ++i)
    EXPECT_EQ(Dump("r" + std::to_string(i) + ".json")["window"], sizes[i % 4]) << "after resize " << i;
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

namespace {

// The steps from the main menu to the first floor of a new run on a chosen dungeon, zoomed out one step so
// the hero's neighbours are on screen in either orientation.
json ToFirstFloor() {
  return json::parse(R"([
    {"waitFor": {"term": "PLAY"}, "timeout": 3},
    {"click": {"term": "PLAY"}},
    {"waitFor": {"screen": "NewGame"}, "timeout": 3},
    {"click": {"term": "START"}},
    {"waitFor": {"screen": "TextSlide"}, "timeout": 3},
    {"wait": 1.3},
    {"key": "Space"},
    {"waitFor": {"screen": "GameLevel"}, "timeout": 3},
    {"wait": 7},
    {"wheel": {"at": {"at": [450, 450]}, "delta": -3}},
    {"wait": 0.5}
  ])");
}

json Steps(json first, const json& more) {
  for (const auto& step : more) first.push_back(step);
  return first;
}

// The hidden rooms next to the hero's, the candidates for the wheel.
std::vector<json> HiddenNeighbours(const json& dump) {
  std::vector<json> cells;
  const auto& hero = dump["run"]["heroCell"];
  for (const auto& room : dump["rooms"]) {
    const int dx = room["cell"][0].get<int>() - hero[0].get<int>();
    const int dy = room["cell"][1].get<int>() - hero[1].get<int>();
    if (std::abs(dx) + std::abs(dy) == 1 && room["visible"].get<bool>() && !room["revealed"].get<bool>())
      cells.push_back(room["cell"]);
  }
  return cells;
}

const json* RoomAt(const json& dump, const json& cell) {
  for (const auto& room : dump["rooms"])
    if (room["cell"] == cell) return &room;
  return nullptr;
}

sf::Color Pixel(const sf::Image& image, const json& roulette, float radiusUnits, float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  const float r = radiusUnits * roulette["pixelsPerUnit"].get<float>();
  const float x = roulette["wheelCentre"][0].get<float>() + std::cos(radians) * r;
  const float y = roulette["wheelCentre"][1].get<float>() - std::sin(radians) * r;
  return image.getPixel(static_cast<unsigned>(std::lround(x)), static_cast<unsigned>(std::lround(y)));
}

int Distance(sf::Color a, sf::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

// A hidden room next to the hero opens the wheel; a row picks the hoped-for room and opens its
// description; Space spins; the result stays up on the wheel's screen for its moment, then the level
// shows the room revealed as what was rolled. On the screenshots the pieces' arcs are the shares the wheel
// holds, and the colour under the pointer when the wheel stops is the rolled room's.
TEST_F(ScriptedGame, TheWheelIsDrawnAsItsSharesAndStopsOnTheRolledRoomInBothOrientations) {
  // Just outside the rooms' pictures and inside the rim: the pieces' own colour.
  constexpr float SAMPLE_RADIUS = 220;
  for (const std::string flags : {"--seed 12345", "--seed 12345 --portrait --lang uk"}) {
    SCOPED_TRACE(flags);
    Played played = Play(Steps(ToFirstFloor(), json::parse(R"([{"dump": "level.json"}])")), flags, "scout");
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    const std::vector<json> candidates = HiddenNeighbours(Dump("level.json"));
    ASSERT_FALSE(candidates.empty());
    json cell;
    for (const json& candidate : candidates) {
      fs::remove_all(folder / "data");
      played = Play(Steps(ToFirstFloor(), json::parse(R"([
        {"click": {"cell": )" + candidate.dump() + R"(}},
        {"waitFor": {"screen": "Roulette"}, "timeout": 2},
        {"wait": 0.6},
        {"dump": "blocked.json"},
        {"click": {"term": "TREASURY"}},
        {"wait": 0.6},
        {"hover": {"at": [0, 0]}},
        {"screenshot": "rest.png"},
        {"dump": "rest.json"},
        {"key": "Space"},
        {"wait": 2.5},
        {"dump": "spinning.json"},
        {"wait": 2.55},
        {"screenshot": "stopped.png"},
        {"dump": "stopped.json"},
        {"wait": 1.0},
        {"dump": "moment.json"},
        {"waitFor": {"screen": "GameLevel"}, "timeout": 1},
        {"wait": 0.4},
        {"dump": "revealed.json"}
      ])")),
                    flags);
      if (played.exitCode == 0) {
        cell = candidate;
        break;
      }
    }
    ASSERT_FALSE(cell.is_null()) << "no hidden neighbour opened the wheel: " << played.errors;

    const json blocked = Dump("blocked.json");
    EXPECT_TRUE(blocked["roulette"]["blocked"].get<bool>());
    EXPECT_TRUE(Shows(blocked, "SELECT_ROOM"));
    const json rest = Dump("rest.json");
    const json& wheel = rest["roulette"];
    EXPECT_FALSE(wheel["blocked"].get<bool>());
    EXPECT_EQ(wheel["picked"], "Treasury");
    EXPECT_EQ(wheel["backgroundRoom"], "Treasury");
    EXPECT_TRUE(Shows(rest, "UseRoomCard")) << "the picked row opens its description with the card button";
    const json* picked = Named(rest, "RowTREASURY");
    const json* description = Named(rest, "Description");
    ASSERT_TRUE(picked && description);
    EXPECT_NEAR((*description)["rect"][1].get<double>(),
                (*picked)["rect"][1].get<double>() + (*picked)["rect"][3].get<double>(), 12)
        << "the description opens directly under the row it describes";

    // Each piece's colour, read in the middle of its arc; then every half degree of the ring goes to the
    // piece whose colour it shows, and the pieces' measured arcs are their shares.
    sf::Image atRest, stopped;
    ASSERT_TRUE(atRest.loadFromFile((folder / "rest.png").string()));
    ASSERT_TRUE(stopped.loadFromFile((folder / "stopped.png").string()));
    std::vector<std::pair<std::string, sf::Color>> colours;
    std::map<std::string, double> shares, measured;
    for (const auto& piece : wheel["pieces"]) {
      const float from = piece["from"].get<float>(), to = piece["to"].get<float>();
      const std::string type = piece["type"];
      colours.emplace_back(type, Pixel(atRest, wheel, SAMPLE_RADIUS, (from + to) / 2));
      shares[type] = (to - from) / 360.0;
      // The drawn colour is the sector's own, shaded by the wheel's relief (never another hue).
      const auto expected = sf::Color(std::stoi(piece["color"].get<std::string>().substr(1, 2), nullptr, 16),
                                      std::stoi(piece["color"].get<std::string>().substr(3, 2), nullptr, 16),
                                      std::stoi(piece["color"].get<std::string>().substr(5, 2), nullptr, 16));
      const sf::Color seen = colours.back().second;
      const float k = static_cast<float>(seen.r + seen.g + seen.b) / (expected.r + expected.g + expected.b);
      EXPECT_GT(k, 0.5f) << type;
      EXPECT_LT(Distance(seen, sf::Color(static_cast<uint8_t>(std::min(255.0f, expected.r * k)),
                                         static_cast<uint8_t>(std::min(255.0f, expected.g * k)),
                                         static_cast<uint8_t>(std::min(255.0f, expected.b * k)))),
                30)
          << type;
    }
    ASSERT_GE(colours.size(), 3u);
    auto nearest = [&](sf::Color seen, int* distance = nullptr) {
      int best = 1 << 20;
      std::string type;
      for (const auto& [name, colour] : colours) {
        if (Distance(seen, colour) < best) {
          best = Distance(seen, colour);
          type = name;
        }
      }
      if (distance) *distance = best;
      return type;
    };
    int classified = 0;
    for (int step = 0; step < 720; ++step) {
      int distance = 0;
      const std::string type = nearest(Pixel(atRest, wheel, SAMPLE_RADIUS, step * 0.5f), &distance);
      if (distance > 45) continue;  // the dark edge between two pieces
      measured[type] += 1;
      ++classified;
    }
    EXPECT_GT(classified, 660);
    std::ostringstream report;
    report << flags << ": arcs measured / held, %:";
    for (const auto& [type, share] : shares) {
      EXPECT_NEAR(measured[type] / classified, share, 0.012) << type << " measured on the screen";
      report << " " << type << " " << std::fixed << std::setprecision(1) << 100 * measured[type] / classified << "/"
             << 100 * share;
    }

    EXPECT_TRUE(Dump("spinning.json")["roulette"]["spinning"].get<bool>());
    const json stop = Dump("stopped.json");
    ASSERT_EQ(stop["screen"], "Roulette");
    EXPECT_FALSE(stop["roulette"]["spinning"].get<bool>());
    EXPECT_TRUE(stop["roulette"]["resultShown"].get<bool>());
    const std::string rolled = stop["roulette"]["rolled"];
    // The pointer stands at the top of the wheel.
    const std::string underPointer = nearest(Pixel(stopped, stop["roulette"], SAMPLE_RADIUS, 90));
    EXPECT_EQ(underPointer, rolled) << "under the pointer";
    std::cout << report.str() << "; under the pointer " << underPointer << ", rolled " << rolled << "\n";

    const json moment = Dump("moment.json");
    EXPECT_EQ(moment["screen"], "Roulette") << "the result stays on the wheel's screen for its moment";
    bool popupUp = false;
    for (const auto& popup : moment["popups"]) popupUp |= popup["type"] == "RoomRolledPopup" && popup["active"];
    EXPECT_TRUE(popupUp);
    const json revealed = Dump("revealed.json");
    EXPECT_EQ(revealed["screen"], "GameLevel");
    const json* room = RoomAt(revealed, cell);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ((*room)["type"], rolled);
    EXPECT_TRUE((*room)["revealed"].get<bool>());
    fs::remove_all(folder / "data");
    fs::remove_all(folder / "scout");
  }
}

namespace {

// A saved run whose hero has an enemy next door (cryptmoor-sim's developer actions), ready for Continue;
// the enemy's cell comes back.
json SpawnFight(const fs::path& data, const std::string& enemy, const std::string& extra) {
  fs::create_directories(data);
  const fs::path sample = data / "sample.sav", said = data / "said.txt";
  const std::string sim = CRYPTMOOR_SIM_BINARY;
  const std::string make = sim + " save sample --out " + sample.string() +
                           " --seed 4 --hero Warrior --difficulty Casual --turns 10 >/dev/null && " + sim + " dev " +
                           sample.string() + " --out " + (data / "game.dat").string() + " --spawn-enemy " + enemy +
                           " " + extra + " --data-dir " + (data / "dev").string() + " > " + said.string();
  if (std::system(make.c_str()) != 0) return nullptr;
  std::ifstream in(said);
  std::string word, name;
  int x = 0, y = 0;
  in >> word >> name >> word >> x >> y;
  return word == "at" ? json::array({x, y}) : json(nullptr);
}

// The saved run continued, on its level screen.
json ContinueSteps() {
  return json::parse(R"([
    {"waitFor": {"term": "CONTINUE"}, "timeout": 3},
    {"click": {"term": "CONTINUE"}},
    {"waitFor": {"screen": "GameLevel"}, "timeout": 3},
    {"wait": 1},
    {"dump": "level.json"}
  ])");
}

// Into the enemy's room, then the skill's key each time its button may be pressed, until `end` shows.
json FightSteps(const json& cell, const json& opening, const std::string& skill, const std::string& key,
                const std::string& end, const json& pan = json::array()) {
  json steps = ContinueSteps();
  for (const json& step : pan) steps.push_back(step);
  steps.push_back({{"click", {{"cell", cell}}}});
  steps.push_back({{"waitFor", {{"screen", "Battle"}}}, {"timeout", 6}});
  for (const json& step : opening) steps.push_back(step);
  const json ready = {
      {"any", json::array({{{"screen", end}}, {{"name", "Skill:" + skill}, {"interactable", true}}})}};
  for (int round = 0; round < 20; ++round) {
    steps.push_back({{"waitFor", ready}, {"timeout", 10}});
    steps.push_back({{"key", key}});
  }
  steps.push_back({{"waitFor", {{"screen", end}}}, {"timeout", 10}});
  steps.push_back({{"wait", 1}});
  steps.push_back({{"dump", "end.json"}});
  return steps;
}

// The stat titles shown inside a fighter's stats panel: the smallest of their font sizes over the largest.
double StatTitlesSpread(const json& dump, const std::string& panel) {
  const json* holder = nullptr;
  for (const auto& w : dump["widgets"])
    if (w["name"] == panel && w["visible"].get<bool>()) holder = &w;
  if (!holder) return 0;
  const auto& r = (*holder)["rect"];
  double smallest = 1e9, largest = 0;
  for (const auto& w : dump["widgets"]) {
    const std::string text = w.value("text", "");
    if (!w["visible"].get<bool>() || text.empty() || text.back() != ':') continue;
    const auto& t = w["rect"];
    if (t[0] < r[0] || t[1] < r[1] ||
        t[0].get<double>() + t[2].get<double>() > r[0].get<double>() + r[2].get<double>() + 1 ||
        t[1].get<double>() + t[3].get<double>() > r[1].get<double>() + r[3].get<double>() + 1)
      continue;
    smallest = std::min(smallest, w["fontSize"].get<double>());
    largest = std::max(largest, w["fontSize"].get<double>());
  }
  return largest > 0 ? smallest / largest : 0;
}

const json* ButtonOf(const json& dump, const std::string& skill) {
  for (const auto& b : dump["battle"]["buttons"])
    if (b["skill"] == skill) return &b;
  return nullptr;
}

}  // namespace

// Walking into an enemy's room opens the battle between the strips with the camera locked; the head is
// aimed with its key and the attack pressed with its: its caption had the aimed "* ", and the blow lands or
// misses where it shows. The fight ends on the level screen, the camera free and the strips gone; a retreat
// and a weak hero's death reach their own screens.
TEST_F(ScriptedGame, ABattleIsFoughtWithItsKeysAndEndsOnItsScreen) {
  const json opening = json::parse(R"([
    {"wait": 1},
    {"screenshot": "battle.png"},
    {"dump": "battle.json"},
    {"waitFor": {"name": "Skill:Attack", "interactable": true}, "timeout": 10},
    {"key": "Num7"},
    {"wait": 0.1},
    {"dump": "aimed.json"},
    {"key": "Num3"},
    {"wait": 0.6},
    {"dump": "struck.json"}
  ])");
  for (const std::string flags : {"", "--lang uk", "--portrait --lang uk"}) {
    SCOPED_TRACE(flags);
    fs::remove_all(folder / "data");
    const json cell = SpawnFight(folder / "data", "goblin", "");
    ASSERT_FALSE(cell.is_null());
    // A tall window shows less than a room beside the hero's: the view is dragged towards the enemy first.
    Played played = Play(ContinueSteps(), flags);
    const json level = Dump("level.json");
    ASSERT_FALSE(level["run"].is_null()) << played.errors;
    const double perUnit = level["camera"]["pixelsPerUnit"], width = level["window"][0], height = level["window"][1];
    const double dx = (cell[0].get<double>() - level["run"]["heroCell"][0].get<double>()) * 250 * perUnit * 0.6;
    const double dy = (cell[1].get<double>() - level["run"]["heroCell"][1].get<double>()) * 150 * perUnit * 0.6;
    const json pan = json::array({{{"drag",
                                    {{"from", {{"at", {width / 2 + dx / 2, height / 2 - dy / 2}}}},
                                     {"to", {{"at", {width / 2 - dx / 2, height / 2 + dy / 2}}}}}}},
                                  {{"wait", 0.3}}});
    fs::remove_all(folder / "data");
    ASSERT_EQ(SpawnFight(folder / "data", "goblin", ""), cell);
    played = Play(FightSteps(cell, opening, "Attack", "Num3", "GameLevel", pan), flags);
    ASSERT_EQ(played.exitCode, 0) << played.errors;

    const json battle = Dump("battle.json");
    EXPECT_EQ(battle["screen"], "Battle");
    EXPECT_TRUE(battle["stripsOn"].get<bool>());
    EXPECT_TRUE(battle["camera"]["locked"].get<bool>());
    EXPECT_TRUE(battle["run"]["inBattle"].get<bool>());
    EXPECT_TRUE(Shows(battle, "HeroStats") && Shows(battle, "EnemyStats"));
    // Every stat title reads at the panel's size: the longest (the critical multiplier) is not squeezed.
    for (const char* panel : {"HeroStats", "EnemyStats"}) EXPECT_GE(StatTitlesSpread(battle, panel), 0.85) << panel;
    // The hero's three skills stand in one row with the bag before them, in a tall window too.
    const json* bagButton = Widget(battle, "BATTLE_ITEMS");
    ASSERT_NE(bagButton, nullptr);
    double right = (*bagButton)["rect"][0].get<double>() + (*bagButton)["rect"][2].get<double>();
    for (const char* skill : {"Skill:Punch", "Skill:Retreat", "Skill:Attack"}) {
      const json* button = Named(battle, skill);
      ASSERT_NE(button, nullptr) << skill;
      const auto& r = (*button)["rect"];
      EXPECT_GE(r[0].get<double>(), right - 0.5) << skill << " after the bag and the one before it";
      EXPECT_LE(std::abs(r[1].get<double>() + r[3].get<double>() / 2 - (*bagButton)["rect"][1].get<double>() -
                         (*bagButton)["rect"][3].get<double>() / 2),
                r[3].get<double>() / 2)
          << skill << " level with the bag";
      right = r[0].get<double>() + r[2].get<double>();
    }
    EXPECT_LE(right, width) << "the row fits the window";
    // The keys press the buttons in their order: the Warrior's attack is the third.
    const json* attack = ButtonOf(battle, "Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ((*attack)["key"], 3);
    EXPECT_EQ((*attack)["caption"].get<std::string>().rfind("* ", 0), std::string::npos) << "the body is no aim";

    const json aimed = Dump("aimed.json");
    EXPECT_EQ(aimed["battle"]["target"], "Head");
    EXPECT_EQ((*ButtonOf(aimed, "Attack"))["caption"].get<std::string>().rfind("* ", 0), 0u);
    const json foe = Dump("struck.json")["battle"]["enemy"];
    EXPECT_TRUE(foe["health"].get<double>() < foe["maxHealth"].get<double>() || !foe["floatingTexts"].empty())
        << foe.dump();

    const json won = Dump("end.json");
    EXPECT_EQ(won["screen"], "GameLevel");
    EXPECT_FALSE(won["stripsOn"].get<bool>());
    EXPECT_FALSE(won["camera"]["locked"].get<bool>());
    EXPECT_FALSE(won["run"]["inBattle"].get<bool>());
    const json* room = RoomAt(won, cell);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE((*room)["enemy"].is_null()) << "the goblin is beaten";
  }

  // One item per battle: the hurt hero drinks a potion from the bag, holds the card up, and the bar follows
  // the health it gave; the bag is shut for the rest of the fight.
  fs::remove_all(folder / "data");
  json cell = SpawnFight(folder / "data", "goblin", "--give-items healingpoison,blessingpotion");
  ASSERT_FALSE(cell.is_null());
  Played played = Play(FightSteps(cell, json::parse(R"([
    {"waitFor": {"name": "Skill:Attack", "interactable": true}, "timeout": 10},
    {"key": "I"},
    {"waitFor": {"name": "Card:healingpoison"}, "timeout": 1},
    {"dump": "bag.json"},
    {"click": {"name": "Card:healingpoison"}},
    {"wait": 0.6},
    {"dump": "drunk.json"}
  ])"),
                                  "Attack", "Num3", "GameLevel"));
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  EXPECT_LT(Dump("bag.json")["battle"]["hero"]["healthBar"].get<double>(), 1.0);
  const json drunk = Dump("drunk.json");
  EXPECT_TRUE(drunk["battle"]["itemUsed"].get<bool>());
  EXPECT_EQ(drunk["battle"]["hero"]["health"], drunk["battle"]["hero"]["maxHealth"]);
  EXPECT_DOUBLE_EQ(drunk["battle"]["hero"]["healthBar"].get<double>(), 1.0);
  EXPECT_TRUE(Shows(drunk, "HeroItem"));
  EXPECT_FALSE(Shows(drunk, "EnemyItem"));
  // The card is held up beside the hero, clear of the figure it would hide and short of the enemy.
  const auto& card = (*Widget(drunk, "HeroItem"))["rect"];
  const double heroX = drunk["battle"]["heroFeet"][0], enemyX = drunk["battle"]["enemyFeet"][0];
  const double cardMiddle = card[0].get<double>() + card[2].get<double>() / 2;
  EXPECT_GE(std::abs(cardMiddle - heroX), card[2].get<double>() / 2 + 20) << "the card stands over the hero";
  EXPECT_LT(std::abs(cardMiddle - heroX), std::abs(cardMiddle - enemyX));
  EXPECT_LT(card[1].get<double>() + card[3].get<double>(), drunk["battle"]["heroFeet"][1].get<double>());
  EXPECT_FALSE((*Widget(drunk, "BATTLE_ITEMS"))["interactable"].get<bool>()) << "one item per battle";

  fs::remove_all(folder / "data");
  cell = SpawnFight(folder / "data", "goblin", "");
  ASSERT_FALSE(cell.is_null());
  played = Play(FightSteps(cell, json::array(), "Retreat", "Num2", "GameLevel"));
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const json fled = Dump("end.json");
  EXPECT_FALSE(fled["run"]["inBattle"].get<bool>());
  EXPECT_FALSE(fled["camera"]["locked"].get<bool>());
  EXPECT_NE(fled["run"]["heroCell"], cell) << "the hero stepped back out of the room";
  ASSERT_NE(RoomAt(fled, cell), nullptr);
  EXPECT_FALSE((*RoomAt(fled, cell))["enemy"].is_null()) << "the enemy stays where it was";

  fs::remove_all(folder / "data");
  cell = SpawnFight(folder / "data", "ogre", "--health 1");
  ASSERT_FALSE(cell.is_null());
  json steps = FightSteps(cell, json::array(), "Attack", "Num3", "GameOver");
  // Trying again after a death in battle: the new run's floor is free to look around, at the level's zoom.
  for (const json& step : json::parse(R"([
    {"click": {"term": "TRY_AGAIN"}},
    {"waitFor": {"screen": "TextSlide"}, "timeout": 3},
    {"wait": 0.5},
    {"click": {"name": "Slide"}},
    {"waitFor": {"screen": "GameLevel"}, "timeout": 5},
    {"wait": 7},
    {"dump": "again.json"}
  ])"))
    steps.push_back(step);
  played = Play(steps);
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  EXPECT_EQ(Dump("end.json")["screen"], "GameOver");
  const json again = Dump("again.json");
  EXPECT_FALSE(again["run"]["inBattle"].get<bool>());
  EXPECT_FALSE(again["stripsOn"].get<bool>());
  EXPECT_FALSE(again["camera"]["locked"].get<bool>());
  EXPECT_GT(again["camera"]["size"].get<double>(), Dump("end.json")["camera"]["size"].get<double>())
      << "the battle's close view is gone";
}

// The back key in a battle shuts an open bag first, then opens the game menu over the fight: while it is up
// the skill keys strike nothing, and Continue gives the fight back where it was. A bag that shut itself
// (its one item used) takes no press of the key.
TEST_F(ScriptedGame, EscapeInABattleOpensTheGameMenuAndTheFightWaits) {
  const json cell = SpawnFight(folder / "data", "goblin", "--give-items healingpoison --health 60");
  ASSERT_FALSE(cell.is_null());
  const Played played = Play(FightSteps(cell, json::parse(R"([
    {"waitFor": {"name": "Skill:Attack", "interactable": true}, "timeout": 10},
    {"key": "I"},
    {"waitFor": {"name": "Card:healingpoison"}, "timeout": 1},
    {"key": "Escape"},
    {"wait": 0.5},
    {"dump": "bagShut.json"},
    {"key": "I"},
    {"waitFor": {"name": "Card:healingpoison"}, "timeout": 1},
    {"click": {"name": "Card:healingpoison"}},
    {"waitFor": {"name": "Skill:Attack", "interactable": true}, "timeout": 10},
    {"key": "Escape"},
    {"waitFor": {"term": "SAVE_AND_QUIT"}, "timeout": 2},
    {"key": "Num3"},
    {"wait": 1.5},
    {"dump": "menu.json"},
    {"click": {"term": "CONTINUE"}},
    {"wait": 0.5},
    {"dump": "back.json"}
  ])"),
                                        "Attack", "Num3", "GameLevel"));
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const json shut = Dump("bagShut.json");
  EXPECT_FALSE(Shows(shut, "BattleItems")) << "the first Escape shuts the bag";
  EXPECT_EQ(shut["activePopups"], 0) << "and opens nothing";
  const json menu = Dump("menu.json");
  EXPECT_EQ(menu["screen"], "Battle");
  EXPECT_GE(menu["activePopups"].get<int>(), 1);
  EXPECT_TRUE(Shows(menu, "SAVE_AND_QUIT"));
  EXPECT_EQ(menu["battle"]["enemy"]["health"], menu["battle"]["enemy"]["maxHealth"])
      << "a skill key under the menu strikes nothing";
  const json back = Dump("back.json");
  EXPECT_EQ(back["screen"], "Battle");
  EXPECT_EQ(back["activePopups"], 0);
  EXPECT_TRUE(back["run"]["inBattle"].get<bool>());
  EXPECT_EQ(Dump("end.json")["screen"], "GameLevel") << "the fight went on to its end";
}
