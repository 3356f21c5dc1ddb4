#include "platform/Paths.h"

#include "InstallLayout.h"
#include "Version.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace cryptmoor::platform {

namespace {
std::filesystem::path& DataOverride() {
  static std::filesystem::path dir;
  return dir;
}
std::filesystem::path& ContentOverride() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Home() {
  if (auto home = Env("HOME"); !home.empty()) return home;
  return std::filesystem::temp_directory_path();
}

// Explicit data folder (option or environment), or empty.
std::filesystem::path ExplicitDataDir() {
  if (!DataOverride().empty()) return DataOverride();
  return Env("CRYPTMOOR_DATA_DIR");
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// Where an installed game's data would be, for the executable's folder: the game lies in games/, the tools
// in bin/, each at its own distance from the data.
std::vector<std::filesystem::path> InstalledDataCandidates() {
  std::vector<std::filesystem::path> candidates;
  const auto exe = ExecutableDir();
  if (exe.empty()) return candidates;
  for (const char* relative : {CRYPTMOOR_DATA_FROM_GAMESDIR, CRYPTMOOR_DATA_FROM_BINDIR}) {
    auto dir = (exe / relative).lexically_normal();
    if (std::find(candidates.begin(), candidates.end(), dir) == candidates.end()) candidates.push_back(dir);
  }
  return candidates;
}

// Only an executable of the build tree reads the source tree's content: an installed game that lost its
// data must say so, not quietly run on whatever checkout it was built from.
bool RunsFromBuildTree() {
  const auto exe = ExecutableDir();
  if (exe.empty()) return true;
  std::error_code ec;
  const auto build = std::filesystem::weakly_canonical(CRYPTMOOR_BUILD_DIR, ec);
  if (ec) return false;
  const auto relative = exe.lexically_relative(build);
  return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

std::filesystem::path DataDir() {
  if (auto dir = ExplicitDataDir(); !dir.empty()) return dir;
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "cryptmoor";
  return Home() / ".local" / "share" / "cryptmoor";
}

std::filesystem::path PreferencesFile() {
  if (auto dir = ExplicitDataDir(); !dir.empty()) return dir / "preferences.json";
  if (auto xdg = Env("XDG_CONFIG_HOME"); !xdg.empty() && xdg.is_absolute())
    return xdg / "cryptmoor" / "preferences.json";
  return Home() / ".config" / "cryptmoor" / "preferences.json";
}

std::filesystem::path InstalledDataDir() {
  std::error_code ec;
  for (const auto& dir : InstalledDataCandidates()) {
    if (std::filesystem::is_directory(dir / "content", ec)) return dir;
  }
  return {};
}

std::filesystem::path ContentDir() {
  if (!ContentOverride().empty()) return ContentOverride();
  if (auto env = Env("CRYPTMOOR_CONTENT_DIR"); !env.empty()) return env;
  if (auto installed = InstalledDataDir(); !installed.empty()) return installed / "content";
  const auto candidates = InstalledDataCandidates();
  if (RunsFromBuildTree() || candidates.empty()) return std::filesystem::path(CRYPTMOOR_SOURCE_DIR) / "content";
  // Neither installed nor built here: the folder an installed game would read, so the error names it.
  return candidates.front() / "content";
}

std::filesystem::path IconDir() {
  if (auto env = Env("CRYPTMOOR_ICON_DIR"); !env.empty()) return env;
  if (auto installed = InstalledDataDir(); !installed.empty()) return installed / "icons";
  return CRYPTMOOR_BUILD_ICON_DIR;
}

void SetDataDirOverride(const std::filesystem::path& dir) {
  DataOverride() = dir;
}
void SetContentDirOverride(const std::filesystem::path& dir) {
  ContentOverride() = dir;
}

}  // namespace cryptmoor::platform
