/*
 * Serialises a Graph into the record stream that GraphReader reads. Run writes the header, then
 * works through a queue that starts with the root. WriteObject emits one object, and RecordValue
 * either writes a referenced object in place or leaves a reference and queues the target; flags
 * per object make sure that each is written once. Library records and class metadata go out at
 * first use and later records refer to them by id, which makes the order of writing matter. An
 * inconsistent graph, such as one with a missing reference target, throws std::invalid_argument.
 */
#include "platform/nrbf/GraphWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace cryptmoor::platform::nrbf {

namespace {

class Emitter {
 public:
  explicit Emitter(const Graph& graph) : graph(graph), state(graph.Size(), 0) {
    int32_t maxId = 0;
    for (const Object& object : graph.Objects()) maxId = std::max(maxId, object.id);
    queue.reserve(graph.Size());
    out.reserve(64 + graph.Size() * 32);
    // Library ids share no space with object ids in a reader, but tidy files keep them apart anyway.
    nextLibraryId = maxId < INT32_MAX - (1 << 20) ? maxId + 1 : 1;
  }

  std::vector<uint8_t> Run() {
    if (graph.Find(graph.rootId) == nullptr) throw std::invalid_argument("the graph has no root object");
    Byte(RecordType::SerializedStreamHeader);
    I32(graph.rootId);
    // The header id, which the reader skips; version 1.0 follows, the one it accepts.
    I32(-1);
    I32(1);
    I32(0);
    Enqueue(*graph.Find(graph.rootId));
    while (next < queue.size()) {
      const Object& object = *queue[next++];
      // A queued object may since have been written in place by another one.
      if (!Has(object, WRITTEN)) WriteObject(object);
      // Objects nothing refers to are kept too, so that writing a graph that was read loses nothing.
      if (next == queue.size()) {
        for (const Object& other : graph.Objects()) {
          if (!Has(other, WRITTEN)) Enqueue(other);
        }
      }
    }
    Byte(RecordType::MessageEnd);
    return std::move(out);
  }

 private:
  const Graph& graph;
  std::vector<uint8_t> out;
  std::unordered_map<SharedString, int32_t> libraryIds;
  int32_t nextLibraryId = 1;
  // Classes whose metadata is written, by the hash of their signature, with the id of their first object.
  std::unordered_map<size_t, std::vector<std::pair<const ClassObject*, int32_t>>> metadataIds;
  // Per object, by its position in the graph.
  static constexpr uint8_t WRITTEN = 1;
  // Separate from WRITTEN, since an object written in place may never have been queued.
  static constexpr uint8_t QUEUED = 2;
  std::vector<uint8_t> state;
  std::vector<const Object*> queue;  // objects to write as records of their own; `next` is the first not yet taken
  size_t next = 0;
  // A top-level object plus 24 levels inside it makes 25, well under the reader's default maxDepth
  // of 64.
  static constexpr int MAX_INLINE_DEPTH = 24;
  int inlineDepth = 0;

  void Byte(uint8_t b) { out.push_back(b); }
  void Byte(RecordType t) { out.push_back(static_cast<uint8_t>(t)); }
  void LittleEndian(uint64_t v, int size) {
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  }
  void I32(int32_t v) { LittleEndian(static_cast<uint32_t>(v), 4); }

  // Valid only for elements of graph.Objects() itself; a copy of an object would give a
  // meaningless index. The same holds for the stored pointers: the graph must not change while it
  // is written.
  size_t Position(const Object& object) const { return static_cast<size_t>(&object - graph.Objects().data()); }
  bool Has(const Object& object, uint8_t flag) const { return (state[Position(object)] & flag) != 0; }
  void Mark(const Object& object, uint8_t flag) { state[Position(object)] |= flag; }
  void Enqueue(const Object& object) {
    if (Has(object, QUEUED)) return;
    Mark(object, QUEUED);
    queue.push_back(&object);
  }

  void String(const SharedString& s) { String(s.view()); }
  void String(const std::string& s) { String(std::string_view(s)); }
  // Seven bits per byte, low bits first, high bit set while more follow: 300 becomes AC 02. The
  // loop runs at least once, so an empty string still gets its length byte 00.
  void String(std::string_view s) {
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
    // The slot's type is what the reader goes by, and the value carries no tag of its own here, so
    // a mismatch would shift everything after it.
    if (p.type != declared) {
      throw std::invalid_argument(
          fmt::format("a {} value in a {} slot", PrimitiveTypeName(p.type), PrimitiveTypeName(declared)));
    }
    if (const int size = FixedSize(p.type); size > 0) {
      LittleEndian(p.bits, size);
    } else if (p.type == PrimitiveType::Decimal) {
      String(p.text);
    } else if (p.type == PrimitiveType::Char && !p.text.empty() && p.text.size() <= 4) {
      // No length is written, as the reader takes it from the first byte.
      out.insert(out.end(), p.text.begin(), p.text.end());
    } else {
      throw std::invalid_argument(fmt::format("primitive type {} cannot be written", PrimitiveTypeName(p.type)));
    }
  }

  // Emits a library record when the name is new, so it must not be called in the middle of another
  // record.
  int32_t LibraryId(const SharedString& name) {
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
      case BinaryType::SystemClass: String(type.className); break;
      case BinaryType::Class:
        String(type.className);
        // Present because DeclareLibraries ran before the record began; at() would throw
        // otherwise.
        I32(libraryIds.at(type.library));
        break;
      default: break;
    }
  }

  // Two class records may share metadata only when name, library and every member's name and type agree.
  // Classes of one name almost always agree in the rest, so the name picks the candidates and
  // SameSignature decides.
  static size_t SignatureHash(const ClassObject& cls) {
    size_t hash = cls.name.Hash();
    auto mix = [&hash](size_t part) { hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(cls.library ? cls.library->Hash() : 0);
    mix(cls.members.size());
    return hash;
  }

  static bool SameSignature(const ClassObject& a, const ClassObject& b) {
    if (a.name != b.name || a.library != b.library || a.members.size() != b.members.size()) return false;
    for (size_t i = 0; i < a.members.size(); ++i) {
      if (a.members[i].name != b.members[i].name || a.members[i].type != b.members[i].type) return false;
    }
    return true;
  }

  void WriteObject(const Object& object) {
    // Set before the body is written: an object that reaches itself then finds the flag and
    // becomes a reference instead of endless recursion.
    Mark(object, WRITTEN);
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
    auto& sameHash = metadataIds[SignatureHash(cls)];
    const auto known = std::find_if(sameHash.begin(), sameHash.end(),
                                    [&cls](const auto& entry) { return SameSignature(*entry.first, cls); });
    if (known != sameHash.end()) {
      Byte(RecordType::ClassWithId);
      I32(id);
      // The id of the class's first written object, under which the reader stored the metadata.
      I32(known->second);
    } else {
      if (cls.library) LibraryId(*cls.library);
      // Library records have to be out before the class record starts, because its body names them
      // by id.
      for (const Member& m : cls.members) DeclareLibraries(m.type);
      Byte(cls.library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
      I32(id);
      String(cls.name);
      I32(static_cast<int32_t>(cls.members.size()));
      for (const Member& m : cls.members) String(m.name);
      for (const Member& m : cls.members) Byte(static_cast<uint8_t>(m.type.binaryType));
      for (const Member& m : cls.members) AdditionalInfo(m.type);
      if (cls.library) I32(libraryIds.at(*cls.library));
      // Entered before the member values, so a nested object of the same class already uses
      // ClassWithId; the reader stores its metadata at the same point.
      sameHash.emplace_back(&cls, id);
    }
    for (const Member& m : cls.members) {
      if (m.type.binaryType == BinaryType::Primitive) {
        const Primitive* p = std::get_if<Primitive>(&m.value);
        if (p == nullptr)
          throw std::invalid_argument(fmt::format("member {} of {} has no primitive value", m.name, cls.name));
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
      if (!Has(*target, WRITTEN) && (target->inlined || target->AsString() != nullptr) &&
          inlineDepth < MAX_INLINE_DEPTH) {
        // Reached for strings and for objects marked inlined. The target may be queued already;
        // Run skips it later.
        ++inlineDepth;
        WriteObject(*target);
        --inlineDepth;
        return;
      }
      Byte(RecordType::MemberReference);
      I32(id);
      // A target not written yet is a forward reference, which the reader allows; queueing makes
      // sure the object does follow.
      if (!Has(*target, WRITTEN)) Enqueue(*target);
    }
  }

  // Picks the shortest form: 1 null takes one byte, 2 to 255 take two, and longer runs take five.
  // A count of 0 does not occur, as WriteArray starts a run at a null.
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
    // The slot count must be the product of the lengths, so {2, 3} needs 6 elements; a negative
    // length counts as 0.
    for (int32_t length : array.lengths) total *= static_cast<uint64_t>(std::max(length, 0));
    if (total != array.elements.size()) throw std::invalid_argument("array lengths do not match its elements");

    // The short records have no room for kind, rank or bounds, so they fit only a plain array
    // starting at 0. Other element types need BinaryArray for their type info.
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
      // Packed without type bytes, since the array record declares the type once.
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
        // Neighbouring nulls merge: value, null, null, value becomes a value, a run of 2 and a
        // value, and i jumps past the run.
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

std::vector<uint8_t> GraphWriter::Write(const Graph& graph) {
  return Emitter(graph).Run();
}

}  // namespace cryptmoor::platform::nrbf
