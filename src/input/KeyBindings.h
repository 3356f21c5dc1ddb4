#pragma once
// The logical inputs and the keys bound to them, read from content/input.json: buttons such as "Cancel",
// "Inventory" or "Skip turn" and the axes "Horizontal" and "Vertical". Screens ask for the logical names,
// never for keys, so a binding is changed in data alone.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cryptmoor {

struct AxisBinding {
  std::vector<int> negative, positive;
};

class KeyBindings {
 public:
  // Errors name the file, the place and what is wrong; a damaged entry is left out.
  bool LoadFile(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
  bool LoadText(const std::string& json, const std::string& fileName, std::vector<std::string>* errors = nullptr);

  // The buttons a key is bound to (a key may serve several, e.g. a battle key and a map key).
  std::vector<std::string> ButtonsOf(int key) const;
  const std::vector<int>& KeysOf(const std::string& button) const;
  // The first bound key's name, for tooltips ("I"), or empty.
  std::string KeyLabel(const std::string& button) const;
  const std::map<std::string, AxisBinding>& Axes() const { return axes; }
  bool Empty() const { return buttons.empty(); }

 private:
  std::map<std::string, std::vector<int>> buttons;
  std::map<std::string, AxisBinding> axes;
};

// What the logical inputs did during one tick: the buttons pressed since the last tick and the keys held
// for the axes. Fed from the window's key events; cleared at each tick's end.
class LogicalInput {
 public:
  explicit LogicalInput(const KeyBindings& bindings) : bindings(bindings) {}

  void KeyDown(int key);
  void KeyUp(int key);
  // A text field took the keyboard (or the window lost focus): nothing is held any more.
  void ReleaseAll();
  bool WasPressed(const std::string& button) const { return pressed.count(button) > 0; }
  // −1 … 1.
  float Axis(const std::string& axis) const;
  void EndTick() { pressed.clear(); }
  // Marks a button pressed without a key (the driver, a touch-screen button).
  void Press(const std::string& button) { pressed.insert(button); }

 private:
  const KeyBindings& bindings;
  std::set<std::string> pressed;
  std::set<int> held;
};

}  // namespace cryptmoor
