// The map's card bars and reveal markers, played in the real window: a run is set up with room cards by
// the developer tool, then a script plays a card from the bar over a hidden room, cancels its marker with
// the cancel marker and with the back key, and finally reveals the room through the marker.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The folder made in SetUp carries the state between steps: the script, the dumps, the captured
// output and, under "data", the game's own files, so one Play picks up the run the previous Play
// saved there. Each command overwrites script.json, out.txt and err.txt, so Errors() speaks of the
// last command alone.
class MapMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (make test runs the suite under xvfb-run)";
    std::string tmpl = (fs::temp_directory_path() / "cryptmoor-markers-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so the template has to be a writable
    // string. The member is set only after it succeeds; after a skip or a failure it stays empty,
    // which tells TearDown that there is nothing to remove.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // A failed test keeps its folder, so the dumps and screenshots can be looked at. The
    // error_code form keeps a failed removal from throwing.
    if (!folder.empty() && !::testing::Test::HasFailure()) fs::remove_all(folder, ec);
  }

  // Runs a command line; its exit code, with its error output kept beside the dumps.
  int Shell(const std::string& command) {
    // std::system answers a wait status rather than an exit code: on Linux an exit code of 3
    // arrives as 768, and WEXITSTATUS turns it back. Any end but a normal exit becomes -1, which
    // no check for 0 accepts.
    const int status =
        std::system((command + " >" + (folder / "out.txt").string() + " 2>" + (folder / "err.txt").string()).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() const {
    std::ifstream in(folder / "err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int Play(const json& steps, const std::string& flags) {
    const fs::path script = folder / "script.json";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game is started to read it.
    std::ofstream(script) << steps.dump(1);
    return Shell(std::string(CRYPTMOOR_GAME_BINARY) + " " + flags + " --script " + script.string() + " --data-dir " +
                 (folder / "data").string());
  }
  json Dump(const std::string& name) const {
    std::ifstream in(folder / name);
    // With exceptions turned off, a missing or broken dump parses to a discarded value, for which
    // is_object() is false.
    return json::parse(in, nullptr, false);
  }
  // The pointer leads into the dump passed in, so that dump must be a variable that outlives it,
  // not a temporary.
  static const json* Named(const json& dump, const std::string& name) {
    for (const auto& w : dump["widgets"])
      if (w.value("name", "") == name && w["visible"].get<bool>()) return &w;
    return nullptr;
  }
  static int CountNamed(const json& dump, const std::string& prefix) {
    int count = 0;
    // rfind with position 0 matches at the start of the name only, so "Marker:" counts
    // "Marker:3,4" but not "CancelMarker".
    for (const auto& w : dump["widgets"])
      count += w.value("name", "").rfind(prefix, 0) == 0 && w["visible"].get<bool>();
    return count;
  }
  // A card missing from the list counts as 0, which is how a spent card shows.
  static int Held(const json& dump, const std::string& card) {
    for (const auto& c : dump["map"]["heroCards"])
      if (c["id"] == card) return c["quantity"].get<int>();
    return 0;
  }
  // An empty answer means that the dump lists no room at the cell; a listed room that is still
  // hidden answers "Unknown" instead.
  static std::string TypeAt(const json& dump, const json& cell) {
    for (const auto& room : dump["map"]["rooms"])
      if (room["cell"] == cell) return room["type"];
    return "";
  }
  static bool MenuOpen(const json& dump) {
    for (const auto& popup : dump["popups"])
      if (popup["type"] == "GameMenuPopup" && popup["active"].get<bool>()) return true;
    return false;
  }

  fs::path folder;
};

// Needs a saved run in the data folder, as the CONTINUE button is awaited first; ends on the level
// after a pause of 3.
json Continue() {
  return json::parse(R"([{"waitFor": {"term": "CONTINUE"}, "timeout": 3}, {"click": {"term": "CONTINUE"}},
                         {"waitFor": {"screen": "GameLevel"}, "timeout": 3}, {"wait": 3}])");
}

// Adds the steps one at a time, since pushing `more` whole would nest an array as a single step.
// `steps` is a copy, so the caller's list stays as it was.
json Then(json steps, const json& more) {
  for (const auto& step : more) steps.push_back(step);
  return steps;
}

TEST_F(MapMarkers, ARoomCardFromTheBarRevealsThroughItsMarkerAndEitherCancelKeepsTheCard) {
  for (const std::string flags : {"--seed 7", "--seed 7 --portrait --lang uk"}) {
    std::error_code ec;
    // The second pass must start without the first one's saved run; the dumps need no clearing, as
    // they are written anew.
    fs::remove_all(folder / "data", ec);
    ASSERT_EQ(Play(json::parse(R"([
      {"waitFor": {"term": "PLAY"}, "timeout": 3}, {"click": {"term": "PLAY"}}, {"click": {"term": "START"}},
      {"waitFor": {"screen": "TextSlide"}, "timeout": 3}, {"key": "Space"},
      {"waitFor": {"screen": "GameLevel"}, "timeout": 3}, {"wait": 7},
      {"key": "Escape"}, {"click": {"term": "SAVE_AND_QUIT"}}, {"waitFor": {"screen": "MainMenu"}, "timeout": 3}
    ])"),
                   flags),
              0)
        << flags << ": " << Errors();
    // The tool edits game.dat in place, so this has to come after the game has saved and quit. The
    // treasury card is never played and serves as the control: it must still be held at the end.
    ASSERT_EQ(Shell(std::string(CRYPTMOOR_SIM_BINARY) + " dev " + (folder / "data" / "game.dat").string() +
                    " --give-items chapel,treasury"),
              0)
        << Errors();

    // offer.json is taken before any click and is the baseline for the later turn checks. The
    // Escape before escaped.json takes the marker down, and only the next one opens the menu.
    // Saving at the end lets the third launch go on from the same turn.
    ASSERT_EQ(Play(Then(Continue(), json::parse(R"([
      {"dump": "offer.json"},
      {"click": {"name": "BarCard:chapel"}}, {"waitFor": {"name": "CancelMarker"}, "timeout": 2},
      {"dump": "marked.json"}, {"screenshot": "marked.png"},
      {"click": {"name": "CancelMarker"}}, {"wait": 0.3}, {"dump": "cancelled.json"},
      {"click": {"name": "BarCard:chapel"}}, {"wait": 0.3}, {"key": "Escape"}, {"wait": 0.3}, {"dump": "escaped.json"},
      {"key": "Escape"}, {"click": {"term": "SAVE_AND_QUIT"}}, {"waitFor": {"screen": "MainMenu"}, "timeout": 3}
    ])")),
                   flags),
              0)
        << flags << ": " << Errors();
    const json offer = Dump("offer.json"), marked = Dump("marked.json");
    ASSERT_TRUE(offer["map"].is_object()) << flags;
    EXPECT_GE(CountNamed(offer, "BarCard:chapel"), 1) << "a hidden neighbour offers the room card";
    EXPECT_FALSE(offer["map"]["roomTransform"].get<bool>());
    // The tile puts up one marker, on its own room, and the cancel marker on the hero's.
    ASSERT_TRUE(marked["map"]["roomTransform"].get<bool>()) << flags;
    EXPECT_EQ(marked["map"]["roomCard"], "chapel");
    ASSERT_EQ(marked["map"]["markers"].size(), 1u);
    // The cell is an [x, y] pair, kept for the reveal in the next launch. The size check before it
    // guards the index.
    const json cell = marked["map"]["markers"][0];
    EXPECT_EQ(TypeAt(marked, cell), "Unknown");
    EXPECT_EQ(marked["map"]["cancelMarker"], marked["run"]["heroCell"]);
    // The widget's name is built from the cell: [3, 4] gives "Marker:3,4".
    EXPECT_NE(
        Named(marked, "Marker:" + std::to_string(cell[0].get<int>()) + "," + std::to_string(cell[1].get<int>())),
        nullptr);
    EXPECT_NE(Named(marked, "CancelMarker"), nullptr);
    EXPECT_EQ(CountNamed(marked, "BarCard:"), 0) << "the bars step aside while a marker is up";
    EXPECT_EQ(Held(marked, "chapel"), 1) << "the tile spends nothing";
    // Both ways of cancelling must leave the same state: no markers, the card still held and the
    // turn unchanged from offer.json.
    for (const char* name : {"cancelled.json", "escaped.json"}) {
      const json after = Dump(name);
      EXPECT_FALSE(after["map"]["roomTransform"].get<bool>()) << name;
      EXPECT_EQ(CountNamed(after, "Marker:"), 0) << name;
      EXPECT_EQ(Named(after, "CancelMarker"), nullptr) << name;
      EXPECT_EQ(Held(after, "chapel"), 1) << name;
      EXPECT_EQ(after["run"]["turn"], offer["run"]["turn"]) << name;
      EXPECT_FALSE(MenuOpen(after)) << name << ": the back key took the marker down, not the menu up";
    }

    const std::string marker =
        "Marker:" + std::to_string(cell[0].get<int>()) + "," + std::to_string(cell[1].get<int>());
    // Built in code because the marker's name is known only now. The doubled braces matter: a list
    // of pairs that begin with a string becomes an object, so {{"wait", 0.3}} is {"wait": 0.3}.
    ASSERT_EQ(Play(Then(Continue(), json{{{"click", {{"name", "BarCard:chapel"}}}},
                                         {{"wait", 0.3}},
                                         {{"click", {{"name", marker}}}},
                                         {{"wait", 2}},
                                         {{"dump", "revealed.json"}},
                                         {{"screenshot", "revealed.png"}}}),
                   flags),
              0)
        << flags << ": " << Errors();
    const json revealed = Dump("revealed.json");
    EXPECT_EQ(TypeAt(revealed, cell), "Chapel") << flags;
    EXPECT_EQ(Held(revealed, "chapel"), 0) << "the marker spent the card";
    EXPECT_EQ(Held(revealed, "treasury"), 1);
    EXPECT_FALSE(revealed["map"]["roomTransform"].get<bool>());
    // offer.json comes from the previous launch, but its turn still serves as the base because
    // neither cancel used one up: from turn 12 the reveal must give 13.
    EXPECT_EQ(revealed["run"]["turn"].get<int>(), offer["run"]["turn"].get<int>() + 1) << "a reveal makes a turn";
  }
}

// With the Mine skill and a pick equipped, M puts a marker on every cell the hero's room has no passage
// to; clicking one digs there: a turn, the tool worn, the way open, the markers gone.
TEST_F(MapMarkers, MiningMarkersDigWhereTheyAreClicked) {
  // Only this launch starts a new run, so only it is given the seed; the later ones continue the
  // saved run without flags.
  ASSERT_EQ(Play(json::parse(R"([
    {"waitFor": {"term": "PLAY"}, "timeout": 3}, {"click": {"term": "PLAY"}}, {"click": {"term": "START"}},
    {"waitFor": {"screen": "TextSlide"}, "timeout": 3}, {"key": "Space"},
    {"waitFor": {"screen": "GameLevel"}, "timeout": 3}, {"wait": 7},
    {"key": "Escape"}, {"click": {"term": "SAVE_AND_QUIT"}}, {"waitFor": {"screen": "MainMenu"}, "timeout": 3}
  ])"),
                 "--seed 7"),
            0)
      << Errors();
  ASSERT_EQ(Shell(std::string(CRYPTMOOR_SIM_BINARY) + " dev " + (folder / "data" / "game.dat").string() +
                  " --give-items pickaxe --learn-skill Mine"),
            0)
      << Errors();
  // The first M is pressed while the pickaxe is owned but not equipped, to show that owning it is
  // not enough. Escape closes the inventory before the second M, and the third M takes the markers
  // down again.
  ASSERT_EQ(Play(Then(Continue(), json::parse(R"([
    {"key": "M"}, {"wait": 0.3}, {"dump": "unarmed.json"},
    {"key": "I"}, {"wait": 0.6}, {"click": {"name": "Card:pickaxe"}}, {"click": {"term": "INVENTORY_EQUIP_CARD"}},
    {"key": "Escape"}, {"wait": 0.6}, {"key": "M"}, {"wait": 0.3}, {"dump": "mining.json"},
    {"key": "M"}, {"wait": 0.3}, {"dump": "toggled.json"},
    {"key": "Escape"}, {"click": {"term": "SAVE_AND_QUIT"}}, {"waitFor": {"screen": "MainMenu"}, "timeout": 3}
  ])")),
                 ""),
            0)
      << Errors();
  EXPECT_FALSE(Dump("unarmed.json")["map"]["mining"].get<bool>()) << "no tool in hand, no digging";
  const json mining = Dump("mining.json");
  ASSERT_TRUE(mining["map"]["mining"].get<bool>());
  ASSERT_FALSE(mining["map"]["markers"].empty());
  EXPECT_EQ(mining["map"]["cancelMarker"], mining["run"]["heroCell"]);
  // Each marker in the map's state must also have a visible widget, or there would be nothing to
  // click.
  EXPECT_EQ(CountNamed(mining, "Marker:"), static_cast<int>(mining["map"]["markers"].size()));
  EXPECT_FALSE(Dump("toggled.json")["map"]["mining"].get<bool>())
      << "the key that put the markers up takes them down";

  const json cell = mining["map"]["markers"][0];
  const std::string marker =
      "Marker:" + std::to_string(cell[0].get<int>()) + "," + std::to_string(cell[1].get<int>());
  // The markers were toggled off before the save, so M has to be pressed again before one can be
  // clicked.
  ASSERT_EQ(Play(Then(Continue(), json{{{"key", "M"}},
                                       {{"wait", 0.3}},
                                       {{"click", {{"name", marker}}}},
                                       {{"wait", 1}},
                                       {{"dump", "dug.json"}}}),
                 ""),
            0)
      << Errors();
  const json dug = Dump("dug.json");
  EXPECT_FALSE(dug["map"]["mining"].get<bool>());
  EXPECT_EQ(CountNamed(dug, "Marker:"), 0);
  EXPECT_EQ(dug["run"]["turn"].get<int>(), mining["run"]["turn"].get<int>() + 1) << "digging makes a turn";
  // TypeAt answers "" only for a cell without a listed room, so any type at all passes here.
  EXPECT_NE(TypeAt(dug, cell), "") << "the dug cell is a room the hero can see";
}

}  // namespace
