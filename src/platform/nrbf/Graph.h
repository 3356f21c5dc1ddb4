#pragma once
// A decoded object graph: every object of a stream by its id, with the root's id. References between
// objects are kept as ids, so shared objects stay shared and a damaged graph cannot own itself.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/Enums.h"
#include "platform/nrbf/IdTable.h"
#include "platform/nrbf/Primitive.h"
#include "platform/nrbf/SharedString.h"

namespace cryptmoor::platform::nrbf {

// A graph that does not have the shape its reader expects. Raised by the shape helpers and caught by
// whoever maps a graph onto typed records.
class ShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Null {
  bool operator==(const Null&) const = default;
};

struct Ref {
  int32_t id = 0;
  bool operator==(const Ref&) const = default;
};

// A member slot or array element: nothing, a primitive, or another object.
using Value = std::variant<Null, Primitive, Ref>;

// The declared type of a member or of an array's elements.
struct TypeInfo {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  SharedString className;                         // SystemClass and Class
  SharedString library;                           // Class: the library's name

  static TypeInfo OfPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static TypeInfo OfPrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
  static TypeInfo OfString() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static TypeInfo OfObject() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static TypeInfo OfStringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
  static TypeInfo OfObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
  static TypeInfo OfSystemClass(SharedString name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
  }
  static TypeInfo OfClass(SharedString name, SharedString library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }

  bool operator==(const TypeInfo&) const = default;
};

struct Member {
  SharedString name;
  TypeInfo type;
  Value value;
  bool operator==(const Member&) const = default;
};

struct ClassObject {
  SharedString name;
  std::optional<SharedString> library;  // none: a system class
  std::vector<Member> members;

  // The member of this name; also finds a member written with its declaring class as prefix ("Base+name").
  const Member* Find(std::string_view memberName) const;
  bool operator==(const ClassObject&) const = default;
};

struct StringObject {
  std::string value;
  bool operator==(const StringObject&) const = default;
};

struct ArrayObject {
  ArrayKind kind = ArrayKind::Single;
  std::vector<int32_t> lengths;      // one per dimension
  std::vector<int32_t> lowerBounds;  // one per dimension (0 unless an offset kind)
  TypeInfo elementType;
  std::vector<Value> elements;  // row-major, last index fastest

  bool operator==(const ArrayObject&) const = default;
};

struct Object {
  int32_t id = 0;
  // Written where it is first referenced rather than as a record of its own (value types, strings).
  bool inlined = false;
  std::variant<ClassObject, StringObject, ArrayObject> body;

  const ClassObject* AsClass() const { return std::get_if<ClassObject>(&body); }
  const StringObject* AsString() const { return std::get_if<StringObject>(&body); }
  const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&body); }
  bool operator==(const Object&) const = default;
};

class Graph {
 public:
  int32_t rootId = 0;

  const std::vector<Object>& Objects() const { return objects; }
  const Object* Find(int32_t id) const;
  Object* Find(int32_t id);
  // Adds an object with a fresh id (or the given one) and answers its id. A duplicate id is our bug.
  int32_t Add(Object object);
  int32_t AddClass(ClassObject cls, bool inlined = false);
  int32_t AddString(std::string value);
  int32_t AddArray(ArrayObject array, bool inlined = false);
  int32_t NextId() const { return nextId; }
  // Takes an id for an object that will be added later, once its members are known.
  int32_t ReserveId() { return nextId++; }
  size_t Size() const { return objects.size(); }
  void Reserve(size_t count);

  // Same objects under the same ids with the same root (the order objects were added in does not count).
  bool operator==(const Graph& other) const;

 private:
  std::vector<Object> objects;
  IdTable indexById;  // id -> position in objects + 1
  int32_t nextId = 1;
};

}  // namespace cryptmoor::platform::nrbf
