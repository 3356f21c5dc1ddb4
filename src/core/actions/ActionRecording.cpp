/*
 * Keeps applied actions in tick order and turns them into JSON text and back. Loading goes through
 * the same Add as recording, so both obey one ordering rule.
 */
#include "core/actions/ActionRecording.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace cryptmoor {

bool ActionRecording::Add(int64_t tick, const PlayerAction& action) {
  // Equal ticks pass: several actions may share one, kept in the order added.
  if (!entries.empty() && tick < entries.back().tick) {
    spdlog::error("Action \"{}\" recorded on tick {} after tick {}", action.name, tick, entries.back().tick);
    return false;
  }
  entries.push_back({tick, action});
  return true;
}

std::string ActionRecording::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : entries) {
    nlohmann::json item = entry.action;
    // The tick sits beside the action's own members, where from_json does not look at it.
    item["tick"] = entry.tick;
    list.push_back(std::move(item));
  }
  return nlohmann::json{{"actions", std::move(list)}}.dump(1);
}

std::optional<ActionRecording> ActionRecording::FromJson(const std::string& text) {
  try {
    const auto json = nlohmann::json::parse(text);
    ActionRecording recording;
    for (const auto& item : json.at("actions")) {
      if (!recording.Add(item.at("tick").get<int64_t>(), item.get<PlayerAction>())) return std::nullopt;
    }
    return recording;
  } catch (const nlohmann::json::exception& e) {
    // Missing or mistyped members throw too and end here.
    spdlog::error("Not an action recording: {}", e.what());
    return std::nullopt;
  }
}

}  // namespace cryptmoor
