/*
 * Builds the JSON view in two passes over the graph. The Dumper constructor first counts how often
 * each id is referenced, because whether an object gets "$id" has to be known when it is first
 * printed. Run then expands the root recursively: Expand prints one object, and ValueToJson
 * decides per value between printing in place and a "$ref". The shown set is shared by both and
 * stops cycles and repeats. Objects met too deep wait in pending and are printed afterwards under
 * "detached".
 */
#include "platform/nrbf/GraphJson.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace cryptmoor::platform::nrbf {

namespace {

using Json = nlohmann::ordered_json;

// Past this depth objects are shown at the top level instead, so a deep graph cannot exhaust the stack.
constexpr size_t MAX_NESTING = 40;

// JSON has no NaN or infinities, so they become strings. Finite values go through their shortest
// decimal text: a Single 0.1 widened to double would print as 0.10000000149011612, while parsing
// "0.1" yields a double that prints as 0.1.
Json FloatToJson(double value, const std::string& shortest) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::strtod(shortest.c_str(), nullptr);
}

std::string TypeName(const TypeInfo& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return PrimitiveTypeName(type.primitive) +
             std::string(type.binaryType == BinaryType::PrimitiveArray ? "[]" : "");
    case BinaryType::SystemClass:
    case BinaryType::Class: return type.className.str();
    default: return BinaryTypeName(type.binaryType);
  }
}

class Dumper {
 public:
  explicit Dumper(const Graph& graph) : graph(graph) {
    for (const Object& object : graph.Objects()) {
      if (const ClassObject* cls = object.AsClass()) {
        for (const Member& m : cls->members) Count(m.value);
      } else if (const ArrayObject* array = object.AsArray()) {
        for (const Value& v : array->elements) Count(v);
      }
    }
  }

  Json Run() {
    Json result;
    result["root"] = Expand(graph.rootId, 0);
    Json detached = Json::array();
    // Expanding a detached object can queue more, so the loop runs until the queue is empty. The
    // id is forced because a "$ref" to it was already printed.
    while (!pending.empty()) {
      const int32_t id = pending.front();
      pending.pop_front();
      detached.push_back(Expand(id, 0, true));
    }
    if (!detached.empty()) result["detached"] = std::move(detached);
    return result;
  }

 private:
  const Graph& graph;
  std::unordered_map<int32_t, int> references;
  // Ids already printed or queued in pending; an id is added before its members are visited.
  std::unordered_set<int32_t> shown;
  std::deque<int32_t> pending;

  void Count(const Value& value) {
    if (const Ref* ref = std::get_if<Ref>(&value)) ++references[ref->id];
  }

  bool Shared(int32_t id) const {
    auto it = references.find(id);
    return it != references.end() && it->second > 1;
  }

  Json ValueToJson(const Value& value, size_t depth) {
    if (std::holds_alternative<Null>(value)) return nullptr;
    if (const Primitive* p = std::get_if<Primitive>(&value)) return GraphJson::PrimitiveToJson(*p);
    const int32_t id = std::get<Ref>(value).id;
    if (shown.contains(id) || graph.Find(id) == nullptr) return Json{{"$ref", id}};
    if (depth >= MAX_NESTING) {
      // Marked at once, so a second reference met before the queue is drained does not queue the
      // object again.
      shown.insert(id);
      pending.push_back(id);
      return Json{{"$ref", id}};
    }
    return Expand(id, depth);
  }

  Json Expand(int32_t id, size_t depth, bool forceId = false) {
    // Must precede the members: in a cycle A to B to A, the inner A is then found in shown and
    // printed as "$ref".
    shown.insert(id);
    const Object* object = graph.Find(id);
    if (object == nullptr) return Json{{"$ref", id}};
    const bool withId = forceId || Shared(id) || id == graph.rootId;
    if (const StringObject* s = object->AsString()) {
      if (!withId) return s->value;
      return Json{{"$id", id}, {"$string", s->value}};
    }
    Json node = Json::object();
    if (withId) node["$id"] = id;
    if (const ClassObject* cls = object->AsClass()) {
      node["$class"] = cls->name.str();
      if (cls->library) node["$library"] = cls->library->str();
      Json members = Json::object();
      for (const Member& m : cls->members) members[m.name.str()] = ValueToJson(m.value, depth + 1);
      node["members"] = std::move(members);
      return node;
    }
    const ArrayObject& array = *object->AsArray();
    node["$array"] = ArrayKindName(array.kind);
    node["$elementType"] = TypeName(array.elementType);
    node["$lengths"] = array.lengths;
    bool offset = false;
    for (int32_t bound : array.lowerBounds) offset = offset || bound != 0;
    if (offset) node["$lowerBounds"] = array.lowerBounds;
    size_t next = 0;
    node["values"] = Nest(array, 0, next, depth + 1);
    return node;
  }

  // Rectangular arrays are shown as nested rows, last index fastest, as they are stored.
  Json Nest(const ArrayObject& array, size_t dimension, size_t& next, size_t depth) {
    Json values = Json::array();
    const auto length = static_cast<size_t>(std::max(array.lengths[dimension], 0));
    // `next` runs through the flat elements across all recursive calls. With lengths {2, 3} row 0
    // takes elements 0 to 2 and row 1 takes 3 to 5; if elements run out, the remaining slots are
    // left off.
    for (size_t i = 0; i < length; ++i) {
      if (dimension + 1 < array.lengths.size()) {
        // Rows pass depth on unchanged, so array dimensions do not count towards MAX_NESTING.
        values.push_back(Nest(array, dimension + 1, next, depth));
      } else if (next < array.elements.size()) {
        values.push_back(ValueToJson(array.elements[next++], depth));
      }
    }
    return values;
  }
};

}  // namespace

Json GraphJson::PrimitiveToJson(const Primitive& p) {
  switch (p.type) {
    case PrimitiveType::Boolean: return p.AsBool();
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64: return p.bits;
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64: return p.AsSigned();
    case PrimitiveType::Single: return FloatToJson(p.AsSingle(), fmt::format("{}", p.AsSingle()));
    case PrimitiveType::Double: return FloatToJson(p.AsDouble(), fmt::format("{}", p.AsDouble()));
    case PrimitiveType::Char:
    // Decimal stays text, so no digits are lost to a double.
    case PrimitiveType::Decimal: return p.text;
    // Wrapped in an object so that it cannot be mistaken for a plain Int64.
    case PrimitiveType::TimeSpan: return Json{{"$TimeSpan", p.AsInt64()}};
    case PrimitiveType::DateTime: {
      const DateTime dt = p.AsDateTime();
      const char* kind = dt.kind == DateTimeKind::Utc           ? "Utc"
                         : dt.kind == DateTimeKind::Unspecified ? "Unspecified"
                                                                : "Local";
      return Json{{"$DateTime", dt.ToIsoString()}, {"kind", kind}, {"ticks", dt.ticks}};
    }
    default: return nullptr;
  }
}

nlohmann::ordered_json GraphJson::ToJson(const Graph& graph) {
  return Dumper(graph).Run();
}

}  // namespace cryptmoor::platform::nrbf
