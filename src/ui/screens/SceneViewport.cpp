/*
 * Draws a scene through its own camera into the widget's rectangle, as part of the interface's
 * draw list.
 */
#include "ui/screens/SceneViewport.h"

#include "platform/draw/DrawList.h"
#include "platform/draw/SceneRenderer.h"

namespace cryptmoor {

using namespace platform;

SceneViewport::SceneViewport(SceneRenderer& rendererIn, const Node& worldIn, std::string name)
    : Widget(std::move(name)), renderer(rendererIn), world(worldIn) {}

void SceneViewport::Draw(UiDrawContext& ctx) const {
  const Rect pixels = ctx.ToPixels(WorldRect());
  const Vec2 screen{ctx.screenWidth, ctx.screenHeight};
  if (pixels.w <= 0 || pixels.h <= 0 || screen.x <= 0 || screen.y <= 0) return;
  // A copy is fitted, so the owner's camera keeps its settings.
  Camera view = camera;
  // The camera's viewport counts from the window's bottom-left.
  view.viewport = {pixels.x / screen.x, 1.0f - (pixels.y + pixels.h) / screen.y, pixels.w / screen.x,
                   pixels.h / screen.y};
  view.clearColor.reset();
  const DrawList::PassState outer = ctx.out.CurrentPassState();
  // Marks where the scene's vertices begin, so the fade touches them and not the interface drawn
  // earlier; the outer pass is then resumed for what follows.
  const auto first = static_cast<uint32_t>(ctx.out.Vertices().size());
  renderer.BuildCamera(world, view, screen, ctx.out);
  ctx.out.ScaleAlpha(first, ctx.alpha);
  ctx.out.ResumePass(outer);
}

}  // namespace cryptmoor
