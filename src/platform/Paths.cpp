#include "platform/Paths.h"

#include "Version.h"

#include <cstdlib>
#include <unistd.h>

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

std::filesystem::path ContentDir() {
  if (!ContentOverride().empty()) return ContentOverride();
  if (auto env = Env("CRYPTMOOR_CONTENT_DIR"); !env.empty()) return env;
  std::error_code ec;
  // An installed game keeps its data beside the binary: <prefix>/bin and <prefix>/share/cryptmoor/content.
  if (auto exe = ExecutableDir(); !exe.empty()) {
    auto installed = exe.parent_path() / "share" / "cryptmoor" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return std::filesystem::path(CRYPTMOOR_SOURCE_DIR) / "content";
}

void SetDataDirOverride(const std::filesystem::path& dir) {
  DataOverride() = dir;
}
void SetContentDirOverride(const std::filesystem::path& dir) {
  ContentOverride() = dir;
}

}  // namespace cryptmoor::platform
