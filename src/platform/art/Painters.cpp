/*
 * Maps a painter's name to its parameter check, its paint function and its raster limit, and sends
 * both validation and painting through that one table. Each path wraps the look's parameters in a
 * Params: checking hands it a failure callback, painting hands it none and so falls back to
 * defaults silently. Between calls only the table and the list of its names are kept.
 */
#include "platform/art/Painters.h"

#include "platform/art/RoomPainters.h"

#include <map>

namespace cryptmoor::platform {

namespace {
using paint::Params;
struct Entry {
  void (*check)(Params&);
  RgbaImage (*paint)(Params&, int, int, const IconSet&);
  int maxRaster;
};
// Reads nothing, so for painters that use it Finish reports whatever members the look carries.
void NoParams(Params&) {}

const std::map<std::string, Entry>& Table() {
  // Rooms fill the screen in a battle (about 1500 px wide at 1600 × 900): they are made at most 1024 px
  // wide and scaled from there, which their soft stone survives and the atlas can afford.
  static const std::map<std::string, Entry> table{
      {"room", {&paint::CheckRoom, &paint::PaintRoom, 1024}},
      {"unknown", {&paint::CheckUnknown, &paint::PaintUnknown, 1024}},
      {"frame", {&NoParams, &paint::PaintFrame, 1024}},
      {"shade", {&NoParams, &paint::PaintShade, 256}},
      {"holylight", {&NoParams, &paint::PaintHolyLight, 512}},
      {"rock", {&paint::CheckRock, &paint::PaintRock, 512}},
      {"passage", {&paint::CheckPassage, &paint::PaintPassage, 512}},
      {"doll", {&paint::CheckDoll, &paint::PaintDoll, 384}},
      {"portrait", {&paint::CheckPortrait, &paint::PaintPortrait, 256}},
      {"sector", {&NoParams, &paint::PaintSector, 512}},
      {"pointer", {&NoParams, &paint::PaintPointer, 256}},
      {"strip", {&NoParams, &paint::PaintStrip, 1024}},
  };
  return table;
}
}  // namespace

const std::vector<std::string>& Painters::Names() {
  // Built once from the map's keys, so the names come out sorted, "doll" first.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (auto& [name, entry] : Table()) out.push_back(name);
    return out;
  }();
  return names;
}

bool Painters::Has(const std::string& paint) {
  return Table().count(paint) != 0;
}

void Painters::Check(const SpriteLook& look, const std::string& path, const Fail& fail) {
  auto it = Table().find(look.paint);
  if (it == Table().end()) {
    std::string list;
    for (auto& n : Names()) list += (list.empty() ? "" : ", ") + n;
    fail(path + "/paint", "unknown painter \"" + look.paint + "\" (one of " + list + ")");
    return;
  }
  Params p(look.params, path, &fail);
  p.units = look.size;
  // The check must read each member it accepts before Finish runs, because Finish reports those
  // left unread.
  it->second.check(p);
  p.Finish();
}

RgbaImage Painters::Paint(const SpriteLook& look, int w, int h, const IconSet& icons, const SpriteCatalog* catalog) {
  auto it = Table().find(look.paint);
  // An unknown name or an empty size yields a default-constructed image, not an error. The size is
  // not held against maxRaster here; a caller that wants the limit applies it beforehand.
  if (it == Table().end() || w <= 0 || h <= 0) return {};
  Params p(look.params, "", nullptr);
  p.units = look.size;
  p.catalog = catalog;
  return it->second.paint(p, w, h, icons);
}

int Painters::MaxRaster(const std::string& paint) {
  auto it = Table().find(paint);
  return it == Table().end() ? 512 : it->second.maxRaster;
}

}  // namespace cryptmoor::platform
