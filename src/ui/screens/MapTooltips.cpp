/*
 * Answers a hover by testing one world point against the room under it: first its figures, then
 * its items, then its passages, and last the room's own text. Each test returns nothing to hand
 * the point on, so the first hit wins. Nothing is cached, so the answer follows the level as it
 * stands at the call. The hit boxes must keep to the geometry the floor is drawn with, or the
 * words drift off the pictures.
 */
#include "ui/screens/MapTooltips.h"

#include "cards/Item.h"
#include "cards/ItemTemplate.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/TermKeys.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "level/Level.h"
#include "level/Room.h"
#include "level/ConnectionTemplate.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/art/SpriteCatalog.h"
#include "ui/screens/FloorView.h"
#include "ui/screens/Theme.h"

#include <algorithm>
#include <array>

namespace cryptmoor {

using platform::TooltipText;
using platform::Vec2;
using theme::Tr;

namespace {

// Takes full sizes and halves them, and the edges count as inside: a 90 by 130 box around the
// origin holds x from -45 to 45 and y from -65 to 65.
bool Inside(Vec2 point, Vec2 centre, Vec2 size) {
  return std::abs(point.x - centre.x) <= size.x * 0.5f && std::abs(point.y - centre.y) <= size.y * 0.5f;
}

}  // namespace

std::optional<TooltipText> MapTooltips::At(Vec2 world) const {
  if (game.ui.CurrentScreen() != ScreenType::GameLevel) return std::nullopt;
  const Level* level = game.Manager().CurrentLevel();
  const Room* room = level ? level->GetRoom(FloorView::CellAt(world)) : nullptr;
  if (!room || !room->IsVisible() || room->IsPlaceholder()) return std::nullopt;
  // An Unknown room keeps its figures and items to itself; only its passages and its room text
  // answer.
  if (room->Type() != RoomType::Unknown) {
    // Front to back, as they are drawn.
    if (auto text = Figure(*room, world)) return text;
    if (auto text = Item(*room, world)) return text;
  }
  if (auto text = Passage(*room, world)) return text;
  return RoomText(*room);
}

std::optional<TooltipText> MapTooltips::Figure(const Room& room, Vec2 world) const {
  // A figure stands on its holder, plus where a move has carried it so far.
  auto feet = [&room](Direction facing, Vector2 local) {
    // Taking room.position away leaves the holder's offset within the room, which is then added to
    // the cell's place in the level, the space `world` is given in.
    return room.CharacterPosition(facing) - room.position + Level::CellPosition(room.Location()) + local;
  };
  // The box is raised by half its height so that it stands on the feet: it reaches from them to
  // 130 units above.
  auto over = [&](Vec2 at) { return Inside(world, at + Vec2{0, FIGURE_SIZE.y * 0.5f}, FIGURE_SIZE); };
  // A dead enemy is passed over, so whatever lies behind it can answer.
  if (const Enemy* enemy = room.RoomEnemy(); enemy && !enemy->IsDead()) {
    if (over(feet(enemy->RoomOrientation(), enemy->localPosition)))
      return TooltipText{Tr(enemy->NameLanguageKey()), Tr(enemy->DescriptionLanguageKey()), {}};
  }
  if (const Shopkeeper* keeper = room.RoomShopkeeper(); keeper && over(feet(keeper->RoomOrientation(), {}))) {
    const std::string name = TermKeys::ToUpper(keeper->Template().nameLanguageKey);
    return TooltipText{Tr(name), Tr("DESCRIPTION_" + name), {}};
  }
  if (const Player* hero = room.RoomPlayer(); hero && over(feet(hero->RoomOrientation(), hero->localPosition))) {
    return TooltipText{Tr(hero->NameLanguageKey()), Tr(hero->DescriptionLanguageKey()), {}};
  }
  return std::nullopt;
}

std::optional<TooltipText> MapTooltips::Item(const Room& room, Vec2 world) const {
  static constexpr std::array FRONT_TO_BACK{ItemHolderType::Floor, ItemHolderType::Decoration, ItemHolderType::Wall,
                                            ItemHolderType::EntireRoom};
  // Layers are the outer loop, so a floor item beats a wall item whatever their order in the
  // room's list. Within one layer the first item listed wins.
  for (const ItemHolderType layer : FRONT_TO_BACK) {
    for (const auto& location : room.Items()) {
      const cryptmoor::Item& item = *location.item;
      if (item.Holder() != layer || item.sprite.empty()) continue;
      const platform::SpriteLook* look = sprites.Find(item.sprite);
      const auto& slots = room.Template().Holders(layer);
      const auto slot = static_cast<size_t>(item.GetState()->orderInLayer);
      // The cast turns a negative order into a huge index, so this one comparison rejects orders
      // on both sides of the slot list.
      if (!look || slot >= slots.size()) continue;
      const Vec2 centre = Level::CellPosition(room.Location()) + slots[slot].position;
      if (!Inside(world, centre, look->size)) continue;
      const std::string& name = item.Template().name;
      return TooltipText{Tr(TermKeys::ItemName(name)), Tr(TermKeys::ItemDescription(name)), {}};
    }
  }
  return std::nullopt;
}

std::optional<TooltipText> MapTooltips::Passage(const Room& room, Vec2 world) const {
  for (const RoomConnection* connection : room.Connections()) {
    if (!connection) continue;
    const Vec2 middle =
        (Level::CellPosition(connection->FromLocation()) + Level::CellPosition(connection->ToLocation())) * 0.5f;
    const ConnectionTemplate* templ = connection->Template();
    // `locked` also requires a template, which makes it safe to read the lock's picture from
    // `templ` on the next line.
    const bool locked = connection->IsLocked() && connection->lockShown && templ;
    const std::string& sprite = locked ? templ->lockSprite : connection->connectionSprite;
    const platform::SpriteLook* look = sprites.Find(sprite);
    if (!look || !(locked || connection->connectionShown) || !Inside(world, middle, look->size)) continue;
    // Plain passages have no name worth a tooltip: the room under them answers instead.
    if (locked) return TooltipText{Tr("PASSAGE_LOCKED"), Tr("PASSAGE_LOCKED_DESCRIPTION"), {}};
    // Rubble is asked about before direction, so a passage that is both blocked and one-way reads
    // as blocked.
    if (connection->IsBlock()) return TooltipText{Tr("PASSAGE_BLOCK"), Tr("PASSAGE_BLOCK_DESCRIPTION"), {}};
    if (!connection->IsBilateral()) return TooltipText{Tr("PASSAGE_ONE_WAY"), Tr("PASSAGE_ONE_WAY_DESCRIPTION"), {}};
  }
  return std::nullopt;
}

TooltipText MapTooltips::RoomText(const Room& room) const {
  TooltipText text{Tr(TermKeys::RoomTypeName(room.Type())), Tr(TermKeys::RoomTypeDescription(room.Type())), {}};
  if (room.Type() != RoomType::Unknown) return text;
  // A hidden room keeps its type's title, but its body depends on whether the cell is among those
  // that can be revealed now.
  const std::vector<Cell> reachable = game.Manager().ValidRevealCells();
  const bool canReveal = std::find(reachable.begin(), reachable.end(), room.Location()) != reachable.end();
  text.body = Tr(canReveal ? "ROOM_INFO_WHEEL" : "ROOM_INFO_OUT_OF_REACH");
  return text;
}

}  // namespace cryptmoor
