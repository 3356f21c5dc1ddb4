// The screens of a run played through the window — the shop, the way down, the skill tree: a run prepared
// with the tool's developer actions (a shop next to the hero, the way down in its room, skill points, a
// card), then clicks as a player makes them, checked through the state dumps and the saved run.
#include "ScriptedGame.h"

#include <fstream>
#include <numeric>
#include <regex>

namespace {

using namespace interface_test;
using nlohmann::json;
namespace fs = std::filesystem;

// The first whole number in a caption ("Buy 27 ₴" gives 27), or -1.
int PriceIn(const std::string& caption) {
  // Only the first run of digits counts: a sign is not read, so "-5" gives 5, and "1 200" gives 1.
  std::smatch match;
  return std::regex_search(caption, match, std::regex("[0-9]+")) ? std::stoi(match.str()) : -1;
}

// The widget of a kind that carries the term.
const json* WidgetOfKind(const json& dump, const std::string& term, const std::string& kind) {
  // A button and its caption carry the same term, so the kind tells them apart. The pointer leads
  // into `dump`, which must outlive it.
  for (const auto& w : dump["widgets"])
    if (w.value("term", "") == term && w.value("kind", "") == kind && w.value("visible", false)) return &w;
  return nullptr;
}

// The defaults describe a button that is not shown. A price of -1 also stands for a caption
// without digits, so a check for a positive price covers both cases.
struct ActionButton {
  bool found = false;
  bool interactable = false;
  int price = -1;
};
// Joins two widgets that share the term: the Button says whether it can be pressed, the Text holds
// the price. Both must be visible. The values are copied out, so a temporary dump may be passed,
// as in ButtonIn(Dump("cheap.json"), ...).
ActionButton ButtonIn(const json& dump, const std::string& term) {
  ActionButton b;
  const json* button = WidgetOfKind(dump, term, "Button");
  const json* label = WidgetOfKind(dump, term, "Text");
  if (!button || !label) return b;
  b.found = true;
  b.interactable = (*button)["interactable"].get<bool>();
  b.price = PriceIn((*label)["text"].get<std::string>());
  return b;
}

bool HasCard(const json& dump, const std::string& id) {
  for (const auto& card : dump["run"]["cards"])
    if (card == id) return true;
  return false;
}

// Prepare writes a saved run into a data folder, Continue opens a script on it, and Play is given
// that folder's name. Dumps go to the test's folder whichever data folder is played, so their
// names must differ between the scripts of one test.
class PreparedRun : public ScriptedGame {
 protected:
  // A seeded run a few turns in, changed by the developer options, as the saved run of data folder `data`;
  // answers what the tool printed.
  std::string Prepare(const std::string& devOptions, const std::string& data = "data") {
    const fs::path sample = folder / "sample.sav";
    int code = -1;
    // The sample is made once per test and then reused, so several calls of Prepare with the same
    // options start from the same run. The comparison of the "cancelled" and "reference" saves
    // rests on this.
    if (!fs::exists(sample)) {
      const std::string said = Sim(
          "save sample --out " + sample.string() + " --seed 4 --hero Warrior --difficulty Casual --turns 10", &code);
      EXPECT_EQ(code, 0) << said;
    }
    fs::create_directories(folder / data);
    // With --out the tool writes the changed run elsewhere and leaves the sample as it was for the
    // next call. Its own data folder, "tool", stays apart from the ones the game plays on.
    const std::string said = Sim("dev " + sample.string() + " --out " + (folder / data / "game.dat").string() + " " +
                                     devOptions + " --data-dir " + (folder / "tool").string(),
                                 &code);
    EXPECT_EQ(code, 0) << said;
    return said;
  }
  // The cell the tool printed after `what` ("shop at 3 3").
  static std::pair<int, int> CellAfter(const std::string& said, const std::string& what) {
    std::smatch match;
    // The pattern accepts negative cells, so -1 could be a real coordinate; -99 marks "not found",
    // and callers check for it before using the cell. "shop at 3 -1" gives {3, -1}.
    if (!std::regex_search(said, match, std::regex(what + " at (-?[0-9]+) (-?[0-9]+)"))) return {-99, -99};
    return {std::stoi(match[1].str()), std::stoi(match[2].str())};
  }
  // Continues the saved run and lets the camera settle on the hero.
  static json Continue() {
    return json::parse(R"([
      {"waitFor": {"term": "CONTINUE"}, "timeout": 3},
      {"click": {"term": "CONTINUE"}},
      {"waitFor": {"screen": "GameLevel"}, "timeout": 3},
      {"wait": 2}
    ])");
  }
  // Extends the list in place, one step at a time, so that the script stays a flat array.
  static void Append(json& steps, const json& more) {
    for (const auto& step : more) steps.push_back(step);
  }
  // Must start on the level with no popup open, because the first Escape has to open the game
  // menu. Waiting for the main menu makes the script fail if quitting did not go through.
  static json SaveAndQuit() {
    return json::parse(R"([
      {"key": "Escape"},
      {"waitFor": {"term": "SAVE_AND_QUIT"}, "timeout": 2},
      {"click": {"term": "SAVE_AND_QUIT"}},
      {"waitFor": {"screen": "MainMenu"}, "timeout": 3}
    ])");
  }
  // The saved run as the tool prints it, so that two saves can be compared, or one searched, as
  // plain text.
  std::string SaveDump(const std::string& data) const {
    return Sim("save dump " + (folder / data / "game.dat").string());
  }
};

TEST_F(PreparedRun, TheShopSellsForTheShownPriceAndASaleMakesADearCardAffordable) {
  // 20 ₴ buys the bandage but not the pickaxe; selling the lantern afterwards covers the pickaxe too.
  const auto [x, y] = CellAfter(Prepare("--spawn-shop --money 20 --give-items lantern"), "shop");
  ASSERT_NE(x, -99);
  json steps = Continue();
  // Two numbers in braces become the array [x, y], the form heroCell has in a dump, so one value
  // serves both the clicks and the comparison.
  const json shop = {x, y};
  // The shop's cell is clicked twice: the first click walks the hero there, which walked.json
  // proves, and the second opens the shop. The pickaxe is selected before any trade and again
  // after the sale, so its two dumps differ in the money held.
  Append(steps, json::array({{{"click", {{"cell", shop}}}},
                             {{"wait", 2}},
                             {{"dump", "walked.json"}},
                             {{"click", {{"cell", shop}}}},
                             {{"waitFor", {{"screen", "Shop"}}}, {"timeout", 3}},
                             {{"click", {{"name", "Card:pickaxe"}}}},
                             {{"wait", 0.3}},
                             {{"dump", "dear.json"}},
                             {{"click", {{"name", "Card:bandage"}}}},
                             {{"wait", 0.3}},
                             {{"dump", "cheap.json"}},
                             {{"click", {{"term", "INVENTORY_BUY_CARD"}}}},
                             {{"wait", 0.5}},
                             {{"dump", "bought.json"}},
                             {{"click", {{"name", "Card:lantern"}}}},
                             {{"wait", 0.3}},
                             {{"dump", "lantern.json"}},
                             {{"click", {{"term", "INVENTORY_SELL_CARD"}}}},
                             {{"wait", 0.5}},
                             {{"click", {{"name", "Card:pickaxe"}}}},
                             {{"wait", 0.3}},
                             {{"dump", "affordable.json"}},
                             {{"screenshot", "shop.png"}},
                             {{"click", {{"term", "BACK"}}}},
                             {{"waitFor", {{"screen", "GameLevel"}}}, {"timeout", 3}},
                             {{"dump", "left.json"}}}));
  const Played played = Play(steps);
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  EXPECT_EQ(Dump("walked.json")["run"]["heroCell"], shop);

  const json dear = Dump("dear.json");
  ASSERT_EQ(dear["screen"], "Shop");
  const ActionButton pickaxe = ButtonIn(dear, "INVENTORY_BUY_CARD");
  ASSERT_TRUE(pickaxe.found);
  // Holds the test's premise: at 20 or less the pickaxe would be affordable from the start, and
  // the refusal checked next would mean nothing.
  EXPECT_GT(pickaxe.price, 20);
  EXPECT_FALSE(pickaxe.interactable) << "a card the money does not cover can be bought";

  const ActionButton bandage = ButtonIn(Dump("cheap.json"), "INVENTORY_BUY_CARD");
  ASSERT_TRUE(bandage.found);
  EXPECT_TRUE(bandage.interactable);
  const json bought = Dump("bought.json");
  // The caption's price is what the sale must take: if the bandage is shown at 8, 12 is left, and
  // a lantern shown at 15 then brings the money to 27.
  EXPECT_EQ(bought["run"]["money"], 20 - bandage.price);
  EXPECT_TRUE(HasCard(bought, "bandage"));

  const ActionButton lantern = ButtonIn(Dump("lantern.json"), "INVENTORY_SELL_CARD");
  ASSERT_TRUE(lantern.found);
  EXPECT_TRUE(lantern.interactable);
  const json affordable = Dump("affordable.json");
  EXPECT_EQ(affordable["run"]["money"], 20 - bandage.price + lantern.price);
  EXPECT_FALSE(HasCard(affordable, "lantern"));
  const ActionButton again = ButtonIn(affordable, "INVENTORY_BUY_CARD");
  // The price is the same as before, so the money alone made the button pressable. A missing
  // button would fail here too, as its price is -1.
  EXPECT_EQ(again.price, pickaxe.price);
  EXPECT_TRUE(again.interactable) << "the sale did not make the pickaxe affordable";

  EXPECT_EQ(Dump("left.json")["screen"], "GameLevel");
}

TEST_F(PreparedRun, TheWayDownAsksBeforeSellingCancelKeepsTheRunAndContinueSellsAndDescends) {
  // The hero carries two cards (berries and seeds) and an empty backpack.
  const auto [x, y] = CellAfter(Prepare("--exit-door", "cancelled"), "exit door");
  ASSERT_NE(x, -99);
  Prepare("--exit-door", "reference");
  Prepare("--exit-door", "sold");
  // The door is named as an item within its cell, so that the click goes to the door and not just
  // to the room.
  const json door = {{"click", {{"cell", {x, y}}, {"item", "exitdoor"}}}};
  const json atEnd = {{"waitFor", {{"screen", "EndLevel"}}}, {"timeout", 3}};

  // Proceed, then Cancel in the dialog, then Back: the saved run is the one that only looked and went back.
  json cancelled = Continue();
  // kept.json is dumped after Cancel but before Back, so it shows the end screen as the dialog
  // left it.
  Append(cancelled, json::array({door,
                                 atEnd,
                                 {{"wait", 0.5}},
                                 {{"dump", "floorend.json"}},
                                 {{"screenshot", "floorend.png"}},
                                 {{"click", {{"term", "PROCEED"}}}},
                                 {{"waitFor", {{"dialog", true}}}, {"timeout", 3}},
                                 {{"dump", "asked.json"}},
                                 {{"click", {{"term", "CANCEL"}}}},
                                 {{"wait", 0.5}},
                                 {{"dump", "kept.json"}},
                                 {{"click", {{"term", "BACK"}}}},
                                 {{"waitFor", {{"screen", "GameLevel"}}}, {"timeout", 3}}}));
  Append(cancelled, SaveAndQuit());
  Played played = Play(cancelled, "", "cancelled");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  // The same way in and out without Proceed and Cancel, so any difference between the two saves
  // comes from the dialog.
  json reference = Continue();
  Append(reference, json::array({door,
                                 atEnd,
                                 {{"wait", 0.5}},
                                 {{"click", {{"term", "BACK"}}}},
                                 {{"waitFor", {{"screen", "GameLevel"}}}, {"timeout", 3}}}));
  Append(reference, SaveAndQuit());
  played = Play(reference, "", "reference");
  ASSERT_EQ(played.exitCode, 0) << played.errors;

  const json floorEnd = Dump("floorend.json");
  // Also the starting sum for the "sold" run further down, which was prepared from the same
  // sample.
  const int money = floorEnd["run"]["money"].get<int>();
  EXPECT_EQ(floorEnd["run"]["cards"].size(), 2u);
  EXPECT_TRUE(Shows(floorEnd, "ALL_TO_BACKPACK"));
  // The next floor's odds as rows whose shares add up to the whole wheel.
  double shares = 0;
  int rows = 0;
  for (const auto& w : floorEnd["widgets"]) {
    const std::string name = w.value("name", "");
    if (name.rfind("Share:", 0) != 0) continue;
    ++rows;
    // stod reads the leading number and ignores what follows, so "12.5%" gives 12.5. The tolerance
    // below leaves room for rounded rows: three of 33.3 add up to 99.9.
    shares += std::stod(w["text"].get<std::string>());
  }
  EXPECT_GE(rows, 3);
  EXPECT_NEAR(shares, 100.0, 0.5);
  const json* next = Widget(floorEnd, "NextFloor");
  ASSERT_NE(next, nullptr);
  EXPECT_NE((*next)["text"].get<std::string>().find('2'), std::string::npos);

  EXPECT_EQ(Dump("asked.json")["dialogs"].size(), 1u);
  const json kept = Dump("kept.json");
  EXPECT_EQ(kept["screen"], "EndLevel");
  EXPECT_EQ(kept["run"]["money"], money);
  EXPECT_EQ(kept["run"]["cards"].size(), 2u);
  const std::string after = SaveDump("cancelled");
  // Two empty dumps would be equal as well, so the comparison counts only once this one is known
  // to hold something.
  EXPECT_FALSE(after.empty());
  EXPECT_EQ(after, SaveDump("reference")) << "cancelling the sale changed the saved run";

  // Continue sells both cards for the recycle prices the screen showed, and the hero is a floor lower.
  json sold = Continue();
  // Both recycle prices are dumped before the sale, because the cards are gone after it. CONTINUE
  // is pressed twice for different dialogs: first to close the card info, then to agree to the
  // sale.
  Append(sold, json::array({door,
                            atEnd,
                            {{"click", {{"name", "Card:berries"}}}},
                            {{"wait", 0.3}},
                            {{"dump", "berries.json"}},
                            {{"click", {{"name", "Card:seeds"}}}},
                            {{"wait", 0.3}},
                            {{"dump", "seeds.json"}},
                            {{"click", {{"term", "INVENTORY_CARD_INFO"}}}},
                            {{"waitFor", {{"dialog", true}}}, {"timeout", 3}},
                            {{"wait", 0.5}},
                            {{"dump", "info.json"}},
                            {{"click", {{"term", "CONTINUE"}}}},
                            {{"wait", 0.5}},
                            {{"click", {{"term", "PROCEED"}}}},
                            {{"waitFor", {{"dialog", true}}}, {"timeout", 3}},
                            {{"click", {{"term", "CONTINUE"}}}},
                            {{"waitFor", {{"screen", "GameLevel"}}}, {"timeout", 3}},
                            {{"wait", 1}},
                            {{"dump", "below.json"}}}));
  played = Play(sold, "", "sold");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const int berries = ButtonIn(Dump("berries.json"), "INVENTORY_RECYCLE_CARD").price;
  const int seeds = ButtonIn(Dump("seeds.json"), "INVENTORY_RECYCLE_CARD").price;
  // A button that is not shown has price -1, so these two checks also prove that both recycle
  // buttons were there.
  ASSERT_GT(berries, 0);
  ASSERT_GT(seeds, 0);
  // Card info shows the selected card in a dialog, over the panel's own large card.
  const json info = Dump("info.json");
  EXPECT_EQ(info["dialogs"].size(), 1u);
  int largeCards = 0;
  // The panel's card and the dialog's card have the same name, so they are counted rather than
  // looked up; adding the bool adds 1 for each visible one.
  for (const auto& w : info["widgets"]) largeCards += w.value("name", "") == "LargeCard" && w.value("visible", false);
  EXPECT_EQ(largeCards, 2);
  const json below = Dump("below.json");
  EXPECT_EQ(below["run"]["floor"], 2);
  // With 10 in hand and prices of 3 and 2 shown, the hero must arrive with 15.
  EXPECT_EQ(below["run"]["money"], money + berries + seeds);
  EXPECT_TRUE(below["run"]["cards"].empty());
}

TEST_F(PreparedRun, TheTreeLearnsPunchForItsPriceAndKeepsMineBehindNightVisionWhateverTheHeroWears) {
  // Two skill points; the vision ring, worn, lends NightVision but does not teach it.
  Prepare("--give-sp --give-items visionring");
  json steps = Continue();
  Append(steps, json::parse(R"([
    {"key": "I"},
    {"waitFor": {"name": "Card:visionring"}, "timeout": 2},
    {"click": {"name": "Card:visionring"}},
    {"wait": 0.3},
    {"click": {"term": "INVENTORY_EQUIP_CARD"}},
    {"wait": 0.5},
    {"dump": "worn.json"},
    {"key": "I"},
    {"wait": 0.5},
    {"key": "K"},
    {"waitFor": {"name": "SkillPoints"}, "timeout": 2},
    {"click": {"name": "Mine"}},
    {"wait": 0.3},
    {"dump": "mine.json"},
    {"screenshot": "mine.png"},
    {"click": {"name": "Punch"}},
    {"wait": 0.3},
    {"dump": "punch.json"},
    {"click": {"term": "LEARN"}},
    {"wait": 0.5},
    {"dump": "learned.json"},
    {"screenshot": "learned.png"},
    {"key": "K"},
    {"wait": 0.5}
  ])"));
  Append(steps, SaveAndQuit());
  const Played played = Play(steps);
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  // A worn card leaves the run's card list, so its absence shows that the ring was equipped.
  EXPECT_FALSE(HasCard(Dump("worn.json"), "visionring")) << "the ring was not put on";

  const json mine = Dump("mine.json");
  EXPECT_EQ(TextOf(mine, "SkillPoints"), English("LABEL_POINTS") + ": 2");
  // Rules out the other reason for a shut button: with 2 points and a price of at most 2, only the
  // missing parent skill can keep Mine from being learned.
  EXPECT_LE(std::stoi(TextOf(mine, "Price:Mine")), 2) << "the points would cover Mine";
  const ActionButton learnMine = ButtonIn(mine, "LEARN");
  ASSERT_TRUE(learnMine.found);
  EXPECT_FALSE(learnMine.interactable) << "Mine can be learned without NightVision";
  EXPECT_EQ(TextOf(mine, "LearnCaption"), English("SKILL_UNLOCK_PARENT"));

  const json punch = Dump("punch.json");
  EXPECT_TRUE(ButtonIn(punch, "LEARN").interactable);
  const int price = std::stoi(TextOf(punch, "Price:Punch"));
  const json learned = Dump("learned.json");
  // The price is read from the badge before learning: if Punch costs 1, the label must show 1
  // point left.
  EXPECT_EQ(TextOf(learned, "SkillPoints"), English("LABEL_POINTS") + ": " + std::to_string(2 - price));
  // Its last level learned, the node's price badge goes.
  EXPECT_EQ(Named(learned, "Price:Punch"), nullptr);
  EXPECT_EQ(TextOf(learned, "Price:Mine"), TextOf(mine, "Price:Mine"));
  // The saved run must hold the same remainder as the label, so the points were spent in the run
  // itself and not just on the screen.
  EXPECT_NE(SaveDump("data").find("\"skillPoints\": " + std::to_string(2 - price)), std::string::npos);
}

}  // namespace
