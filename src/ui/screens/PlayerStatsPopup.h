#pragma once
// The character sheet over the map (the Character key and the HUD's button): the hero's name, level,
// experience, food, luck and capacity, the seven stats coloured by their bonus, the level statuses with
// their turns, and one picture per learned skill level. The back key and the Character key close it.
#include "ui/models/PlayerStatsModel.h"
#include "ui/screens/PopupView.h"

#include <cstdint>
#include <vector>

namespace cryptmoor {

namespace platform {
class Image;
class Text;
}  // namespace platform

class PlayerStatsPopup : public PopupView {
 public:
  explicit PlayerStatsPopup(ViewContext& context);
  void Show(bool isFading) override;
  void UpdateData() override;
  void Refresh() override;
  const PlayerStatsModel& Model() const { return model; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  struct RowView {
    platform::Widget* root = nullptr;
    platform::Image* picture = nullptr;
    platform::Text* title = nullptr;
    platform::Text* value = nullptr;
  };
  void Draw();
  void DrawRows(std::vector<RowView>& views, platform::Widget* parent, const std::vector<UIRow>& rows, bool pictures);
  RowView& AddRow(std::vector<RowView>& views, platform::Widget& parent, bool picture);

  struct Seen {
    uint64_t actions = 0;
    int32_t turn = -1;
    float health = -1;
    friend bool operator==(const Seen&, const Seen&) = default;
  };

  PlayerStatsModel model;
  Seen seen;
  platform::Text* title = nullptr;
  platform::Widget* playerBlock = nullptr;
  platform::Widget* statBlock = nullptr;
  platform::Widget* statusBlock = nullptr;
  platform::Widget* statusHeading = nullptr;
  platform::Widget* skillsRow = nullptr;
  platform::Widget* skillsHeading = nullptr;
  std::vector<RowView> playerRows, statRows, statusRows;
  std::vector<platform::Image*> skillPictures;
  bool portrait = false;
};

}  // namespace cryptmoor
