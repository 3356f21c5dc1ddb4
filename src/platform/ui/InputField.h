#pragma once
// A single-line text field. It takes keyboard focus when clicked; typing inserts at the caret, Backspace and
// Delete remove, Left/Right/Home/End move, Ctrl+V pastes the clipboard's first line, Enter or losing focus
// ends the edit. Input is never read as rich text, and a password field shows one mask character per letter.
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace cryptmoor::platform {

enum class ContentType { Standard, Password, IntegerNumber };

class InputField : public SelectableWidget {
 public:
  explicit InputField(std::string name = {});

  bool WantsKeyboardFocus() const override { return IsInteractable(); }
  bool HandlesPointer() const override { return true; }
  void OnFocus(bool on) override;
  bool OnKey(const KeyEvent& e) override;
  bool OnText(char32_t cp) override;
  void OnSubmit() override;
  void DrawOverChildren(UiDrawContext& ctx) const override;

  // The edited value (UTF-8). SetText applies the limit and the content type, and moves the caret to the end.
  std::string GetText() const;
  void SetText(const std::string& value, bool notify = true);
  // What the field shows: the text, or the mask for passwords, or the placeholder when empty.
  std::string DisplayText() const;
  bool IsFocused() const { return focused; }
  int Caret() const { return caret; }
  void Paste(const std::string& clipboard);

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: none
  char32_t maskCharacter = U'•';
  std::string placeholder;
  Text* textComponent = nullptr;  // shows DisplayText
  Text* placeholderComponent = nullptr;
  std::function<std::string()> clipboard;  // reads the system clipboard (the window provides it)
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;
  std::vector<std::function<void(const std::string&)>> onSubmit;

 private:
  bool Accepts(char32_t cp) const;
  void Insert(std::u32string_view s);
  void Changed();
  void EndEdit();
  void SyncDisplay();

  std::u32string value;
  int caret = 0;
  bool focused = false;
};

}  // namespace cryptmoor::platform
