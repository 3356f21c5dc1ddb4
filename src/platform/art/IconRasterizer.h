#pragma once
// Renders an icon's SVG body with librsvg into a white picture whose alpha is the shape's coverage; colour
// is added afterwards, so no data from a content file ever becomes part of an SVG document.
#include "platform/art/RgbaImage.h"

#include <string>

namespace cryptmoor::platform {

class IconRasterizer {
 public:
  // Empty image when the body cannot be rendered.
  static RgbaImage Rasterize(const std::string& svgBody, int size, int grid = 512);
};

}  // namespace cryptmoor::platform
