#pragma once
// Which behaviour class a room item template is made into. Not stored in saves (items are restored by
// template name), so the numbers carry no meaning.
#include <optional>
#include <string_view>

namespace cryptmoor {

enum class ItemKind { Item, Bed, Door, Food, Lever, Library, Loot, Plant, Portal, Spikes };

std::string_view ItemKindName(ItemKind kind);
std::optional<ItemKind> ParseItemKind(std::string_view name);

}  // namespace cryptmoor
