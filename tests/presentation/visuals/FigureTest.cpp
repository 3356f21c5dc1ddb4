// Characters as paper dolls: what a figure wears by the wearing rules, and how the view hangs the parts
// from the art's placements.
#include <gtest/gtest.h>

#include <filesystem>

#include "cards/EquipmentCardInfo.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterTemplate.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "platform/Random.h"
#include "platform/art/SpriteCatalog.h"
#include "platform/draw/Node.h"
#include "presentation/visuals/CharacterView.h"
#include "presentation/visuals/FigureLook.h"

namespace cryptmoor {
namespace {

// Armour pictures are listed as head, body, legs; a weapon has its one picture first. An override
// pairs a wearer's id with a list that is used for that wearer in place of the default one.
EquipmentCardInfo Gear(EquipmentType type, std::vector<std::string> images,
                       std::vector<StringObject> overrides = {}) {
  EquipmentCardInfo card;
  card.equipmentType = type;
  card.worldImages.defaultValue = std::move(images);
  card.worldImages.overrideProperties = std::move(overrides);
  return card;
}

// The parts are in the order head, body, legs, hands, weapon. These are the figure's own pictures,
// which show wherever the equipment supplies nothing.
const CharacterParts AUTHORED{"heroes/warrior_head", "heroes/warrior_body", "heroes/warrior_legs",
                              "heroes/warrior_hands", ""};

// Armour is resolved part by part: a part it has no picture for falls back to the authored one,
// and the hands are not changed by it at all. A weapon is resolved as a whole and has no such
// fallback once one is worn.
TEST(FigureLookTest, TheWearingRules) {
  const EquipmentCardInfo plate =
      Gear(EquipmentType::Armor, {"armor/plate_head", "armor/plate_body", "armor/plate_legs"});
  // The list ends after the body, so there is no entry for the legs at all; they must fall back
  // just as the head does.
  const EquipmentCardInfo vest = Gear(EquipmentType::Armor, {"", "armor/padded_body"});
  EquipmentCardInfo shirt = Gear(EquipmentType::Armor, {});
  // With no default pictures, only the warrior's entry can match, so the monk further down sees no
  // change.
  shirt.worldImages.overrideProperties = {{"warrior", {"armor/leather_head"}}};
  const EquipmentCardInfo sword =
      Gear(EquipmentType::Weapon, {"weapons/trainingsword"}, {{"catgirl", {"weapons/trainingsword_small"}}});
  const EquipmentCardInfo bare = Gear(EquipmentType::Weapon, {});
  struct Case {
    const char* what;
    std::string wearer;
    const EquipmentCardInfo* weapon;
    const EquipmentCardInfo* armor;
    CharacterParts expected;
  };
  const Case cases[] = {
      {"nothing worn", "warrior", nullptr, nullptr, AUTHORED},
      {"a whole suit",
       "warrior",
       nullptr,
       &plate,
       {"armor/plate_head", "armor/plate_body", "armor/plate_legs", "heroes/warrior_hands", ""}},
      {"armour without a head keeps the hero's own head and legs",
       "warrior",
       nullptr,
       &vest,
       {"heroes/warrior_head", "armor/padded_body", "heroes/warrior_legs", "heroes/warrior_hands", ""}},
      {"armour with pictures for this wearer only",
       "warrior",
       nullptr,
       &shirt,
       {"armor/leather_head", "heroes/warrior_body", "heroes/warrior_legs", "heroes/warrior_hands", ""}},
      {"the same armour on another wearer", "monk", nullptr, &shirt, AUTHORED},
      {"a weapon by the wearer's id",
       "catgirl",
       &sword,
       nullptr,
       {"heroes/warrior_head", "heroes/warrior_body", "heroes/warrior_legs", "heroes/warrior_hands",
        "weapons/trainingsword_small"}},
      {"the default picture for everyone else",
       "warrior",
       &sword,
       nullptr,
       {"heroes/warrior_head", "heroes/warrior_body", "heroes/warrior_legs", "heroes/warrior_hands",
        "weapons/trainingsword"}},
      {"a weapon without a picture shows none", "warrior", &bare, nullptr, AUTHORED},
  };
  for (const Case& c : cases) {
    CharacterParts authored = AUTHORED;
    // Starting from an axe gives this case its point: the expected parts have no weapon, so a worn
    // weapon without a picture must remove the axe. With armour the authored picture would have
    // stayed.
    if (c.weapon == &bare) authored.weapon = "weapons/axe";  // an authored weapon is replaced, not kept
    EXPECT_EQ(FigureLook::Wearing(authored, c.wearer, c.weapon, c.armor), c.expected) << c.what;
  }
}

TEST(FigureLookTest, ADressedTemplateWearsItsWeaponAndArmourAndLooksIntoTheRoom) {
  CharacterTemplate warrior;
  warrior.nameLanguageKey = "warrior";
  warrior.headSprite = AUTHORED.head;
  warrior.bodySprite = AUTHORED.body;
  warrior.legsSprite = AUTHORED.legs;
  warrior.handsSprite = AUTHORED.hands;
  const EquipmentCardInfo sword = Gear(EquipmentType::Weapon, {"weapons/trainingsword"});
  const EquipmentCardInfo leather =
      Gear(EquipmentType::Armor, {"armor/leather_head", "armor/leather_body", "armor/leather_legs"});
  // A decoy: it carries a head picture and comes first in the list, but only armour may dress the
  // head, so the result must show leather.
  const EquipmentCardInfo ring = Gear(EquipmentType::Ring, {"armor/plate_head"});
  // Equipment is found by its type and not by its place: armour stands before the weapon here, and
  // the empty slot between them is skipped.
  const FigureLook left = FigureLook::Dressed(warrior, {&ring, &leather, nullptr, &sword}, Direction::Left);
  EXPECT_EQ(left.parts, (CharacterParts{"armor/leather_head", "armor/leather_body", "armor/leather_legs",
                                        "heroes/warrior_hands", "weapons/trainingsword"}));
  // Drawn looking left: at the left holder a figure turns to look right, at the right one it stays.
  EXPECT_TRUE(left.mirrored);
  // With no equipment at all the call still works; only the facing is of interest here.
  EXPECT_FALSE(FigureLook::Dressed(warrior, {}, Direction::Right).mirrored);
}

TEST(FigureLookTest, ALiveCharacterShowsWhatItsVisualsStateWearsAndFaces) {
  EnemyTemplate templ;
  templ.name = templ.nameLanguageKey = "warrior";
  templ.headSprite = AUTHORED.head;
  templ.bodySprite = AUTHORED.body;
  templ.legsSprite = AUTHORED.legs;
  templ.handsSprite = AUTHORED.hands;
  platform::Random random;
  CharacterGame game(random);
  Enemy enemy(game, &templ);
  const EquipmentCardInfo plate =
      Gear(EquipmentType::Armor, {"armor/plate_head", "armor/plate_body", "armor/plate_legs"});
  // Changes the visuals state directly. The look is read from that state, so the character needs
  // no card in its equipment for this.
  enemy.characterVisuals.EquipArmor(&plate);
  enemy.characterVisuals.UpdateOrientation(Direction::Right);
  FigureLook look = FigureLook::Of(enemy);
  EXPECT_EQ(look.parts,
            (CharacterParts{"armor/plate_head", "armor/plate_body", "armor/plate_legs", "heroes/warrior_hands", ""}));
  EXPECT_FALSE(look.mirrored);
  enemy.characterVisuals.UpdateOrientation(Direction::Left);
  enemy.characterVisuals.EquipArmor(nullptr);
  // A look is a value computed at the time of the call, so it has to be asked for again after the
  // state has changed.
  look = FigureLook::Of(enemy);
  // Taking the armour off uncovers the template's own pictures; nothing of the plate remains.
  EXPECT_EQ(look.parts, AUTHORED);
  EXPECT_TRUE(look.mirrored);
}

// Loads the real art catalogue, so these tests depend on the sprite ids and placements in the
// content folder. The root outlives the views, which are local to each test and hang their nodes
// under it.
class CharacterViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> errors;
    ASSERT_TRUE(sprites.LoadFile(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "art" / "sprites.json", &errors));
  }
  FigureLook Warrior() const {
    FigureLook look;
    look.parts = AUTHORED;
    look.parts.weapon = "weapons/shortsword";
    return look;
  }
  platform::SpriteCatalog sprites;
  platform::Node root{"root"};
};

TEST_F(CharacterViewTest, PartsHangByTheirPivotsOnTheirAnchorsInWearingOrder) {
  CharacterView view(root, 3, sprites, 10);
  ASSERT_TRUE(view.Sync(Warrior()));
  // Listed from back to front, which the sorting check in the loop relies on. The weapon comes
  // before the arm, so the hand is drawn over the grip.
  platform::Node* parts[] = {&view.Legs(), &view.Body(), &view.Head(), &view.Weapon(), &view.Arm()};
  const char* ids[] = {"heroes/warrior_legs", "heroes/warrior_body", "heroes/warrior_head", "weapons/shortsword",
                       "heroes/warrior_hands"};
  const platform::SpriteLook* arm = sprites.Find("heroes/warrior_hands");
  for (size_t i = 0; i < std::size(parts); ++i) {
    const platform::Node& part = *parts[i];
    const platform::SpriteLook* look = sprites.Find(ids[i]);
    ASSERT_NE(look, nullptr) << ids[i];
    EXPECT_TRUE(part.active) << ids[i];
    EXPECT_EQ(part.layer, 3);
    EXPECT_EQ(part.sprite->spriteId, ids[i]);
    EXPECT_EQ(part.sprite->pivot, look->pivot) << ids[i];
    // Anchors count from the feet; the weapon's grip from the arm it hangs on, so it swings with it.
    const platform::Vec2 anchor = part.Parent() == &view.Arm() ? look->anchor - arm->anchor : look->anchor;
    EXPECT_EQ(part.position, anchor) << ids[i];
    // The root stands at the origin, unscaled, so a part's world position is its anchor. For the
    // weapon the arm's anchor, subtracted in its local position, is added back by its parent.
    EXPECT_EQ(part.WorldPosition(), look->anchor) << ids[i];
    if (i > 0) {
      // Strictly greater: two parts with equal orders would leave it open which one covers the
      // other.
      EXPECT_GT(part.sortingOrder, parts[i - 1]->sortingOrder) << ids[i];
    }
  }
  EXPECT_EQ(view.Weapon().Parent(), &view.Arm());
  EXPECT_EQ(view.Root().scale.x, 1.0f);
}

TEST_F(CharacterViewTest, OnlyAChangedLookTouchesTheNodes) {
  CharacterView view(root, 0, sprites, 0);
  FigureLook look = Warrior();
  ASSERT_TRUE(view.Sync(look));
  // The same look a second time reports no change, which lets a caller tell whether anything was
  // redrawn.
  EXPECT_FALSE(view.Sync(look));
  look.mirrored = true;
  ASSERT_TRUE(view.Sync(look));
  // Mirroring flips the root's x scale, so all parts turn together and their own positions can
  // stay as they are.
  EXPECT_EQ(view.Root().scale.x, -1.0f);
  // Three changes at once, all applied by a single Sync: another head, no weapon and the
  // highlight.
  look.parts.head = "armor/plate_head";
  look.parts.weapon.clear();
  look.highlighted = true;
  ASSERT_TRUE(view.Sync(look));
  EXPECT_EQ(view.Head().sprite->spriteId, "armor/plate_head");
  // The weapon's node is switched off, not removed, so the view can still hand out a reference to
  // it.
  EXPECT_FALSE(view.Weapon().active);
  EXPECT_FLOAT_EQ(view.Body().sprite->color.r, FigureLook::HIGHLIGHT_GREY);
  // A picture the art does not have is left out rather than drawn as a placeholder.
  look.parts.legs = "heroes/nobody_legs";
  ASSERT_TRUE(view.Sync(look));
  EXPECT_FALSE(view.Legs().active);
}

TEST_F(CharacterViewTest, TheFigureLeavesWithItsView) {
  {
    // The inner scope ends the view's life before the root is examined.
    CharacterView view(root, 0, sprites, 0);
    view.Sync(Warrior());
  }
  // The view's end only marks its figure as destroyed; the node leaves the tree when the root
  // collects. The count is 1 because the figure's top node goes with its parts still beneath it.
  EXPECT_EQ(root.CollectDestroyed(), 1);
  EXPECT_TRUE(root.Children().empty());
}

}  // namespace
}  // namespace cryptmoor
