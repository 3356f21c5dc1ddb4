#include "platform/nrbf/GraphWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace cryptmoor::platform::nrbf {

namespace {

class Emitter {
 public:
  explicit Emitter(const Graph& graph) : graph(graph) {
    int32_t maxId = 0;
    for (const Object& object : graph.Objects()) maxId = std::max(maxId, object.id);
    // Library ids share no space with object ids in a reader, but tidy files keep them apart anyway.
    nextLibraryId = maxId < INT32_MAX - (1 << 20) ? maxId + 1 : 1;
  }

  std::vector<uint8_t> Run() {
    if (graph.Find(graph.rootId) == nullptr) throw std::invalid_argument("the graph has no root object");
    Byte(RecordType::SerializedStreamHeader);
    I32(graph.rootId);
    I32(-1);
    I32(1);
    I32(0);
    queue.push_back(graph.rootId);
    queued.insert(graph.rootId);
    while (!queue.empty()) {
      const int32_t id = queue.front();
      queue.pop_front();
      if (!written.contains(id)) WriteObject(*graph.Find(id));
      // Objects nothing refers to are kept too, so that writing a graph that was read loses nothing.
      if (queue.empty()) {
        for (const Object& object : graph.Objects()) {
          if (!written.contains(object.id) && queued.insert(object.id).second) queue.push_back(object.id);
        }
      }
    }
    Byte(RecordType::MessageEnd);
    return std::move(out);
  }

 private:
  const Graph& graph;
  std::vector<uint8_t> out;
  std::unordered_map<std::string, int32_t> libraryIds;
  int32_t nextLibraryId = 1;
  std::unordered_map<std::string, int32_t> metadataIds;
  std::unordered_set<int32_t> written;
  std::unordered_set<int32_t> queued;
  std::deque<int32_t> queue;
  static constexpr int MAX_INLINE_DEPTH = 24;
  int inlineDepth = 0;

  void Byte(uint8_t b) { out.push_back(b); }
  void Byte(RecordType t) { out.push_back(static_cast<uint8_t>(t)); }
  void LittleEndian(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { LittleEndian(static_cast<uint32_t>(v), 4); }

  void String(const std::string& s) {
    if (s.size() > static_cast<size_t>(INT32_MAX)) throw std::invalid_argument("string too long");
    auto length = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      if (length != 0) b |= 0x80;
      out.push_back(b);
    } while (length != 0);
    out.insert(out.end(), s.begin(), s.end());
  }

  void RawPrimitive(const Primitive& p, PrimitiveType declared) {
    if (p.type != declared) {
      throw std::invalid_argument(fmt::format("a {} value in a {} slot", PrimitiveTypeName(p.type),
                                              PrimitiveTypeName(declared)));
    }
    if (const int size = FixedSize(p.type); size > 0) {
      LittleEndian(p.bits, size);
    } else if (p.type == PrimitiveType::Decimal) {
      String(p.text);
    } else if (p.type == PrimitiveType::Char && !p.text.empty() && p.text.size() <= 4) {
      out.insert(out.end(), p.text.begin(), p.text.end());
    } else {
      throw std::invalid_argument(fmt::format("primitive type {} cannot be written", PrimitiveTypeName(p.type)));
    }
  }

  int32_t LibraryId(const std::string& name) {
    if (auto it = libraryIds.find(name); it != libraryIds.end()) return it->second;
    const int32_t id = nextLibraryId++;
    libraryIds.emplace(name, id);
    Byte(RecordType::BinaryLibrary);
    I32(id);
    String(name);
    return id;
  }

  void DeclareLibraries(const TypeInfo& type) {
    if (type.binaryType == BinaryType::Class) LibraryId(type.library);
  }

  void AdditionalInfo(const TypeInfo& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!IsValuePrimitive(type.primitive)) throw std::invalid_argument("invalid primitive member type");
        Byte(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        String(type.className);
        break;
      case BinaryType::Class:
        String(type.className);
        I32(libraryIds.at(type.library));
        break;
      default:
        break;
    }
  }

  // Two class records may share metadata only when name, library and every member's name and type agree;
  // each part is length-prefixed so no two different signatures give the same key.
  static std::string MetadataKey(const ClassObject& cls) {
    std::string key;
    auto add = [&key](std::string_view part) {
      key += std::to_string(part.size());
      key += ':';
      key += part;
    };
    add(cls.name);
    add(cls.library ? "L" + *cls.library : "S");
    for (const Member& m : cls.members) {
      add(m.name);
      key += static_cast<char>('0' + static_cast<int>(m.type.binaryType));
      key += std::to_string(static_cast<int>(m.type.primitive));
      add(m.type.className);
      add(m.type.library);
    }
    return key;
  }

  void WriteObject(const Object& object) {
    written.insert(object.id);
    if (const ClassObject* cls = object.AsClass()) {
      WriteClass(object.id, *cls);
    } else if (const StringObject* str = object.AsString()) {
      Byte(RecordType::BinaryObjectString);
      I32(object.id);
      String(str->value);
    } else {
      WriteArray(object.id, *object.AsArray());
    }
  }

  void WriteClass(int32_t id, const ClassObject& cls) {
    const std::string key = MetadataKey(cls);
    if (auto it = metadataIds.find(key); it != metadataIds.end()) {
      Byte(RecordType::ClassWithId);
      I32(id);
      I32(it->second);
    } else {
      if (cls.library) LibraryId(*cls.library);
      for (const Member& m : cls.members) DeclareLibraries(m.type);
      Byte(cls.library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
      I32(id);
      String(cls.name);
      I32(static_cast<int32_t>(cls.members.size()));
      for (const Member& m : cls.members) String(m.name);
      for (const Member& m : cls.members) Byte(static_cast<uint8_t>(m.type.binaryType));
      for (const Member& m : cls.members) AdditionalInfo(m.type);
      if (cls.library) I32(libraryIds.at(*cls.library));
      metadataIds.emplace(key, id);
    }
    for (const Member& m : cls.members) {
      if (m.type.binaryType == BinaryType::Primitive) {
        const Primitive* p = std::get_if<Primitive>(&m.value);
        if (p == nullptr) throw std::invalid_argument(fmt::format("member {} of {} has no primitive value", m.name, cls.name));
        RawPrimitive(*p, m.type.primitive);
      } else {
        RecordValue(m.value);
      }
    }
  }

  void RecordValue(const Value& value) {
    if (std::holds_alternative<Null>(value)) {
      Byte(RecordType::ObjectNull);
    } else if (const Primitive* p = std::get_if<Primitive>(&value)) {
      Byte(RecordType::MemberPrimitiveTyped);
      Byte(static_cast<uint8_t>(p->type));
      RawPrimitive(*p, p->type);
    } else {
      const int32_t id = std::get<Ref>(value).id;
      const Object* target = graph.Find(id);
      if (target == nullptr) throw std::invalid_argument(fmt::format("reference to missing object {}", id));
      // Inlining is capped so that a graph read from any stream nests no deeper when written again.
      if (!written.contains(id) && (target->inlined || target->AsString() != nullptr) && inlineDepth < MAX_INLINE_DEPTH) {
        ++inlineDepth;
        WriteObject(*target);
        --inlineDepth;
        return;
      }
      Byte(RecordType::MemberReference);
      I32(id);
      if (!written.contains(id) && queued.insert(id).second) queue.push_back(id);
    }
  }

  void NullRun(int64_t count) {
    if (count == 1) {
      Byte(RecordType::ObjectNull);
    } else if (count < 256) {
      Byte(RecordType::ObjectNullMultiple256);
      Byte(static_cast<uint8_t>(count));
    } else {
      Byte(RecordType::ObjectNullMultiple);
      I32(static_cast<int32_t>(count));
    }
  }

  void WriteArray(int32_t id, const ArrayObject& array) {
    if (array.lengths.empty() || array.lengths.size() != array.lowerBounds.size()) {
      throw std::invalid_argument("array without matching lengths and lower bounds");
    }
    uint64_t total = 1;
    for (int32_t length : array.lengths) total *= static_cast<uint64_t>(std::max(length, 0));
    if (total != array.elements.size()) throw std::invalid_argument("array lengths do not match its elements");

    const bool single = array.kind == ArrayKind::Single && array.lengths.size() == 1 && array.lowerBounds[0] == 0;
    const BinaryType elementKind = array.elementType.binaryType;
    if (single && (elementKind == BinaryType::Primitive || elementKind == BinaryType::Object ||
                   elementKind == BinaryType::String)) {
      Byte(elementKind == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
           : elementKind == BinaryType::Object  ? RecordType::ArraySingleObject
                                                : RecordType::ArraySingleString);
      I32(id);
      I32(array.lengths[0]);
      if (elementKind == BinaryType::Primitive) Byte(static_cast<uint8_t>(array.elementType.primitive));
    } else {
      DeclareLibraries(array.elementType);
      Byte(RecordType::BinaryArray);
      I32(id);
      Byte(static_cast<uint8_t>(array.kind));
      I32(static_cast<int32_t>(array.lengths.size()));
      for (int32_t length : array.lengths) I32(length);
      if (ArrayKindHasLowerBounds(array.kind)) {
        for (int32_t bound : array.lowerBounds) I32(bound);
      }
      Byte(static_cast<uint8_t>(elementKind));
      AdditionalInfo(array.elementType);
    }
    if (elementKind == BinaryType::Primitive) {
      for (const Value& element : array.elements) {
        const Primitive* p = std::get_if<Primitive>(&element);
        if (p == nullptr) throw std::invalid_argument("primitive array with a non-primitive element");
        RawPrimitive(*p, array.elementType.primitive);
      }
      return;
    }
    for (size_t i = 0; i < array.elements.size();) {
      if (std::holds_alternative<Null>(array.elements[i])) {
        size_t end = i;
        while (end < array.elements.size() && std::holds_alternative<Null>(array.elements[end])) ++end;
        NullRun(static_cast<int64_t>(end - i));
        i = end;
      } else {
        RecordValue(array.elements[i]);
        ++i;
      }
    }
  }
};

}  // namespace

std::vector<uint8_t> GraphWriter::Write(const Graph& graph) { return Emitter(graph).Run(); }

}  // namespace cryptmoor::platform::nrbf
