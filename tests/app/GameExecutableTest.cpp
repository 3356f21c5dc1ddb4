// Runs the real game binary the way a player's desktop and the CI display do.
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path TempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "cryptmoor-app-XXXXXX").string();
  return mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
}

int RunGame(const std::string& args) {
  std::string command = std::string(CRYPTMOOR_GAME_BINARY) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Counts pixels close to the title's gold in a band of rows; `meanX` gets where they stand on average.
int GoldPixels(const sf::Image& image, unsigned fromRow, unsigned toRow, double* meanX = nullptr) {
  int count = 0;
  double sumX = 0;
  for (unsigned y = fromRow; y < toRow; ++y)
    for (unsigned x = 0; x < image.getSize().x; x += 2) {
      sf::Color c = image.getPixel(x, y);
      if (std::abs(c.r - 232) < 30 && std::abs(c.g - 180) < 30 && std::abs(c.b - 92) < 40) {
        ++count;
        sumX += x;
      }
    }
  if (meanX) *meanX = count ? sumX / count : 0;
  return count;
}

}  // namespace

TEST(GameExecutable, VersionAndHeadlessFrames) {
  auto data = TempFolder();
  EXPECT_EQ(RunGame("--version"), 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunGame("--headless --frames 600 --data-dir " + data.string()), 0);
  // Virtual time: ten seconds of game in far less than one of wall clock.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  EXPECT_TRUE(std::filesystem::exists(data / "cryptmoor.log"));
  EXPECT_NE(RunGame("--frames -3"), 0);
  EXPECT_NE(RunGame("--headless --screenshot x.png"), 0);
  std::filesystem::remove_all(data);
}

// A broken shipped term table stops the game with the reason, like any other broken content file.
TEST(GameExecutable, RefusesToStartWithAnUnreadableTermTable) {
  auto folder = TempFolder();
  std::filesystem::copy(CRYPTMOOR_CONTENT_DIR, folder / "content", std::filesystem::copy_options::recursive);
  { std::ofstream(folder / "content" / "lang" / "en.json", std::ios::binary) << "\x9c\x01\xfe garbage"; }
  std::string command = "CRYPTMOOR_CONTENT_DIR=" + (folder / "content").string() + " " + CRYPTMOOR_GAME_BINARY +
                        " --headless --frames 1 --data-dir " + (folder / "data").string() + " 2>" +
                        (folder / "err.txt").string() + " >/dev/null";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  std::ifstream err(folder / "err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("lang/en.json: not valid JSON"), std::string::npos) << text;
  std::filesystem::remove_all(folder);
}

TEST(GameExecutable, ScreenshotShowsTheMainMenuInBothOrientations) {
  if (!HasDisplay()) GTEST_SKIP() << "no X display (make test runs the suite under xvfb-run)";
  auto data = TempFolder();
  struct Case {
    const char* flags;
    unsigned width, height;
  };
  for (const Case& c : {Case{"", 1600, 900}, Case{"--portrait --lang uk", 900, 1600}}) {
    auto png = data / "shot.png";
    ASSERT_EQ(
        RunGame(std::string(c.flags) + " --frames 30 --screenshot " + png.string() + " --data-dir " + data.string()),
        0)
        << c.flags;
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(png.string())) << c.flags;
    EXPECT_EQ(image.getSize(), sf::Vector2u(c.width, c.height)) << c.flags;
    // The gold title stands in the upper third, centred (the living floor behind it adds a little gold of its
    // own, never a title's worth).
    double centre = 0;
    EXPECT_GT(GoldPixels(image, c.height / 16, c.height / 3, &centre), 2000) << c.flags;
    EXPECT_NEAR(centre, c.width / 2.0, c.width / 10.0) << c.flags;
    std::filesystem::remove(png);
  }
  std::filesystem::remove_all(data);
}
