/*
 * Lets the player page through the heroes and pick a difficulty, then queues the start of a game
 * with both. Build only makes the widgets, with their texts blank; UpdateData fills them from the
 * stored preferences, and ShowHero and ShowDifficulty keep them in step with later choices. The
 * hero's figure is no widget: it stands in the scene on a layer of its own, and a viewport's
 * camera that draws just that layer brings it to the page. The figures hang from a scene node, so
 * they outlast a rebuild of the widgets and the destructor has to remove them.
 */
#include "ui/screens/NewGameUI.h"

#include "cards/EquipmentCardInfo.h"
#include "characters/PlayerTemplate.h"
#include "core/GameText.h"
#include "core/TermKeys.h"
#include "core/actions/PlayerAction.h"
#include "core/content/TemplateCatalog.h"
#include "core/game/Game.h"
#include "presentation/visuals/CharacterView.h"
#include "platform/Preferences.h"
#include "platform/draw/Scene.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "ui/UIManager.h"
#include "ui/screens/SceneViewport.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {
// Half the height of the world the hero's stage shows: a figure (about 95 units with its shadow) fills most
// of it, large and in the middle.
constexpr float FIGURE_VIEW_HALF_HEIGHT = 50;
}  // namespace

NewGameUI::NewGameUI(ViewContext& context) : ScreenView(context, ScreenType::NewGame) {
  showTime = 0.4f;
  showDelay = 0.0f;
  hideTime = 0.0f;
  // Without a scene the layer stays -1, and then MakePreviews makes no figures and the stage's
  // camera draws nothing.
  if (ctx.scene) previewLayer = ctx.scene->layers.Register("Level UI");
}

NewGameUI::~NewGameUI() {
  // The toggles go with the tree; the group must not outlive its links to them.
  for (Toggle* t : {casual, regular, extreme})
    if (t) t->SetGroup(nullptr);
  // The views were built under previewRoot, so they go while that node still exists; the root is
  // destroyed after them.
  previews.clear();
  if (previewRoot) previewRoot->Destroy();
}

// Without a catalog this returns a static empty list, so the reference stays valid and callers
// need only test for empty.
const std::vector<const PlayerTemplate*>& NewGameUI::Heroes() const {
  static const std::vector<const PlayerTemplate*> none;
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  return catalog ? catalog->heroTemplates : none;
}

namespace {
// The toggle's key serves as its widget name, its label and its textKey. The label may shrink to
// fit between the margins but never grows past the kind's own font size.
Toggle& AddDifficultyToggle(Widget& parent, const std::string& key, ToggleGroup& group, const ButtonKind& kind,
                            bool portrait) {
  Toggle& t = parent.Add<Toggle>(key);
  t.layout.preferredHeight = portrait ? 100 : 84;
  t.layout.preferredWidth = kind.Width();
  // A framed face all round (a tab's picture is open at the bottom, for a tab that joins its page).
  AddToggleFaces(t, "ui/button", platform::Color{0.62f, 0.58f, 0.55f, 1}, "ui/button-primary");
  Text& label = AddTerm(t, key, kind.fontSize, INK, kind.face);
  label.style.bold = kind.bold;
  label.autoSize = true;
  label.maxFontSize = kind.fontSize;
  label.rect = RectTransform::Stretch(ButtonKind::LABEL_MARGIN, 0, ButtonKind::LABEL_MARGIN, 0);
  t.textKey = key;
  t.SetGroup(&group);
  t.Refresh();
  return t;
}
}  // namespace

// Every widget pointer the other methods use is set here, so a rebuild for the other orientation
// replaces them all. The hero and difficulty texts stay empty until UpdateData runs.
void NewGameUI::Build(Widget& root, bool portrait) {
  // The old tree is gone already; its toggles left the group as they went.
  AddImage(root, "tex/stone", platform::Color{0.32f, 0.27f, 0.24f, 1}, ImageType::Simple).raycastTarget = true;
  Text& title = AddTerm(root, "NEW_GAME", 64, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -30}, {1000, 100});

  // The hero: the left half in landscape, the upper half in portrait.
  Image& stage = AddPanel(root);
  if (portrait) {
    // The upper part for the hero, the lower for the words, whatever the window's height.
    stage.rect.anchorMin = {0.5f, 0.47f};
    stage.rect.anchorMax = {0.5f, 1};
    // The title starts 30 units below the top and is 100 high, so the stage begins 130 down, just
    // under it. The offsets make it 980 wide around the middle.
    stage.rect.SetOffsets({-490, 0}, {490, -130});
  } else {
    stage.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {80, -10}, {820, 800});
  }
  Image& glow = AddImage(stage, "ui/glow", platform::Color{1.0f, 0.62f, 0.3f, 0.35f}, ImageType::Simple);
  glow.rect = RectTransform::At({0.5f, 0.55f}, {0.5f, 0.5f}, {0, 0}, {620, 520});
  // The hero stands in the middle of the stage, between the arrows and above its gear.
  SceneViewport& view = stage.Add<SceneViewport>(*ctx.renderer, ctx.scene->root, "Hero");
  view.rect.anchorMin = {0, 0};
  view.rect.anchorMax = {1, 1};
  // The side margins keep the figure clear of the arrows: each arrow is set in by 24 and is 96
  // wide, so it ends at 120, and the view starts at 130.
  view.rect.SetOffsets({130, portrait ? 150.0f : 230.0f}, {-130, -20});
  view.raycastTarget = false;
  // The mask has one bit for each layer, so layer 5 gives 32. A negative layer must not be shifted
  // by; it gives an empty mask instead.
  view.camera.cullingMask = previewLayer >= 0 ? 1u << previewLayer : 0u;
  // A figure is about 95 units from its shadow to the top of its head: the view shows 100, its feet near
  // the bottom.
  view.camera.size = FIGURE_VIEW_HALF_HEIGHT;
  // Centred at 44 with 50 units either way, the view covers heights from -6 to 94, which leaves a
  // little room below the feet for the shadow.
  view.camera.position = {0, FIGURE_VIEW_HALF_HEIGHT - 6};
  this->stage = &view;
  auto& gear = stage.Add<BoxLayoutGroup>("Equipment", false);
  gear.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, portrait ? 90.0f : 150.0f}, {420, 110});
  gear.spacing = 18;
  gear.childAlignment = ChildAlignment::MiddleCenter;
  equipment = &gear;
  Button& previous = AddIconButton(stage, "ui/previous", "PREVIOUS");
  previous.rect = RectTransform::At({0, 0.55f}, {0, 0.5f}, {24, 0}, {96, 96});
  previous.AddListener([this] { PreviousHero(); });
  Button& next = AddIconButton(stage, "ui/next", "NEXT");
  next.rect = RectTransform::At({1, 0.55f}, {1, 0.5f}, {-24, 0}, {96, 96});
  next.AddListener([this] { NextHero(); });
  counter = &AddText(stage, "", 28, MUTED);
  counter->rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, portrait ? 24.0f : 40.0f}, {300, 60});

  // The words: name, description, difficulty, start and back.
  Widget& words = root.Add<Widget>("Details");
  if (portrait) {
    words.rect.anchorMin = {0.5f, 0};
    // The same 0.47 as the stage's lower anchor: the two parts meet there at any window height, so
    // change both together.
    words.rect.anchorMax = {0.5f, 0.47f};
    words.rect.SetOffsets({-490, 30}, {490, -10});
  } else {
    words.rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-80, -10}, {880, 800});
  }
  auto& column = words.Add<BoxLayoutGroup>("Column", true);
  column.rect = RectTransform::Stretch();
  column.spacing = portrait ? 18 : 14;
  column.childForceExpandWidth = true;
  heroName = &AddText(column, "", portrait ? 64 : 56, GOLD, FontFace::Title);
  heroName->layout.preferredHeight = portrait ? 90 : 80;
  heroDescription = &AddText(column, "", portrait ? 34 : 30, INK);
  heroDescription->layout.preferredHeight = portrait ? 190 : 190;
  heroDescription->autoSize = true;
  heroDescription->maxFontSize = portrait ? 34 : 30;
  Text& label = AddTerm(column, "DIFFICULTY", portrait ? 36 : 32, MUTED);
  label.layout.preferredHeight = 56;
  auto& row = column.Add<BoxLayoutGroup>("Difficulties", false);
  row.spacing = 12;
  row.childForceExpandWidth = true;
  row.layout.preferredHeight = portrait ? 100 : 84;
  const ButtonKind toggleKind = ButtonKindOf(ctx.game.Content(), "toggle");
  // This loop goes over the addresses of the members, so that each new toggle is stored in its own
  // field.
  for (auto [toggle, difficulty] : {std::pair{&casual, Difficulty::Casual}, std::pair{&regular, Difficulty::Regular},
                                    std::pair{&extreme, Difficulty::Extreme}}) {
    *toggle = &AddDifficultyToggle(row, TermKeys::DifficultyLabel(difficulty), difficulties, toggleKind, portrait);
  }
  // This list copies the pointers themselves, so it must come after the loop that sets them; built
  // earlier it would hold null or a former build's toggles.
  for (auto [toggle, difficulty] : {std::pair{casual, Difficulty::Casual}, std::pair{regular, Difficulty::Regular},
                                    std::pair{extreme, Difficulty::Extreme}}) {
    toggle->AddListener([this, difficulty](bool on) {
      // A change of choice can also report the toggle that goes off. Only the one that comes on
      // sets the text.
      if (on) ShowDifficulty(difficulty);
    });
  }
  difficultyDescription = &AddText(column, "", portrait ? 30 : 28, INK);
  difficultyDescription->layout.preferredHeight = portrait ? 110 : 100;
  difficultyDescription->autoSize = true;
  difficultyDescription->maxFontSize = portrait ? 30 : 28;
  auto& buttons = column.Add<BoxLayoutGroup>("Actions", false);
  buttons.spacing = 20;
  buttons.childForceExpandWidth = true;
  buttons.layout.preferredHeight = portrait ? 120 : 100;
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "screen");
  Button& back = AddButton(buttons, "BACK", false, kind);
  back.AddListener([this] { Back(); });
  Button& start = AddButton(buttons, "START", true, kind);
  start.AddListener([this] { StartNewGame(); });
}

bool NewGameUI::ExtremeOffered() const {
  return ctx.game.achievements.IsUnlocked(EXTREME_ACHIEVEMENT);
}

void NewGameUI::UpdateData() {
  // The stored index needs no check here, as ShowHero wraps any number into the list.
  ShowHero(GlobalPreferences().GetInt(HERO_INDEX_KEY, 0));
  const bool offered = ExtremeOffered();
  // The toggle is hidden rather than left out, so the achievement can be checked again each time
  // the data is updated.
  if (extreme) extreme->active = offered;
  auto stored =
      static_cast<Difficulty>(GlobalPreferences().GetInt(DIFFICULTY_KEY, static_cast<int>(Difficulty::Casual)));
  // A stored choice the screen does not offer (Extreme without its achievement, an unknown number) is Casual.
  if (stored != Difficulty::Casual && stored != Difficulty::Regular && !(stored == Difficulty::Extreme && offered))
    stored = Difficulty::Casual;
  Toggle* on = stored == Difficulty::Regular ? regular : stored == Difficulty::Extreme ? extreme : casual;
  if (on) on->SetIsOn(true, false);
  // The description is set directly, so it is right even when setting the toggle changes nothing
  // or calls no listener.
  ShowDifficulty(stored);
  Root().MarkDirty();
}

void NewGameUI::MakePreviews() {
  // Made once: a later call finds previewRoot and returns. If the scene, the sprites or the layer
  // is missing nothing is kept, so the next call tries again.
  if (previewRoot || !ctx.scene || !ctx.sprites || previewLayer < 0) return;
  previewRoot = &ctx.scene->root.CreateChild("NewGamePreviews");
  previewRoot->layer = previewLayer;
  // One view for each hero in list order, because ShowHero uses the hero's index to find its
  // figure.
  for (const PlayerTemplate* hero : Heroes()) {
    auto view = std::make_unique<CharacterView>(*previewRoot, previewLayer, *ctx.sprites, 0);
    // At the left holder, looking right: towards the words in landscape.
    view->Sync(FigureLook::Dressed(*hero, hero->newGamePreviewEquipment, Direction::Left));
    // Each figure starts hidden, as they all stand in the same place; ShowHero then turns on the
    // chosen one.
    view->Root().active = false;
    previews.push_back(std::move(view));
  }
}

void NewGameUI::ShowHero(int index) {
  const auto& heroes = Heroes();
  // An empty list must stop here, before the remainder below divides by its size. A null heroName
  // means the page has not been built yet.
  if (heroes.empty() || !heroName) return;
  MakePreviews();
  const int count = static_cast<int>(heroes.size());
  // In C++ the remainder of a negative number is negative, so the count is added and the remainder
  // taken again. With 3 heroes, -1 gives -1, then 2, the last hero; 3 gives 0, the first.
  heroIndex = ((index % count) + count) % count;
  const PlayerTemplate& hero = *heroes[static_cast<size_t>(heroIndex)];
  // Runs over the figures rather than the heroes, so it does nothing when no previews could be
  // made.
  for (size_t i = 0; i < previews.size(); ++i) previews[i]->Root().active = static_cast<int>(i) == heroIndex;
  heroName->SetText(Tr(TermKeys::ToUpper(hero.nameLanguageKey)));
  heroName->textKey = TermKeys::ToUpper(hero.nameLanguageKey);
  heroDescription->SetText(Tr("DESCRIPTION_" + TermKeys::ToUpper(hero.nameLanguageKey)));
  counter->SetText(std::to_string(heroIndex + 1) + " / " + std::to_string(count));
  // What the figure wears, as cards that name themselves on hover.
  equipment->DestroyChildren();
  for (const EquipmentCardInfo* card : hero.newGamePreviewEquipment) {
    if (!card) continue;
    Image& slot = AddImage(*equipment, "ui/slot");
    slot.layout.preferredWidth = slot.layout.preferredHeight = 92;
    slot.raycastTarget = true;
    const std::string key = "CARD_TITLE_" + TermKeys::ToUpper(card->id);
    slot.tooltipKey = key;
    // The key is captured by value because the tooltip is asked for long after this loop's string
    // is gone.
    slot.tooltip = [key] { return TooltipText{Tr(key), {}, {}}; };
    Image& picture = AddImage(slot, card->image, platform::Color::White(), ImageType::Simple);
    picture.preserveAspect = true;
    picture.rect = RectTransform::Stretch(10, 10, 10, 10);
  }
  // The figure is in the world: the stage's picture changes with it.
  stage->MarkDirty();
}

void NewGameUI::ShowDifficulty(Difficulty difficulty) {
  if (difficultyDescription) difficultyDescription->SetText(GameText().DifficultyDescription(difficulty));
}

// A toggle counts only when it is both on and shown. Extreme must also still be unlocked, so a
// hidden toggle that was left on cannot choose it.
Difficulty NewGameUI::ChosenDifficulty() const {
  if (casual && casual->IsOn() && casual->active) return Difficulty::Casual;
  if (regular && regular->IsOn() && regular->active) return Difficulty::Regular;
  if (extreme && extreme->IsOn() && extreme->active && ExtremeOffered()) return Difficulty::Extreme;
  return Difficulty::Casual;
}

void NewGameUI::StartNewGame() {
  const auto& heroes = Heroes();
  if (heroes.empty()) return;
  const Difficulty difficulty = ChosenDifficulty();
  // The choices are stored only on a start, so paging through heroes and going back leaves the
  // remembered ones as they were.
  GlobalPreferences().SetInt(DIFFICULTY_KEY, static_cast<int32_t>(difficulty));
  GlobalPreferences().SetInt(HERO_INDEX_KEY, heroIndex);
  // The action's numbers are the difficulty alone, or with a seed of 42 the difficulty, 1 and 42.
  // The hero travels by name, not by index.
  std::vector<int32_t> numbers{static_cast<int32_t>(difficulty)};
  if (ctx.seed) {
    numbers.push_back(1);
    numbers.push_back(*ctx.seed);
  }
  ctx.game.actions.Enqueue(ActionNames::START_NEW_GAME, numbers, heroes[static_cast<size_t>(heroIndex)]->name);
}

void NewGameUI::Back() {
  if (manager) manager->SetScreen(ScreenType::MainMenu, false);
}

void NewGameUI::Update(bool cancelPressed) {
  // With a popup open the cancel key is left to it; otherwise one press would also leave the
  // screen behind.
  if (cancelPressed && manager && manager->activePopupsNum == 0) Back();
}

}  // namespace cryptmoor
