/*
 * Turns input into calls on widgets: a raycast finds the topmost widget, and a climb through its
 * parents finds the nearest one that handles that kind of event. A press is kept per pointer id
 * from down to up, so drags and releases reach the widgets that took the press even after the
 * pointer has left them. A focused widget gets the keys first; the selected one is used only when
 * nothing has focus. The links to widgets do not own them, so Forget must run before a widget is
 * destroyed.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"

#include <cmath>
#include <limits>

namespace cryptmoor::platform {

namespace {
bool AcceptsPointer(const Widget& w) {
  return w.HandlesPointer();
}
bool AcceptsDrag(const Widget& w) {
  return w.HandlesDrag();
}
bool AcceptsScroll(const Widget& w) {
  return w.HandlesScroll();
}
}  // namespace

// Each kind of event climbs separately, so one hit on a button in a scroll view can press the
// button and drag the view.
Widget* EventSystem::HandlerAbove(Widget* hit, bool (*accepts)(const Widget&)) const {
  for (Widget* w = hit; w; w = w->Parent()) {
    if (accepts(*w)) return w;
  }
  return nullptr;
}

void EventSystem::Forget(Widget* w) {
  if (hovered == w) hovered = nullptr;
  if (focused == w) focused = nullptr;
  if (selected == w) selected = nullptr;
  // The press entry itself stays, so the pointer still belongs to the interface until it is
  // released.
  for (auto& [id, p] : presses) {
    if (p.pressed == w) p.pressed = nullptr;
    if (p.dragTarget == w) p.dragTarget = nullptr;
  }
}

bool EventSystem::PointerMove(const PointerEvent& e) {
  Widget* hit = canvas.Raycast(e.position);
  Widget* handler = HandlerAbove(hit, AcceptsPointer);
  // Handlers are compared, not hits, so moving between two children of one button causes no exit
  // and enter.
  if (handler != hovered) {
    if (hovered) hovered->OnPointerExit(e);
    hovered = handler;
    if (hovered) hovered->OnPointerEnter(e);
    canvas.MarkDirty();
  }
  auto it = presses.find(e.pointerId);
  if (it != presses.end()) {
    Press& p = it->second;
    Vec2 moved = e.position - p.start;
    // Short movements stay a press. With the default threshold a move of (6, 8) has length 10 and
    // just starts a drag.
    if (!p.dragging && p.dragTarget && moved.Length() >= dragThreshold) {
      p.dragging = true;
      p.dragTarget->OnBeginDrag(e);
      if (p.pressed && p.pressed != p.dragTarget) {
        // A drag that starts on a button inside a scroll view scrolls; it must not also click.
        p.pressed->OnPointerUp(e);
        p.pressed = nullptr;
      }
    }
    // The target is tested again because the callbacks above may have led to Forget clearing it.
    if (p.dragging && p.dragTarget) {
      p.dragTarget->OnDrag(e);
      canvas.MarkDirty();
    }
    return true;  // a press that began on the interface keeps its pointer
  }
  return hit != nullptr;
}

bool EventSystem::PointerDown(const PointerEvent& e) {
  Widget* hit = canvas.Raycast(e.position);
  if (!hit) {
    SetFocus(nullptr);
    return false;
  }
  Widget* handler = HandlerAbove(hit, AcceptsPointer);
  Press p;
  p.pressed = handler;
  p.dragTarget = HandlerAbove(hit, AcceptsDrag);
  p.start = e.position;
  presses[e.pointerId] = p;
  // Pressing anything that does not want the keyboard takes focus away, so a text field ends its
  // edit before OnPointerDown runs.
  SetFocus(handler && handler->WantsKeyboardFocus() ? handler : nullptr);
  if (handler) handler->OnPointerDown(e);
  canvas.MarkDirty();
  return true;
}

bool EventSystem::PointerUp(const PointerEvent& e) {
  auto it = presses.find(e.pointerId);
  // A press that began outside the interface has no entry: no widget is called, and the answer
  // only tells whether the pointer is over one.
  if (it == presses.end()) return canvas.Raycast(e.position) != nullptr;
  Press p = it->second;
  presses.erase(it);
  if (p.dragging && p.dragTarget) p.dragTarget->OnEndDrag(e);
  if (p.pressed) {
    p.pressed->OnPointerUp(e);
    Widget* over = HandlerAbove(canvas.Raycast(e.position), AcceptsPointer);
    // A click needs the release over the same handler as the press, so sliding off a button before
    // letting go cancels it.
    if (over == p.pressed) p.pressed->OnClick(e);
  }
  canvas.MarkDirty();
  return true;
}

bool EventSystem::Scroll(Vec2 pixel, Vec2 delta) {
  Widget* hit = canvas.Raycast(pixel);
  if (!hit) return false;
  if (Widget* target = HandlerAbove(hit, AcceptsScroll)) {
    target->OnScroll(delta);
    canvas.MarkDirty();
  }
  // The wheel counts as taken over any hit widget, even when nothing there scrolls.
  return true;
}

bool EventSystem::Text(char32_t cp) {
  if (!focused) return false;
  focused->OnText(cp);
  canvas.MarkDirty();
  return true;
}

void EventSystem::SetFocus(Widget* w) {
  if (w == focused) return;
  Widget* old = focused;
  // Focus moves before the old widget is told, so its listeners already see the new state.
  focused = w;
  if (old) old->OnFocus(false);
  if (focused) focused->OnFocus(true);
  canvas.MarkDirty();
}

void EventSystem::Select(Widget* w) {
  if (w == selected) return;
  if (selected) selected->OnSelect(false);
  selected = w;
  if (selected) selected->OnSelect(true);
  canvas.MarkDirty();
}

Widget* EventSystem::Navigate(UiKey key) const {
  std::vector<Widget*> candidates;
  for (Widget* w : canvas.DrawOrder()) {
    if (w->Selectable() && w->GroupsInteractable() && w->GroupsBlockRaycasts()) candidates.push_back(w);
  }
  if (candidates.empty()) return nullptr;
  if (!selected) return candidates.front();
  if (key == UiKey::Tab) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (candidates[i] == selected) return candidates[(i + 1) % candidates.size()];
    }
    // A selection that is no longer a candidate, such as a hidden widget, starts again at the
    // front.
    return candidates.front();
  }
  Vec2 dir = key == UiKey::Left    ? Vec2{-1, 0}
             : key == UiKey::Right ? Vec2{1, 0}
             : key == UiKey::Up    ? Vec2{0, 1}
                                   : Vec2{0, -1};
  Vec2 from = selected->WorldRect().Center();
  Widget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Widget* w : candidates) {
    if (w == selected) continue;
    Vec2 d = w->WorldRect().Center() - from;
    float along = d.x * dir.x + d.y * dir.y;
    // Drops widgets that lie behind or level with the selected one in the direction of the key.
    if (along <= 0.5f) continue;
    // Prefer what lies straight ahead: sideways distance counts double.
    float side = std::abs(d.x * dir.y - d.y * dir.x);
    // A widget 100 straight ahead scores 100 and beats one 40 ahead and 40 aside, which scores 40
    // + 80 = 120.
    float score = along + 2.0f * side;
    if (score < bestScore) bestScore = score, best = w;
  }
  return best;
}

bool EventSystem::Key(const KeyEvent& e) {
  if (focused) {
    focused->OnKey(e);
    canvas.MarkDirty();
    return true;
  }
  switch (e.key) {
    // With no candidates Navigate gives null, which clears the selection and leaves the key
    // untaken.
    case UiKey::Tab: Select(Navigate(UiKey::Tab)); return selected != nullptr;
    case UiKey::Left:
    case UiKey::Right:
    case UiKey::Up:
    case UiKey::Down: {
      if (!selected) return false;  // arrows pan the camera until the keyboard picks a widget
      if (Widget* next = Navigate(e.key)) Select(next);
      return true;
    }
    case UiKey::Enter:
    case UiKey::Space:
      if (!selected || !selected->ActiveInHierarchy()) return false;
      selected->OnSubmit();
      canvas.MarkDirty();
      return true;
    case UiKey::Escape:
      if (!selected) return false;
      Select(nullptr);
      return true;
    default: return false;
  }
}

}  // namespace cryptmoor::platform
