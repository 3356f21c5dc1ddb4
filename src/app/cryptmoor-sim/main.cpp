#include "SimCommand.h"

#include "Version.h"
#include "platform/Paths.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

namespace cryptmoor::sim {

namespace {
std::vector<std::pair<std::string, CommandSetup>>& Commands() {
  static std::vector<std::pair<std::string, CommandSetup>> commands;
  return commands;
}
}  // namespace

Registrar::Registrar(std::string order, CommandSetup setup) {
  Commands().emplace_back(std::move(order), std::move(setup));
}

void AddCommonOptions(CLI::App& sub, CommonOptions& common) {
  sub.add_option("--content", common.contentDir, "Content folder");
  sub.add_option("--data-dir", common.dataDir, "Data folder (saves, records, preferences)");
}

int& ExitCode() {
  static int code = 0;
  return code;
}

std::string ResolveContentDir(const CommonOptions& common) {
  if (!common.contentDir.empty()) return common.contentDir;
  return cryptmoor::platform::ContentDir().string();
}

}  // namespace cryptmoor::sim

int main(int argc, char** argv) {
  using namespace cryptmoor::sim;
  // The tools print their results on stdout (often JSON for other programs); log lines go to stderr.
  auto logger = spdlog::stderr_color_mt("cryptmoor-sim");
  logger->set_level(spdlog::level::warn);
  spdlog::set_default_logger(logger);
  CLI::App app{"cryptmoor-sim: headless tools for Cryptmoor (floors, runs, balancing, saves)", "cryptmoor-sim"};
  app.set_version_flag("--version", std::string("cryptmoor-sim ") + CRYPTMOOR_VERSION);
  app.require_subcommand(0, 1);

  CommonOptions common;
  auto& commands = Commands();
  std::stable_sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, setup] : commands) setup(app, common);
  // The shared options belong to a tool's group (`save`), yet a player writes them anywhere, also after a
  // nested tool (`save sample --out F --data-dir D`): what a nested tool does not know goes to its parent.
  std::function<void(CLI::App&)> fallThrough = [&fallThrough](CLI::App& parent) {
    for (CLI::App* sub : parent.get_subcommands([](CLI::App*) { return true; })) {
      sub->fallthrough();
      fallThrough(*sub);
    }
  };
  fallThrough(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too; any other parse error is a usage error.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
    return 0;
  }
  return ExitCode();
}
