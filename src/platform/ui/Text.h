#pragma once
// A text in a widget rectangle: rich-text bold and colour, wrapping, alignment, and an optional automatic
// size between two limits (the largest that fits the rectangle).
#include "platform/draw/TextLayout.h"
#include "platform/ui/Widget.h"

namespace cryptmoor::platform {

class Text : public Widget {
 public:
  explicit Text(std::string name = {}, std::string text = {}, float fontSize = 32);

  void Draw(UiDrawContext& ctx) const override;
  // The size drawn: fontSize, or the fitted size when autoSize is on (canvas units).
  float DisplayedFontSize() const;
  void SetText(std::string value);
  const std::string& GetText() const { return text; }

  std::string text;
  float fontSize = 32;
  TextStyle style;  // pixelSize and wrap are derived
  bool wrap = true;
  bool autoSize = false;
  float minFontSize = 10, maxFontSize = 72;

 protected:
  float OwnPreferredSize(int axis) const override;

 private:
  struct Cache {
    std::string text;
    TextStyle style;
    Vec2 box;
    TextLayoutResult layout;
    bool valid = false;
  };
  mutable Cache cache;
  mutable float fittedFor = -1, fittedSize = 0;
  mutable std::string fittedText;
};

}  // namespace cryptmoor::platform
