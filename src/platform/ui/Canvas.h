#pragma once
// The root of a widget tree. It scales the tree from a reference resolution to the window (blending the
// width and height ratios by `matchWidthOrHeight`, 0 = width, 1 = height), lays it out, draws it after the
// world and answers which widget lies under the pointer.
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widget.h"

#include <cstdint>
#include <vector>

namespace cryptmoor::platform {

class Canvas : public Widget {
 public:
  Canvas();

  static float ScaleFactor(Vec2 screen, Vec2 reference, float match);
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return screen; }
  float Scale() const { return ScaleFactor(screen, referenceResolution, matchWidthOrHeight); }
  // The canvas in canvas units (the window divided by the scale).
  Vec2 Size() const;
  Vec2 ToCanvas(Vec2 pixel) const;

  void Layout();
  void Draw(DrawList& out, FontSource& fonts, SpriteLibrary& sprites);

  // Widgets that take raycasts under the pixel, topmost first. Inactive widgets, widgets under a canvas
  // group that does not block raycasts and parts clipped away by a viewport are never hit.
  std::vector<Widget*> RaycastAll(Vec2 pixel);
  Widget* Raycast(Vec2 pixel);
  bool IsPointerOverUI(Vec2 pixel) { return Raycast(pixel) != nullptr; }

  // Widgets in drawing order (parents before children), active ones only.
  std::vector<Widget*> DrawOrder();

  void MarkDirty() { ++revision; }
  uint64_t Revision() const { return revision; }
  void Forget(Widget* widget) { events.Forget(widget); }

  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  FontSource* fonts = nullptr;  // for text sizes during layout
  EventSystem events{*this};

 private:
  void LayoutRecursive(Widget& w);
  void DrawRecursive(const Widget& w, UiDrawContext& ctx);
  void Collect(Widget& w, std::vector<Widget*>& out, Vec2 point, bool clipped);

  Vec2 screen{1920, 1080};
  uint64_t revision = 1;
};

}  // namespace cryptmoor::platform
