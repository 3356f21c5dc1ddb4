/*
 * Default answers that depend on the game's fields: floor inflation and the gold picture.
 */
#include "cards/CardGame.h"

namespace cryptmoor {

CardGame::~CardGame() = default;

float CardGame::CurrentInflation(int32_t levelNum) const {
  return inflationLevel ? inflationLevel->GetValue(levelNum) : 1.0f;
}

std::string CardGame::GoldSprite(int32_t goldAmount) const {
  // With the three pictures set, 8 gold shows small, 9 to 29 medium and 30 large.
  if (goldSprites.size() < 3) return {};
  if (goldAmount <= 8) return goldSprites[0];
  if (goldAmount >= 30) return goldSprites[2];
  return goldSprites[1];
}

}  // namespace cryptmoor
