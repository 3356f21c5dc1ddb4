#pragma once
// `cryptmoor-sim save ...`: tools for save, records and statistics files. Each tool is a sub-subcommand;
// another source file adds one by declaring a static SaveToolRegistrar, without touching the others.
#include <CLI/CLI.hpp>

#include <functional>

#include "SimCommand.h"

namespace cryptmoor::sim {

using SaveToolSetup = std::function<void(CLI::App& save, CommonOptions& common)>;

struct SaveToolRegistrar {
  explicit SaveToolRegistrar(SaveToolSetup setup);
};

}  // namespace cryptmoor::sim
