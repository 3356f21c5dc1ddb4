#include "ui/screens/CreditsUI.h"

#include "core/game/Game.h"

#include "platform/Paths.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "ui/UIManager.h"
#include "ui/screens/Theme.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace cryptmoor {

using namespace platform;
using namespace theme;

CreditsUI::CreditsUI(ViewContext& context) : ScreenView(context, ScreenType::Credits) {
  showTime = 0.3f;
  showDelay = 0.0f;
  hideTime = 0.0f;
}

std::filesystem::path CreditsUI::CreditsFile() {
  // Beside the content in the source tree and in an installed game alike.
  const std::filesystem::path content = ContentDir();
  for (const auto& candidate : {content.parent_path() / "docs" / "CREDITS.md", content / "CREDITS.md"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::string CreditsUI::ToRichText(const std::string& markdown) {
  // The file wraps its lines for the editor: a paragraph or a list item is joined back into one line, and
  // the screen wraps it to its own width.
  std::istringstream in(markdown);
  std::string line, out, paragraph;
  auto flush = [&] {
    if (!paragraph.empty()) out += paragraph + "\n";
    paragraph.clear();
  };
  while (std::getline(in, line)) {
    std::string text;
    for (char c : line) {
      if (c == '`') continue;
      // Typed tags must not be read as ours.
      if (c == '<') {
        text += "‹";
        continue;
      }
      text += c;
    }
    const size_t indent = text.find_first_not_of(' ');
    if (indent == std::string::npos) {
      flush();
      out += "\n";
      continue;
    }
    const std::string body = text.substr(indent);
    if (body.rfind("# ", 0) == 0) continue;  // the page's own title; the screen has one
    if (body.rfind("## ", 0) == 0) {
      flush();
      out += "<b><color=#7a2e12>" + body.substr(3) + "</color></b>\n";
    } else if (body.rfind("- ", 0) == 0) {
      flush();
      paragraph = (indent >= 2 ? "      – " : "•  ") + body.substr(2);
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + body;
    }
  }
  flush();
  // At most one empty line between blocks.
  for (size_t at = out.find("\n\n\n"); at != std::string::npos; at = out.find("\n\n\n")) out.erase(at, 1);
  while (!out.empty() && out.front() == '\n') out.erase(0, 1);
  return out;
}

void CreditsUI::Build(Widget& root, bool portrait) {
  AddImage(root, "tex/stone", platform::Color{0.3f, 0.26f, 0.23f, 1}, ImageType::Simple).raycastTarget = true;
  Text& title = AddTerm(root, "CREDITS", 64, GOLD, FontFace::Title);
  title.rect = RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -24}, {1000, 100});
  Image& panel = AddPanel(root, "ui/panel-parchment");
  panel.rect = RectTransform::Stretch(portrait ? 40 : 140, portrait ? 170 : 150, portrait ? 40 : 140, 140);
  ScrollView& scroll = panel.Add<ScrollView>("Scroll");
  scroll.rect = RectTransform::Stretch(40, 30, 56, 30);
  std::string text;
  if (const auto file = CreditsFile(); !file.empty()) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    text = ToRichText(whole.str());
  }
  Text& body = AddText(*scroll.content, text, portrait ? 28 : 24, platform::Color::Rgb8(52, 36, 24), FontFace::Body,
                       TextAlign::Left);
  body.style.valign = TextVAlign::Top;
  body.style.richText = true;
  content = scroll.content;
  measuredWidth = -1;
  this->body = &body;
  Scrollbar& bar = AddScrollbar(panel, scroll, 18);
  bar.rect.sizeDelta.y = -60;
  bar.rect.anchoredPosition = {-20, 0};
  scroll.scrollSensitivity = 90;
  Button& back = AddButton(root, "BACK", true, ButtonKindOf(ctx.game.Content(), "screen"));
  back.rect = RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 36}, {420, 96});
  back.AddListener([this] { Quit(); });
}

void CreditsUI::Refresh() {
  if (!content || !body) return;
  // Laying out the whole text is the costly part: only a new width can change its height.
  if (body->WorldRect().w == measuredWidth) return;
  measuredWidth = body->WorldRect().w;
  const float wanted = body->PreferredSize(1) + 24;
  if (std::abs(content->layout.preferredHeight - wanted) < 1.0f) return;
  content->layout.preferredHeight = wanted;
  content->MarkDirty();
}

void CreditsUI::Quit() {
  if (manager) manager->SetScreen(ScreenType::MainMenu, false);
}

}  // namespace cryptmoor
