#pragma once
// The skill tree: the content's nodes at their places, joined to their parents by elbow lines, each with
// its look (learned, learnable, locked behind an unlearned parent), level pips and price; below, the
// chosen skill's name, description, kind and a row per level, and the learn button with the reason it
// cannot be pressed. The tree is a board in the content's own units, scaled to fit the window, so a
// portrait window shows all of it. Everything it shows comes from `SkillTreeModel`; learning is the
// game's named action, and the popup reads the model again after the tick that ran it.
#include "ui/models/SkillTreeModel.h"
#include "ui/screens/PopupView.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cryptmoor {

class FitBoard;
namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class SkillsPopup : public PopupView {
 public:
  explicit SkillsPopup(ViewContext& context);

  void UpdateData() override;
  void Show(bool isFading) override;
  void Refresh() override;

  // A tap on a node, and the learn button.
  void Select(SkillType skill);
  void Learn();
  const SkillTreeModel& Model() const { return model; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  struct NodeView {
    SkillType skill = SkillType::None;
    platform::Button* button = nullptr;
    platform::Image* face = nullptr;
    platform::Image* picture = nullptr;
    platform::Image* frame = nullptr;
    platform::Widget* price = nullptr;
    platform::Image* priceRim = nullptr;
    platform::Image* priceBorder = nullptr;
    platform::Text* priceText = nullptr;
    std::vector<platform::Image*> pips;
  };
  struct ConnectorView {
    SkillType child = SkillType::None;
    platform::Widget* group = nullptr;
    std::vector<platform::Image*> lines;
    std::optional<bool> beneath;  // as last drawn
  };
  struct RowView {
    platform::Widget* row = nullptr;
    platform::Text* title = nullptr;
    platform::Text* value = nullptr;
  };

  // The tree in `bands` rows of whole branches, one above the other.
  void BuildTree(platform::Widget& area, int bands);
  void BuildDetail(platform::Widget& area, bool portrait);
  // Draws the model's state onto the widgets, touching only what changed.
  void Apply();
  void ApplyNode(NodeView& view, const SkillNodeModel& node);
  platform::TooltipText NodeTooltip(SkillType skill) const;

  SkillTreeModel model;
  uint64_t appliedSeen = ~0ull;
  std::vector<NodeView> nodes;
  std::vector<ConnectorView> lines;
  platform::Text* points = nullptr;
  platform::Text* name = nullptr;
  platform::Text* description = nullptr;
  std::vector<platform::Text*> properties;
  std::vector<RowView> rows;
  platform::Button* learn = nullptr;
  platform::Text* caption = nullptr;
};

}  // namespace cryptmoor
