#pragma once
// Per-floor tables: a default value and overrides that each list the floors they apply to. Content writes
// either the full form {"defaultValue": v, "overrideProperties": [{"levelNums": [..], "value": v}]} or, for
// a table without overrides, the bare value.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/JsonReader.h"

namespace cryptmoor {

template <class T>
struct LevelObject {
  std::vector<int32_t> levelNums;
  T value{};

  bool HasLevel(int32_t levelNum) const {
    return std::find(levelNums.begin(), levelNums.end(), levelNum) != levelNums.end();
  }
};

template <class T>
class LevelProperties {
 public:
  T defaultValue{};
  std::vector<LevelObject<T>> overrideProperties;

  LevelProperties() = default;
  explicit LevelProperties(T value) : defaultValue(std::move(value)) {}

  // The value of the first override that lists the floor, else the default.
  const T& GetValue(int32_t levelNum) const {
    for (const auto& entry : overrideProperties) {
      if (std::find(entry.levelNums.begin(), entry.levelNums.end(), levelNum) != entry.levelNums.end()) {
        return entry.value;
      }
    }
    return defaultValue;
  }
  const T& GetProperty(int32_t levelNum) const { return GetValue(levelNum); }

  // `readValue(reader, T&)` reads one value of the table's kind.
  template <class F>
  void Read(const JsonReader& reader, F readValue) {
    if (!reader.Node()) return;
    const bool fullForm = reader.IsObject() && (reader.Has("defaultValue") || reader.Has("overrideProperties"));
    if (!fullForm) {
      readValue(reader, defaultValue);
      return;
    }
    JsonReader defaultReader = reader.Child("defaultValue");
    readValue(defaultReader, defaultValue);
    reader.ReadList("overrideProperties", overrideProperties, [&](const JsonReader& element) {
      LevelObject<T> entry;
      if (!element.ExpectObject()) return entry;
      element.Read("levelNums", entry.levelNums, true);
      JsonReader valueReader = element.Child("value");
      if (!valueReader.Node()) element.ErrorAt("value", "required field is missing");
      readValue(valueReader, entry.value);
      element.ReportUnknownFields();
      return entry;
    });
    reader.ReportUnknownFields();
  }
};

using LevelFloat = LevelObject<float>;
using FloatLevelProperties = LevelProperties<float>;

// Reads a float table member of an object (absent: the table is kept).
inline void ReadFloatLevelProperties(const JsonReader& owner, std::string_view key, FloatLevelProperties& out) {
  if (!owner.Has(key)) {
    owner.Child(key);  // marks the member as known
    return;
  }
  out = FloatLevelProperties();
  out.Read(owner.Child(key), [](const JsonReader& reader, float& value) { reader.AsFloat(value); });
}

}  // namespace cryptmoor
