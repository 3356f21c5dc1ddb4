#include "platform/art/SpriteCatalog.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

namespace cryptmoor::platform {

std::optional<BadgeShape> SpriteCatalog::ParseBadge(const std::string& n) {
  static const std::map<std::string, BadgeShape> names{
      {"none", BadgeShape::None},     {"circle", BadgeShape::Circle},   {"rounded", BadgeShape::Rounded},
      {"square", BadgeShape::Square}, {"diamond", BadgeShape::Diamond}, {"shield", BadgeShape::Shield},
      {"card", BadgeShape::Card}};
  auto it = names.find(n);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

bool SpriteCatalog::LoadFile(const std::filesystem::path& file, std::vector<std::string>* errors) {
  std::ifstream in(file);
  if (!in) {
    if (errors) errors->push_back(file.string() + ": cannot be read");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), file.filename().string(), errors);
}

bool SpriteCatalog::LoadText(const std::string& text, const std::string& fileName, std::vector<std::string>* errors) {
  bool ok = true;
  auto fail = [&](const std::string& path, const std::string& what) {
    ok = false;
    std::string line = fileName + ": " + path + ": " + what;
    spdlog::error("art: {}", line);
    if (errors) errors->push_back(line);
  };
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    fail("/", "not a JSON object");
    return false;
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
    fail("/sprites", "missing or not an object");
    return false;
  }
  auto applyLook = [&](SpriteLook& look, const nlohmann::json& j, const std::string& path) {
    if (j.contains("icon")) {
      if (j["icon"].is_string())
        look.icon = j["icon"];
      else
        fail(path + "/icon", "not a string");
    }
    auto color = [&](const nlohmann::json& v, const std::string& p, Color& into) {
      if (!v.is_string() || Color::FromHex(v.get<std::string>(), Color::Clear()) == Color::Clear()) {
        if (v.is_string() && v.get<std::string>() == "#00000000") {
          into = Color::Clear();
          return;
        }
        fail(p, "not a colour (#rrggbb or #rrggbbaa)");
        return;
      }
      into = Color::FromHex(v.get<std::string>());
    };
    if (j.contains("color")) color(j["color"], path + "/color", look.color);
    if (j.contains("badge")) {
      const auto& b = j["badge"];
      if (!b.is_object()) {
        fail(path + "/badge", "not an object");
      } else {
        if (b.contains("shape")) {
          auto shape = b["shape"].is_string() ? ParseBadge(b["shape"]) : std::nullopt;
          if (shape)
            look.badge = *shape;
          else
            fail(path + "/badge/shape", "unknown shape");
        }
        if (b.contains("color")) color(b["color"], path + "/badge/color", look.badgeColor);
        if (b.contains("rim")) color(b["rim"], path + "/badge/rim", look.badgeRim);
      }
    }
    if (j.contains("outline")) {
      const auto& o = j["outline"];
      if (!o.is_object()) {
        fail(path + "/outline", "not an object");
      } else {
        if (o.contains("color")) color(o["color"], path + "/outline/color", look.outline);
        if (o.contains("width")) {
          if (o["width"].is_number() && o["width"].get<float>() >= 0 && o["width"].get<float>() <= 16) {
            look.outlineWidth = o["width"];
          } else {
            fail(path + "/outline/width", "not a number from 0 to 16");
          }
        }
      }
    }
  };
  SpriteLook defaults;
  if (doc.contains("defaults") && doc["defaults"].is_object()) applyLook(defaults, doc["defaults"], "/defaults");
  std::map<std::string, SpriteLook> groups;
  if (doc.contains("groups") && doc["groups"].is_object()) {
    for (auto& [name, g] : doc["groups"].items()) {
      SpriteLook look = defaults;
      if (g.is_object())
        applyLook(look, g, "/groups/" + name);
      else
        fail("/groups/" + name, "not an object");
      groups[name] = look;
    }
  }
  for (auto& [id, entry] : doc["sprites"].items()) {
    const std::string path = "/sprites/" + id;
    if (!entry.is_object()) {
      fail(path, "not an object");
      continue;
    }
    auto slash = id.find('/');
    std::string group = slash == std::string::npos ? "" : id.substr(0, slash);
    SpriteLook look = groups.count(group) ? groups[group] : defaults;
    look.icon.clear();
    applyLook(look, entry, path);
    if (look.icon.empty()) {
      fail(path + "/icon", "missing");
      continue;
    }
    looks[id] = look;
  }
  return ok;
}

const SpriteLook* SpriteCatalog::Find(const std::string& id) const {
  auto it = looks.find(id);
  return it == looks.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteCatalog::Group(const std::string& group) const {
  std::vector<std::string> out;
  const std::string prefix = group + "/";
  for (auto& [id, look] : looks) {
    if (id.compare(0, prefix.size(), prefix) == 0) out.push_back(id);
  }
  return out;
}

}  // namespace cryptmoor::platform
