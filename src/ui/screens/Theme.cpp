#include "ui/screens/Theme.h"

#include "platform/Localization.h"

namespace cryptmoor::theme {

using namespace platform;

std::string Tr(const std::string& key, const std::vector<std::string>& args) {
  std::string text = GlobalLocalization().Format(key, args);
  // The term tables mark line breaks as tags.
  for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at)) text.replace(at, 4, "\n");
  return text;
}

Text& AddText(Widget& parent, const std::string& text, float size, Color color, FontFace face, TextAlign align) {
  Text& t = parent.Add<Text>("", text, size);
  t.style.color = color;
  t.style.face = face;
  t.style.align = align;
  t.style.valign = TextVAlign::Middle;
  t.rect = RectTransform::Stretch();
  t.raycastTarget = false;
  return t;
}

Text& AddTerm(Widget& parent, const std::string& key, float size, Color color, FontFace face, TextAlign align) {
  Text& t = AddText(parent, Tr(key), size, color, face, align);
  t.textKey = key;
  return t;
}

Image& AddImage(Widget& parent, const std::string& sprite, Color color, ImageType type) {
  Image& img = parent.Add<Image>("", sprite, color);
  img.type = type;
  img.rect = RectTransform::Stretch();
  img.borderScale = 0.6f;
  return img;
}

Image& AddPanel(Widget& parent, const std::string& sprite) {
  Image& panel = AddImage(parent, sprite, Color{1, 1, 1, 0.96f});
  panel.borderScale = 0.8f;
  panel.raycastTarget = true;  // a click on a panel is the panel's, never the world's under it
  return panel;
}

Button& AddButton(Widget& parent, const std::string& key, bool primary, float size) {
  Button& b = parent.Add<Button>(key);
  Image& face = AddImage(b, primary ? "ui/button-primary" : "ui/button");
  face.raycastTarget = true;
  b.targetGraphic = &face;
  Text& label = AddTerm(b, key, size, INK, FontFace::Body);
  label.style.bold = true;
  label.rect = RectTransform::Stretch(16, 4, 16, 4);
  label.autoSize = true;
  label.minFontSize = 14;
  label.maxFontSize = size;
  b.textKey = key;
  b.Refresh();
  return b;
}

Button& AddIconButton(Widget& parent, const std::string& icon, const std::string& tooltipKey,
                      const std::string& keyHint) {
  Button& b = parent.Add<Button>(tooltipKey);
  Image& face = AddImage(b, "ui/button");
  face.raycastTarget = true;
  b.targetGraphic = &face;
  Image& picture = AddImage(b, icon, Color::White(), ImageType::Simple);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  picture.rect = RectTransform::Stretch(10, 8, 10, 8);
  b.tooltipKey = tooltipKey;
  b.tooltip = [tooltipKey, keyHint] { return TooltipText{Tr(tooltipKey), {}, keyHint}; };
  b.Refresh();
  return b;
}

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

Image& AddBlocker(Widget& parent, float alpha) {
  Image& dim = AddImage(parent, "", Color{0.02f, 0.015f, 0.015f, alpha}, ImageType::Simple);
  dim.raycastTarget = true;
  return dim;
}

}  // namespace cryptmoor::theme
