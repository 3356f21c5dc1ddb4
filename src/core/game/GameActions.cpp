/*
 * Turns named player actions into calls on the game. The constructor registers one handler per
 * action name with the game's PlayerActions, and Game::Tick applies the queued actions at its
 * start. An action carries only numbers and text, so handlers look up the hero, room or card
 * afresh when they run, check that the move is allowed now, and then act. A lookup that finds
 * nothing ends the handler quietly. The manager must exist before this object is made.
 */
#include "core/game/GameActions.h"

#include <spdlog/spdlog.h>

#include "cards/ActiveItem.h"
#include "cards/Card.h"
#include "cards/PlayerInventory.h"
#include "cards/CardInfo.h"
#include "cards/CardView.h"
#include "cards/ShopInventory.h"
#include "cards/Spawner.h"
#include "cards/Shopkeeper.h"
#include "characters/CharacterCatalog.h"
#include "characters/CharacterGame.h"
#include "characters/Player.h"
#include "core/EnumNames.h"
#include "core/actions/PlayerAction.h"
#include "core/GameText.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "core/game/GameCardHooks.h"
#include "core/game/GameCharacterHooks.h"
#include "core/game/GameManager.h"
#include "core/game/SkillLearning.h"
#include "level/Level.h"
#include "online/EventsTracker.h"
#include "level/Room.h"
#include "roulette/Roulette.h"

namespace cryptmoor {

namespace {

// The gold sound follows the recycle sound, as coins follow the card into the purse.
constexpr float RECYCLE_GOLD_SOUND_DELAY = 0.6f;

// Null when there is no hero or the hero's inventory is of another kind. A non-null result
// therefore also proves that GetPlayer() gives a hero, which the handlers rely on when they call
// it again unchecked.
PlayerInventory* HeroInventory(GameManager& manager) {
  Player* player = manager.GetPlayer();
  return player ? dynamic_cast<PlayerInventory*>(player->Inventory()) : nullptr;
}

// Handlers pass -1 as the fallback index, so an action that names no card ends here as null. The
// list keeps ownership: the pointer is good only while the card stays somewhere in the inventory
// or shop.
Card* CardAt(const CardList& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// The hero's card an action names by index and place (the list, an equipment slot or the backpack).
Card* HeroCard(PlayerInventory& inventory, int32_t index, CardPlace place) {
  switch (place) {
    case CardPlace::List: return CardAt(inventory.cards, index);
    case CardPlace::Backpack: return CardAt(inventory.backpackCards, index);
    case CardPlace::Equipment:
      // Equipment has six slots, 0 to 5. An empty slot gives null, just like an index out of
      // range.
      if (index < 0 || index >= 6) return nullptr;
      return inventory.GetEquipment()[static_cast<size_t>(index)];
    case CardPlace::Shop: return nullptr;
  }
  // Reached when the number cast to a place matches no case, since PlaceOf does not check it.
  return nullptr;
}

// The place is the action's second number, and the main list when none is given.
CardPlace PlaceOf(const PlayerAction& action) {
  return static_cast<CardPlace>(action.Number(1, static_cast<int32_t>(CardPlace::List)));
}

// For actions whose first two numbers are the room's cell. Null when no level is loaded.
Room* RoomAt(GameManager& manager, const PlayerAction& action) {
  Level* level = manager.CurrentLevel();
  return level ? level->GetRoom(Cell(action.Number(0), action.Number(1))) : nullptr;
}

}  // namespace

// The handlers outlive this constructor, so they capture the plain pointers g and m by value
// rather than refer to its locals.
GameActions::GameActions(Game& gameIn) : game(gameIn) {
  PlayerActions& actions = game.actions;
  GameManager& manager = game.Manager();
  Game* g = &game;
  GameManager* m = &manager;

  actions.Register(ActionNames::DISMISS_SLIDE, [m](const PlayerAction&) { m->DismissSlide(); });
  actions.Register(ActionNames::SKIP_TURN, [m](const PlayerAction&) { m->Wait(); });
  actions.Register(ActionNames::TAP_ROOM, [m](const PlayerAction& a) {
    if (Room* room = RoomAt(*m, a)) room->TapRule();
  });
  actions.Register(ActionNames::TAP_ITEM, [m](const PlayerAction& a) {
    Room* room = RoomAt(*m, a);
    const int32_t index = a.Number(2, -1);
    // Any other room's tap area lies over its items: only the hero's own room offers them.
    if (room != m->PlayerRoom()) return;
    // The room is still tested here because the comparison above also passes when both sides are
    // null.
    if (!room || index < 0 || static_cast<size_t>(index) >= room->Items().size()) return;
    // Items that are not ActiveItems ignore the tap.
    if (auto* item = dynamic_cast<ActiveItem*>(room->Items()[static_cast<size_t>(index)].item.get())) item->OnClick();
  });
  actions.Register(ActionNames::TAP_CHARACTER, [m](const PlayerAction& a) {
    Room* room = RoomAt(*m, a);
    if (!room) return;
    // An occupant takes the tap before the shopkeeper, so a keeper answers only in a room nobody
    // occupies. The keeper is also told whether the hero stands in that room.
    if (Character* occupant = room->Occupant()) {
      occupant->OnClick();
    } else if (Shopkeeper* keeper = room->RoomShopkeeper()) {
      keeper->OnClick(m->PlayerRoom() == room);
    }
  });
  // The button number applies to the topmost dialog only; with no dialog open the press is
  // dropped.
  actions.Register(ActionNames::PRESS_DIALOG_BUTTON, [g](const PlayerAction& a) {
    if (ModalDialog* dialog = g->ui.TopDialog()) dialog->PressButton(a.Number(0));
  });
  actions.Register(ActionNames::CHOOSE_TARGET,
                   [g](const PlayerAction& a) { g->battle.SelectTarget(static_cast<TargetType>(a.Number(0))); });
  actions.Register(ActionNames::BATTLE_SKILL, [g](const PlayerAction& a) {
    g->battle.PerformPlayerAction(static_cast<SkillType>(a.Number(0)));
  });

  actions.Register(ActionNames::PICK_ROULETTE_ROOM,
                   [m](const PlayerAction& a) { m->GetRoulette().PickRoom(static_cast<RoomType>(a.Number(0))); });
  actions.Register(ActionNames::SPIN_ROULETTE, [m](const PlayerAction&) { m->GetRoulette().OnClick(); });
  // The number states the wanted setting instead of flipping it: 0 is off, anything else on.
  actions.Register(ActionNames::TOGGLE_SPECIAL_ROLL,
                   [m](const PlayerAction& a) { m->GetRoulette().SetSpecialRoll(a.Number(0) != 0); });
  actions.Register(ActionNames::USE_ROOM_CARD,
                   [m](const PlayerAction& a) { m->GetRoulette().UseRoomCard(static_cast<RoomType>(a.Number(0))); });
  actions.Register(ActionNames::OFFER_ROOM_CARD, [m](const PlayerAction&) { m->GetRoulette().OfferRoomCard(); });
  actions.Register(ActionNames::ROULETTE_BACK, [m](const PlayerAction&) { m->GetRoulette().Back(); });

  actions.Register(ActionNames::TOGGLE_MINING, [g](const PlayerAction&) { g->ui.MapModes().ToggleMining(); });
  actions.Register(ActionNames::TAP_MARKER, [g](const PlayerAction& a) {
    // Clamped before the cast, because a negative number would turn into a huge unsigned index: -1
    // becomes 0.
    g->ui.MapModes().ClickMarker(static_cast<size_t>(std::max(0, a.Number(0))));
  });
  actions.Register(ActionNames::TAP_CANCEL_MARKER, [g](const PlayerAction&) { g->ui.MapModes().ClickCancel(); });
  actions.Register(ActionNames::FLOOR_END_PROCEED, [m](const PlayerAction&) { m->ProceedFromFloorEnd(); });
  actions.Register(ActionNames::FLOOR_END_BACK, [m](const PlayerAction&) { m->BackFromFloorEnd(); });

  // In battle the card goes through UseConsumable and is removed here; outside battle the card's
  // own Use does the work. The two paths must stay apart, or a consumable could be taken out
  // twice.
  actions.Register(ActionNames::USE_CARD, [g, m](const PlayerAction& a) {
    PlayerInventory* inventory = HeroInventory(*m);
    Card* card = inventory ? CardAt(inventory->cards, a.Number(0, -1)) : nullptr;
    if (!card) return;
    if (g->battle.IsBattleActive()) {
      // An item may be used only on the player's turn, while the buttons are live and before
      // another item has been used.
      if (!g->battle.IsPlayerTurn() || !g->battle.IsButtonsInteractable() || g->battle.IsItemUsed()) return;
      // A refused consumable stays in the inventory and does not count as the item used. After
      // RemoveCard the card may be gone, so nothing below touches it.
      if (g->CharacterHooks().UseConsumable(*card, *m->GetPlayer())) {
        inventory->RemoveCard(*card);
        g->battle.OnUseItemInBattle();
      }
      return;
    }
    if (card->Info().Type() == CardType::Room) {
      // From the inventory a room card names no room: it offers every hidden room it can reveal.
      g->CardHooks().HidePopups(ScreenType::GameLevel);
      card->Use(g->CardHooks(), nullptr);
      return;
    }
    // A used consumable takes its copy out of the inventory itself (and may free the card doing so).
    card->Use(g->CardHooks(), m->PlayerRoom());
  });
  // Numbers are the card's index, then the target cell: 3, 4, 2 plays the card at index 3 on cell
  // (4, 2). Unlike USE_CARD, the room is fixed by the action, so nothing has to be offered.
  actions.Register(ActionNames::PLAY_ROOM_CARD, [g, m](const PlayerAction& a) {
    PlayerInventory* inventory = HeroInventory(*m);
    Card* card = inventory ? CardAt(inventory->cards, a.Number(0, -1)) : nullptr;
    Level* level = m->CurrentLevel();
    Room* room = level ? level->GetRoom(Cell(a.Number(1), a.Number(2))) : nullptr;
    if (card && room) card->Use(g->CardHooks(), room);
  });
  actions.Register(ActionNames::EQUIP_CARD, [g, m](const PlayerAction& a) {
    if (g->battle.IsBattleActive()) return;
    PlayerInventory* inventory = HeroInventory(*m);
    Card* card = inventory ? CardAt(inventory->cards, a.Number(0, -1)) : nullptr;
    if (!card || !inventory->CanEquip(*card)) return;
    inventory->Equip(*card);
    // Called after the inventory has changed, so that the hero is updated from the new equipment.
    // Unequipping and recycling keep the same order.
    m->GetPlayer()->UpdateEquipment();
    g->CharacterHooks().PlayGameSound("equipSound");
  });
  actions.Register(ActionNames::UNEQUIP_CARD, [g, m](const PlayerAction& a) {
    if (g->battle.IsBattleActive()) return;
    PlayerInventory* inventory = HeroInventory(*m);
    // This index is an equipment slot, not a place in the card list, and is checked before it
    // indexes the slots. An empty slot makes no sound.
    const int32_t slot = a.Number(0, -1);
    if (!inventory || slot < 0 || slot >= 6) return;
    if (Card* card = inventory->GetEquipment()[static_cast<size_t>(slot)]) {
      inventory->Unequip(*card);
      m->GetPlayer()->UpdateEquipment();
      g->CharacterHooks().PlayGameSound("equipSound");
    }
  });
  actions.Register(ActionNames::RECYCLE_CARD, [g, m](const PlayerAction& a) {
    PlayerInventory* inventory = HeroInventory(*m);
    const CardPlace place = PlaceOf(a);
    // Cards in the backpack cannot be recycled; they have to be moved to the list first.
    if (!inventory || g->battle.IsBattleActive() || place == CardPlace::Backpack) return;
    Card* card = HeroCard(*inventory, a.Number(0, -1), place);
    if (!card) return;
    // Price and title are copied out before RemoveCard, because the card may not exist by the time
    // the money is paid.
    const int32_t price = card->RecyclePrice();
    const std::string title = Utility::LocalizedText(card->Info().TitleLanguageKey());
    g->ui.WriteConsole(
        ConsoleMessage("CONSOLE_MESSAGE_RECYCLED_CARD", std::vector<std::string>{title, std::to_string(price)},
                       ConsoleMessageType::Regular),
        0.0f);
    g->CharacterHooks().PlayGameSound("recycleSound");
    // The delayed call captures only the game, never the card, which may be freed long before the
    // sound is due.
    g->delayedCalls.DelayFunction([g] { g->CharacterHooks().PlayGameSound("goldSound"); }, RECYCLE_GOLD_SOUND_DELAY);
    // An equipped card is taken off as it leaves; the copy that goes may free the card.
    inventory->RemoveCard(*card);
    inventory->GiveMoney(price);
    m->GetPlayer()->UpdateEquipment();
  });
  actions.Register(ActionNames::ALL_TO_BACKPACK, [m](const PlayerAction&) {
    if (PlayerInventory* inventory = HeroInventory(*m)) inventory->FillBackpack();
  });
  actions.Register(ActionNames::ALL_TO_INVENTORY, [m](const PlayerAction&) {
    if (PlayerInventory* inventory = HeroInventory(*m)) inventory->EmptyBackpack();
  });
  actions.Register(ActionNames::CARD_INFO, [g, m](const PlayerAction& a) {
    PlayerInventory* inventory = HeroInventory(*m);
    Card* card = inventory ? HeroCard(*inventory, a.Number(0, -1), PlaceOf(a)) : nullptr;
    Spawner* spawner = Spawner::Instance();
    if (!card || !spawner) return;
    ModalDialogDetails details(std::string(), EventButtonDetails(Utility::LocalizedText("CONTINUE")), false, true);
    // The dialog is given the name of the spawned card object, not the card itself.
    details.contentObjects.push_back(spawner->SpawnCard(*card).objectName);
    g->ui.ShowDialog(details);
  });
  actions.Register(ActionNames::TO_BACKPACK, [m](const PlayerAction& a) {
    PlayerInventory* inventory = HeroInventory(*m);
    if (Card* card = inventory ? CardAt(inventory->cards, a.Number(0, -1)) : nullptr) inventory->PutToBackpack(*card);
  });
  actions.Register(ActionNames::FROM_BACKPACK, [m](const PlayerAction& a) {
    PlayerInventory* inventory = HeroInventory(*m);
    // The index counts within the backpack, whereas TO_BACKPACK counts within the main list.
    if (Card* card = inventory ? CardAt(inventory->backpackCards, a.Number(0, -1)) : nullptr) {
      inventory->TakeFromBackpack(*card);
    }
  });
  actions.Register(ActionNames::SHOP_BUY, [g, m](const PlayerAction& a) {
    GameCardHooks& hooks = m->CardHooks();
    PlayerInventory* inventory = HeroInventory(*m);
    // A shop must be open and its screen showing, so a purchase queued before the shop closed does
    // nothing afterwards.
    if (!hooks.openShop || !inventory || g->ui.CurrentScreen() != ScreenType::Shop) return;
    // Buying indexes the shop's cards, while selling indexes the hero's. In both, the sound plays
    // only if the shop accepts the deal.
    Card* card = CardAt(hooks.openShop->cards, a.Number(0, -1));
    if (card && hooks.openShop->Purchase(*inventory, *card)) g->CharacterHooks().PlayGameSound("shopBuySound");
  });
  actions.Register(ActionNames::SHOP_SELL, [g, m](const PlayerAction& a) {
    GameCardHooks& hooks = m->CardHooks();
    PlayerInventory* inventory = HeroInventory(*m);
    if (!hooks.openShop || !inventory || g->ui.CurrentScreen() != ScreenType::Shop) return;
    Card* card = CardAt(inventory->cards, a.Number(0, -1));
    if (card && hooks.openShop->Sell(*inventory, *card)) g->CharacterHooks().PlayGameSound("shopSellSound");
  });
  actions.Register(ActionNames::CLOSE_SHOP, [g, m](const PlayerAction&) {
    // The shop is forgotten whatever screen is showing, but the screen changes only if it is still
    // the shop's, so a late close cannot pull the player off another screen.
    m->CardHooks().openShop = nullptr;
    if (g->ui.CurrentScreen() == ScreenType::Shop) g->ui.SetScreen(ScreenType::GameLevel, false);
  });
  actions.Register(ActionNames::LEARN_SKILL, [g, m](const PlayerAction& a) {
    Player* player = m->GetPlayer();
    const auto type = static_cast<SkillType>(a.Number(0));
    const SkillInfo* info = CharacterCatalog::GetSkillInfo(type);
    // The skill number was cast unchecked; one without a definition is turned away here.
    if (!player || !info || g->battle.IsBattleActive()) return;
    // The tree's learn button stays off while the node's parent is not learned.
    if (!SkillLearning::ParentLearned(*player, g->Content(), type)) return;
    // A refusal leaves no sound and no console line.
    if (!player->LearnSkill(*info)) return;
    g->CharacterHooks().PlayGameSound("learnSkillSound");
    const std::string name = GameText().Lower(info->NameLanguageKey());
    // NextLevel is asked after learning, so one less is the level just gained: if it now answers
    // 3, the message says 2.
    const std::string level = std::to_string(SkillLearning::NextLevel(*player, type) - 1);
    g->ui.WriteConsole(ConsoleMessage("CONSOLE_MESSAGE_LEARNED_SKILL", std::vector<std::string>{name, level},
                                      ConsoleMessageType::Positive),
                       0.0f);
  });
  actions.Register(ActionNames::SAVE_AND_QUIT, [m](const PlayerAction&) { m->SaveAndQuit(); });
  actions.Register(ActionNames::RUN_END_TRY_AGAIN, [g, m](const PlayerAction&) {
    const EventsTracker* tracker = m->Tracker();
    // Both conditions must hold, so a stray action can neither restart a run in progress nor act
    // from another screen.
    if (m->isPlaying || g->ui.CurrentScreen() != ScreenType::GameOver) return;
    // A daily challenge is played once: its end offers no second try.
    if (tracker && tracker->Data().isDailyChallenge) return;
    m->RestartGame();
  });
  actions.Register(ActionNames::RUN_END_EXIT, [g, m](const PlayerAction&) {
    // The same guard as for trying again, without the daily challenge test: leaving is open after
    // either kind of run.
    if (m->isPlaying || g->ui.CurrentScreen() != ScreenType::GameOver) return;
    g->ui.SetScreen(ScreenType::MainMenu, true);
  });
  actions.Register(ActionNames::START_NEW_GAME, [m](const PlayerAction& a) {
    const int32_t difficulty = a.Number(0, static_cast<int32_t>(Difficulty::Casual));
    // A number with no difficulty name is refused before the manager's difficulty is overwritten.
    if (EnumName(static_cast<Difficulty>(difficulty)).empty()) return;
    m->difficulty = static_cast<Difficulty>(difficulty);
    std::optional<int32_t> seed;
    // The second number says whether a seed follows, which keeps a seed of 0 distinct from no
    // seed: 1, 0 starts with seed 0, while 0, 77 ignores the 77.
    if (a.Number(1) == 1) seed = a.Number(2);
    m->StartNewGame(a.text, seed);
  });
  actions.Register(ActionNames::CONTINUE_GAME, [m](const PlayerAction&) {
    // ContinueGame answers false when it could not resume, and the manager then deals with the
    // unreadable save.
    if (!m->ContinueGame()) m->OnUnreadableSave();
  });
}

GameActions::~GameActions() = default;

}  // namespace cryptmoor
