/*
 * Holds rule and movement figures as compile-time constants, with no state or functions, so a
 * change needs the including sources rebuilt. Scales differ from field to field, with 0.8f beside
 * 25.0f, so check how a value is used before changing it.
 */
#pragma once
// Tuning constants of the rules. They are code, not content: balancing tables and tests rely on them being
// fixed for the whole program run. (Two names keep their historical spelling; other code refers to them.)
#include <cstdint>

#include "platform/Easing.h"

namespace cryptmoor {

class Settings {
 public:
  static constexpr float CASUAL_DIFFICULTY_ENEMY_HP_REDUCTION = 0.8f;
  static constexpr float EXTREME_DIFFICULTY_ENEMY_HP_INCREASE = 1.2f;
  // Lower end of a pair reaching 0.2 either side of 1: as factors, they turn 50 into 40 to 60.
  // Keep it no higher than the maximum.
  static constexpr float DAMAGE_MIN_MODIFIER = 0.8f;
  static constexpr float DAMAGE_MAX_MODIFIER = 1.2f;
  static constexpr int32_t PLAYER_BACKPACK_CAPACITY = 5;
  static constexpr float FOOD_CONSUMPTION_PER_TURN = 1.0f;
  static constexpr float FOOD_REDUCTION_ON_CASUAL_DIFFUCULTY = 25.0f;
  static constexpr float HP_PERCENTAGE_RESTORED_PER_TURN = 0.5f;
  static constexpr float ROLL_RESTORE_PER_TURN = 0.03f;
  static constexpr float SPECIAL_ROLL_BONUS_LUCK = 50.0f;
  static constexpr float HP_PERCENTAGE_PER_HUNGER_POINT = 2.5f;
  static constexpr float MIN_SLEEP_HUNGER = 15.0f;
  static constexpr float HUNGER_CONSUMED_PER_REST = 10.0f;
  static constexpr int32_t TURNS_NEEDED_FOR_SLEEP = 30;
  static constexpr float PRISON_ENEMY_SPAWN_PERCENTAGE_RPOBABILITY = 20.0f;
  static constexpr float SHOP_SELL_MODIFIER_MAX = 1.2f;
  static constexpr float SHOP_SELL_MODIFIER_MIN = 0.8f;
  static constexpr float SHOP_BUY_MODIFIER_MAX = 1.2f;
  static constexpr float SHOP_BUY_MODIFIER_MIN = 0.8f;
  static constexpr float SHOP_TRADER_DISCOUNT = 0.15f;
  static constexpr float EXPERIENCE_PER_ROOM_UNLOCK = 5.0f;
  static constexpr bool ANIMATE_CAMERA_WHEN_REVEALING_ROOM = false;
  static constexpr float PLAYER_MOVE_SPEED = 150.0f;
  // Horizontal and vertical moves have their own speed and curve, so one axis can be tuned alone;
  // for now the values match.
  static constexpr float PLAYER_HORIZONTAL_ROOM_MOVE_SPEED = 400.0f;
  static constexpr float PLAYER_VERTICAL_ROOM_MOVE_SPEED = 400.0f;
  static constexpr platform::Ease PLAYER_MOVE_EASE_CURVE = platform::Ease::EaseInOutQuad;
  // EaseOutQuint starts fast and settles slowly: halfway through the time it has covered 1 -
  // 0.5^5, about 97% of the way, where EaseInOutQuad has covered 50%.
  static constexpr platform::Ease PLAYER_ROOM_MOVE_VERTICAL_EASE_CURVE = platform::Ease::EaseOutQuint;
  static constexpr platform::Ease PLAYER_ROOM_MOVE_HORIZONTAL_EASE_CURVE = platform::Ease::EaseOutQuint;
};

}  // namespace cryptmoor
