/*
 * Keeps keyed floats in a plain vector searched from the front, with Find behind every keyed
 * access. AddToKey is the one method here that appends, and it looks first, so keys stay unique
 * unless a caller pushes into the public vector directly.
 */
#include "core/StrFloatDictionary.h"

namespace cryptmoor {

const StrFloat* StrFloatDictionary::Find(const std::string& key) const {
  for (const auto& pair : values) {
    if (pair.key == key) return &pair;
  }
  return nullptr;
}

StrFloat* StrFloatDictionary::Find(const std::string& key) {
  // The cast to const selects the other overload; without it this function would call itself
  // forever.
  return const_cast<StrFloat*>(static_cast<const StrFloatDictionary*>(this)->Find(key));
}

bool StrFloatDictionary::KeyExists(const std::string& key) const {
  return Find(key) != nullptr;
}

float StrFloatDictionary::GetValue(const std::string& key) const {
  const StrFloat* pair = Find(key);
  return pair ? pair->value : 0.0f;
}

void StrFloatDictionary::SetValue(const std::string& key, float value) {
  if (StrFloat* pair = Find(key)) pair->value = value;
}

void StrFloatDictionary::AddToKey(const std::string& key, float value) {
  if (StrFloat* pair = Find(key)) {
    pair->value += value;
    return;
  }
  values.push_back({key, value});
}

StrFloatDictionary operator+(const StrFloatDictionary& a, const StrFloatDictionary& b) {
  StrFloatDictionary sum;
  for (const auto& pair : a.values) sum.AddToKey(pair.key, pair.value);
  // Shared keys add up: {x:1} + {x:2, y:3} gives {x:3, y:3}, with a's order first.
  for (const auto& pair : b.values) sum.AddToKey(pair.key, pair.value);
  return sum;
}

StrFloatDictionary operator/(const StrFloatDictionary& a, float number) {
  StrFloatDictionary quotient = a;
  for (auto& pair : quotient.values) pair.value /= number;
  return quotient;
}

}  // namespace cryptmoor
