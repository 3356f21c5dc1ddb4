/*
 * Implements the widget tree: ownership, the way to the canvas at the root, inherited state and
 * default layout. A parent owns its children through unique_ptr, and the parent pointer is a plain
 * link back. Activity, alpha and group flags are worked out by walking up to the root on each
 * call, so nothing needs updating when an ancestor changes. Layout goes from the top down, because
 * a child's rectangle is computed from its parent's.
 */
#include "platform/ui/Widget.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace cryptmoor::platform {

Widget::Widget(std::string name) : name(std::move(name)) {}

Widget::~Widget() {
  // Children first, while this widget (their canvas link) still exists.
  children.clear();
  // Drops the canvas's pointers to this widget. The canvas itself is left out, since its derived
  // part is already destroyed when this runs.
  if (Canvas* canvas = GetCanvas(); canvas && canvas != this) canvas->Forget(this);
}

// The child must not be null. The returned reference survives later additions, as the vector moves
// only the owning pointers.
Widget& Widget::AddChild(std::unique_ptr<Widget> child) {
  child->parent = this;
  children.push_back(std::move(child));
  MarkDirty();
  return *children.back();
}

namespace {
// The event system may point at any widget of a subtree that leaves the canvas (a focused field deep in
// a closed panel): all of them are forgotten before the subtree goes.
void ForgetSubtree(Canvas& canvas, Widget* w) {
  canvas.Forget(w);
  for (auto& c : w->Children()) ForgetSubtree(canvas, c.get());
}
}  // namespace

// Ownership passes to the caller, and a discarded result destroys the widget. A root has no owner
// to take it from and gives null.
std::unique_ptr<Widget> Widget::Detach() {
  if (!parent) return nullptr;
  // Has to come before the parent link is cut, because the canvas is found through it.
  if (Canvas* canvas = GetCanvas()) ForgetSubtree(*canvas, this);
  auto& s = parent->children;
  auto it = std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; });
  auto self = std::move(*it);
  s.erase(it);
  parent->MarkDirty();
  parent = nullptr;
  return self;
}

// Each child dies with the discarded result of Detach, after the canvas has forgotten its whole
// subtree.
void Widget::DestroyChildren() {
  while (!children.empty()) children.back()->Detach();
}

int Widget::SiblingIndex() const {
  if (!parent) return 0;
  auto& s = parent->children;
  return static_cast<int>(std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; }) - s.begin());
}

void Widget::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& s = parent->children;
  int from = SiblingIndex();
  // Clamping lets SetAsLastSibling pass a huge index. The index counts places after the removal:
  // in A B C D, moving A to 2 gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
  MarkDirty();
}

Canvas* Widget::GetCanvas() const {
  const Widget* w = this;
  while (w->parent) w = w->parent;
  // Null when the root is not a canvas, as in a subtree that is detached or still being built.
  return dynamic_cast<Canvas*>(const_cast<Widget*>(w));
}

void Widget::MarkDirty() const {
  if (Canvas* c = GetCanvas()) c->MarkDirty();
}

bool Widget::ActiveInHierarchy() const {
  for (const Widget* w = this; w; w = w->parent) {
    if (!w->active) return false;
  }
  return true;
}

float Widget::EffectiveAlpha() const {
  float a = 1.0f;
  for (const Widget* w = this; w; w = w->parent) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    if (w->group) a *= w->group->alpha;
  }
  return a;
}

bool Widget::GroupsInteractable() const {
  for (const Widget* w = this; w; w = w->parent) {
    if (w->group && !w->group->interactable) return false;
  }
  return true;
}

bool Widget::GroupsBlockRaycasts() const {
  for (const Widget* w = this; w; w = w->parent) {
    if (w->group && !w->group->blocksRaycasts) return false;
  }
  return true;
}

void Widget::LayoutChildren() {
  // Reads this widget's own rectangle, so that must be up to date first; only direct children are
  // placed.
  for (auto& c : children) c->computed = c->rect.Compute(computed);
}

void Widget::Draw(UiDrawContext&) const {}

float Widget::OwnMinSize(int) const {
  return 0.0f;
}
float Widget::OwnPreferredSize(int axis) const {
  return axis == 0 ? rect.sizeDelta.x : rect.sizeDelta.y;
}

float Widget::MinSize(int axis) const {
  float v = axis == 0 ? layout.minWidth : layout.minHeight;
  // Zero counts as set; only a negative value falls back to the widget's own answer.
  return v >= 0 ? v : OwnMinSize(axis);
}

float Widget::PreferredSize(int axis) const {
  float v = axis == 0 ? layout.preferredWidth : layout.preferredHeight;
  // The minimum wins over a smaller preference: minWidth 120 with preferredWidth 80 gives 120.
  return std::max(MinSize(axis), v >= 0 ? v : OwnPreferredSize(axis));
}

float Widget::FlexibleSize(int axis) const {
  float v = axis == 0 ? layout.flexibleWidth : layout.flexibleHeight;
  return v >= 0 ? v : OwnFlexibleSize(axis);
}

}  // namespace cryptmoor::platform
