/*
 * Translates item kinds to and from their content names through one table, so both directions
 * agree.
 */
#include "cards/ItemKind.h"

#include <array>
#include <utility>

namespace cryptmoor {

namespace {
// The size must match the entries: a spare slot would be zero-filled, pairing ItemKind::Item with
// an empty name that ParseItemKind would then accept.
constexpr std::array<std::pair<ItemKind, std::string_view>, 10> NAMES = {{
    {ItemKind::Item, "Item"},
    {ItemKind::Bed, "Bed"},
    {ItemKind::Door, "Door"},
    {ItemKind::Food, "Food"},
    {ItemKind::Lever, "Lever"},
    {ItemKind::Library, "Library"},
    {ItemKind::Loot, "Loot"},
    {ItemKind::Plant, "Plant"},
    {ItemKind::Portal, "Portal"},
    {ItemKind::Spikes, "Spikes"},
}};
}  // namespace

std::string_view ItemKindName(ItemKind kind) {
  for (const auto& [value, name] : NAMES) {
    if (value == kind) return name;
  }
  return {};
}

// The match is exact and case-sensitive: "Bed" is found, "bed" gives nullopt.
std::optional<ItemKind> ParseItemKind(std::string_view name) {
  for (const auto& [value, entry] : NAMES) {
    if (entry == name) return value;
  }
  return std::nullopt;
}

}  // namespace cryptmoor
