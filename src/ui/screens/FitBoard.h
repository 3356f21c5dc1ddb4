#pragma once
// A board laid out in its own design units and shown as large as its rectangle allows: the children's rect
// transforms are read against a design box of `designSize`, and the whole box is scaled uniformly (never
// beyond `maxScale`) and centred. The skill tree keeps its content's node positions this way and still fits
// a portrait window. Children should size their own parts by anchors, not by fixed offsets, so that they
// scale with the board.
#include "platform/ui/Widget.h"

namespace cryptmoor {

class FitBoard : public platform::Widget {
 public:
  explicit FitBoard(std::string name = "Board") : Widget(std::move(name)) {}

  void LayoutChildren() override;
  // The scale of the last layout.
  float Scale() const { return scale; }

  platform::Vec2 designSize{100, 100};
  float maxScale = 1.0f;

 private:
  float scale = 1.0f;
};

}  // namespace cryptmoor
