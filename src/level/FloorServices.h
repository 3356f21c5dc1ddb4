#pragma once
// What a floor, its rooms and everything made in them need of the run: the floor's own view of the game,
// the item rules' and the characters' views, and the run's random generator. Whoever owns the floors (the
// game's manager, or a tool or test) gives them to the generator, which gives them to every floor it
// makes; a floor gives them to its rooms, and a room gives the item and character views to the items,
// shopkeepers and enemies it makes. All four outlive the floors.
namespace cryptmoor {

class CardGame;
class CharacterGame;
class LevelGame;

namespace platform {
class Random;
}

struct FloorServices {
  LevelGame& game;
  CardGame& cards;
  CharacterGame& characters;
  platform::Random& random;
};

}  // namespace cryptmoor
