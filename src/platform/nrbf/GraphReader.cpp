/*
 * Decodes the byte stream into a Graph with a recursive-descent parser. Run checks the header and
 * then takes top-level records until the message end; ReadObject builds one object, and its
 * members or elements come from ReadRecordValue, which calls ReadObject again for objects written
 * in place. All of them advance the same position and fill the same tables: libraries and class
 * metadata must be defined before use, while object references may point forward and are checked
 * once the whole stream is read. The first problem throws FormatError, which Read turns into the
 * message and offset of its result.
 */
#include "platform/nrbf/GraphReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace cryptmoor::platform::nrbf {

namespace {

class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& message, size_t offset) : std::runtime_error(message), offset(offset) {}
  size_t offset;
};

// Read once per class and shared by every object of it: the objects' members start as copies of
// `members`, whose names and types are shared strings.
struct ClassMeta {
  SharedString name;
  std::optional<SharedString> library;
  std::vector<Member> members;
};

// One value read where a record was expected; arrays may also meet a run of nulls.
struct Slot {
  Value value;
  // 0 for an ordinary value, otherwise the number of array slots the nulls fill; a single null
  // counts as 1.
  int64_t nullRun = 0;
};

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // A sequence must end inside the string: for the lone byte C3, i + extra is 1 and the size is
    // 1, so it is refused before s[i + k] is read.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      code = (code << 6) | (cc & 0x3F);
    }
    // Smallest code point that needs this many bytes. C1 81 decodes to 0x41, below 0x80, so this
    // overlong form of "A" is refused.
    const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Serves one stream: Run consumes the data and moves the graph out. The bytes are only viewed, so
// they must outlive the parser.
class Parser {
 public:
  Parser(std::span<const uint8_t> data, const ReadLimits& limits) : data(data), limits(limits) {}

  Graph Run() {
    if (data.empty() || U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("not an object-graph stream: it does not start with a stream header");
    }
    graph.rootId = I32();
    I32();  // header id: unused by readers
    const int32_t major = I32();
    const int32_t minor = I32();
    if (major != 1 || minor != 0) Fail(fmt::format("unsupported format version {}.{}", major, minor));

    for (;;) {
      if (Remaining() == 0) Fail("the stream ends without a message end record");
      // Kept so that a refused record is reported at its type byte rather than after it.
      const size_t at = pos;
      const uint8_t type = U8();
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
      } else if (DefinesObject(type)) {
        ReadObject(static_cast<RecordType>(type), false);
      } else {
        pos = at;
        // Known types that reach this point, such as references and nulls, get a different message
        // from bytes that are no record type.
        Fail(type <= static_cast<uint8_t>(RecordType::ArraySingleString)
                 ? fmt::format("record type {} cannot stand outside an object", type)
                 : fmt::format("unknown record type {}", type));
      }
    }
    if (Remaining() != 0) Fail(fmt::format("{} bytes follow the message end", Remaining()));
    // Has to wait for the last record, since a reference may name an object written later.
    ResolveReferences();
    return std::move(graph);
  }

 private:
  std::span<const uint8_t> data;
  ReadLimits limits;
  // Stays at or below data.size(), because reads call Need first; Remaining would wrap around
  // otherwise.
  size_t pos = 0;
  size_t depth = 0;
  size_t elements = 0;
  std::unordered_map<int32_t, SharedString> libraries;
  // Keyed by the id of the object whose record spelled the class out.
  std::unordered_map<int32_t, ClassMeta> metas;
  IdTable seenIds;
  Graph graph;

  [[noreturn]] void Fail(const std::string& message) const { throw FormatError(message, pos); }

  size_t Remaining() const { return data.size() - pos; }

  void Need(size_t n, const char* what) const {
    if (n > Remaining()) {
      Fail(fmt::format("truncated: {} needs {} bytes, {} remain", what, n, Remaining()));
    }
  }

  uint8_t U8() {
    Need(1, "a byte");
    return data[pos++];
  }

  // Handles up to 8 bytes, lowest first: 01 02 gives 0x0201, which is 513.
  uint64_t LittleEndian(size_t n) {
    Need(n, "a number");
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data[pos + i]) << (8 * i);
    pos += n;
    return v;
  }

  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(4))); }

  // A count or length: not negative, and each unit takes at least `unitBytes` of what remains.
  size_t Count(const char* what, size_t unitBytes) {
    const int32_t n = I32();
    if (n < 0) Fail(fmt::format("negative {} ({})", what, n));
    // A unitBytes of 0 turns the check off, for arrays whose null runs stand for more slots than
    // they have bytes.
    if (unitBytes > 0 && static_cast<uint64_t>(n) * unitBytes > Remaining()) {
      Fail(fmt::format("{} of {} is more than the {} bytes that remain", what, n, Remaining()));
    }
    return static_cast<size_t>(n);
  }

  // The length comes seven bits per byte, low bits first, with the high bit set while more follow:
  // AC 02 gives 44 + (2 << 7) = 300.
  std::string LengthPrefixedString() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift == 35) Fail("string length takes more than 5 bytes");
      const uint8_t b = U8();
      // The fifth byte may add only bits 28 to 30, which keeps the length within a signed 32-bit
      // range.
      if (shift == 28 && b > 0x07) Fail("string length exceeds 2^31 - 1");
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    // Checked before the string is built, so a false length cannot cause a large allocation.
    Need(length, "a string");
    std::string s(reinterpret_cast<const char*>(data.data() + pos), length);
    pos += length;
    if (!IsValidUtf8(s)) Fail("a string is not valid UTF-8");
    return s;
  }

  int32_t ObjectId() {
    const int32_t id = I32();
    if (id == 0) Fail("object id 0");
    if (!seenIds.Insert(id, 1)) Fail(fmt::format("object id {} is defined twice", id));
    return id;
  }

  // Works on ranges of the raw byte, so it depends on the numeric order of RecordType; a byte
  // outside the enum matches neither range.
  static bool DefinesObject(uint8_t type) {
    return (type >= static_cast<uint8_t>(RecordType::ClassWithId) &&
            type <= static_cast<uint8_t>(RecordType::BinaryArray)) ||
           (type >= static_cast<uint8_t>(RecordType::ArraySinglePrimitive) &&
            type <= static_cast<uint8_t>(RecordType::ArraySingleString));
  }

  PrimitiveType ValuePrimitiveType() {
    const uint8_t t = U8();
    const auto type = static_cast<PrimitiveType>(t);
    if (!IsValuePrimitive(type)) Fail(fmt::format("invalid primitive type {}", t));
    return type;
  }

  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    if (const int size = FixedSize(type); size > 0) {
      p.bits = LittleEndian(static_cast<size_t>(size));
    } else if (type == PrimitiveType::Decimal) {
      p.text = LengthPrefixedString();
    } else {  // Char: one UTF-8 encoded character
      Need(1, "a character");
      const uint8_t lead = data[pos];
      // The lead byte gives the length, E2 for example 3. A byte that cannot lead falls through to
      // 4 and is then refused by the length or UTF-8 check.
      const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
      Need(length, "a character");
      p.text.assign(reinterpret_cast<const char*>(data.data() + pos), length);
      pos += length;
      if (!IsValidUtf8(p.text)) Fail("a character is not valid UTF-8");
    }
    return p;
  }

  void ReadLibrary() {
    const int32_t id = I32();
    std::string name = LengthPrefixedString();
    if (!libraries.emplace(id, std::move(name)).second) Fail(fmt::format("library id {} is defined twice", id));
  }

  const SharedString& Library(int32_t id) {
    auto it = libraries.find(id);
    if (it == libraries.end()) Fail(fmt::format("library id {} is used before it is defined", id));
    return it->second;
  }

  // How many bytes follow depends on the type: one for primitives, a name for system classes, a
  // name and library id for classes, none for the rest.
  TypeInfo AdditionalInfo(BinaryType type) {
    TypeInfo info;
    info.binaryType = type;
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: info.primitive = ValuePrimitiveType(); break;
      case BinaryType::SystemClass: info.className = LengthPrefixedString(); break;
      case BinaryType::Class:
        info.className = LengthPrefixedString();
        info.library = Library(I32());
        break;
      default: break;
    }
    return info;
  }

  BinaryType ReadBinaryType() {
    const uint8_t t = U8();
    if (t > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail(fmt::format("invalid member type {}", t));
    return static_cast<BinaryType>(t);
  }

  struct DepthGuard {
    Parser& parser;
    // If this throws, the destructor does not run and depth stays raised, which does not matter
    // because the parse ends there. With the default limit of 64 the 65th open object fails.
    explicit DepthGuard(Parser& p) : parser(p) {
      if (++parser.depth > parser.limits.maxDepth) parser.Fail("objects nest too deeply");
    }
    ~DepthGuard() { --parser.depth; }
  };

  int32_t ReadObject(RecordType type, bool inlined) {
    DepthGuard guard(*this);
    Object object;
    object.inlined = inlined;
    switch (type) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: ReadClass(type, object); break;
      case RecordType::BinaryObjectString:
        object.id = ObjectId();
        object.inlined = true;
        object.body = StringObject{LengthPrefixedString()};
        break;
      case RecordType::BinaryArray: ReadBinaryArray(object); break;
      default: ReadSingleArray(type, object); break;
    }
    // Added only once its body is complete, so objects written inside it are added before it.
    return graph.Add(std::move(object));
  }

  void ReadClass(RecordType type, Object& object) {
    ClassObject cls;
    if (type == RecordType::ClassWithId) {
      object.id = ObjectId();
      const int32_t metadataId = I32();
      auto it = metas.find(metadataId);
      if (it == metas.end()) Fail(fmt::format("class metadata of object {} is not defined earlier", metadataId));
      // Reading members can add classes to metas and invalidate the iterator, but the reference
      // passed here stays good through a rehash.
      ReadMembers(it->second, cls);
      object.body = std::move(cls);
      return;
    }
    ClassMeta meta;
    object.id = ObjectId();
    meta.name = LengthPrefixedString();
    const size_t count = Count("member count", 1);
    // A member is far larger than the byte that must stand for it at least, so room is made as names come.
    meta.members.reserve(std::min<size_t>(count, 64));
    for (size_t i = 0; i < count; ++i) meta.members.push_back({LengthPrefixedString(), {}, Null{}});
    const bool typed =
        type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    if (typed) {
      Need(count, "member types");
      // The stream holds all type bytes first and then all additional infos, hence two passes.
      for (Member& member : meta.members) member.type.binaryType = ReadBinaryType();
      for (Member& member : meta.members) member.type = AdditionalInfo(member.type.binaryType);
    } else {
      for (Member& member : meta.members) member.type = TypeInfo::OfObject();
    }
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
      meta.library = Library(I32());
    }
    // Stored before the members are read, because an object nested in them may already use this
    // class through ClassWithId. The id is new, as ObjectId refused duplicates, so emplace does
    // insert.
    const auto& stored = metas.emplace(object.id, std::move(meta)).first->second;
    ReadMembers(stored, cls);
    object.body = std::move(cls);
  }

  void ReadMembers(const ClassMeta& meta, ClassObject& cls) {
    cls.name = meta.name;
    cls.library = meta.library;
    cls.members = meta.members;
    for (Member& member : cls.members) {
      // A declared primitive has no record type byte in front; anything else does.
      if (member.type.binaryType == BinaryType::Primitive) {
        member.value = ReadPrimitive(member.type.primitive);
      } else {
        member.value = ReadRecordValue(false).value;
      }
    }
  }

  Slot ReadRecordValue(bool inArray) {
    // A library record may stand before the value it serves, so those are taken in and the loop
    // goes on.
    for (;;) {
      const size_t at = pos;
      const uint8_t type = U8();
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::MemberPrimitiveTyped: return {ReadPrimitive(ValuePrimitiveType()), 0};
        case RecordType::MemberReference: {
          const int32_t id = I32();
          if (id == 0) Fail("reference to object id 0");
          return {Ref{id}, 0};
        }
        case RecordType::ObjectNull: return {Null{}, 1};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) Fail("a run of nulls outside an array");
          const int64_t n = type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256) ? U8() : I32();
          // A run of 0 would look like an ordinary null to ReadElements, which tells runs by
          // nullRun > 0.
          if (n <= 0) Fail(fmt::format("a run of {} nulls", n));
          return {Null{}, n};
        }
        case RecordType::MessageEnd: pos = at; Fail("message end inside an object");
        case RecordType::SerializedStreamHeader: pos = at; Fail("a second stream header inside an object");
        default:
          if (!DefinesObject(type)) {
            pos = at;
            Fail(fmt::format("unknown record type {}", type));
          }
          // The nested object goes into the graph and the slot keeps only a reference to its id.
          return {Ref{ReadObject(static_cast<RecordType>(type), true)}, 0};
      }
    }
  }

  void TakeElements(uint64_t count) {
    // The first test keeps the sum from overflowing. With a limit of 1048576, an array of 600000
    // passes and a following one of 500000 is refused, as together they make 1100000.
    if (count > limits.maxElements || elements + count > limits.maxElements) {
      Fail(fmt::format("arrays hold more than {} elements", limits.maxElements));
    }
    elements += static_cast<size_t>(count);
  }

  void ReadElements(ArrayObject& array, size_t total) {
    TakeElements(total);
    if (array.elementType.binaryType == BinaryType::Primitive) {
      const int size = FixedSize(array.elementType.primitive);
      // Primitives of variable size count as at least one byte each. Passing this check bounds the
      // reservation below by the bytes present.
      if (static_cast<uint64_t>(total) * static_cast<uint64_t>(size > 0 ? size : 1) > Remaining()) {
        Fail(fmt::format("an array of {} elements is longer than the {} bytes that remain", total, Remaining()));
      }
      array.elements.reserve(total);
      for (size_t i = 0; i < total; ++i) array.elements.emplace_back(ReadPrimitive(array.elementType.primitive));
      return;
    }
    // Null runs let few bytes stand for many slots, so reserve only what the bytes could hold.
    array.elements.reserve(std::min(total, Remaining()));
    while (array.elements.size() < total) {
      Slot slot = ReadRecordValue(true);
      if (slot.nullRun > 0) {
        if (static_cast<uint64_t>(slot.nullRun) > total - array.elements.size()) {
          Fail("a run of nulls runs past the end of its array");
        }
        array.elements.insert(array.elements.end(), static_cast<size_t>(slot.nullRun), Null{});
      } else {
        array.elements.push_back(std::move(slot.value));
      }
    }
  }

  void ReadSingleArray(RecordType type, Object& object) {
    ArrayObject array;
    object.id = ObjectId();
    const size_t length = Count("array length", 0);
    if (type == RecordType::ArraySinglePrimitive) {
      array.elementType = TypeInfo::OfPrimitive(ValuePrimitiveType());
    } else {
      array.elementType = type == RecordType::ArraySingleString ? TypeInfo::OfString() : TypeInfo::OfObject();
    }
    array.kind = ArrayKind::Single;
    array.lengths = {static_cast<int32_t>(length)};
    array.lowerBounds = {0};
    ReadElements(array, length);
    object.body = std::move(array);
  }

  void ReadBinaryArray(Object& object) {
    ArrayObject array;
    object.id = ObjectId();
    const uint8_t kind = U8();
    if (kind > static_cast<uint8_t>(ArrayKind::RectangularOffset)) Fail(fmt::format("invalid array kind {}", kind));
    array.kind = static_cast<ArrayKind>(kind);
    const size_t rank = Count("array rank", 4);
    const bool multi = array.kind == ArrayKind::Rectangular || array.kind == ArrayKind::RectangularOffset;
    if (rank == 0 || rank > 32 || (!multi && rank != 1)) Fail(fmt::format("invalid array rank {}", rank));
    uint64_t total = 1;
    for (size_t i = 0; i < rank; ++i) {
      const int32_t length = I32();
      if (length < 0) Fail(fmt::format("negative array length {}", length));
      array.lengths.push_back(length);
      total *= static_cast<uint64_t>(length);
      // Tested after every factor, so the product stays bounded: lengths 2, 3, 4 give 2, 6, 24.
      // With the default limit of 2^20 the next product is below 2^51 and fits.
      if (total > limits.maxElements) Fail(fmt::format("arrays hold more than {} elements", limits.maxElements));
    }
    for (size_t i = 0; i < rank; ++i) {
      // Bounds are in the stream only for some kinds; zeros fill in otherwise, so there is one
      // bound per length, as the writer requires.
      array.lowerBounds.push_back(ArrayKindHasLowerBounds(array.kind) ? I32() : 0);
    }
    array.elementType = AdditionalInfo(ReadBinaryType());
    ReadElements(array, static_cast<size_t>(total));
    object.body = std::move(array);
  }

  // The position is at the end of the stream by now, so that is the offset reported.
  void Check(const Value& value) {
    if (const Ref* ref = std::get_if<Ref>(&value); ref && graph.Find(ref->id) == nullptr) {
      Fail(fmt::format("reference to object {} that is never defined", ref->id));
    }
  }

  void ResolveReferences() {
    for (const Object& object : graph.Objects()) {
      if (const ClassObject* cls = object.AsClass()) {
        for (const Member& member : cls->members) Check(member.value);
      } else if (const ArrayObject* array = object.AsArray()) {
        for (const Value& element : array->elements) Check(element);
      }
    }
    if (graph.Find(graph.rootId) == nullptr) Fail(fmt::format("the root object {} is never defined", graph.rootId));
  }
};

}  // namespace

ReadResult GraphReader::Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  ReadResult result;
  try {
    Parser parser(bytes, limits);
    result.graph = parser.Run();
  } catch (const FormatError& e) {
    result.error = e.what();
    result.offset = e.offset;
  } catch (const std::bad_alloc&) {
    // The offset stays 0, as this exception carries no position.
    result.error = "out of memory while reading";
  }
  return result;
}

}  // namespace cryptmoor::platform::nrbf
