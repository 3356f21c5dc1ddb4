#pragma once
// The bands of the level screen's edges, in canvas units, shared by the heads-up display and the room
// panel: they are built by different views but must stack without touching in either orientation.
// Portrait stacks up from the bottom: the log, the buttons, then the room panel.
#include "platform/ui/RectTransform.h"

namespace cryptmoor::level_layout {

inline constexpr float MARGIN = 20;
inline constexpr float GAP = 12;

inline constexpr float PORTRAIT_LOG_HEIGHT = 262;
inline constexpr float PORTRAIT_BUTTONS_HEIGHT = 128;
inline constexpr float PORTRAIT_BUTTONS_BOTTOM = MARGIN + PORTRAIT_LOG_HEIGHT + GAP;
inline constexpr float PORTRAIT_PANEL_BOTTOM = PORTRAIT_BUTTONS_BOTTOM + PORTRAIT_BUTTONS_HEIGHT + GAP;
inline constexpr float PORTRAIT_PANEL_HEIGHT = 200;

// A band across a portrait window, `bottom` above its lower edge, as wide as the window less the margins:
// a tall window's canvas is narrower than the 1080 units the bands were drawn for.
inline platform::RectTransform PortraitBand(float bottom, float height) {
  platform::RectTransform r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.SetOffsets({MARGIN, bottom}, {-MARGIN, bottom + height});
  return r;
}

// Landscape: the log takes the bottom left, the room panel the bottom right.
inline constexpr float LANDSCAPE_LOG_WIDTH = 940;
inline constexpr float LANDSCAPE_LOG_HEIGHT = 240;
inline constexpr float LANDSCAPE_PANEL_WIDTH = 600;
inline constexpr float LANDSCAPE_PANEL_HEIGHT = 230;

}  // namespace cryptmoor::level_layout
