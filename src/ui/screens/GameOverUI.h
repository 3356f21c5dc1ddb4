#pragma once
// The end of a run, death or victory: the floor behind in grey and the run's statistics over it in the
// end-of-run popup, which cannot be closed here. The back key does what the exit button does.
#include "ui/screens/ScreenView.h"

namespace cryptmoor {

class GameOverPopup;

class GameOverUI : public ScreenView {
 public:
  GameOverUI(ViewContext& context, GameOverPopup& popup);

  void UpdateData() override;
  void Show(bool isFading) override;
  void Hide(bool isFading) override;
  void Update(bool cancelPressed) override;
  bool ShowsWorld() const override { return true; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  GameOverPopup& popup;
};

}  // namespace cryptmoor
