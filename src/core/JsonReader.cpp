/*
 * Turns parsed JSON into typed values, adding problems to one shared error collector and carrying
 * on rather than stopping at the first. Child and Element step down the tree and return readers
 * with a longer path; the As functions convert the value a reader stands on, and the Read
 * overloads join the two. A null node means the member is absent, while a JSON null is a present
 * value of the wrong type. Readers hold bare pointers into the document, so it must outlive them
 * and stay unchanged.
 */
#include "core/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cryptmoor {

namespace {
std::string FoundType(const nlohmann::json& node) {
  if (node.is_number()) return "a number";
  if (node.is_boolean()) return "a boolean";
  if (node.is_string()) return "a string";
  if (node.is_array()) return "an array";
  if (node.is_object()) return "an object";
  return "null";
}
}  // namespace

JsonReader::JsonReader(const nlohmann::json* node, std::string file, std::string path, ContentErrors& errors)
    : node(node), file(std::move(file)), path(std::move(path)), errors(errors) {}

bool JsonReader::Has(std::string_view key) const {
  return IsObject() && node->contains(key);
}

// Can be const because usedKeys is mutable. The list belongs to this reader alone, so a child
// reader starts with an empty one.
void JsonReader::MarkUsed(std::string_view key) const {
  if (std::find(usedKeys.begin(), usedKeys.end(), key) == usedKeys.end()) usedKeys.emplace_back(key);
}

// At the root the path is empty, so the key stands without a leading dot: "rooms" there,
// "rooms[2].minNum" further down.
std::string JsonReader::ChildPath(std::string_view key) const {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string JsonReader::ElementPath(size_t index) const {
  return path + "[" + std::to_string(index) + "]";
}

// An absent member and a parent that is not an object both give a null node; the key is marked
// either way.
JsonReader JsonReader::Child(std::string_view key) const {
  MarkUsed(key);
  const nlohmann::json* child = nullptr;
  if (IsObject()) {
    auto it = node->find(key);
    if (it != node->end()) child = &*it;
  }
  return JsonReader(child, file, ChildPath(key), errors);
}

JsonReader JsonReader::Element(size_t index) const {
  // The bounds test matters because indexing a const JSON array past its end is undefined; such an
  // index gives a null node instead.
  const nlohmann::json* child = IsArray() && index < node->size() ? &(*node)[index] : nullptr;
  return JsonReader(child, file, ElementPath(index), errors);
}

void JsonReader::Error(const std::string& message) const {
  errors.Add(file, path, message);
}

void JsonReader::ErrorAt(std::string_view key, const std::string& message) const {
  errors.Add(file, ChildPath(key), message);
}

// Dereferences node, so callers must rule out a null one first.
void JsonReader::TypeError(const std::string& expected) const {
  Error("expected " + expected + ", found " + FoundType(*node));
}

void JsonReader::MissingError(std::string_view key) const {
  ErrorAt(key, "required field is missing");
}

// Stays silent on a null node: whether absence is an error is decided where the member is read,
// through required.
bool JsonReader::ExpectObject() const {
  if (!node) return false;
  if (node->is_object()) return true;
  TypeError("an object");
  return false;
}

bool JsonReader::ExpectArray() const {
  if (!node) return false;
  if (node->is_array()) return true;
  TypeError("an array");
  return false;
}

// Like the other As functions, writes out only on success, so a failed read leaves the earlier
// value in place.
bool JsonReader::AsBool(bool& out) const {
  if (!node) return false;
  if (!node->is_boolean()) {
    TypeError("a boolean");
    return false;
  }
  out = node->get<bool>();
  return true;
}

// Goes by how the number is stored, not only its value: 3.0 is a float and is rejected, while
// 3000000000 is an integer but exceeds the limit of 2147483647.
bool JsonReader::AsInt(int32_t& out) const {
  if (!node) return false;
  if (node->is_number_integer()) {
    const auto value = node->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
      Error("integer " + std::to_string(value) + " does not fit in 32 bits");
      return false;
    }
    out = static_cast<int32_t>(value);
    return true;
  }
  if (node->is_number_unsigned() && node->get<uint64_t>() <= std::numeric_limits<int32_t>::max()) {
    out = static_cast<int32_t>(node->get<uint64_t>());
    return true;
  }
  TypeError("a whole number");
  return false;
}

// Whole numbers pass too, so 2 reads as 2.0f.
bool JsonReader::AsFloat(float& out) const {
  if (!node) return false;
  if (!node->is_number()) {
    TypeError("a number");
    return false;
  }
  out = node->get<float>();
  return true;
}

bool JsonReader::AsString(std::string& out) const {
  if (!node) return false;
  if (!node->is_string()) {
    TypeError("a string");
    return false;
  }
  out = node->get<std::string>();
  return true;
}

// One body serves the four scalar types. The result of As is dropped because a failure has already
// been recorded and out is untouched.
#define CRYPTMOOR_READ_SCALAR(T, As)                                         \
  void JsonReader::Read(std::string_view key, T& out, bool required) const { \
    JsonReader child = Child(key);                                           \
    if (!child.node) {                                                       \
      if (required) MissingError(key);                                       \
      return;                                                                \
    }                                                                        \
    child.As(out);                                                           \
  }
CRYPTMOOR_READ_SCALAR(bool, AsBool)
CRYPTMOOR_READ_SCALAR(int32_t, AsInt)
CRYPTMOOR_READ_SCALAR(float, AsFloat)
CRYPTMOOR_READ_SCALAR(std::string, AsString)
#undef CRYPTMOOR_READ_SCALAR

void JsonReader::Read(std::string_view key, Cell& out, bool required) const {
  JsonReader child = Child(key);
  if (!child.node) {
    if (required) MissingError(key);
    return;
  }
  if (!child.node->is_array() || child.node->size() != 2) {
    child.TypeError("a cell [x, y]");
    return;
  }
  // Filled aside so that a bad pair such as [3, "x"] leaves out as it was instead of changing x
  // alone.
  Cell cell;
  if (child.Element(0).AsInt(cell.x) && child.Element(1).AsInt(cell.y)) out = cell;
}

void JsonReader::Read(std::string_view key, Vector2& out, bool required) const {
  JsonReader child = Child(key);
  if (!child.node) {
    if (required) MissingError(key);
    return;
  }
  if (!child.node->is_array() || child.node->size() != 2) {
    child.TypeError("a position [x, y]");
    return;
  }
  Vector2 value;
  if (child.Element(0).AsFloat(value.x) && child.Element(1).AsFloat(value.y)) out = value;
}

void JsonReader::Read(std::string_view key, Color& out, bool required) const {
  JsonReader child = Child(key);
  if (!child.node) {
    if (required) MissingError(key);
    return;
  }
  std::string text;
  if (!child.AsString(text)) return;
  if (auto color = Color::Parse(text)) {
    out = *color;
  } else {
    child.Error("\"" + text + "\" is not a colour (#rrggbb or #rrggbbaa)");
  }
}

void JsonReader::Read(std::string_view key, std::vector<std::string>& out, bool required) const {
  ReadList(
      key, out,
      [](const JsonReader& element) {
        std::string value;
        element.AsString(value);
        return value;
      },
      required);
}

void JsonReader::Read(std::string_view key, std::vector<int32_t>& out, bool required) const {
  ReadList(
      key, out,
      [](const JsonReader& element) {
        // A bad element still takes its place as 0: [1, "x", 3] gives 1, 0, 3 and one error, so
        // later indexes do not shift.
        int32_t value = 0;
        element.AsInt(value);
        return value;
      },
      required);
}

void JsonReader::Read(std::string_view key, std::vector<float>& out, bool required) const {
  ReadList(
      key, out,
      [](const JsonReader& element) {
        float value = 0.0f;
        element.AsFloat(value);
        return value;
      },
      required);
}

// Call after the last read on this same reader, since a key not yet asked for is reported; Has
// alone does not mark one.
void JsonReader::ReportUnknownFields() const {
  if (!IsObject()) return;
  for (auto it = node->begin(); it != node->end(); ++it) {
    const std::string& key = it.key();
    // Members starting with "_" are notes for designers.
    if (!key.empty() && key[0] == '_') continue;
    if (std::find(usedKeys.begin(), usedKeys.end(), key) == usedKeys.end()) ErrorAt(key, "unknown field");
  }
}

}  // namespace cryptmoor
