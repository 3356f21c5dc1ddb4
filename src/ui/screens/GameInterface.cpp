/*
 * Joins the running game to the window: events go in, and a draw list comes out when something
 * visible changed. Start builds the canvas layers, registers the views and hooks, and runs one
 * EndTick so that a first frame can be built. HandleEvent hands window events to the canvas, the
 * gestures or the logical inputs. In each tick ReadInput applies pressed keys and moves the
 * camera, then EndTick brings views, floor and tooltips in line with the game state. EndTick
 * raises `dirty` when the result differs from the last picture, and BuildFrame draws it and clears
 * the flag.
 */
#include "ui/screens/GameInterface.h"

#include "characters/Enemy.h"
#include "core/TermKeys.h"
#include "core/actions/PlayerAction.h"
#include "core/game/GameManager.h"
#include "input/KeyNames.h"
#include "level/Level.h"
#include "level/Room.h"
#include "ui/UIManager.h"
#include "ui/screens/AchievementBanner.h"
#include "ui/screens/AchievementsPopup.h"
#include "ui/screens/BattleUI.h"
#include "ui/screens/CreditsUI.h"
#include "ui/screens/DialogLayer.h"
#include "ui/screens/FloorView.h"
#include "ui/screens/EndLevelUI.h"
#include "ui/screens/GameMenuPopup.h"
#include "ui/screens/GameOverPopup.h"
#include "ui/screens/GameOverUI.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/HighScoresUI.h"
#include "ui/screens/InventoryPopup.h"
#include "ui/screens/PlayerStatsPopup.h"
#include "ui/screens/SkillsPopup.h"
#include "ui/screens/MainMenuUI.h"
#include "ui/screens/MapTooltips.h"
#include "ui/screens/NewGameUI.h"
#include "ui/screens/PlaceholderScreen.h"
#include "ui/screens/RoomRolledPopup.h"
#include "ui/screens/RouletteUI.h"
#include "ui/screens/SettingsPopup.h"
#include "ui/screens/ShopUI.h"
#include "ui/screens/SkillsPopup.h"
#include "ui/screens/SlideScreen.h"
#include "ui/screens/Theme.h"
#include "ui/screens/TooltipView.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace cryptmoor {

using namespace platform;

namespace {
// In canvas units, not pixels: the stripShare hook multiplies by the canvas scale to compare it
// with the window height. SyncStrips also uses it as the distance that pushes a strip fully out of
// view.
constexpr float STRIP_HEIGHT = 140;

// Translates a window key code into the toolkit's key by comparing it with the code of each listed
// name. A key outside the table gives nullopt, and KeyEvent then passes it by the toolkit.
std::optional<UiKey> UiKeyOf(int code) {
  static const std::pair<const char*, UiKey> KEYS[] = {{"Tab", UiKey::Tab},
                                                       {"Enter", UiKey::Enter},
                                                       {"Escape", UiKey::Escape},
                                                       {"Space", UiKey::Space},
                                                       {"Backspace", UiKey::Backspace},
                                                       {"Delete", UiKey::Delete},
                                                       {"Left", UiKey::Left},
                                                       {"Right", UiKey::Right},
                                                       {"Up", UiKey::Up},
                                                       {"Down", UiKey::Down},
                                                       {"Home", UiKey::Home},
                                                       {"End", UiKey::End},
                                                       {"A", UiKey::A},
                                                       {"C", UiKey::C},
                                                       {"V", UiKey::V}};
  for (const auto& [name, key] : KEYS)
    if (KeyCodeFromName(name) == code) return key;
  return std::nullopt;
}

// The layer is stretched over its parent, so what is placed in it anchors to the edges of the
// whole canvas.
Widget& AddLayer(Widget& parent, const std::string& name) {
  Widget& layer = parent.Add<Widget>(name);
  layer.rect = RectTransform::Stretch();
  return layer;
}
}  // namespace

// Makes what Load and Start rely on. The level camera has to exist before the CameraBehavior,
// which takes a reference to it, and the level layer before the FloorView that is given its index.
GameInterface::GameInterface(Game& gameIn, Options optionsIn) : game(gameIn), options(optionsIn) {
  canvas.fonts = &fonts;
  levelLayer = scene.layers.Register("Level");
  levelCamera = &scene.AddCamera("Level");
  // A mask with the level layer's bit alone: a layer index of 3 would give 1 << 3 = 8.
  levelCamera->cullingMask = 1u << levelLayer;
  // The same colour as the plain background in BuildFrame, so it stays equal whether or not the
  // world is shown. Change both together.
  levelCamera->clearColor = platform::Color::Rgb8(12, 9, 8);
  levelCamera->size = 225;
  camera = std::make_unique<CameraBehavior>(*levelCamera, game.time.tweens, game.time.scheduler);
  floor = std::make_unique<FloorView>(scene, levelLayer, art.Catalog());
}

// The body runs before the members are destroyed, so the canvas and the context still exist while
// the screens and popups are removed.
GameInterface::~GameInterface() {
  // The views build on this canvas and the camera on this scene: the game lets go of both first.
  game.SetFrontend(nullptr, nullptr);
  game.ui.RemoveScreensAndPopups();
  // These hooks hold lambdas that captured `this`. The game outlives this object, so they must not
  // stay behind in it.
  game.ui.hooks.setCameraBlur = nullptr;
  game.ui.hooks.screenChanged = nullptr;
  game.ui.hooks.initBattleScreen = nullptr;
}

// A missing font is the one failure that stops loading. Missing icons and faulty key bindings are
// logged, and the result is still true.
bool GameInterface::Load(const std::filesystem::path& contentDir, const std::filesystem::path& iconDir) {
  if (!fonts.LoadSystemFonts()) {
    spdlog::critical("No font found (install fonts-noto-core or fonts-dejavu-core)");
    return false;
  }
  if (!art.LoadIcons(iconDir)) spdlog::warn("Icons not installed at {} (run scripts/setup-deps)", iconDir.string());
  art.LoadCatalog(contentDir / "art" / "sprites.json");
  std::vector<std::string> errors;
  bindings.LoadFile(contentDir / "input.json", &errors);
  for (const auto& error : errors) spdlog::error("key bindings: {}", error);
  return true;
}

// Comes first in Start: the dialogs, tooltips and banner made here take references to their
// layers, and RegisterViews puts the screen and popup layers into the view context.
void GameInterface::BuildLayers() {
  screenLayer = &AddLayer(canvas, "Screens");
  stripsLayer = &AddLayer(canvas, "Strips");
  for (bool top : {true, false}) {
    Image& strip = theme::AddImage(*stripsLayer, "", platform::Color::Rgb8(4, 3, 3), ImageType::Simple);
    // Both anchors start at x 0.5. Moving them to 0 and 1 ties the strip to both side edges, so
    // its width follows the window and only its height is fixed. Anchor and pivot share the same
    // y, which sets the top strip against the upper edge and the bottom one against the lower.
    strip.rect = RectTransform::At({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, {0, 0}, {0, STRIP_HEIGHT});
    strip.rect.anchorMin.x = 0;
    strip.rect.anchorMax.x = 1;
    strip.raycastTarget = false;
    (top ? topStrip : bottomStrip) = &strip;
  }
  // Hidden until SyncStrips finds a scale that brings the strips into the window.
  stripsLayer->active = false;
  overStripsLayer = &AddLayer(canvas, "OverStrips");
  popupLayer = &AddLayer(canvas, "Popups");
  dialogLayer = &AddLayer(canvas, "Dialogs");
  highlightLayer = &AddLayer(canvas, "Highlights");
  tooltipLayer = &AddLayer(canvas, "Tooltips");
  dialogs = std::make_unique<DialogLayer>(game, *dialogLayer);
  tooltips = std::make_unique<TooltipView>(canvas, *tooltipLayer);
  banner = std::make_unique<AchievementBanner>(game, *highlightLayer);
}

// Order matters here. The context is filled before the views that keep a reference to it, and a
// popup is created before a screen that takes it in its constructor. The views pass into the
// ownership of `game.ui`; the vectors and the typed pointers here only refer to them.
void GameInterface::RegisterViews() {
  context =
      std::make_unique<ViewContext>(ViewContext{game, canvas, input, bindings, *camera, *screenLayer, *popupLayer,
                                                [this] {
                                                  // `quit` is read when the callback runs, so the
                                                  // window may assign it after Start; unset, the call
                                                  // does nothing.
                                                  if (quit) quit();
                                                },
                                                options.seed});
  ViewContext& ctx = *context;
  ctx.overStripsLayer = overStripsLayer;
  ctx.scene = &scene;
  // The transform is worked out on each call, so it follows camera moves and resizes.
  ctx.worldToScreen = [this](Vec2 world) { return levelCamera->WorldToScreen(screen).Apply(world); };
  ctx.pointedCell = [this] {
    // `pointer` starts at (-1, -1), so no cell is pointed at before the mouse first reports a
    // position. The right and lower edges are exclusive: in a window 1600 wide, x 1599 counts and
    // x 1600 does not.
    if (pointer.x < 0 || pointer.y < 0 || pointer.x >= screen.x || pointer.y >= screen.y) return Cell::None;
    if (canvas.IsPointerOverUI(pointer)) return Cell::None;
    return FloorView::CellAt(levelCamera->ScreenToWorld(pointer, screen));
  };
  ctx.renderer = &renderer;
  ctx.sprites = &art.Catalog();
  auto addScreen = [&](std::unique_ptr<ScreenView> view) -> ScreenView& {
    // Taken before the move, which leaves `view` empty.
    ScreenView* raw = view.get();
    game.ui.AddScreen(std::move(view));
    screenViews.push_back(raw);
    return *raw;
  };
  auto addPopup = [&](std::unique_ptr<PopupView> view) -> PopupView& {
    PopupView* raw = view.get();
    game.ui.AddPopup(std::move(view));
    popupViews.push_back(raw);
    return *raw;
  };
  // The casts in this method hold because the helper returns the very object created in the same
  // expression.
  ctx.inventory = &static_cast<InventoryPopup&>(addPopup(std::make_unique<InventoryPopup>(ctx)));
  ctx.gameMenu = &static_cast<GameMenuPopup&>(addPopup(std::make_unique<GameMenuPopup>(ctx)));
  ctx.settings = &static_cast<SettingsPopup&>(addPopup(std::make_unique<SettingsPopup>(ctx)));
  ctx.playerStats = &static_cast<PlayerStatsPopup&>(addPopup(std::make_unique<PlayerStatsPopup>(ctx)));
  ctx.skills = &static_cast<SkillsPopup&>(addPopup(std::make_unique<SkillsPopup>(ctx)));
  ctx.runEnd = &static_cast<GameOverPopup&>(addPopup(std::make_unique<GameOverPopup>(ctx)));
  ctx.achievements = &static_cast<AchievementsPopup&>(addPopup(std::make_unique<AchievementsPopup>(ctx)));
  // Kept by reference for the credits screen, which falls back to it, so the menu has to be added
  // before the credits.
  ScreenView& menu = addScreen(std::make_unique<MainMenuUI>(ctx));
  addScreen(std::make_unique<NewGameUI>(ctx));
  addScreen(std::make_unique<SlideScreen>(ctx));
  gameUI = &static_cast<GameUI&>(addScreen(std::make_unique<GameUI>(ctx)));
  addScreen(std::make_unique<CreditsUI>(ctx)).fallbackScreen = &menu;
  // Pages of later issues: the way back is there already, and in a run the game menu.
  addScreen(std::make_unique<PlaceholderScreen>(ctx, ScreenType::DailyChallenge, "DAILY_CHALLENGE", false));
  addScreen(std::make_unique<HighScoresUI>(ctx));
  // Added ahead of the roulette screen, whose constructor takes this popup.
  auto& rolled = static_cast<RoomRolledPopup&>(addPopup(std::make_unique<RoomRolledPopup>(ctx)));
  addScreen(std::make_unique<RouletteUI>(ctx, rolled));
  battleUI = &static_cast<BattleUI&>(addScreen(std::make_unique<BattleUI>(ctx)));
  // The floor behind the end of a floor and the shop is only a backdrop: blurred, when the setting says so.
  addScreen(std::make_unique<EndLevelUI>(ctx)).isBlurred = true;
  addScreen(std::make_unique<ShopUI>(ctx)).isBlurred = true;
  addScreen(std::make_unique<GameOverUI>(ctx, *ctx.runEnd));
  // Built only now, when the context's popup pointers are filled in. Start has already called
  // SetScreenSize, so `portrait` fits the real window.
  for (ScreenView* view : screenViews) view->Rebuild(portrait);
  for (PopupView* view : popupViews) view->Rebuild(portrait);
}

// Runs after BuildLayers and RegisterViews, because the lambdas use the tooltips and the battle
// screen those make.
void GameInterface::WireHooks() {
  UIHooks& hooks = game.ui.hooks;
  hooks.setCameraBlur = [this](bool blurred) { camera->ToggleBlur(blurred); };
  // A handler that was already installed is kept and called after this one's own work.
  auto previous = hooks.screenChanged;
  hooks.screenChanged = [this, previous](ScreenType type) {
    tooltips->Hide();
    dirty = true;
    if (previous) previous(type);
  };
  hooks.initBattleScreen = [this] {
    if (battleUI) battleUI->Init();
  };
  camera->hooks.onLevelScreen = [this] { return game.ui.CurrentScreen() == ScreenType::GameLevel; };
  camera->hooks.isUIEnabled = [this] { return game.ui.IsUIEnabled(); };
  // The part of the window height one strip covers: at canvas scale 1 and 900 pixels, 140 / 900 is
  // about 0.16. The floor of 1 keeps the division from hitting zero.
  camera->hooks.stripShare = [this] { return STRIP_HEIGHT * canvas.Scale() / std::max(1.0f, screen.y); };
  camera->hooks.toggleUI = [this](bool on) { game.ui.ToggleUI(on); };

  gestures.hooks.isPointerOverUI = [this](Vec2 pixel) { return canvas.IsPointerOverUI(pixel); };
  gestures.hooks.toWorld = [this](Vec2 pixel) { return levelCamera->ScreenToWorld(pixel, screen); };
  gestures.hooks.onLevelScreen = [this] { return game.ui.CurrentScreen() == ScreenType::GameLevel; };
  // Decides at press time what a tap will mean, and queues it if the gesture turns out to be a
  // click. Presses outside a running level, or on a missing or invisible room, register nothing.
  // The action and its numbers are captured by value, since these locals are gone when the click
  // fires.
  gestures.hooks.worldPress = [this](Vec2, Vec2 world) {
    if (game.ui.CurrentScreen() != ScreenType::GameLevel || !game.Manager().isPlaying) return;
    const Level* level = game.Manager().CurrentLevel();
    const Cell cell = FloorView::CellAt(world);
    const Room* room = level ? level->GetRoom(cell) : nullptr;
    if (!room || !room->IsVisible()) return;
    // In the hero's own room a tap means what it lands on: a usable item (a door, a chest), else the
    // shopkeeper standing there; anywhere else it is a walk.
    std::vector<int32_t> numbers{cell.x, cell.y};
    std::string action = ActionNames::TAP_ROOM;
    if (room == game.Manager().PlayerRoom()) {
      if (const std::optional<size_t> item = FloorView::UsableItemAt(*room, world)) {
        action = ActionNames::TAP_ITEM;
        numbers.push_back(static_cast<int32_t>(*item));
      } else if (room->RoomShopkeeper()) {
        action = ActionNames::TAP_CHARACTER;
      }
    }
    // A tap acts only when the press ends where it began; a drag pans instead.
    gestures.RegisterOnClickAction([this, action, numbers] { game.actions.Enqueue(action, numbers); });
  };
  gestures.RegisterOnDragAction([this](Vec2 delta) { camera->Drag(delta); });
  gestures.RegisterOnZoomAction([this](float change) { camera->OnZoom(change); }, [this] { camera->FinishZoom(); });
  gestures.RegisterOnMultiTapAction([this] { camera->ZoomOutSoft(); });
  gestures.RegisterOnDoubleTapAction([this](Vec2) { camera->OnDoubleTap(); });

  // Made before the hook below, which dereferences it whenever a map tooltip is asked for.
  mapTooltips = std::make_unique<MapTooltips>(game, art.Catalog());
  tooltips->worldTooltip = [this](Vec2 pixel) { return mapTooltips->At(levelCamera->ScreenToWorld(pixel, screen)); };
}

// The steps depend on each other: the views need the layers and the orientation, and the hooks
// need the views. The frontend and hooks are in place before `game.ui.Start()`, so a screen change
// made there already reaches them. The closing EndTick syncs and lays out the canvas before any
// game tick has run.
void GameInterface::Start(Vec2 windowPixels) {
  BuildLayers();
  SetScreenSize(windowPixels);
  RegisterViews();
  WireHooks();
  game.SetFrontend(this, camera.get());
  started = true;
  game.ui.Start();
  EndTick();
}

void GameInterface::SetScreenSize(Vec2 pixels) {
  // At least one pixel each way, which keeps later divisions by the window size away from zero, as
  // with a minimised window.
  screen = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
  // A square window counts as portrait.
  const bool nowPortrait = !(screen.x > screen.y);
  // The ratio below is an integer division, so the tall case starts at exactly twice the width:
  // 1080x2400 gives 2 and takes 0.45, while 1080x1920 gives 1 and takes 0.5.
  canvas.SetScreenSize(screen);
  // Tall phones give a little more weight to the height.
  canvas.matchWidthOrHeight =
      nowPortrait && static_cast<int>(screen.y) / std::max(1, static_cast<int>(screen.x)) >= 2 ? 0.45f : 0.5f;
  camera->SetScreenSize(screen);
  gestures.SetScreenSize(screen);
  // Set before ReLayout, so that the dialogs are laid out again with the new orientation.
  for (const auto& dialog : game.ui.Dialogs()) dialog->landscape = !nowPortrait;
  // Before Start has finished registering there is nothing to rebuild, and the flag is just stored
  // for the first Rebuild. Later, views are rebuilt when the orientation flips, not on each
  // resize.
  if (started && nowPortrait != portrait) {
    portrait = nowPortrait;
    ReLayout(portrait);
  }
  portrait = nowPortrait;
  dirty = true;
}

// Rebuilds every view for the new orientation. Active ones are filled again at once, since a
// rebuilt view has its default content: the game menu, for one, is built with SAVE_AND_QUIT and
// gets the daily challenge's QUIT in UpdateData.
void GameInterface::ReLayout(bool portraitNow) {
  for (ScreenView* view : screenViews) {
    view->Rebuild(portraitNow);
    if (view->IsActive()) view->UpdateData();
  }
  for (PopupView* view : popupViews) {
    view->Rebuild(portraitNow);
    if (view->IsActive()) view->UpdateData();
  }
  if (dialogs) dialogs->Relayout();
  // A camera over the main menu keeps its far view in the new window.
  if (game.ui.CurrentScreen() == ScreenType::MainMenu) {
    // The lock is lifted for the zoom change and put back afterwards, so the caller finds the
    // camera locked or free as before.
    const bool locked = camera->IsLocked();
    camera->Unlock();
    camera->SetFarZoom(true, 0.7f);
    if (locked) camera->Lock();
  }
}

// Null when no registered view has the current screen type, which callers must check.
ScreenView* GameInterface::CurrentView() const {
  for (ScreenView* view : screenViews)
    if (view->GetScreenType() == game.ui.CurrentScreen()) return view;
  return nullptr;
}

// With a popup open the screen behind it owns no key. A key may be bound to several buttons, and
// one of them among the screen's hotkeys is enough.
bool GameInterface::ScreenOwnsKey(int key) const {
  const ScreenView* view = CurrentView();
  if (!view || game.ui.activePopupsNum != 0) return false;
  for (const auto& button : bindings.ButtonsOf(key))
    if (view->Hotkeys().count(button)) return true;
  return false;
}

void GameInterface::PointerEvent(const InputEvent& e) {
  const bool touch = e.type == InputEvent::Type::TouchDown || e.type == InputEvent::Type::TouchMove ||
                     e.type == InputEvent::Type::TouchUp;
  // The mouse is pointer 0 and fingers count from 1, so finger 0 and the mouse are not confused.
  const int id = touch ? e.finger + 1 : 0;
  const platform::PointerEvent ui{e.position, e.position - pointer, id, e.button};
  // Canvas and gestures are both told of moves, presses and releases; the gestures find out
  // through their isPointerOverUI hook whether the canvas lies under the pointer.
  switch (e.type) {
    case InputEvent::Type::PointerMove:
    case InputEvent::Type::TouchMove:
      canvas.events.PointerMove(ui);
      gestures.PointerMove(id, e.position);
      if (!touch) tooltips->PointerMoved(e.position);
      break;
    case InputEvent::Type::PointerDown:
    case InputEvent::Type::TouchDown:
      // Any button cuts a walk short.
      game.PressPointer();
      tooltips->Hide();
      // Other buttons end here, and their releases are dropped in the same way below, so presses
      // and releases stay paired.
      if (e.button != 0) break;
      canvas.events.PointerDown(ui);
      gestures.PointerDown(id, e.position);
      break;
    case InputEvent::Type::PointerUp:
    case InputEvent::Type::TouchUp:
      if (e.button != 0) break;
      canvas.events.PointerUp(ui);
      gestures.PointerUp(id, e.position);
      break;
    default: break;
  }
  // Stored last, because the mouse movement above is measured from the previous position. Touches
  // leave it alone, so hovering stays a matter of the mouse.
  if (!touch) pointer = e.position;
}

// A key is offered to a focused text field, then to the keyboard selection, and last to the
// logical inputs that ReadInput looks at.
void GameInterface::KeyEvent(const InputEvent& e) {
  const auto uiKey = UiKeyOf(e.key);
  // A text field takes every key: typing "wasd" never pans, Escape never quits it to the menu.
  if (canvas.events.Focused()) {
    // A key held down when the field got the focus would otherwise go on acting, such as panning
    // the camera.
    input.ReleaseAll();
    if (uiKey) canvas.events.Key({*uiKey, e.ctrl, e.shift});
    return;
  }
  const auto buttons = bindings.ButtonsOf(e.key);
  // Cancel skips the keyboard selection and goes straight to the logical inputs, because ReadInput
  // reports it to the game.
  const bool cancel = std::find(buttons.begin(), buttons.end(), "Cancel") != buttons.end();
  // Keys the current screen uses are its own; the rest move the keyboard selection first.
  if (!cancel && !ScreenOwnsKey(e.key) && uiKey && canvas.events.Key({*uiKey, e.ctrl, e.shift})) return;
  input.KeyDown(e.key);
}

void GameInterface::HandleEvent(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Resized: SetScreenSize(e.size); break;
    case InputEvent::Type::Wheel:
      tooltips->Hide();
      // A scrollable widget under the pointer comes first; the camera gets the wheel only if the
      // canvas did not use it.
      if (!canvas.events.Scroll(e.position, {0, e.delta})) camera->OnWheel(e.position, e.delta);
      break;
    case InputEvent::Type::KeyDown:
      tooltips->Hide();
      KeyEvent(e);
      break;
    case InputEvent::Type::KeyUp: input.KeyUp(e.key); break;
    case InputEvent::Type::Text:
      // Codes below 32 and 127 are control characters, not text to insert; editing keys such as
      // Backspace arrive through KeyEvent.
      if (canvas.events.Focused() && e.text >= 32 && e.text != 127) canvas.events.Text(e.text);
      break;
    // The releases of held keys go to another window once the focus is gone, so they are let go
    // here to keep them from sticking.
    case InputEvent::Type::FocusLost: input.ReleaseAll(); break;
    case InputEvent::Type::FocusGained: dirty = true; break;
    default: PointerEvent(e); break;
  }
}

// Has to run before EndTick, which closes the tick for `input`. The result says whether Cancel was
// pressed; what that does is left to the caller.
bool GameInterface::ReadInput(float deltaTime) {
  gestures.Update(deltaTime);
  if (input.WasPressed("Toggle interface")) game.ui.ToggleUI(!game.ui.IsUIEnabled());
  if (input.WasPressed("Toggle HUD") && gameUI) gameUI->ToggleHud();
  if (input.WasPressed("Toggle strips")) game.ui.ToggleStrips(!game.ui.StripsOn(), true);
  if (input.WasPressed("Full screen") && toggleFullScreen) toggleFullScreen();
  Vec2 axes;
  // While a text field has the focus the axes keep their default, so typing does not steer the
  // camera.
  if (!canvas.events.Focused()) axes = {input.Axis("Horizontal"), input.Axis("Vertical")};
  // The camera holds to the floor being shown now: an action of this tick may have loaded another (a
  // continued run), whose first focus the old floor's bounds would drag away.
  SyncBounds();
  camera->Update(deltaTime, axes);
  return input.WasPressed("Cancel");
}

// Turns the strip scale into an offset. At 1.2 the strips are halfway out: 0.2 / 0.4 × 140 = 70
// units, upwards for the top one and downwards for the bottom one. The clamp keeps scales outside
// 1 to 1.4 within 0 and 140.
void GameInterface::SyncStrips() {
  const float scale = game.ui.StripsScaleY();
  // `stripsShown` starts at -1, so the first ordinary scale is applied even if it is 1.
  if (scale == stripsShown) return;
  stripsShown = scale;
  // Full height at 1, pushed out of the window at 1.4.
  const float out = std::clamp((scale - 1.0f) / 0.4f, 0.0f, 1.0f) * STRIP_HEIGHT;
  topStrip->rect.anchoredPosition = {0, out};
  bottomStrip->rect.anchoredPosition = {0, -out};
  stripsLayer->active = out < STRIP_HEIGHT;
  stripsLayer->MarkDirty();
}

// Clears the old bounds before adding the level's two corners. Without a level, or with one that
// has no bounds, the camera is left with none.
void GameInterface::SyncBounds() {
  const Level* level = game.Manager().CurrentLevel();
  camera->ResetBounds();
  if (!level || !level->HasCameraBounds()) return;
  camera->AddBound(level->CameraMin());
  camera->AddBound(level->CameraMax());
}

// Carries the state after a tick over to the picture. Views, dialogs and floor change first, then
// the layout is brought up to date, and the comparison with the last drawn frame comes last so
// that it sees all of it.
void GameInterface::EndTick() {
  input.EndTick();
  // A popup or a dialog coming or going covers what a tooltip explained.
  const size_t covering = static_cast<size_t>(game.ui.activePopupsNum) * 1000 + game.ui.Dialogs().size();
  if (covering != coveringShown) {
    coveringShown = covering;
    tooltips->Hide();
  }
  // Gathered with |=, which evaluates its right side each time. A short-circuiting || would skip
  // the remaining Sync calls after the first change.
  bool changed = false;
  const bool interfaceShown = game.ui.IsUIEnabled();
  // Refresh is for active views, but Sync runs on closed ones too, so that a view which has just
  // closed can take itself off the picture.
  for (ScreenView* view : screenViews) {
    if (view->IsActive()) view->Refresh();
    changed |= view->Sync(interfaceShown);
  }
  for (PopupView* view : popupViews) {
    if (view->IsActive()) view->Refresh();
    changed |= view->Sync();
  }
  changed |= dialogs->Sync(portrait);
  changed |= banner->Update(static_cast<float>(GameClock::TICK_SECONDS));
  SyncStrips();
  SyncBounds();
  // Outside a battle, or when the enemy's location is not a Room, the framed room is null. It is
  // set before the floor syncs, so the change shows in the same tick.
  const Enemy* foe = game.battle.IsBattleActive() ? game.battle.CurrentEnemy() : nullptr;
  floor->SetFramedRoom(foe ? dynamic_cast<const Room*>(foe->LocationRoom()) : nullptr);
  changed |= floor->Sync(game.Manager().CurrentLevel(), game.Manager().GetPlayer(), game.time.clock.Time(),
                         static_cast<float>(GameClock::TICK_SECONDS));
  // A hidden interface (F1, a cut-scene) explains nothing either.
  if (tooltipLayer->active != interfaceShown) {
    tooltipLayer->active = interfaceShown;
    tooltips->Hide();
    changed = true;
  }
  if (interfaceShown) changed |= tooltips->Update(static_cast<float>(GameClock::TICK_SECONDS));
  scene.CollectDestroyed();
  // Clicks find their widgets in the last layout: keep it current even on ticks nothing is drawn.
  if (canvas.Revision() != laidOutRevision) {
    canvas.Layout();
    laidOutRevision = canvas.Revision();
  }
  // Compares the camera with the values BuildFrame saved, as long as the world is visible.
  // `drawnShaking` asks for one more frame after a shake ends, so the picture does not stay on its
  // last offset.
  const bool cameraMoved =
      WorldShown() && (levelCamera->position != drawnCameraPosition || levelCamera->size != drawnCameraSize ||
                       !(levelCamera->effects == drawnEffects) || levelCamera->shake.Active() || drawnShaking);
  // Earlier requests are kept: `dirty` stays set over several ticks until BuildFrame clears it.
  dirty = dirty || changed || cameraMoved || canvas.Revision() != drawnRevision;
}

bool GameInterface::WorldShown() const {
  for (ScreenView* view : screenViews)
    if (view->IsActive() && view->ShowsWorld()) return true;
  return false;
}

bool GameInterface::Animating() const {
  // Camera and floor motion count while the world is visible; a running tween counts on any
  // screen.
  return (WorldShown() && (camera->Animating() || floor->Animating())) || !game.time.tweens.Empty();
}

double GameInterface::FrameInterval() const {
  // The menu's slow drift needs no more than 30 pictures a second.
  const bool onlyDrift = camera->IsAutoMoving() && game.time.tweens.Empty() && !camera->IsZoomingSoftly() &&
                         !levelCamera->shake.Active();
  return onlyDrift ? 1.0 / 30.0 : 1.0 / 60.0;
}

Vec2 GameInterface::CellToScreen(Cell cell) const {
  return levelCamera->WorldToScreen(screen).Apply(CameraBehavior::CellPosition(cell));
}

// Empty when there is no level, no room at the cell, or no such item in the room.
std::optional<Vec2> GameInterface::ItemToScreen(Cell cell, const std::string& templateName) const {
  const Level* level = game.Manager().CurrentLevel();
  const Room* room = level ? level->GetRoom(cell) : nullptr;
  const std::optional<Vec2> world = room ? FloorView::ItemPosition(*room, templateName) : std::nullopt;
  if (!world) return std::nullopt;
  return levelCamera->WorldToScreen(screen).Apply(*world);
}

// Draws the world, or a plain background in its place, and then the canvas over it.
void GameInterface::BuildFrame(DrawList& out) {
  out.Clear();
  out.SetWhiteUv(atlas.WhiteUv());
  if (WorldShown()) {
    renderer.BuildCamera(scene.root, *levelCamera, screen, out);
  } else {
    // No camera opens a pass in this case, so one covering the window is begun for the canvas to
    // draw into.
    out.BeginPass({{0, 0, screen.x, screen.y}, platform::Color::Rgb8(12, 9, 8), {}});
  }
  canvas.Draw(out, fonts, art);
  // Recorded after drawing, as the state this picture shows; EndTick compares against these values
  // to decide on the next frame.
  drawnRevision = canvas.Revision();
  drawnCameraPosition = levelCamera->position;
  drawnCameraSize = levelCamera->size;
  drawnEffects = levelCamera->effects;
  drawnShaking = levelCamera->shake.Active();
  dirty = false;
}

}  // namespace cryptmoor
