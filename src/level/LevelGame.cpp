#include "level/LevelGame.h"

namespace cryptmoor {

LevelGame::~LevelGame() = default;

LevelGame& LevelGame::Instance() {
  static LevelGame fallback;
  return instance ? *instance : fallback;
}

}  // namespace cryptmoor
