// Damaged and hostile save files: every one is refused with a reason, never a crash (these tests also run
// under AddressSanitizer), and nothing damaged is ever taken for a good save.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/SampleSnapshots.h"
#include "core/data/SnapshotGraph.h"
#include "platform/nrbf/GraphWriter.h"
#include "platform/nrbf/Layouts.h"

namespace cryptmoor {
namespace {

namespace nrbf = platform::nrbf;

// A run with every kind of record but few rooms, so that sweeping its bytes stays quick.
std::vector<uint8_t> GoodFile() {
  auto data = SampleSnapshots::Run(1);
  auto& rooms = data->levelsData[0]->rooms;
  // The braces copy the three shared pointers before the assignment replaces the vector, so
  // reading rooms on both sides works.
  rooms = {rooms[0], rooms[4], rooms[9]};  // a plain room, one with a monster, the shop
  data->levelsData[0]->connections.resize(2);
  return SnapshotGraph::Encode(*data);
}

// Hands out a reference into the graph, so an edit made through it ends up in the written file.
// The root must be a class record, or std::get throws.
nrbf::ClassObject& RootClass(nrbf::Graph& graph) {
  return std::get<nrbf::ClassObject>(graph.Find(graph.rootId)->body);
}

// Throws for an unknown name rather than returning nothing, so a case whose member was renamed
// fails loudly instead of leaving the graph undamaged.
nrbf::Member& MemberNamed(nrbf::ClassObject& cls, const std::string& name) {
  for (auto& m : cls.members) {
    if (m.name == name) return m;
  }
  throw std::logic_error("no member " + name);
}

// Follows a reference to the record it points at. The value must hold a Ref; a primitive makes
// std::get throw.
nrbf::ClassObject& ClassOf(nrbf::Graph& graph, const nrbf::Value& value) {
  return std::get<nrbf::ClassObject>(graph.Find(std::get<nrbf::Ref>(value).id)->body);
}

TEST(DamagedFiles, TruncatedAnywhereIsRefused) {
  const auto good = GoodFile();
  std::string error;
  // The whole file has to decode first, otherwise the refusals below would prove nothing about
  // truncation.
  ASSERT_TRUE(SnapshotGraph::DecodeGameData(good, error)) << error;
  // Every offset near both ends, and a stride through the middle.
  for (size_t length = 0; length < good.size(); length += (length < 256 || length + 256 > good.size()) ? 1 : 17) {
    SCOPED_TRACE(length);
    // Cleared on each pass so that a reason left from the previous length cannot satisfy the check
    // below.
    error.clear();
    EXPECT_EQ(SnapshotGraph::DecodeGameData(std::span(good.data(), length), error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST(DamagedFiles, FlippedBytesNeverCrashAndWhatIsAcceptedIsWhole) {
  // A flipped byte inside a number still makes a well-formed file (the format has no checksum); whatever is
  // accepted must then be a complete record set that writes out again.
  const auto good = GoodFile();
  size_t refused = 0;
  for (size_t at = 0; at < good.size(); at += 13) {
    auto bytes = good;
    // XOR with 0xFF inverts all eight bits, so the byte is certain to change: 0x0B becomes 0xF4.
    bytes[at] ^= 0xFF;
    std::string error;
    auto data = SnapshotGraph::DecodeGameData(bytes, error);
    if (!data) {
      ++refused;
      EXPECT_FALSE(error.empty());
      continue;
    }
    // Encoding walks the accepted records again, so a half-filled one would show up here or in the
    // decode that follows.
    const auto again = SnapshotGraph::Encode(*data);
    EXPECT_TRUE(SnapshotGraph::DecodeGameData(again, error)) << "at " << at << ": " << error;
  }
  // If every flip were accepted, the refusal branch would never have been tried.
  EXPECT_GT(refused, 0u);
}

// One way to spoil a sound graph: damage edits the graph in place, and reason is a fragment that
// the decoder's error must contain, not the full message.
struct GraphCase {
  const char* name;
  std::function<void(nrbf::Graph&)> damage;
  const char* reason;
};

// The damage is done to the object graph and then written out, so each case is one exact change of
// structure that flipping bytes would hardly ever hit.
TEST(DamagedFiles, GraphsOfTheWrongShapeAreRefusedWithTheirReason) {
  const std::vector<GraphCase> cases = {
      {"reference cycle", [](nrbf::Graph& g) { MemberNamed(RootClass(g), "player").value = nrbf::Ref{g.rootId}; },
       "cycle"},
      {"one record as two kinds",
       [](nrbf::Graph& g) {
         MemberNamed(RootClass(g), "battleData").value = MemberNamed(RootClass(g), "player").value;
       },
       "used as Cryptmoor.BattleData"},
      {"missing member",
       [](nrbf::Graph& g) {
         auto& members = RootClass(g).members;
         // Removes by position: seed has to be the second member of the root record. If the member
         // order changes, the expected reason must change with it.
         members.erase(members.begin() + 1);
       },
       "has no member seed"},
      {"member of the wrong kind",
       [](nrbf::Graph& g) {
         // Declared type and value change together, so the member agrees with itself and only
         // disagrees with what the decoder expects.
         auto& seed = MemberNamed(RootClass(g), "seed");
         seed.type = nrbf::TypeInfo::OfPrimitive(nrbf::PrimitiveType::Single);
         seed.value = nrbf::Primitive::Single(1.5f);
       },
       "seed: expected a Int32"},
      {"unknown enumeration value",
       [](nrbf::Graph& g) {
         // An enumeration is a record of its own whose number sits in the member value__, hence
         // the extra step through ClassOf.
         MemberNamed(ClassOf(g, MemberNamed(RootClass(g), "difficulty").value), "value__").value =
             nrbf::Primitive::Int32(99);
       },
       "99 is not a value of Cryptmoor.Difficulty"},
      {"list longer than its items",
       [](nrbf::Graph& g) {
         // Only the count is raised to 1000; the item array behind the list stays as it was, so
         // trusting the count would read past its end.
         MemberNamed(ClassOf(g, MemberNamed(RootClass(g), "levelsData").value), "_size").value =
             nrbf::Primitive::Int32(1000);
       },
       "list size 1000"},
      {"record of a foreign class",
       [](nrbf::Graph& g) { ClassOf(g, MemberNamed(RootClass(g), "battleData").value).name = "Other.Battle"; },
       "expected Cryptmoor.BattleData, found Other.Battle"},
      {"string where a record belongs",
       [](nrbf::Graph& g) { MemberNamed(RootClass(g), "uiData").value = nrbf::Ref{g.AddString("hello")}; },
       "expected Cryptmoor.UIData"},
  };
  for (const GraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh graph for each case, so that one case's damage cannot cause the next one's refusal.
    nrbf::Graph graph = SnapshotGraph::ToGraph(*SampleSnapshots::Run(1));
    c.damage(graph);
    std::string error;
    EXPECT_EQ(SnapshotGraph::DecodeGameData(nrbf::GraphWriter::Write(graph), error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
  }
}

TEST(DamagedFiles, AnotherKindOfFileIsNotARunSave) {
  std::string error;
  // Well-formed bytes with the wrong root record: the refusal must come from the root's class
  // name, not from any damage. The second half tries the same with a run read as statistics.
  const auto records = SnapshotGraph::Encode(*SampleSnapshots::Records(Difficulty::Regular, 1));
  EXPECT_EQ(SnapshotGraph::DecodeGameData(records, error), nullptr);
  EXPECT_NE(error.find("the root object is Cryptmoor.RecordsData, not Cryptmoor.GameData"), std::string::npos)
      << error;
  const auto run = GoodFile();
  EXPECT_EQ(SnapshotGraph::DecodeEventsData(run, error), nullptr);
  EXPECT_NE(error.find("not Cryptmoor.EventsData"), std::string::npos) << error;
}

TEST(DamagedFiles, MissingMessageEndIsRefused) {
  auto bytes = GoodFile();
  // The end marker is a single byte with the value 11. Checking it first makes sure that pop_back
  // removes the marker and nothing else.
  ASSERT_EQ(bytes.back(), 11);
  bytes.pop_back();
  std::string error;
  EXPECT_EQ(SnapshotGraph::DecodeGameData(bytes, error), nullptr);
  EXPECT_NE(error.find("message end"), std::string::npos) << error;
}

}  // namespace
}  // namespace cryptmoor
