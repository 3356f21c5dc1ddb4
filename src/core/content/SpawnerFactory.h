#pragma once
// Builds the definitions catalogue over a loaded content set.
#include "cards/Spawner.h"

namespace cryptmoor {

class ContentSet;

class SpawnerFactory {
 public:
  static Spawner Create(ContentSet& content);
};

}  // namespace cryptmoor
