#pragma once
// The gallery: one screen with every widget kind in its states, the icons the content uses, each material
// and full-screen effect, text in both languages, in a landscape or portrait window. It is where the look
// is judged, and the subject of a screenshot check.
#include "AppOptions.h"

#include "platform/TimeServices.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/FontLibrary.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/Scene.h"
#include "platform/draw/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ToggleGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace cryptmoor::app {

class Gallery {
 public:
  Gallery();
  // Fonts, icons and the sprite catalogue; false (with a log line) when no font can be found.
  bool Load(const std::filesystem::path& contentDir, const std::filesystem::path& iconDir);
  void SetScreenSize(platform::Vec2 pixels);
  // Builds the frame for the current state: background world, widgets, then the viewport cameras.
  void BuildFrame(platform::DrawList& out);
  // One tick of virtual time (tweens, shakes).
  void Step();
  // Real time gone by: as many ticks as fit, and after a stall no more than the game's own window loop
  // catches up (the clock's cap). Answers the ticks run.
  int RunDueTicks(double realSeconds);
  bool Animating() const;
  uint64_t Revision() const { return canvas.Revision(); }

  platform::Canvas& GetCanvas() { return canvas; }
  platform::Scene& GetScene() { return scene; }
  platform::TextureAtlas& Atlas() { return atlas; }
  platform::ArtLibrary& Art() { return art; }
  platform::FontLibrary& Fonts() { return fonts; }
  bool IconsLoaded() const { return art.Icons().Loaded(); }
  int WorldTaps() const { return worldTaps; }
  void OnWorldTap() { ++worldTaps; }

 private:
  void BuildWidgets();
  void BuildHeader();
  platform::Widget& BuildContent();
  platform::Widget& BuildWidgetPanel(platform::Widget& root);
  void AddButtonCells(platform::Widget& grid);
  void AddToggleCells(platform::Widget& grid);
  void AddInputCells(platform::Widget& grid);
  platform::Widget& SideColumn(platform::Widget& root);
  void BuildIconPanel(platform::Widget& side);
  void BuildEffectPanel(platform::Widget& side);
  void BuildWorld();
  void PlaceCameras();

  platform::TextureAtlas atlas{2048};
  platform::ArtLibrary art{atlas};
  platform::FontLibrary fonts{atlas};
  platform::SceneRenderer renderer{art, fonts};
  platform::Canvas canvas;
  platform::Scene scene;
  platform::TimeServices time;
  platform::ToggleGroup tabs;
  std::vector<platform::Widget*> viewportSlots;  // effect views, then the materials view
  std::vector<platform::Node*> materialNodes;
  platform::Widget* content = nullptr;
  platform::Widget* widgetPanel = nullptr;
  platform::Widget* iconPanel = nullptr;
  platform::Widget* effectPanel = nullptr;
  platform::Vec2 screen{1600, 900};
  bool portrait = false;
  float dissolveValue = 0.45f;
  int worldTaps = 0;
};

// The gallery's own window loop (the same rules as the game's: draw only on change or animation).
int RunGallery(const AppOptions& options);

}  // namespace cryptmoor::app
