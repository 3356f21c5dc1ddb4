// How a graph keeps its objects and names: any 32-bit id is found again, and names that are equal count
// as the same name wherever each copy came from.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Graph.h"
#include "platform/nrbf/GraphReader.h"
#include "platform/nrbf/GraphWriter.h"

namespace cryptmoor::platform::nrbf {
namespace {

// Stores a string object whose text is its own id, so a lookup that returns the wrong object shows
// up in the value as well. Gives back what Add returns, and lets its exception through when the id
// is taken.
int32_t AddMarked(Graph& graph, int32_t id) {
  Object object;
  object.id = id;
  object.body = StringObject{std::to_string(id)};
  return graph.Add(std::move(object));
}

// Mixes a few far-apart ids with two dense runs, 1 to 12000 and 15000 to 25000, because where an
// object is kept may depend on how its id fits the others. With 20000 counted once, that makes
// 22005 objects.
TEST(GraphStorage, EveryIdIsFoundAgainAndDuplicatesAreRefused) {
  Graph graph;
  std::vector<int32_t> ids = {20000, INT32_MAX, INT32_MIN, -7, 5000000};  // before any dense run
  for (int32_t id = 1; id <= 12000; ++id) ids.push_back(id);
  // The table now reaches past 20000, which was stored before it did.
  for (int32_t id = 15000; id <= 25000; ++id) {
    // 20000 is already in the list, and adding it a second time would throw.
    if (id != 20000) ids.push_back(id);
  }
  for (int32_t id : ids) ASSERT_EQ(AddMarked(graph, id), id);
  ASSERT_EQ(graph.Size(), ids.size());
  for (int32_t id : ids) {
    const Object* object = graph.Find(id);
    ASSERT_NE(object, nullptr) << id;
    EXPECT_EQ(object->id, id);
    EXPECT_EQ(object->AsString()->value, std::to_string(id));
  }
  // The near misses: both ends of the gap between the runs, the id just past the second run, and
  // direct neighbours of lone ids.
  for (int32_t absent : {0, -1, 12001, 14999, 25001, 4999999, INT32_MAX - 1})
    EXPECT_EQ(graph.Find(absent), nullptr) << absent;
  // Covers ids from the lone group and from both runs. The size check that follows shows that a
  // refused object leaves nothing behind.
  for (int32_t again : {20000, 1, 12000, 25000, INT32_MIN, -7})
    EXPECT_THROW(AddMarked(graph, again), std::logic_error);
  EXPECT_EQ(graph.Size(), ids.size());
}

// The elements are out of order and include negative ids and both 32-bit limits, so neither reader
// nor writer may assume small or rising ids. The root gets id 2 by hand, which no element uses.
TEST(GraphStorage, StreamsWithScatteredIdsReadAndWriteAgain) {
  Graph graph;
  std::vector<Value> elements;
  for (int32_t id : {INT32_MAX, 3, -5, 1 << 30, 4097, INT32_MIN}) {
    AddMarked(graph, id);
    elements.emplace_back(Ref{id});
  }
  ArrayObject array;
  array.lengths = {static_cast<int32_t>(elements.size())};
  array.lowerBounds = {0};
  array.elementType = TypeInfo::OfObject();
  array.elements = elements;
  Object root;
  root.id = 2;
  root.body = std::move(array);
  graph.rootId = graph.Add(std::move(root));

  const auto bytes = GraphWriter::Write(graph);
  const ReadResult read = GraphReader::Read(bytes);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.graph, graph);
  // Equal graphs are not enough here: writing the graph that was read must also give the same
  // bytes again.
  EXPECT_EQ(GraphWriter::Write(*read.graph), bytes);
}

TEST(GraphStorage, NamesCompareByTheirText) {
  const std::string text = "Cryptmoor.RoomData";
  const SharedString a(text);
  // Built separately from a, so the equality below has to come from the text and not from a shared
  // buffer.
  const SharedString b{std::string_view(text)};
  const SharedString copy = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  // The hash equals that of the plain text, so a hash taken from a string_view agrees with it.
  EXPECT_EQ(a.Hash(), std::hash<std::string_view>{}(text));
  EXPECT_EQ(copy.c_str(), a.c_str());  // copies share one buffer
  EXPECT_TRUE(a == text && a == "Cryptmoor.RoomData" && a == std::string_view(text));
  // One name is a letter short, the next has the right length but a different last letter, so
  // neither a prefix match nor equal lengths may pass as equality.
  EXPECT_NE(a, SharedString("Cryptmoor.RoomDat"));
  EXPECT_NE(a, "Cryptmoor.RoomDatA");
  EXPECT_EQ(SharedString(), SharedString(""));
  EXPECT_EQ(SharedString().Hash(), SharedString(std::string()).Hash());
  EXPECT_TRUE(SharedString().empty() && SharedString().str().empty() && SharedString() == "");
  EXPECT_EQ(fmt::format("<{}>", a), "<Cryptmoor.RoomData>");
}

// How often `needle` occurs in the bytes.
size_t Occurrences(const std::vector<uint8_t>& bytes, std::string_view needle) {
  const std::string_view haystack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t count = 0;
  // The search resumes one byte after each hit, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (size_t at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

// A class name is written with its metadata, so counting the name in the bytes counts the full
// class records. Two objects with the same signature give 1, because the second reuses the first
// one's metadata; another member type or name gives 2. The library name "Sample" alone does not
// match the text searched for.
TEST(GraphStorage, ClassMetadataIsSharedExactlyWhenEverythingAgrees) {
  // Each object's names are built separately, so only their text can tell that they agree.
  auto node = [](PrimitiveType type, const char* member) {
    ClassObject cls;
    cls.name = std::string("Sample.Node");
    cls.library = std::string("Sample");
    cls.members.push_back({std::string(member), TypeInfo::OfPrimitive(type),
                           type == PrimitiveType::Single ? Primitive::Single(7.0f) : Primitive::Int32(7)});
    return cls;
  };
  struct Case {
    const char* name;
    PrimitiveType secondType;
    const char* secondMember;
    size_t classRecords;
  };
  for (const Case& c : {Case{"same signature", PrimitiveType::Int32, "value", 1},
                        Case{"other member type", PrimitiveType::Single, "value", 2},
                        Case{"other member name", PrimitiveType::Int32, "other", 2}}) {
    SCOPED_TRACE(c.name);
    Graph graph;
    const int32_t first = graph.AddClass(node(PrimitiveType::Int32, "value"));
    const int32_t second = graph.AddClass(node(c.secondType, c.secondMember));
    ArrayObject array;
    array.lengths = {2};
    array.lowerBounds = {0};
    array.elementType = TypeInfo::OfObject();
    array.elements = {Ref{first}, Ref{second}};
    graph.rootId = graph.AddArray(std::move(array));
    const auto bytes = GraphWriter::Write(graph);
    EXPECT_EQ(Occurrences(bytes, "Sample.Node"), c.classRecords);
    const ReadResult read = GraphReader::Read(bytes);
    ASSERT_TRUE(read) << read.error;
    // Sharing must not change the content: both objects come back with their own members, types
    // and values.
    EXPECT_EQ(*read.graph, graph);
  }
}

}  // namespace
}  // namespace cryptmoor::platform::nrbf
