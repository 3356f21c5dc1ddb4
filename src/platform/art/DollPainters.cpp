// The characters' paper-doll parts. Every humanoid shares one rig so that armour made for one fits all
// (units, y up from the feet, facing left): legs 34 × 30 hanging from the hips at (0, 27); body 40 × 36
// standing on the hips at (0, 26); head 36 × 36 on the neck at (0, 58); the front arm 16 × 28 from the
// shoulder at (−8, 54), its fist 23 units below the shoulder where the weapon's grip goes. Beasts keep the
// four parts but set their own anchors (sprites.json). Drawn here in each part's own box, y down.
#include "platform/art/PaintKit.h"
#include "platform/art/RoomPainters.h"

#include <cmath>

namespace cryptmoor::platform::paint {

namespace {
// The outline colour and width shared by all four parts. LINE is in the part's own units, not
// pixels, so outlines thicken with the picture: a 36-unit head drawn at 72 pixels gets an outline
// of about 2.2 pixels.
const Color INK = Color::Rgb8(20, 13, 10);
constexpr float LINE = 1.1f;

// One look's settings, filled by ReadDoll for any part. A part uses just some of them (Hands looks
// at hands, skin, main and belt), but the whole set is read each time, so the four parts of a
// character can carry the same parameters.
struct Doll {
  std::string part, shape, hat, hair, body, legs, hands;
  Color skin, hairColor, eyes, main, trim, belt, boots, metal;
  bool beard = false;
};

// The single place where parameter names, fallbacks and allowed values are listed; CheckDoll and
// PaintDoll both go through it. The painters compare these strings directly, so a new choice needs
// an entry here and a branch in its painter. Without the branch it takes the last else: an
// unhandled body is drawn as a tunic, unhandled hair as a bun.
Doll ReadDoll(Params& p) {
  Doll d;
  d.part = p.Choice("part", "head", {"head", "body", "legs", "hands"});
  d.shape = p.Choice("shape", "human",
                     {"human", "skull", "goblin", "ogre", "golem", "demon", "zombie", "ghoul", "wraith", "rat", "bat",
                      "spider", "cat"});
  d.hat = p.Choice("hat", "none",
                   {"none", "hood", "helmet", "coif", "cap", "plate", "crown", "tophat", "horns", "catears",
                    "bandana", "mask", "padded"});
  d.hair = p.Choice("hair", "none", {"none", "short", "long", "bun", "spiky", "mohawk"});
  d.body = p.Choice("body", "tunic",
                    {"tunic", "robe", "coat", "apron", "vest", "ribs", "rock", "fur", "leather", "chain", "padded",
                     "plate", "cloak", "rat", "bat", "spider", "fat", "wisp"});
  d.legs = p.Choice("legs", "trousers",
                    {"trousers", "robe", "bones", "rock", "fur", "leather", "chain", "padded", "plate", "cloak",
                     "rat", "bat", "spider", "wisp", "fat"});
  d.hands = p.Choice("hands", "fist", {"fist", "claw", "bone", "rock", "glove", "rat", "wing", "fang", "wisp"});
  d.skin = p.Col("skin", Color::Rgb8(226, 178, 140));
  d.hairColor = p.Col("hairColor", Color::Rgb8(90, 56, 32));
  d.eyes = p.Col("eyes", Color::Rgb8(30, 20, 16));
  d.main = p.Col("main", Color::Rgb8(120, 70, 50));
  d.trim = p.Col("trim", Color::Rgb8(200, 160, 90));
  d.belt = p.Col("belt", Color::Rgb8(70, 44, 28));
  d.boots = p.Col("boots", Color::Rgb8(70, 48, 34));
  d.metal = p.Col("metal", Color::Rgb8(160, 164, 172));
  d.beard = p.Flag("beard", false);
  return d;
}

// Expects an empty path: cairo_arc draws a line from the current point if there is one, which
// would spoil the disc. The fill clears the path again, so calls can follow one another.
void Dot(cairo_t* cr, double x, double y, double r, Color c) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  Source(cr, c);
  cairo_fill(cr);
}

// Eyes look left; a creature's eyes glow.
void Eyes(cairo_t* cr, double x, double y, double gap, double r, Color c, bool glow) {
  // The glow goes down before its dot so that the dot keeps a crisp edge. A gap of 0 puts both
  // passes on one spot, which is how the rat gets the single eye of a side view.
  for (int i = 0; i < 2; ++i) {
    const double ex = x + i * gap;
    if (glow) Glow(cr, ex, y, r * 3.5, c.WithAlpha(0.55f));
    Dot(cr, ex, y, r, c);
  }
}

// ---- heads (36 × 36, neck at (18, 33)) ---------------------------------------------------------------------

void HumanFace(cairo_t* cr, const Doll& d, double cx, double cy, double rx, double ry) {
  // ear, face, nose
  Ellipse(cr, cx + rx * 0.55, cy + 1, 2.6, 3.4);
  Ink(cr, d.skin.Shade(-0.05f), LINE);
  Ellipse(cr, cx, cy, rx, ry);
  Ink(cr, d.skin, LINE);
  // The nose is the one feature that breaks the face's outline: with the head's values its tip is
  // at x = 18 − 9.5 − 2.2 = 6.3, while the face ends at 8.5. This is what turns the round face to
  // the left.
  cairo_move_to(cr, cx - rx + 0.4, cy - 0.5);
  cairo_line_to(cr, cx - rx - 2.2, cy + 3.2);
  cairo_line_to(cr, cx - rx + 0.8, cy + 3.6);
  Ink(cr, d.skin.Shade(-0.04f), 0.8f);
  Eyes(cr, cx - rx * 0.62, cy - 1.2, 5.2, 1.25, d.eyes, false);
  // brows and mouth
  cairo_move_to(cr, cx - rx * 0.85, cy - 4.2);
  cairo_line_to(cr, cx - rx * 0.35, cy - 4.6);
  // The second brow is shifted by the same 5.2 that was given to Eyes as the gap, so each brow
  // sits over its eye. Change the two together. Both brows and the mouth are separate lines of one
  // path and share the stroke below.
  cairo_move_to(cr, cx - rx * 0.85 + 5.2, cy - 4.6);
  cairo_line_to(cr, cx - rx * 0.35 + 5.4, cy - 4.0);
  cairo_move_to(cr, cx - rx * 0.6, cy + 6.5);
  cairo_line_to(cr, cx - rx * 0.1, cy + 6.2);
  Source(cr, INK.WithAlpha(0.85f));
  cairo_set_line_width(cr, 0.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Adds the hair as one path, inked once at the end, so it has one colour and one outline. Head
// calls this after the face, so the hair covers the forehead, and before Hat, so that headgear
// covers the hair. For goblins, ogres and demons the radii arrive already scaled to the skull.
void Hair(cairo_t* cr, const Doll& d, double cx, double cy, double rx, double ry) {
  if (d.hair == "none") return;
  const Color c = d.hairColor;
  cairo_new_path(cr);
  if (d.hair == "short" || d.hair == "spiky" || d.hair == "mohawk") {
    // The shared cap for three styles: from the forehead over the top to the back of the head,
    // then back along the hairline, which leaves the face free. Spiky and mohawk only add points
    // to it.
    cairo_move_to(cr, cx - rx - 0.5, cy - 1);
    cairo_curve_to(cr, cx - rx, cy - ry - 3, cx + rx, cy - ry - 3, cx + rx + 0.8, cy + 2);
    cairo_line_to(cr, cx + rx - 2.5, cy + 3);
    cairo_curve_to(cr, cx + rx - 4, cy - ry * 0.4, cx - rx * 0.2, cy - ry * 0.55, cx - rx - 0.5, cy - 1);
    if (d.hair == "spiky" || d.hair == "mohawk") {
      const int n = d.hair == "mohawk" ? 3 : 5;
      for (int i = 0; i < n; ++i) {
        // Spreads the spikes evenly from −0.8 to +0.8 of the radius. With cx = 18 and rx = 9.5,
        // five spikes stand at 10.4, 14.2, 18, 21.8 and 25.6, and three at 10.4, 18 and 25.6. The
        // division needs n to be at least 2.
        const double x = cx - rx * 0.8 + i * rx * 1.6 / (n - 1);
        cairo_move_to(cr, x - 2.4, cy - ry + 2.5);
        cairo_line_to(cr, x + 0.5, cy - ry - 5);
        cairo_line_to(cr, x + 2.4, cy - ry + 2.5);
      }
    }
  } else if (d.hair == "long") {
    // This is only the front layer of long hair. For human, cat, zombie and ghoul heads, Head has
    // already put a darker block behind the face, and both layers end at y = 33.5 (cy + ry + 4).
    cairo_move_to(cr, cx - rx - 1, cy - 1);
    cairo_curve_to(cr, cx - rx - 1, cy - ry - 4, cx + rx + 2, cy - ry - 4, cx + rx + 2.5, cy + 2);
    cairo_line_to(cr, cx + rx + 3, cy + ry + 4);
    cairo_line_to(cr, cx + 1, cy + ry + 2);
    cairo_curve_to(cr, cx + 2, cy, cx - rx * 0.2, cy - ry * 0.6, cx - rx - 1, cy - 1);
  } else {  // bun
    Ellipse(cr, cx + rx * 0.5, cy - ry - 1.5, 4.5, 3.8);
    cairo_move_to(cr, cx - rx - 0.5, cy - 1);
    cairo_curve_to(cr, cx - rx, cy - ry - 3, cx + rx, cy - ry - 3, cx + rx + 0.8, cy + 2);
    cairo_curve_to(cr, cx + rx * 0.4, cy - ry * 0.5, cx - rx * 0.2, cy - ry * 0.55, cx - rx - 0.5, cy - 1);
  }
  Ink(cr, c, LINE);
}

// Draws the headgear over a finished head. Colours come from different settings: hood, padded and
// cap use main, coif, helmet and plate use metal, the crown and the face cloth use trim, cat ears
// follow the hair, and horns have a fixed colour.
void Hat(cairo_t* cr, const Doll& d, double cx, double cy, double rx, double ry) {
  const std::string& h = d.hat;
  if (h == "none") return;
  cairo_new_path(cr);
  if (h == "hood" || h == "coif" || h == "padded") {
    // a hood framing the face, open at the front (left)
    const Color c = h == "coif" ? d.metal : d.main;
    // The path runs up the outer edge from the front, over the back and down, then returns along
    // the inner edge. The face lies outside the closed shape and stays visible.
    cairo_move_to(cr, cx - rx + 1.5, cy + ry + 2);
    cairo_curve_to(cr, cx - rx - 3, cy - ry * 0.2, cx - rx * 0.6, cy - ry - 4.5, cx + 2, cy - ry - 4.5);
    cairo_curve_to(cr, cx + rx + 5, cy - ry - 3.5, cx + rx + 5.5, cy + ry * 0.4, cx + rx + 3, cy + ry + 4);
    cairo_line_to(cr, cx + 2, cy + ry + 3);
    cairo_curve_to(cr, cx + 3, cy + 2, cx + 1, cy - ry + 2.5, cx - rx * 0.5, cy - ry + 2.0);
    cairo_curve_to(cr, cx - rx * 0.9, cy - ry * 0.3, cx - rx * 0.9, cy + ry * 0.5, cx - rx + 1.5, cy + ry + 2);
    cairo_close_path(cr);
    Ink(cr, c, LINE);
    if (h == "coif") {
      // Fourteen half rings in rows of four, the last row holding two. Columns start at x = 16.1
      // and are 3.2 apart; rows start at y = 7.5 and are 4.2 apart, so the mail covers the back of
      // the hood and not the face.
      for (int i = 0; i < 14; ++i) {
        const double x = cx - rx * 0.2 + (i % 4) * 3.2, y = cy - ry - 1 + (i / 4) * 4.2;
        cairo_arc(cr, x, y, 0.9, 0, M_PI);
        // Drops the current point, so the next arc starts fresh. Without it cairo would join the
        // rings with straight lines, and the stroke would show them.
        cairo_new_sub_path(cr);
      }
      Source(cr, INK.WithAlpha(0.5f));
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    } else if (h == "padded") {
      cairo_move_to(cr, cx + 1, cy - ry - 3);
      cairo_line_to(cr, cx + rx + 2, cy + ry);
      cairo_move_to(cr, cx - rx * 0.4, cy - ry - 2);
      cairo_line_to(cr, cx + rx * 0.6, cy - ry * 0.5);
      Source(cr, INK.WithAlpha(0.45f));
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
    }
  } else if (h == "helmet" || h == "plate") {
    cairo_move_to(cr, cx - rx - 1.5, cy + (h == "plate" ? 1.5 : -1.5));
    cairo_curve_to(cr, cx - rx - 1, cy - ry - 4, cx + rx + 1, cy - ry - 4, cx + rx + 1.5,
                   cy + (h == "plate" ? 6 : -1));
    cairo_line_to(cr, cx + rx + 1.5, cy - 0.5);
    cairo_line_to(cr, cx - rx - 1.5, cy - 0.5);
    cairo_close_path(cr);
    Ink(cr, d.metal, LINE);
    // The brow band covers y = 16.4 to 19.2 and so hides the dome's straight lower edge at 18.5.
    // It must be drawn after the dome.
    cairo_rectangle(cr, cx - rx - 2.2, cy - 2.6, 2 * rx + 4.4, 2.8);
    Ink(cr, d.metal.Shade(-0.12f), 0.8f);
    if (h == "plate") {
      // a visor with a slit and the neck guard
      cairo_rectangle(cr, cx - rx - 1.2, cy - 0.2, rx * 1.2, 7);
      Ink(cr, d.metal.Shade(0.05f), 0.8f);
      // The slit is ink painted on the visor, not a hole: the eyes drawn earlier do not show
      // through it.
      cairo_rectangle(cr, cx - rx - 1.0, cy + 1.8, rx * 1.0, 1.2);
      Source(cr, INK);
      cairo_fill(cr);
      cairo_move_to(cr, cx, cy - ry - 3);
      cairo_line_to(cr, cx, cy - 3);
      Source(cr, d.metal.Shade(0.4f));
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
  } else if (h == "cap") {
    cairo_move_to(cr, cx - rx - 0.5, cy - 2);
    cairo_curve_to(cr, cx - rx, cy - ry - 3.5, cx + rx, cy - ry - 3.5, cx + rx + 0.5, cy - 1);
    cairo_close_path(cr);
    Ink(cr, d.main, LINE);
    cairo_rectangle(cr, cx - rx - 1.5, cy - 3, 2 * rx + 2.5, 2.2);
    Ink(cr, d.trim, 0.7f);
  } else if (h == "crown") {
    cairo_move_to(cr, cx - rx * 0.8, cy - ry + 2.5);
    // Even steps are points and odd ones notches: at cy = 19 and ry = 10.5 the points reach y = 3
    // and the notches y = 7, giving three points and two notches between x = 10.4 and 25.6.
    for (int i = 0; i < 5; ++i) {
      const double x = cx - rx * 0.8 + i * rx * 0.4;
      cairo_line_to(cr, x, cy - ry - (i % 2 ? 1.5 : 5.5));
    }
    cairo_line_to(cr, cx + rx * 0.8, cy - ry + 2.5);
    cairo_close_path(cr);
    Ink(cr, d.trim, LINE);
    Dot(cr, cx, cy - ry - 0.5, 1.1, Color::Rgb8(180, 40, 60));
  } else if (h == "tophat") {
    // worn low, so the crown stays inside the head's box
    const double brim = cy - ry + 2;
    // With the head's values the brim is at y = 10.5 and the crown starts at y = 1, just inside
    // the box. The brim is drawn last because it hides the crown's lower edge.
    cairo_rectangle(cr, cx - rx * 0.62, brim - 9.5, rx * 1.24, 9.5);
    Ink(cr, d.main, LINE);
    cairo_rectangle(cr, cx - rx * 0.62, brim - 3.2, rx * 1.24, 2.2);
    Ink(cr, d.trim, 0.6f);
    Ellipse(cr, cx, brim, rx + 2.5, 1.8);
    Ink(cr, d.main.Shade(-0.1f), LINE);
  } else if (h == "horns") {
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + s * rx * 0.45 - 2.2, cy - ry + 3);
      cairo_curve_to(cr, cx + s * rx * 0.6, cy - ry - 4, cx + s * (rx + 3), cy - ry - 6, cx + s * (rx + 4),
                     cy - ry - 9);
      cairo_curve_to(cr, cx + s * (rx + 0.5), cy - ry - 2, cx + s * rx * 0.6 + 2.4, cy - ry + 1,
                     cx + s * rx * 0.45 + 2.2, cy - ry + 3.5);
      cairo_close_path(cr);
      Ink(cr, Color::Rgb8(226, 212, 180), LINE);
    }
  } else if (h == "catears") {
    // The side s mirrors the lean of the tip, while the base keeps the same width on both sides.
    // Each ear is inked before its pink inside is filled, so it needs a path of its own.
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      const double x = cx + s * rx * 0.5;
      cairo_move_to(cr, x - 4, cy - ry + 3.5);
      cairo_line_to(cr, x + s * 1.5, cy - ry - 6.5);
      cairo_line_to(cr, x + 4, cy - ry + 2.5);
      cairo_close_path(cr);
      Ink(cr, d.hairColor, LINE);
      cairo_move_to(cr, x - 1.8, cy - ry + 2.2);
      cairo_line_to(cr, x + s * 1.2, cy - ry - 3.4);
      cairo_line_to(cr, x + 1.8, cy - ry + 1.8);
      Source(cr, Color::Rgb8(240, 160, 180));
      cairo_fill(cr);
    }
  } else if (h == "bandana" || h == "mask") {
    // The bandana is the mask plus a head wrap with a knot trailing behind. The wrap uses main and
    // the cloth below uses trim, so the mask alone ignores main.
    if (h == "bandana") {
      cairo_move_to(cr, cx - rx - 0.5, cy - 2);
      cairo_curve_to(cr, cx - rx, cy - ry - 3, cx + rx, cy - ry - 3, cx + rx + 0.5, cy - 1);
      cairo_line_to(cr, cx + rx + 5, cy + 3);
      cairo_line_to(cr, cx + rx + 1, cy + 1);
      cairo_close_path(cr);
      Ink(cr, d.main, LINE);
    }
    // a cloth over the mouth and nose
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx - 2.5, cy + 1.2);
    cairo_line_to(cr, cx + rx * 0.7, cy + 0.5);
    cairo_curve_to(cr, cx + rx * 0.6, cy + ry * 0.8, cx - rx * 0.3, cy + ry + 1, cx - rx - 1, cy + ry * 0.5);
    cairo_close_path(cr);
    Ink(cr, d.trim, LINE);
  }
}

// Paints from back to front: neck, face with its features, hair, then hat. Goblin-like heads take
// hair but no beard, skulls and golems take neither, and the wraith and the three beasts return
// before Hat, so hat settings have no effect on them.
void Head(cairo_t* cr, const Doll& d) {
  // These numbers place the skull between y = 8.5 and 29.5 in the 36-unit box. The 8.5 units above
  // it are the room that hats, ears and spikes have.
  const double cx = 18, cy = 19, rx = 9.5, ry = 10.5;
  const std::string& s = d.shape;
  // the neck, reaching into the body (beasts and wraiths have none)
  if (s != "rat" && s != "bat" && s != "spider" && s != "wraith") {
    // The neck runs from y = 25 to the box's lower edge at 36. It comes first so that the face
    // covers its upper end and only the part under the chin is seen.
    cairo_rectangle(cr, cx - 3.5, cy + 6, 7, 11);
    Ink(cr, s == "skull" ? Color::Rgb8(200, 190, 170) : d.skin.Shade(-0.12f), LINE);
  }
  if (s == "human" || s == "cat" || s == "zombie" || s == "ghoul") {
    if (d.hair == "long") {  // long hair falls behind the head
      cairo_rectangle(cr, cx + 1, cy - 2, rx + 2, ry + 6);
      Ink(cr, d.hairColor.Shade(-0.15f), LINE);
    }
    HumanFace(cr, d, cx, cy, rx, ry);
    if (s == "zombie" || s == "ghoul") {
      // sunken eyes, a torn mouth, stitches
      Eyes(cr, cx - rx * 0.62, cy - 1.2, 5.2, 1.4, d.eyes, true);
      cairo_move_to(cr, cx - rx * 0.7, cy + 5.5);
      // Makes the zigzag of the mouth: from (11.35, 24.5) the line goes to y = 26.6, 24.2, 26.6
      // and 24.2 in steps of 2.4 units.
      for (int i = 0; i < 4; ++i) cairo_line_to(cr, cx - rx * 0.7 + i * 2.4 + 1.2, cy + (i % 2 ? 5.2 : 7.6));
      Source(cr, INK);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
      if (s == "ghoul") {
        // The ghoul's teeth lie over the torn mouth, so they are stroked after it and in their own
        // colour.
        for (int i = 0; i < 3; ++i) {
          cairo_move_to(cr, cx - rx * 0.65 + i * 2.2, cy + 5.6);
          cairo_line_to(cr, cx - rx * 0.65 + i * 2.2 + 0.8, cy + 8.2);
        }
        Source(cr, Color::Rgb8(240, 236, 220));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
      }
    }
    if (s == "cat") {
      // whiskers
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx - rx + 3, cy + 4);
        cairo_line_to(cr, cx - rx - 5, cy + 3 + i * 1.8);
      }
      Source(cr, INK.WithAlpha(0.7f));
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    // Only human, cat, zombie and ghoul heads reach this, so the beard flag does nothing for the
    // other shapes. It covers the chin of the face already drawn.
    if (d.beard) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx - rx + 0.5, cy + 3);
      cairo_curve_to(cr, cx - rx - 1, cy + ry + 5, cx + rx * 0.6, cy + ry + 4, cx + rx * 0.75, cy + 3);
      cairo_curve_to(cr, cx + 2, cy + 6, cx - 3, cy + 5, cx - rx + 0.5, cy + 3);
      cairo_close_path(cr);
      Ink(cr, d.hairColor, LINE);
    }
    Hair(cr, d, cx, cy, rx, ry);
  } else if (s == "skull") {
    // The skull uses fixed bone colours, as does its neck above; from the colour settings its face
    // takes only the eyes.
    const Color bone = Color::Rgb8(232, 224, 204);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy + 3);
    cairo_curve_to(cr, cx - rx - 1, cy - ry - 2, cx + rx + 1, cy - ry - 2, cx + rx, cy + 3);
    cairo_line_to(cr, cx + rx * 0.4, cy + 6);
    cairo_line_to(cr, cx + rx * 0.3, cy + ry + 1);
    cairo_line_to(cr, cx - rx * 0.8, cy + ry + 1);
    cairo_line_to(cr, cx - rx * 0.9, cy + 6);
    cairo_close_path(cr);
    Ink(cr, bone, LINE);
    Ellipse(cr, cx - rx * 0.55, cy + 0.5, 2.6, 3);
    Ellipse(cr, cx + rx * 0.05, cy + 0.5, 2.4, 3);
    Source(cr, INK);
    cairo_fill(cr);
    // The gap of 0.6 rx is the distance between the socket centres, from −0.55 rx to +0.05 rx, so
    // the lights land at x = 12.775 and 18.475, in the middle of the sockets. The sockets must be
    // filled first or they would hide them.
    Eyes(cr, cx - rx * 0.55, cy + 0.8, rx * 0.6, 0.9, d.eyes, true);
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, cx - rx * 0.7 + i * 2.2, cy + ry - 3.5);
      cairo_line_to(cr, cx - rx * 0.7 + i * 2.2, cy + ry + 0.5);
    }
    Source(cr, INK);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  } else if (s == "goblin" || s == "ogre" || s == "demon") {
    // Makes the ogre's skull 12% larger (half width 10.64 instead of 9.5). The nose and brow move
    // out with it, but the eyes, mouth and tusk are placed with the plain radius.
    const double k = s == "ogre" ? 1.12 : 1.0;
    // ears: long and pointed for goblins and demons, small for ogres
    cairo_new_path(cr);
    cairo_move_to(cr, cx + rx * 0.5, cy - 2);
    cairo_line_to(cr, cx + rx + (s == "ogre" ? 3 : 9), cy - (s == "ogre" ? 1 : 6));
    cairo_line_to(cr, cx + rx * 0.6, cy + 4);
    cairo_close_path(cr);
    Ink(cr, d.skin.Shade(-0.08f), LINE);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * k, cy - 2);
    cairo_curve_to(cr, cx - rx * k, cy - ry * k - 1, cx + rx * k, cy - ry * k - 1, cx + rx * k, cy + 1);
    cairo_curve_to(cr, cx + rx * k, cy + ry * k + 1, cx - rx * 0.6, cy + ry * k + 2, cx - rx * k - 0.5, cy + 5);
    cairo_close_path(cr);
    Ink(cr, d.skin, LINE);
    // a big nose, heavy brow, tusks or fangs
    Ellipse(cr, cx - rx * k - 0.5, cy + 1.5, 2.8, 2.2);
    Ink(cr, d.skin.Shade(-0.06f), 0.8f);
    cairo_move_to(cr, cx - rx * k, cy - 3.6);
    cairo_line_to(cr, cx + 0.5, cy - 2.8);
    Source(cr, INK);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Eyes(cr, cx - rx * 0.55, cy - 1.0, 5.0, 1.2, d.eyes, s != "ogre");
    cairo_move_to(cr, cx - rx * 0.8, cy + 6);
    cairo_line_to(cr, cx + 1, cy + 6.4);
    Source(cr, INK);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - rx * 0.65, cy + 6);
    // The same triangle serves as tusk or fang. The mouth is near y = 25: an ogre's tip at 21.5
    // points up from it, a goblin's or demon's at 27.5 points down.
    cairo_line_to(cr, cx - rx * 0.55, cy + (s == "ogre" ? 2.5 : 8.5));
    cairo_line_to(cr, cx - rx * 0.35, cy + 6.1);
    cairo_close_path(cr);
    Ink(cr, Color::Rgb8(240, 232, 210), 0.6f);
    Hair(cr, d, cx, cy, rx * k, ry * k);
  } else if (s == "golem") {
    const Color rock = d.skin;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx - 1, cy - ry + 1);
    cairo_line_to(cr, cx + rx * 0.6, cy - ry - 1.5);
    cairo_line_to(cr, cx + rx + 1, cy - 1);
    cairo_line_to(cr, cx + rx, cy + ry);
    cairo_line_to(cr, cx - rx * 0.7, cy + ry + 1);
    cairo_line_to(cr, cx - rx - 1.5, cy + 3);
    cairo_close_path(cr);
    Ink(cr, rock, LINE);
    cairo_move_to(cr, cx - 2, cy - ry);
    cairo_line_to(cr, cx + 1, cy - 3);
    cairo_line_to(cr, cx - 1, cy + 3);
    Source(cr, INK.WithAlpha(0.6f));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // The slot spans x = 9.45 to 19.9 and y = 16 to 18.6. The eyes at x = 11.825 and 16.825, y =
    // 17.3, lie inside it, so they glow out of the dark instead of from the stone.
    cairo_rectangle(cr, cx - rx * 0.9, cy - 3, rx * 1.1, 2.6);
    Source(cr, INK);
    cairo_fill(cr);
    Eyes(cr, cx - rx * 0.65, cy - 1.7, 5, 1.0, d.eyes, true);
  } else if (s == "wraith") {
    // nothing but a hood and two eyes in the dark
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx - 3, cy + ry + 5);
    cairo_curve_to(cr, cx - rx - 4, cy - ry, cx - 2, cy - ry - 6, cx + 3, cy - ry - 5);
    cairo_curve_to(cr, cx + rx + 6, cy - ry - 2, cx + rx + 5, cy + ry, cx + rx + 3, cy + ry + 5);
    cairo_close_path(cr);
    Ink(cr, d.main, LINE);
    // The dark opening sits left of the hood's middle, so the empty hood still faces left. The
    // hood is itself the headgear, which is why this branch returns before Hat.
    Ellipse(cr, cx - 2, cy + 1, rx * 0.72, ry * 0.78);
    Source(cr, Color::Rgb8(6, 5, 8));
    cairo_fill(cr);
    Eyes(cr, cx - rx * 0.5, cy - 0.5, 4.6, 1.1, d.eyes, true);
    return;
  } else if (s == "rat") {
    // a snout pointing left, round ears, a pink nose
    Ellipse(cr, cx + 6, cy - 6, 4.5, 5);
    Ink(cr, d.skin.Shade(-0.05f), LINE);
    Ellipse(cr, cx + 6, cy - 6, 2.5, 3);
    Source(cr, Color::Rgb8(220, 150, 150));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 15, cy + 5);
    cairo_curve_to(cr, cx - 8, cy - 6, cx + 8, cy - 8, cx + 11, cy + 2);
    cairo_curve_to(cr, cx + 10, cy + 10, cx - 4, cy + 10, cx - 15, cy + 5);
    cairo_close_path(cr);
    Ink(cr, d.skin, LINE);
    Dot(cr, cx - 15, cy + 4.6, 1.6, Color::Rgb8(230, 140, 150));
    // The gap is 0 because a rat is seen from the side and shows one eye.
    Eyes(cr, cx - 4, cy - 0.5, 0, 1.4, d.eyes, true);
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, cx - 12, cy + 5);
      cairo_line_to(cr, cx - 19, cy + 4 + i * 2);
    }
    Source(cr, INK.WithAlpha(0.7f));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    return;
  } else if (s == "bat") {
    for (int sd = -1; sd <= 1; sd += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + sd * 3, cy - 5);
      cairo_line_to(cr, cx + sd * 8, cy - 17);
      cairo_line_to(cr, cx + sd * 8.5, cy - 3);
      cairo_close_path(cr);
      Ink(cr, d.skin, LINE);
    }
    Ellipse(cr, cx, cy, 8.5, 8);
    Ink(cr, d.skin, LINE);
    Ellipse(cr, cx - 6, cy + 2, 3.4, 2.6);
    Ink(cr, d.skin.Shade(0.1f), 0.8f);
    Eyes(cr, cx - 5, cy - 2, 4.6, 1.2, d.eyes, true);
    cairo_move_to(cr, cx - 6, cy + 4);
    cairo_line_to(cr, cx - 5.2, cy + 6.8);
    cairo_line_to(cr, cx - 4.4, cy + 4);
    Ink(cr, Color::White(), 0.4f);
    return;
  } else if (s == "spider") {
    Ellipse(cr, cx, cy + 2, 10, 8);
    Ink(cr, d.skin, LINE);
    // eight eyes in two rows
    for (int i = 0; i < 4; ++i) {
      // The upper row passes a gap of 0, so each call gives one glowing eye, the second being
      // larger (radius 1.4 against 0.9). The lower row uses Dot and does not glow.
      Eyes(cr, cx - 7 + i * 2.6, cy - 1 + (i % 2) * 0.5, 0, 0.9 + (i == 1 ? 0.5 : 0), d.eyes, true);
      Dot(cr, cx - 6 + i * 2.4, cy + 2.4, 0.7, d.eyes);
    }
    return;
  }
  Hat(cr, d, cx, cy, rx, ry);
}

// ---- bodies (40 × 36, hips at (20, 34), shoulders at y ≈ 4) ------------------------------------------------

void Body(cairo_t* cr, const Doll& d) {
  // Beasts and the wisp draw a complete shape and return. The rest share one construction: back
  // arm, torso outline, details clipped to the torso, then a belt for the kinds that wear one.
  const std::string& b = d.body;
  const double cx = 20;
  if (b == "rat" || b == "bat" || b == "spider") {
    if (b == "rat") {
      cairo_move_to(cr, cx + 12, 26);
      cairo_curve_to(cr, cx + 22, 30, cx + 22, 14, cx + 19, 8);
      Source(cr, INK);
      cairo_set_line_width(cr, 3.0);
      // Outlines a line by stroking its path twice: 3.0 wide in ink, then 1.6 wide in pink, which
      // leaves 0.7 of ink on each side. The path has to be preserved for the second stroke. The
      // tail's root is hidden by the body drawn afterwards.
      cairo_stroke_preserve(cr);
      Source(cr, Color::Rgb8(220, 160, 160));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      Ellipse(cr, cx + 2, 24, 15, 10);
      Ink(cr, d.main, LINE);
      Ellipse(cr, cx - 3, 28, 8, 4.5);
      Source(cr, d.main.Shade(0.25f).WithAlpha(0.6f));
      cairo_fill(cr);
    } else if (b == "bat") {
      Ellipse(cr, cx, 20, 8, 11);
      Ink(cr, d.main, LINE);
      Ellipse(cr, cx - 2, 22, 4.5, 7);
      Source(cr, d.main.Shade(0.2f).WithAlpha(0.6f));
      cairo_fill(cr);
    } else {
      Ellipse(cr, cx + 5, 22, 13, 11);
      Ink(cr, d.main, LINE);
      // an hourglass mark
      cairo_move_to(cr, cx + 2, 16);
      cairo_line_to(cr, cx + 8, 16);
      // This edge crosses the closing one at (25, 21.5), so the four corners make two triangles
      // tip to tip rather than a rectangle. The order of the points matters.
      cairo_line_to(cr, cx + 2, 27);
      cairo_line_to(cr, cx + 8, 27);
      cairo_close_path(cr);
      Source(cr, d.trim);
      cairo_fill(cr);
    }
    return;
  }
  if (b == "wisp") {
    cairo_move_to(cr, cx - 13, 6);
    // The lower edge is at y = 38, beyond the 36-unit box, so it is cut off and no outline crosses
    // the waist where the legs begin.
    cairo_curve_to(cr, cx - 16, 20, cx - 10, 30, cx - 4, 38);
    cairo_line_to(cr, cx + 8, 38);
    cairo_curve_to(cr, cx + 14, 28, cx + 16, 18, cx + 12, 6);
    cairo_curve_to(cr, cx + 4, 2, cx - 6, 2, cx - 13, 6);
    cairo_close_path(cr);
    Ink(cr, d.main, LINE);
    return;
  }
  const bool wide = b == "fat" || b == "rock";
  // Wide bodies are 30 units across at shoulders and hips and bulge between them; the others taper
  // from 25 to 21. The arm, clip, details and belt below are all measured from these two values.
  const double sw = wide ? 15 : 12.5, hw = wide ? 15 : 10.5;  // half widths at shoulders and hips
  // the back arm, behind the torso
  cairo_rectangle(cr, cx + sw - 4, 5, 6, 20);
  Ink(cr, (b == "ribs" ? Color::Rgb8(210, 200, 180) : d.main).Shade(-0.25f), LINE);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - sw, 6);
  cairo_curve_to(cr, cx - sw + 1, 2, cx + sw - 1, 2, cx + sw, 6);
  if (wide)
    cairo_curve_to(cr, cx + sw + 4, 18, cx + hw + 3, 30, cx + hw, 35);
  else
    cairo_line_to(cr, cx + hw, 35);
  cairo_line_to(cr, cx - hw, 35);
  if (wide) cairo_curve_to(cr, cx - hw - 3, 30, cx - sw - 5, 18, cx - sw, 6);
  cairo_close_path(cr);
  Color cloth = d.main;
  // The ribs need a dark torso behind them to stand out; main then colours only the back arm.
  // Chain and plate take metal here but leave the sleeve in main.
  if (b == "ribs") cloth = Color::Rgb8(40, 34, 30);
  if (b == "chain" || b == "plate") cloth = d.metal;
  Ink(cr, cloth, LINE);
  // details by kind
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - sw, 6);
  cairo_curve_to(cr, cx - sw + 1, 2, cx + sw - 1, 2, cx + sw, 6);
  cairo_line_to(cr, cx + hw + (wide ? 3 : 0), 35);
  cairo_line_to(cr, cx - hw - (wide ? 3 : 0), 35);
  cairo_close_path(cr);
  cairo_clip(cr);
  if (b == "ribs") {
    cairo_rectangle(cr, cx - 1.4, 3, 2.8, 31);
    Ink(cr, Color::Rgb8(226, 218, 196), 0.6f);
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, cx - sw + 2, 8 + i * 5.5);
      cairo_curve_to(cr, cx - 4, 5 + i * 5.5, cx + 4, 5 + i * 5.5, cx + sw - 2, 8 + i * 5.5);
    }
    Source(cr, Color::Rgb8(226, 218, 196));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  } else if (b == "chain") {
    for (int j = 0; j < 9; ++j) {
      for (int i = 0; i < 9; ++i) {
        // Odd rows move by 1.6, half of the 3.2 spacing, so the rings interlock like mail. The
        // last ones lie beyond the torso's right edge at 32.5 and rely on the clip.
        cairo_arc(cr, cx - sw + i * 3.2 + (j & 1) * 1.6, 4 + j * 3.6, 1.3, 0, M_PI);
        cairo_new_sub_path(cr);
      }
    }
    Source(cr, INK.WithAlpha(0.5f));
    cairo_set_line_width(cr, 0.55);
    cairo_stroke(cr);
  } else if (b == "plate") {
    cairo_move_to(cr, cx, 4);
    cairo_line_to(cr, cx, 26);
    Source(cr, d.metal.Shade(0.45f));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
      cairo_move_to(cr, cx - hw, 26 + i * 4);
      cairo_line_to(cr, cx + hw, 26 + i * 4);
    }
    Source(cr, INK.WithAlpha(0.6f));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {  // pauldrons
      Ellipse(cr, cx + s * (sw - 1), 6, 5.5, 4);
      Ink(cr, d.metal.Shade(0.08f), 0.9f);
    }
  } else if (b == "padded") {
    for (int i = 0; i < 6; ++i) {
      cairo_move_to(cr, cx - sw, 6 + i * 5.5);
      cairo_line_to(cr, cx + sw, 6 + i * 5.5);
    }
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, cx - sw + i * 6.5, 4);
      cairo_line_to(cr, cx - sw + i * 6.5, 35);
    }
    Source(cr, INK.WithAlpha(0.35f));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  } else if (b == "leather" || b == "vest") {
    cairo_rectangle(cr, cx - sw, 4, 2 * sw, 8);
    Source(cr, d.trim.WithAlpha(0.55f));
    cairo_fill(cr);
    // Studs change sides from row to row: x = 17, 23, 17, 23 going down in steps of 4.5.
    for (int i = 0; i < 4; ++i) Dot(cr, cx - 3 + (i & 1) * 6, 14 + i * 4.5, 0.9, d.trim);
  } else if (b == "robe" || b == "cloak" || b == "coat") {
    cairo_move_to(cr, cx - 2, 3);
    cairo_line_to(cr, cx - 4, 35);
    Source(cr, d.trim);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    if (b == "cloak") {
      cairo_move_to(cr, cx + 3, 4);
      cairo_curve_to(cr, cx + 8, 16, cx + 6, 28, cx + 10, 36);
      Source(cr, INK.WithAlpha(0.4f));
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  } else if (b == "apron") {
    // The apron reaches down to y = 38 and is cut by the clip at the hem, y = 35, so it shows no
    // lower border.
    RoundRect(cr, cx - hw + 2, 12, 2 * hw - 5, 26, 2);
    Ink(cr, d.trim, 0.8f);
  } else if (b == "rock") {
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, cx - sw + i * 7, 4);
      cairo_line_to(cr, cx - sw + i * 7 + 3, 14);
      cairo_line_to(cr, cx - sw + i * 7 - 1, 24);
    }
    Source(cr, INK.WithAlpha(0.55f));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    Glow(cr, cx - 2, 18, 7, d.trim.WithAlpha(0.8f));
  } else if (b == "fur") {
    // Two rows of seven short strokes: i % 7 picks the column, 4 units apart, and i / 7 the row,
    // starting at y = 8 or 20.
    for (int i = 0; i < 14; ++i) {
      cairo_move_to(cr, cx - sw + (i % 7) * 4 + 1, 8 + (i / 7) * 12);
      cairo_line_to(cr, cx - sw + (i % 7) * 4 + 2.5, 12 + (i / 7) * 12);
    }
    Source(cr, INK.WithAlpha(0.4f));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  } else if (b == "fat") {
    Ellipse(cr, cx - 3, 24, 10, 8);
    Source(cr, d.main.Shade(0.15f).WithAlpha(0.5f));
    cairo_fill(cr);
  } else {  // tunic
    cairo_move_to(cr, cx - 6, 3);
    cairo_line_to(cr, cx - 2, 10);
    cairo_line_to(cr, cx + 3, 3);
    Source(cr, d.trim);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // The clip must be gone before the belt, which is slightly wider than the torso (0.3 units on
  // each side at the hips, 2.5 on wide bodies) and would lose its ends.
  cairo_restore(cr);
  // belt
  if (b != "ribs" && b != "robe" && b != "cloak" && b != "rock" && b != "fur") {
    // The coat keeps its belt while robe and cloak do not. The buckle below is placed left of the
    // middle, towards the side the figure faces.
    cairo_rectangle(cr, cx - hw - (wide ? 2.5 : 0.3), 27, 2 * hw + (wide ? 5 : 0.6), 3.8);
    Ink(cr, d.belt, 0.9f);
    cairo_rectangle(cr, cx - 4.5, 27.4, 3.6, 3.0);
    Ink(cr, d.trim, 0.6f);
  }
}

// ---- legs (34 × 30, hips at (17, 3), feet on y = 30) -------------------------------------------------------

void Legs(cairo_t* cr, const Doll& d) {
  // Beast, wisp and robe legs are drawn whole and return early; the remaining kinds go through the
  // loop that draws two separate legs with their feet.
  const std::string& l = d.legs;
  const double cx = 17;
  if (l == "rat" || l == "bat" || l == "spider") {
    if (l == "spider") {
      for (int i = 0; i < 4; ++i) {
        for (int s = -1; s <= 1; s += 2) {
          const double bx = cx + s * (2 + i * 1.5);
          cairo_move_to(cr, bx, 4);
          cairo_line_to(cr, bx + s * (6 + i * 2.2), 2 - i * 0.8);
          cairo_line_to(cr, bx + s * (9 + i * 2.6), 29.5);
        }
      }
      Source(cr, INK);
      cairo_set_line_width(cr, 2.8);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // All eight legs are one path, so the ink pass is finished before the colour pass begins.
      // Where legs cross, the colour runs through and no outline cuts across it.
      cairo_stroke_preserve(cr);
      Source(cr, d.main);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      return;
    }
    const int n = l == "rat" ? 2 : 2;
    for (int i = 0; i < n; ++i) {
      // Rat feet are far apart, at x = 11 and 25, with legs starting low at y = 14 under the broad
      // body. A bat's are close together at 14 and 20 and hang from y = 2.
      const double x = l == "rat" ? cx - 6 + i * 14 : cx - 3 + i * 6;
      RoundRect(cr, x - 2.2, l == "rat" ? 14 : 2, 4.4, l == "rat" ? 14 : 8, 2);
      Ink(cr, d.main.Shade(-0.1f), LINE);
      Ellipse(cr, x - 1.5, l == "rat" ? 28.5 : 10, 3.5, 1.6);
      Ink(cr, Color::Rgb8(220, 160, 160), 0.7f);
    }
    return;
  }
  if (l == "wisp") {
    cairo_move_to(cr, cx - 10, 0);
    cairo_curve_to(cr, cx - 9, 10, cx - 2, 18, cx + 2, 27);
    cairo_curve_to(cr, cx + 4, 18, cx + 10, 10, cx + 10, 0);
    cairo_close_path(cr);
    Ink(cr, d.main, LINE);
    return;
  }
  if (l == "robe" || l == "cloak") {
    cairo_move_to(cr, cx - 10.5, 0);
    cairo_line_to(cr, cx + 10.5, 0);
    cairo_line_to(cr, cx + 13, 27);
    cairo_curve_to(cr, cx + 5, 28.5, cx - 5, 28.5, cx - 13, 27);
    cairo_close_path(cr);
    Ink(cr, d.main, LINE);
    // One boot peeks out in front. It is drawn over the robe's hem, and the trim line follows last
    // so that it runs across the boot too.
    Ellipse(cr, cx - 9, 28, 4.5, 2.2);
    Ink(cr, d.boots, LINE);
    cairo_move_to(cr, cx - 13, 25.5);
    cairo_curve_to(cr, cx - 5, 27, cx + 5, 27, cx + 13, 25.5);
    Source(cr, d.trim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return;
  }
  const bool wide = l == "fat" || l == "rock";
  const Color c = l == "bones" ? Color::Rgb8(226, 218, 196) : (l == "chain" || l == "plate") ? d.metal : d.main;
  // The back leg stands at x = 21.5 and the front one at 12; wide bodies spread them to 22.85 and
  // 10.5. The back leg is also shaded darker, so the two stay distinct where they meet.
  for (int i = 1; i >= 0; --i) {  // back leg first
    const double x = cx + (i == 0 ? -5.0 : 4.5) * (wide ? 1.3 : 1.0);
    const double lw = l == "bones" ? 2.6 : (wide ? 8.5 : 7.0);
    const Color leg = i == 1 ? c.Shade(-0.2f) : c;
    RoundRect(cr, x - lw / 2, 0, lw, 26, l == "bones" ? 1.3 : 2.0);
    Ink(cr, leg, LINE);
    if (l == "bones") {
      Ellipse(cr, x, 13, 2.6, 2);
      Ink(cr, leg, 0.8f);
    } else if (l == "plate") {
      Ellipse(cr, x - 0.5, 13, 4.2, 3.0);
      Ink(cr, leg.Shade(0.12f), 0.8f);
    } else if (l == "chain") {
      for (int j = 0; j < 6; ++j) {
        cairo_arc(cr, x - 2, 3 + j * 3.6, 1.1, 0, M_PI);
        cairo_new_sub_path(cr);
        // The second column is lowered by 1.8, half the row spacing of 3.6, to give the same
        // staggered mail as on the body.
        cairo_arc(cr, x + 1.5, 4.8 + j * 3.6, 1.1, 0, M_PI);
        cairo_new_sub_path(cr);
      }
      Source(cr, INK.WithAlpha(0.5f));
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    } else if (l == "padded") {
      for (int j = 0; j < 4; ++j) {
        cairo_move_to(cr, x - lw / 2, 5 + j * 5);
        cairo_line_to(cr, x + lw / 2, 5 + j * 5);
      }
      Source(cr, INK.WithAlpha(0.35f));
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
    }
    // the foot points left
    if (l == "bones") {
      cairo_move_to(cr, x + 1, 28.6);
      cairo_line_to(cr, x - 6, 28.6);
      Source(cr, INK);
      cairo_set_line_width(cr, 2.8);
      cairo_stroke_preserve(cr);
      Source(cr, c);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    } else if (l == "rock" || l == "fur") {
      Ellipse(cr, x - 1.5, 27.5, lw * 0.7, 2.6);
      Ink(cr, l == "rock" ? c.Shade(-0.1f) : d.boots, LINE);
    } else {
      cairo_new_path(cr);
      // The boot starts at y = 22 while the leg ends at 26, so it covers the leg's rounded end.
      // For the usual front leg (x = 12, width 7) the heel is at 15.5 and the toe at 4, with the
      // sole at y = 29.4.
      cairo_move_to(cr, x + lw / 2, 22);
      cairo_line_to(cr, x + lw / 2, 29.4);
      cairo_line_to(cr, x - lw / 2 - 4.5, 29.4);
      cairo_curve_to(cr, x - lw / 2 - 4.5, 26, x - lw / 2 - 1, 25, x - lw / 2, 22);
      cairo_close_path(cr);
      Ink(cr, l == "plate" ? d.metal.Shade(-0.1f) : d.boots, LINE);
    }
  }
}

// ---- the front arm (16 × 28, shoulder at (8, 4), fist at (8, 27)) ------------------------------------------

void Hands(cairo_t* cr, const Doll& d) {
  // Wing, fang and rat replace the whole arm and return. The others share a sleeve from y = 1 to
  // 22 and differ in its width, its colour and what is drawn at its end.
  const std::string& h = d.hands;
  if (h == "wing") {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 2);
    cairo_line_to(cr, 1, 6);
    cairo_line_to(cr, 2, 26);
    cairo_curve_to(cr, 5, 22, 7, 22, 8, 27);
    cairo_curve_to(cr, 10, 21, 12, 21, 14, 24);
    cairo_close_path(cr);
    Ink(cr, d.skin.Shade(-0.1f), LINE);
    cairo_move_to(cr, 13, 3);
    cairo_line_to(cr, 2, 26);
    cairo_move_to(cr, 13, 3);
    cairo_line_to(cr, 8, 26);
    Source(cr, INK.WithAlpha(0.5f));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    return;
  }
  if (h == "fang") {
    // Two curved fangs, the second 5 units to the right. Each is closed and inked alone so that
    // both get a full outline.
    for (int s = 0; s < 2; ++s) {
      cairo_new_path(cr);
      cairo_move_to(cr, 5 + s * 5, 4);
      cairo_curve_to(cr, 3 + s * 5, 12, 4 + s * 5, 20, 7 + s * 5, 26);
      cairo_line_to(cr, 8 + s * 5, 18);
      cairo_close_path(cr);
      Ink(cr, d.skin, LINE);
    }
    return;
  }
  if (h == "rat") {
    RoundRect(cr, 5, 6, 5, 16, 2.3);
    Ink(cr, d.skin, LINE);
    Ellipse(cr, 6.5, 23, 3.4, 2);
    Ink(cr, Color::Rgb8(220, 160, 160), 0.7f);
    return;
  }
  const Color sleeve = h == "bone" ? Color::Rgb8(226, 218, 196) : d.main.Shade(0.05f);
  const double aw = h == "bone" ? 3.4 : (h == "rock" ? 8.5 : 7.0);
  RoundRect(cr, 8 - aw / 2, 1, aw, 21, aw / 2);
  Ink(cr, h == "rock" ? d.skin : sleeve, LINE);
  // A wisp's arm ends in the rounded sleeve and has no hand.
  if (h == "wisp") return;
  // A glove takes the belt's colour and a bone hand matches its arm; all other fists are skin. The
  // fist is drawn after the sleeve and overlaps its end, so no gap shows at the wrist.
  const Color fist = h == "glove" ? d.belt : (h == "bone" ? sleeve : d.skin);
  if (h == "claw") {
    Ellipse(cr, 8, 24, 3.6, 3.2);
    Ink(cr, fist, LINE);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 5 + i * 2.4, 26);
      cairo_line_to(cr, 4 + i * 2.4, 28.5);
    }
    Source(cr, INK);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  } else {
    Ellipse(cr, 8, 24, h == "rock" ? 5.5 : 4.0, h == "rock" ? 4.5 : 3.6);
    Ink(cr, fist, LINE);
  }
}
}  // namespace

// Reads all that PaintDoll would read and drops the result, without drawing. Because both use
// ReadDoll, a setting added there is covered here too.
void CheckDoll(Params& p) {
  ReadDoll(p);
}

// Draws one part on a canvas of w × h pixels measured in p.units. The painters use fixed
// coordinates, so the units must be the box of the chosen part, such as 36 × 36 for a head, or the
// part comes out at the wrong scale.
RgbaImage PaintDoll(Params& p, int w, int h, const IconSet&) {
  const Doll d = ReadDoll(p);
  Canvas c(w, h, p.units.x, p.units.y);
  if (d.part == "head")
    Head(c.cr, d);
  else if (d.part == "body")
    Body(c.cr, d);
  else if (d.part == "legs")
    Legs(c.cr, d);
  else
    Hands(c.cr, d);
  return c.Image();
}

// These names and fallbacks repeat those at the top of PaintPortrait by hand, so a change to one
// must be made in the other.
void CheckPortrait(Params& p) {
  p.Text("head", "");
  p.Col("color", Color::Rgb8(120, 80, 60));
}

// Builds a round portrait in 64 × 64 units: a shaded disc, a brass ring, then the head of another
// catalog look on top. Without a catalog, with an unknown id or with a look that is not a doll,
// the disc and ring are returned alone.
RgbaImage PaintPortrait(Params& p, int w, int h, const IconSet& icons) {
  const std::string headId = p.Text("head", "");
  const Color color = p.Col("color", Color::Rgb8(120, 80, 60));
  Canvas c(w, h, 64, 64);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
  // The inner circle is centred 10 units above the outer one, so the light spot sits high on the
  // disc and the colour darkens towards the rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(32, 22, 4, 32, 32, 31);
  const Color a = color.Shade(0.25f), b = color.Shade(-0.55f);
  cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, 1);
  cairo_set_source(cr, g);
  // Keeps the circle for the ring stroked below. The pattern can be destroyed straight away
  // because the context holds its own reference while it is the source.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Source(cr, Color::Rgb8(236, 200, 120));
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  const SpriteLook* head = p.catalog ? p.catalog->Find(headId) : nullptr;
  if (head && head->paint == "doll") {
    // The head is a square of 78% of the portrait's width, rounded down: 99 pixels for a width of
    // 128.
    const int px = int(w * 0.78f);
    Params hp(head->params, "", nullptr);
    // PaintDoll takes its canvas units from here, so the head must bring its own size and not the
    // portrait's 64.
    hp.units = head->size;
    RgbaImage img = PaintDoll(hp, px, px, icons);
    // Gives the finished pixels a cairo surface that can serve as a source. It has to live until
    // cairo_paint below, because cairo_get_target only lends the surface.
    Canvas tmp(img, float(px), float(px));
    cairo_save(cr);
    // The ring is 3 wide around radius 30, so its inner edge is at 28.5. Clipping there keeps the
    // head from covering the brass. The clip is set before the scale below because it is given in
    // 64-unit coordinates.
    cairo_arc(cr, 32, 32, 28.5, 0, 2 * M_PI);
    cairo_clip(cr);
    // Undoes the canvas scaling so that one unit is one pixel and the head is copied without
    // resampling to another size. The offsets are therefore in pixels: for 128 × 128 the 99-pixel
    // head goes to (14.5, 23.04).
    cairo_scale(cr, 64.0 / w, 64.0 / h);
    cairo_set_source_surface(cr, cairo_get_target(tmp.cr), (w - px) / 2.0, h * 0.18);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  return c.Image();
}

// The roulette's slice: a white disc in a 512 square (the wheel tints and cuts it), lighter towards the
// middle of its ring, with a rim and a hub, so every slice reads as part of one carved wheel.
RgbaImage PaintSector(Params&, int w, int h, const IconSet&) {
  Canvas c(w, h, 512, 512);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 256, 256, 254, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 30, 256, 256, 254);
  // Stops count from radius 30 to 254, so 0.55 is radius 30 + 0.55 × 224 = 153.2, the brightest
  // ring, and the dark groove at 0.9 is at 231.6. Inside radius 30 cairo repeats the first colour,
  // which makes the flat hub.
  cairo_pattern_add_color_stop_rgba(g, 0, 0.62, 0.62, 0.62, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.86, 0.86, 0.86, 0.86, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.9, 0.45, 0.45, 0.45, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.94, 0.8, 0.8, 0.8, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.35, 0.35, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return c.Image();
}

// The wheel's pointer: a brass tongue pointing down at the slice under it.
RgbaImage PaintPointer(Params&, int w, int h, const IconSet&) {
  Canvas c(w, h, 64, 96);
  cairo_t* cr = c.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 32, 92);
  cairo_curve_to(cr, 20, 60, 8, 40, 8, 26);
  // With y pointing down, the arc from π to 2π goes over the top, from (8, 26) to (56, 26). It
  // begins where the first curve ended, so the outline has no extra line, and the last curve
  // returns to the tip.
  cairo_arc(cr, 32, 26, 24, M_PI, 2 * M_PI);
  cairo_curve_to(cr, 56, 40, 44, 60, 32, 92);
  cairo_close_path(cr);
  Ink(cr, Color::Rgb8(214, 168, 84), 3.0f);
  cairo_arc(cr, 32, 26, 10, 0, 2 * M_PI);
  Ink(cr, Color::Rgb8(150, 40, 34), 2.0f);
  Glow(cr, 28, 22, 5, Color{1, 1, 1, 0.7f});
  return c.Image();
}

// The battle's letterbox strip: near-black iron with a brass line on its inner (lower) edge.
RgbaImage PaintStrip(Params&, int w, int h, const IconSet&) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The height is taken at the pixel's centre, so v stays between 0 and 1. With h = 100, rows
      // 90 to 93 become the brass line and rows 94 to 99 the fading edge.
      const float v = (y + 0.5f) / h;
      // The noise is sampled over a fixed 40 × 4 area whatever the pixel size, so a larger strip
      // shows the same grain in more detail. The factor 0.08 keeps it faint.
      Color c = Color::Rgb8(10, 8, 7).Shade(Fbm(x * 40.0f / w, y * 4.0f / h, 2) * 0.08f);
      if (v > 0.9f && v < 0.94f) c = Color::Rgb8(170, 128, 64);
      // Below the brass the strip fades out: alpha falls from 1 at v = 0.94 towards 0.3 at the
      // bottom. For h = 100 the last row has v = 0.995 and an alpha of about 0.36.
      if (v >= 0.94f) c = Color::Rgb8(10, 8, 7, 255).WithAlpha(1 - (v - 0.94f) / 0.06f * 0.7f);
      img.Set(x, y, c);
    }
  }
  return img;
}

}  // namespace cryptmoor::platform::paint
