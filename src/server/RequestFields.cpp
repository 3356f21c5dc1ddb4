/*
 * Turns the JSON fields of one request into checked C++ values, or throws an InvalidParams error
 * that quotes the field's name. The readers look a field up through Find, which treats a missing
 * field and a null alike, then test its type and last its range or length. String, Name and Int
 * wrap their Optional counterparts and add only the refusal of an absent field. Text goes through
 * CheckText, so strings, names and list items share one way of counting length and one ban on
 * control characters.
 */
#include "server/RequestFields.h"

#include "server/ApiError.h"
#include "server/Names.h"

namespace cryptmoor::server {
namespace {

std::string Quote(const char* name) {
  return std::string("'") + name + "'";
}

// Both limits are inclusive and count characters, so a four-byte emoji uses up one of maxLength,
// not four.
void CheckText(const char* name, const std::string& text, std::size_t minLength, std::size_t maxLength) {
  std::size_t length = RequestFields::CountCharacters(text);
  if (length < minLength || length > maxLength) {
    throw ApiError::InvalidParams(Quote(name) + " must be " + std::to_string(minLength) + " to " +
                                  std::to_string(maxLength) + " characters long.");
  }
  if (RequestFields::HasControlCharacters(text)) {
    throw ApiError::InvalidParams(Quote(name) + " cannot contain control characters.");
  }
}

}  // namespace

std::size_t RequestFields::CountCharacters(const std::string& utf8) {
  // The JSON parser has already refused malformed UTF-8, so counting lead bytes is enough.
  std::size_t count = 0;
  // Continuation bytes look like 10xxxxxx and are skipped: "é" is C3 A9, where C3 & C0 gives C0
  // and counts, while A9 & C0 gives 80 and does not.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

bool RequestFields::HasControlCharacters(const std::string& utf8) {
  // Testing single bytes is enough, since the bytes of a multi-byte character are 0x80 or above
  // and cannot match.
  for (unsigned char c : utf8) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// The pointer leads into the request's own JSON, so it must not outlive that document.
const nlohmann::json* RequestFields::Find(const char* name) const {
  auto it = request.find(name);
  if (it == request.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string RequestFields::String(const char* name, std::size_t minLength, std::size_t maxLength) const {
  auto value = OptionalString(name, minLength, maxLength);
  if (!value) throw ApiError::InvalidParams(Quote(name) + " is required.");
  return *value;
}

std::optional<std::string> RequestFields::OptionalString(const char* name, std::size_t minLength,
                                                         std::size_t maxLength) const {
  const nlohmann::json* value = Find(name);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw ApiError::InvalidParams(Quote(name) + " must be a string.");
  std::string text = value->get<std::string>();
  CheckText(name, text, minLength, maxLength);
  return text;
}

std::string RequestFields::Name(const char* name, std::size_t minLength, std::size_t maxLength) const {
  auto value = OptionalName(name, minLength, maxLength);
  if (!value) throw ApiError::InvalidParams(Quote(name) + " is required.");
  return *value;
}

std::optional<std::string> RequestFields::OptionalName(const char* name, std::size_t minLength,
                                                       std::size_t maxLength) const {
  const nlohmann::json* value = Find(name);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw ApiError::InvalidParams(Quote(name) + " must be a string.");
  std::string text = value->get<std::string>();
  // Problem gets the text as it was sent, before Trim; an empty answer means it has no objection.
  if (std::string problem = names::Problem(text); !problem.empty()) {
    throw ApiError::InvalidParams(Quote(name) + " " + problem);
  }
  text = names::Trim(text);
  // The length is measured on the trimmed text, which is also what the caller gets.
  CheckText(name, text, minLength, maxLength);
  return text;
}

bool RequestFields::OptionalBool(const char* name, bool fallback) const {
  const nlohmann::json* value = Find(name);
  if (!value) return fallback;
  if (!value->is_boolean()) throw ApiError::InvalidParams(Quote(name) + " must be true or false.");
  return value->get<bool>();
}

int64_t RequestFields::Int(const char* name, int64_t min, int64_t max) const {
  auto value = OptionalInt(name, min, max);
  if (!value) throw ApiError::InvalidParams(Quote(name) + " is required.");
  return *value;
}

std::optional<int64_t> RequestFields::OptionalInt(const char* name, int64_t min, int64_t max) const {
  const nlohmann::json* value = Find(name);
  if (!value) return std::nullopt;
  if (!value->is_number_integer()) throw ApiError::InvalidParams(Quote(name) + " must be a whole number.");
  // A value above INT64_MAX is held as unsigned and would wrap in the conversion below:
  // 18446744073709551615 would become -1 and could pass a min of -1.
  if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    throw ApiError::InvalidParams(Quote(name) + " is out of range.");
  }
  int64_t number = value->get<int64_t>();
  if (number < min || number > max) {
    throw ApiError::InvalidParams(Quote(name) + " must be between " + std::to_string(min) + " and " +
                                  std::to_string(max) + ".");
  }
  return number;
}

// Checks only the list and its size; the types of the items are left to the caller. The reference
// points into the request.
const nlohmann::json& RequestFields::Array(const char* name, std::size_t minItems, std::size_t maxItems) const {
  const nlohmann::json* value = Find(name);
  if (!value) throw ApiError::InvalidParams(Quote(name) + " is required.");
  if (!value->is_array()) throw ApiError::InvalidParams(Quote(name) + " must be a list.");
  if (value->size() < minItems || value->size() > maxItems) {
    throw ApiError::InvalidParams(Quote(name) + " must hold " + std::to_string(minItems) + " to " +
                                  std::to_string(maxItems) + " items.");
  }
  return *value;
}

std::optional<std::vector<std::string>> RequestFields::OptionalStringList(const char* name, std::size_t maxItems,
                                                                          std::size_t maxLength) const {
  // An absent or null list gives nullopt and an empty one an empty vector, so callers can tell
  // them apart. Array would throw for an absent list, hence this test first.
  if (!Find(name)) return std::nullopt;
  std::vector<std::string> list;
  for (const auto& item : Array(name, 0, maxItems)) {
    if (!item.is_string()) throw ApiError::InvalidParams(Quote(name) + " must be a list of strings.");
    std::string text = item.get<std::string>();
    CheckText(name, text, 0, maxLength);
    list.push_back(std::move(text));
  }
  return list;
}

}  // namespace cryptmoor::server
