/*
 * Checks how a console turns queued messages into five lines of text, driving its delays by a
 * stepped clock instead of real waiting. A written message waits for its delay and for those
 * queued before it, then joins the stored messages, from which the lines are rendered in the
 * current language. A hidden console skips the wait, and a clear drops both what is shown and what
 * is pending.
 */
#include "ui/GameConsole.h"

#include "platform/Localization.h"
#include "platform/TimeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cryptmoor;

namespace {

struct ConsoleTest : ::testing::Test {
  void SetUp() override {
    platform::Localization loc;
    loc.AddLanguage("en", {{"L1", "one"},
                           {"L2", "two"},
                           {"L3", "three"},
                           {"L4", "four"},
                           {"L5", "five"},
                           {"L6", "six"},
                           {"GOLD", "Found {0} gold"}});
    // This table has just the one key that the language switch test reads; the other keys exist in
    // English alone.
    loc.AddLanguage("uk", {{"GOLD", "Знайдено {0} золота"}});
    platform::SetGlobalLocalization(std::move(loc));
  }
  // Unused lines come back as empty strings, so a comparison also checks where the text sits.
  std::vector<std::string> Texts(const GameConsole& c) {
    std::vector<std::string> out;
    for (auto& line : c.Lines()) out.push_back(line.field.text);
    return out;
  }
  platform::TimeServices time;
};

}  // namespace

TEST_F(ConsoleTest, KeepsFiveLinesAndRollsTheOldestOut) {
  GameConsole top(time.scheduler, ConsoleType::Level);
  GameConsole bottom(time.scheduler, ConsoleType::Level);
  bottom.bottomToTopOrientation = true;
  for (auto* c : {&top, &bottom}) {
    c->WriteMessage(ConsoleMessage("L1"), 0);
    c->WriteMessage(ConsoleMessage("L2", std::nullopt, ConsoleMessageType::Negative), 0);
  }
  EXPECT_EQ(Texts(top), (std::vector<std::string>{"one", "two", "", "", ""}));
  // Bottom to top: with two messages lines 3 and 4 are used, the newest last.
  EXPECT_EQ(Texts(bottom), (std::vector<std::string>{"", "", "", "one", "two"}));
  EXPECT_EQ(bottom.Lines()[4].color, bottom.negativeMessageColor);

  // Six messages for five places: the sixth pushes out L1, so L2 becomes the oldest.
  for (const char* key : {"L3", "L4", "L5", "L6"}) {
    top.WriteMessage(ConsoleMessage(key), 0);
    bottom.WriteMessage(ConsoleMessage(key), 0);
  }
  EXPECT_EQ(top.Messages().size(), 5u);
  EXPECT_EQ(top.Messages().front().message, "L2");
  EXPECT_EQ(Texts(top), (std::vector<std::string>{"two", "three", "four", "five", "six"}));
  EXPECT_EQ(Texts(bottom).back(), "six");
}

TEST_F(ConsoleTest, DelayedLinesKeepTheirOrder) {
  GameConsole console(time.scheduler, ConsoleType::Battle);
  console.WriteMessage(ConsoleMessage("L1"), 1.5f);
  // A delay of zero does not let a message overtake: L2 waits behind L1, so nothing shows at 1.4 s
  // and both do at 1.6 s.
  console.WriteMessage(ConsoleMessage("L2"), 0.0f);
  time.StepSeconds(1.4);
  EXPECT_TRUE(console.Messages().empty());
  time.StepSeconds(0.2);
  ASSERT_EQ(console.Messages().size(), 2u);  // the second came right after the first appeared
  EXPECT_EQ(console.Messages()[1].message, "L2");
}

TEST_F(ConsoleTest, HiddenConsoleWritesAtOnceAndClearDropsPendingLines) {
  GameConsole hidden(time.scheduler, ConsoleType::Level);
  hidden.activeInScene = false;
  hidden.WriteMessage(ConsoleMessage("L1"), 5.0f);
  EXPECT_EQ(hidden.Messages().size(), 1u);

  GameConsole shown(time.scheduler, ConsoleType::Level);
  shown.WriteMessage(ConsoleMessage("L1"), 0.0f);
  shown.WriteMessage(ConsoleMessage("L2"), 1.0f);
  shown.Clear();
  // Steps well past the 1 s delay of L2, which would appear now if the clear had emptied just the
  // visible lines.
  time.StepSeconds(2);
  EXPECT_TRUE(shown.Messages().empty());
  EXPECT_EQ(Texts(shown), std::vector<std::string>(5, ""));
  shown.WriteMessage(ConsoleMessage("L3"), 0.5f);  // the queue works again after a clear
  time.StepSeconds(1);
  EXPECT_EQ(Texts(shown)[0], "three");
}

TEST_F(ConsoleTest, LoadedMessagesRenderInTheCurrentLanguage) {
  GameConsole console(time.scheduler, ConsoleType::Level);
  console.LoadData({ConsoleMessage("GOLD", std::vector<std::string>{"12"}, ConsoleMessageType::Positive),
                    ConsoleMessage("MISSING")});
  EXPECT_EQ(Texts(console)[0], "Found 12 gold");
  // A key without a translation is shown between percent signs instead of as a blank line.
  EXPECT_EQ(Texts(console)[1], "%MISSING%");
  EXPECT_EQ(console.Lines()[0].color, console.positiveMessageColor);
  platform::GlobalLocalization().SetCurrentLanguage("uk");
  // Messages keep their key and arguments rather than finished text, so the same entry can be
  // rendered again in another language.
  console.UpdateConsole();
  EXPECT_EQ(Texts(console)[0], "Знайдено 12 золота");
}
