/*
 * Converts a player action to JSON and back, leaving empty arguments out when writing and
 * restoring them as empty when reading.
 */
#include "core/actions/PlayerAction.h"

#include <nlohmann/json.hpp>

namespace cryptmoor {

void to_json(nlohmann::json& json, const PlayerAction& action) {
  json = nlohmann::json{{"name", action.name}};
  if (!action.numbers.empty()) json["numbers"] = action.numbers;
  if (!action.text.empty()) json["text"] = action.text;
}

void from_json(const nlohmann::json& json, PlayerAction& action) {
  // Only the name is required; without it at() throws.
  action.name = json.at("name").get<std::string>();
  action.numbers = json.value("numbers", std::vector<int32_t>{});
  action.text = json.value("text", std::string{});
}

}  // namespace cryptmoor
