/*
 * Hands gameplay events to the manager's EventsTracker, cutting the arguments down to what the
 * tracker takes. Each method goes through WithTracker, which asks for the tracker anew on every
 * event, so a tracker that appears or disappears between events needs no registration here.
 * Nothing is stored or queued: an event that finds no tracker is lost.
 */
#include "core/game/RunStatistics.h"

#include "cards/CardInfo.h"
#include "characters/Player.h"
#include "core/game/GameManager.h"
#include "core/game/PlayerStatsView.h"
#include "online/EventsTracker.h"

namespace cryptmoor {

namespace {
// The callback runs before this returns, which is why the callers' lambdas may capture their
// locals and parameters by reference.
template <typename F>
void WithTracker(GameManager& manager, F&& f) {
  if (EventsTracker* tracker = manager.Tracker()) f(*tracker);
}
}  // namespace

void RunStatistics::OnTurnMade(const Player& player) {
  WithTracker(manager, [&](EventsTracker& t) {
    // The const_cast is there because PlayerStatsView's constructor takes a mutable Player, though
    // the view's own methods are const. The view is a local, so the tracker must not hold on to it
    // after the call.
    PlayerStatsView view(const_cast<Player&>(player));
    t.OnTurnMade(view);
  });
}

void RunStatistics::OnHadSleep() {
  WithTracker(manager, [](EventsTracker& t) { t.OnHadSleep(); });
}
void RunStatistics::OnGetGoldFromEnemy(int32_t gold) {
  WithTracker(manager, [&](EventsTracker& t) { t.OnGetGoldFromEnemy(gold); });
}
void RunStatistics::OnKilledEnemy(const Enemy&) {
  WithTracker(manager, [](EventsTracker& t) { t.OnKilledEnemy(); });
}
void RunStatistics::OnEnterBattle() {
  WithTracker(manager, [](EventsTracker& t) { t.OnEnterBattle(); });
}
void RunStatistics::OnExitBattle() {
  WithTracker(manager, [](EventsTracker& t) { t.OnExitBattle(); });
}
// The character that was attacked is ignored. What gets recorded is the hero's own Target()
// setting at the time of the report, or Body when there is no hero.
void RunStatistics::OnAttack(const Character&, bool isHit, int32_t damage) {
  const Player* hero = manager.GetPlayer();
  const TargetType target = hero ? hero->Target() : TargetType::Body;
  WithTracker(manager, [&](EventsTracker& t) { t.OnAttack(target, isHit, damage); });
}
void RunStatistics::OnUseActiveSkill(SkillType) {
  WithTracker(manager, [](EventsTracker& t) { t.OnUseActiveSkill(); });
}
void RunStatistics::OnRetreatFromBattle() {
  WithTracker(manager, [](EventsTracker& t) { t.OnRetreatFromBattle(); });
}
void RunStatistics::OnSuccessfullRoar() {
  WithTracker(manager, [](EventsTracker& t) { t.OnSuccessfullRoar(); });
}
void RunStatistics::OnSuccessfulSwitch() {
  WithTracker(manager, [](EventsTracker& t) { t.OnSuccessfulSwitch(); });
}

void RunStatistics::OnBoughtCardInShop(const CardInfo& card, int32_t price) {
  WithTracker(manager, [&](EventsTracker& t) { t.OnBoughtCardInShop(card.Type(), price); });
}
void RunStatistics::OnFoodConsumed() {
  WithTracker(manager, [](EventsTracker& t) { t.OnFoodConsumed(); });
}
// Null cards are skipped, so the tracker may get fewer prices than there were cards: recycle
// prices 5 and 8 with a null between them arrive as {5, 8}. An empty list is still reported.
void RunStatistics::OnPickUpItems(const std::vector<const CardInfo*>& cards, int32_t levelNum) {
  std::vector<int32_t> prices;
  prices.reserve(cards.size());
  for (const CardInfo* card : cards) {
    if (card) prices.push_back(card->recyclePrice);
  }
  WithTracker(manager, [&](EventsTracker& t) { t.OnPickUpItems(prices, levelNum); });
}
void RunStatistics::OnGetGoldFromChest(int32_t gold) {
  WithTracker(manager, [&](EventsTracker& t) { t.OnGetGoldFromChest(gold); });
}
void RunStatistics::OnGatherPlant() {
  WithTracker(manager, [](EventsTracker& t) { t.OnGatherPlant(); });
}
void RunStatistics::OnGainSP(int32_t points) {
  WithTracker(manager, [&](EventsTracker& t) { t.OnGainSP(points); });
}
void RunStatistics::OnLitRoom() {
  WithTracker(manager, [](EventsTracker& t) { t.OnLitRoom(); });
}

}  // namespace cryptmoor
