#pragma once
// An ordered string-to-float map for balancing statistics. Kept as a list so the order of first insertion
// is the order charts and tables show.
#include <string>
#include <vector>

namespace cryptmoor {

struct StrFloat {
  std::string key;
  float value = 0.0f;

  friend bool operator==(const StrFloat&, const StrFloat&) = default;
};

class StrFloatDictionary {
 public:
  std::vector<StrFloat> values;

  bool KeyExists(const std::string& key) const;
  float GetValue(const std::string& key) const;        // 0 when absent
  void SetValue(const std::string& key, float value);  // an absent key is ignored
  void AddToKey(const std::string& key, float value);  // appends a new pair when absent

  friend StrFloatDictionary operator+(const StrFloatDictionary& a, const StrFloatDictionary& b);
  friend StrFloatDictionary operator/(const StrFloatDictionary& a, float number);
  friend bool operator==(const StrFloatDictionary&, const StrFloatDictionary&) = default;

 private:
  const StrFloat* Find(const std::string& key) const;
  StrFloat* Find(const std::string& key);
};

}  // namespace cryptmoor
