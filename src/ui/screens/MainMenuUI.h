#pragma once
// The title menu over its living background: a test floor without a hero, generated once per program run
// and rebuilt from its snapshot whenever the menu returns, with the camera drifting between its start and
// its exit. Continue shows only with a save; Play asks before a new run replaces one.
#include "ui/screens/ScreenView.h"

#include <memory>

namespace cryptmoor {

struct LevelData;
namespace platform {
class Button;
class Image;
}  // namespace platform

class MainMenuUI : public ScreenView {
 public:
  explicit MainMenuUI(ViewContext& context);
  ~MainMenuUI() override;

  void UpdateData() override;
  void Show(bool isFading) override;
  // The drift stops with the menu: a floor nobody sees must not keep the window drawing.
  void Hide(bool isFading) override;
  bool ShowsWorld() const override { return true; }

  // Button operations.
  void StartGame();
  void ContinueGame();

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  void ShowBackgroundFloor();

  platform::Button* continueButton = nullptr;
  platform::Image* playFace = nullptr;
  std::shared_ptr<LevelData> backgroundLevelData;
  int32_t backgroundLevelSeed = 0;
};

}  // namespace cryptmoor
