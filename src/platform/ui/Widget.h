#pragma once
// The base of every widget: a rectangle, children in sibling order (later siblings draw on top and are hit
// first), an optional canvas group, layout-element sizes for layout groups, and the pointer and keyboard
// hooks the event system calls.
#include "platform/draw/Color.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/FontSource.h"
#include "platform/draw/SpriteLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cryptmoor::platform {

class Canvas;

struct CanvasGroup {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// What a hover tooltip says: a title, a line of explanation and the key that does the same.
struct TooltipText {
  std::string title, body, hint;
  bool Empty() const { return title.empty() && body.empty(); }
};

// Negative values mean "not set": the widget's own answer is used.
struct LayoutElement {
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  bool ignoreLayout = false;
};

// Canvas → window pixels for one frame of drawing.
struct UiDrawContext {
  DrawList& out;
  FontSource& fonts;
  SpriteLibrary& sprites;
  float scale = 1.0f;      // pixels per canvas unit
  float screenHeight = 0;  // pixels
  float alpha = 1.0f;      // product of the canvas groups above
  float screenWidth = 0;   // pixels

  Rect ToPixels(const Rect& r) const {
    return {r.x * scale, screenHeight - (r.y + r.h) * scale, r.w * scale, r.h * scale};
  }
};

class Widget {
 public:
  explicit Widget(std::string name = {});
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    AddChild(std::move(child));
    return ref;
  }
  Widget& AddChild(std::unique_ptr<Widget> child);
  std::unique_ptr<Widget> Detach();
  void DestroyChildren();
  Widget* Parent() const { return parent; }
  const std::vector<std::unique_ptr<Widget>>& Children() const { return children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  Canvas* GetCanvas() const;
  void MarkDirty() const;

  bool ActiveInHierarchy() const;
  float EffectiveAlpha() const;
  bool GroupsInteractable() const;
  bool GroupsBlockRaycasts() const;

  // Rectangle in canvas units from the last layout.
  const Rect& WorldRect() const { return computed; }
  void SetWorldRect(const Rect& r) { computed = r; }

  // Places the children (default: by their own rect transforms). Layout groups override.
  virtual void LayoutChildren();
  virtual void Draw(UiDrawContext& ctx) const;
  // Drawn over the children (a caret over its field's text).
  virtual void DrawOverChildren(UiDrawContext&) const {}
  // Layout sizes along an axis (0 horizontal, 1 vertical); the LayoutElement wins where set.
  float MinSize(int axis) const;
  float PreferredSize(int axis) const;
  float FlexibleSize(int axis) const;
  // True when this widget should clip its children to its rectangle (scroll view viewports).
  bool clipChildren = false;

  // Pointer and keyboard hooks; true means handled.
  virtual bool HandlesPointer() const { return false; }
  virtual bool HandlesScroll() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool Selectable() const { return false; }
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(Vec2) {}
  virtual bool OnKey(const KeyEvent&) { return false; }
  virtual bool OnText(char32_t) { return false; }
  virtual void OnFocus(bool) {}
  virtual void OnSelect(bool) {}
  virtual void OnSubmit() {}
  virtual bool WantsKeyboardFocus() const { return false; }

  std::string name;
  RectTransform rect;
  bool active = true;
  bool raycastTarget = false;
  std::optional<CanvasGroup> group;
  LayoutElement layout;
  Color stateTint = Color::White();  // set by a selectable that uses this widget as its target graphic
  // The term a widget shows (its text, or for an icon-only control its tooltip's title): the owner
  // translates it, and tests and tools find a control by it whatever the language.
  std::string textKey;
  std::string tooltipKey;
  // Built when the tooltip shows, so it follows the language and the state.
  std::function<TooltipText()> tooltip;

 protected:
  virtual float OwnMinSize(int axis) const;
  virtual float OwnPreferredSize(int axis) const;
  virtual float OwnFlexibleSize(int) const { return 0.0f; }
  Widget* parent = nullptr;
  std::vector<std::unique_ptr<Widget>> children;
  Rect computed;
};

}  // namespace cryptmoor::platform
