// Rooms, the rock between them, passages, frames and light. Rooms are drawn in the room's own units
// (250 × 150, y down here): the back wall above the floor line at 105, the floor below it. Item slots and
// characters stand in the middle band, so the props that tell a room's type sit on the wall's edges and
// top, on the floor's corners, or as low-contrast architecture behind the slots.
#include "platform/art/PaintKit.h"
#include "platform/art/ProceduralTextures.h"
#include "platform/art/RoomPainters.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform::paint {

namespace {
constexpr float RW = 250, RH = 150, FLOOR = 105;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
// Eases from 0 at a to 1 at b, flat beyond both ends and 0.5 halfway. a and b must differ, since
// their difference is the divisor.
float SmoothStep(float a, float b, float v) {
  float t = Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// Distance to the nearest mortar line of a grid of blocks w × h whose odd rows are offset by half a block.
struct BlockHit {
  float edge;  // distance to the block's edge in units
  int bx, by;
};
// Finds the block under (u, v) and the distance to the nearest of its four sides. With 38 × 15
// blocks, (10, 20) lies in row 1, which shifts u by 19 to 29; that is block 0, with 29 and 9 units
// to its sides and 5 and 10 to its top and bottom, so edge is 5. An offset of 0 gives a plain
// grid.
BlockHit Blocks(float u, float v, float bw, float bh, float offset = 0.5f) {
  int by = int(std::floor(v / bh));
  float uu = u + (by & 1) * bw * offset;
  int bx = int(std::floor(uu / bw));
  float lu = uu - bx * bw, lv = v - by * bh;
  return {std::min({lu, bw - lu, lv, bh - lv}), bx, by};
}

struct RoomLook {
  std::string wall, floor, props;
  Color wallColor, floorColor, light, accent;
  int variant = 0;
  uint32_t seed = 1;
};

// PaintRoom and CheckRoom both go through here, so a key added or changed here has the same
// default and choices in both.
RoomLook ReadRoom(Params& p) {
  RoomLook r;
  r.wall = p.Choice("wall", "ashlar", {"ashlar", "brick", "rubble", "planks", "cave", "tiles"});
  r.floor = p.Choice("floor", "flags", {"flags", "planks", "dirt", "tiles", "cave"});
  r.props = p.Choice("props", "none",
                     {"none", "corridor", "treasury", "bedroom", "chapel", "stockpile", "prison", "library", "shop",
                      "cave", "kitchen", "arsenal"});
  r.wallColor = p.Col("wallColor", Color::Rgb8(92, 80, 68));
  r.floorColor = p.Col("floorColor", Color::Rgb8(84, 70, 58));
  r.light = p.Col("light", Color::Rgb8(255, 190, 120));
  r.accent = p.Col("accent", Color::Rgb8(160, 60, 40));
  r.variant = p.Int("variant", 0, 0, 1);
  r.seed = uint32_t(p.Int("seed", 1, 0, 1000000));
  return r;
}

// The names become enums once per picture, so the pixel loop compares no strings.
enum class Wall { Ashlar, Brick, Rubble, Planks, Cave, Tiles };
enum class Floor { Flags, Planks, Dirt, Tiles, Cave };
// A name not listed here falls through to Ashlar, the same wall that ReadRoom uses as its default.
Wall WallKind(const std::string& k) {
  return k == "brick"    ? Wall::Brick
         : k == "rubble" ? Wall::Rubble
         : k == "planks" ? Wall::Planks
         : k == "cave"   ? Wall::Cave
         : k == "tiles"  ? Wall::Tiles
                         : Wall::Ashlar;
}
Floor FloorKind(const std::string& k) {
  return k == "planks"  ? Floor::Planks
         : k == "dirt"  ? Floor::Dirt
         : k == "tiles" ? Floor::Tiles
         : k == "cave"  ? Floor::Cave
                        : Floor::Flags;
}

// Tone of the wall at (u, v): 0.55 … 1.25, with mortar darkening to ~0.3.
float WallTone(Wall kind, float u, float v, uint32_t seed) {
  const float grain = Fbm(u / 9.0f, v / 9.0f, 2);
  if (kind == Wall::Ashlar || kind == Wall::Brick) {
    const bool brick = kind == Wall::Brick;
    BlockHit b = Blocks(u, v, brick ? 20.0f : 38.0f, brick ? 8.0f : 15.0f);
    const float tone = 0.8f + 0.35f * Hash01(b.bx, b.by, seed) + (grain - 0.5f) * 0.35f;
    // Blends from the mortar tone 0.32 to the block's own: at 0.825 units from the edge the factor
    // is 0.5, so a tone of 1.0 comes out as 0.66. As edge counts from the nearest side, the 6 %
    // lighter band from 1.0 to 2.2 units runs all round the block.
    const float mortar = SmoothStep(0.35f, 1.3f, b.edge);
    // The upper rim of each block catches the light.
    return (0.32f + (tone - 0.32f) * mortar) * (b.edge < 2.2f && b.edge > 1.0f ? 1.06f : 1.0f);
  }
  if (kind == Wall::Tiles) {
    // Offset 0 keeps the joints of all rows in line. The grout is a hard step at 0.6 units, not a
    // soft blend as between stones.
    BlockHit b = Blocks(u, v, 12.5f, 12.5f, 0.0f);
    const float glaze = 1.1f + 0.12f * Hash01(b.bx, b.by, seed) + (grain - 0.5f) * 0.1f;
    return b.edge < 0.6f ? 0.55f : glaze;
  }
  if (kind == Wall::Planks) {
    const float bw = 15.0f;
    const int board = int(std::floor(u / bw));
    const float lu = u - board * bw;
    const float warp = Fbm(u / 30.0f, v / 6.0f, 2);
    // The grain is a sine across the board, bent by noise that is stretched along v. The phase of
    // 2 per board breaks the lines at each joint, so neighbours don't look cut from one piece.
    const float ring = 0.5f + 0.5f * std::sin((u + warp * 18.0f) * 1.3f + board * 2.0f);
    float tone = 0.85f + 0.25f * Hash01(board, 3, seed) + (ring - 0.5f) * 0.16f;
    // Dark gaps of 0.9 units on a board's left and 0.6 on its right meet in one joint: u = 15.5 is
    // 0.5 units into board 1, so it is dark.
    if (lu < 0.9f || lu > bw - 0.6f) tone *= 0.4f;
    return tone;
  }
  if (kind == Wall::Rubble) {
    // Irregular stones: the nearest of jittered centres.
    const float cell = 17.0f;
    // Each cell owns one stone centre, jittered between 0.15 and 0.85 of the cell so that it stays
    // inside. Centres of neighbouring cells can be nearer than the cell's own, hence the search
    // over the 3 × 3 cells around the point.
    const int cx = int(std::floor(u / cell)), cy = int(std::floor(v / cell));
    float best = 1e9f, second = 1e9f;
    int id = 0;
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        const int gx = cx + i, gy = cy + j;
        const float fx = (gx + 0.15f + 0.7f * Hash01(gx, gy, seed)) * cell;
        const float fy = (gy + 0.15f + 0.7f * Hash01(gx, gy, seed + 5)) * cell;
        // Vertical distance counts 1.3 times, which makes the stones wider than they are tall.
        const float d = std::hypot(u - fx, (v - fy) * 1.3f);
        // The old best has to move into second before it is overwritten, because the joint is
        // found from the gap between the two nearest centres.
        if (d < best)
          second = best, best = d, id = gx * 977 + gy;
        else if (d < second)
          second = d;
      }
    }
    // The tone hangs on the winning centre's id, so it is even across one stone and changes at the
    // joint.
    const float tone = 0.78f + 0.38f * Hash01(id, 1, seed) + (grain - 0.5f) * 0.4f;
    // Where two centres are equally near, second - best is 0 and the point lies on a joint of tone
    // 0.3. At a gap of 1.3 the blend is half done, so a tone of 1.0 gives 0.65; from 2.2 on the
    // stone has its full tone.
    return 0.3f + (tone - 0.3f) * SmoothStep(0.4f, 2.2f, second - best);
  }
  // cave: folded rock with cracks
  const float f = Fbm(u / 26.0f, v / 18.0f, 4);
  // Peaks where the noise crosses 0.5. Above 0.93 means within 0.035 of that crossing, which
  // leaves thin winding lines for the cracks.
  const float ridge = 1.0f - std::abs(Fbm(u / 14.0f + 7, v / 14.0f, 3) - 0.5f) * 2.0f;
  float tone = 0.6f + f * 0.7f + (grain - 0.5f) * 0.3f;
  if (ridge > 0.93f) tone *= 0.55f;
  return tone;
}

// Patterns are laid out in su, which squeezes them towards the back: u = 180 reads the pattern at
// 225 at the back wall but at 180 at the front edge, so things at the back are drawn at 55 % of
// their front width.
float FloorTone(Floor kind, float u, float v, uint32_t seed) {
  // The clamp matters beside a cave wall, whose wavy floor line can rise above FLOOR; such pixels
  // count as the very back.
  const float t = Clamp01((v - FLOOR) / (RH - FLOOR));  // 0 at the back, 1 at the front
  const float grain = Fbm(u / 7.0f, v / 7.0f, 2);
  // Perspective: things widen towards the front, about the room's middle.
  const float su = (u - RW / 2) / (0.55f + 0.45f * t) + RW / 2;
  if (kind == Floor::Flags || kind == Floor::Tiles) {
    const bool tiles = kind == Floor::Tiles;
    // Depth limits of three rows, deeper towards the viewer. The search stops at row 2, so t = 1
    // still has a row and rowEdges[row + 1] stays in the array.
    const float rowEdges[] = {0.0f, 0.28f, 0.6f, 1.0f};
    int row = 0;
    while (row < 2 && t > rowEdges[row + 1]) ++row;
    // Distance to the nearer row line, turned back into room units: t = 0.5 is in row 1, 0.1 from
    // its front limit, so 4.5 units.
    const float lv = std::min(t - rowEdges[row], rowEdges[row + 1] - t) * (RH - FLOOR);
    const float bw = tiles ? 22.0f : 34.0f;
    // Flagstones shift by 13 units a row so that their joints don't line up; tiles stay aligned,
    // which the chequer below depends on.
    const float uu = su + (tiles ? 0.0f : row * 13.0f);
    const int bx = int(std::floor(uu / bw));
    const float lu = std::min(uu - bx * bw, bw - (uu - bx * bw));
    // Counting lv 1.6 times makes joints between rows thinner than those along a row: they fade
    // out by about 0.8 units instead of 1.3.
    const float edge = std::min(lu, lv * 1.6f);
    float tone = 0.82f + 0.3f * Hash01(bx, row, seed + 11) + (grain - 0.5f) * 0.3f;
    if (tiles && ((bx + row) & 1)) tone *= 0.78f;
    return 0.35f + (tone - 0.35f) * SmoothStep(0.3f, 1.3f, edge);
  }
  if (kind == Floor::Planks) {
    const float rows[] = {0.0f, 0.17f, 0.36f, 0.58f, 0.8f, 1.0f};
    int row = 0;
    while (row < 4 && t > rows[row + 1]) ++row;
    const float lv = std::min(t - rows[row], rows[row + 1] - t) * (RH - FLOOR);
    // Boards are 70 units long and each row is shifted by 37. The 500 keeps the argument positive:
    // su can reach about -102 at the back left, and fmod keeps the sign, so without it those
    // points would all pass joint < 0.8 and turn dark.
    const float joint = std::fmod(su + row * 37.0f + 500.0f, 70.0f);
    // Uses the same shift and length as joint, so the board's tone changes exactly where its end
    // joint is drawn. Change the numbers in both places together.
    float tone = 0.85f + 0.2f * Hash01(row, int(std::floor((su + row * 37.0f + 500.0f) / 70.0f)), seed) +
                 (Fbm(u / 40.0f, v / 3.0f, 2) - 0.5f) * 0.25f;
    if (lv < 0.7f || joint < 0.8f) tone *= 0.45f;
    return tone;
  }
  // dirt and cave floors: packed earth, pebbles
  float tone = 0.7f + Fbm(u / 12.0f, v / 8.0f, 4) * 0.55f;
  // Pebbles: the floor is cut into 3-unit cells and the few whose hash passes 0.985 are lightened
  // whole. Truncating works as floor here because u and v are positive.
  if (Hash01(int(u / 3.0f), int(v / 3.0f), seed) > 0.985f) tone *= 1.3f;
  return tone;
}

// Tones and light factors go above 1, so the channels are clamped before they are packed into
// bytes. Alpha is passed through unscaled.
Color Mul(Color c, float k) {
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// Computes wall, floor and light pixel by pixel, before any cairo drawing. w and h must be
// positive, as both are divisors.
RgbaImage RoomBase(const RoomLook& r, int w, int h) {
  RgbaImage img(w, h);
  const Wall wall = WallKind(r.wall);
  const Floor floor = FloorKind(r.floor);
  const float sx = RW / w, sy = RH / h;
  // Each call writes just the rows from y0 up to y1, and a pixel depends on nothing but its
  // position and r, so bands can run in any order or at once without a lock.
  ParallelRows(h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // The half samples the pixel's centre, which keeps the picture symmetrical: at w = 500 the
      // first and last u are 0.25 and 249.75.
      const float v = (y + 0.5f) * sy;
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) * sx;
        float floorLine = FLOOR;
        // The second noise coordinate is fixed, so the line varies along u alone, and the wall,
        // floor and shadow tests of one column agree on where the floor starts.
        if (wall == Wall::Cave) floorLine += (Fbm(u / 30.0f, 3.0f, 2) - 0.5f) * 16.0f;
        const bool isFloor = v >= floorLine;
        float tone = isFloor ? FloorTone(floor, u, v, r.seed) : WallTone(wall, u, v, r.seed);
        Color base = isFloor ? r.floorColor : r.wallColor;
        // Light: a warm pool in the middle of the room, dark corners, a shadow under the ceiling and where
        // the wall meets the floor.
        const float du = (u - RW / 2) / 120.0f, dv = (v - 78) / 95.0f;
        // A falloff around (125, 78): 1.25 at the centre and about 0.55 in the top corners, before
        // the factors below.
        float light = 0.5f + 0.75f * std::exp(-(du * du + dv * dv) * 1.6f);
        if (!isFloor) {
          // The ceiling's shadow is 0.62 at the top and gone 22 units down; the next line takes up
          // to 35 % off in the last 10 units above the floor.
          light *= 0.62f + 0.38f * SmoothStep(0.0f, 22.0f, v);
          light *= 1.0f - 0.35f * SmoothStep(floorLine - 10.0f, floorLine, v);
        } else {
          // The floor starts at 0.8 and reaches 1.1 within 30 units, so the crease at the wall is
          // the darkest on both sides.
          light *= 0.8f + 0.3f * Clamp01((v - floorLine) / 30.0f);
        }
        // Stone is never one colour: a slow drift between warmer and cooler patches, and grime that
        // gathers low on the wall.
        const float drift = Noise(u / 45.0f + 31.0f, v / 45.0f, 3);
        // Red and blue move in opposite ways while green stays: drift 0 gives 0.94 red and 1.06
        // blue, drift 1 gives 1.08 red and 0.92 blue.
        base = {base.r * (0.94f + 0.14f * drift), base.g, base.b * (1.06f - 0.14f * drift), 1};
        if (!isFloor) tone *= 1.0f - 0.22f * SmoothStep(floorLine - 40.0f, floorLine, v) * (0.6f + 0.4f * drift);
        Color c = Mul(base, tone * light);
        // The lamp's colour is mixed in by brightness: none at light 0.45 or less, about 0.30 at
        // 1.25. Dark corners so keep the stone's own hue.
        c = c.Lerp(c * r.light, 0.38f * Clamp01(light - 0.45f));
        // Set last, so the room is opaque whatever the mixing did to alpha.
        c.a = 1;
        img.Set(x, y, c);
      }
    }
  });
  return img;
}

// Clear within 40 units of the centre and darkening to strength at 170. The top corners are about
// 147 away, so they get some 82 % of strength. Whatever is already on the canvas is darkened with
// the wall.
void Vignette(Canvas& c, float strength) {
  cairo_t* cr = c.cr;
  cairo_pattern_t* g = cairo_pattern_create_radial(RW / 2, RH * 0.52, 40, RW / 2, RH * 0.52, 170);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.02, 0.01, strength);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, RW, RH);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// x is the pillar's middle. The shaft goes down first, because the capital and base are wider and
// cover its ends.
void Pillar(cairo_t* cr, double x, double w, Color c) {
  cairo_rectangle(cr, x - w / 2, 0, w, FLOOR + 2);
  Ink(cr, c, 0.8f);
  // capital and base
  cairo_rectangle(cr, x - w / 2 - 2.5, 8, w + 5, 5);
  Ink(cr, c.Shade(0.1f), 0.7f);
  cairo_rectangle(cr, x - w / 2 - 3, FLOOR - 6, w + 6, 7);
  Ink(cr, c.Shade(-0.05f), 0.7f);
  // a lit edge
  cairo_rectangle(cr, x - w / 2 + 1.2, 13, 1.4, FLOOR - 19);
  // The strip runs from y = 13, the capital's lower edge, to FLOOR - 6, the base's upper edge.
  // Moving either means changing it too.
  Source(cr, c.Shade(0.3f).WithAlpha(0.5f));
  cairo_fill(cr);
}

// The arch is a half circle of radius w / 2 whose crown touches top, so bottom - top must be at
// least w / 2. With top 22 and w 46 its centre is at y = 45.
void ArchNiche(cairo_t* cr, double cx, double top, double w, double bottom, Color stone) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, bottom);
  cairo_line_to(cr, cx - w / 2, top + w / 2);
  // With y down, angles grow clockwise on screen, so going from π to 2π passes over the top from
  // left to right.
  cairo_arc(cr, cx, top + w / 2, w / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + w / 2, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.04, 0.03, 0.025, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.09, 0.07, 0.05, 0.75);
  cairo_set_source(cr, g);
  // The path is kept because the stone rim is stroked along the same outline, over the edge of the
  // dark fill.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Source(cr, stone.Shade(0.15f));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
}

// Hangs from the ceiling between x0 and x1, which must be in that order. The hem is gathered and
// slanted: for 0 to 26 with bottom 80 it runs from (18.2, 80) to (6.5, 84), so the cloth reaches 4
// units below bottom.
void Drape(cairo_t* cr, double x0, double x1, double bottom, Color c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, 0);
  cairo_line_to(cr, x1, 0);
  cairo_curve_to(cr, x1 - 2, bottom * 0.5, x1 + 3, bottom * 0.8, x1 - (x1 - x0) * 0.3, bottom);
  cairo_line_to(cr, x0 + (x1 - x0) * 0.25, bottom + 4);
  cairo_curve_to(cr, x0 + 2, bottom * 0.7, x0 - 1, bottom * 0.4, x0, 0);
  cairo_close_path(cr);
  Ink(cr, c, 0.8f);
  // folds
  for (int i = 1; i < 4; ++i) {
    const double fx = x0 + (x1 - x0) * i / 4.0;
    cairo_move_to(cr, fx, 2);
    cairo_curve_to(cr, fx + 1.5, bottom * 0.4, fx - 1.5, bottom * 0.7, fx, bottom * 0.95);
  }
  // All three folds are in one path and stroked together, in a darker shade of the cloth.
  Source(cr, c.Shade(-0.45f).WithAlpha(0.7f));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void GothicWindow(cairo_t* cr, double cx, double top, double w, double h, Color glass, uint32_t seed) {
  // Builds the path afresh on each call. It is needed twice, since filling the glass uses the path
  // up and cairo_save doesn't store it.
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, top + h);
    cairo_line_to(cr, cx - w / 2, top + w * 0.6);
    cairo_curve_to(cr, cx - w / 2, top + w * 0.2, cx - w * 0.15, top + 2, cx, top);
    cairo_curve_to(cr, cx + w * 0.15, top + 2, cx + w / 2, top + w * 0.2, cx + w / 2, top + w * 0.6);
    cairo_line_to(cr, cx + w / 2, top + h);
    cairo_close_path(cr);
  };
  // The glow comes before the window so that it lies on the wall around it.
  Glow(cr, cx, top + h * 0.5, w * 1.8, glass.WithAlpha(0.22f));
  outline();
  cairo_save(cr);
  // Panes are plain squares, so the clip is what gives them the pointed shape. The path is
  // preserved for the dark fill that follows.
  cairo_clip_preserve(cr);
  Source(cr, Color::Rgb8(30, 24, 30));
  cairo_fill(cr);
  // leaded glass cells
  const Color panes[] = {glass, Color::Rgb8(200, 60, 50), Color::Rgb8(70, 110, 200), Color::Rgb8(230, 190, 80),
                         Color::Rgb8(80, 160, 110)};
  const double cell = w / 3.0;
  // Runs one row past h so that the bottom is filled when h is no multiple of cell; the clip cuts
  // the rest.
  for (int j = 0; j * cell < h + cell; ++j) {
    for (int i = 0; i < 3; ++i) {
      // The 5 must match the number of panes. The shade falls from +0.2 in the top row to about
      // -0.05 at the bottom, as if lit from above.
      const Color pc = panes[Hash(i, j, seed) % 5].Shade(-0.05f + 0.25f * (1.0 - j * cell / h));
      // Squares are inset by 0.6 on each side, so 1.2 units of the dark fill show between them as
      // lead.
      cairo_rectangle(cr, cx - w / 2 + i * cell + 0.6, top + j * cell + 0.6, cell - 1.2, cell - 1.2);
      Source(cr, pc.WithAlpha(0.9f));
      cairo_fill(cr);
    }
  }
  // Drops the clip before the frame is stroked; otherwise the outer half of the 2-unit line would
  // be cut away.
  cairo_restore(cr);
  outline();
  Source(cr, Color::Rgb8(40, 32, 28));
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, top + 3);
  cairo_line_to(cr, cx, top + h);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void Bookcase(cairo_t* cr, double x0, double x1, double top, double bottom, uint32_t seed) {
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  Source(cr, Color::Rgb8(46, 30, 20));
  cairo_fill(cr);
  const Color spines[] = {Color::Rgb8(120, 40, 34),  Color::Rgb8(50, 72, 110), Color::Rgb8(60, 94, 56),
                          Color::Rgb8(130, 100, 50), Color::Rgb8(90, 50, 80),  Color::Rgb8(150, 130, 100)};
  const double shelf = 17;
  int row = 0;
  // A shelf is drawn just when all 17 units fit, with 0.1 of slack for rounding. From 14 to 105
  // that makes five shelves; from 8 to 44 it makes two, the second ending exactly on 44.
  for (double y = top + 2; y + shelf <= bottom + 0.1; y += shelf, ++row) {
    double x = x0 + 1.5;
    int k = 0;
    while (x < x1 - 2) {
      const double bw = 2.2 + 2.4 * Hash01(row, k, seed);
      // Books are 9 to 13 units tall and stand on the board, whose top is 2.5 above the shelf's
      // end.
      const double bh = shelf - 4 - 4 * Hash01(k, row, seed + 1);
      // Stops before a book would stick out through the side, leaving a gap at the end of the row.
      if (x + bw > x1 - 1.5) break;
      cairo_rectangle(cr, x, y + shelf - 2.5 - bh, bw - 0.4, bh);
      Shade(cr, spines[Hash(k, row, seed + 2) % 6].Shade(-0.15f), 0.1f, -0.3f);
      // Clears any path left over from shading, so the next book doesn't include this one.
      cairo_new_path(cr);
      x += bw;
      ++k;
    }
    cairo_rectangle(cr, x0, y + shelf - 2.5, x1 - x0, 2.5);
    Source(cr, Color::Rgb8(92, 62, 38));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  Source(cr, Color::Rgb8(20, 13, 10));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Draws two cross rails, then uprights over them every 9 units, starting 4 in from x0. A span of
// 66 gets seven uprights, the small window's 22 gets two.
void Bars(cairo_t* cr, double x0, double x1, double top, double bottom) {
  cairo_rectangle(cr, x0, top, x1 - x0, 3);
  cairo_rectangle(cr, x0, top + (bottom - top) * 0.55, x1 - x0, 2.5);
  Ink(cr, Color::Rgb8(70, 66, 64), 0.6f);
  for (double x = x0 + 4; x < x1 - 2; x += 9) {
    cairo_rectangle(cr, x - 1.2, top, 2.4, bottom - top);
    Ink(cr, Color::Rgb8(80, 76, 74), 0.6f);
  }
}

void CoinHeap(Canvas& c, const IconSet& icons, double cx, double cy, double size, uint32_t seed) {
  cairo_t* cr = c.cr;
  Ellipse(cr, cx, cy, size * 0.62, size * 0.2);
  Source(cr, Color::Rgb8(0, 0, 0, 90));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - size * 0.6, cy);
  // The control points are 0.5 × size above the base, so the mound itself peaks at 0.375 × size:
  // 12.75 units for a size of 34.
  cairo_curve_to(cr, cx - size * 0.4, cy - size * 0.5, cx + size * 0.4, cy - size * 0.5, cx + size * 0.6, cy);
  cairo_close_path(cr);
  Ink(cr, Color::Rgb8(210, 160, 60), 0.8f);
  for (int i = 0; i < 9; ++i) {
    // Coins spread over half the size to each side, less than the mound's 0.6, and rise to 0.3 of
    // it. They are hashed from seed, so a room looks the same each time.
    const double x = cx + (Hash01(i, 1, seed) - 0.5) * size * 1.0;
    const double y = cy - Hash01(i, 2, seed) * size * 0.3;
    Ellipse(cr, x, y, 2.2, 1.3);
    Ink(cr, Color::Rgb8(250, 210, 100), 0.4f);
  }
  (void)icons;
}

// Draws one room type over the finished wall and floor, and nothing for "none". Later shapes cover
// earlier ones, so the order within a branch is part of the picture; alt picks a second layout,
// often mirrored.
void Props(Canvas& c, const RoomLook& r, const IconSet& icons) {
  cairo_t* cr = c.cr;
  const bool alt = r.variant == 1;
  // Masonry takes its colour from the wall, so niches and pillars fit whatever wallColor a room
  // has.
  const Color stone = Mul(r.wallColor, 0.95f);
  if (r.props == "corridor") {
    if (!alt) {
      ArchNiche(cr, 125, 22, 46, FLOOR, stone);
      Pillar(cr, 14, 12, stone.Shade(0.05f));
      Pillar(cr, 236, 12, stone.Shade(0.05f));
    } else {
      ArchNiche(cr, 80, 30, 30, FLOOR, stone);
      ArchNiche(cr, 170, 30, 30, FLOOR, stone);
      Pillar(cr, 125, 10, stone.Shade(0.05f));
    }
    Icon(c, icons, "stone-pile", alt ? 28 : 222, FLOOR + 30, 24, stone.Shade(-0.1f), true, 0.7f);
  } else if (r.props == "treasury") {
    Drape(cr, 0, 26, 80, r.accent);
    Drape(cr, 224, 250, 80, r.accent);
    // The gold rail goes over the tops of both drapes, so they seem to hang behind it.
    cairo_rectangle(cr, 0, 12, RW, 4);
    Ink(cr, Color::Rgb8(200, 150, 60), 0.6f);
    if (!alt) {
      ArchNiche(cr, 125, 20, 40, 70, stone);
      Glow(cr, 125, 56, 24, Color::Rgb8(255, 200, 80, 120));
      Icon(c, icons, "crown", 125, 52, 20, Color::Rgb8(240, 196, 80), true, 0.8f);
    } else {
      for (int i = 0; i < 2; ++i)
        Icon(c, icons, "gold-bar", 95 + i * 60, 40, 18, Color::Rgb8(220, 170, 70), true, 0.7f);
    }
    CoinHeap(c, icons, alt ? 230 : 22, FLOOR + 34, 34, r.seed);
    // The other seed gives this heap its own scatter of coins; the two heaps swap sides with alt.
    CoinHeap(c, icons, alt ? 20 : 228, FLOOR + 38, 26, r.seed + 3);
  } else if (r.props == "bedroom") {
    // wainscot
    cairo_rectangle(cr, 0, 72, RW, FLOOR - 72);
    Source(cr, Color::Rgb8(70, 46, 30, 230));
    cairo_fill(cr);
    // Eight panels of 25 units, 31 apart: the first starts at 4 and the last ends at 246, so both
    // margins are equal.
    for (double x = 4; x < RW; x += 31) {
      cairo_rectangle(cr, x, 76, 25, FLOOR - 80);
      Source(cr, Color::Rgb8(40, 26, 16, 160));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
    // Laid from 70 to 73 to cover the wainscot's upper edge at 72.
    cairo_rectangle(cr, 0, 70, RW, 3);
    Ink(cr, Color::Rgb8(120, 84, 50), 0.5f);
    // a window with curtains
    const double wx = alt ? 60 : 190;
    cairo_rectangle(cr, wx - 14, 16, 28, 32);
    // The frame is stroked without a new rectangle, so it relies on the path still being there
    // after the shading.
    Shade(cr, Color::Rgb8(40, 56, 96), 0.15f, -0.2f);
    Source(cr, Color::Rgb8(30, 20, 14));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Glow(cr, wx + 5, 24, 5, Color::Rgb8(230, 230, 255, 200));
    Drape(cr, wx - 22, wx - 10, 54, Color::Rgb8(60, 80, 140));
    Drape(cr, wx + 10, wx + 22, 54, Color::Rgb8(60, 80, 140));
    // rug
    cairo_save(cr);
    cairo_translate(cr, 125, FLOOR + 26);
    // Flattens the rug to lie on the floor: 140 × 80 becomes 140 × 25.6. Line widths are squashed
    // as well, so its 3-unit border is about 1 unit thick at front and back. The restore keeps
    // this out of later drawing.
    cairo_scale(cr, 1, 0.32);
    RoundRect(cr, -70, -40, 140, 80, 10);
    Ink(cr, Color::Rgb8(110, 50, 50), 1.5f);
    RoundRect(cr, -60, -30, 120, 60, 8);
    Source(cr, Color::Rgb8(210, 170, 90, 160));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
  } else if (r.props == "chapel") {
    if (!alt) {
      GothicWindow(cr, 88, 8, 22, 50, r.accent, r.seed);
      GothicWindow(cr, 162, 8, 22, 50, r.accent, r.seed + 1);
    } else {
      GothicWindow(cr, 125, 6, 30, 56, r.accent, r.seed);
    }
    Pillar(cr, 12, 12, stone);
    Pillar(cr, 238, 12, stone);
    // light falling in
    cairo_new_path(cr);
    // The beam starts as wide as the windows, 78 to 172 for the pair and 110 to 140 for the single
    // one, and spreads to the front. It is drawn before the runner, which therefore stays
    // untinted.
    cairo_move_to(cr, alt ? 110 : 78, 30);
    cairo_line_to(cr, alt ? 140 : 172, 30);
    cairo_line_to(cr, 200, RH);
    cairo_line_to(cr, 50, RH);
    cairo_close_path(cr);
    FillFade(cr, 30, RH, Color{1, 0.95f, 0.75f, 0.14f}, Color{1, 0.95f, 0.75f, 0});
    // runner
    cairo_new_path(cr);
    // Widens from 30 units at the wall to 66 at the front edge, which makes the runner seem to lie
    // flat.
    cairo_move_to(cr, 110, FLOOR);
    cairo_line_to(cr, 140, FLOOR);
    cairo_line_to(cr, 158, RH);
    cairo_line_to(cr, 92, RH);
    cairo_close_path(cr);
    Ink(cr, Color::Rgb8(130, 30, 36), 0.8f);
  } else if (r.props == "stockpile") {
    cairo_rectangle(cr, 0, 36, RW, 3);
    Ink(cr, Color::Rgb8(110, 76, 44), 0.6f);
    for (int i = 0; i < 7; ++i) {
      const double x = 12 + i * 36 + (alt ? 14 : 0);
      // The shifted layout would put its seventh jar at 242, too near the side wall, so it stops
      // at six.
      if (x > 240) break;
      Icon(c, icons, i % 2 ? "jug" : "amphora", x, 28, 15, Color::Rgb8(150, 110, 70).Shade(-0.15f), true, 0.6f);
    }
    // goods stacked in the corners: crates on crates, a barrel, sacks in front
    const double side = alt ? 1 : -1, x0 = alt ? 222 : 28;
    // side and x0 mirror the whole group. Normally the crates are at 28 and 24, the barrel at 62
    // and the sacks at 222 and 244; with alt they are at 222, 226, 188, 28 and 6.
    Icon(c, icons, "wooden-crate", x0, FLOOR - 12, 36, Color::Rgb8(130, 92, 56), true, 0.8f);
    Icon(c, icons, "wooden-crate", x0 + side * 4, FLOOR - 44, 30, Color::Rgb8(118, 82, 50), true, 0.8f);
    Icon(c, icons, "barrel", x0 - side * 34, FLOOR - 10, 30, Color::Rgb8(140, 100, 62), true, 0.8f);
    Icon(c, icons, "swap-bag", 250 - x0, FLOOR + 28, 30, Color::Rgb8(170, 140, 96), true, 0.8f);
    Icon(c, icons, "swap-bag", 250 - x0 - side * 22, FLOOR + 32, 24, Color::Rgb8(156, 128, 86), true, 0.8f);
  } else if (r.props == "prison") {
    if (!alt) {
      Bars(cr, 92, 158, 24, FLOOR);
    } else {
      Bars(cr, 0, 56, 20, FLOOR);
      Bars(cr, 194, 250, 20, FLOOR);
    }
    // a grated window high up
    cairo_rectangle(cr, alt ? 114 : 30, 12, 22, 12);
    Source(cr, Color::Rgb8(20, 24, 34));
    cairo_fill(cr);
    Bars(cr, alt ? 114 : 30, alt ? 136 : 52, 12, 24);
    // straw on the floor
    for (int i = 0; i < 60; ++i) {
      // y runs from 113 to 153, so some straws lie partly or wholly past the front edge at 150.
      const double x = Hash01(i, 3, r.seed) * RW, y = FLOOR + 8 + Hash01(i, 4, r.seed) * 40;
      const double a = (Hash01(i, 5, r.seed) - 0.5) * 1.2;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 7 * std::cos(a), y + 7 * std::sin(a) * 0.4);
    }
    Source(cr, Color::Rgb8(180, 150, 80, 150));
    cairo_set_line_width(cr, 0.8);
    // One stroke for all 60 straws: the colour is translucent, and separate strokes would build up
    // where straws cross.
    cairo_stroke(cr);
  } else if (r.props == "library") {
    if (!alt) {
      Bookcase(cr, 4, 60, 14, FLOOR, r.seed);
      Bookcase(cr, 190, 246, 14, FLOOR, r.seed + 1);
    } else {
      // One long low case of two shelves along the top, which leaves the middle band free.
      Bookcase(cr, 4, 246, 8, 44, r.seed);
    }
    cairo_rectangle(cr, 0, 0, RW, 7);
    Source(cr, Color::Rgb8(56, 36, 22));
    cairo_fill(cr);
  } else if (r.props == "shop") {
    // striped awning along the top
    for (int i = 0; i < 10; ++i) {
      // Ten strips of 25 units fill RW exactly. Each has a scalloped edge that sags from 12 to
      // about 17.
      cairo_new_path(cr);
      cairo_move_to(cr, i * 25, 0);
      cairo_line_to(cr, i * 25 + 25, 0);
      cairo_line_to(cr, i * 25 + 25, 12);
      cairo_curve_to(cr, i * 25 + 20, 19, i * 25 + 5, 19, i * 25, 12);
      cairo_close_path(cr);
      Ink(cr, (i & 1) ? Color::Rgb8(220, 200, 160) : r.accent, 0.6f);
    }
    // shelves of wares
    for (int s = 0; s < 2; ++s) {
      const double y = 34 + s * 22;
      const double x0 = alt ? 170 : 6, x1 = alt ? 244 : 80;
      cairo_rectangle(cr, x0, y, x1 - x0, 2.5);
      Ink(cr, Color::Rgb8(120, 80, 46), 0.5f);
      for (int i = 0; i < 4; ++i) {
        static const char* wares[] = {"potion-ball", "jug", "round-bottom-flask", "amphora"};
        // Adding s shifts the order by one on the second shelf, so the same ware never stands
        // above itself.
        Icon(c, icons, wares[(i + s) % 4], x0 + 10 + i * 18, y - 6, 11,
             Color::Rgb8(120 + 30 * i, 150 - 20 * s, 100 + 25 * (3 - i)).Shade(-0.2f), true, 0.5f);
      }
    }
    Glow(cr, alt ? 60 : 190, 30, 40, Color::Rgb8(255, 190, 90, 110));
    Icon(c, icons, "hanging-sign", alt ? 60 : 190, 34, 22, Color::Rgb8(150, 110, 60), true, 0.7f);
  } else if (r.props == "cave") {
    // stalactites hanging from an uneven ceiling
    for (int i = 0; i < 11; ++i) {
      const double x = 6 + i * 23 + Hash01(i, 1, r.seed) * 10;
      const double len = 8 + Hash01(i, 2, r.seed) * (alt ? 26 : 18);
      const double wdt = 4 + Hash01(i, 3, r.seed) * 5;
      cairo_new_path(cr);
      cairo_move_to(cr, x - wdt, 0);
      cairo_line_to(cr, x + wdt, 0);
      // The tip is 1.2 units wide rather than a point.
      cairo_line_to(cr, x + 0.6, len);
      cairo_line_to(cr, x - 0.6, len);
      cairo_close_path(cr);
      Ink(cr, Mul(r.wallColor, 0.9f), 0.7f);
    }
    // Covers the flat tops of the stalactites so that they grow out of one dark ceiling.
    cairo_rectangle(cr, 0, 0, RW, 4);
    Source(cr, Mul(r.wallColor, 0.5f));
    cairo_fill(cr);
    // moss and puddles
    for (int i = 0; i < 5; ++i) {
      Ellipse(cr, 20 + i * 52 + Hash01(i, 7, r.seed) * 20, FLOOR + 12 + Hash01(i, 8, r.seed) * 28, 9, 2.5);
      // Odd blots are green moss, even ones bluish puddles.
      Source(cr, i % 2 ? Color::Rgb8(70, 110, 60, 120) : Color::Rgb8(40, 60, 80, 140));
      cairo_fill(cr);
    }
    Icon(c, icons, "crystal-growth", alt ? 226 : 24, FLOOR - 6, 24, Color::Rgb8(110, 170, 190), true, 0.7f);
    Glow(cr, alt ? 226 : 24, FLOOR - 8, 22, Color::Rgb8(120, 200, 230, 70));
  } else if (r.props == "kitchen") {
    const double hx = alt ? 46 : 204;
    // the hearth
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 30, FLOOR);
    cairo_line_to(cr, hx - 30, 50);
    cairo_line_to(cr, hx + 30, 50);
    cairo_line_to(cr, hx + 30, FLOOR);
    cairo_close_path(cr);
    Ink(cr, Color::Rgb8(110, 96, 86), 0.9f);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 20, FLOOR);
    cairo_line_to(cr, hx - 20, 72);
    // The fire opening's arch peaks at y = 52, just below the mantel shelf, which spans 46 to 51
    // and is drawn last to cover the chimney's top edge.
    cairo_arc(cr, hx, 72, 20, M_PI, 2 * M_PI);
    cairo_line_to(cr, hx + 20, FLOOR);
    cairo_close_path(cr);
    Source(cr, Color::Rgb8(16, 10, 8));
    cairo_fill(cr);
    Glow(cr, hx, FLOOR - 6, 30, Color::Rgb8(255, 130, 40, 170));
    Icon(c, icons, "flame", hx, FLOOR - 10, 18, Color::Rgb8(255, 160, 60), false, 0.0f);
    cairo_rectangle(cr, hx - 36, 46, 72, 5);
    Ink(cr, Color::Rgb8(120, 84, 50), 0.7f);
    // pans on a rail
    const double px = alt ? 160 : 60;
    // px lies on the other side of the room from the hearth, so rail and chimney don't overlap.
    cairo_rectangle(cr, px - 34, 20, 68, 2);
    Ink(cr, Color::Rgb8(90, 86, 84), 0.4f);
    for (int i = 0; i < 3; ++i)
      Icon(c, icons, i == 1 ? "cooking-pot" : "ladle", px - 22 + i * 22, 32, 14, Color::Rgb8(120, 116, 112), true,
           0.6f);
  } else if (r.props == "arsenal") {
    // With alt a single banner takes the middle and the swords move to the left; otherwise two
    // banners hang at the sides and the swords have the middle.
    Drape(cr, alt ? 108 : 8, alt ? 142 : 30, 62, r.accent);
    if (!alt) Drape(cr, 220, 242, 62, r.accent);
    const double sx[] = {62, 188};
    for (double x : sx) {
      Icon(c, icons, "round-shield", x, 34, 24, Color::Rgb8(130, 120, 110), true, 0.8f);
    }
    Icon(c, icons, "crossed-swords", alt ? 30 : 125, alt ? 40 : 26, 22, Color::Rgb8(150, 150, 160), true, 0.7f);
  }
}
}  // namespace

// ---- painters ----------------------------------------------------------------------------------------------

void CheckRoom(Params& p) {
  // The result is dropped: this reads the same keys as PaintRoom, with the same limits, without
  // painting.
  ReadRoom(p);
}

RgbaImage PaintRoom(Params& p, int w, int h, const IconSet& icons) {
  const RoomLook r = ReadRoom(p);
  // The props go onto the finished pixels and the vignette over both, so that furniture near the
  // edges darkens with its wall.
  Canvas c(RoomBase(r, w, h), RW, RH);
  Props(c, r, icons);
  Vignette(c, 0.55f);
  return c.Image();
}

// The rock between rooms, tileable: every tile shares one periodic base, and each tile's own cracks and
// pebbles fade out before its edges, so any tile meets any other without a seam.
void CheckRock(Params& p) {
  // PaintRock repeats these three reads by hand, so defaults and choices must be changed in both.
  p.Int("variant", 0, 0, 7);
  p.Choice("rare", "none", {"none", "fossil", "crystal"});
  p.Col("color", Color::Rgb8(44, 36, 31));
}

RgbaImage PaintRock(Params& p, int w, int h, const IconSet& icons) {
  const int variant = p.Int("variant", 0, 0, 7);
  const std::string rare = p.Choice("rare", "none", {"none", "fossil", "crystal"});
  const Color color = p.Col("color", Color::Rgb8(44, 36, 31));
  const float U = 256;
  RgbaImage img(w, h);
  ParallelRows(h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) * U / w, v = (y + 0.5f) * U / h;
        // The last argument is the period and must equal 256 divided by the scale: 8 for 32 units,
        // 32 for 8. Otherwise opposite edges stop matching. The shift of 100 moves the sample
        // without changing the period.
        const float base = FbmP(u / 32.0f, v / 32.0f, 4, 8);
        const float fine = FbmP(u / 8.0f + 100.0f, v / 8.0f, 2, 32);
        // Exactly three waves over 256 units, bent by a noise that is itself periodic, so the
        // layers meet at top and bottom. A fraction of a wave would leave a seam.
        const float strata = 0.5f + 0.5f * std::sin((v + base * 40.0f) / 256.0f * 2 * float(M_PI) * 3);
        const float tone = 0.62f + base * 0.55f + (fine - 0.5f) * 0.25f + (strata - 0.5f) * 0.12f;
        Color c = Mul(color, tone);
        c.a = 1;
        img.Set(x, y, c);
      }
    }
  });
  Canvas c(img, U, U);
  cairo_t* cr = c.cr;
  // variant enters here and not in the base above, which is how all tiles come to share the same
  // edges.
  const uint32_t seed = 71u + uint32_t(variant) * 13u;
  // cracks: short random walks inside the middle of the tile
  for (int k = 0; k < 3; ++k) {
    double px = 50 + Hash01(k, 1, seed) * 156, py = 50 + Hash01(k, 2, seed) * 156;
    double a = Hash01(k, 3, seed) * 2 * M_PI;
    cairo_move_to(cr, px, py);
    for (int s = 0; s < 7; ++s) {
      // Each step is 10 units long and turns by at most 0.7 radians. The + 10 keeps these hashes
      // apart from those of the start point and first direction.
      a += (Hash01(k, s + 10, seed) - 0.5) * 1.4;
      // Holds every crack 30 units away from the tile's edges, even one that starts at 50 and
      // walks straight outwards.
      px = std::clamp(px + std::cos(a) * 10, 30.0, 226.0);
      py = std::clamp(py + std::sin(a) * 10, 30.0, 226.0);
      cairo_line_to(cr, px, py);
    }
  }
  Source(cr, Color::Rgb8(12, 9, 7, 170));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (int k = 0; k < 9; ++k) {
    // Centres stay between 36 and 220 and no pebble is wider than 8 to a side, so none reaches the
    // edge either.
    const double px = 36 + Hash01(k, 21, seed) * 184, py = 36 + Hash01(k, 22, seed) * 184;
    Ellipse(cr, px, py, 3 + Hash01(k, 23, seed) * 5, 2 + Hash01(k, 24, seed) * 3);
    Ink(cr, Mul(color, 1.25f), 0.7f, Color::Rgb8(14, 10, 8, 200));
  }
  if (rare == "fossil") {
    Icon(c, icons, variant % 2 ? "dinosaur-bones" : "ammonite-fossil", 128, 128, 110, Mul(color, 1.6f), true, 1.5f);
  } else if (rare == "crystal") {
    Glow(cr, 128, 132, 60, Color::Rgb8(90, 150, 180, 36));
    Icon(c, icons, "crystal-growth", 128, 128, 84, Color::Rgb8(74, 104, 120), true, 1.5f);
  }
  return c.Image();
}

// The unknown room: sealed rock. Active (a room that can be opened): warmer light and a chalk-drawn
// doorway with a question mark, which the doodle material sets wobbling; inactive: dark, webbed.
void CheckUnknown(Params& p) {
  p.Flag("active", false);
}

RgbaImage PaintUnknown(Params& p, int w, int h, const IconSet& icons) {
  const bool active = p.Flag("active", false);
  RgbaImage img(w, h);
  ParallelRows(h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) * RW / w, v = (y + 0.5f) * RH / h;
        // Sampling 1.2 times as densely makes the stones smaller than on a rubble wall. The seed
        // is fixed, so all unknown rooms show the same rock.
        const float t = WallTone(Wall::Rubble, u * 1.2f, v * 1.2f, 9);
        const float du = (u - RW / 2) / 130.0f, dv = (v - RH / 2) / 90.0f;
        // Runs from 0.75 to 1.2 when active but from 0.45 to 0.65 when not, so even the edges of
        // an active room outshine the middle of an inactive one.
        const float light =
            (active ? 0.75f : 0.45f) + (active ? 0.45f : 0.2f) * std::exp(-(du * du + dv * dv) * 2.0f);
        Color c = Mul(active ? Color::Rgb8(86, 74, 64) : Color::Rgb8(58, 52, 50), t * light);
        c.a = 1;
        img.Set(x, y, c);
      }
    }
  });
  Canvas c(img, RW, RH);
  cairo_t* cr = c.cr;
  if (active) {
    Glow(cr, 125, 80, 90, Color::Rgb8(255, 200, 120, 60));
    const Color chalk = Color::Rgb8(236, 226, 200, 225);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    // The doorway is left open at the bottom: up the left side, over an arch of radius 30 that
    // peaks at y = 32, and down the right.
    cairo_move_to(cr, 95, 128);
    cairo_line_to(cr, 95, 62);
    cairo_arc(cr, 125, 62, 30, M_PI, 2 * M_PI);
    cairo_line_to(cr, 155, 128);
    Source(cr, chalk);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // the question mark
    cairo_new_path(cr);
    // Starts at the left, goes over the top and ends at the lower right; the curve then leads back
    // to the middle and down to 92, with the dot below at 104.
    cairo_arc(cr, 125, 66, 11, M_PI * 1.05, M_PI * 2.35);
    cairo_curve_to(cr, 125, 82, 125, 84, 125, 92);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_arc(cr, 125, 104, 2.8, 0, 2 * M_PI);
    cairo_fill(cr);
  } else {
    Icon(c, icons, "spider-web", 18, 18, 36, Color::Rgb8(120, 116, 112, 150), false, 0.0f);
    Icon(c, icons, "spider-web", 232, 18, 36, Color::Rgb8(120, 116, 112, 150), false, 0.0f, true);
  }
  Vignette(c, 0.7f);
  return c.Image();
}

// The room's own walls: a stone rim round the cell, with an inner shadow that sets the interior back.
RgbaImage PaintFrame(Params&, int w, int h, const IconSet&) {
  const float B = 7;
  RgbaImage img(w, h);
  ParallelRows(h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) * RW / w, v = (y + 0.5f) * RH / h;
        // Distance to the nearest of the four sides. It decides between rim and interior and also
        // serves as the stones' depth.
        const float d = std::min({u, RW - u, v, RH - v});
        if (d < B) {
          // stones along the rim: blocks run along whichever edge is nearest
          const bool horizontal = std::min(v, RH - v) < std::min(u, RW - u);
          // The row height is B + 1 while d stays below B, so there is one row of stones and no
          // half-block shift.
          BlockHit b = horizontal ? Blocks(u, d, 22, B + 1) : Blocks(v, d, 22, B + 1);
          const float tone = 0.8f + 0.3f * Hash01(b.bx, horizontal ? 1 : 2, 5) + (Fbm(u / 5, v / 5, 2) - 0.5f) * 0.3f;
          // Blocks sees no joint at the inner side, so B - d + 0.6 adds a faint one there; the 0.6
          // keeps it from getting as dark as the outer side.
          const float mortar = SmoothStep(0.2f, 0.9f, std::min(b.edge, B - d + 0.6f));
          // Dark in the outer 1.2 units and light in the inner 1.5, so the rim seems to rise
          // towards the room.
          float bevel = d < 1.2f ? 0.55f : (d > B - 1.5f ? 1.25f : 1.0f);
          Color c = Mul(Color::Rgb8(96, 84, 72), (0.35f + (tone - 0.35f) * mortar) * bevel);
          c.a = 1;
          img.Set(x, y, c);
        } else {
          // The shadow starts at alpha 0.55 beside the rim and is gone 12 units in, so from d = 19
          // on the room behind shows unchanged.
          const float k = 1.0f - SmoothStep(0.0f, 12.0f, d - B);
          img.Set(x, y, Color{0.02f, 0.015f, 0.01f, 0.55f * k});
        }
      }
    }
  });
  return img;
}

// White, opaque at the rim and a little less in the middle: drawn tinted black by the room's darkness.
RgbaImage PaintShade(Params&, int w, int h, const IconSet&) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float du = ((x + 0.5f) / w - 0.5f) * 2, dv = ((y + 0.5f) / h - 0.5f) * 2;
      // r is 0 in the middle and about 1.34 in the corners, so alpha goes from 0.78 to 1. The 0.8
      // makes the sides a little lighter than the top and bottom.
      const float r = std::sqrt(du * du * 0.8f + dv * dv);
      img.Set(x, y, Color{1, 1, 1, 0.78f + 0.22f * SmoothStep(0.3f, 1.2f, r)});
    }
  }
  return img;
}

// A chapel's blessing on a room: warm rays from above and a glow on the floor, transparent elsewhere.
RgbaImage PaintHolyLight(Params&, int w, int h, const IconSet&) {
  Canvas c(w, h, RW, RH);
  cairo_t* cr = c.cr;
  for (int i = 0; i < 5; ++i) {
    const double x = 70 + i * 27;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6, 0);
    cairo_line_to(cr, x + 6, 0);
    // Rays widen from 12 units to 40, and the 3 per ray leans each more to the right than the one
    // before, so they fan out.
    cairo_line_to(cr, x + 22 + i * 3, RH);
    cairo_line_to(cr, x - 18 + i * 3, RH);
    cairo_close_path(cr);
    FillFade(cr, 0, RH, Color{1, 0.93f, 0.65f, 0.38f}, Color{1, 0.93f, 0.65f, 0});
  }
  cairo_save(cr);
  cairo_translate(cr, 125, FLOOR + 20);
  // Turns the round glow into a pool on the floor, 110 units to each side but 33 up and down.
  // Restored before the next glow, which is to stay round.
  cairo_scale(cr, 1, 0.3);
  Glow(cr, 0, 0, 110, Color{1, 0.9f, 0.6f, 0.5f});
  cairo_restore(cr);
  Glow(c.cr, 125, 10, 60, Color{1, 0.95f, 0.75f, 0.4f});
  return c.Image();
}

// Passages between rooms. Horizontal ones (48 × 150) stand on the shared wall with their doorway at floor
// level; vertical ones (80 × 56) sit on the shared floor. One-way arrows point the way a passage leads.
void CheckPassage(Params& p) {
  p.Choice("kind", "door", {"door", "ladder", "drop", "climb", "block", "lock"});
  p.Choice("arrow", "none", {"none", "left", "right", "up", "down"});
}

namespace {
void Arrow(cairo_t* cr, double cx, double cy, double size, const std::string& dir) {
  // Angles grow clockwise with y down, so down is +π/2. Any other string also points down, so
  // callers must sort out "none" first.
  const double a = dir == "left" ? M_PI : dir == "right" ? 0 : dir == "up" ? -M_PI / 2 : M_PI / 2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, a);
  cairo_new_path(cr);
  cairo_move_to(cr, size * 0.6, 0);
  cairo_line_to(cr, -size * 0.3, -size * 0.5);
  cairo_line_to(cr, -size * 0.1, 0);
  cairo_line_to(cr, -size * 0.3, size * 0.5);
  cairo_close_path(cr);
  // Cairo keeps the path in device space, so it stays turned after the restore, while the inking
  // works in unrotated coordinates.
  cairo_restore(cr);
  Ink(cr, Color::Rgb8(240, 200, 110), 1.2f);
}
}  // namespace

RgbaImage PaintPassage(Params& p, int w, int h, const IconSet& icons) {
  const std::string kind = p.Choice("kind", "door", {"door", "ladder", "drop", "climb", "block", "lock"});
  const std::string arrow = p.Choice("arrow", "none", {"none", "left", "right", "up", "down"});
  const bool horizontal = kind == "door";
  // The picture's own units follow the kind: 48 × 150 for a door, 44 × 44 for a block or lock, 80
  // × 56 for the rest. w and h should have the same proportions, or the drawing is stretched.
  const float U = horizontal ? 48 : (kind == "block" || kind == "lock" ? 44 : 80);
  const float V = horizontal ? 150 : (kind == "block" || kind == "lock" ? 44 : 56);
  Canvas c(w, h, U, V);
  cairo_t* cr = c.cr;
  const Color stone = Color::Rgb8(112, 98, 84);
  if (kind == "door") {
    // an arched opening through both walls, dark inside, lit stones around it
    const double top = 52, bottom = 118, hw = 15;
    cairo_new_path(cr);
    cairo_move_to(cr, 24 - hw - 5, bottom + 4);
    cairo_line_to(cr, 24 - hw - 5, top + hw);
    cairo_arc(cr, 24, top + hw, hw + 5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 24 + hw + 5, bottom + 4);
    cairo_close_path(cr);
    // The stone is a full arch, 5 units larger than the opening. The dark opening is painted over
    // it, which leaves the surround.
    Ink(cr, stone, 1.0f);
    cairo_new_path(cr);
    cairo_move_to(cr, 24 - hw, bottom);
    cairo_line_to(cr, 24 - hw, top + hw);
    cairo_arc(cr, 24, top + hw, hw, M_PI, 2 * M_PI);
    cairo_line_to(cr, 24 + hw, bottom);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.03, 0.02, 0.02, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.11, 0.08, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // voussoirs
    for (int i = 0; i <= 6; ++i) {
      const double a = M_PI + i * M_PI / 6;
      // Seven joints, 30° apart, each a separate line from the opening's curve to the stone's
      // outer curve.
      cairo_move_to(cr, 24 + std::cos(a) * hw, top + hw + std::sin(a) * hw);
      cairo_line_to(cr, 24 + std::cos(a) * (hw + 5), top + hw + std::sin(a) * (hw + 5));
    }
    Source(cr, Color::Rgb8(30, 22, 16));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // threshold
    cairo_rectangle(cr, 24 - hw - 6, bottom, 2 * hw + 12, 5);
    // The step spans 118 to 123 and covers the feet of the surround, which end at 122.
    Ink(cr, stone.Shade(-0.1f), 0.8f);
    if (arrow != "none") Arrow(cr, 24, top + 30, 16, arrow);
  } else if (kind == "ladder" || kind == "drop" || kind == "climb") {
    // a hole through the floor between two rooms
    Ellipse(cr, 40, 28, 30, 14);
    Ink(cr, stone, 1.2f);
    Ellipse(cr, 40, 28, 24, 10);
    cairo_pattern_t* g = cairo_pattern_create_radial(40, 30, 2, 40, 28, 24);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.01, 0.01, 0.01, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.12, 0.09, 0.07, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (kind == "ladder") {
      const Color wood = Color::Rgb8(150, 104, 60);
      cairo_rectangle(cr, 29, 0, 4, 56);
      Ink(cr, wood, 0.8f);
      cairo_rectangle(cr, 47, 0, 4, 56);
      Ink(cr, wood, 0.8f);
      for (int i = 0; i < 5; ++i) {
        // Rungs run from the middle of one rail to the middle of the other and are drawn last, so
        // they lie on top without gaps.
        cairo_rectangle(cr, 31, 4 + i * 11, 18, 3);
        Ink(cr, wood.Shade(0.05f), 0.7f);
      }
    } else if (kind == "climb") {
      // a knotted rope hanging from the upper room
      cairo_move_to(cr, 40, 0);
      cairo_curve_to(cr, 43, 18, 37, 36, 40, 54);
      Source(cr, Color::Rgb8(20, 13, 10));
      cairo_set_line_width(cr, 4.2);
      // The same path is stroked twice: 4.2 wide in dark, then 2.4 in rope colour, which leaves an
      // outline of 0.9 on each side.
      cairo_stroke_preserve(cr);
      Source(cr, Color::Rgb8(190, 160, 100));
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
    }
    // A drop has nothing in its hole, so its arrow sits in the middle; ladder and rope push it
    // aside to 62.
    if (arrow != "none") Arrow(cr, kind == "drop" ? 40 : 62, 28, 18, arrow);
  } else if (kind == "block") {
    Icon(c, icons, "stone-pile", 22, 24, 40, Color::Rgb8(120, 106, 92), true, 1.2f);
  } else {
    // a locked grate: iron bars and a padlock
    RoundRect(cr, 3, 3, 38, 38, 4);
    // Built from back to front: dark plate, four uprights from x = 8 to 38, crossbar, and the
    // padlock over them all.
    Ink(cr, Color::Rgb8(40, 34, 30), 1.2f);
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, 8 + i * 9, 4, 3, 36);
      Ink(cr, Color::Rgb8(110, 104, 100), 0.6f);
    }
    cairo_rectangle(cr, 4, 12, 36, 3);
    Ink(cr, Color::Rgb8(110, 104, 100), 0.6f);
    Icon(c, icons, "padlock", 22, 26, 22, Color::Rgb8(220, 180, 90), true, 1.0f);
  }
  return c.Image();
}

}  // namespace cryptmoor::platform::paint
