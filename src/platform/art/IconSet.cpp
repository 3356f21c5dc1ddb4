/*
 * Reads an icon collection from JSON into two maps, name to SVG body and alias to parent name,
 * then answers lookups by following aliases until a body turns up.
 */
#include "platform/art/IconSet.h"

#include "platform/Paths.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <fstream>

namespace cryptmoor::platform {

std::filesystem::path IconSet::DefaultDirectory() {
  return IconDir();
}

bool IconSet::Load(const std::filesystem::path& folder) {
  // Cleared before anything can fail, so an unsuccessful load leaves no icons from an earlier
  // folder.
  bodies.clear();
  aliases.clear();
  std::ifstream in(folder / "icons.json");
  if (!in) {
    spdlog::warn("icons: {} not found", (folder / "icons.json").string());
    return false;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("icons") || !doc["icons"].is_object()) {
    spdlog::error("icons: {} is not an icon collection", (folder / "icons.json").string());
    return false;
  }
  grid = doc.value("height", 512);
  for (auto& [name, icon] : doc["icons"].items()) {
    // A malformed entry is skipped without failing the whole collection.
    if (icon.is_object() && icon.contains("body") && icon["body"].is_string())
      bodies[name] = icon["body"].get<std::string>();
  }
  if (doc.contains("aliases") && doc["aliases"].is_object()) {
    for (auto& [name, alias] : doc["aliases"].items()) {
      if (alias.is_object() && alias.contains("parent") && alias["parent"].is_string())
        aliases[name] = alias["parent"];
    }
  }
  std::ifstream pkg(folder / "package.json");
  if (pkg) {
    nlohmann::json p = nlohmann::json::parse(pkg, nullptr, false);
    if (p.is_object()) version = p.value("version", "");
  }
  return !bodies.empty();
}

bool IconSet::Has(const std::string& name) const {
  return Body(name).has_value();
}

// A real icon wins over an alias of the same name. Four lookups allow three alias steps, a to b to
// c to d, and the limit also ends a circular chain with no result.
std::optional<std::string> IconSet::Body(const std::string& name) const {
  std::string key = name;
  for (int hops = 0; hops < 4; ++hops) {
    if (auto it = bodies.find(key); it != bodies.end()) return it->second;
    auto a = aliases.find(key);
    if (a == aliases.end()) break;
    key = a->second;
  }
  return std::nullopt;
}

}  // namespace cryptmoor::platform
