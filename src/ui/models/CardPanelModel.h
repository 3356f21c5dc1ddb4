#pragma once
// The card grids of one screen with the action panel beside them: the large card of the selected tile, the
// no-selection text and four action buttons, each with its text, whether it is shown and pressable, and the
// named action it queues. What the buttons offer depends on the context: the inventory popup (recycle,
// use, equip, unequip), the end of a floor (recycle, to the backpack and back, all of it, card info), the
// shop (buy, sell) and the battle's item bar (a tap uses the card). A tile with no card, nothing selected
// and every other case read the same rules; the screen refreshes the model after each tick that ran an
// action and draws what it holds.
//
// The selection is the panel's own state, kept by the card's id (and which of its tiles), so it survives a
// refresh while the card is still there and is dropped when it is gone: recycling the last copy, buying
// it or selling it leaves nothing selected; recycling one of several keeps the tile.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/actions/PlayerAction.h"
#include "ui/models/CardGridModel.h"
#include "ui/models/LargeCardModel.h"

namespace cryptmoor {

class Game;
class PlayerActions;

struct ActionButton {
  // Not pressable: the text is white at this alpha.
  static constexpr float DISABLED_TEXT_ALPHA = 0.5f;

  bool shown = false;
  std::string key;  // the term the caption starts with, by which tools and tests find the button
  std::string text;
  bool pressable = false;
  float textAlpha = 1.0f;
  std::optional<PlayerAction> action;
  bool deselects = false;  // pressing it drops the selection first (use, equip, unequip, a room card)
};

// What the rules read besides the grids.
struct CardPanelInputs {
  CardSources sources;
  bool hasMine = false;          // the hero can dig: a digging tool may be equipped
  bool battleItemsLive = false;  // battle: the buttons are live and no item was used in this battle yet
  static CardPanelInputs FromGame(Game& game);
};

class CardPanelModel {
 public:
  static constexpr size_t BUTTONS = 4;

  // The screens' panels. Grid order: Inventory — equipment slots, list; EndScreen — inventory, backpack;
  // Shop — the shop's stock, its best offers, the hero's cards; Battle — the hero's battle items; None —
  // equipment slots and list of a hero shown after its run.
  static CardPanelModel ForContext(InventoryActionType context);

  InventoryActionType Context() const { return context; }
  const std::vector<CardGridModel>& Grids() const { return grids; }
  const CardGridModel& Grid(size_t index) const { return grids.at(index); }
  const LargeCardModel& LargeCard() const { return largeCard; }
  bool NoSelectionShown() const { return noSelectionShown; }
  const std::string& NoSelectionText() const { return noSelectionText; }
  const std::array<ActionButton, BUTTONS>& Buttons() const { return buttons; }
  const ActionButton& Button(size_t index) const { return buttons.at(index); }

  // The inventory popup's filter buttons: a card type, or everything.
  void SetFilter(std::optional<CardType> type);
  const CardFilter& Filter() const { return filter; }

  // Rebuilds the grids and the panel from the game (or from explicit inputs, for tools and tests).
  void Refresh(Game& game);
  void Refresh(const CardPanelInputs& inputs);

  // A tap on a tile of the grids as last refreshed. Selects it (and deselects the other grids); in battle
  // it queues the card's use at once. Answers whether anything happened; the panel is refreshed from
  // `inputs` (the game's state now).
  bool Tap(size_t grid, size_t tile, PlayerActions& actions, const CardPanelInputs& inputs);
  bool Tap(size_t grid, size_t tile, Game& game);
  void Deselect();
  bool HasSelection() const { return selection.has_value(); }
  // The selected tile, or none.
  const CardTile* SelectedTile() const;
  // Presses action button `index`: queues its action when it is shown and pressable, and drops the
  // selection when the button says so. Answers whether it did. Refresh again after the tick that applies
  // the action.
  bool Press(size_t index, PlayerActions& actions, const CardPanelInputs& inputs);
  bool Press(size_t index, Game& game);

 private:
  struct Selection {
    size_t grid = 0;
    CardPlace place = CardPlace::List;
    int32_t slot = -1;  // an equipment slot, else -1
    std::string cardId;
    int32_t ordinal = 0;
  };

  explicit CardPanelModel(InventoryActionType context) : context(context) {}
  void ResolveSelection();
  void BuildPanel(const CardPanelInputs& inputs);
  void InventoryButtons(const CardTile& tile, const CardPanelInputs& inputs);
  void EndScreenButtons(const CardTile* tile, const CardPanelInputs& inputs);
  void ShopButtons(const CardTile& tile, const CardPanelInputs& inputs);
  void SetButton(size_t index, const std::string& key, std::string text, bool pressable,
                 std::optional<PlayerAction> action, bool deselects = false);
  size_t GridOf(CardSource source) const;

  InventoryActionType context;
  std::vector<CardGridModel> grids;
  CardFilter filter;
  std::optional<Selection> selection;
  LargeCardModel largeCard;
  bool noSelectionShown = true;
  std::string noSelectionText;
  std::array<ActionButton, BUTTONS> buttons;
  bool gridsInteractable = true;
};

}  // namespace cryptmoor
