/*
 * Shows the state of the running level: the hero's avatar and bars, floor and turn, status icons,
 * buttons and the log. Build creates the widgets for one orientation and keeps pointers to those
 * that change; Refresh then copies the game state into them and returns early while floorText is
 * unset. RefreshHero settles mineShown, which PlacePlaque reads afterwards to work out the width
 * of the button row. Each bar keeps its own tween state and moves on a little with each refresh
 * until it reaches its target.
 */
#include "ui/screens/LevelHud.h"

#include "characters/CharacterInventory.h"
#include "characters/CharacterStatus.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/TermKeys.h"
#include "core/content/ContentSet.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/KeyBindings.h"
#include "platform/Easing.h"
#include "platform/SetIfChanged.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Canvas.h"
#include "ui/UIManager.h"
#include "ui/screens/LevelLayout.h"
#include "ui/screens/Theme.h"
#include "ui/screens/ViewContext.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor {

using namespace platform;
using namespace theme;

namespace {

const platform::Color HEALTH_COLOR = platform::Color::Rgb8(200, 56, 46);
const platform::Color HUNGER_COLOR = platform::Color::Rgb8(206, 140, 58);
const platform::Color EXPERIENCE_COLOR = platform::Color::Rgb8(86, 160, 214);
const platform::Color BADGE_COLOR = platform::Color::Rgb8(30, 22, 18);

// Cuts the fraction off, so 12.9 gives "12"; callers that want to round up apply ceil first. The
// value has to be finite and fit int64_t for the cast to be defined.
std::string Whole(float value) {
  return std::to_string(static_cast<int64_t>(value));
}

// The tooltip of a named thing: its name, what it does and the key that does the same.
std::function<TooltipText()> Explain(const std::string& key, const std::string& hintKey, std::string keyLabel = {}) {
  // The strings are captured by value because the lambda outlives this call. Tr runs when the
  // tooltip is asked for, so the wording follows the current language, while keyLabel stays as it
  // was when the widget was built.
  return [key, hintKey, keyLabel] { return TooltipText{Tr(key), hintKey.empty() ? "" : Tr(hintKey), keyLabel}; };
}

// A round badge (the level, the skill points) with a number on it.
Text& AddBadge(Widget& parent, const std::string& name, RectTransform rect, platform::Color rim, float fontSize) {
  // The rim is a full circle with a dark one inset by 4 on top of it. Only the text is returned;
  // callers that need the badge itself take the text's Parent().
  Widget& badge = parent.Add<Widget>(name);
  badge.rect = rect;
  AddImage(badge, "ui/circle", rim, ImageType::Simple).raycastTarget = false;
  Image& inner = AddImage(badge, "ui/circle", BADGE_COLOR, ImageType::Simple);
  inner.rect = RectTransform::Stretch(4, 4, 4, 4);
  inner.raycastTarget = false;
  Text& text = AddText(badge, "", fontSize, INK, FontFace::Title);
  text.style.bold = true;
  text.wrap = false;
  text.raycastTarget = false;
  return text;
}

}  // namespace

void LevelHud::Bar::Set(float target, double now, bool snap) {
  // The finite test has to come before the clamp, because clamp would let a NaN through. NaN and
  // infinity both count as an empty bar.
  target = std::clamp(std::isfinite(target) ? target : 0.0f, 0.0f, 1.0f);
  if (snap) {
    from = to = target;
    // Puts the start one whole tween in the past, so the next Step already finds t = 1 and draws
    // the target at once.
    start = now - BAR_TWEEN_SECONDS;
    return;
  }
  // Refresh sets the same target again and again. Without this return each call would restart the
  // tween and the bar would hardly move.
  if (target == to) return;
  // Starts from what is on screen, even in the middle of a tween: a bar at 0.6 on its way from 0.8
  // to 0.5 that is now sent to 0.3 continues from 0.6. A negative shown means nothing has been
  // drawn yet, so the bar appears at its target without a sweep.
  from = shown < 0 ? target : shown;
  to = target;
  start = now;
}

// Moves the drawn value along the eased path from from to to, and returns true only when the fill
// changed. Once the tween is over the value stays the same and the widget is no longer marked
// dirty.
bool LevelHud::Bar::Step(double now) {
  const double t = std::clamp((now - start) / BAR_TWEEN_SECONDS, 0.0, 1.0);
  const float value = from + (to - from) * Evaluate(Ease::EaseOutCubic, static_cast<float>(t));
  if (!SetIfChanged(shown, value) || !fill) return false;
  fill->fillAmount = value;
  fill->MarkDirty();
  return true;
}

LevelHud::LevelHud(ViewContext& context, Actions actions) : ctx(context), actions(std::move(actions)) {}

Text& LevelHud::AddBar(Widget& parent, Bar& bar, const std::string& icon, platform::Color color,
                       const std::string& key, const std::string& hintKey, RectTransform rect) {
  Widget& line = parent.Add<Widget>(key);
  line.rect = rect;
  line.raycastTarget = true;
  line.tooltipKey = key;
  line.tooltip = Explain(key, hintKey);
  Image& picture = AddImage(line, icon, platform::Color::White(), ImageType::Simple);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  picture.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 44});
  Image& frame = AddImage(line, "ui/bar-frame");
  frame.raycastTarget = false;
  // The icon takes 44 on the left and 10 stay free beside it.
  frame.rect = RectTransform::Stretch(54, 0, 0, 0);
  Image& fill = AddImage(frame, "ui/bar-fill", color, ImageType::Filled);
  fill.fillMethod = FillMethod::Horizontal;
  fill.rect = RectTransform::Stretch(4, 4, 4, 4);
  fill.raycastTarget = false;
  bar.fill = &fill;
  // Both -1 lie outside the 0 to 1 range of Set. The first Set after a build therefore never
  // matches the old target, and it takes the new one over without a tween.
  bar.shown = -1;
  bar.to = -1;
  Text& caption = AddText(frame, "", 24, INK);
  caption.style.bold = true;
  caption.wrap = false;
  caption.raycastTarget = false;
  bar.caption = &caption;
  return caption;
}

Button& LevelHud::AddHudButton(Widget& parent, const std::string& icon, const std::string& key,
                               const std::string& hintKey, const std::string& input, std::function<void()> press) {
  Button& button = AddIconButton(parent, icon, key, ctx.bindings.KeyLabel(input));
  button.tooltip = Explain(key, hintKey, ctx.bindings.KeyLabel(input));
  // Reads the member portrait, so Build has to store the orientation before it adds any button.
  button.layout.preferredWidth = portrait ? PORTRAIT_HUD_BUTTON : HUD_BUTTON;
  button.layout.preferredHeight = portrait ? PORTRAIT_HUD_BUTTON : HUD_BUTTON;
  button.AddListener(std::move(press));
  return button;
}

void LevelHud::Build(Widget& parent, bool portraitLayout) {
  portrait = portraitLayout;
  // These refer to the widgets of the previous build. If they were kept, RefreshStatuses would
  // write through old icon pointers, and RefreshHero would see an unchanged sprite and leave the
  // new avatar without a picture.
  statusIcons.clear();
  avatarSprite.clear();
  // Stays null in portrait, where floor and turn sit inside the hero panel; PlacePlaque returns at
  // once in that case.
  floorPlaque = nullptr;

  // The hero: avatar with level and skill points, then the three bars (and in portrait floor and turn).
  // Portrait: a band across the top as wide as the window allows.
  const Vec2 heroSize{660, 200};
  heroWidth = heroSize.x;
  Image& hero = AddSolidPanel(
      parent, portrait ? TopBand(level_layout::MARGIN, level_layout::MARGIN, level_layout::MARGIN, heroSize.y)
                       : RectTransform::At({0, 1}, {0, 1}, {20, -20}, heroSize));
  hero.name = "HeroPanel";
  hero.raycastTarget = true;
  Widget& portraitFrame = hero.Add<Widget>("Avatar");
  portraitFrame.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {22, 0}, {160, 160});
  AddImage(portraitFrame, "ui/circle", GOLD, ImageType::Simple).raycastTarget = false;
  Image& back = AddImage(portraitFrame, "ui/circle", BADGE_COLOR, ImageType::Simple);
  back.rect = RectTransform::Stretch(5, 5, 5, 5);
  back.raycastTarget = false;
  avatar = &AddImage(portraitFrame, "", platform::Color::White(), ImageType::Simple);
  avatar->rect = RectTransform::Stretch(10, 10, 10, 10);
  avatar->preserveAspect = true;
  avatar->raycastTarget = false;
  // Hidden until RefreshHero finds a template with an image for the hero.
  avatar->active = false;

  levelText =
      &AddBadge(portraitFrame, "LEVEL", RectTransform::At({1, 0}, {0.5f, 0.5f}, {-14, 14}, {64, 64}), GOLD, 30);
  Widget& levelBadge = *levelText->Parent();
  levelBadge.raycastTarget = true;
  levelBadge.tooltipKey = "LEVEL";
  levelBadge.tooltip = Explain("LEVEL", "HUD_LEVEL_HINT", ctx.bindings.KeyLabel("Character"));

  skillPointsText = &AddBadge(portraitFrame, "SkillPointsBadge",
                              RectTransform::At({1, 1}, {0.5f, 0.5f}, {-14, -14}, {58, 58}), EMBER, 28);
  skillBadge = skillPointsText->Parent();
  skillBadge->raycastTarget = true;
  skillBadge->tooltipKey = "HUD_SKILL_POINTS";
  // Looks the player up each time the tooltip is asked for instead of keeping a pointer, so the
  // count is current and a missing hero reads as 0.
  skillBadge->tooltip = [this] {
    const Player* hero = ctx.game.Manager().GetPlayer();
    return TooltipText{Tr("HUD_SKILL_POINTS", {std::to_string(hero ? hero->SkillPoints() : 0)}),
                       Tr("HUD_SKILL_POINTS_HINT"), ctx.bindings.KeyLabel("Skills tree")};
  };
  skillBadge->active = false;

  const float barsLeft = 210;
  // In portrait the floor and turn block takes 290 plus its inset of 24 on the right, 314 in all,
  // so 330 leaves a gap of 16.
  const float barsRight = portrait ? 330 : 26;
  // The bars stretch with the panel (a portrait panel is as wide as the window allows).
  auto barRect = [&](int index) { return TopBand(barsLeft, barsRight, 24 + 54.0f * static_cast<float>(index), 44); };
  // The bars start at 24, 78 and 132. The last one ends at 176, which leaves the same 24 free at
  // the bottom of the 200 high panel.
  AddBar(hero, health, "ui/health", HEALTH_COLOR, "HEALTH", "HUD_HEALTH_HINT", barRect(0));
  AddBar(hero, hunger, "ui/hunger", HUNGER_COLOR, "HUNGER", "HUD_HUNGER_HINT", barRect(1));
  AddBar(hero, experience, "ui/experience", EXPERIENCE_COLOR, "EXPERIENCE", "HUD_EXPERIENCE_HINT", barRect(2));

  // Floor and turn: beside the bars in portrait, a plaque at the top's middle in landscape.
  Widget* infoParent = &hero;
  RectTransform infoRect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {-24, 0}, {290, 150});
  if (!portrait) {
    Image& plaque = AddSolidPanel(parent, RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -20}, {360, 130}));
    plaque.name = "FloorPlaque";
    plaque.raycastTarget = true;
    // PlacePlaque moves this holder and not the image inside it.
    floorPlaque = plaque.Parent();  // the panel's holder, which carries its place
    infoParent = &plaque;
    infoRect = RectTransform::Stretch(20, 10, 20, 10);
  }
  auto& info = infoParent->Add<BoxLayoutGroup>("FloorAndTurn", true);
  info.rect = infoRect;
  info.childForceExpandWidth = true;
  info.childForceExpandHeight = true;
  floorText = &AddText(info, "", 40, GOLD, FontFace::Title);
  floorText->name = "FloorText";
  floorText->tooltipKey = "FLOOR";
  floorText->tooltip = Explain("FLOOR", "HUD_FLOOR_HINT");
  turnText = &AddText(info, "", 30, INK);
  turnText->name = "TurnText";
  turnText->tooltipKey = "TURN";
  turnText->tooltip = Explain("TURN", "HUD_TURN_HINT", ctx.bindings.KeyLabel("Skip turn"));
  for (Text* t : {floorText, turnText}) {
    t->raycastTarget = true;
    t->wrap = false;
    t->autoSize = true;
    // The size given at creation, 40 for the floor and 30 for the turn, becomes the upper limit,
    // so automatic sizing can only shrink the text.
    t->maxFontSize = t->fontSize;
    t->minFontSize = 16;
  }

  // One icon per level status, under the hero.
  auto& statuses = parent.Add<BoxLayoutGroup>("Statuses", false);
  statuses.spacing = 10;
  statuses.childAlignment = ChildAlignment::MiddleLeft;
  // With the hero panel starting at 20 and 200 high, the row begins 12 below it, at -232.
  statuses.rect = RectTransform::At({0, 1}, {0, 1}, {30, -20 - heroSize.y - 12}, {640, 84});
  statusRow = &statuses;

  // The buttons: top right in landscape, above the log in portrait.
  auto& buttons = parent.Add<BoxLayoutGroup>("HudButtons", false);
  buttons.spacing = HUD_BUTTON_SPACING;
  buttons.childAlignment = ChildAlignment::MiddleRight;
  buttons.rect = portrait ? level_layout::PortraitBand(level_layout::PORTRAIT_BUTTONS_BOTTOM,
                                                       level_layout::PORTRAIT_BUTTONS_HEIGHT)
                          : RectTransform::At({1, 1}, {1, 1}, {-20, -20}, {840, 112});
  mineButton = &AddHudButton(buttons, "ui/mine", "HUD_MINING", "HUD_MINING_HINT", "Mining", actions.mining);
  // Matches the new button, which starts active. RefreshHero touches the button only when its
  // answer differs from this flag, so a stale false would leave the button visible for a hero who
  // cannot dig.
  mineShown = true;
  AddHudButton(buttons, "ui/skills", "LABEL_SKILLS_POPUP", "HUD_SKILLS_HINT", "Skills tree", actions.skills);
  AddHudButton(buttons, "ui/character", "HUD_CHARACTER", "HUD_CHARACTER_HINT", "Character", actions.character);
  AddHudButton(buttons, "ui/inventory", "HUD_INVENTORY", "HUD_INVENTORY_HINT", "Inventory", actions.inventory);
  AddHudButton(buttons, "ui/wait", "SKIP_TURN", "HUD_SKIP_TURN_HINT", "Skip turn", actions.skipTurn);
  AddHudButton(buttons, "ui/menu", "LABEL_GAME_MENU", "HUD_MENU_HINT", "Cancel", actions.menu);

  // The level log, newest line on top and older lines fainter.
  Image& log = AddImage(parent, "ui/panel", platform::Color{0.55f, 0.5f, 0.46f, 0.82f});
  log.name = "LevelLog";
  {
    using namespace level_layout;
    log.rect = portrait
                   ? PortraitBand(MARGIN, PORTRAIT_LOG_HEIGHT)
                   : RectTransform::At({0, 0}, {0, 0}, {MARGIN, MARGIN}, {LANDSCAPE_LOG_WIDTH, LANDSCAPE_LOG_HEIGHT});
  }
  auto& lines = log.Add<BoxLayoutGroup>("Lines", true);
  lines.rect = RectTransform::Stretch(28, 18, 28, 18);
  lines.childForceExpandWidth = true;
  lines.childForceExpandHeight = true;
  for (size_t i = 0; i < logLines.size(); ++i) {
    Text& line = AddText(lines, "", portrait ? 31 : 28, INK, FontFace::Body, TextAlign::Left);
    line.name = "LogLine" + std::to_string(i);
    line.wrap = false;
    line.autoSize = true;
    line.minFontSize = 14;
    line.maxFontSize = portrait ? 31 : 28;
    logLines[i] = &line;
  }
}

void LevelHud::PlacePlaque() {
  if (!floorPlaque) return;
  // Centred while the top row has room for it between the hero and the buttons; a narrower window (4:3,
  // 5:4) puts it under the buttons instead of over them.
  const float width = ctx.canvas.Size().x;
  // Build adds six buttons, and the mine button is the one that can be hidden. The row has one gap
  // fewer than it has buttons.
  const float shown = mineShown ? 6.0f : 5.0f;
  const float buttonsWidth = shown * HUD_BUTTON + (shown - 1) * HUD_BUTTON_SPACING;
  const float half = floorPlaque->rect.sizeDelta.x / 2;
  // Tests the centred plaque against both neighbours, each with a GAP to spare. With a hero panel
  // of 660 and a plaque of 360, the left test asks for half the window to be at least 840 plus
  // MARGIN and GAP.
  const bool fits = width / 2 - half >= level_layout::MARGIN + heroWidth + level_layout::GAP &&
                    width / 2 + half <= width - level_layout::MARGIN - buttonsWidth - level_layout::GAP;
  const RectTransform place =
      fits ? RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -level_layout::MARGIN}, floorPlaque->rect.sizeDelta)
           : RectTransform::At({1, 1}, {1, 1},
                               {-level_layout::MARGIN, -level_layout::MARGIN - HUD_BUTTON - level_layout::GAP},
                               floorPlaque->rect.sizeDelta);
  // The plaque is already in place, so the layout is not marked dirty on each refresh.
  if (floorPlaque->rect.anchorMin == place.anchorMin && floorPlaque->rect.anchoredPosition == place.anchoredPosition)
    return;
  floorPlaque->rect = place;
  floorPlaque->MarkDirty();
}

void LevelHud::Refresh(bool snap) {
  if (!floorText) return;
  GameManager& game = ctx.game.Manager();
  floorText->SetText(Tr("FLOOR") + " " + std::to_string(game.CurrentLevelNumber()) + " | " +
                     std::to_string(game.MaxLevel()));
  turnText->SetText(Tr("TURN") + " " + std::to_string(game.TurnNumber()));
  // Without a player the hero panel and the statuses keep what they showed last; floor, turn and
  // log are still updated.
  if (const Player* hero = game.GetPlayer()) {
    RefreshHero(*hero, ctx.game.time.clock.Time(), snap);
    RefreshStatuses(*hero);
  }
  // Has to follow RefreshHero, which may just have shown or hidden the mine button and so changed
  // the width the plaque must avoid.
  PlacePlaque();
  RefreshLog();
}

void LevelHud::RefreshHero(const Player& hero, double now, bool snap) {
  const PlayerTemplate* templ = nullptr;
  // The loop does not stop at a match, so the last template of the hero's type counts. With no
  // match the avatar stays as it is.
  for (const auto& candidate : ctx.game.Content().heroTemplates)
    if (candidate->heroType == hero.Type()) templ = candidate.get();
  // SetIfChanged also stores the new name in avatarSprite, so the avatar is touched only when the
  // image differs from the last one. An empty name hides it.
  if (templ && SetIfChanged(avatarSprite, templ->avatarImage)) {
    avatar->spriteId = avatarSprite;
    avatar->active = !avatarSprite.empty();
    avatar->MarkDirty();
  }
  levelText->SetText(std::to_string(hero.Level()));
  const int32_t points = hero.SkillPoints();
  if (skillBadge->active != (points > 0)) {
    skillBadge->active = points > 0;
    skillBadge->MarkDirty();
  }
  skillPointsText->SetText(std::to_string(points));

  const float maxHealth = hero.MaxHealth();
  // Rounds up so that a hero with 0.3 health left reads 1 and not 0, and lifts a negative value to
  // 0. The bar uses the rounded number too: 12.2 of 40 shows "13 / 40" and fills 0.325.
  const float healthNow = std::max(0.0f, std::ceil(hero.Health()));
  health.Set(maxHealth > 0 ? healthNow / maxHealth : 0.0f, now, snap);
  health.caption->SetText(Whole(healthNow) + " / " + Whole(maxHealth));
  // Here the bar takes the exact value and only the caption is rounded up: 12.2 of 40 fills 0.305
  // under "13 / 40". A maximum of zero gives an empty bar instead of a division by zero.
  hunger.Set(hero.MaxHunger() > 0 ? hero.Hunger() / hero.MaxHunger() : 0.0f, now, snap);
  hunger.caption->SetText(Whole(std::ceil(hero.Hunger())) + " / " + Whole(hero.MaxHunger()));
  // At the last level the bar stays empty: there is no next level to fill it towards.
  const bool topLevel = hero.Level() >= hero.MaxLevel();
  const float needed = static_cast<float>(hero.LevelExperience(hero.Level() + 1));
  // The whole || expression is the condition of the ?:, so either the top level or a needed value
  // of zero or less gives an empty bar and avoids the division.
  experience.Set(topLevel || needed <= 0 ? 0.0f : hero.Experience() / needed, now, snap);
  experience.caption->SetText(topLevel ? "∞" : Whole(hero.Experience()) + " / " + Whole(needed));
  // Runs after the three Set calls, so a snapped bar already shows its new value in this same
  // refresh.
  for (Bar* bar : {&health, &hunger, &experience}) bar->Step(now);

  // The mine button only while the hero can dig; without it mining mode cannot stay on.
  const CharacterInventory* inventory = hero.Inventory();
  const bool canDig =
      hero.HasSkill(SkillType::Mine) && inventory && inventory->EquippedInfo(EquipmentType::Utility) != nullptr;
  if (canDig != mineShown) {
    mineShown = canDig;
    mineButton->active = canDig;
    mineButton->MarkDirty();
  }
  // Stands outside the change check above, so mining is also switched off when it was turned on
  // while the button was already hidden.
  if (!canDig && ctx.game.ui.MapModes().IsMiningOn()) ctx.game.ui.MapModes().ToggleMining(false);
}

// Keeps a pool of icons that grows to the largest number of statuses seen since the last Build.
// Spare icons are hidden and reused, not removed, and an icon may stand for a different status
// from one refresh to the next.
void LevelHud::RefreshStatuses(const Player& hero) {
  std::vector<const CharacterStatus*> shown;
  for (const CharacterStatus* status : hero.LevelStatuses())
    if (!status->IsDecayed()) shown.push_back(status);
  while (statusIcons.size() < shown.size()) {
    StatusIcon icon;
    Widget& root = statusRow->Add<Widget>("Status");
    root.layout.preferredWidth = 80;
    root.layout.preferredHeight = 80;
    root.raycastTarget = true;
    AddImage(root, "ui/circle", platform::Color{0.04f, 0.03f, 0.03f, 0.78f}, ImageType::Simple).raycastTarget = false;
    icon.picture = &AddImage(root, "", platform::Color::White(), ImageType::Simple);
    icon.picture->rect = RectTransform::Stretch(10, 10, 10, 10);
    icon.picture->preserveAspect = true;
    icon.picture->raycastTarget = false;
    icon.turns = &AddText(root, "", 24, INK, FontFace::Body, TextAlign::Right);
    icon.turns->rect = RectTransform::At({1, 0}, {1, 0}, {4, -4}, {60, 32});
    icon.turns->style.bold = true;
    icon.turns->wrap = false;
    icon.turns->raycastTarget = false;
    icon.root = &root;
    statusIcons.push_back(icon);
    statusRow->MarkDirty();
  }
  for (size_t i = 0; i < statusIcons.size(); ++i) {
    StatusIcon& icon = statusIcons[i];
    const bool on = i < shown.size();
    // Showing or hiding an icon shifts its neighbours, so the row is marked dirty and not just the
    // icon.
    if (icon.root->active != on) {
      icon.root->active = on;
      statusRow->MarkDirty();
    }
    if (!on) continue;
    const StatusInfo& info = shown[i]->Info();
    const platform::Color color = ToColor(info.picColor);
    if (icon.picture->spriteId != info.pic || !(icon.picture->color == color)) {
      icon.picture->spriteId = info.pic;
      icon.picture->color = color;
      icon.picture->MarkDirty();
    }
    // A permanent status shows no number, since it has no turns to count down.
    icon.turns->SetText(info.isPermanent ? std::string() : std::to_string(shown[i]->currentDuration));
    const std::string name = info.NameLanguageKey();
    if (icon.root->tooltipKey != name) {
      icon.root->tooltipKey = name;
      icon.root->name = "Status" + std::string(info.id);
    }
    const StatusType type = info.type;
    // Captures the type and not the status pointer, because the status may have ended by the time
    // the tooltip is asked for. It is looked up again then, and an empty tooltip is the answer
    // when the player or the status is gone.
    icon.root->tooltip = [this, type] {
      const Player* player = ctx.game.Manager().GetPlayer();
      const CharacterStatus* status = player ? player->GetStatus(type) : nullptr;
      if (!status) return TooltipText{};
      const StatusInfo& about = status->Info();
      const std::string lasts = about.isPermanent
                                    ? Tr("STATUS_PERMANENT")
                                    : Tr("STATUS_TURNS_LEFT", {std::to_string(status->currentDuration)});
      return TooltipText{
          Tr(about.NameLanguageKey()), Tr("STATUS_DESCRIPTION_" + TermKeys::ToUpper(about.id)) + "\n" + lasts, {}};
    };
  }
}

void LevelHud::RefreshLog() {
  // The level console's lines, already in the current language, newest first.
  for (const auto& console : ctx.game.ui.Consoles()) {
    // Only the first console of type Level is drawn; the break at the end of the body leaves the
    // loop after it.
    if (console->Type() != ConsoleType::Level) continue;
    const auto& kept = console->Messages();
    const auto& shown = console->Lines();
    for (size_t row = 0; row < logLines.size(); ++row) {
      const bool has = row < kept.size();
      // Counts back from the end, where the newest message is: with 4 messages, row 0 takes
      // message 3 and row 3 takes message 0. Rows beyond that are emptied.
      const size_t message = has ? kept.size() - 1 - row : 0;
      // Lines() may hold more entries than there are messages, and in bottom-to-top order the
      // extra ones come first. With 6 lines and 4 messages, message 3 is found at 3 + 2 = 5. The
      // subtraction is unsigned and relies on there being at least as many lines as messages.
      const size_t index = console->bottomToTopOrientation ? message + (shown.size() - kept.size()) : message;
      logLines[row]->SetText(has ? shown[index].field.text : std::string());
      if (!has) continue;
      const auto c = shown[index].color;
      // Older lines step back a little, so the eye lands on what just happened.
      const float fade = 1.0f - 0.13f * static_cast<float>(row);
      // Only the alpha fades, by 0.13 a row: an opaque line keeps 255 in row 0 and drops to 221 in
      // row 1 and 188 in row 2. The factor would turn negative at row 8, which limits how many
      // rows this step suits.
      const platform::Color color = platform::Color::Rgb8(c.r, c.g, c.b, static_cast<int>(c.a * fade));
      if (!(logLines[row]->style.color == color)) {
        logLines[row]->style.color = color;
        logLines[row]->MarkDirty();
      }
    }
    break;
  }
}

}  // namespace cryptmoor
