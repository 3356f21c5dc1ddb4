// Streams that are damaged or built to hurt: each is refused with a reason, without a crash and without
// allocating what its lengths claim.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrbf/GraphJson.h"
#include "platform/nrbf/GraphReader.h"
#include "platform/nrbf/GraphWriter.h"
#include "platform/nrbf/Layouts.h"

namespace cryptmoor::platform::nrbf {
namespace {

// Hand-written streams, byte by byte.
struct Stream {
  // Each call appends to the bytes and returns the stream itself, so a record reads as one chain.
  // Nothing is checked, which is what lets the cases below write damaged records.
  std::vector<uint8_t> bytes;
  Stream& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Stream& I32(int32_t v) {
    // Lowest byte first: 0x10000 becomes 00 00 01 00. The value is made unsigned before the shift,
    // so negative numbers such as -1 give their plain bit pattern, FF FF FF FF.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Stream& Str(const std::string& s) {
    // The length takes a single byte here, so the text must stay under 128 bytes; from there on
    // the top bit would announce a further length byte.
    U8(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // A header that is valid apart from the root id, which the caller chooses. The object with that
  // id must appear later in the stream.
  Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Stream& End() { return U8(11); }
};

// A system class with one Int32 member and one object member, whose value record follows.
Stream Holder(int32_t id) {
  Stream s;
  // The type codes for both members come first, 0 for the primitive and 2 for the object, and then
  // 8, which says that the primitive is an Int32. The value 7 belongs to n. The value of o is left
  // open, so the caller must append a record for it: a null, a reference or another holder.
  s.U8(4).I32(id).Str("Holder").I32(2).Str("n").Str("o").U8(0).U8(2).U8(8);
  s.I32(7);
  return s;
}

struct Case {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;  // a part of the expected error text
};

// Cases that test what comes after the header start with a valid one, so the reader gets as far as
// the damage. The reason is part of the case because a refusal for some other cause would prove
// nothing.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"empty file", {}, "stream header"});
  cases.push_back({"not a stream", {'P', 'K', 3, 4}, "stream header"});
  cases.push_back({"wrong version", Stream{}.U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "version"});
  {
    Stream s = Stream{}.Header();
    s.U8(6).I32(1).Str("x");
    cases.push_back({"missing message end", s.bytes, "message end"});
  }
  {
    Stream s = Stream{}.Header();
    s.U8(6).I32(1).Str("x").End().U8(0);
    cases.push_back({"bytes after the message end", s.bytes, "follow the message end"});
  }
  cases.push_back({"unknown record type", Stream{}.Header().U8(0x2A).End().bytes, "unknown record type"});
  cases.push_back({"value record at top level", Stream{}.Header().U8(9).I32(1).End().bytes, "outside an object"});
  {
    Stream s = Stream{}.Header();
    s.U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End();
    cases.push_back({"duplicate object id", s.bytes, "defined twice"});
  }
  {
    Stream s = Holder(1);
    // Object 99 does not exist. A reference may point forward, so this can be known only when the
    // whole stream has been read.
    s.U8(9).I32(99);
    Stream full = Stream{}.Header();
    full.bytes.insert(full.bytes.end(), s.bytes.begin(), s.bytes.end());
    full.End();
    cases.push_back({"dangling reference", full.bytes, "never defined"});
  }
  cases.push_back({"root never defined", Stream{}.Header(5).U8(6).I32(1).Str("x").End().bytes, "root object 5"});
  {
    Stream s = Stream{}.Header();
    // Each length byte carries seven bits, lowest first: four times 0x7F and then 7 give
    // 0x7FFFFFFF, the largest signed 32-bit length, with one byte left in the stream.
    s.U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End();
    cases.push_back({"string length beyond the file", s.bytes, "truncated"});
  }
  {
    Stream s = Stream{}.Header();
    // Five bytes already carry 35 bits, more than a 32-bit length needs, so a fifth byte that asks
    // for a sixth must be refused.
    s.U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(1).End();
    cases.push_back({"string length of six bytes", s.bytes, "string length"});
  }
  {
    Stream s = Stream{}.Header();
    // 0xC3 opens a two-byte sequence, but 0x28 is a plain "(" and cannot continue it.
    s.U8(6).I32(1).Str(std::string("\xC3\x28", 2)).End();
    cases.push_back({"string that is not UTF-8", s.bytes, "UTF-8"});
  }
  // 100000 Int32 values would take 400000 bytes, and a single byte follows.
  cases.push_back({"primitive array longer than the file",
                   Stream{}.Header().U8(15).I32(1).I32(100000).U8(8).End().bytes, "longer than"});
  cases.push_back({"negative array length", Stream{}.Header().U8(15).I32(1).I32(-1).U8(8).End().bytes, "negative"});
  // A run of nulls takes five bytes whatever its count, so comparing the length with the bytes
  // left cannot judge this array. It needs a limit of its own.
  cases.push_back({"object array of two billion nulls",
                   Stream{}.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes, "more than"});
  // 0x10000 times 0x10000 is 2^32, which wraps to 0 in 32-bit arithmetic and would then look like
  // an empty array.
  cases.push_back({"rectangular array whose size overflows",
                   Stream{}.Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(0).U8(8).End().bytes,
                   "more than"});
  cases.push_back({"array rank of a million", Stream{}.Header().U8(7).I32(1).U8(2).I32(1000000).End().bytes, "rank"});
  cases.push_back({"null run past the end of its array",
                   Stream{}.Header().U8(16).I32(1).I32(3).U8(13).U8(200).End().bytes, "past the end"});
  cases.push_back({"member count beyond the file",
                   Stream{}.Header().U8(4).I32(1).Str("C").I32(0x7FFFFFFF).End().bytes, "member count"});
  cases.push_back({"invalid member type", Stream{}.Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(9).End().bytes,
                   "member type"});
  cases.push_back({"invalid primitive type",
                   Stream{}.Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(0).U8(18).End().bytes,
                   "primitive type"});
  cases.push_back({"class of an undefined library",
                   Stream{}.Header().U8(5).I32(1).Str("C").I32(0).I32(77).End().bytes, "library id 77"});
  cases.push_back(
      {"metadata reused before it exists", Stream{}.Header().U8(1).I32(1).I32(2).End().bytes, "not defined earlier"});
  {
    Stream s = Holder(1);
    // The message end stands where the value of o is due.
    s.U8(11);
    Stream full = Stream{}.Header();
    full.bytes.insert(full.bytes.end(), s.bytes.begin(), s.bytes.end());
    cases.push_back({"message end inside an object", full.bytes, "inside an object"});
  }
  {
    // Objects nested inside objects far deeper than any save needs.
    Stream s = Stream{}.Header();
    // Each holder is the o value of the one before it. The ids differ and a null closes the
    // innermost, so the stream is complete and only its depth can be the reason for refusal.
    for (int i = 1; i <= 200; ++i) {
      Stream holder = Holder(i);
      s.bytes.insert(s.bytes.end(), holder.bytes.begin(), holder.bytes.end());
    }
    s.U8(10).End();
    cases.push_back({"objects nested 200 deep", s.bytes, "nest too deeply"});
  }
  return cases;
}

TEST(HostileStreams, EachIsRefusedWithItsReason) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ReadResult result = GraphReader::Read(c.bytes);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << "error was: " << result.error;
    // An offset equal to the size is allowed, as a stream can simply stop too early; for the empty
    // file it has to be 0.
    EXPECT_LE(result.offset, c.bytes.size());
  }
}

TEST(HostileStreams, WellFormedVariantsOfTheCraftedStreamsAreAccepted) {
  // Guards the table above: the same shapes with sane numbers read fine, so the refusals are about the damage.
  Stream holder = Stream{}.Header();
  Stream h = Holder(1);
  holder.bytes.insert(holder.bytes.end(), h.bytes.begin(), h.bytes.end());
  holder.U8(10).End();
  // A count of 300 does not fit the one-byte form of a null run, so this uses the four-byte form,
  // as the case with two billion nulls does.
  Stream nulls = Stream{}.Header().U8(16).I32(1).I32(300).U8(14).I32(300).End();
  Stream ints = Stream{}.Header().U8(15).I32(1).I32(2).U8(8).I32(5).I32(6).End();
  for (const auto* s : {&holder, &nulls, &ints}) {
    const ReadResult result = GraphReader::Read(s->bytes);
    EXPECT_TRUE(result) << result.error;
  }
}

TEST(HostileStreams, ReferenceCyclesAreValidStreamsAndTheDumpStaysFinite) {
  // A list that holds itself: the format allows it; the JSON view must not recurse forever.
  Graph graph;
  const ElementType element = ElementType::Class("Node", "Lib");
  const int32_t list = AddList(graph, element, {Null{}});
  graph.rootId = list;
  // Goes from the list object through its first member to the array that holds the items. The loop
  // can be closed only now, because the list's id is not known until AddList has returned.
  auto& items =
      std::get<ArrayObject>(graph.Find(std::get<Ref>(graph.Find(list)->AsClass()->members[0].value).id)->body);
  items.elements[0] = Ref{list};
  const auto bytes = GraphWriter::Write(graph);
  const ReadResult result = GraphReader::Read(bytes);
  ASSERT_TRUE(result) << result.error;
  const auto json = GraphJson::ToJson(*result.graph);
  // The inner occurrence is shown as a reference to the list's id, which ends the recursion.
  EXPECT_EQ(json["root"]["members"]["_items"]["values"][0]["$ref"], list);
}

// The chain is built from its tail: each new node points to the one added before it, and the last
// one added becomes the root. Links by reference do not count as nesting for the reader, so 5000
// of them are read although 200 holders inside one another are refused.
TEST(HostileStreams, DeepChainsOfReferencesDumpWithoutDeepRecursion) {
  Graph graph;
  Value next = Null{};
  for (int i = 0; i < 5000; ++i) {
    ClassObject node;
    node.name = "Node";
    node.members = {{"next", TypeInfo::OfObject(), next}};
    next = Ref{graph.AddClass(std::move(node))};
  }
  graph.rootId = std::get<Ref>(next).id;
  const ReadResult result = GraphReader::Read(GraphWriter::Write(graph));
  ASSERT_TRUE(result) << result.error;
  const auto json = GraphJson::ToJson(*result.graph);
  // A part of the chain is listed apart from the root instead of being nested in it.
  EXPECT_FALSE(json["detached"].empty());
}

}  // namespace
}  // namespace cryptmoor::platform::nrbf
