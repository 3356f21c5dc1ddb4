/*
 * Builds and reads the class and array objects that stand for .NET lists, dictionaries and boxed
 * enumerations in a Graph. Type names are composed from an ElementType, whose slot declares
 * members and whose qualified name goes into generic names. The Add functions work from the inside
 * out: inner objects enter the graph first, because the outer object refers to them by the id the
 * graph hands back. The reading helpers stack the other way, from ObjectAt through the class and
 * array checks up to ListItems, DictionaryEntries and EnumAt, and a mismatch on the way ends in a
 * ShapeError that carries the caller's `what`.
 */
#include "platform/nrbf/Layouts.h"

#include <fmt/format.h>

namespace cryptmoor::platform::nrbf {

ElementType ElementType::Primitive(PrimitiveType type) {
  return {TypeInfo::OfPrimitive(type), SystemTypeName(type) + ", " + std::string(MSCORLIB)};
}

ElementType ElementType::String() {
  return {TypeInfo::OfString(), "System.String, " + std::string(MSCORLIB)};
}

ElementType ElementType::Class(SharedString name, SharedString library) {
  // Built before the return statement, which moves both name and library away.
  std::string qualified = name.str() + ", " + library.str();
  return {TypeInfo::OfClass(std::move(name), std::move(library)), std::move(qualified)};
}

std::string SystemTypeName(PrimitiveType type) {
  return std::string("System.") + PrimitiveTypeName(type);
}

// The outer brackets enclose the argument list and the inner pair one argument, since an
// assembly-qualified name has commas of its own. ListItems recognises a list by the part up to
// "[[", so the two must change together.
std::string ListClassName(const ElementType& element) {
  return "System.Collections.Generic.List`1[[" + element.qualifiedName + "]]";
}

std::string DictionaryClassName(const ElementType& key, const ElementType& value) {
  return "System.Collections.Generic.Dictionary`2[[" + key.qualifiedName + "],[" + value.qualifiedName + "]]";
}

std::string KeyValuePairClassName(const ElementType& key, const ElementType& value) {
  return "System.Collections.Generic.KeyValuePair`2[[" + key.qualifiedName + "],[" + value.qualifiedName + "]]";
}

// A class array takes the element's name with "[]" appended and, for a non-system class, stays in
// the element's library. Element kinds without a case of their own, arrays among them, are
// declared as object arrays.
TypeInfo ArrayTypeOf(const ElementType& element) {
  switch (element.slot.binaryType) {
    case BinaryType::Primitive: return TypeInfo::OfPrimitiveArray(element.slot.primitive);
    case BinaryType::String: return TypeInfo::OfStringArray();
    case BinaryType::Class: return TypeInfo::OfClass(element.slot.className.str() + "[]", element.slot.library);
    case BinaryType::SystemClass: return TypeInfo::OfSystemClass(element.slot.className.str() + "[]");
    default: return TypeInfo::OfObjectArray();
  }
}

// The elements are stored as given, without a check against the element type. The array is not
// marked as inlined, so callers refer to it by the id returned.
int32_t AddArray(Graph& graph, const ElementType& element, std::vector<Value> elements) {
  ArrayObject array;
  array.kind = ArrayKind::Single;
  // The length has to be taken before elements is moved from below.
  array.lengths = {static_cast<int32_t>(elements.size())};
  array.lowerBounds = {0};
  array.elementType = element.slot;
  array.elements = std::move(elements);
  return graph.AddArray(std::move(array));
}

// The parameter hides the member of the same name and is moved from by the first initialiser, so
// the later ones must read this->element. This relies on element being declared first in the
// struct, as members are initialised in declaration order. Unused slots hold a zero of the
// element's type for primitives and Null otherwise.
ListLayout::ListLayout(ElementType element)
    : element(std::move(element)),
      className(ListClassName(this->element)),
      itemsType(ArrayTypeOf(this->element)),
      emptySlot(this->element.slot.binaryType == BinaryType::Primitive
                    ? Value{Primitive{this->element.slot.primitive, 0, {}}}
                    : Value{Null{}}) {}

// Works the layout out afresh on each call; code that writes many lists of one type should keep a
// ListLayout and use the overload below.
int32_t AddList(Graph& graph, const ElementType& element, std::vector<Value> items) {
  return AddList(graph, ListLayout(element), std::move(items));
}

int32_t AddList(Graph& graph, const ListLayout& layout, std::vector<Value> items) {
  static const SharedString ITEMS = "_items";
  static const SharedString SIZE = "_size";
  static const SharedString VERSION = "_version";
  // Taken before the padding, because _size counts real items and not slots.
  const auto size = static_cast<int32_t>(items.size());
  size_t capacity = 0;
  if (!items.empty()) {
    // 5 items give 4, then 8 slots, 3 of them empty; exactly 4 items stay at 4, and an empty list
    // keeps capacity 0.
    capacity = 4;
    while (capacity < items.size()) capacity *= 2;
  }
  items.resize(capacity, layout.emptySlot);
  const int32_t itemsId = AddArray(graph, layout.element, std::move(items));
  ClassObject list;
  list.name = layout.className;
  list.members.reserve(3);
  list.members.push_back({ITEMS, layout.itemsType, Ref{itemsId}});
  list.members.push_back({SIZE, TypeInfo::OfPrimitive(PrimitiveType::Int32), Primitive::Int32(size)});
  // The version equals the item count, as in a list filled by that many single Add calls.
  list.members.push_back({VERSION, TypeInfo::OfPrimitive(PrimitiveType::Int32), Primitive::Int32(size)});
  return graph.AddClass(std::move(list));
}

namespace {
// The smallest prime that is at least count and at least 3, or 0 for an empty dictionary. One
// entry gives 3; 4 entries give 5; 8 entries pass over 8, 9 and 10 and give 11.
int32_t HashSizeFor(size_t count) {
  if (count == 0) return 0;
  for (auto n = static_cast<int32_t>(std::max<size_t>(count, 3));; ++n) {
    bool prime = true;
    // Trial division up to the square root is enough: a composite n has a divisor no larger than
    // that. For 9 the loop still tests d = 3, since 3 * 3 <= 9.
    for (int32_t d = 2; d * d <= n; ++d) {
      if (n % d == 0) {
        prime = false;
        break;
      }
    }
    if (prime) return n;
  }
}
}  // namespace

// Entries are written in the order given and keys are not compared, so the caller must pass
// distinct ones. The pairs, their array and the comparer come first, as the dictionary holds their
// ids.
int32_t AddDictionary(Graph& graph, const ElementType& key, const ElementType& value,
                      const std::vector<std::pair<Value, Value>>& entries) {
  // Made once, so that the pairs share one buffer for this long name instead of each holding a
  // copy.
  const SharedString pairName = KeyValuePairClassName(key, value);
  std::vector<Value> pairs;
  pairs.reserve(entries.size());
  for (const auto& [k, v] : entries) {
    ClassObject pair;
    pair.name = pairName;
    pair.members = {{"key", key.slot, k}, {"value", value.slot, v}};
    // The true marks the pair as inlined: it is written in its place within the array rather than
    // as a separate record.
    pairs.emplace_back(Ref{graph.AddClass(std::move(pair), true)});
  }
  ArrayObject array;
  array.kind = ArrayKind::Single;
  array.lengths = {static_cast<int32_t>(pairs.size())};
  array.lowerBounds = {0};
  array.elementType = TypeInfo::OfSystemClass(pairName);
  array.elements = std::move(pairs);
  const int32_t pairsId = graph.AddArray(std::move(array));

  ClassObject comparer;
  // A key of binary type Class is taken to be an enumeration and gets the enum comparer; primitive
  // and string keys get the generic one.
  const bool enumKey = key.slot.binaryType == BinaryType::Class;
  comparer.name = std::string("System.Collections.Generic.") +
                  (enumKey ? "EnumEqualityComparer`1[[" : "GenericEqualityComparer`1[[") + key.qualifiedName + "]]";
  // Kept aside because comparer is moved into the graph on the next line, while the dictionary's
  // member type still needs the name.
  const SharedString comparerName = comparer.name;
  const int32_t comparerId = graph.AddClass(std::move(comparer));

  ClassObject dictionary;
  dictionary.name = DictionaryClassName(key, value);
  dictionary.members = {
      {"Version", TypeInfo::OfPrimitive(PrimitiveType::Int32),
       Primitive::Int32(static_cast<int32_t>(entries.size()))},
      {"Comparer", TypeInfo::OfSystemClass(comparerName), Ref{comparerId}},
      {"HashSize", TypeInfo::OfPrimitive(PrimitiveType::Int32), Primitive::Int32(HashSizeFor(entries.size()))},
      {"KeyValuePairs", TypeInfo::OfSystemClass(pairName.str() + "[]"), Ref{pairsId}},
  };
  return graph.AddClass(std::move(dictionary));
}

int32_t AddEnum(Graph& graph, SharedString className, SharedString library, int32_t value) {
  static const SharedString VALUE = "value__";
  ClassObject box;
  box.name = std::move(className);
  box.library = std::move(library);
  box.members.reserve(1);
  box.members.push_back({VALUE, TypeInfo::OfPrimitive(PrimitiveType::Int32), Primitive::Int32(value)});
  return graph.AddClass(std::move(box), true);
}

// Returns the object held by the graph, not a copy. Null and primitives are refused here, so
// callers that accept an empty slot must test for Null first, as StringAt does.
const Object& ObjectAt(const Graph& graph, const Value& value, std::string_view what) {
  const Ref* ref = std::get_if<Ref>(&value);
  if (ref == nullptr) {
    throw ShapeError(fmt::format("{}: expected an object, found {}", what,
                                 std::holds_alternative<Null>(value) ? "none" : "a primitive"));
  }
  const Object* object = graph.Find(ref->id);
  if (object == nullptr) throw ShapeError(fmt::format("{}: reference to missing object {}", what, ref->id));
  return *object;
}

const ClassObject& ClassAt(const Graph& graph, const Value& value, std::string_view what) {
  const ClassObject* cls = ObjectAt(graph, value, what).AsClass();
  if (cls == nullptr) throw ShapeError(fmt::format("{}: expected a class object", what));
  return *cls;
}

const ArrayObject& ArrayAt(const Graph& graph, const Value& value, std::string_view what) {
  const ArrayObject* array = ObjectAt(graph, value, what).AsArray();
  if (array == nullptr) throw ShapeError(fmt::format("{}: expected an array", what));
  return *array;
}

const ArrayObject& SingleArrayAt(const Graph& graph, const Value& value, std::string_view what) {
  const ArrayObject& array = ArrayAt(graph, value, what);
  // The rank is tested first, so lowerBounds[0] is read only for an array with one length. A
  // SingleOffset array passes if its offset is 0, which makes it equivalent to a plain one.
  if (array.lengths.size() != 1 || array.lowerBounds[0] != 0 ||
      (array.kind != ArrayKind::Single && array.kind != ArrayKind::SingleOffset)) {
    throw ShapeError(fmt::format("{}: expected a one-dimensional array", what));
  }
  return array;
}

const Member& MemberOf(const ClassObject& cls, std::string_view name) {
  const Member* member = cls.Find(name);
  if (member == nullptr) throw ShapeError(fmt::format("{} has no member {}", cls.name, name));
  return *member;
}

// The type must match exactly and nothing is widened: an Int64 holding 5 is refused where Int32 is
// expected.
Primitive PrimitiveAt(const Value& value, PrimitiveType type, std::string_view what) {
  const Primitive* p = std::get_if<Primitive>(&value);
  if (p == nullptr || p->type != type) {
    throw ShapeError(fmt::format("{}: expected a {} value", what, PrimitiveTypeName(type)));
  }
  return *p;
}

// Null and an empty string give the same result, so a caller that must tell them apart has to look
// at the value itself.
std::string StringAt(const Graph& graph, const Value& value, std::string_view what) {
  if (std::holds_alternative<Null>(value)) return {};
  const StringObject* s = ObjectAt(graph, value, what).AsString();
  if (s == nullptr) throw ShapeError(fmt::format("{}: expected a string", what));
  return s->value;
}

std::vector<Value> ListItems(const Graph& graph, const Value& value, std::string_view what) {
  const ClassObject& list = ClassAt(graph, value, what);
  if (!list.name.starts_with("System.Collections.Generic.List`1[[")) {
    throw ShapeError(fmt::format("{}: expected a list, found {}", what, list.name));
  }
  const int32_t size = PrimitiveAt(MemberOf(list, "_size").value, PrimitiveType::Int32, what).AsInt32();
  const ArrayObject& items = SingleArrayAt(graph, MemberOf(list, "_items").value, what);
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  // A size equal to the slot count is valid.
  if (size < 0 || static_cast<size_t>(size) > items.elements.size()) {
    throw ShapeError(fmt::format("{}: list size {} outside its {} slots", what, size, items.elements.size()));
  }
  // Copies just the used slots: with _size 5 and 8 slots the last 3 are dropped.
  return {items.elements.begin(), items.elements.begin() + size};
}

std::vector<std::pair<Value, Value>> DictionaryEntries(const Graph& graph, const Value& value,
                                                       std::string_view what) {
  const ClassObject& dictionary = ClassAt(graph, value, what);
  if (!dictionary.name.starts_with("System.Collections.Generic.Dictionary`2[[")) {
    throw ShapeError(fmt::format("{}: expected a dictionary, found {}", what, dictionary.name));
  }
  std::vector<std::pair<Value, Value>> entries;
  // .NET leaves the pairs out of a dictionary that never held anything.
  const Member* pairs = dictionary.Find("KeyValuePairs");
  // A missing member and a Null one both mean an empty dictionary, not a malformed one.
  if (pairs == nullptr || std::holds_alternative<Null>(pairs->value)) return entries;
  const ArrayObject& array = SingleArrayAt(graph, pairs->value, what);
  entries.reserve(array.elements.size());
  // Version, HashSize and Comparer are not consulted, and repeated keys are passed on as they
  // stand.
  for (const Value& element : array.elements) {
    const ClassObject& pair = ClassAt(graph, element, what);
    entries.emplace_back(MemberOf(pair, "key").value, MemberOf(pair, "value").value);
  }
  return entries;
}

int32_t EnumAt(const Graph& graph, const Value& value, std::string_view className, std::string_view what) {
  // A plain number carries no class name, so className is checked only for the boxed form.
  if (const Primitive* p = std::get_if<Primitive>(&value))
    return PrimitiveAt(*p, PrimitiveType::Int32, what).AsInt32();
  const ClassObject& box = ClassAt(graph, value, what);
  if (box.name != className) throw ShapeError(fmt::format("{}: expected {}, found {}", what, className, box.name));
  return PrimitiveAt(MemberOf(box, "value__").value, PrimitiveType::Int32, what).AsInt32();
}

}  // namespace cryptmoor::platform::nrbf
