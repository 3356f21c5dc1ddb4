#pragma once
// The interface's look in one place: the palette (warm darks, parchment text, gold and ember for what can
// be used) and the small builders every screen makes its widgets with. Texts made from a term remember the
// term, so a language switch and the script driver find them by key.
#include "platform/draw/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <string>
#include <vector>

namespace cryptmoor {
class ContentSet;
struct Color;
}  // namespace cryptmoor

namespace cryptmoor::theme {

inline const platform::Color INK = platform::Color::Rgb8(236, 222, 196);
inline const platform::Color MUTED = platform::Color::Rgb8(176, 156, 128);
inline const platform::Color GOLD = platform::Color::Rgb8(240, 192, 96);
inline const platform::Color EMBER = platform::Color::Rgb8(232, 120, 60);
inline const platform::Color SHADOW = platform::Color{0.04f, 0.03f, 0.03f, 0.72f};

// Texts that read well on the dark panels: good news, bad news.
inline const platform::Color POSITIVE = platform::Color::Rgb8(128, 214, 120);
inline const platform::Color NEGATIVE = platform::Color::Rgb8(236, 104, 88);

// A content colour (8 bits a channel) as the toolkit draws it.
platform::Color ToColor(const cryptmoor::Color& color);
// Changes a widget only when the value differs, marking the canvas changed then (what a view's per-tick
// refresh uses); each answers whether it changed anything.
bool SetShown(platform::Widget& widget, bool shown);
bool SetTint(platform::Image& image, platform::Color color);
bool SetTint(platform::Text& text, platform::Color color);
bool SetSprite(platform::Image& image, const std::string& sprite);
bool SetLabel(platform::Text& text, const std::string& value);

// The term's text in the current language.
std::string Tr(const std::string& key, const std::vector<std::string>& args = {});

platform::Text& AddText(platform::Widget& parent, const std::string& text, float size, platform::Color color = INK,
                        platform::FontFace face = platform::FontFace::Body,
                        platform::TextAlign align = platform::TextAlign::Center);
platform::Text& AddTerm(platform::Widget& parent, const std::string& key, float size, platform::Color color = INK,
                        platform::FontFace face = platform::FontFace::Body,
                        platform::TextAlign align = platform::TextAlign::Center);
platform::Image& AddImage(platform::Widget& parent, const std::string& sprite,
                          platform::Color color = platform::Color::White(),
                          platform::ImageType type = platform::ImageType::Sliced);
// A toggle's two faces: the one it shows off, which takes the presses, and the lit one it shows on.
void AddToggleFaces(platform::Toggle& toggle, const std::string& faceSprite, platform::Color faceTint,
                    const std::string& litSprite, platform::Color litTint = platform::Color::White());
// A panel of the nine-slice frame, stretched over its parent unless placed otherwise.
platform::Image& AddPanel(platform::Widget& parent, const std::string& sprite = "ui/panel");
// A kind of text button as the button table (interface.json, "buttonTexts") gives it: the label's font and
// the room it has on the reference canvas. The screens build their buttons from it, and `lang check` lays
// every label out in every language against the same numbers, so a translation that outgrows a real button
// fails the check instead of showing cut off.
struct ButtonKind {
  // The label's margin inside the face on either side.
  static constexpr float LABEL_MARGIN = 16;
  std::string name;
  float fontSize = 30;
  float labelWidth = 260;
  platform::FontFace face = platform::FontFace::Body;
  bool bold = true;
  // The whole button's width: the label's room and its margins.
  float Width() const { return labelWidth + 2 * LABEL_MARGIN; }
};
// The table's kind (a missing kind is logged and gets the defaults above).
ButtonKind ButtonKindOf(const ContentSet& content, const std::string& name);

// A text button whose caption is the term; the button is named after the term.
platform::Button& AddButton(platform::Widget& parent, const std::string& key, bool primary, const ButtonKind& kind);
// The same with a caption already in words (a dialog's buttons), named `name`.
platform::Button& AddTextButton(platform::Widget& parent, const std::string& name, const std::string& caption,
                                bool primary, const ButtonKind& kind);
// A button with only a picture: its tooltip carries the term (and the key that does the same).
platform::Button& AddIconButton(platform::Widget& parent, const std::string& icon, const std::string& tooltipKey,
                                const std::string& keyHint = {});
// A vertical scroll bar along the right edge of `parent`, wired to the scroll view.
platform::Scrollbar& AddScrollbar(platform::Widget& parent, platform::ScrollView& scroll, float width = 16);
// A band along the top (or bottom) edge of the parent: `inset` from that edge, `height` high, between the
// side margins.
platform::RectTransform TopBand(float left, float right, float inset, float height);
platform::RectTransform BottomBand(float left, float right, float inset, float height);
// A box `width` × `height` whose top-left corner is (`left`, `top`) from the parent's top-left corner.
platform::RectTransform TopLeftBox(float left, float top, float width, float height);
// A panel that hides what lies under it: the framed panel over an opaque fill of the same place.
platform::Image& AddSolidPanel(platform::Widget& parent, platform::RectTransform rect);
// A screen-wide dimmer that also takes the clicks meant for what lies under a popup.
platform::Image& AddBlocker(platform::Widget& parent, float alpha = 0.55f);
// A line with an icon in front (the money, the capacity) that names itself on hover; answers its text.
platform::Text& AddInfoLine(platform::Widget& parent, const std::string& icon, const std::string& tooltipKey,
                            platform::RectTransform rect);

}  // namespace cryptmoor::theme
