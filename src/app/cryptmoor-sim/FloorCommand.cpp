// cryptmoor-sim floor: generates one floor (or a run of seeds) of the content and shows it.
#include <cstdio>
#include <iostream>
#include <optional>

#include "SimCommand.h"
#include "core/content/CatalogScope.h"
#include "level/FloorDump.h"
#include "level/Level.h"
#include "level/LevelGenerator.h"
#include "level/LevelInfo.h"
#include "level/Room.h"
#include "level/RoomConnection.h"
#include "level/StandaloneFloorServices.h"

namespace cryptmoor::sim {

namespace {

struct FloorOptions {
  int32_t level = 1;
  int32_t seed = 0;
  std::optional<int32_t> description;
  bool json = false;
  int32_t count = 0;
};

// Returns 1 when the content does not load or the generator gives no floor, and 2 when the floor
// or variation number is out of range.
int RunFloor(const std::string& contentDir, const FloorOptions& options) {
  CatalogScope scope(contentDir);
  if (!scope.Ok()) {
    std::cerr << scope.Errors() << "content in " << contentDir << " does not load\n";
    return 1;
  }
  auto& floors = scope.Content().levelsInfo;
  if (options.level < 1 || options.level > static_cast<int32_t>(floors.size())) {
    std::cerr << "no floor " << options.level << " (the content has floors 1 to " << floors.size() << ")\n";
    return 2;
  }
  // Floors count from 1 and the list from 0, so floor 3 is entry 2; the range check above keeps
  // the index valid.
  LevelInfo& info = *floors[static_cast<size_t>(options.level - 1)];
  if (options.description &&
      (*options.description < 0 || *options.description >= static_cast<int32_t>(info.levelVariations.size()))) {
    std::cerr << "floor " << options.level << " has variations 0 to " << info.levelVariations.size() - 1 << "\n";
    return 2;
  }
  // Floors made outside a run: plain stand-ins of the game and a generator of their own.
  StandaloneFloorServices tool;
  LevelGenerator generator(tool.Services());
  // Both modes below generate through this one function. Without a chosen variation the floor is
  // asked for its description again for each seed, so a range of seeds can cover several
  // variations.
  auto generate = [&](int32_t seed) -> std::unique_ptr<Level> {
    LevelDescription& description = options.description
                                        ? info.levelVariations[static_cast<size_t>(*options.description)]
                                        : info.Description(seed);
    return generator.GenerateLevel(options.level, description, seed);
  };

  if (options.count > 0) {
    for (int32_t i = 0; i < options.count; ++i) {
      // The sum is taken unsigned because signed overflow is undefined: seed 2147483647 plus 1
      // wraps to -2147483648.
      const auto seed = static_cast<int32_t>(static_cast<uint32_t>(options.seed) + static_cast<uint32_t>(i));
      auto level = generate(seed);
      // The first seed that yields no floor ends the whole range; the lines printed before it
      // stay.
      if (!level) return 1;
      // Only the seed and the hash are printed here, with or without --json. The hash is padded to
      // 16 hex digits, so the outputs of two runs can be compared line by line.
      std::printf("%d %016llx\n", seed,
                  static_cast<unsigned long long>(FloorDump::Hash(FloorDump::ToJson(*level, seed))));
    }
    return 0;
  }
  auto level = generate(options.seed);
  if (!level) return 1;
  std::cout << (options.json ? FloorDump::ToJson(*level, options.seed) + "\n"
                             : FloorDump::ToAscii(*level, options.seed));
  return 0;
}

// The options are static because CLI11 keeps references to them and fills them in while parsing,
// after this function has returned.
Registrar reg("floor", [](CLI::App& root, CommonOptions& common) {
  static FloorOptions options;
  auto* sub = root.add_subcommand("floor", "Generate a floor of the content and draw it (or print it as JSON)");
  AddCommonOptions(*sub, common);
  sub->add_option("--level", options.level, "Floor number, from 1")->required();
  sub->add_option("--seed", options.seed, "Run seed")->required();
  sub->add_option("--description", options.description,
                  "Index of the floor's variation (default: the one the seed picks)");
  sub->add_flag("--json", options.json, "One JSON object instead of the drawing");
  sub->add_option("--count", options.count, "Generate seeds S to S+C-1 and print each seed with a hash of its JSON");
  sub->callback([&common]() { ExitCode() = RunFloor(ResolveContentDir(common), options); });
});

}  // namespace

}  // namespace cryptmoor::sim
