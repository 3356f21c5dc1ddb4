// The floor drawn from room state, without a window: pictures where the art places them, figures on the
// holders, and no node touched while nothing changes.
#include "ui/screens/FloorView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cards/ActiveItem.h"
#include "cards/ItemTemplate.h"
#include "characters/Enemy.h"
#include "core/content/CatalogScope.h"
#include "core/content/ContentSet.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "level/StandaloneFloorServices.h"
#include "platform/art/SpriteCatalog.h"

namespace cryptmoor {
namespace {

// Generates a floor, lets FloorView draw it into a scene and compares the scene's nodes with the
// state of the rooms. Setup must load the catalogs and sprites, generate the level and reveal it
// before a test uses it. Drawing tests call Sync after a change and then search the node tree by
// name; removed nodes may linger there until CollectDestroyed. The tap test needs no drawing, as
// it asks static functions about positions in a room.
class FloorViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { catalogs = std::make_unique<CatalogScope>(CRYPTMOOR_CONTENT_DIR); }
  static void TearDownTestSuite() { catalogs.reset(); }
  void SetUp() override {
    ASSERT_TRUE(catalogs->Ok()) << catalogs->Errors();
    ASSERT_TRUE(sprites.LoadFile(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "art" / "sprites.json"));
    LevelInfo& info = *catalogs->Content().backgroundLevelInfo;
    // The same fixed number picks the description and generates the level, so the tests meet the
    // same floor each run. The checks that enemies and usable items exist depend on that.
    level = generator.GenerateLevel(info.number, info.Description(11), 11);
    ASSERT_NE(level, nullptr);
    level->RevealLevel(true);
  }
  // Every node below `node` that passes `test`.
  static void Collect(const platform::Node& node, const std::function<bool(const platform::Node&)>& test,
                      std::vector<const platform::Node*>& out) {
    // A destroyed node is skipped with its subtree. An inactive one is still walked, so an active
    // child under an inactive parent can be found.
    if (node.Destroyed()) return;
    if (test(node)) out.push_back(&node);
    for (const auto& child : node.Children()) Collect(*child, test, out);
  }
  // Searches the whole scene. The pointers belong to the scene and should not be followed after
  // CollectDestroyed.
  std::vector<const platform::Node*> Named(const std::string& name) const {
    std::vector<const platform::Node*> found;
    Collect(
        scene.root, [&](const platform::Node& n) { return n.name == name && n.active; }, found);
    return found;
  }

  static inline std::unique_ptr<CatalogScope> catalogs;
  platform::SpriteCatalog sprites;
  platform::Scene scene;
  StandaloneFloorServices tool;
  // Built from the services above, and members are initialised in the order they are declared, so
  // it must stay below them.
  LevelGenerator generator{tool.Services()};
  std::unique_ptr<Level> level;
};

TEST_F(FloorViewTest, PassagesLocksItemsAndFiguresComeFromTheArt) {
  FloorView view(scene, 0, sprites);
  ASSERT_TRUE(view.Sync(level.get()));
  // Each shown passage's picture stands centred on the wall or floor its rooms share.
  int shown = 0;
  const auto passages = Named("Passage");
  for (const auto& connection : level->AllConnections()) {
    if (!connection->connectionShown) continue;
    ++shown;
    // Rooms lie 250 apart across and 150 up, so half of each, times the sum of both locations,
    // gives the midpoint. Rooms (1,2) and (2,2) give (375, 300), halfway between x 250 and x 500.
    const platform::Vec2 middle{(connection->FromLocation().x + connection->ToLocation().x) * 125.0f,
                                (connection->FromLocation().y + connection->ToLocation().y) * 75.0f};
    bool drawn = false;
    for (const platform::Node* n : passages)
      drawn |= n->sprite->spriteId == connection->connectionSprite && n->WorldPosition() == middle;
    EXPECT_TRUE(drawn) << connection->connectionSprite << " between " << connection->FromLocation().x << ","
                       << connection->FromLocation().y << " and " << connection->ToLocation().x << ","
                       << connection->ToLocation().y;
  }
  EXPECT_GT(shown, 0);
  // The loop shows that no passage is missing; the equal count shows that no extra one is drawn.
  EXPECT_EQ(static_cast<int>(passages.size()), shown);
  EXPECT_FALSE(Named("Item").empty()) << "a furnished floor shows its items";
  // Every enemy is a figure wearing its own head, standing on its holder.
  int enemies = 0;
  for (int x = 0; x < level->DimensionX(); ++x) {
    for (int y = 0; y < level->DimensionY(); ++y) {
      const Room* room = level->GetRoom(x, y);
      // A place in the grid may have no room, and a room may have no enemy.
      const Enemy* enemy = room ? room->RoomEnemy() : nullptr;
      if (!enemy) continue;
      ++enemies;
      const platform::Vec2 feet{room->CharacterPosition(enemy->RoomOrientation()).x,
                                room->CharacterPosition(enemy->RoomOrientation()).y};
      bool found = false;
      for (const platform::Node* figure : Named("Character")) {
        const platform::Node* rig = figure->Find("Rig");
        const platform::Node* head = rig ? rig->Find("Head") : nullptr;
        // The holder's position includes the room's own, so that is subtracted to get the offset
        // within the room and then added to the room's place on the grid. For room (2,1) the
        // offset is added to (500, 150). The head picture must match on the same figure, so
        // another enemy standing elsewhere does not count.
        found |= head && head->sprite->spriteId == enemy->characterVisuals.authoredParts.head &&
                 figure->WorldPosition() == platform::Vec2{x * 250.0f, y * 150.0f} +
                                                (feet - platform::Vec2{room->position.x, room->position.y});
      }
      EXPECT_TRUE(found) << "the enemy in " << x << "," << y;
    }
  }
  EXPECT_GT(enemies, 0) << "seed 11 of the background floor has enemies";

  // Nothing changed: nothing touched. A lock then shows its own picture instead of the passage.
  EXPECT_FALSE(view.Sync(level.get()));
  RoomConnection* passage = nullptr;
  for (const auto& connection : level->AllConnections())
    if (connection->connectionShown && !connection->IsBlock()) passage = connection.get();
  ASSERT_NE(passage, nullptr);
  passage->SetLocked(true);
  EXPECT_TRUE(view.Sync(level.get()));
  // Clears out the old picture. From here only the size of the earlier passages list is used,
  // since its pointers may refer to nodes that are gone.
  scene.CollectDestroyed();
  EXPECT_EQ(Named("Passage").size(), passages.size() - 1);
  // Exactly one lock, which also relies on the generated floor drawing none of its own.
  ASSERT_EQ(Named("Lock").size(), 1u);
  EXPECT_EQ(Named("Lock")[0]->sprite->spriteId, "connections/lock");

  // The floor going takes every node with it.
  EXPECT_TRUE(view.Sync(nullptr));
  scene.CollectDestroyed();
  EXPECT_TRUE(scene.root.Children().empty());
}

TEST_F(FloorViewTest, ATapMeansTheUsableItemNearItAndNothingFarFromEveryItem) {
  // The floor's exit room holds the way down; every room is looked at for the rest.
  int withItem = 0, without = 0;
  for (Room* room : level->AllRooms()) {
    std::vector<size_t> usable;
    for (size_t i = 0; i < room->Items().size(); ++i) {
      const Item& item = *room->Items()[i].item;
      // Keeps the index within the room's full item list, because that is what UsableItemAt
      // returns. An active item without a sprite has no picture to tap and is not counted.
      if (dynamic_cast<const ActiveItem*>(&item) && !item.sprite.empty()) usable.push_back(i);
    }
    const platform::Vec2 centre{room->Location().x * 250.0f, room->Location().y * 150.0f};
    if (usable.empty()) {
      ++without;
      // The centre of a room with nothing usable must give no hit, even if other items lie there.
      EXPECT_FALSE(FloorView::UsableItemAt(*room, centre).has_value()) << room->Location().ToString();
      continue;
    }
    // With several usable items a tap beside one might fall to its neighbour, so only rooms with a
    // single one are measured.
    if (usable.size() != 1) continue;
    ++withItem;
    const Item& item = *room->Items()[usable[0]].item;
    const auto at = FloorView::ItemPosition(*room, item.Template().name);
    ASSERT_TRUE(at.has_value());
    struct Case {
      platform::Vec2 offset;
      bool hits;
    };
    // The offsets lie on both sides of the item's reach: (25, -20) is about 32 away and still
    // hits, while 60 above and 70 to the left miss.
    for (const Case& c : {Case{{0, 0}, true}, Case{{25, -20}, true}, Case{{0, 60}, false}, Case{{-70, 0}, false}}) {
      const auto hit = FloorView::UsableItemAt(*room, {at->x + c.offset.x, at->y + c.offset.y});
      EXPECT_EQ(hit.has_value(), c.hits) << item.Template().name << " offset " << c.offset.x << "," << c.offset.y;
      if (hit) {
        EXPECT_EQ(*hit, usable[0]);
      }
    }
  }
  // Without these two checks a floor lacking either kind of room would pass with nothing tested.
  EXPECT_GT(withItem, 0);
  EXPECT_GT(without, 0);
}

}  // namespace
}  // namespace cryptmoor
