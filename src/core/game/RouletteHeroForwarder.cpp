/*
 * Passes each roulette call on to the hero the manager has at that moment. WithHero fetches the
 * player, wraps it in a temporary PlayerRouletteHero and runs the given lambda on it. With no
 * hero, reads return a neutral value and writes are dropped.
 */
#include "core/game/RouletteHeroForwarder.h"

#include "characters/Player.h"
#include "core/game/GameManager.h"
#include "core/game/PlayerRouletteHero.h"

namespace cryptmoor {

namespace {
// R is deduced from the fallback alone, so the fallback's type decides what is returned. Luck
// passes 0.0f for this reason: with a plain 0, R would be int and a luck of 1.5 would come back as
// 1.
template <typename F, typename R>
R WithHero(const GameManager& manager, R fallback, F&& f) {
  Player* player = manager.GetPlayer();
  if (!player) return fallback;
  PlayerRouletteHero hero(*player);
  return f(hero);
}
}  // namespace

float RouletteHeroForwarder::Luck() const {
  return WithHero(manager, 0.0f, [](PlayerRouletteHero& h) { return h.Luck(); });
}
float RouletteHeroForwarder::SpecialRolls() const {
  return WithHero(manager, 0.0f, [](PlayerRouletteHero& h) { return h.SpecialRolls(); });
}
float RouletteHeroForwarder::MaxRolls() const {
  return WithHero(manager, 0.0f, [](PlayerRouletteHero& h) { return h.MaxRolls(); });
}
void RouletteHeroForwarder::SetSpecialRolls(float value) {
  // WithHero has to return a value, so the setters use a dummy 0 for both the fallback and the
  // lambda's result, and ignore it.
  WithHero(manager, 0, [value](PlayerRouletteHero& h) {
    h.SetSpecialRolls(value);
    return 0;
  });
}
RoomType RouletteHeroForwarder::FirstRolledRoom() const {
  return WithHero(manager, RoomType::Unknown, [](PlayerRouletteHero& h) { return h.FirstRolledRoom(); });
}
void RouletteHeroForwarder::SetFirstRolledRoom(RoomType type) {
  WithHero(manager, 0, [type](PlayerRouletteHero& h) {
    h.SetFirstRolledRoom(type);
    return 0;
  });
}
bool RouletteHeroForwarder::HasSecondChance() const {
  return WithHero(manager, false, [](PlayerRouletteHero& h) { return h.HasSecondChance(); });
}
bool RouletteHeroForwarder::HasRoomCard(RoomType type) const {
  return WithHero(manager, false, [type](PlayerRouletteHero& h) { return h.HasRoomCard(type); });
}
RoomCardSummary RouletteHeroForwarder::RoomCard(RoomType type) const {
  return WithHero(manager, RoomCardSummary{}, [type](PlayerRouletteHero& h) { return h.RoomCard(type); });
}
void RouletteHeroForwarder::ShowRoomCard(RoomType type) {
  WithHero(manager, 0, [type](PlayerRouletteHero& h) {
    h.ShowRoomCard(type);
    return 0;
  });
}
void RouletteHeroForwarder::RemoveRoomCard(RoomType type) {
  WithHero(manager, 0, [type](PlayerRouletteHero& h) {
    h.RemoveRoomCard(type);
    return 0;
  });
}

}  // namespace cryptmoor
