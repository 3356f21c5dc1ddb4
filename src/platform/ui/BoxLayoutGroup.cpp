/*
 * Measures a row or column of widgets and places its children. The size queries add up the
 * children along the main axis and take the largest across it. LayoutChildren then divides the
 * inner space of computed, which must already be set, and hands each child its world rectangle.
 */
#include "platform/ui/BoxLayoutGroup.h"

#include <algorithm>

namespace cryptmoor::platform {

namespace {
float OwnSize(const Widget& w, int axis) {
  return axis == 0 ? w.rect.sizeDelta.x : w.rect.sizeDelta.y;
}
}  // namespace

// A child's reported sizes count only if the group controls that axis; otherwise its own sizeDelta
// serves as both minimum and preferred size.
float BoxLayoutGroup::Sum(int axis, bool preferred) const {
  auto kids = LaidOutChildren();
  const int main = vertical ? 1 : 0;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  float total = 0;
  for (Widget* c : kids) {
    float v = control ? (preferred ? c->PreferredSize(axis) : c->MinSize(axis)) : OwnSize(*c, axis);
    total = axis == main ? total + v : std::max(total, v);
  }
  if (axis == main && kids.size() > 1) total += spacing * (kids.size() - 1);
  return total + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

float BoxLayoutGroup::OwnMinSize(int axis) const {
  return Sum(axis, false);
}
float BoxLayoutGroup::OwnPreferredSize(int axis) const {
  return Sum(axis, true);
}

void BoxLayoutGroup::LayoutChildren() {
  // Children outside the layout are placed by their own rect, before the early return, so they are
  // positioned even when no others exist.
  for (auto& c : children) {
    if (c->layout.ignoreLayout) c->SetWorldRect(c->rect.Compute(computed));
  }
  auto kids = LaidOutChildren();
  if (kids.empty()) return;
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const Rect& r = computed;
  const float innerW = r.w - padding.left - padding.right, innerH = r.h - padding.top - padding.bottom;
  const float innerMain = main == 0 ? innerW : innerH, innerCross = main == 0 ? innerH : innerW;
  const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

  std::vector<float> minS, prefS, flexS;
  float totalMin = 0, totalPref = 0, totalFlex = 0;
  for (Widget* c : kids) {
    float mn = controlMain ? c->MinSize(main) : OwnSize(*c, main);
    float pf = controlMain ? c->PreferredSize(main) : mn;
    float fx = controlMain ? c->FlexibleSize(main) : 0.0f;
    // Forced expansion gives each child a weight of at least 1, while larger weights are kept.
    if (expandMain) fx = std::max(fx, 1.0f);
    minS.push_back(mn), prefS.push_back(pf), flexS.push_back(fx);
    totalMin += mn, totalPref += pf, totalFlex += fx;
  }
  const float spaces = spacing * (kids.size() - 1);
  const float available = innerMain - spaces;
  std::vector<float> sizes(kids.size());
  // Children do not shrink below their minimum, so they may run past the inner edge.
  if (available <= totalMin) {
    sizes = minS;
  } else if (available < totalPref) {
    // Each child moves the same fraction from minimum to preferred. With minimums 10 and 20,
    // preferred sizes 30 and 60 and 60 available, t is 30 / 60 = 0.5 and the sizes are 20 and 40.
    float t = (available - totalMin) / std::max(1e-6f, totalPref - totalMin);
    for (size_t i = 0; i < kids.size(); ++i) sizes[i] = minS[i] + (prefS[i] - minS[i]) * t;
  } else {
    float extra = available - totalPref;
    for (size_t i = 0; i < kids.size(); ++i) {
      // Weights 1 and 2 split an extra 30 into 10 and 20. Without control of the main axis the
      // sizes stay put and the room is left to the alignment.
      sizes[i] = prefS[i] + (totalFlex > 0 && controlMain ? extra * flexS[i] / totalFlex : 0.0f);
    }
  }
  float used = spaces;
  for (float s : sizes) used += s;
  // Along the main axis the leftover room is placed by the alignment; vertical runs from the top.
  float cursor = std::max(0.0f, innerMain - used) * AlignmentFraction(main);
  for (size_t i = 0; i < kids.size(); ++i) {
    Widget* c = kids[i];
    float cs;
    if (controlCross) {
      float fx = c->FlexibleSize(cross);
      cs = (expandCross || fx > 0) ? innerCross : std::min(innerCross, c->PreferredSize(cross));
      // Applied last, so a child's minimum wins even over the inner size.
      cs = std::max(cs, c->MinSize(cross));
    } else {
      cs = OwnSize(*c, cross);
    }
    float crossOffset = (innerCross - cs) * AlignmentFraction(cross);
    Rect out;
    if (main == 0) {
      out = {r.x + padding.left + cursor, r.Bottom() - padding.top - crossOffset - cs, sizes[i], cs};
    } else {
      // Positions are subtracted from r.Bottom(), so later children in a column get smaller y
      // values.
      out = {r.x + padding.left + crossOffset, r.Bottom() - padding.top - cursor - sizes[i], cs, sizes[i]};
    }
    c->SetWorldRect(out);
    cursor += sizes[i] + spacing;
  }
}

}  // namespace cryptmoor::platform
