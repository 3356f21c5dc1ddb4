// Streams written by .NET itself: the reader must accept what another writer produced, and the JSON view
// must show the values, the shared objects and the array shapes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/nrbf/GraphJson.h"
#include "platform/nrbf/GraphReader.h"
#include "platform/nrbf/GraphWriter.h"

namespace cryptmoor::platform::nrbf {
namespace {

// Tests run from the project root.
const std::string SAMPLES = "tests/platform/nrbf/samples/";

// Binary mode keeps the bytes as they are on every platform. A missing sample is reported as a
// failure and gives an empty vector.
std::vector<uint8_t> Bytes(const std::string& name) {
  std::ifstream in(SAMPLES + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing sample " << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

// On a refused stream this records the failure with its offset and returns an empty graph, so the
// test that called it still runs on.
Graph Read(const std::string& name) {
  const auto bytes = Bytes(name);
  ReadResult result = GraphReader::Read(bytes);
  EXPECT_TRUE(result) << name << ": " << result.error << " at " << result.offset;
  return result ? std::move(*result.graph) : Graph{};
}

nlohmann::ordered_json Dump(const std::string& name) {
  return GraphJson::ToJson(Read(name));
}

TEST(SampleStreams, PrimitivesShowEveryKindWithItsValue) {
  // The members are copied out of the dump. Dump returns a temporary, and a reference into it
  // would dangle after this statement.
  const auto m = Dump("primitives.dat")["root"]["members"];
  EXPECT_EQ(m["bool_v"], true);
  EXPECT_EQ(m["byte_v"], 75);
  EXPECT_EQ(m["sbyte_v"], -39);
  EXPECT_EQ(m["short_v"], -30754);
  EXPECT_EQ(m["ushort_v"], 61937);
  EXPECT_EQ(m["int_v"], -2019964829);
  EXPECT_EQ(m["uint_v"], 4082738291u);
  // This value and the unsigned one below have more digits than a double can hold, and the
  // unsigned one is beyond the signed 64-bit range, so both must stay integers in the JSON.
  EXPECT_EQ(m["long_v"], -9122372936854775843LL);
  EXPECT_EQ(m["ulong_v"], 17446744973709521615ULL);
  // The nearest float to 745.01 is 745.010009765625. The match with the double 745.01 holds only
  // if the dump shows the short decimal form instead of widening the float.
  EXPECT_EQ(m["float_v"], 745.01);
  EXPECT_EQ(m["double_v"], 829.0192);
  // Kept as text, because its 28 digits would be rounded in a JSON number.
  EXPECT_EQ(m["decimal_v"], "4310865659943.575646355933126");
  EXPECT_EQ(m["datetime_v"]["kind"], "Local");
  EXPECT_TRUE(m["timespan_v"].contains("$TimeSpan"));
}

TEST(SampleStreams, PrimitiveArraysKeepTypeAndLength) {
  const Graph graph = Read("primitive_arrays.dat");
  const auto root = GraphJson::ToJson(graph)["root"]["members"];
  for (const char* member : {"bools", "bytes", "ints", "floats", "doubles", "decimals", "datetimes", "timespans"}) {
    SCOPED_TRACE(member);
    // The lengths are a list even for one dimension, so code that reads the dump can treat all
    // ranks alike.
    EXPECT_EQ(root[member]["$lengths"], nlohmann::json::array({5}));
    EXPECT_EQ(root[member]["values"].size(), 5u);
  }
  EXPECT_EQ(root["ints"]["$elementType"], "Int32");
  EXPECT_EQ(root["sbytes"]["$elementType"], "SByte");
}

TEST(SampleStreams, BinaryArraysKeepRankBoundsAndJaggedRows) {
  const auto m = Dump("binary_arrays.dat")["root"]["members"];
  EXPECT_EQ(m["rect"]["$array"], "Rectangular");
  EXPECT_EQ(m["rect"]["$lengths"], nlohmann::json::array({5, 5}));
  for (int i = 0; i < 5; ++i) {
    // Row and column differ in weight, so swapped indexes would show: row 2, column 3 holds 23,
    // not 32.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(m["rect"]["values"][i][j], i * 10 + j);
  }
  EXPECT_EQ(m["rectOffset"]["$array"], "RectangularOffset");
  EXPECT_EQ(m["rectOffset"]["$lowerBounds"], nlohmann::json::array({1, 1}));
  // The values are indexed from zero although both lower bounds are 1. The bounds are only
  // reported beside them, so the last of the five rows is 4 and not 5.
  EXPECT_EQ(m["rectOffset"]["values"][4][4], 44);
  EXPECT_EQ(m["jagged"]["$array"], "Jagged");
  const auto rows = m["jagged"]["values"];
  ASSERT_EQ(rows.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // The rows have different lengths: row 0 has 2 elements and ends with 1, row 4 has 6 and ends
    // with 5.
    ASSERT_EQ(rows[i]["values"].size(), static_cast<size_t>(i + 2));
    EXPECT_EQ(rows[i]["values"].back(), i + 1);
  }
  EXPECT_EQ(m["singleOffset"]["$lowerBounds"], nlohmann::json::array({1}));
  EXPECT_EQ(m["singleOffset"]["values"], nlohmann::json::array({0, 1, 2, 3, 4}));
}

TEST(SampleStreams, EmptyStringAndNumbers) {
  const auto m = Dump("empty_string.dat")["root"]["members"];
  // An empty string must come out as an empty string and not as null.
  EXPECT_EQ(m["entityName"], "");
  EXPECT_EQ(m["level"], 1);
  EXPECT_EQ(m["xp"], 2);
}

TEST(SampleStreams, StringArraySharesRepeatedStringObjects) {
  const Graph graph = Read("string_array.dat");
  const ArrayObject* array = graph.Find(graph.rootId)->AsArray();
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->elements.size(), 9u);
  EXPECT_TRUE(std::holds_alternative<Null>(array->elements[2]));
  EXPECT_TRUE(std::holds_alternative<Null>(array->elements[6]));
  // Equal references mean the same object, not merely the same text, so the sharing in the stream
  // has survived the reading.
  EXPECT_EQ(std::get<Ref>(array->elements[7]), std::get<Ref>(array->elements[0]));
  EXPECT_EQ(std::get<Ref>(array->elements[8]), std::get<Ref>(array->elements[3]));

  const auto values = GraphJson::ToJson(graph)["root"]["values"];
  // A string that is referenced again later is shown as an object with an id, so that the later
  // places can point to it. One that is used once, like the next, is plain text.
  EXPECT_EQ(values[0]["$string"], "Hello World");
  EXPECT_EQ(values[1], "This is a test string");
  EXPECT_EQ(values[7]["$ref"], values[0]["$id"]);
  EXPECT_EQ(values[8]["$ref"], values[3]["$id"]);
}

TEST(SampleStreams, GameDataTilesAndListShareTheSameEntities) {
  const Graph graph = Read("game_data.dat");
  const auto m = GraphJson::ToJson(graph)["root"]["members"];
  const auto map = m["map"]["members"];
  EXPECT_EQ(map["width"], 10);
  EXPECT_EQ(map["tiles"]["$lengths"], nlohmann::json::array({10, 10}));
  const auto tiles = map["tiles"]["values"];
  EXPECT_EQ(tiles[0][0]["members"]["tile_id"], 5);
  EXPECT_EQ(tiles[0][5]["members"]["tile_id"], 1);
  EXPECT_EQ(tiles[9][5]["members"]["tile_id"], 2);
  EXPECT_EQ(tiles[5][0]["members"]["tile_id"], 3);
  EXPECT_EQ(tiles[5][9]["members"]["tile_id"], 4);

  // The entities are shown once, where first met (in the tiles), and referenced from the list.
  const auto first = tiles[2][3]["members"]["entity"];
  const auto second = tiles[7][7]["members"]["entity"];
  ASSERT_TRUE(first.contains("$id"));
  ASSERT_TRUE(second.contains("$id"));
  const auto list = m["entities"]["members"];
  // The backing array has four slots but the list uses two, so the slots after the second hold no
  // entity.
  EXPECT_EQ(list["_size"], 2);
  const auto items = list["_items"]["values"];
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]["$ref"], first["$id"]);
  EXPECT_EQ(items[1]["$ref"], second["$id"]);
  EXPECT_TRUE(items[2].is_null());
}

// Another writer may lay out the same graph differently, so the bytes are not compared with the
// sample here. What must hold is that the graph survives, and that a second write repeats the
// first byte for byte.
TEST(SampleStreams, RewritingAForeignStreamKeepsItsGraph) {
  for (const char* name : {"primitives.dat", "primitive_arrays.dat", "binary_arrays.dat", "empty_string.dat",
                           "string_array.dat", "game_data.dat"}) {
    SCOPED_TRACE(name);
    const Graph original = Read(name);
    const auto bytes = GraphWriter::Write(original);
    ReadResult again = GraphReader::Read(bytes);
    ASSERT_TRUE(again) << again.error;
    EXPECT_TRUE(*again.graph == original);
    EXPECT_EQ(GraphWriter::Write(*again.graph), bytes);
  }
}

// For this sample the stricter check holds too: reading and writing it gives back exactly the
// bytes of the file.
TEST(SampleStreams, OurLayoutOfTheStringArrayMatchesTheDotNetBytes) {
  const auto bytes = Bytes("string_array.dat");
  EXPECT_EQ(GraphWriter::Write(Read("string_array.dat")), bytes);
}

}  // namespace
}  // namespace cryptmoor::platform::nrbf
