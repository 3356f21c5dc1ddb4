// cryptmoor-sim play: whole runs played by the simulated player, several processes at once.
#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "SimCommand.h"
#include "sim/SimRun.h"
#include "characters/PlayerTemplate.h"
#include "core/EnumNames.h"
#include "core/content/TemplateCatalog.h"
#include "core/content/CatalogScope.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

namespace cryptmoor::sim {

namespace {

// `runs` counts per hero and difficulty: two heroes on all three difficulties with 10 runs make 60
// runs.
struct PlayOptions {
  int32_t seed = 1;
  int32_t runs = 1;
  std::string hero = "all";
  std::string difficulty = "all";
  int32_t jobs = 1;
  bool json = false;
  bool check = false;
};

// A temporary folder for the runs' saves, records and preferences, removed at the end unless it was given.
class DataFolder {
 public:
  // A given folder is created if needed and kept afterwards. If no temporary folder can be made,
  // `path` stays empty, and Play tests for that before starting any run.
  explicit DataFolder(const std::string& given) {
    if (!given.empty()) {
      path = given;
      std::filesystem::create_directories(path);
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "cryptmoor-sim-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer.
    if (mkdtemp(pattern.data())) {
      path = pattern;
      owned = true;
    }
  }
  ~DataFolder() {
    std::error_code ec;
    if (owned) std::filesystem::remove_all(path, ec);
  }
  // A copy would remove the folder when it is destroyed, while the original still uses it.
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  std::filesystem::path path;

 private:
  bool owned = false;
};

// The child's side: one run in a folder of its own, its line on `fd`.
[[noreturn]] void RunChild(CatalogScope& catalogs, const RunSetup& setup, const std::filesystem::path& dir, int fd) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // These globals are set after the fork, so the parent and the other runs keep their own.
  platform::SetDataDirOverride(dir);
  platform::SetGlobalPreferences(platform::Preferences());
  std::string line;
  {
    // The inner block destroys the run before its folder is removed below.
    SimRun run(catalogs, setup);
    line = run.Play().JsonLine() + "\n";
  }
  size_t written = 0;
  // write may accept only part of the line, so each pass goes on from the first unsent byte.
  while (written < line.size()) {
    const ssize_t n = write(fd, line.data() + written, line.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // Closing the pipe tells the parent that the line has ended; its waitpid still waits until the
  // folder is removed and the process exits.
  close(fd);
  std::filesystem::remove_all(dir, ec);
  // _exit skips the static destructors and the flushing of stream buffers inherited from the
  // parent, which are the parent's business.
  _exit(0);
}

// One child process still running. `index` is its place in both the setups and the results;
// `output` gathers its line, which can arrive in several reads.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  size_t index = 0;
  std::string output;
};

// Stands in for a run that left no usable result, keeping the setup's seed, hero and difficulty so
// that it still counts in the right group. The wait macros decode `status`: on Linux a raw 11 is
// signal 11 and 256 is exit status 1.
RunResult Crashed(const RunSetup& setup, int status) {
  RunResult result;
  result.seed = setup.seed;
  result.hero = setup.hero;
  result.difficulty = setup.difficulty;
  result.outcome = "error";
  result.reason = WIFSIGNALED(status) ? fmt::format("the run crashed with signal {}", WTERMSIG(status))
                                      : fmt::format("the run process ended with status {}", WEXITSTATUS(status));
  return result;
}

// Keeps up to `jobs` children running, gathers their output through pipes and starts the next as
// one ends. Results are stored by setup index, so their order does not depend on which child
// finishes first; PrintSummary needs that order.
std::vector<RunResult> RunAll(CatalogScope& catalogs, const std::vector<RunSetup>& setups, int32_t jobs,
                              const std::filesystem::path& dataDir) {
  std::vector<RunResult> results(setups.size());
  std::vector<Worker> workers;
  size_t next = 0;
  // Text still buffered at a fork is copied into the child and could then be printed twice.
  std::cout.flush();
  std::cerr.flush();
  while (next < setups.size() || !workers.empty()) {
    while (next < setups.size() && workers.size() < static_cast<size_t>(jobs)) {
      int fds[2];
      if (pipe(fds) != 0) {
        results[next] = Crashed(setups[next], 1);
        ++next;
        continue;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        // The child inherits the read ends of the other runs' pipes; holding them would keep those
        // pipes open after the parent has closed its side.
        for (const Worker& w : workers) close(w.fd);
        // RunChild never returns, so the code below runs in the parent only. Naming the folder
        // after the index keeps runs going on at once out of each other's saves.
        RunChild(catalogs, setups[next], dataDir / fmt::format("run-{}", next), fds[1]);
      }
      // The parent must drop its write end: while any copy is open, read never reports the end of
      // the child's output and the worker would never be collected.
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        results[next] = Crashed(setups[next], 1);
        ++next;
        continue;
      }
      workers.push_back(Worker{pid, fds[0], next, {}});
      ++next;
    }
    std::vector<pollfd> polls;
    for (const Worker& w : workers) polls.push_back(pollfd{w.fd, POLLIN, 0});
    // A wait interrupted by a signal is no failure: the entries were built with no events set, so
    // the pass below skips the workers and the loop polls again.
    if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
    // Goes backwards so that erasing a worker moves only those already handled and polls[i] still
    // matches workers[i]. With three workers, erasing 1 moves 2 into its place, and the next index
    // is 0.
    for (size_t i = workers.size(); i-- > 0;) {
      // A closed pipe with nothing left to read may report only POLLHUP, so testing POLLIN alone
      // would miss a finished child.
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = workers[i];
      char buffer[4096];
      // One read per wake-up takes what is there without blocking on this child; longer output is
      // picked up on later rounds.
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n > 0) {
        w.output.append(buffer, static_cast<size_t>(n));
        continue;
      }
      close(w.fd);
      int status = 0;
      // Collects the exit status and frees the process entry, so finished children do not pile up
      // as zombies.
      waitpid(w.pid, &status, 0);
      auto parsed = RunResult::FromJsonLine(w.output);
      // A readable line is not enough: a child that wrote its result and then died while cleaning
      // up counts as crashed.
      results[w.index] =
          parsed && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? *parsed : Crashed(setups[w.index], status);
      workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return results;
}

// Sorts its own copy. For an even count it takes the upper of the two middle values, so 3, 5, 8, 9
// gives 8; an empty list gives zero for numbers.
template <typename T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Prints one row per stretch of neighbouring results with the same hero and difficulty, so the
// results must arrive grouped, as Play builds them.
void PrintSummary(const std::vector<RunResult>& results) {
  std::printf("%-13s %-9s %5s %8s %12s %12s %6s %6s\n", "hero", "difficulty", "runs", "win rate", "median floor",
              "median turns", "stuck", "error");
  size_t i = 0;
  while (i < results.size()) {
    size_t j = i;
    std::vector<int32_t> floors;
    std::vector<int32_t> turns;
    int wins = 0, stuck = 0, errors = 0;
    // Result i matches itself, so a group holds at least one run and the win rate never divides by
    // zero. Three wins in 8 runs print as 37.5%.
    while (j < results.size() && results[j].hero == results[i].hero &&
           results[j].difficulty == results[i].difficulty) {
      floors.push_back(results[j].floor);
      turns.push_back(results[j].turns);
      wins += results[j].outcome == "victory";
      stuck += results[j].outcome == "stuck";
      errors += results[j].outcome == "error";
      ++j;
    }
    const auto runs = static_cast<int>(j - i);
    std::printf("%-13s %-9s %5d %7.1f%% %12d %12d %6d %6d\n", results[i].hero.c_str(),
                std::string(EnumName(results[i].difficulty)).c_str(), runs, 100.0 * wins / runs, Median(floors),
                Median(turns), stuck, errors);
    i = j;
  }
}

// Returns 2 for a bad argument, and 1 when the content does not load, there is no data folder or a
// checked run failed.
int Play(const CommonOptions& common, const PlayOptions& options) {
  if (options.runs < 1 || options.jobs < 1) {
    std::cerr << "--runs and --jobs must be at least 1\n";
    return 2;
  }
  CatalogScope catalogs(ResolveContentDir(common));
  if (!catalogs.Ok()) {
    std::cerr << catalogs.Errors() << "the content does not load\n";
    return 1;
  }
  std::vector<std::string> heroes;
  for (const PlayerTemplate* templ : TemplateCatalog::Instance()->heroTemplates) {
    if (options.hero == "all" || options.hero == templ->name) heroes.push_back(templ->name);
  }
  if (heroes.empty()) {
    std::cerr << "unknown hero " << options.hero << " (a hero template name or all)\n";
    return 2;
  }
  std::vector<Difficulty> difficulties;
  if (options.difficulty == "all") {
    difficulties = {Difficulty::Casual, Difficulty::Regular, Difficulty::Extreme};
  } else if (auto difficulty = ParseEnum<Difficulty>(options.difficulty)) {
    difficulties = {*difficulty};
  } else {
    std::cerr << "unknown difficulty " << options.difficulty << " (Casual, Regular, Extreme or all)\n";
    return 2;
  }
  std::vector<RunSetup> setups;
  // This nesting puts the runs of one hero and difficulty side by side for PrintSummary. Each pair
  // plays the same seeds, which makes the rows comparable.
  for (const auto& hero : heroes) {
    for (Difficulty difficulty : difficulties) {
      for (int32_t i = 0; i < options.runs; ++i) {
        const auto seed = static_cast<int32_t>(static_cast<uint32_t>(options.seed) + static_cast<uint32_t>(i));
        setups.push_back(RunSetup{hero, difficulty, seed, options.check});
      }
    }
  }
  DataFolder dataDir(common.dataDir);
  if (dataDir.path.empty()) {
    std::cerr << "no temporary data folder\n";
    return 1;
  }
  const auto wallStart = std::chrono::steady_clock::now();
  const std::vector<RunResult> results = RunAll(catalogs, setups, options.jobs, dataDir.path);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  bool failed = false;
  double cpu = 0.0;
  for (const RunResult& result : results) {
    // CPU time is summed over the runs, so with several jobs it can exceed the wall time; 120 runs
    // costing 90 s of CPU give 80 per CPU-minute.
    cpu += result.cpuSeconds;
    failed = failed || result.outcome == "error" || result.outcome == "stuck";
    if (options.json) std::printf("%s\n", result.JsonLine().c_str());
  }
  PrintSummary(results);
  // Timing goes to stderr: what stdout shows depends only on the seeds.
  std::cerr << fmt::format("{} runs in {:.1f} s ({:.1f} s of CPU): {:.1f} runs per CPU-minute\n", results.size(),
                           wall, cpu, cpu > 0.0 ? 60.0 * static_cast<double>(results.size()) / cpu : 0.0);
  // Without --check, stuck and crashed runs show in the summary but leave the exit status at 0.
  return options.check && failed ? 1 : 0;
}

// Static, so that the parser's references and the callback still find the options once this
// function has returned.
Registrar reg("play", [](CLI::App& root, CommonOptions& common) {
  static PlayOptions options;
  auto* sub = root.add_subcommand("play", "Play whole runs with the simulated player and summarise them");
  AddCommonOptions(*sub, common);
  sub->add_option("--seed", options.seed, "Seed of the first run (the others count up)")->required();
  sub->add_option("--runs", options.runs, "Runs per hero and difficulty");
  sub->add_option("--hero", options.hero, "Hero template name, or all");
  sub->add_option("--difficulty", options.difficulty, "Casual, Regular, Extreme or all");
  sub->add_option("--jobs", options.jobs, "Runs played at once, each in its own process");
  sub->add_flag("--json", options.json, "One JSON line per run before the summary");
  sub->add_flag("--check", options.check,
                "Check the game's invariants every turn and the save round trip on every floor; a failed "
                "check (or a stuck run) makes the exit status 1");
  sub->callback([&common]() { ExitCode() = Play(common, options); });
});

}  // namespace

}  // namespace cryptmoor::sim
