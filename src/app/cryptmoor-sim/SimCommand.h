#pragma once
// cryptmoor-sim is a box of headless tools. Each tool lives in its own source file in this folder and
// registers its subcommand with a static Registrar, so adding a tool never edits main().
#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace cryptmoor::sim {

// Options every subcommand accepts.
struct CommonOptions {
  std::string contentDir;  // empty: the installed/default content folder
  std::string dataDir;     // empty: the per-user data folder (or CRYPTMOOR_DATA_DIR)
};

using CommandSetup = std::function<void(CLI::App& root, CommonOptions& common)>;

// Registers a subcommand; `order` sorts the help listing.
struct Registrar {
  Registrar(std::string order, CommandSetup setup);
};

// Adds --content and --data-dir to a subcommand.
void AddCommonOptions(CLI::App& sub, CommonOptions& common);

// The process exit code; a subcommand's callback sets it.
int& ExitCode();

// The content folder to use: the option, else CRYPTMOOR_CONTENT_DIR, else the source tree's content/.
std::string ResolveContentDir(const CommonOptions& common);

}  // namespace cryptmoor::sim
