/*
 * Builds a catalogue and a spawner over a content set, installs both process-wide and puts the
 * earlier pair back on destruction. Nested scopes must therefore end in reverse order of creation.
 */
#include "core/content/CatalogScope.h"

#include "core/content/ContentLoader.h"
#include "core/content/SpawnerFactory.h"

namespace cryptmoor {

CatalogScope::CatalogScope(const std::filesystem::path& contentDir) {
  ContentLoadResult result = ContentLoader::Load(contentDir);
  if (!result.Ok()) errors = result.errors.ToString();
  content = std::move(result.content);
  // Install dereferences the set, so a missing one becomes an empty one.
  if (!content) content = std::make_unique<ContentSet>();
  Install();
}

CatalogScope::CatalogScope(std::unique_ptr<ContentSet> set) : content(std::move(set)) {
  if (!content) content = std::make_unique<ContentSet>();
  Install();
}

void CatalogScope::Install() {
  catalog = std::make_unique<TemplateCatalog>(*content);
  spawner = SpawnerFactory::Create(*content);
  // Saved before the replacement below, or the destructor would reinstall this scope's own pair.
  previousCatalog = TemplateCatalog::Instance();
  previousSpawner = Spawner::Instance();
  TemplateCatalog::SetInstance(catalog.get());
  Spawner::SetInstance(&spawner);
}

CatalogScope::~CatalogScope() {
  TemplateCatalog::SetInstance(previousCatalog);
  Spawner::SetInstance(previousSpawner);
}

}  // namespace cryptmoor
