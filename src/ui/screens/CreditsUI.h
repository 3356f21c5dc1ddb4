#pragma once
// The credits: the art, sound and font credits of docs/CREDITS.md, as the game ships them, in a list the
// wheel and a drag scroll. Back (or the back key) returns to the main menu.
#include "ui/screens/ScreenView.h"

#include <filesystem>
#include <string>

#include "platform/ui/Widget.h"

namespace cryptmoor {

class CreditsUI : public ScreenView {
 public:
  explicit CreditsUI(ViewContext& context);
  void Quit();
  // The list's height follows the text's once the text knows its width.
  void Refresh() override;
  // The credits file as rich text: headings in gold, list items as bullets, code marks dropped.
  static std::string ToRichText(const std::string& markdown);
  static std::filesystem::path CreditsFile();

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  platform::Widget* content = nullptr;
  platform::Widget* body = nullptr;
  float measuredWidth = -1;
};

}  // namespace cryptmoor
