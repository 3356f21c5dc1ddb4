/*
 * Checks the path from binding text to logical input: a table is loaded from a file or a string,
 * damaged entries are reported, and key events are then turned into presses and axis values. Key
 * names are resolved to codes through the same lookup that the expectations use, so no test
 * depends on a particular number for a key.
 */
#include "input/KeyBindings.h"
#include "input/KeyNames.h"

#include <gtest/gtest.h>

using namespace cryptmoor;

TEST(KeyBindingsTest, TheShippedTableBindsEveryLogicalInput) {
  KeyBindings bindings;
  std::vector<std::string> errors;
  ASSERT_TRUE(bindings.LoadFile(std::string(CRYPTMOOR_CONTENT_DIR) + "/input.json", &errors));
  EXPECT_TRUE(errors.empty());
  for (const char* button : {"Cancel", "Inventory", "Skills tree", "Character", "Mining", "Skip turn",
                             "Toggle interface", "Toggle HUD", "Toggle strips", "Full screen", "Spin wheel",
                             "Skill 1", "Skill 6", "Target head", "Target body", "Target legs"}) {
    EXPECT_FALSE(bindings.KeysOf(button).empty()) << button;
  }
  EXPECT_EQ(bindings.KeysOf("Inventory"), (std::vector<int>{*KeyCodeFromName("I"), *KeyCodeFromName("Tab")}));
  EXPECT_EQ(bindings.KeyLabel("Cancel"), "Escape");
  // The battle's number keys are labelled as their key caps read.
  EXPECT_EQ(bindings.KeyLabel("Skill 1"), "1");
  EXPECT_EQ(bindings.KeyLabel("Target legs"), "9");
  EXPECT_EQ(bindings.Axes().count("Horizontal"), 1u);
  EXPECT_EQ(bindings.Axes().count("Vertical"), 1u);
}

TEST(KeyBindingsTest, ADamagedEntryIsNamedAndTheRestKept) {
  KeyBindings bindings;
  std::vector<std::string> errors;
  EXPECT_FALSE(bindings.LoadText(
      R"({"buttons": [{"input": "Cancel", "keys": ["Escape", "Esc"]}, {"keys": ["A"]}], "extra": 1})", "input.json",
      &errors));
  // One error each for the unknown key, the entry without an input name and the unexpected
  // top-level member.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "input.json: $.buttons[0].keys[1]: unknown key \"Esc\"");
  EXPECT_EQ(bindings.KeysOf("Cancel"), std::vector<int>{*KeyCodeFromName("Escape")});
}

TEST(KeyBindingsTest, HeldKeysPressOnceAndDriveTheAxes) {
  KeyBindings bindings;
  ASSERT_TRUE(bindings.LoadText(
      R"({"buttons": [{"input": "Inventory", "keys": ["I", "Tab"]}],
          "axes": [{"input": "Horizontal", "negative": ["Left", "A"], "positive": ["Right", "D"]}]})",
      "t"));
  LogicalInput input(bindings);
  const int i = *KeyCodeFromName("I"), left = *KeyCodeFromName("Left"), d = *KeyCodeFromName("D");
  input.KeyDown(i);
  EXPECT_TRUE(input.WasPressed("Inventory"));
  input.EndTick();
  input.KeyDown(i);  // key repeat
  EXPECT_FALSE(input.WasPressed("Inventory"));
  input.KeyDown(left);
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), -1);
  // Left is still held, so the two directions cancel: -1 + 1 = 0.
  input.KeyDown(d);
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), 0);
  input.ReleaseAll();
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), 0);
  // The axis already read 0 before the release; reaching 1 here shows that Left was let go too.
  input.KeyDown(d);
  EXPECT_FLOAT_EQ(input.Axis("Horizontal"), 1);
  // The round trip also proves that no two of these codes share a name.
  for (int code = 0; code < 101; ++code) EXPECT_EQ(KeyCodeFromName(KeyName(code)), code);
}
