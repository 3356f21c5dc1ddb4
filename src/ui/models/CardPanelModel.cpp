/*
 * Keeps one screen's grids, selection and action buttons in step with the game. Refresh rebuilds
 * the grids, finds the selected tile again and then derives the large card and buttons from it;
 * this order matters, because rebuilding wipes the selection marks and the panel reads them. Tap
 * changes the selection or, in battle, queues a card's use. Press queues a button's stored action.
 * Neither changes an inventory directly: both hand named actions to PlayerActions, and the model
 * shows their effect only after a later Refresh.
 */
#include "ui/models/CardPanelModel.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/ConsumableCardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/PlayerInventory.h"
#include "cards/ShopInventory.h"
#include "characters/Player.h"
#include "core/GameText.h"
#include "core/Utility.h"
#include "core/actions/PlayerActions.h"
#include "core/game/Game.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameManager.h"

namespace cryptmoor {

namespace {

CardGridModel MakeGrid(CardGridConfig config) {
  CardGridModel grid;
  grid.config = config;
  return grid;
}

PlayerAction Action(const char* name, std::vector<int32_t> numbers = {}) {
  return PlayerAction(name, std::move(numbers));
}

// Actions carry plain integers, so the place travels as its enum number beside the index.
int32_t PlaceNumber(CardPlace place) {
  return static_cast<int32_t>(place);
}

}  // namespace

CardPanelInputs CardPanelInputs::FromGame(Game& game) {
  CardPanelInputs inputs;
  Player* hero = game.Manager().GetPlayer();
  // The inventory pointer is null without a hero, and also when the hero's inventory is not a
  // PlayerInventory; the grids and button rules check for that.
  inputs.sources.hero = hero ? dynamic_cast<const PlayerInventory*>(hero->Inventory()) : nullptr;
  inputs.sources.shop = game.CardHooks().openShop;
  inputs.sources.capacity = hero ? hero->Capacity() : 0.0f;
  inputs.hasMine = hero && hero->HasSkill(SkillType::Mine);
  // All three must hold: a battle is running, its buttons accept input and no item has been used
  // yet.
  inputs.battleItemsLive =
      game.battle.IsBattleActive() && game.battle.IsButtonsInteractable() && !game.battle.IsItemUsed();
  return inputs;
}

// The order of the grids is part of the contract, since Tap and Selection address them by index.
// The context fixes the sources and limits here, and Refresh changes only the content.
CardPanelModel CardPanelModel::ForContext(InventoryActionType context) {
  CardPanelModel model(context);
  const CardGridConfig slots{.source = CardSource::HeroEquipment, .onlyUnfilteredOrEquipment = true};
  const CardGridConfig list{.source = CardSource::HeroList};
  switch (context) {
    case InventoryActionType::Inventory:
    case InventoryActionType::None:
    case InventoryActionType::Roulette: model.grids = {MakeGrid(slots), MakeGrid(list)}; break;
    case InventoryActionType::EndScreen:
      model.grids = {MakeGrid(list),
                     MakeGrid({.source = CardSource::HeroBackpack, .isLimited = true, .usePlayerCapacity = true})};
      break;
    case InventoryActionType::Shop:
      model.grids = {MakeGrid({.source = CardSource::ShopStock, .showInColumn = true}),
                     MakeGrid({.source = CardSource::ShopBestOffers, .showInColumn = true}),
                     MakeGrid({.source = CardSource::HeroList, .showInColumn = true})};
      break;
    case InventoryActionType::Battle:
      model.grids = {MakeGrid(list)};
      // Presets the type and the battle flag. SetFilter replaces only the type, so the flag would
      // remain.
      model.filter = {CardType::Consumable, true};
      break;
  }
  return model;
}

// Only stores the type; the grids keep their old tiles until the next Refresh.
void CardPanelModel::SetFilter(std::optional<CardType> type) {
  filter.type = type;
}

// Returns grids.size() when no grid has that source, which is not a valid index.
size_t CardPanelModel::GridOf(CardSource source) const {
  for (size_t i = 0; i < grids.size(); ++i) {
    if (grids[i].config.source == source) return i;
  }
  return grids.size();
}

void CardPanelModel::Refresh(Game& game) {
  Refresh(CardPanelInputs::FromGame(game));
}

void CardPanelModel::Refresh(const CardPanelInputs& inputs) {
  gridsInteractable = context != InventoryActionType::Battle || inputs.battleItemsLive;
  for (CardGridModel& grid : grids) {
    grid.Build(inputs.sources, filter);
    grid.interactable = gridsInteractable;
    for (CardTile& tile : grid.tiles) tile.interactable = gridsInteractable;
  }
  ResolveSelection();
  BuildPanel(inputs);
}

// Rebuilt tiles carry no marks, so the stored selection is matched against them anew. An equipment
// slot is matched by its number, whatever card it now holds, even none; a list card by its id and
// ordinal.
void CardPanelModel::ResolveSelection() {
  if (!selection || selection->grid >= grids.size()) {
    selection.reset();
    return;
  }
  std::vector<CardTile>& tiles = grids[selection->grid].tiles;
  CardTile* found = nullptr;
  for (CardTile& tile : tiles) {
    if (selection->slot >= 0) {
      if (tile.place == CardPlace::Equipment && tile.index == selection->slot) found = &tile;
    } else if (tile.card && tile.cardId == selection->cardId && tile.ordinal <= selection->ordinal) {
      // The same tile of the card, or its last one when the card now fills fewer.
      found = &tile;
    }
  }
  if (!found) {
    selection.reset();
    return;
  }
  // Stores the tile actually found. If ordinal 2 was selected and only tiles 0 and 1 are left, the
  // selection becomes 1 and stays there even if a third tile comes back.
  selection->ordinal = found->ordinal;
  // The roulette handles its room cards itself and draws no selection.
  if (context != InventoryActionType::Roulette) found->selected = true;
}

// Goes by the mark on the tile, not by the stored selection alone, so in the roulette it returns
// null even while HasSelection is true. The pointer goes stale when the grids are next rebuilt.
const CardTile* CardPanelModel::SelectedTile() const {
  if (!selection) return nullptr;
  for (const CardTile& tile : grids[selection->grid].tiles) {
    if (tile.selected) return &tile;
  }
  return nullptr;
}

// Clears the marks along with the stored selection, because SelectedTile and the tiles are read
// between refreshes. The large card and buttons stay as they were until the panel is rebuilt.
void CardPanelModel::Deselect() {
  selection.reset();
  for (CardGridModel& grid : grids) {
    for (CardTile& tile : grid.tiles) tile.selected = false;
  }
}

void CardPanelModel::SetButton(size_t index, const std::string& key, std::string text, bool pressable,
                               std::optional<PlayerAction> action, bool deselects) {
  // `at` throws for an index beyond the four buttons.
  ActionButton& button = buttons.at(index);
  button.shown = true;
  button.key = key;
  button.text = std::move(text);
  button.pressable = pressable;
  button.textAlpha = pressable ? 1.0f : ActionButton::DISABLED_TEXT_ALPHA;
  button.action = std::move(action);
  button.deselects = deselects;
}

void CardPanelModel::BuildPanel(const CardPanelInputs& inputs) {
  // Everything is reset first, so a button that the rules below do not set stays hidden and has no
  // action.
  buttons = {};
  largeCard = {};
  noSelectionShown = false;
  noSelectionText = Utility::LocalizedText("INVENTORY_NO_CARD_SELECTED");
  const CardTile* tile = SelectedTile();
  const Card* card = tile ? tile->card : nullptr;
  switch (context) {
    case InventoryActionType::Inventory:
      // A tile without a card can only be an empty equipment slot here, and it gets a text of its
      // own instead of the general one.
      if (tile && !card) noSelectionText = Utility::LocalizedText("INVENTORY_NO_EQUIPMENT");
      if (!card) {
        noSelectionShown = true;
        return;
      }
      largeCard = LargeCardModel::Of(*card);
      InventoryButtons(*tile, inputs);
      return;
    case InventoryActionType::EndScreen:
      noSelectionShown = !card;
      if (card) largeCard = LargeCardModel::Of(*card);
      // Unlike the other contexts, this one offers buttons without a selected card: null asks for
      // the two that move everything.
      EndScreenButtons(card ? tile : nullptr, inputs);
      return;
    case InventoryActionType::Shop:
      if (!card) {
        noSelectionShown = true;
        return;
      }
      largeCard = LargeCardModel::Of(*card);
      ShopButtons(*tile, inputs);
      return;
    case InventoryActionType::Battle:
    case InventoryActionType::None:
    case InventoryActionType::Roulette: return;
  }
}

// Needs a tile with a card. Recycling sits on button 0 for every card type, and button 1 holds
// what the type allows, if anything.
void CardPanelModel::InventoryButtons(const CardTile& tile, const CardPanelInputs& inputs) {
  const Card& card = *tile.card;
  const CardInfo& info = card.Info();
  const GameText text;
  // The place goes along because an index alone could mean a list entry or an equipment slot. The
  // button does not deselect, so a remaining copy is still selected after the next refresh.
  SetButton(0, "INVENTORY_RECYCLE_CARD", text.PriceButton("INVENTORY_RECYCLE_CARD", card.RecyclePrice()), true,
            Action(ActionNames::RECYCLE_CARD, {tile.index, PlaceNumber(tile.place)}));
  const std::string use = Utility::LocalizedText("INVENTORY_USE_CARD");
  const char* useKey = "INVENTORY_USE_CARD";
  switch (info.Type()) {
    case CardType::Consumable: {
      const auto& consumable = static_cast<const ConsumableCardInfo&>(info);
      // Other consumables leave button 1 hidden and can only be recycled from here.
      if (consumable.ForLevel() && consumable.consumableType != ConsumableType::None) {
        SetButton(1, useKey, use, true, Action(ActionNames::USE_CARD, {tile.index}), true);
      }
      return;
    }
    case CardType::Room: SetButton(1, useKey, use, true, Action(ActionNames::USE_CARD, {tile.index}), true); return;
    case CardType::Equipment: {
      // The index is a slot number for unequipping, but a list index for equipping further down.
      if (tile.place == CardPlace::Equipment) {
        SetButton(1, "INVENTORY_UNEQUIP_CARD", Utility::LocalizedText("INVENTORY_UNEQUIP_CARD"), true,
                  Action(ActionNames::UNEQUIP_CARD, {tile.index}), true);
        return;
      }
      // A digging tool is offered but cannot be put on before the hero can dig.
      const bool digger = static_cast<const EquipmentCardInfo&>(info).equipmentType == EquipmentType::Utility;
      SetButton(1, "INVENTORY_EQUIP_CARD", Utility::LocalizedText("INVENTORY_EQUIP_CARD"), !digger || inputs.hasMine,
                Action(ActionNames::EQUIP_CARD, {tile.index}), true);
      return;
    }
  }
}

void CardPanelModel::EndScreenButtons(const CardTile* tile, const CardPanelInputs& inputs) {
  const PlayerInventory* hero = inputs.sources.hero;
  if (!hero) return;
  if (!tile) {
    SetButton(1, "ALL_TO_INVENTORY", Utility::LocalizedText("ALL_TO_INVENTORY"), !hero->backpackCards.empty(),
              Action(ActionNames::ALL_TO_INVENTORY));
    // Everything moves only if all of it fits: a capacity of 5 with 2 items counted in the
    // backpack leaves room for 3, so 4 inventory items disable the button.
    const int32_t room = static_cast<int32_t>(inputs.sources.capacity) - hero->BackpackItemsCount(false);
    SetButton(3, "ALL_TO_BACKPACK", Utility::LocalizedText("ALL_TO_BACKPACK"),
              !hero->cards.empty() && room >= hero->InventoryItemsCount(true), Action(ActionNames::ALL_TO_BACKPACK));
    return;
  }
  // Both lookups succeed because only the EndScreen context leads here, and ForContext gives it
  // both grids. Calling this from another context would index past the end.
  const size_t list = GridOf(CardSource::HeroList);
  const size_t backpack = GridOf(CardSource::HeroBackpack);
  if (tile->place == CardPlace::List) {
    SetButton(0, "INVENTORY_RECYCLE_CARD",
              GameText().PriceButton("INVENTORY_RECYCLE_CARD", tile->card->RecyclePrice()), true,
              Action(ActionNames::RECYCLE_CARD, {tile->index, PlaceNumber(CardPlace::List)}));
    SetButton(1, "TO_BACKPACK", Utility::LocalizedText("TO_BACKPACK"), !grids[backpack].IsFull(),
              Action(ActionNames::TO_BACKPACK, {tile->index}));
  } else {
    // The inventory grid is built without a limit, so IsFull is false and this button is always
    // pressable.
    SetButton(1, "TO_INVENTORY", Utility::LocalizedText("TO_INVENTORY"), !grids[list].IsFull(),
              Action(ActionNames::FROM_BACKPACK, {tile->index}));
  }
  SetButton(2, "INVENTORY_CARD_INFO", Utility::LocalizedText("INVENTORY_CARD_INFO"), true,
            Action(ActionNames::CARD_INFO, {tile->index, PlaceNumber(tile->place)}));
}

// Button 0 buys or sells depending on the tile's place. The side that pays must have the money,
// the hero for a purchase and the shop for a sale, and an exact amount is enough: 25 for a price
// of 25.
void CardPanelModel::ShopButtons(const CardTile& tile, const CardPanelInputs& inputs) {
  const ShopInventory* shop = inputs.sources.shop;
  const PlayerInventory* hero = inputs.sources.hero;
  if (!shop || !hero) return;
  const GameText text;
  if (tile.place == CardPlace::Shop) {
    const int32_t price = shop->QuotedSellPrice(*tile.card);
    SetButton(0, "INVENTORY_BUY_CARD", text.PriceButton("INVENTORY_BUY_CARD", price), hero->money >= price,
              Action(ActionNames::SHOP_BUY, {tile.index}));
  } else {
    const int32_t price = shop->QuotedBuyPrice(*tile.card);
    SetButton(0, "INVENTORY_SELL_CARD", text.PriceButton("INVENTORY_SELL_CARD", price), shop->money >= price,
              Action(ActionNames::SHOP_SELL, {tile.index}));
  }
}

bool CardPanelModel::Tap(size_t gridIndex, size_t tileIndex, PlayerActions& actions, const CardPanelInputs& inputs) {
  if (gridIndex >= grids.size() || tileIndex >= grids[gridIndex].tiles.size()) return false;
  if (context == InventoryActionType::None || !gridsInteractable) return false;
  // A copy, since Refresh clears the vector that this tile lives in.
  const CardTile tile = grids[gridIndex].tiles[tileIndex];
  if (context == InventoryActionType::Battle) {
    if (!tile.HasCard()) return false;
    // The use is queued at once, with no selection and no refresh, so the bar looks the same until
    // the caller refreshes it.
    actions.Enqueue(ActionNames::USE_CARD, {tile.index});
    return true;
  }
  // Runs before the check below, so a tap on padding clears the selection and still answers true.
  Deselect();
  // A padding tile of the backpack holds nothing to select.
  if (tile.HasCard() || tile.place == CardPlace::Equipment) {
    Selection chosen;
    chosen.grid = gridIndex;
    chosen.place = tile.place;
    // A slot of 0 or more makes ResolveSelection match by slot; -1 makes it match by card id and
    // ordinal.
    chosen.slot = tile.place == CardPlace::Equipment ? tile.index : -1;
    chosen.cardId = tile.cardId;
    chosen.ordinal = tile.ordinal;
    selection = chosen;
  }
  Refresh(inputs);
  return true;
}

bool CardPanelModel::Tap(size_t grid, size_t tile, Game& game) {
  return Tap(grid, tile, game.actions, CardPanelInputs::FromGame(game));
}

bool CardPanelModel::Press(size_t index, PlayerActions& actions, const CardPanelInputs& inputs) {
  if (index >= buttons.size()) return false;
  // A copy, because the Refresh below resets the buttons and with them the stored action.
  const ActionButton button = buttons[index];
  if (!button.shown || !button.pressable || !button.action) return false;
  // Dropped before the refresh, so the rebuilt panel already shows nothing selected. The other
  // buttons keep the selection, and `inputs` still describes the game before the queued action has
  // run.
  if (button.deselects) Deselect();
  actions.Enqueue(*button.action);
  Refresh(inputs);
  return true;
}

bool CardPanelModel::Press(size_t index, Game& game) {
  return Press(index, game.actions, CardPanelInputs::FromGame(game));
}

}  // namespace cryptmoor
