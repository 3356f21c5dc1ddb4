/*
 * Checks the command line, sets up the process-wide services and hands over to the gallery, the
 * headless run or the windowed game. The order of the set-up matters: the data folder is settled
 * before the log and the preferences use it, and the preferences and term tables are in place
 * before the language is chosen. A wrong command line gives exit code 2; missing term tables or
 * content that fails to load give 1.
 */
#include "AppOptions.h"
#include "GameLoop.h"
#include "Gallery.h"

#include "online/RecordsBook.h"
#include "platform/AppServices.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <csignal>
#include <iostream>

using namespace cryptmoor;

namespace {

// The language a start uses: the command line, else the player's stored choice, else the system's, else
// English, each only if the game ships it.
void ChooseLanguage(const std::string& requested) {
  auto& loc = platform::GlobalLocalization();
  for (const std::string& code : {requested, platform::GlobalPreferences().GetString("LANGUAGE", ""),
                                  platform::SystemLanguage(), std::string("en")}) {
    // Empty candidates are skipped and the first one accepted wins: with no --lang, a stored "uk"
    // and an English system, the game starts in "uk" if it ships.
    if (!code.empty() && loc.SetCurrentLanguage(code)) return;
  }
  if (!requested.empty()) spdlog::warn("Language \"{}\" is not shipped", requested);
}

}  // namespace

int main(int argc, char** argv) {
  // GameLoop keeps a reference to these options, so they must outlive it; declared earlier in
  // main, they are destroyed later.
  app::AppOptions options;
  CLI::App cli{"Cryptmoor: a turn-based dungeon crawler", "cryptmoor"};
  cli.set_version_flag("--version", platform::VersionText());
  cli.add_flag("--headless", options.headless, "Run without a window, in virtual time");
  cli.add_flag("--portrait", options.portrait, "Open a portrait window (900 x 1600)");
  cli.add_option("--frames", options.frames, "Quit after this many frames (ticks of 1/60 s)")
      ->check(CLI::NonNegativeNumber)
      ->type_name("N");
  cli.add_option("--screenshot", options.screenshot,
                 "Write the last frame (a script's last) to this PNG file, then quit")
      ->type_name("FILE");
  cli.add_option("--data-dir", options.dataDir, "Folder for saves, records, preferences and the log")
      ->type_name("DIR");
  cli.add_option("--lang", options.language, "Language code (en, uk)")->type_name("CODE");
  cli.add_flag("--verbose", options.verbose, "Show debug lines on the console");
  cli.add_option("--script", options.script, "Play this JSON script of clicks and keys on virtual time, then quit")
      ->option_text("FILE")
      ->check(CLI::ExistingFile);
  cli.add_option("--dump-state", options.dumpState, "Write the game's state as JSON to this file when quitting")
      ->option_text("FILE");
  cli.add_option("--backend", options.backend, "The game backend's https:// address, off by default")
      ->option_text("URL");
  cli.add_option("--seed", options.seed, "The dungeon of new ordinary runs (never the daily challenge)")
      ->option_text("N");
  bool gallery = false;
  cli.add_flag("--gallery", gallery, "Show the gallery of widgets, icons, materials and effects");
  try {
    // CLI11 throws for --help and --version as well; exit() prints the message, and its various
    // error codes are flattened to 2.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too; any other parse error is a usage error.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // A headless run makes no window and so no texture to draw the picture into; refusing here
  // avoids running to the end first.
  if (!options.screenshot.empty() && options.headless) {
    std::cerr << "cryptmoor: --screenshot needs a window; drop --headless\n";
    return 2;
  }
  if ((!options.script.empty() || !options.dumpState.empty()) && options.headless) {
    std::cerr << "cryptmoor: --script and --dump-state need the window; drop --headless\n";
    return 2;
  }
  // Only an address: nothing else may reach the network layer from the command line.
  if (!options.backend.empty() && options.backend.rfind("https://", 0) != 0 &&
      options.backend.rfind("http://127.0.0.1", 0) != 0 && options.backend.rfind("http://localhost", 0) != 0) {
    std::cerr << "cryptmoor: --backend takes an https:// address (plain http only on this machine)\n";
    return 2;
  }
  // A screenshot without a frame count takes the first settled frame.
  if (!options.screenshot.empty() && options.frames < 0 && options.script.empty()) options.frames = 2;

  // Has to come before the first use of DataDir(), or the log would go to the default folder.
  if (!options.dataDir.empty()) platform::SetDataDirOverride(options.dataDir);
  platform::InitLogging(platform::DataDir(), options.verbose);
  spdlog::info("Content from {}, icons from {}", platform::ContentDir().string(), platform::IconDir().string());
  platform::SetGlobalPreferences(platform::Preferences(platform::PreferencesFile()));
  RecordsBook::RemoveLeftovers();  // what runs killed in the middle of a write left behind
  platform::SetGlobalLocalization(platform::Localization(platform::ContentDir() / "lang"));
  if (platform::GlobalLocalization().Languages().empty()) {
    std::cerr << "cryptmoor: no term tables in " << (platform::ContentDir() / "lang").string()
              << " (CRYPTMOOR_CONTENT_DIR names another content folder)\n";
    return 1;
  }
  ChooseLanguage(options.language);
  if (!options.backend.empty()) spdlog::info("Game backend: {}", options.backend);

  // The default action of these signals ends the process without running destructors. With a quit
  // request the loop leaves at its next check instead, and GameLoop's destructor can save the run
  // in progress.
  std::signal(SIGINT, [](int) { platform::RequestQuit(); });
  std::signal(SIGTERM, [](int) { platform::RequestQuit(); });

  // Tested first, so --gallery wins over --headless and starts without GameLoop's content check.
  if (gallery) return app::RunGallery(options);
  app::GameLoop loop(options);
  if (!loop.Load()) return 1;
  return options.headless ? loop.RunHeadless() : loop.RunWindow();
}
