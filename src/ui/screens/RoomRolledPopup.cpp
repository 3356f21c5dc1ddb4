#include "ui/screens/RoomRolledPopup.h"

#include "core/SpriteKeys.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "roulette/Roulette.h"
#include "ui/screens/Theme.h"

namespace cryptmoor {

using namespace platform;
using namespace theme;

RoomRolledPopup::RoomRolledPopup(ViewContext& context) : PopupView(context, "RoomRolledPopup") {
  showTime = 0.25f;
  hideTime = 0.25f;
  // The result is shown, not asked: the back key and the screens' keys are left alone.
  allowHide = false;
}

void RoomRolledPopup::Build(Widget& root, bool portrait) {
  Image& panel = AddPanel(root);
  panel.rect = RectTransform::At({0, 0}, {0.5f, 0.5f}, centre, portrait ? Vec2{560, 470} : Vec2{520, 440});
  card = &panel;
  Image& ring = AddImage(panel, "ui/circle", platform::Color::Rgb8(24, 17, 13), ImageType::Simple);
  ring.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -34}, {250, 250});
  ring.raycastTarget = false;
  disc = &AddImage(ring, std::string(SpriteKeys::ROULETTE_SECTOR), platform::Color::White(), ImageType::Simple);
  disc->rect = RectTransform::Stretch(6, 6, 6, 6);
  disc->raycastTarget = false;
  picture = &AddImage(*disc, "", platform::Color::White(), ImageType::Simple);
  picture->rect = RectTransform::Stretch(48, 48, 48, 48);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  name = &AddText(panel, "", portrait ? 62 : 58, GOLD, FontFace::Title);
  name->rect = RectTransform::Stretch(30, 30, 30, 300);
  name->autoSize = true;
  name->minFontSize = 24;
  name->maxFontSize = portrait ? 62 : 58;
  UpdateData();
}

void RoomRolledPopup::Refresh() {
  // The room opens in the tick the moment ends, and the wheel's screen goes with it: the popup follows
  // the wheel's state by itself and fades out over whatever shows next.
  if (IsOpen() && !ctx.game.Manager().GetRoulette().resultPopup.shown) Hide(true);
}

void RoomRolledPopup::PlaceOver(Vec2 at) {
  if (at == centre) return;
  centre = at;
  if (!card) return;
  card->rect.anchoredPosition = centre;
  card->MarkDirty();
}

void RoomRolledPopup::UpdateData() {
  if (!name) return;
  const Roulette& roulette = ctx.game.Manager().GetRoulette();
  const RouletteResultPopup& result = roulette.resultPopup;
  name->textKey = result.nameKey;
  name->SetText(result.nameKey.empty() ? std::string() : Tr(result.nameKey));
  picture->spriteId = result.picture;
  picture->active = !result.picture.empty();
  const RouletteSectorInfo* info = roulette.GetSectorInfo(result.type);
  disc->color = info ? platform::Color::Rgb8(info->color.r, info->color.g, info->color.b) : platform::Color::White();
  card->MarkDirty();
}

}  // namespace cryptmoor
