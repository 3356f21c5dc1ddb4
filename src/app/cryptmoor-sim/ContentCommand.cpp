// cryptmoor-sim content check: loads a content folder the way the game does and lists every problem.
#include <iostream>

#include "ArtCheck.h"
#include "SimCommand.h"
#include "core/content/ContentLoader.h"

namespace cryptmoor::sim {

namespace {

int CheckContent(const std::string& dir) {
  ContentLoadResult result = ContentLoader::Load(dir);
  // The pictures too: every sprite id the content or the code names must be one the game can draw.
  const std::string note = CheckSprites(dir, result.errors);
  if (!note.empty()) std::cerr << "note: " << note << "\n";
  if (!result.Ok()) {
    for (const auto& error : result.errors.All()) std::cerr << error.ToString() << "\n";
    std::cerr << result.errors.Count() << (result.errors.Count() == 1 ? " error" : " errors") << " in " << dir
              << "\n";
    return 1;
  }
  const ContentSet& content = *result.content;
  std::cout << "content OK: " << dir << "\n"
            << "  " << content.roomTemplates.size() << " room templates, " << content.itemTemplates.size()
            << " item templates, " << content.heroTemplates.size() << " heroes, " << content.enemyTemplates.size()
            << " enemies\n"
            << "  " << content.roomCards.size() + content.consumableCards.size() + content.equipmentCards.size()
            << " cards, " << content.skillsInfo.size() << " skills, " << content.statusesInfo.size() << " statuses, "
            << content.levelsInfo.size() << " floors, " << content.levelStructs.size() << " structures, "
            << content.lootTables.size() << " loot tables, " << content.shopInfos.size() << " shops\n";
  return 0;
}

Registrar reg("content", [](CLI::App& root, CommonOptions& common) {
  auto* sub = root.add_subcommand("content", "Content files: check that content/ loads and is consistent");
  sub->require_subcommand(1);
  auto* check = sub->add_subcommand("check", "Load and validate a content folder; exit 1 on any error");
  AddCommonOptions(*check, common);
  check->callback([&common]() { ExitCode() = CheckContent(ResolveContentDir(common)); });
});

}  // namespace

}  // namespace cryptmoor::sim
