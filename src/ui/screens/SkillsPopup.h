#pragma once
// The skill tree over the map (the Skills tree key and the HUD's button): every skill at its place with
// the connectors to its parent, each node's look, pips and price, the hero's skill points, and the detail
// of the chosen node with a row per level and the learn button. A tap on a node chooses it; learning goes
// through the game's learn action. The back key and the Skills tree key close it.
#include "ui/models/SkillTreeModel.h"
#include "ui/screens/PopupView.h"

#include <cstdint>
#include <vector>

namespace cryptmoor {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class SkillsPopup : public PopupView {
 public:
  explicit SkillsPopup(ViewContext& context);
  void Show(bool isFading) override;
  void Hide(bool isFading) override;
  void UpdateData() override;
  void Refresh() override;
  SkillTreeModel& Model() { return model; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  struct NodeView {
    SkillType skill = SkillType::None;
    platform::Button* button = nullptr;
    platform::Image* face = nullptr;
    platform::Image* picture = nullptr;
    platform::Image* frame = nullptr;
    platform::Text* price = nullptr;
    std::vector<platform::Image*> pips;
  };
  void Draw();
  void Choose(SkillType skill);

  SkillTreeModel model;
  std::vector<NodeView> nodes;
  std::vector<platform::Image*> lines;
  platform::Text* points = nullptr;
  platform::Text* name = nullptr;
  platform::Text* description = nullptr;
  platform::Widget* rows = nullptr;
  std::vector<platform::Text*> rowTexts;
  platform::Button* learn = nullptr;
  platform::Text* learnLabel = nullptr;
  platform::Text* learnCaption = nullptr;
  uint64_t seenActions = 0;
};

}  // namespace cryptmoor
