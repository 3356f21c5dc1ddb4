#pragma once
// The achievements, reachable from the main menu: unlocked ones first, the hidden ones that are still
// locked masked with question marks and a placeholder picture, locked rows at half opacity, and how many
// of them the player has. Rows are named `Achievement:<id>` for tests and tools.
#include "ui/models/AchievementsModel.h"
#include "ui/screens/PopupView.h"

namespace cryptmoor {

namespace platform {
class Text;
}

class AchievementsPopup : public PopupView {
 public:
  explicit AchievementsPopup(ViewContext& context);

  void UpdateData() override;
  const AchievementsModel& Model() const { return model; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  void Fill();

  AchievementsModel model;
  bool portrait = false;
  platform::Widget* list = nullptr;
  platform::Widget* content = nullptr;
  platform::Text* count = nullptr;
};

}  // namespace cryptmoor
