/*
 * Holds the text as code points with a caret index between them, and converts to UTF-8 only at its
 * borders. Typing, pasting and SetText all filter through Accepts; edits then refresh the shown
 * text before listeners run. Focus is requested from the canvas's event system, which answers
 * through OnFocus, where the field's own flag changes. The caret must stay between 0 and the
 * length, since it serves as an offset into the text.
 */
#include "platform/ui/InputField.h"

#include "platform/draw/TextLayout.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace cryptmoor::platform {

InputField::InputField(std::string name) : SelectableWidget(std::move(name)) {}

bool InputField::Accepts(char32_t cp) const {
  // Control characters are refused, line breaks and tabs among them, and so is U+FFFD, the mark
  // decoders put in place of broken bytes.
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0xFFFD) return false;
  if (contentType == ContentType::IntegerNumber) {
    // SetText moves the caret along as it appends, so "5-3" becomes "53" here.
    return (cp >= U'0' && cp <= U'9') || (cp == U'-' && caret == 0 && (value.empty() || value[0] != U'-'));
  }
  return true;
}

void InputField::Insert(std::u32string_view s) {
  bool changed = false;
  for (char32_t cp : s) {
    if (!Accepts(cp)) continue;
    // Refused characters do not use up the limit: pasting "1a234" into an empty integer field
    // limited to 3 gives "123".
    if (characterLimit > 0 && static_cast<int>(value.size()) >= characterLimit) break;
    value.insert(value.begin() + caret, cp);
    ++caret;
    changed = true;
  }
  if (changed) Changed();
}

void InputField::Changed() {
  SyncDisplay();
  MarkDirty();
  // The list is copied and the text read once, so a listener may edit either and the others still
  // get the same text.
  auto listeners = onValueChanged;
  const std::string text = GetText();
  for (auto& l : listeners) l(text);
}

void InputField::SyncDisplay() {
  if (textComponent) {
    // Typed markup must appear as typed, so rich text is switched off on every refresh.
    textComponent->style.richText = false;
    textComponent->SetText(DisplayText());
  }
  if (placeholderComponent) placeholderComponent->active = value.empty() && !focused;
}

std::string InputField::GetText() const {
  return TextLayout::EncodeUtf8(value);
}

void InputField::SetText(const std::string& text, bool notify) {
  std::u32string old = value;
  value.clear();
  caret = 0;
  std::u32string decoded = TextLayout::DecodeUtf8(text);
  for (char32_t cp : decoded) {
    if (!Accepts(cp)) continue;
    if (characterLimit > 0 && static_cast<int>(value.size()) >= characterLimit) break;
    value.push_back(cp);
    ++caret;
  }
  // The comparison comes after filtering, so text that ends up the same tells no listener.
  if (notify && value != old) {
    Changed();
  } else {
    SyncDisplay();
  }
}

std::string InputField::DisplayText() const {
  if (contentType == ContentType::Password)
    return TextLayout::EncodeUtf8(std::u32string(value.size(), maskCharacter));
  return TextLayout::EncodeUtf8(value);
}

void InputField::Paste(const std::string& clip) {
  std::u32string s = TextLayout::DecodeUtf8(clip);
  auto nl = s.find_first_of(U"\r\n");
  // Only what precedes the first line break is kept, so a clip that starts with one inserts
  // nothing.
  if (nl != std::u32string::npos) s.resize(nl);
  Insert(s);
}

void InputField::OnFocus(bool on) {
  // Without this, a repeated loss of focus would run the end-edit listeners again.
  if (on == focused) return;
  focused = on;
  if (on) caret = static_cast<int>(value.size());
  SyncDisplay();
  MarkDirty();
  if (!on) EndEdit();
}

void InputField::EndEdit() {
  auto listeners = onEndEdit;
  const std::string text = GetText();
  for (auto& l : listeners) l(text);
}

// Enter or Space on a selected field starts editing it. Going through the event system also
// releases whichever widget had focus.
void InputField::OnSubmit() {
  if (Canvas* c = GetCanvas()) c->events.SetFocus(this);
}

bool InputField::OnText(char32_t cp) {
  if (!focused || !IsInteractable()) return false;
  Insert(std::u32string_view(&cp, 1));
  return true;
}

bool InputField::OnKey(const KeyEvent& e) {
  if (!focused) return false;
  const int n = static_cast<int>(value.size());
  switch (e.key) {
    case UiKey::Backspace:
      if (caret > 0) {
        // The caret steps back first: in "abc" with the caret at 2 this removes "b" and leaves the
        // caret at 1.
        value.erase(value.begin() + --caret);
        Changed();
      }
      return true;
    case UiKey::Delete:
      if (caret < n) {
        value.erase(value.begin() + caret);
        Changed();
      }
      return true;
    // Caret moves leave the switch to reach the redraw below, without calling the change
    // listeners.
    case UiKey::Left: caret = std::max(0, caret - 1); break;
    case UiKey::Right: caret = std::min(n, caret + 1); break;
    case UiKey::Home: caret = 0; break;
    case UiKey::End: caret = n; break;
    case UiKey::V:
      if (e.ctrl && clipboard) Paste(clipboard());
      return true;
    case UiKey::Enter: {
      auto listeners = onSubmit;
      const std::string text = GetText();
      // Submit listeners run while the field still has focus; dropping it afterwards runs the
      // end-edit listeners, so they come second.
      for (auto& l : listeners) l(text);
      if (Canvas* c = GetCanvas()) c->events.SetFocus(nullptr);
      return true;
    }
    case UiKey::Escape:
    case UiKey::Tab:
      // Leaving with Escape keeps the edited text; nothing is rolled back.
      if (Canvas* c = GetCanvas()) c->events.SetFocus(nullptr);
      return true;
    default: return true;
  }
  MarkDirty();
  return true;
}

void InputField::DrawOverChildren(UiDrawContext& ctx) const {
  if (!focused || !textComponent) return;
  // The caret: a thin bar after the shown characters before it.
  Canvas* canvas = GetCanvas();
  if (!canvas || !canvas->fonts) return;
  // The mask is measured in place of the real letters, so the bar lines up with what is shown.
  std::u32string shown =
      contentType == ContentType::Password ? std::u32string(caret, maskCharacter) : value.substr(0, caret);
  TextStyle s = textComponent->style;
  s.richText = false;
  s.pixelSize = int(textComponent->fontSize);
  auto r = TextLayout::Layout(*canvas->fonts, TextLayout::EncodeUtf8(shown), s, {0, 0});
  const Rect tr = textComponent->WorldRect();
  float x = tr.x + r.width + 1;
  if (s.align == TextAlign::Center) {
    auto full = TextLayout::Layout(*canvas->fonts, DisplayText(), s, {0, 0});
    // Centred text starts at half the spare room: 200 wide with 80 of text, 30 of it before the
    // caret, puts the bar at 60 + 30 + 1 from the left.
    x = tr.x + (tr.w - full.width) * 0.5f + r.width + 1;
  }
  const float h = textComponent->fontSize * 1.1f;
  Rect caretRect{x, tr.y + (tr.h - h) * 0.5f, 2.0f, h};
  Color c = textComponent->style.color.WithAlpha(ctx.alpha);
  ctx.out.Rectangle(ctx.ToPixels(caretRect), ctx.out.WhiteUv(), c.Packed(), 0, Material{});
}

}  // namespace cryptmoor::platform
