#pragma once
// Plays a script: a JSON array of steps, each an object with one verb —
//   {"click": T}, {"doubleClick": T}, {"drag": {"from": T, "to": T}}, {"wheel": {"at": T, "delta": N}},
//   {"hover": T},
//   {"key": "Escape"}, {"text": "typed"}, {"wait": SECONDS}, {"waitFor": C, "timeout": SECONDS},
//   {"resize": [W, H]}, {"screenshot": "file.png"}, {"dump": "file.json"}, {"realTime": SECONDS}
// — where a target T is {"term": KEY} (the visible, interactable control showing that term or carrying it
// as its tooltip), {"name": NAME}, {"cell": [X, Y]} (that floor cell's centre on screen, or with "item": TEMPLATE
// that item of its room) or {"at": [PX, PY]}, and a condition C is {"screen": NAME}, {"term": KEY}, {"name": NAME}
// (visible; with "interactable": true also pressable), {"dialog": true} or {"any": [C, ...]} (the first that holds).
// Every event goes through the window's own path (the host's `Inject`), on virtual time that runs as fast
// as it can. A step that cannot be done stops the script with its index and the reason.
#include "input/InputEvent.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace cryptmoor {

class GameInterface;
namespace platform {
class Widget;
}

// What the window does for the driver.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Through the same path as an event from the window.
  virtual void Inject(const InputEvent& event) = 0;
  // One tick of virtual time, with what the loop does around it.
  virtual void Tick() = 0;
  virtual bool Screenshot(const std::filesystem::path& file) = 0;
  virtual bool Resize(int width, int height) = 0;
  // Plays as the window does for a player, on the wall clock (pictures, naps and all), for measuring.
  virtual void RunRealTime(double seconds) = 0;
  // Adds what only the window knows (where it is, whether it fills the screen) to a dump.
  virtual void DescribeWindow(nlohmann::json& /*dump*/) const {}
};

class ScriptDriver {
 public:
  static constexpr int FAILED = 3;
  // How long a target may take to appear (a fade, a dialog's click delay) before its step fails.
  static constexpr double TARGET_GRACE_SECONDS = 2.0;

  // None with the reason when the file is not a script.
  static std::optional<ScriptDriver> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<ScriptDriver> FromJson(const nlohmann::json& steps, std::string& error);

  // Plays every step; 0, or FAILED with `failure` saying which step and why.
  int Run(ScriptHost& host, GameInterface& interface);
  const std::string& Failure() const { return failure; }

 private:
  explicit ScriptDriver(nlohmann::json steps) : steps(std::move(steps)) {}
  struct Target {
    platform::Vec2 point;
    std::string error;
  };
  void Step(const nlohmann::json& step);
  Target Resolve(const nlohmann::json& target);
  Target WaitForTarget(const nlohmann::json& target);
  platform::Widget* FindWidget(const nlohmann::json& target, bool needInteractable);
  bool Holds(const nlohmann::json& condition);
  void Ticks(int count);
  void Pointer(InputEvent::Type type, platform::Vec2 at, int button = 0);
  void Fail(const std::string& why);

  nlohmann::json steps;
  std::filesystem::path base;
  ScriptHost* host = nullptr;
  GameInterface* ui = nullptr;
  std::string failure;
  size_t current = 0;
  bool failed = false;
};

}  // namespace cryptmoor
