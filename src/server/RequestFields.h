#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cryptmoor::server {

// Reads one operation's fields from a request, refusing a missing field, a wrong type or an
// out-of-range value with an InvalidParams error that names the field. Fields an operation does not
// use are ignored, as the hosted service does.
class RequestFields {
 public:
  explicit RequestFields(const nlohmann::json& request) : request(request) {}

  // Lengths count characters (code points), not bytes; control characters are refused.
  std::string String(const char* name, std::size_t minLength, std::size_t maxLength) const;
  std::optional<std::string> OptionalString(const char* name, std::size_t minLength, std::size_t maxLength) const;
  // A name a player chose (see Names.h): trimmed, then refused when a character in it may not stand in a
  // name; the length is checked after trimming.
  std::string Name(const char* name, std::size_t minLength, std::size_t maxLength) const;
  std::optional<std::string> OptionalName(const char* name, std::size_t minLength, std::size_t maxLength) const;
  bool OptionalBool(const char* name, bool fallback) const;
  int64_t Int(const char* name, int64_t min, int64_t max) const;
  std::optional<int64_t> OptionalInt(const char* name, int64_t min, int64_t max) const;
  const nlohmann::json& Array(const char* name, std::size_t minItems, std::size_t maxItems) const;
  std::optional<std::vector<std::string>> OptionalStringList(const char* name, std::size_t maxItems,
                                                             std::size_t maxLength) const;
  const nlohmann::json* Find(const char* name) const;

  static std::size_t CountCharacters(const std::string& utf8);
  static bool HasControlCharacters(const std::string& utf8);

 private:
  const nlohmann::json& request;
};

}  // namespace cryptmoor::server
