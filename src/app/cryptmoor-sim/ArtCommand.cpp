// cryptmoor-sim art sheet: every sprite id on one contact sheet, grouped by kind with the id under each
// picture, drawn by the game's own art library; the characters are also shown assembled, and a few rooms
// are furnished the way the level screen places things, so a style problem shows before it reaches a floor.
#include <cairo.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>

#include "SimCommand.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/IconSet.h"
#include "platform/art/PaintKit.h"

namespace cryptmoor::sim {

namespace {
using platform::ArtLibrary;
using platform::Color;
using platform::RgbaImage;
using platform::SpriteLook;

// Pixels per reference unit on the sheet for each kind; kinds not listed show their longer side at 96 px.
float SheetScale(const std::string& group) {
  // A result of 0 means "fit to 96 px" and is returned both for the kinds listed with 0 and for
  // unknown ones. MakeSheet works out the actual factor from the picture's size.
  static const std::map<std::string, float> scale{
      {"rooms", 1.5f},   {"background", 0.75f}, {"connections", 1.5f}, {"items", 2.5f},   {"heroes", 3.0f},
      {"enemies", 3.0f}, {"shopkeeper", 3.0f},  {"armor", 3.0f},       {"weapons", 2.5f}, {"roulette", 0},
      {"ui", 0}};
  auto it = scale.find(group);
  return it == scale.end() ? 0 : it->second;
}

// Drawing helpers that share one cairo context and one art library; the struct owns neither, so
// both must outlive it. Cairo's y grows downwards while placements are in units with y growing
// upwards, and Placed converts between the two.
struct Sheet {
  cairo_t* cr;
  ArtLibrary& art;
  std::map<std::string, Color> tints;  // statuses and skills are drawn tinted with their content colour

  // Stretches the picture to exactly w by h, with (x, y) as the top left corner. An id that is
  // unknown or renders to nothing becomes a solid magenta box, so the gap is visible on the sheet
  // and the rest is still drawn.
  void Picture(const std::string& id, double x, double y, double w, double h, bool flip = false) {
    const SpriteLook* look = art.Catalog().Find(id);
    RgbaImage img;
    if (look) img = art.Render(*look, float(std::max(w, h)));
    if (img.Empty()) {
      cairo_rectangle(cr, x, y, w, h);
      cairo_set_source_rgb(cr, 0.9, 0.24, 0.78);
      cairo_fill(cr);
      return;
    }
    // Each colour byte is multiplied by the tint and the fourth byte, alpha, is left alone, so the
    // outline stays as it was. A byte of 200 under a factor of 0.5 becomes 100.
    if (auto t = tints.find(id); t != tints.end()) {
      for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = uint8_t(img.pixels[i] * t->second.r);
        img.pixels[i + 1] = uint8_t(img.pixels[i + 1] * t->second.g);
        img.pixels[i + 2] = uint8_t(img.pixels[i + 2] * t->second.b);
      }
    }
    platform::paint::Canvas c(img, float(img.width), float(img.height));
    cairo_save(cr);
    // To mirror, the origin moves to the right edge and the x scale turns negative. With x 100, w
    // 50 and an image 25 px wide, the origin is 150 and the scale -2, so the last column ends at
    // 100.
    cairo_translate(cr, flip ? x + w : x, y);
    cairo_scale(cr, (flip ? -w : w) / img.width, h / img.height);
    cairo_set_source_surface(cr, cairo_get_target(c.cr), 0, 0);
    // The filter belongs to the source pattern that the line above has just installed, so setting
    // it any earlier would affect a different pattern.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  // A part laid out as the drawing code places it: its pivot on its anchor, `k` pixels per unit, the
  // owner's origin at (ox, oy).
  void Placed(const std::string& id, double ox, double oy, double k, platform::Vec2 anchorOffset = {0, 0}) {
    // Turns pivot and anchor into the top left corner. With size 20x10, pivot (0.5, 0) and anchor
    // (0, 5), left is -10 and top is 15; at k 4 and origin (100, 200) the picture starts at (60,
    // 140) and measures 80x40.
    const auto p = art.PlacementOf(id);
    const double left = p.anchor.x + anchorOffset.x - p.pivot.x * p.size.x;
    const double top = p.anchor.y + anchorOffset.y + (1 - p.pivot.y) * p.size.y;
    Picture(id, ox + left * k, oy - top * k, p.size.x * k, p.size.y * k);
  }

  // The position is the left end of the text's baseline, not its top, so callers add an offset to
  // move below a picture or heading.
  void Text(const std::string& s, double x, double y, double size, Color c) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
  }

  // Later parts cover earlier ones, so the hands come last and lie over the weapon's grip. The
  // prefix carries its own separator, as in "heroes/monk_" or "shopkeeper/", and an empty weapon
  // is left out.
  void Figure(const std::string& prefix, double ox, double oy, double k, const std::string& weapon) {
    Placed(prefix + "legs", ox, oy, k);
    Placed(prefix + "body", ox, oy, k);
    Placed(prefix + "head", ox, oy, k);
    if (!weapon.empty()) Placed(weapon, ox, oy, k);
    Placed(prefix + "hands", ox, oy, k);
  }
};

// Collects the colour for each picture id. When an id occurs more than once the last one read
// wins, so an entry in skills.json replaces one from statuses.json.
std::map<std::string, Color> ContentTints(const std::filesystem::path& dir) {
  std::map<std::string, Color> tints;
  for (const char* file : {"statuses.json", "skills.json"}) {
    std::ifstream in(dir / file);
    // With exceptions turned off, a missing or malformed file gives a discarded value. Its
    // pictures are then drawn untinted and the sheet is still made.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) continue;
    for (const char* list : {"statuses", "skills"}) {
      if (!j.contains(list)) continue;
      for (const auto& e : j[list]) {
        if (e.contains("pic") && e.contains("picColor"))
          tints[e["pic"].get<std::string>()] = Color::FromHex(e["picColor"].get<std::string>());
      }
    }
  }
  return tints;
}

// Works in two passes, because a cairo image surface needs its height up front: the first wraps
// the cells into rows and adds up heights, the second draws them. Both must use the same widths,
// padding and wrap test, or the pictures run past the space reserved for them.
int MakeSheet(const std::string& contentDir, const std::string& out, const std::string& only) {
  platform::TextureAtlas atlas(256);
  ArtLibrary art(atlas);
  std::vector<std::string> errors;
  // A failed load is printed but does not stop the command; the sheet is drawn from whatever the
  // catalogue holds. Missing icons are treated the same way.
  if (!art.LoadCatalog(std::filesystem::path(contentDir) / "art" / "sprites.json", &errors)) {
    for (auto& e : errors) std::cerr << e << "\n";
  }
  if (!art.LoadIcons(platform::IconSet::DefaultDirectory()))
    std::cerr << "note: icons not installed at " << platform::IconSet::DefaultDirectory().string() << "\n";

  const int W = 2400;
  struct Cell {
    std::string id;
    double w, h;
  };
  struct Section {
    std::string title;
    std::vector<Cell> cells;
    double height = 0;
  };
  std::vector<Section> sections;
  for (const std::string& group : art.Catalog().GroupOrder()) {
    // Commas are put around both strings so that only whole names match: "items" is found in
    // ",rooms,items," but "item" is not. Spaces are not trimmed, so the list has to be written
    // without them.
    if (!only.empty() && ("," + only + ",").find("," + group + ",") == std::string::npos) continue;
    Section s{group, {}, 0};
    for (const std::string& id : art.Catalog().Group(group)) {
      const auto p = art.PlacementOf(id);
      const float k = SheetScale(group);
      const double longSide = std::max(p.size.x, p.size.y);
      // A 20x40 picture in a group with factor 3 becomes 60x120. In a group with factor 0 the
      // longer side is fitted instead: 96 / 40 is 2.4, which gives 48x96. The cap of 600 px is
      // applied to each side separately.
      const double scale = k > 0 ? k : 96.0 / longSide;
      s.cells.push_back({id, std::min(p.size.x * scale, 600.0), std::min(p.size.y * scale, 600.0)});
    }
    sections.push_back(std::move(s));
  }
  // Lay the cells out in rows to know the height.
  const double pad = 14, label = 18, head = 40;
  double total = 20;
  for (auto& s : sections) {
    double x = pad, rowH = 0, h = head;
    for (auto& c : s.cells) {
      const double cw = std::max(c.w, 120.0);
      // A cell is at least 120 px wide to leave room for its id. Such cells advance by 134 px from
      // 14, so 17 fit before the limit of 2386. The finished row adds its tallest picture, the
      // label and the padding.
      if (x + cw > W - pad) h += rowH + label + pad, x = pad, rowH = 0;
      x += cw + pad;
      rowH = std::max(rowH, c.h);
    }
    // The last row never reaches the wrap branch, so its height is added here. A group without
    // cells still takes 72 px: heading, label and padding.
    s.height = h + rowH + label + pad;
    total += s.height;
  }
  // "figures" and "scenes" are not catalogue groups but names for the two assembled parts below,
  // so they are tested separately from the group loop.
  const bool figures = only.empty() || ("," + only + ",").find(",figures,") != std::string::npos;
  // Room for two rows of figures, 990 px in all. The list below has 27 entries at 14 per row; a
  // 29th would need a third row and a larger value here.
  const double figureH = figures ? 2 * 440 + 110 : 0;
  const bool scenes = only.empty() || ("," + only + ",").find(",scenes,") != std::string::npos;
  const double sceneH = scenes ? 470 * 2 + 60 : 0;
  const int H = int(total + figureH + sceneH + 20);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.085, 0.066, 0.058);
  cairo_paint(cr);
  Sheet sheet{cr, art, ContentTints(contentDir)};
  const Color ink = Color::Rgb8(232, 220, 196), dim = Color::Rgb8(160, 146, 128), gold = Color::Rgb8(236, 190, 100);
  double y = 20;
  for (auto& s : sections) {
    sheet.Text(s.title + "  (" + std::to_string(s.cells.size()) + ")", pad, y + 26, 24, gold);
    double x = pad, rowY = y + head, rowH = 0;
    std::vector<std::pair<Cell, std::pair<double, double>>> row;
    // Draws the buffered row. Pictures are aligned at the bottom, which needs the height of the
    // tallest one, and that is known only once the row is complete. It reads rowY and rowH by
    // reference, so it must be called before they move on to the next row.
    auto flush = [&] {
      for (auto& [c, at] : row) {
        const double cw = std::max(c.w, 120.0);
        cairo_rectangle(cr, at.first - 2, rowY - 2, cw + 4, rowH + 4);
        cairo_set_source_rgb(cr, 0.12, 0.095, 0.08);
        cairo_fill(cr);
        // Centred across the cell and standing on the row's bottom edge: a 48x60 picture in a 120
        // px cell and a 96 px row is shifted 36 px right and 36 px down.
        sheet.Picture(c.id, at.first + (cw - c.w) / 2, rowY + (rowH - c.h), c.w, c.h);
        sheet.Text(c.id, at.first, rowY + rowH + 14, 11, ink);
      }
      row.clear();
    };
    for (auto& c : s.cells) {
      const double cw = std::max(c.w, 120.0);
      if (x + cw > W - pad) {
        flush();
        rowY += rowH + label + pad, x = pad, rowH = 0;
      }
      row.push_back({c, {x, 0}});
      x += cw + pad;
      rowH = std::max(rowH, c.h);
    }
    // The last row is still in the buffer when the loop ends.
    flush();
    y += s.height;
  }
  if (figures) {
    sheet.Text("figures, assembled (4 px per unit; a battle is 6)", pad, y + 26, 24, gold);
    // Each pair is a part prefix and the weapon to hold; an empty weapon means bare hands.
    const std::vector<std::pair<std::string, std::string>> who{{"heroes/warrior_", "weapons/shortsword"},
                                                               {"heroes/monk_", ""},
                                                               {"heroes/catgirl_", "weapons/trainingsword_small"},
                                                               {"heroes/entrepreneur_", "weapons/dagger"},
                                                               {"heroes/fatty_", "weapons/mace"},
                                                               {"heroes/goth_", "weapons/bonereaver"},
                                                               {"shopkeeper/", ""},
                                                               {"armor/leather_", "weapons/axe"},
                                                               {"armor/chain_", "weapons/spear"},
                                                               {"armor/padded_", ""},
                                                               {"armor/plate_", "weapons/warhammer"},
                                                               {"armor/cloak_", "weapons/dagger"},
                                                               {"enemies/rat_", ""},
                                                               {"enemies/bat_", ""},
                                                               {"enemies/spider_", ""},
                                                               {"enemies/goblin_", ""},
                                                               {"enemies/bandit_", ""},
                                                               {"enemies/skeleton_", ""},
                                                               {"enemies/zombie_", ""},
                                                               {"enemies/ghoul_", ""},
                                                               {"enemies/cultist_", ""},
                                                               {"enemies/wraith_", ""},
                                                               {"enemies/ogre_", ""},
                                                               {"enemies/golem_", ""},
                                                               {"enemies/demon_", ""},
                                                               {"enemies/lich_", ""},
                                                               {"enemies/warden_", ""}};
    const double k = 4;
    for (size_t i = 0; i < who.size(); ++i) {
      // (ox, oy) is the figure's origin. Entry 15 falls in column 1 of the second row, so ox is
      // 245 and oy is y + 960, which leaves 30 px of the reserved height for the name.
      const double ox = 80 + (i % 14) * 165, oy = y + 80 + (i / 14 + 1) * 440;
      std::string prefix = who[i].first;
      // armour is worn over a hero: the warrior's arms with the set's head, body and legs
      if (prefix.rfind("armor/", 0) == 0) {
        sheet.Placed(prefix + "legs", ox, oy, k);
        sheet.Placed(prefix + "body", ox, oy, k);
        sheet.Placed(prefix + "head", ox, oy, k);
        if (!who[i].second.empty()) sheet.Placed(who[i].second, ox, oy, k);
        sheet.Placed("heroes/warrior_hands", ox, oy, k);
      } else {
        sheet.Figure(prefix, ox, oy, k, who[i].second);
      }
      // Drops the trailing separator for the caption, so "heroes/monk_" is shown as "heroes/monk".
      std::string name = prefix.substr(0, prefix.size() - 1);
      sheet.Text(name, ox - 60, oy + 22, 12, dim);
    }
    y += figureH;
  }
  if (scenes) {
    sheet.Text("rooms as the level screen lays them out (3 px per unit, the normal zoom at 900 px)", pad, y + 26, 24,
               gold);
    // Item positions are in units from the middle of the room with y upwards, and who is a prefix
    // for Figure.
    struct Scene {
      std::string room, who;
      std::vector<std::pair<std::string, platform::Vec2>> items;
      bool dark = false;
    };
    const std::vector<Scene> rooms{
        {"rooms/chapel",
         "heroes/warrior_",
         {{"items/altar", {0, -45}}, {"items/candles", {-40, 35}}, {"items/torch", {80, 10}}}},
        {"rooms/prison_2",
         "enemies/skeleton_",
         {{"items/chains", {-80, 10}},
          {"items/bones", {80, -45}},
          {"items/cobweb", {40, 35}},
          {"items/lever_down", {0, 10}}},
         true},
        {"rooms/kitchen",
         "enemies/goblin_",
         {{"items/cauldron", {-80, -45}}, {"items/bread", {40, 35}}, {"items/cupboard", {0, 10}}}},
        {"rooms/library_2",
         "heroes/goth_",
         {{"items/bookshelf", {80, 10}}, {"items/lectern", {0, -45}}, {"items/candle", {-40, 35}}}},
        {"rooms/treasury",
         "enemies/rat_",
         {{"items/chest", {80, -45}}, {"items/chest_open", {-80, -45}}, {"items/banner", {-80, 10}}}},
        {"rooms/shop", "shopkeeper/", {{"items/counter", {0, 0}}, {"items/torch", {-80, 10}}}},
    };
    const double k = 3;
    for (size_t i = 0; i < rooms.size(); ++i) {
      // The centre of a 750x450 room, which is 250x150 units at 3 px each. Columns are 790 px
      // apart and rows 470. Room 4 is in column 1 of the second row, so its centre is (1185, y +
      // 755).
      const double cx = 20 + 375 + (i % 3) * 790, cy = y + 60 + 225 + (i / 3) * 470;
      sheet.Picture(rooms[i].room, cx - 375, cy - 225, 750, 450);
      for (auto& [item, at] : rooms[i].items) {
        const auto p = art.PlacementOf(item);
        // Items are centred on their position and their pivot is ignored, which is why Placed is
        // not used. An item at (0, -45) has its centre 135 px below the middle of the room.
        sheet.Picture(item, cx + (at.x - p.size.x / 2) * k, cy - (at.y + p.size.y / 2) * k, p.size.x * k,
                      p.size.y * k);
      }
      // the character on the right-hand holder, facing left towards the middle
      sheet.Figure(rooms[i].who, cx + 60 * k, cy + 40 * k, k,
                   rooms[i].who == "heroes/warrior_" ? "weapons/shortsword" : "");
      if (rooms[i].dark) {
        const auto p = art.PlacementOf("rooms/shade");
        (void)p;
        // Black at about 24 percent over the room, the items and the character. The frame is drawn
        // afterwards and so keeps its full brightness.
        cairo_rectangle(cr, cx - 375, cy - 225, 750, 450);
        cairo_set_source_rgba(cr, 0, 0, 0, 60 / 255.0);
        cairo_fill(cr);
      }
      sheet.Picture("rooms/frame", cx - 375, cy - 225, 750, 450);
      sheet.Text(rooms[i].room + " + " + rooms[i].who, cx - 370, cy + 244, 12, dim);
    }
    // passages between the first two rooms of each row
    sheet.Picture("connections/twoway_horizontal", 20 + 750 + 20 - 72 + 0, y + 60, 144, 450);
    // Joins the second and third rooms of the top row: the gap between them runs from 1560 to
    // 1600, and a 144 px wide picture starting at 1508 is centred on 1580.
    sheet.Picture("connections/oneway_right", 20 + 750 + 790 + 20 - 72, y + 60, 144, 450);
    y += sceneH;
  }
  cairo_destroy(cr);
  // Cairo records failures in the surface instead of throwing, so a surface that could not be
  // created is also reported by this status. The context can be destroyed first because the
  // surface has its own reference.
  const cairo_status_t status = cairo_surface_write_to_png(surface, out.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::cerr << "cannot write " << out << ": " << cairo_status_to_string(status) << "\n";
    return 1;
  }
  std::cout << "wrote " << out << " (" << W << "x" << H << ")\n";
  return 0;
}

// The static object hands this function over at start-up. The subcommand only groups others, so
// "art" on its own is refused as a usage error.
Registrar reg("art", [](CLI::App& root, CommonOptions& common) {
  auto* sub = root.add_subcommand("art", "Pictures: the contact sheet of every sprite id");
  sub->require_subcommand(1);
  auto* sheet = sub->add_subcommand("sheet", "Draw every sprite id, grouped by kind, into one PNG");
  AddCommonOptions(*sheet, common);
  // Static because CLI11 keeps references to these strings and fills them during parsing, after
  // this function has returned.
  static std::string out = "sheet.png", only;
  sheet->add_option("--out", out, "PNG file to write")->required();
  sheet->add_option("--only", only,
                    "groups to draw, comma-separated (\"rooms\", \"items\", …, \"figures\", \"scenes\")");
  sheet->callback([&common]() { ExitCode() = MakeSheet(ResolveContentDir(common), out, only); });
});

}  // namespace

}  // namespace cryptmoor::sim
