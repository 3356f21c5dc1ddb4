/*
 * Turns sprite descriptions in JSON into a map from id to finished look, and answers lookups from
 * it. LoadText builds a look in layers: the file's defaults, then the sprite's group, then the
 * sprite's own members, each layer overwriting just what it names. Problems are gathered rather
 * than thrown, so a bad sprite is dropped while the rest load. Aliases come last, copied from
 * looks already accepted. A parameter check has to be set before loading, since it runs only then.
 */
#include "platform/art/SpriteCatalog.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cryptmoor::platform {

// Matches the exact lower-case name; an unknown one gives nullopt, which sets it apart from
// "none", a valid shape.
std::optional<BadgeShape> SpriteCatalog::ParseBadge(const std::string& n) {
  static const std::map<std::string, BadgeShape> names{
      {"none", BadgeShape::None},     {"circle", BadgeShape::Circle},   {"rounded", BadgeShape::Rounded},
      {"square", BadgeShape::Square}, {"diamond", BadgeShape::Diamond}, {"shield", BadgeShape::Shield},
      {"card", BadgeShape::Card}};
  auto it = names.find(n);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// An unreadable file returns before LoadText, so the looks of an earlier load stay. Messages are
// appended to errors, which may be null.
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

// False means at least one problem was reported; unless the document itself was unusable, the
// accepted sprites are still in place.
bool SpriteCatalog::LoadText(const std::string& text, const std::string& fileName, std::vector<std::string>* errors) {
  bool ok = true;
  size_t errorCount = 0;
  auto fail = [&](const std::string& path, const std::string& what) {
    ok = false;
    ++errorCount;
    std::string line = fileName + ": " + path + ": " + what;
    spdlog::error("art: {}", line);
    if (errors) errors->push_back(line);
  };
  // Cleared before parsing, so unusable text leaves an empty catalog, and pointers from an earlier
  // Find are dead from here on.
  looks.clear();
  groupOrder.clear();
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    fail("/", "not a JSON object");
    return false;
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
    fail("/sprites", "missing or not an object");
    return false;
  }
  static const std::set<std::string> members{"icon",  "color",  "badge", "outline", "inked",  "flipX", "rotate",
                                             "paint", "params", "size",  "pivot",   "anchor", "alias", "comment"};
  // Writes just the members present in j, so the look keeps what it inherited for the others. A
  // member that fails its test is reported and keeps its inherited value.
  auto applyLook = [&](SpriteLook& look, const nlohmann::json& j, const std::string& path) {
    for (auto& [key, value] : j.items()) {
      // Keys starting with an underscore pass as notes; a misspelt member counts as an error,
      // which costs a sprite its place.
      if (!members.count(key) && key.rfind('_', 0) != 0) fail(path + "/" + key, "unknown member");
    }
    if (j.contains("icon")) {
      if (j["icon"].is_string())
        look.icon = j["icon"];
      else
        fail(path + "/icon", "not a string");
    }
    auto color = [&](const nlohmann::json& v, const std::string& p, Color& into) {
      // Clear doubles as the fallback for unreadable text, so getting it back is ambiguous; the
      // exact spelling #00000000 is what marks it as wanted.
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
    auto boolean = [&](const char* key, bool& into) {
      if (!j.contains(key)) return;
      if (j[key].is_boolean())
        into = j[key];
      else
        fail(path + "/" + key, "not true or false");
    };
    auto pair = [&](const char* key, Vec2& into, float lo, float hi) {
      if (!j.contains(key)) return;
      const auto& v = j[key];
      // Both numbers must lie in the range, ends included: a size of [1, 4096] passes, [0, 64]
      // does not.
      if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<float>() >= lo &&
          v[0].get<float>() <= hi && v[1].get<float>() >= lo && v[1].get<float>() <= hi) {
        into = {v[0].get<float>(), v[1].get<float>()};
      } else {
        fail(path + "/" + key,
             "not a pair of numbers from " + std::to_string(int(lo)) + " to " + std::to_string(int(hi)));
      }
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
    boolean("inked", look.inked);
    boolean("flipX", look.flipX);
    if (j.contains("rotate")) {
      if (j["rotate"].is_number())
        look.rotate = j["rotate"];
      else
        fail(path + "/rotate", "not a number");
    }
    if (j.contains("paint")) {
      if (j["paint"].is_string())
        look.paint = j["paint"];
      else
        fail(path + "/paint", "not a string");
    }
    if (j.contains("params")) {
      if (!j["params"].is_object()) {
        fail(path + "/params", "not an object");
      } else {
        // Merged key by key: a group's {"a": 1, "b": 2} under a sprite's {"b": 3} gives a = 1 and
        // b = 3.
        for (auto& [key, value] : j["params"].items()) look.params[key] = value;  // a group's, overridden
      }
    }
    pair("size", look.size, 1, 4096);
    pair("pivot", look.pivot, -4, 4);
    pair("anchor", look.anchor, -4096, 4096);
  };
  SpriteLook defaults;
  if (doc.contains("defaults") && doc["defaults"].is_object()) applyLook(defaults, doc["defaults"], "/defaults");
  std::map<std::string, SpriteLook> groups;
  if (doc.contains("groups") && doc["groups"].is_object()) {
    for (auto& [name, g] : doc["groups"].items()) {
      // A damaged group is reported, yet its valid members still reach its sprites.
      SpriteLook look = defaults;
      if (g.is_object())
        applyLook(look, g, "/groups/" + name);
      else
        fail("/groups/" + name, "not an object");
      groups[name] = look;
    }
  }
  std::map<std::string, std::pair<std::string, std::string>> aliases;  // id -> (target, path)
  for (auto& [id, entry] : doc["sprites"].items()) {
    const std::string path = "/sprites/" + id;
    if (!entry.is_object()) {
      fail(path, "not an object");
      continue;
    }
    auto slash = id.find('/');
    std::string group = slash == std::string::npos ? "" : id.substr(0, slash);
    // The first slash splits the id: "rooms/a/b" belongs to "rooms", while "rooms", "/a" and
    // "rooms/" are refused.
    if (slash == std::string::npos || slash == 0 || slash + 1 == id.size()) {
      fail(path, "a sprite id is \"group/name\"");
      continue;
    }
    if (std::find(groupOrder.begin(), groupOrder.end(), group) == groupOrder.end()) groupOrder.push_back(group);
    if (entry.contains("alias")) {
      if (entry["alias"].is_string() && entry.size() == 1)
        aliases[id] = {entry["alias"], path};
      else
        fail(path + "/alias", "an alias is a sprite id alone");
      continue;
    }
    SpriteLook look = groups.count(group) ? groups[group] : defaults;
    // A group's icon is not inherited, so a sprite names its own or relies on a painter, which may
    // come from the group.
    look.icon.clear();
    // The flag ok stays false after the first problem anywhere, so it takes a count to tell
    // whether this entry added one.
    const size_t before = errorCount;
    applyLook(look, entry, path);
    if (errorCount != before) continue;  // a damaged entry is left out whole
    if (look.paint.empty() && look.icon.empty()) {
      fail(path + "/icon", "missing (an icon or a painter is needed)");
      continue;
    }
    // Runs on the merged look, so parameters inherited from the group are checked together with
    // the sprite's own.
    if (!look.paint.empty() && paramCheck) {
      bool lookOk = true;
      paramCheck(look, path, [&](const std::string& p, const std::string& what) {
        lookOk = false;
        fail(p, what);
      });
      if (!lookOk) continue;
    }
    looks[id] = look;
  }
  // Resolved after the whole list, so an alias may precede its target; one whose target was
  // dropped is reported too.
  for (auto& [id, target] : aliases) {
    auto it = looks.find(target.first);
    if (it == looks.end())
      fail(target.second + "/alias", "no sprite \"" + target.first + "\" to stand for");
    else
      looks[id] = it->second;
  }
  return ok;
}

// The pointer leads into the map and holds until the next LoadText or the catalog's end.
const SpriteLook* SpriteCatalog::Find(const std::string& id) const {
  auto it = looks.find(id);
  return it == looks.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteCatalog::Group(const std::string& group) const {
  std::vector<std::string> out;
  // The slash keeps "room" from matching ids such as "rooms/a".
  const std::string prefix = group + "/";
  for (auto& [id, look] : looks) {
    if (id.compare(0, prefix.size(), prefix) == 0) out.push_back(id);
  }
  return out;
}

}  // namespace cryptmoor::platform
