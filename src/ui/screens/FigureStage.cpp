/*
 * Keeps one dressed figure in the scene and hands out viewports that look at it. The constructor
 * makes the spot and a hidden figure, AddView adds cameras aimed at that spot, and Show dresses or
 * hides the figure for those views together; LookOf builds a look that can be passed to Show.
 * Without a scene or sprites no figure is made: AddView then returns null and Show does nothing.
 */
#include "ui/screens/FigureStage.h"

#include "cards/Card.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/content/TemplateCatalog.h"
#include "core/game/GameManager.h"
#include "platform/draw/Scene.h"
#include "presentation/visuals/CharacterView.h"
#include "ui/screens/SceneViewport.h"
#include "ui/screens/ViewContext.h"

namespace cryptmoor {

using namespace platform;

namespace {
// Half the world height a stage shows: a figure of about 95 units fills most of it.
constexpr float VIEW_HALF_HEIGHT = 52;
constexpr float SPOT_SPACING = 1000;
constexpr float FIRST_SPOT = 20000;
}  // namespace

FigureStage::FigureStage(ViewContext& context, int spot)
    : ctx(context), x(FIRST_SPOT + SPOT_SPACING * static_cast<float>(spot)) {
  if (!ctx.scene || !ctx.sprites) return;
  layer = ctx.scene->layers.Register("Level UI");
  root = &ctx.scene->root.CreateChild("FigureStage" + std::to_string(spot));
  root->layer = layer;
  root->position = {x, 0};
  figure = std::make_unique<CharacterView>(*root, layer, *ctx.sprites, 0);
  figure->Root().active = false;
}

FigureStage::~FigureStage() {
  // The figure was built under root, so it is released before root is destroyed.
  figure.reset();
  if (root) root->Destroy();
}

SceneViewport* FigureStage::AddView(Widget& parent, const std::string& name) {
  // The layer test also guards the mask below, since a negative shift count is undefined.
  if (!ctx.renderer || !ctx.scene || layer < 0) return nullptr;
  SceneViewport& view = parent.Add<SceneViewport>(*ctx.renderer, ctx.scene->root, name);
  view.raycastTarget = false;
  view.camera.cullingMask = 1u << layer;
  view.camera.size = VIEW_HALF_HEIGHT;
  // The centre is at 52 - 6 = 46, so the view covers heights from -6 to 98 and the ground at 0
  // lies 6 above its lower edge.
  view.camera.position = {x, VIEW_HALF_HEIGHT - 6};
  return &view;
}

void FigureStage::Show(const FigureLook* look) {
  if (!figure) return;
  figure->Root().active = look != nullptr;
  if (look) figure->Sync(*look);
}

std::optional<FigureLook> FigureStage::LookOf(const Player& hero) {
  std::string name = hero.TemplateName();
  // The old template name is looked up under its replacement, so a hero that carries it still gets
  // a look.
  if (name == GameManager::LEGACY_HERO_TEMPLATE) name = GameManager::LEGACY_HERO_REPLACEMENT;
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  const PlayerTemplate* templ = catalog ? catalog->GetTemplateAs<PlayerTemplate>(name) : nullptr;
  if (!templ) return std::nullopt;
  std::vector<const EquipmentCardInfo*> worn;
  if (const auto* inventory = dynamic_cast<const PlayerInventory*>(hero.Inventory())) {
    for (const Card* card : inventory->GetEquipment()) {
      if (card) worn.push_back(dynamic_cast<const EquipmentCardInfo*>(&card->Info()));
    }
  }
  // Facing right, towards the words beside it.
  return FigureLook::Dressed(*templ, worn, Direction::Left);
}

}  // namespace cryptmoor
