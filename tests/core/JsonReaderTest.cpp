/*
 * Reads one JSON object that mixes good and bad fields and compares the full error list. A failed
 * read records a problem and leaves the target at its old value, so reading goes on and one pass
 * reports several mistakes.
 */
#include <gtest/gtest.h>

#include "core/JsonReader.h"

namespace cryptmoor {
namespace {

TEST(JsonReaderTest, ReadsTypedFieldsAndReportsEveryProblem) {
  // 4294967296 is 2^32, one more than the largest unsigned 32-bit value, so it cannot fit in the
  // int32_t target.
  const auto node = nlohmann::json::parse(R"({
    "count": 3, "ratio": "high", "flag": true, "cell": [2, -1], "room": "Treasuri",
    "list": [1, "two", 3], "typo": 1, "_note": "designers only", "big": 4294967296
  })");
  ContentErrors errors;
  JsonReader reader(&node, "test.json", "root", errors);
  int32_t count = 0;
  float ratio = 0.5f;
  bool flag = false;
  Cell cell;
  RoomType room = RoomType::Cave;
  std::vector<int32_t> list;
  std::string name = "kept";
  int32_t big = 0;
  reader.Read("count", count);
  reader.Read("ratio", ratio);
  reader.Read("flag", flag);
  reader.Read("cell", cell);
  reader.ReadEnum("room", room);
  reader.Read("list", list);
  reader.Read("name", name);
  // The third argument makes the field required. Without it, the absent "name" above adds no
  // error.
  reader.Read("id", name, true);
  reader.Read("big", big);
  // This has to follow the reads, because it reports the fields not asked for by then: "typo" is
  // listed, while "_note" with its leading underscore is not.
  reader.ReportUnknownFields();

  EXPECT_EQ(count, 3);
  EXPECT_EQ(ratio, 0.5f);
  EXPECT_TRUE(flag);
  EXPECT_EQ(cell, Cell(2, -1));
  EXPECT_EQ(room, RoomType::Cave);
  EXPECT_EQ(name, "kept");
  // The order matters in this comparison: errors appear in the order of the reads.
  const std::vector<ContentError> expected = {
      {"test.json", "root.ratio", "expected a number, found a string"},
      {"test.json", "root.room",
       "unknown RoomType \"Treasuri\" (one of: Unknown, Corridor, Treasury, Bedroom, Chapel, Stockpile, Prison, "
       "Library, Shop, Cave, Kitchen, Arsenal)"},
      {"test.json", "root.list[1]", "expected a whole number, found a string"},
      {"test.json", "root.id", "required field is missing"},
      {"test.json", "root.big", "integer 4294967296 does not fit in 32 bits"},
      {"test.json", "root.typo", "unknown field"},
  };
  EXPECT_EQ(errors.All(), expected);
}

}  // namespace
}  // namespace cryptmoor
