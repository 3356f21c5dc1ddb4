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
  EXPECT_EQ(PreferencesFile(), "/env/data/preferences.json");
  SetDataDirOverride("/cli/data");
  EXPECT_EQ(DataDir(), "/cli/data");
  EXPECT_EQ(PreferencesFile(), "/cli/data/preferences.json");
  SetDataDirOverride({});
  unsetenv("CRYPTMOOR_DATA_DIR");
}

TEST(AppServices, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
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
  EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
  EXPECT_EQ(VersionText(), "cryptmoor " + VersionNumber());
}
