/*
 * Checks where the program finds its data, preferences, content and icons, and which links it
 * agrees to open. The folders are worked out again at each call, so a test can change the
 * environment between two checks. Such settings belong to the whole process, so both folder tests
 * clear the overrides they use at the start and again at the end.
 */
#include "platform/AppServices.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace cryptmoor::platform;

TEST(Paths, XdgFoldersAndTheirOverrides) {
  unsetenv("CRYPTMOOR_DATA_DIR");
  SetDataDirOverride({});
  setenv("HOME", "/home/player", 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DataDir(), "/home/player/.local/share/cryptmoor");
  EXPECT_EQ(PreferencesFile(), "/home/player/.config/cryptmoor/preferences.json");

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  EXPECT_EQ(DataDir(), "/xdg/data/cryptmoor");
  EXPECT_EQ(PreferencesFile(), "/xdg/config/cryptmoor/preferences.json");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the XDG rules ignore relative paths
  EXPECT_EQ(DataDir(), "/home/player/.local/share/cryptmoor");

  // One explicit folder takes everything, the command line before the environment.
  setenv("CRYPTMOOR_DATA_DIR", "/env/data", 1);
  EXPECT_EQ(DataDir(), "/env/data");
  // XDG_CONFIG_HOME is still set here, yet the preferences move into the explicit folder, with no
  // config folder of their own.
  EXPECT_EQ(PreferencesFile(), "/env/data/preferences.json");
  SetDataDirOverride("/cli/data");
  EXPECT_EQ(DataDir(), "/cli/data");
  EXPECT_EQ(PreferencesFile(), "/cli/data/preferences.json");
  SetDataDirOverride({});
  unsetenv("CRYPTMOOR_DATA_DIR");
}

TEST(Paths, ContentAndIconsComeFromTheOverridesElseTheBuildTree) {
  unsetenv("CRYPTMOOR_CONTENT_DIR");
  unsetenv("CRYPTMOOR_ICON_DIR");
  SetContentDirOverride({});
  // A test runs from the build tree: nothing is installed beside it, and the source tree's content serves.
  EXPECT_TRUE(InstalledDataDir().empty());
  // Both sides are normalized because the same folder can be spelled with extra . or .. parts.
  EXPECT_EQ(ContentDir().lexically_normal(), std::filesystem::path(CRYPTMOOR_CONTENT_DIR).lexically_normal());
  EXPECT_FALSE(IconDir().empty());

  setenv("CRYPTMOOR_CONTENT_DIR", "/env/content", 1);
  setenv("CRYPTMOOR_ICON_DIR", "/env/icons", 1);
  EXPECT_EQ(ContentDir(), "/env/content");
  EXPECT_EQ(IconDir(), "/env/icons");
  SetContentDirOverride("/cli/content");
  EXPECT_EQ(ContentDir(), "/cli/content");
  SetContentDirOverride({});
  unsetenv("CRYPTMOOR_CONTENT_DIR");
  unsetenv("CRYPTMOOR_ICON_DIR");
}

TEST(AppServices, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  // Only http and https pass, and even then a space or a line break inside is refused. A leading
  // dash is refused too; a command given such an address could take it for an option.
  const Case cases[] = {
      {"https://example.org/cryptmoor", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"-https://x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
  // OpenUrl turns the address down itself and reports false, even when the caller has not asked
  // IsOpenableUrl first.
  EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
  EXPECT_EQ(VersionText(), "cryptmoor " + VersionNumber());
}
