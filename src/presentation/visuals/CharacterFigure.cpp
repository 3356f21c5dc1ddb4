/*
 * Keeps a small tree of scene nodes in step with a character's state: the body view, a health bar
 * and rising texts, all under one holder. Sync takes the current look, state and time, updates
 * body, animation, bar and texts in that order, and returns whether anything changed. The state is
 * polled, not listened to: trigger counts, the bar's target and text serials from the last sync
 * are kept here, and a difference from them starts a clip, moves the bar or makes a text node.
 */
#include "presentation/visuals/CharacterFigure.h"

#include <algorithm>

#include "characters/CharacterVisualsState.h"
#include "platform/Easing.h"
#include "platform/SetIfChanged.h"
#include "presentation/visuals/FigureLook.h"
#include "presentation/visuals/FloatingTextMotion.h"

namespace cryptmoor {

using namespace platform;

namespace {
const Color POSITIVE = Color::Rgb8(120, 230, 110);
const Color NEGATIVE = Color::Rgb8(240, 86, 70);

Color BarColour(float fraction) {
  const Color full = Color::Rgb8(96, 196, 84), half = Color::Rgb8(226, 176, 60), low = Color::Rgb8(214, 64, 50);
  return fraction > 0.5f ? half.Lerp(full, (fraction - 0.5f) * 2) : low.Lerp(half, fraction * 2);
}
}  // namespace

CharacterFigure::CharacterFigure(Node& parent, int layerIn, const SpriteCatalog& sprites, int baseOrderIn)
    : layer(layerIn), baseOrder(baseOrderIn) {
  textBase = std::max(TEXT_BASE, TextBaseOverBar(BAR_HEIGHT, 1.0f));
  holder = &parent.CreateChild("Figure");
  holder->layer = layer;
  view = std::make_unique<CharacterView>(*holder, layer, sprites, baseOrder);
  bar = &holder->CreateChild("HealthBar");
  bar->layer = layer;
  bar->position = {0, BAR_HEIGHT};
  bar->sortingOrder = baseOrder + 6;
  bar->shape = Shape{};
  // The backing is 3 larger than the fill each way, which leaves a rim of 1.5 on every side.
  // TextBaseOverBar counts the same 3.
  bar->shape->size = BAR_SIZE + Vec2{3, 3};
  bar->shape->fill = Color{0.06f, 0.04f, 0.035f, 0.85f};
  bar->active = false;
  barFill = &bar->CreateChild("Fill");
  barFill->layer = layer;
  barFill->sortingOrder = baseOrder + 7;
  barFill->shape = Shape{};
  barFill->shape->size = BAR_SIZE;
  SetBarFill(1.0f);
}

CharacterFigure::~CharacterFigure() {
  // The view was built on `holder`, so it is torn down while that node still exists.
  view.reset();
  holder->Destroy();
}

// Solves for the base at which a fresh text on layer 0 has its centre half a font size above the
// bar's top edge. SyncTexts adds Height times TEXT_SCALE and scale to the base, so that starting
// height is subtracted here; the two formulas must stay in step.
float CharacterFigure::TextBaseOverBar(float barAt, float scale) {
  const float barTop = barAt + (BAR_SIZE.y + 3) / 2 * scale;
  const float halfText = TEXT_SIZE / 2 * scale;
  return barTop + halfText - FloatingTextMotion::Height(0, 0) * TEXT_SCALE * scale;
}

bool CharacterFigure::SetOverhead(float barAt, float textsAt, float scale) {
  // A text never starts on the bar: it would hide the health it is about, so it rises from just over it.
  const float base = std::max(textsAt, TextBaseOverBar(barAt, scale));
  if (barAt == barHeight && base == textBase && scale == overheadScale) return false;
  barHeight = barAt;
  textBase = base;
  overheadScale = scale;
  bar->position = {0, barHeight};
  bar->scale = {scale, scale};
  for (const TextNodes& t : texts) t.node->scale = {scale, scale};
  // The texts rise from the new base from their next sync on.
  return true;
}

bool CharacterFigure::Animating() const {
  return animator.Animating() || barTweening || !texts.empty();
}

// Without a state only the look is synced and the bar hidden; the animator, the bar's tween and
// existing texts stay as they were.
bool CharacterFigure::Sync(const FigureLook& look, const CharacterVisualsState* state, double now, float dt) {
  bool changed = view->Sync(look);
  if (!state) {
    changed |= SetIfChanged(bar->active, false);
    return changed;
  }
  if (first) {
    // What the state did before the figure was made is over: no old trigger replays.
    triggersSeen = state->triggers;
    resetsSeen = state->idleResets;
    // With all three equal, SyncBar sees no new target, so a figure made at 0.4 health shows 0.4
    // at once instead of sliding there.
    barShown = barTarget = barFrom = state->healthBarFraction;
    changed |= SetBarFill(barShown);
    first = false;
  }
  changed |= SyncAnimation(*state, dt);
  changed |= SyncBar(*state, dt);
  changed |= SyncTexts(*state, now);
  return changed;
}

bool CharacterFigure::SyncAnimation(const CharacterVisualsState& state, float dt) {
  // The reset goes before the trigger, so when both arrive in one sync the new clip survives.
  // Several triggers between two syncs play only the last.
  if (state.idleResets != resetsSeen) {
    resetsSeen = state.idleResets;
    animator.ResetToIdle();
  }
  if (state.triggers != triggersSeen) {
    triggersSeen = state.triggers;
    animator.Trigger(state.lastTrigger);
  }
  // ResetToIdle also clears the stun, so the state's value is put back after it.
  animator.SetStunned(state.isStunned);
  animator.Step(dt);
  // Step reports no change after a reset, because the pose was already cleared, so the answer
  // comes from the view instead.
  return view->SetPose(animator.Pose());
}

bool CharacterFigure::SetBarFill(float fraction) {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // Filled from the left edge.
  bool changed = SetIfChanged(barFill->shape->size, Vec2{BAR_SIZE.x * f, BAR_SIZE.y});
  // The position is the fill's centre, so it shifts as the width shrinks. On a bar 40 wide, 0.25
  // gives a fill 10 wide centred at -15, reaching from -20 to -10.
  changed |= SetIfChanged(barFill->position, Vec2{-BAR_SIZE.x * (1 - f) / 2, 0});
  changed |= SetIfChanged(barFill->shape->fill, BarColour(f));
  changed |= SetIfChanged(barFill->active, f > 0.0f);
  return changed;
}

bool CharacterFigure::SyncBar(const CharacterVisualsState& state, float dt) {
  bool changed = SetIfChanged(bar->active, state.isOn);
  const float target = std::clamp(state.healthBarFraction, 0.0f, 1.0f);
  if (target != barTarget) {
    barTarget = target;
    if (state.healthBarAnimated) {
      // A change in the middle of a tween starts from what is on show: a bar at 0.7 on its way to
      // 0.5 that gets a new target of 0.3 runs from 0.7 to 0.3 over the full time, without a jump.
      barFrom = barShown;
      barElapsed = 0;
      barTweening = true;
    } else {
      barShown = target;
      barTweening = false;
      changed |= SetBarFill(barShown);
    }
  }
  if (barTweening) {
    barElapsed += dt;
    const float t = std::min(1.0f, barElapsed / CharacterVisualsState::HEALTH_BAR_TWEEN_TIME);
    barShown = barFrom + (barTarget - barFrom) * Evaluate(Ease::EaseOutQuad, t);
    if (t >= 1.0f) {
      barShown = barTarget;
      barTweening = false;
    }
    changed |= SetBarFill(barShown);
  }
  return changed;
}

bool CharacterFigure::SyncTexts(const CharacterVisualsState& state, double now) {
  bool changed = false;
  // Texts the state dropped go; new ones come.
  for (auto it = texts.begin(); it != texts.end();) {
    // Texts are matched by serial, not by position in the list, so dropping one never hands its
    // node to another.
    const bool kept = std::any_of(state.texts.begin(), state.texts.end(),
                                  [&](const FloatingText& t) { return t.serial == it->serial; });
    if (kept) {
      ++it;
      continue;
    }
    it->node->Destroy();
    it = texts.erase(it);
    changed = true;
  }
  for (const FloatingText& text : state.texts) {
    auto found =
        std::find_if(texts.begin(), texts.end(), [&](const TextNodes& n) { return n.serial == text.serial; });
    if (found == texts.end()) {
      TextNodes nodes;
      nodes.serial = text.serial;
      nodes.node = &holder->CreateChild("FloatingText");
      // A dark copy under it keeps the text readable over any wall.
      nodes.shadow = &nodes.node->CreateChild("Shadow");
      for (Node* n : {nodes.node, nodes.shadow}) {
        n->layer = layer;
        n->text = TextMesh{};
        n->text->text = text.text;
        n->text->fontSize = TEXT_SIZE;
        n->text->style.bold = true;
        n->text->style.align = TextAlign::Center;
      }
      nodes.node->sortingOrder = TEXT_ORDER + 1;
      nodes.shadow->sortingOrder = TEXT_ORDER;
      nodes.shadow->position = {1.2f, -1.2f};
      nodes.node->scale = {overheadScale, overheadScale};
      texts.push_back(nodes);
      // Adding to the vector can move its elements, so `found` is taken anew.
      found = texts.end() - 1;
      changed = true;
    }
    // Progress comes from the spawn time and the clock rather than from summed steps, so a text
    // first seen late appears partway along its path.
    const float v = FloatingTextMotion::Progress(text.spawnTime, now);
    const float alpha = FloatingTextMotion::Alpha(v);
    const Color colour = text.isPositive ? POSITIVE : NEGATIVE;
    changed |= SetIfChanged(found->node->position, Vec2{0, textBase + FloatingTextMotion::Height(v, text.layer) *
                                                                          TEXT_SCALE * overheadScale});
    changed |= SetIfChanged(found->node->text->style.color, colour.WithAlpha(alpha));
    // The shadow is a child and follows the position by itself, but its fade must be set: at alpha
    // 0.5 it gets 0.35.
    changed |= SetIfChanged(found->shadow->text->style.color, Color{0, 0, 0, 0.7f * alpha});
  }
  return changed;
}

}  // namespace cryptmoor
