/*
 * Turns terms, sprites and colours into configured widgets. The larger builders stack the smaller
 * ones: AddButton goes through AddTextButton, which lays an AddText label over an AddImage face.
 * Builders hang their widgets on the parent they are given, and those that return a reference let
 * the caller adjust the result further. The setters compare before they write, so a view can call
 * them every tick without redrawing an unchanged widget.
 */
#include "ui/screens/Theme.h"

#include "core/Color.h"
#include "core/Utility.h"
#include "core/content/ContentSet.h"
#include "platform/Localization.h"

#include <spdlog/spdlog.h>

namespace cryptmoor::theme {

using namespace platform;

// Line breaks are handled after the arguments are filled in, so an argument's text goes through
// the same step as the term's own.
std::string Tr(const std::string& key, const std::vector<std::string>& args) {
  return Utility::WithLineBreaks(GlobalLocalization().Format(key, args));
}

platform::Color ToColor(const cryptmoor::Color& color) {
  return platform::Color::Rgb8(color.r, color.g, color.b, color.a);
}

bool SetShown(Widget& widget, bool shown) {
  if (widget.active == shown) return false;
  widget.active = shown;
  widget.MarkDirty();
  return true;
}

bool SetTint(Image& image, platform::Color color) {
  if (image.color == color) return false;
  image.color = color;
  image.MarkDirty();
  return true;
}

bool SetTint(Text& text, platform::Color color) {
  if (text.style.color == color) return false;
  text.style.color = color;
  text.MarkDirty();
  return true;
}

bool SetSprite(Image& image, const std::string& sprite) {
  if (image.spriteId == sprite) return false;
  image.spriteId = sprite;
  image.MarkDirty();
  return true;
}

bool SetLabel(Text& text, const std::string& value) {
  if (text.GetText() == value) return false;
  text.SetText(value);
  return true;
}

// Labels do not take the pointer, so a press on a button's caption reaches the face behind it.
Text& AddText(Widget& parent, const std::string& text, float size, platform::Color color, FontFace face,
              TextAlign align) {
  Text& t = parent.Add<Text>("", text, size);
  t.style.color = color;
  t.style.face = face;
  t.style.align = align;
  t.style.valign = TextVAlign::Middle;
  t.rect = RectTransform::Stretch();
  t.raycastTarget = false;
  return t;
}

Text& AddTerm(Widget& parent, const std::string& key, float size, platform::Color color, FontFace face,
              TextAlign align) {
  Text& t = AddText(parent, Tr(key), size, color, face, align);
  t.textKey = key;
  return t;
}

// Leaves raycastTarget at the widget's default; callers set it themselves wherever it matters who
// gets the press.
Image& AddImage(Widget& parent, const std::string& sprite, platform::Color color, ImageType type) {
  Image& img = parent.Add<Image>("", sprite, color);
  img.type = type;
  img.rect = RectTransform::Stretch();
  img.borderScale = 0.6f;
  return img;
}

// The lit face starts hidden and lets presses through, so the plain face receives them whether the
// toggle is on or off.
void AddToggleFaces(Toggle& toggle, const std::string& faceSprite, platform::Color faceTint,
                    const std::string& litSprite, platform::Color litTint) {
  Image& face = AddImage(toggle, faceSprite, faceTint);
  face.raycastTarget = true;
  toggle.targetGraphic = &face;
  Image& lit = AddImage(toggle, litSprite, litTint);
  lit.raycastTarget = false;
  lit.active = false;
  toggle.graphic = &lit;
}

Image& AddPanel(Widget& parent, const std::string& sprite) {
  Image& panel = AddImage(parent, sprite, platform::Color{1, 1, 1, 0.96f});
  panel.borderScale = 0.8f;
  panel.raycastTarget = true;  // a click on a panel is the panel's, never the world's under it
  return panel;
}

// The first entry with the name wins. The name is set before the search, so a missing kind still
// carries it, together with the default font size 30 and label width 260.
ButtonKind ButtonKindOf(const ContentSet& content, const std::string& name) {
  ButtonKind kind;
  kind.name = name;
  for (const ButtonTextInfo& info : content.buttonTexts.buttons) {
    if (info.name != name) continue;
    kind.fontSize = static_cast<float>(info.fontSize);
    kind.labelWidth = info.width;
    kind.face = info.titleFace ? FontFace::Title : FontFace::Body;
    kind.bold = info.bold;
    return kind;
  }
  spdlog::warn("interface.json has no \"{}\" buttons in its button table", name);
  return kind;
}

// The label gets exactly the table's width: a labelWidth of 260 makes the button 260 + 2 * 16 =
// 292 wide, and the 16 margin on either side leaves 260 again.
Button& AddTextButton(Widget& parent, const std::string& name, const std::string& caption, bool primary,
                      const ButtonKind& kind) {
  Button& b = parent.Add<Button>(name);
  b.layout.preferredWidth = kind.Width();
  Image& face = AddImage(b, primary ? "ui/button-primary" : "ui/button");
  face.raycastTarget = true;
  b.targetGraphic = &face;
  Text& label = AddText(b, caption, kind.fontSize, INK, kind.face);
  label.style.bold = kind.bold;
  label.rect = RectTransform::Stretch(ButtonKind::LABEL_MARGIN, 4, ButtonKind::LABEL_MARGIN, 4);
  // Only a window too small for the layout can squeeze a label: the table keeps every label inside.
  label.autoSize = true;
  label.minFontSize = 14;
  label.maxFontSize = kind.fontSize;
  b.Refresh();
  return b;
}

// AddTextButton knows only finished words, so the key is added afterwards, to the button and to
// its direct Text children. The cast gives null for the face image, which is skipped; a label
// nested deeper would not get the key.
Button& AddButton(Widget& parent, const std::string& key, bool primary, const ButtonKind& kind) {
  Button& b = AddTextButton(parent, key, Tr(key), primary, kind);
  b.textKey = key;
  for (auto& child : b.Children())
    if (auto* label = dynamic_cast<Text*>(child.get())) label->textKey = key;
  return b;
}

// The tooltip captures copies of both strings, since it outlives this call, and translates when it
// is asked, so it follows a language switch without a rebuild.
Button& AddIconButton(Widget& parent, const std::string& icon, const std::string& tooltipKey,
                      const std::string& keyHint) {
  Button& b = parent.Add<Button>(tooltipKey);
  Image& face = AddImage(b, "ui/button");
  face.raycastTarget = true;
  b.targetGraphic = &face;
  Image& picture = AddImage(b, icon, platform::Color::White(), ImageType::Simple);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  picture.rect = RectTransform::Stretch(10, 8, 10, 8);
  b.tooltipKey = tooltipKey;
  b.tooltip = [tooltipKey, keyHint] { return TooltipText{Tr(tooltipKey), {}, keyHint}; };
  b.Refresh();
  return b;
}

// The bar spans the parent's full height and its pivot sits on the right edge, so `width` grows
// inwards. The parent holds the bar while the scroll view keeps only a pointer to it, so removing
// the bar alone would leave that pointer dangling.
Scrollbar& AddScrollbar(Widget& parent, ScrollView& scroll, float width) {
  Scrollbar& bar = parent.Add<Scrollbar>("Bar", true);
  bar.rect.anchorMin = {1, 0};
  bar.rect.anchorMax = {1, 1};
  bar.rect.pivot = {1, 0.5f};
  bar.rect.sizeDelta = {width, 0};
  AddImage(bar, "ui/scroll-track").raycastTarget = false;
  Image& handle = AddImage(bar, "ui/scroll-handle");
  handle.raycastTarget = false;
  bar.handle = &handle;
  bar.targetGraphic = &handle;
  scroll.scrollbar = &bar;
  return bar;
}

// Offsets count upwards from the anchored edge, so they are negative here: inset 10 and height 40
// put the band between -50 and -10. The right margin is negated for the same reason, being
// measured from the right edge.
RectTransform TopBand(float left, float right, float inset, float height) {
  RectTransform r;
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.SetOffsets({left, -inset - height}, {-right, -inset});
  return r;
}

// The mirror of TopBand with positive offsets: inset 10 and height 40 span 10 to 50.
RectTransform BottomBand(float left, float right, float inset, float height) {
  RectTransform r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.SetOffsets({left, inset}, {-right, inset + height});
  return r;
}

RectTransform TopLeftBox(float left, float top, float width, float height) {
  return RectTransform::At({0, 1}, {0, 1}, {left, -top}, {width, height});
}

// Returns the frame, not the holder that `rect` places. Moving the returned image would pull the
// frame off its fill.
Image& AddSolidPanel(Widget& parent, RectTransform rect) {
  Widget& holder = parent.Add<Widget>("Panel");
  holder.rect = rect;
  // A large panel would stretch the frame's stone into a blur: its middle is a plain warm dark instead.
  Image& fill = AddImage(holder, "", platform::Color::Rgb8(33, 26, 23), ImageType::Simple);
  // Held 8 units in on each side, so the fill's square corners stay behind the frame's border.
  fill.rect = RectTransform::Stretch(8, 8, 8, 8);
  fill.raycastTarget = true;
  Image& panel = AddPanel(holder);
  panel.color = platform::Color::White();
  panel.fillCenter = false;
  return panel;
}

Image& AddBlocker(Widget& parent, float alpha) {
  Image& dim = AddImage(parent, "", platform::Color{0.02f, 0.015f, 0.015f, alpha}, ImageType::Simple);
  dim.raycastTarget = true;
  return dim;
}

// A line with an icon in front (the money, the capacity).
Text& AddInfoLine(Widget& parent, const std::string& icon, const std::string& tooltipKey, RectTransform rect) {
  // The row itself takes the pointer because the tooltip hangs on it. The icon is 52 wide and the
  // text starts at 64, which leaves a gap of 12.
  Widget& line = parent.Add<Widget>(tooltipKey);
  line.rect = rect;
  line.raycastTarget = true;
  line.tooltipKey = tooltipKey;
  line.tooltip = [tooltipKey] { return TooltipText{Tr(tooltipKey), {}, {}}; };
  Image& picture = AddImage(line, icon, platform::Color::White(), ImageType::Simple);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  picture.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {52, 52});
  // Starts empty; the caller writes the value through the returned reference.
  Text& text = AddText(line, "", 32, INK, FontFace::Body, TextAlign::Left);
  text.rect = RectTransform::Stretch(64, 0, 0, 0);
  text.style.bold = true;
  return text;
}

}  // namespace cryptmoor::theme
