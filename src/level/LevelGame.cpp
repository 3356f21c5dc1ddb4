/*
 * Keeps the virtual destructor's definition out of the header.
 */
#include "level/LevelGame.h"

namespace cryptmoor {

// Deletes none of hero, level or scheduler, which are raw pointers.
LevelGame::~LevelGame() = default;

}  // namespace cryptmoor
