#pragma once
// Painters of the dungeon itself and of the characters (RoomPainters.cpp, DollPainters.cpp); Painters.cpp
// registers them by name.
#include "platform/art/PaintKit.h"

namespace cryptmoor::platform::paint {

void CheckRoom(Params& p);
RgbaImage PaintRoom(Params& p, int w, int h, const IconSet& icons);
void CheckRock(Params& p);
RgbaImage PaintRock(Params& p, int w, int h, const IconSet& icons);
void CheckUnknown(Params& p);
RgbaImage PaintUnknown(Params& p, int w, int h, const IconSet& icons);
RgbaImage PaintFrame(Params& p, int w, int h, const IconSet& icons);
RgbaImage PaintShade(Params& p, int w, int h, const IconSet& icons);
RgbaImage PaintHolyLight(Params& p, int w, int h, const IconSet& icons);
void CheckPassage(Params& p);
RgbaImage PaintPassage(Params& p, int w, int h, const IconSet& icons);

void CheckDoll(Params& p);
RgbaImage PaintDoll(Params& p, int w, int h, const IconSet& icons);
// A round portrait: a doll's head on a coloured disc.
void CheckPortrait(Params& p);
RgbaImage PaintPortrait(Params& p, int w, int h, const IconSet& icons);
RgbaImage PaintSector(Params& p, int w, int h, const IconSet& icons);
RgbaImage PaintPointer(Params& p, int w, int h, const IconSet& icons);
RgbaImage PaintStrip(Params& p, int w, int h, const IconSet& icons);

}  // namespace cryptmoor::platform::paint
