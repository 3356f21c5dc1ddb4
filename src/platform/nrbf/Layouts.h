#pragma once
// How the .NET writer lays out the common kinds (List<T>, Dictionary<K,V>, enumeration values, structs), and
// the checked way back: each reading helper raises ShapeError when the graph is not laid out as expected.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace cryptmoor::platform::nrbf {

inline constexpr std::string_view MSCORLIB =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// An element, key or value type of a collection: how a slot of it is declared, and its assembly-qualified
// name as it appears inside generic type names.
struct ElementType {
  TypeInfo slot;
  std::string qualifiedName;

  static ElementType Primitive(PrimitiveType type);
  static ElementType String();
  static ElementType Class(SharedString name, SharedString library);
};

std::string SystemTypeName(PrimitiveType type);  // "System.Int32"
std::string ListClassName(const ElementType& element);
std::string DictionaryClassName(const ElementType& key, const ElementType& value);
std::string KeyValuePairClassName(const ElementType& key, const ElementType& value);

// The member type that declares a one-dimensional array of `element` (T[]).
TypeInfo ArrayTypeOf(const ElementType& element);

// A one-dimensional array object of the given elements.
int32_t AddArray(Graph& graph, const ElementType& element, std::vector<Value> elements);
// Everything a List<T> of one element type needs, worked out once for writers of many such lists.
struct ListLayout {
  explicit ListLayout(ElementType element);

  ElementType element;
  SharedString className;  // ListClassName(element)
  TypeInfo itemsType;      // ArrayTypeOf(element)
  Value emptySlot;         // what fills the unused capacity
};

// A List<T> with the capacity .NET would have grown to (0, then 4, doubling) and its unused slots empty.
int32_t AddList(Graph& graph, const ElementType& element, std::vector<Value> items);
int32_t AddList(Graph& graph, const ListLayout& layout, std::vector<Value> items);
int32_t AddDictionary(Graph& graph, const ElementType& key, const ElementType& value,
                      const std::vector<std::pair<Value, Value>>& entries);
// A boxed enumeration value: an inlined object of the enumeration's class with one Int32 member "value__".
int32_t AddEnum(Graph& graph, SharedString className, SharedString library, int32_t value);

// Reading. `what` names the slot in error messages.
const Object& ObjectAt(const Graph& graph, const Value& value, std::string_view what);
const ClassObject& ClassAt(const Graph& graph, const Value& value, std::string_view what);
const ArrayObject& ArrayAt(const Graph& graph, const Value& value, std::string_view what);
// A one-dimensional array with lower bound 0.
const ArrayObject& SingleArrayAt(const Graph& graph, const Value& value, std::string_view what);
const Member& MemberOf(const ClassObject& cls, std::string_view name);
Primitive PrimitiveAt(const Value& value, PrimitiveType type, std::string_view what);
// A string slot; none reads as empty.
std::string StringAt(const Graph& graph, const Value& value, std::string_view what);
// The first _size items of a List<T>.
std::vector<Value> ListItems(const Graph& graph, const Value& value, std::string_view what);
// The key/value pairs of a Dictionary<K,V>, in stored order.
std::vector<std::pair<Value, Value>> DictionaryEntries(const Graph& graph, const Value& value, std::string_view what);
// An enumeration value stored either as a plain Int32 or as a boxed object of class `className`.
int32_t EnumAt(const Graph& graph, const Value& value, std::string_view className, std::string_view what);

}  // namespace cryptmoor::platform::nrbf
