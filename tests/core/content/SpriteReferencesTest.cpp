/*
 * Cross-checks the picture ids in the content's JSON files and in the C++ sources against the
 * reference collector, the sprite catalog and the registry of sprites the code draws by name. One
 * test walks the raw JSON with its own recursive string collector and expects each sprite-like
 * string among the collected references. Others hand references and defined ids to the checker and
 * read the errors it gathers, and the last one scans the source text with a regular expression.
 * That scan uses a relative path, so it needs the project root as working directory, while the
 * content folder is fixed at compile time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "core/SpriteKeys.h"
#include "core/content/ContentLoader.h"
#include "core/content/SpriteReferences.h"

namespace cryptmoor {
namespace {

const std::filesystem::path CONTENT = CRYPTMOOR_CONTENT_DIR;

// Only the part before the first slash is compared, so "rooms/nope" passes as long as "rooms" is a
// group, whether or not such a sprite is defined. Text without a slash, such as "catgirl", never
// passes.
bool IsSpriteGroup(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return false;
  const auto& groups = SpriteKeys::Groups();
  return std::find(groups.begin(), groups.end(), text.substr(0, slash)) != groups.end();
}

// Walks depth first and appends to out without clearing it, so the caller supplies an empty
// vector. Iterating a JSON object yields its values, so member names are not collected; numbers,
// booleans and nulls are passed over.
void Strings(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_string()) out.push_back(node.get<std::string>());
  if (node.is_array() || node.is_object()) {
    for (const auto& child : node) Strings(child, out);
  }
}

// The reference list knows every member that holds a picture: any string in the content that looks like
// a sprite id is among the references, so a new sprite member cannot slip past the check unnoticed.
TEST(SpriteReferencesTest, EverySpriteLikeStringInTheContentIsAReference) {
  const auto references = SpriteReferences::FromFolder(CONTENT);
  std::set<std::string> referenced;
  for (const auto& r : references) referenced.insert(r.id);
  size_t seen = 0;
  for (auto name : ContentLoader::FILES) {
    if (name == "sounds.json") continue;
    std::ifstream in(CONTENT / name);
    std::vector<std::string> strings;
    Strings(nlohmann::json::parse(in), strings);
    for (const auto& s : strings) {
      if (!IsSpriteGroup(s)) continue;
      ++seen;
      // EXPECT keeps the loop going, so one run lists every uncollected id instead of stopping at
      // the first.
      EXPECT_TRUE(referenced.count(s)) << name << ": \"" << s << "\" is not collected as a sprite reference";
    }
  }
  // Without a lower bound the loop could match nothing, for instance after a change to the group
  // names, and the test would still pass.
  EXPECT_GT(seen, 300u);
  // Paths name the element, and a worldImages override's character id is not a picture.
  auto find = [&](const std::string& id) {
    // Returns the first reference with this id in collection order; the file and path expected
    // below therefore belong to the id's first use.
    return std::find_if(references.begin(), references.end(), [&](auto& r) { return r.id == id; });
  };
  ASSERT_NE(find("rooms/chapel_2"), references.end());
  EXPECT_EQ(find("rooms/chapel_2")->file, "rooms.json");
  // Indexes count from zero: the fifth room's second variation. Reordering rooms.json changes this
  // path even when the collector is right.
  EXPECT_EQ(find("rooms/chapel_2")->path, "rooms[4].spriteVariations[1]");
  ASSERT_NE(find("weapons/spear_small"), references.end());
  EXPECT_EQ(find("weapons/spear_small")->path, "equipmentCards[11].worldImages.overrideProperties[0].value[0]");
  EXPECT_EQ(find("catgirl"), references.end());
  EXPECT_EQ(find("gold/large")->path, "goldSprites[2]");
}

TEST(SpriteReferencesTest, TheShippedContentAndTheCodeNameOnlyDefinedSprites) {
  ContentErrors errors;
  // DefinedIds and Check add to the same error list, so a catalog that cannot be read fails this
  // test too.
  const auto defined = SpriteReferences::DefinedIds(CONTENT / "art" / "sprites.json", errors);
  SpriteReferences::Check(SpriteReferences::FromFolder(CONTENT), defined, errors);
  EXPECT_TRUE(errors.Empty()) << errors.ToString();
}

TEST(SpriteReferencesTest, UnknownIdsAreNamedWithFileAndPathAllAtOnce) {
  std::vector<SpriteReference> refs;
  // "rooms/a" is used twice and will be defined, "rooms/nope" will not be, and the empty
  // foregroundSprite must not be reported as an unknown id.
  SpriteReferences::Collect("rooms.json", nlohmann::json::parse(R"({"rooms": [{"backgroundSprite": "rooms/a",
                              "spriteVariations": ["rooms/a", "rooms/nope"], "foregroundSprite": ""}]})"),
                            refs);
  std::set<std::string> defined{"rooms/a"};
  // Check also reports code sprites that are not defined. Defining all of them and then removing
  // one leaves exactly one such error to look for.
  for (const auto& id : SpriteKeys::CodeSprites()) defined.insert(id);
  defined.erase(std::string(SpriteKeys::ROOM_SHADE));
  ContentErrors errors;
  SpriteReferences::Check(refs, defined, errors);
  // ASSERT, because the next lines index the first two errors. Their order is fixed as well:
  // content references come before the code's own sprites.
  ASSERT_EQ(errors.Count(), 2u) << errors.ToString();
  EXPECT_EQ(errors.All()[0].ToString(), "rooms.json: rooms[0].spriteVariations[1]: unknown sprite id \"rooms/nope\"");
  EXPECT_EQ(errors.All()[1].ToString(),
            "art/sprites.json: sprites: no sprite \"rooms/shade\", which the game draws by name");
  ContentErrors missing;
  // A catalog that is not there gives an empty set and one error, not an exception.
  EXPECT_TRUE(SpriteReferences::DefinedIds("/nonexistent/sprites.json", missing).empty());
  EXPECT_EQ(missing.Count(), 1u);
}

// A sprite id written in the code must be one the registry lists, so `content check` resolves it too.
TEST(SpriteReferencesTest, EverySpriteLiteralInTheSourcesIsRegistered) {
  const std::filesystem::path sources = "src";
  ASSERT_TRUE(std::filesystem::is_directory(sources)) << "run from the project root";
  // The quotes are part of the match, so only whole literals count and the capture leaves the
  // quotes out. The custom raw-string delimiter is needed because the pattern itself contains a
  // parenthesis followed by a quote, which would end a plain raw string.
  const std::regex literal(R"re("([a-z]+/[a-z0-9_]+)")re");
  const auto& code = SpriteKeys::CodeSprites();
  std::string unregistered;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    // The developers' gallery shows off a few pictures of its own; the art tools list the catalog.
    const std::string name = entry.path().filename().string();
    if (name == "Gallery.cpp" || name == "ArtCommand.cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string text = (*it)[1].str();
        // The group test drops literals that have a slash but are no sprite ids; what remains must
        // be in the registry word for word.
        if (IsSpriteGroup(text) && std::find(code.begin(), code.end(), text) == code.end())
          unregistered += entry.path().string() + ":" + std::to_string(number) + ": \"" + text + "\"\n";
      }
    }
  }
  EXPECT_TRUE(unregistered.empty()) << "add these to SpriteKeys:\n" << unregistered;
}

}  // namespace
}  // namespace cryptmoor
