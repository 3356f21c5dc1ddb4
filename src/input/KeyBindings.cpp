/*
 * Turns JSON key lists into bindings and answers which of them are active during a tick.
 * `LoadFile` passes a file's text to `LoadText`, which fills the button and axis maps that
 * `ButtonsOf`, `KeysOf` and `Axes` read. `LogicalInput` holds a reference to those bindings, so
 * they must outlive it, and keeps two sets of its own: held keys, which feed the axes, and pressed
 * buttons, which stay until `EndTick`. Screens therefore have to read presses before the tick is
 * closed.
 */
#include "input/KeyBindings.h"

#include "input/KeyNames.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace cryptmoor {

// Messages about an unreadable file carry the full path, while those from parsing carry the bare
// file name.
bool KeyBindings::LoadFile(const std::filesystem::path& file, std::vector<std::string>* errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (errors) errors->push_back(file.string() + ": cannot be read");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), file.filename().string(), errors);
}

// Adds to what is already loaded: keys for a known button are appended, while a known axis is
// replaced. The result is false after any error, yet the entries that could be read stay in force.
bool KeyBindings::LoadText(const std::string& json, const std::string& fileName, std::vector<std::string>* errors) {
  bool ok = true;
  // `ok` is cleared even without an error list, so a caller that passes none still learns of the
  // failure.
  auto fail = [&](const std::string& where, const std::string& what) {
    ok = false;
    if (errors) errors->push_back(fileName + ": " + where + ": " + what);
  };
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    fail("$", "not a JSON object");
    return false;
  }
  // Bad names are reported under their own index and skipped, so `["Escape", "Foo"]` yields just
  // the code of Escape and an error at `[1]`.
  auto keysOf = [&](const nlohmann::json& list, const std::string& where) {
    std::vector<int> codes;
    if (!list.is_array()) {
      fail(where, "expected a list of key names");
      return codes;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const auto code = list[i].is_string() ? KeyCodeFromName(list[i].get<std::string>()) : std::nullopt;
      if (!code) {
        fail(where + "[" + std::to_string(i) + "]", "unknown key " + list[i].dump());
        continue;
      }
      codes.push_back(*code);
    }
    return codes;
  };
  if (root.contains("buttons")) {
    const auto& list = root["buttons"];
    // A value that is not a list skips the loop here and is reported after it.
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      const std::string where = "$.buttons[" + std::to_string(i) + "]";
      const auto& entry = list[i];
      if (!entry.is_object() || !entry.contains("input") || !entry["input"].is_string() || !entry.contains("keys")) {
        fail(where, "expected {\"input\": name, \"keys\": [...]}");
        continue;
      }
      auto codes = keysOf(entry["keys"], where + ".keys");
      // The entry is created even when no key was valid; `KeysOf` then returns an empty list, as
      // for an unknown button.
      auto& target = buttons[entry["input"].get<std::string>()];
      target.insert(target.end(), codes.begin(), codes.end());
    }
    if (!list.is_array()) fail("$.buttons", "expected a list");
  }
  if (root.contains("axes")) {
    const auto& list = root["axes"];
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      const std::string where = "$.axes[" + std::to_string(i) + "]";
      const auto& entry = list[i];
      if (!entry.is_object() || !entry.contains("input") || !entry["input"].is_string() ||
          !entry.contains("negative") || !entry.contains("positive")) {
        fail(where, "expected {\"input\": name, \"negative\": [...], \"positive\": [...]}");
        continue;
      }
      AxisBinding& axis = axes[entry["input"].get<std::string>()];
      axis.negative = keysOf(entry["negative"], where + ".negative");
      axis.positive = keysOf(entry["positive"], where + ".positive");
    }
    if (!list.is_array()) fail("$.axes", "expected a list");
  }
  // Catches misspelled sections, which would otherwise be dropped in silence; "comment" is allowed
  // as a free note.
  for (const auto& [key, value] : root.items()) {
    if (key != "buttons" && key != "axes" && key != "comment") fail("$." + key, "unknown member");
  }
  return ok;
}

// A key listed twice for one button gives its name twice here; `LogicalInput` stores names in a
// set, so the repeat has no effect there.
std::vector<std::string> KeyBindings::ButtonsOf(int key) const {
  std::vector<std::string> out;
  for (const auto& [name, keys] : buttons)
    for (int k : keys)
      if (k == key) out.push_back(name);
  return out;
}

const std::vector<int>& KeyBindings::KeysOf(const std::string& button) const {
  // A static empty list gives the returned reference something lasting to point to when the button
  // is unknown.
  static const std::vector<int> none;
  auto it = buttons.find(button);
  return it == buttons.end() ? none : it->second;
}

std::string KeyBindings::KeyLabel(const std::string& button) const {
  const auto& keys = KeysOf(button);
  if (keys.empty()) return {};
  // The number row's names ("Num1") are read as the digit on the key cap.
  std::string name = KeyName(keys.front());
  // The length test keeps the number pad apart: "Num1" becomes "1", but "Numpad1" is returned
  // whole.
  if (name.size() == 4 && name.rfind("Num", 0) == 0 && name[3] >= '0' && name[3] <= '9') return name.substr(3);
  return name;
}

void LogicalInput::KeyDown(int key) {
  // Key repeat sends the same key again: a held key presses its buttons once.
  if (!held.insert(key).second) return;
  for (auto& button : bindings.ButtonsOf(key)) pressed.insert(button);
}

// The press stays recorded until `EndTick`, so a key struck and let go within one tick still
// counts.
void LogicalInput::KeyUp(int key) {
  held.erase(key);
}

void LogicalInput::ReleaseAll() {
  held.clear();
}

// Each side adds at most one, however many of its keys are down, hence the breaks. With A and Left
// both bound to negative and both held the result is -1; with keys of both sides held it is 0.
float LogicalInput::Axis(const std::string& axis) const {
  auto it = bindings.Axes().find(axis);
  if (it == bindings.Axes().end()) return 0.0f;
  float value = 0.0f;
  for (int k : it->second.negative)
    if (held.count(k)) {
      value -= 1.0f;
      break;
    }
  for (int k : it->second.positive)
    if (held.count(k)) {
      value += 1.0f;
      break;
    }
  return value;
}

}  // namespace cryptmoor
