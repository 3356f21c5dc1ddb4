/*
 * Builds one logger that writes to standard error and to a rotating file, each with its own level,
 * and makes it spdlog's default.
 */
#include "platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace cryptmoor::platform {

void InitLogging(const std::filesystem::path& dataDir, bool verbose) {
  std::vector<spdlog::sink_ptr> sinks;
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  console->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
  sinks.push_back(console);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  try {
    // Two files of 1 MiB: enough for a bug report, never a disk filler.
    auto file =
        std::make_shared<spdlog::sinks::rotating_file_sink_mt>((dataDir / "cryptmoor.log").string(), 1u << 20, 1);
    file->set_level(spdlog::level::debug);
    sinks.push_back(file);
  } catch (const spdlog::spdlog_ex& e) {
    // The logger does not exist yet, so the warning goes straight to the console sink; logging
    // then carries on without a file.
    console->log(spdlog::details::log_msg("cryptmoor", spdlog::level::warn, std::string("no log file: ") + e.what()));
  }
  auto logger = std::make_shared<spdlog::logger>("cryptmoor", sinks.begin(), sinks.end());
  // The logger filters before its sinks do, so it must let debug lines through for the file to get
  // them.
  logger->set_level(spdlog::level::debug);
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

}  // namespace cryptmoor::platform
