#pragma once
// Loaded content with its template and definitions catalogues installed as the process's content, for as
// long as the scope lives: the game, the tools and the tests load content once and make their games over it.
// The previous catalogues come back when the scope ends.
#include <filesystem>
#include <memory>
#include <string>

#include "cards/Spawner.h"
#include "core/content/ContentSet.h"
#include "core/content/TemplateCatalog.h"

namespace cryptmoor {

class CatalogScope {
 public:
  // Loads a content folder; Ok() is false (and Errors() says why) when it does not load cleanly.
  explicit CatalogScope(const std::filesystem::path& contentDir);
  // Installs catalogues over a content set built by hand.
  explicit CatalogScope(std::unique_ptr<ContentSet> content);
  ~CatalogScope();
  CatalogScope(const CatalogScope&) = delete;
  CatalogScope& operator=(const CatalogScope&) = delete;

  bool Ok() const { return errors.empty(); }
  const std::string& Errors() const { return errors; }
  ContentSet& Content() { return *content; }
  TemplateCatalog& Catalog() { return *catalog; }

 private:
  void Install();

  std::unique_ptr<ContentSet> content;
  std::unique_ptr<TemplateCatalog> catalog;
  Spawner spawner;
  std::string errors;
  TemplateCatalog* previousCatalog = nullptr;
  Spawner* previousSpawner = nullptr;
};

}  // namespace cryptmoor
