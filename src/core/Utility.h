#pragma once
// Small shared helpers of the rules. RandomRoom feeds level generation, so its draws are part of the
// determinism contract: one draw per call, walked exactly as below.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/RoomProbability.h"

namespace cryptmoor {

namespace platform {
class Random;
}

class Utility {
 public:
  static Cell DirectionToCell(Direction direction);
  static Direction InvertDirection(Direction direction);
  static bool IsDirectionVertical(Direction direction);

  static RoomType RandomRoom(platform::Random& random, const std::vector<RoomProbability>& roomProbabilities,
                             const std::vector<RoomType>* exceptionRooms = nullptr);
  static int32_t MedianValue(const std::vector<int32_t>& values);

  static std::string GetStringPreference(const std::string& key, const std::string& defaultValue);
  static int32_t GetIntPreference(const std::string& key, int32_t defaultValue);
  static bool GetBoolPreference(const std::string& key, bool defaultValueTrue);
  static void SetStringPreference(const std::string& key, const std::string& value);
  static void SetIntPreference(const std::string& key, int32_t value);
  static void SetBoolPreference(const std::string& key, bool value);

  // The term tables mark line breaks as "<br>" tags; shown text has them as line breaks.
  static std::string WithLineBreaks(std::string text);
  // The text SetText shows: the term in the current language with {0}..{2} filled from the given
  // arguments, or "%KEY%" when the language has no text for the key.
  static std::string LocalizedText(const std::string& key, const std::optional<std::string>& arg1 = std::nullopt,
                                   const std::optional<std::string>& arg2 = std::nullopt,
                                   const std::optional<std::string>& arg3 = std::nullopt);
  // Any text field with SetText(std::string): the core TextField, a widget adapter, a test double.
  template <class Field>
  static void SetText(Field& textField, const std::string& key, const std::optional<std::string>& arg1 = std::nullopt,
                      const std::optional<std::string>& arg2 = std::nullopt,
                      const std::optional<std::string>& arg3 = std::nullopt) {
    textField.SetText(LocalizedText(key, arg1, arg2, arg3));
  }

  static std::optional<std::string> ToQuestions(const std::optional<std::string>& text);
  static std::string ToQuestions(const std::string& text);

  static int FindClosestNumberIndexInList(const std::vector<float>& list, float x);
  // The closest element; 0 for an empty list.
  static float FindClosestNumberInList(const std::vector<float>& list, float x);

  // Makes `pool` hold exactly `newLength` active pieces: every piece is activated, new ones are appended
  // (a copy of `templ`, or an empty piece without one) until the pool is long enough, and the pieces from
  // `newLength` on are deactivated. Nothing is destroyed, so a pool only ever grows.
  // Parent: any holder with `Piece* Instantiate(const Piece* templ)` that owns what it creates.
  // Piece: anything with `SetActive(bool)`.
  template <class Piece, class Parent>
  static void NormalizeItemsPool(std::vector<Piece*>& pool, const Piece* templ, Parent& parent, int newLength) {
    for (Piece* piece : pool) piece->SetActive(true);
    while (static_cast<int>(pool.size()) < newLength) {
      Piece* piece = parent.Instantiate(templ);
      piece->SetActive(true);
      pool.push_back(piece);
    }
    for (size_t i = static_cast<size_t>(newLength < 0 ? 0 : newLength); i < pool.size(); ++i) {
      pool[i]->SetActive(false);
    }
  }
};

}  // namespace cryptmoor
