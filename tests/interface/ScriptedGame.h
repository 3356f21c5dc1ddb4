#pragma once
// The fixture of the interface tests: the real game under Xvfb played by its script driver on a data
// folder of the test's own, with its state dumps, screenshots and error lines read back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SFML/Graphics/Image.hpp>

#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace interface_test {

using nlohmann::json;
namespace fs = std::filesystem;

inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

struct Played {
  int exitCode = -1;
  std::string errors;
};

class ScriptedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no X display (make test runs the suite under xvfb-run)";
    std::string tmpl = (fs::temp_directory_path() / "cryptmoor-ui-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder.empty() && !::testing::Test::HasFailure()) fs::remove_all(folder, ec);
  }

  // Writes the steps next to their dumps and plays them on a fresh data folder of this test.
  Played Play(const json& steps, const std::string& flags = "", const std::string& data = "data") {
    const fs::path script = folder / "script.json";
    std::ofstream(script) << steps.dump(1);
    return Launch(flags + " --script " + script.string(), data);
  }
  // Starts the game as a player does (no script), for `frames` ticks of real time, and dumps at the end.
  Played Run(const std::string& flags, const std::string& dump, const std::string& data = "data") {
    return Launch(flags + " --dump-state " + (folder / dump).string(), data);
  }
  // The game with these arguments on the named data folder of this test; its error lines come back.
  Played Launch(const std::string& arguments, const std::string& data) {
    const fs::path err = folder / "stderr.txt";
    const std::string command = std::string(CRYPTMOOR_GAME_BINARY) + " " + arguments + " --data-dir " +
                                (folder / data).string() + " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    Played played;
    played.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    played.errors = text.str();
    return played;
  }
  // Runs the game's tool with these arguments; its standard output comes back, and its exit code in `code`.
  std::string Sim(const std::string& arguments, int* code = nullptr) const {
    const fs::path out = folder / "sim-out.txt";
    const std::string command = std::string(CRYPTMOOR_SIM_BINARY) + " " + arguments + " >" + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  json Preferences(const std::string& data = "data") const {
    std::ifstream in(folder / data / "preferences.json");
    return json::parse(in, nullptr, false);
  }
  void StorePreferences(const json& prefs, const std::string& data = "data") const {
    fs::create_directories(folder / data);
    std::ofstream(folder / data / "preferences.json") << prefs.dump(1);
  }
  // The share of a picture's pixels in a rectangle that lie within `tolerance` of a colour.
  static double Share(const sf::Image& image, sf::IntRect rect, sf::Color colour, int tolerance) {
    long near = 0, all = 0;
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
      for (int x = rect.left; x < rect.left + rect.width; ++x) {
        const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        ++all;
        near += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                std::abs(c.b - colour.b) <= tolerance;
      }
    }
    return all ? static_cast<double>(near) / static_cast<double>(all) : 0.0;
  }
  json Dump(const std::string& name) const {
    std::ifstream in(folder / name);
    return json::parse(in, nullptr, false);
  }
  static const json* Widget(const json& dump, const std::string& key) {
    for (const auto& w : dump["widgets"])
      if (w.value("term", "") == key || w.value("tooltip", "") == key || w.value("name", "") == key) return &w;
    return nullptr;
  }
  // The shown widget of that name, or none; and its text ("(not shown)" without one).
  static const json* Named(const json& dump, const std::string& name) {
    for (const auto& w : dump["widgets"])
      if (w.value("name", "") == name && w.value("visible", false)) return &w;
    return nullptr;
  }
  static std::string TextOf(const json& dump, const std::string& name) {
    const json* w = Named(dump, name);
    return w ? w->value("text", "") : std::string("(not shown)");
  }
  // A term as the English table has it (the tests run from the source tree).
  static std::string English(const std::string& key) {
    std::ifstream in("content/lang/en.json");
    const json table = json::parse(in, nullptr, false);
    return table.is_object() ? table.value(key, std::string()) : std::string();
  }
  static bool Shows(const json& dump, const std::string& key) {
    const json* w = Widget(dump, key);
    return w && (*w)["visible"].get<bool>();
  }
  static std::vector<std::string> LogLines(const json& dump) {
    std::vector<std::string> lines;
    for (const auto& console : dump["consoles"])
      for (const auto& line : console["lines"])
        lines.push_back(console["type"].get<std::string>() + ": " + line["term"].get<std::string>() + " " +
                        line["text"].get<std::string>());
    return lines;
  }

  fs::path folder;
};

}  // namespace interface_test
