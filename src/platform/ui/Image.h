#pragma once
// A picture in a widget rectangle: simple, nine-slice (border kept, centre stretched or left out) or
// filled (bars horizontally or vertically, dials radially), tinted and drawn with a material.
#include "platform/draw/Material.h"
#include "platform/ui/Widget.h"

namespace cryptmoor::platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Widget {
 public:
  explicit Image(std::string name = {}, std::string sprite = {}, Color color = Color::White());

  void Draw(UiDrawContext& ctx) const override;

  std::string spriteId;  // empty: a flat colour
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  bool fillCenter = true;
  float borderScale = 1.0f;  // nine-slice borders in canvas units per reference pixel
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  Material material;

  // The radial fill polygon in the unit square (fractions of the rectangle, y up), centre first.
  static std::vector<Vec2> RadialFan(float amount, int origin, bool clockwise);

 protected:
  float OwnPreferredSize(int axis) const override;
};

}  // namespace cryptmoor::platform
