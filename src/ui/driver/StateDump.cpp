/*
 * Writes the state of the interface and the game as one JSON object, for scripts and tests to
 * check. DumpState fills the interface's part itself and asks one helper each for the widgets,
 * run, map, rooms, battle and roulette. Helpers whose subject is absent mostly answer null, so the
 * keys stay in place, while the room list is then empty. Positions on screen are window pixels
 * from the top-left, the same space a script's "at" target uses.
 */
#include "ui/driver/StateDump.h"

#include "cards/CardInfo.h"
#include "cards/Inventory.h"
#include "cards/PlayerInventory.h"
#include "characters/Enemy.h"
#include "characters/Player.h"
#include "core/EnumNames.h"
#include "core/data/GameData.h"
#include "core/game/GameManager.h"
#include "input/CameraBehavior.h"
#include "level/Level.h"
#include "level/Room.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "roulette/Roulette.h"
#include "ui/UIManager.h"
#include "ui/screens/BattleUI.h"
#include "ui/screens/GameInterface.h"
#include "ui/screens/PopupView.h"

namespace cryptmoor {

using nlohmann::json;
using namespace platform;

namespace {

// The first match wins, so the controls are tested before the plainer kinds they might also be.
const char* KindOf(const Widget& w) {
  if (dynamic_cast<const Button*>(&w)) return "Button";
  if (dynamic_cast<const Toggle*>(&w)) return "Toggle";
  if (dynamic_cast<const InputField*>(&w)) return "InputField";
  if (dynamic_cast<const Text*>(&w)) return "Text";
  if (dynamic_cast<const Image*>(&w)) return "Image";
  if (dynamic_cast<const ScrollView*>(&w)) return "ScrollView";
  return "Widget";
}

// Lists widgets in draw order, hidden ones included and marked as such, so a later entry is drawn
// over an earlier one.
json WidgetsOf(Canvas& canvas) {
  json list = json::array();
  const float scale = canvas.Scale();
  const float height = canvas.ScreenSize().y;
  for (Widget* w : canvas.DrawOrder()) {
    if (w == &canvas) continue;
    const auto* selectable = dynamic_cast<const SelectableWidget*>(w);
    const auto* text = dynamic_cast<const Text*>(w);
    // Controls, texts and named widgets; the anonymous pictures and holders are left out.
    if (!selectable && !(text && !text->GetText().empty()) && w->name.empty() && w->tooltipKey.empty()) continue;
    // The rectangle has its origin at the bottom in canvas units, so the top edge is the window
    // height minus the scaled upper side. At scale 2 and height 1080, y 100 with height 50 gives a
    // top of 1080 - 300 = 780 and a height of 100.
    const Rect r = w->WorldRect();
    // This limit is lower than the script driver's 0.05: a widget at alpha 0.03 is reported
    // visible here, yet a script cannot target it. "interactable" below likewise does not test for
    // something lying on top, so a covered button can still read true.
    const bool visible = w->ActiveInHierarchy() && w->EffectiveAlpha() > 0.01f;
    json entry{{"name", w->name},
               {"kind", KindOf(*w)},
               {"rect", {r.x * scale, height - (r.y + r.h) * scale, r.w * scale, r.h * scale}},
               {"visible", visible},
               {"interactable", selectable ? selectable->IsInteractable() && w->GroupsBlockRaycasts() : false}};
    if (text) {
      entry["text"] = text->GetText();
      entry["fontSize"] = text->DisplayedFontSize() * scale;
    }
    if (!w->textKey.empty()) entry["term"] = w->textKey;
    if (!w->tooltipKey.empty()) entry["tooltip"] = w->tooltipKey;
    if (const auto* toggle = dynamic_cast<const Toggle*>(w)) entry["on"] = toggle->IsOn();
    list.push_back(std::move(entry));
  }
  return list;
}

// The hero's cards outside the equipment slots, one id per card (a stack of three is three ids).
json CardIds(const Inventory* inventory) {
  json ids = json::array();
  // No inventory gives an empty list and not null, so a reader can go through it without a test.
  if (!inventory) return ids;
  for (const auto& card : inventory->cards)
    for (int32_t i = 0; i < card->quantity; ++i) ids.push_back(card->Info().id);
  return ids;
}

// Null unless a run is being played with both its data and its hero present.
json RunOf(Game& game) {
  GameManager& manager = game.Manager();
  const auto data = manager.GetGameData();
  const Player* hero = manager.GetPlayer();
  if (!data || !hero || !manager.isPlaying) return nullptr;
  const Cell cell = manager.PlayerRoomCell();
  // When the hero's inventory is not of this type the pointer is null, and the money reads 0 and
  // the cards an empty list.
  const auto* inventory = dynamic_cast<const Inventory*>(hero->Inventory());
  return json{{"seed", data->seed},
              {"hero", hero->TemplateName()},
              {"difficulty", std::string(EnumName(manager.CurrentDifficulty()))},
              {"daily", manager.isDailyChallenge},
              {"floor", manager.CurrentLevelNumber()},
              {"turn", manager.TurnNumber()},
              {"heroCell", {cell.x, cell.y}},
              {"health", hero->Health()},
              {"maxHealth", hero->MaxHealth()},
              {"money", inventory ? inventory->Money() : 0},
              {"cards", CardIds(inventory)},
              {"inBattle", game.battle.IsBattleActive()}};
}

// The map as a script checks it: the visible rooms with their types, the marker modes with their
// markers, and the cards the hero holds (what a marker or a bar tile spends).
json MapOf(Game& game) {
  GameManager& manager = game.Manager();
  const Level* level = manager.CurrentLevel();
  const Player* hero = manager.GetPlayer();
  if (!level || !hero || !manager.isPlaying) return nullptr;
  json rooms = json::array();
  for (int32_t x = 0; x < level->DimensionX(); ++x) {
    for (int32_t y = 0; y < level->DimensionY(); ++y) {
      const Room* room = level->GetRoom(x, y);
      // Hidden rooms are left out here, since a script checks what the player's map shows; RoomsOf
      // lists them too.
      if (room && room->IsVisible())
        rooms.push_back({{"cell", {x, y}}, {"type", std::string(EnumName(room->Type()))}});
    }
  }
  const LevelMapModes& modes = game.ui.MapModes();
  json markers = json::array();
  for (const RoomMarker& marker : modes.Markers()) markers.push_back({marker.location.x, marker.location.y});
  const RoomMarker& cancel = modes.CancelMarker();
  json cards = json::array();
  // A stack is one row with its quantity, unlike the run's "cards", where a stack of three is the
  // same id three times.
  if (const auto* inventory = dynamic_cast<const PlayerInventory*>(hero->Inventory())) {
    for (const auto& card : inventory->cards)
      cards.push_back({{"id", card->Info().id}, {"quantity", card->quantity}});
  }
  return json{{"rooms", rooms},
              {"mining", modes.IsMiningOn()},
              {"roomTransform", modes.IsRoomTransform()},
              {"roomCard", modes.RoomCardId()},
              {"markers", markers},
              {"cancelMarker", cancel.shown ? json{cancel.location.x, cancel.location.y} : json(nullptr)},
              {"heroCards", cards}};
}

// Null stands for no fighter, so a room without an enemy has "enemy": null, while a dead one still
// in its room is listed with "dead" true.
json FighterOf(const Character* character) {
  if (!character) return nullptr;
  json texts = json::array();
  for (const FloatingText& text : character->characterVisuals.texts) texts.push_back(text.text);
  return json{{"id", character->TemplateName()},
              {"health", character->Health()},
              {"maxHealth", character->MaxHealth()},
              {"dead", character->IsDead()},
              {"healthBar", character->characterVisuals.healthBarFraction},
              {"floatingTexts", texts}};
}

// Every room of the floor being played, hidden ones too: tests find the rooms to tap and read what a
// reveal made of them.
json RoomsOf(Game& game) {
  json rooms = json::array();
  // Outside a run the level is not even asked for, and the list stays empty.
  const Level* level = game.Manager().isPlaying ? game.Manager().CurrentLevel() : nullptr;
  if (!level) return rooms;
  for (int x = 0; x < level->DimensionX(); ++x) {
    for (int y = 0; y < level->DimensionY(); ++y) {
      const Room* room = level->GetRoom(x, y);
      // The grid may have gaps, so the cell coordinates name a room and its place in the list does
      // not.
      if (!room) continue;
      rooms.push_back({{"cell", {x, y}},
                       {"type", std::string(EnumName(room->Type()))},
                       {"visible", room->IsVisible()},
                       {"revealed", room->Type() != RoomType::Unknown},
                       {"revealedWithCard", room->isRevealedWithCard},
                       {"enemy", FighterOf(room->RoomEnemy())}});
    }
  }
  return rooms;
}

// Where a fighter's feet are in the window (pixels from the top-left), for tests that check what stands
// beside or over it.
json FeetOnScreen(const Character* fighter, const Camera& camera, Vec2 screen) {
  // A fighter that is absent, or not placed in a Room, has no feet to report and gives null.
  const auto* room = fighter ? dynamic_cast<const Room*>(fighter->LocationRoom()) : nullptr;
  if (!room) return nullptr;
  const auto v = [](Vector2 p) { return Vec2{p.x, p.y}; };
  // Subtracting the room's own position leaves the character's offset within the room, which is
  // then added to where the camera code places that cell. With the cell at (10, 20), the
  // character's place (11, 19), the room at (8, 18) and a local offset of (0.5, 0), the feet are
  // at (13.5, 21).
  const Vec2 feet = CameraBehavior::CellPosition(room->Location()) +
                    v(room->CharacterPosition(fighter->RoomOrientation())) - v(room->position) +
                    v(fighter->localPosition);
  const Vec2 pixel = camera.WorldToScreen(screen).Apply(feet);
  return json{pixel.x, pixel.y};
}

// Null outside a battle. Without a battle screen the fight is still described, but with an empty
// button list.
json BattleOf(Game& game, const BattleUI* screen, const Camera& camera, Vec2 window) {
  const BattleManager& battle = game.battle;
  if (!battle.IsBattleActive()) return nullptr;
  const Player* hero = battle.CurrentPlayer();
  // The skill buttons in their order, as the battle screen shows them.
  json buttons = json::array();
  if (screen) {
    for (const BattleSkillButton& b : screen->SkillButtons().Buttons())
      buttons.push_back({{"skill", std::string(EnumName(b.type))},
                         {"key", b.key},
                         {"caption", b.caption},
                         {"pressable", b.pressable},
                         {"cooldownFill", b.cooldownFill}});
  }
  return json{{"playerTurn", battle.IsPlayerTurn()},
              {"buttons", buttons},
              {"buttonsLive", battle.IsButtonsInteractable()},
              {"itemUsed", battle.IsItemUsed()},
              {"target", hero ? std::string(EnumName(hero->Target())) : std::string()},
              {"hero", FighterOf(hero)},
              {"enemy", FighterOf(battle.CurrentEnemy())},
              {"heroFeet", FeetOnScreen(hero, camera, window)},
              {"enemyFeet", FeetOnScreen(battle.CurrentEnemy(), camera, window)}};
}

// The wheel while its screen shows: its angle, what it rolled, and each drawn piece's arc on the unturned
// wheel (degrees, counter-clockwise from the right) with its colour, for tests that read the picture.
json RouletteOf(Game& game, Vec2 screen) {
  // Null unless the roulette screen is the current one and a run is being played.
  if (game.ui.CurrentScreen() != ScreenType::Roulette || !game.Manager().isPlaying) return nullptr;
  // The wheel's world fills the window: where its axis and rim are, in window pixels.
  const RouletteLayout layout = RouletteLayout::For(screen.x, screen.y);
  // The camera size is half the height it shows, so twice that size spans the window. At height
  // 1080 and size 5, one unit is 108 pixels.
  const float perUnit = screen.y / (2.0f * layout.cameraSize);
  // World y goes up and window y goes down, hence the minus. With those numbers, a wheel one unit
  // above the middle has its centre at 540 - 108 = 432.
  const Vec2 centre{screen.x / 2 + layout.wheelPosition.x * perUnit, screen.y / 2 - layout.wheelPosition.y * perUnit};
  const Roulette& roulette = game.Manager().GetRoulette();
  json pieces = json::array();
  for (const RouletteSector& piece : roulette.sectorsPool) {
    if (!piece.visible) continue;
    // A piece's offset runs clockwise from 135 degrees, so its end comes first and its width is
    // taken off for the start. Offset 90 with a width of 45 gives an arc from 0 to 45. The angles
    // are not wrapped: offset 180 with the same width gives -90 to -45.
    pieces.push_back({{"type", std::string(EnumName(piece.type))},
                      {"from", 135.0f - piece.offset - piece.degree},
                      {"to", 135.0f - piece.offset},
                      {"color", piece.color.ToString()},
                      {"highlighted", piece.highlighted}});
  }
  // The rotation is given apart from the arcs, so a reader must apply it to find where a piece is
  // drawn now.
  return json{{"rotation", roulette.rotation},
              {"spinning", roulette.isRotating},
              {"locked", roulette.isLocked},
              {"blocked", roulette.isBlocked},
              {"picked", std::string(EnumName(roulette.pickedRoomType))},
              {"rolled", std::string(EnumName(roulette.rolledRoom))},
              {"resultShown", roulette.resultPopup.shown},
              {"backgroundRoom", std::string(EnumName(roulette.BackgroundRoomType()))},
              {"wheelCentre", {centre.x, centre.y}},
              {"wheelRadius", RouletteSector::CIRCLE_SIZE / 2 * perUnit},
              {"pixelsPerUnit", perUnit},
              {"pieces", pieces}};
}

}  // namespace

// Builds the dump from the state at the moment of the call, without ticking the game. The script
// driver then lets its host add what it knows of the window to the same object.
json DumpState(GameInterface& interface) {
  Game& game = interface.GetGame();
  UIManager& ui = game.ui;
  json out;
  out["screen"] = std::string(EnumName(ui.CurrentScreen()));
  out["previousScreen"] = std::string(EnumName(ui.PreviousScreen()));
  out["interfaceShown"] = ui.IsUIEnabled();
  out["stripsOn"] = ui.StripsOn();
  // Counts only the popups that could be closed by the back key when they were shown, so it can be
  // lower than the number listed as active below.
  out["activePopups"] = ui.activePopupsNum;
  json popups = json::array();
  for (PopupView* popup : interface.Popups()) {
    // "active" turns false as soon as a popup starts to fade out, while its alpha may still be
    // above zero.
    popups.push_back(
        {{"type", popup->PopupType()}, {"active", popup->IsOpen()}, {"alpha", popup->canvasGroup.alpha}});
  }
  out["popups"] = popups;
  json dialogs = json::array();
  for (const auto& dialog : ui.Dialogs()) {
    // Destroyed dialogs stay in the manager's list until they are collected, so they are skipped
    // here.
    if (dialog->Destroyed()) continue;
    json buttons = json::array();
    for (const auto& b : dialog->Buttons())
      if (b.visible) buttons.push_back({{"title", b.title}, {"interactable", b.interactable}});
    dialogs.push_back({{"question", dialog->questionText},
                       {"active", dialog->IsActive()},
                       {"cancelAllowed", dialog->cancelInteractable},
                       {"buttons", buttons}});
  }
  out["dialogs"] = dialogs;
  json consoles = json::array();
  for (const auto& console : ui.Consoles()) {
    json lines = json::array();
    const auto& messages = console->Messages();
    // Messages and drawn lines are read by the same index, so a console must hold at least as many
    // lines as messages.
    for (size_t i = 0; i < messages.size(); ++i) {
      lines.push_back({{"text", console->Lines()[i].field.text},
                       {"term", messages[i].message},
                       {"type", std::string(EnumName(messages[i].type))}});
    }
    consoles.push_back({{"type", std::string(EnumName(console->Type()))}, {"lines", lines}});
  }
  out["consoles"] = consoles;
  out["widgets"] = WidgetsOf(interface.GetCanvas());
  const Camera& camera = interface.LevelCamera();
  CameraBehavior& behavior = interface.Camera();
  out["camera"] = {{"position", {camera.position.x, camera.position.y}},
                   {"size", camera.size},
                   {"zoomIndex", behavior.ZoomIndex()},
                   {"zoomSteps", behavior.Sizes()},
                   {"locked", behavior.IsLocked()},
                   {"autoMove", behavior.IsAutoMoving()},
                   {"pixelsPerUnit", behavior.PixelsPerUnit()}};
  out["window"] = {interface.ScreenSize().x, interface.ScreenSize().y};
  out["language"] = GlobalLocalization().CurrentLanguage();
  out["run"] = RunOf(game);
  out["map"] = MapOf(game);
  out["rooms"] = RoomsOf(game);
  out["battle"] = BattleOf(game, interface.Battle(), camera, interface.ScreenSize());
  out["roulette"] = RouletteOf(game, interface.ScreenSize());
  return out;
}

}  // namespace cryptmoor
