/*
 * Builds the whole gallery without a window and checks its widgets, its ticking and its draw list.
 * A helper loads the content and draws one frame. The tests then find widgets by name or label,
 * step the gallery, or hand the list to a backend. One backend only counts, so the cost of a frame
 * is checked without a display; the other renders to a texture for the pixel checks and needs
 * DISPLAY.
 */
#include "Gallery.h"

#include "platform/GameClock.h"
#include "platform/draw/CountingBackend.h"
#include "platform/draw/SfmlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace cryptmoor;
using namespace cryptmoor::platform;

namespace {
const std::filesystem::path CONTENT = CRYPTMOOR_CONTENT_DIR;

// The order matters: content is loaded first, then the screen size is set, and the frame is built
// for that size. A failed load is recorded but does not stop the constructor, because the ASSERT
// macros cannot be used in one.
struct Loaded {
  app::Gallery gallery;
  DrawList list;
  explicit Loaded(Vec2 screen) {
    EXPECT_TRUE(gallery.Load(CONTENT, IconSet::DefaultDirectory()));
    gallery.SetScreenSize(screen);
    gallery.BuildFrame(list);
  }
};

// Depth first, the root itself included: the first match in child order wins, and null means no
// widget has that name.
Widget* FindByName(Widget& root, const std::string& name) {
  if (root.name == name) return &root;
  for (auto& c : root.Children()) {
    if (Widget* w = FindByName(*c, name)) return w;
  }
  return nullptr;
}

// The label must be a Text directly inside the button. The root itself is not tested, and the
// search also goes on into buttons whose label differs.
Button* FindButton(Widget& root, const std::string& label) {
  for (auto& c : root.Children()) {
    if (auto* b = dynamic_cast<Button*>(c.get())) {
      for (auto& part : b->Children()) {
        if (auto* t = dynamic_cast<Text*>(part.get()); t && t->GetText() == label) return b;
      }
    }
    if (Button* b = FindButton(*c, label)) return b;
  }
  return nullptr;
}
}  // namespace

TEST(GalleryTest, OneFrameIsAFewDozenDrawCalls) {
  Loaded g({1600, 900});
  CountingBackend counter;
  counter.Submit(g.list, g.gallery.Atlas());
  EXPECT_EQ(counter.passes, 7u);  // background, widgets, four effect views, the materials view
  EXPECT_LE(counter.drawCalls, 40u);
  EXPECT_GT(counter.vertices, 1000u);
  EXPECT_EQ(g.gallery.Atlas().PageCount(), 1);
}

TEST(GalleryTest, ShowsEveryContentIconAsRealArt) {
  Loaded g({1600, 900});
  if (!g.gallery.IconsLoaded()) GTEST_SKIP() << "icon package not installed (run scripts/setup-deps)";
  Widget* grid = FindByName(g.gallery.GetCanvas(), "Icons");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Children().size(), g.gallery.Art().Catalog().All().size());
  for (auto& c : grid->Children()) {
    auto* img = dynamic_cast<Image*>(c.get());
    ASSERT_NE(img, nullptr);
    SpriteFrame f = g.gallery.Art().Find(img->spriteId, 48);
    // The missing-art placeholder is 16 px; a picture's longer side has the size asked for.
    EXPECT_GE(std::max(f.region.w, f.region.h), 48) << img->spriteId;
  }
}

TEST(GalleryTest, IdleDoesNotRedrawAndAnimationsEnd) {
  Loaded g({1600, 900});
  // Taken after the first frame, so only a change made by idle stepping can move it.
  const uint64_t revision = g.gallery.Revision();
  for (int i = 0; i < 600; ++i) g.gallery.Step();
  EXPECT_EQ(g.gallery.Revision(), revision);
  EXPECT_FALSE(g.gallery.Animating());

  Button* shake = FindButton(g.gallery.GetCanvas(), "Shake (hard)");
  ASSERT_NE(shake, nullptr);
  shake->Press();
  g.gallery.Step();
  EXPECT_TRUE(g.gallery.Animating());
  // The bound of 120 steps makes a shake that never settles fail the test instead of hanging it.
  for (int i = 0; i < 120 && g.gallery.Animating(); ++i) g.gallery.Step();
  EXPECT_FALSE(g.gallery.Animating());  // a hard shake lasts 1.5 s
}

// The gallery's window loop paces itself like the game's: whole ticks of real time, and after a stall
// the same catch-up cap.
TEST(GalleryTest, RealTimeBecomesTicksWithTheGamesCatchUpCap) {
  Loaded g({1600, 900});
  // The first 10 ms are too short for a tick but are kept: with the next 10 ms they make 20 ms,
  // enough for one.
  EXPECT_EQ(g.gallery.RunDueTicks(0.010), 0);
  EXPECT_EQ(g.gallery.RunDueTicks(0.010), 1);
  EXPECT_EQ(g.gallery.RunDueTicks(10.0), GameClock::MAX_CATCH_UP_TICKS);
  EXPECT_EQ(g.gallery.RunDueTicks(0.0), 0) << "the rest of the stall is dropped, not owed";
}

TEST(GalleryTest, PortraitStacksThePanels) {
  Loaded g({900, 1600});
  Widget* widgets = FindByName(g.gallery.GetCanvas(), "Grid");
  Widget* icons = FindByName(g.gallery.GetCanvas(), "Icons");
  ASSERT_TRUE(widgets && icons);
  EXPECT_GT(widgets->WorldRect().y, icons->WorldRect().Bottom());  // widgets above the icons
  EXPECT_NEAR(g.gallery.GetCanvas().Size().x, 900 / g.gallery.GetCanvas().Scale(), 0.01);
  g.gallery.SetScreenSize({1600, 900});
  // The new size shows in the widget rectangles once a frame is built. The widgets are looked up
  // again, so the test does not rely on the old pointers.
  g.gallery.BuildFrame(g.list);
  widgets = FindByName(g.gallery.GetCanvas(), "Grid");
  icons = FindByName(g.gallery.GetCanvas(), "Icons");
  EXPECT_LT(widgets->WorldRect().Right(), icons->WorldRect().x);  // side by side in landscape
}

TEST(GalleryTest, ScreenshotShowsTheLook) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY: runs under xvfb-run (make test)";
  Loaded g({1600, 900});
  sf::RenderTexture target;
  ASSERT_TRUE(target.create(1600, 900));
  SfmlBackend backend(target);
  target.clear(sf::Color::Black);
  backend.Submit(g.list, g.gallery.Atlas());
  target.display();
  sf::Image shot = target.getTexture().copyToImage();
  // Takes the pixel at the centre of a canvas rectangle. Canvas units are scaled to pixels and y
  // is flipped, since the canvas counts up from the bottom and the image counts down from the top.
  auto at = [&](const Rect& canvasRect) {
    const float s = g.gallery.GetCanvas().Scale();
    Vec2 c = canvasRect.Center();
    return shot.getPixel(unsigned(c.x * s), unsigned(900 - c.y * s));
  };
  // The call to action is ember, warm and bright against the dark panel around it.
  Button* primary = FindButton(g.gallery.GetCanvas(), "Enter the crypt");
  ASSERT_NE(primary, nullptr);
  // The small square's centre lies 10 units in from the button's corner.
  sf::Color ember = at({primary->WorldRect().x + 8, primary->WorldRect().y + 8, 4, 4});
  EXPECT_GT(ember.r, ember.g + 40);
  EXPECT_GT(ember.g, ember.b);
  // The grayscale view has no colour; the background is dark.
  Widget* grey = FindByName(g.gallery.GetCanvas(), "Grayscale");
  ASSERT_NE(grey, nullptr);
  sf::Color mid = at(grey->WorldRect());
  EXPECT_NEAR(mid.r, mid.g, 3);
  EXPECT_NEAR(mid.g, mid.b, 3);
  // Image rows count downward, so row 890 of 900 is near the bottom left. The sum stays under 270,
  // an average below 90 per channel.
  sf::Color corner = shot.getPixel(4, 890);
  EXPECT_LT(int(corner.r) + corner.g + corner.b, 3 * 90);
}
