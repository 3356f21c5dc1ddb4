#pragma once
// Reads one JSON value of a content file into typed fields and reports every problem with its file and
// path. A field that is absent keeps the value already in the object, so a record writes only what it
// changes; a field of the wrong type is an error, never a silent default. Every object reader remembers
// which members it was asked for, so a misspelt member name is reported instead of being ignored.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cell.h"
#include "core/Color.h"
#include "core/ContentErrors.h"
#include "core/EnumNames.h"
#include "core/Vector2.h"

namespace cryptmoor {

class JsonReader {
 public:
  JsonReader(const nlohmann::json* node, std::string file, std::string path, ContentErrors& errors);

  const std::string& File() const { return file; }
  const std::string& Path() const { return path; }
  ContentErrors& Errors() const { return errors; }
  const nlohmann::json* Node() const { return node; }

  bool IsObject() const { return node && node->is_object(); }
  bool IsArray() const { return node && node->is_array(); }
  size_t Size() const { return IsArray() ? node->size() : 0; }
  bool Has(std::string_view key) const;

  // A member as a reader of its own (marked as used); its node is null when the member is absent.
  JsonReader Child(std::string_view key) const;
  JsonReader Element(size_t index) const;
  std::string ChildPath(std::string_view key) const;
  std::string ElementPath(size_t index) const;

  // Reports an error at this value, or at one of its members.
  void Error(const std::string& message) const;
  void ErrorAt(std::string_view key, const std::string& message) const;

  // Reports when this value is not an object; true when it is one.
  bool ExpectObject() const;
  bool ExpectArray() const;

  // Absent: the value is kept. `required`: an absent member is an error too.
  void Read(std::string_view key, bool& out, bool required = false) const;
  void Read(std::string_view key, int32_t& out, bool required = false) const;
  void Read(std::string_view key, float& out, bool required = false) const;
  void Read(std::string_view key, std::string& out, bool required = false) const;
  void Read(std::string_view key, Cell& out, bool required = false) const;     // [x, y]
  void Read(std::string_view key, Vector2& out, bool required = false) const;  // [x, y]
  void Read(std::string_view key, Color& out, bool required = false) const;    // "#rrggbb[aa]"
  void Read(std::string_view key, std::vector<std::string>& out, bool required = false) const;
  void Read(std::string_view key, std::vector<int32_t>& out, bool required = false) const;
  void Read(std::string_view key, std::vector<float>& out, bool required = false) const;

  // Enumerations are written by their declared names ("Corridor").
  template <class E>
  void ReadEnum(std::string_view key, E& out, bool required = false) const {
    JsonReader child = Child(key);
    if (!child.node) {
      if (required) MissingError(key);
      return;
    }
    child.AsEnum(out);
  }
  template <class E>
  void ReadEnumList(std::string_view key, std::vector<E>& out, bool required = false) const {
    if (Has(key)) out.clear();
    ForEach(
        key,
        [&out](const JsonReader& element) {
          E value{};
          if (element.AsEnum(value)) out.push_back(value);
        },
        required);
  }
  template <class E>
  bool AsEnum(E& out) const {
    if (!node) return false;
    if (!node->is_string()) {
      TypeError("a name of " + std::string(EnumTypeName<E>()));
      return false;
    }
    const auto name = node->get<std::string>();
    if (auto value = ParseEnum<E>(name)) {
      out = *value;
      return true;
    }
    Error("unknown " + std::string(EnumTypeName<E>()) + " \"" + name + "\" (one of: " + EnumNameList<E>() + ")");
    return false;
  }

  // Calls `visit` with a reader for every element of an array member. The list an object already holds
  // is the caller's to clear (ReadList does).
  template <class F>
  void ForEach(std::string_view key, F visit, bool required = false) const {
    JsonReader child = Child(key);
    if (!child.node) {
      if (required) MissingError(key);
      return;
    }
    if (!child.ExpectArray()) return;
    for (size_t i = 0; i < child.node->size(); ++i) visit(child.Element(i));
  }
  // Reads an array of records with `readElement(reader) -> T`, replacing `out`.
  template <class T, class F>
  void ReadList(std::string_view key, std::vector<T>& out, F readElement, bool required = false) const {
    if (!Has(key)) {
      if (required) MissingError(key);
      return;
    }
    out.clear();
    ForEach(key, [&](const JsonReader& element) { out.push_back(readElement(element)); });
  }

  bool AsBool(bool& out) const;
  bool AsInt(int32_t& out) const;
  bool AsFloat(float& out) const;
  bool AsString(std::string& out) const;

  // Reports every member of this object that no Read/Child call asked for.
  void ReportUnknownFields() const;

 private:
  void TypeError(const std::string& expected) const;
  void MissingError(std::string_view key) const;
  void MarkUsed(std::string_view key) const;

  const nlohmann::json* node;
  std::string file;
  std::string path;
  ContentErrors& errors;
  mutable std::vector<std::string> usedKeys;
};

}  // namespace cryptmoor
