// The libraries of src/ form a graph without cycles, in the game's own order (platform, core, the
// subsystems as they build on each other, the game object, the tools), and every include of a library
// names a header of itself or of a library it depends on. A cycle or an undeclared include fails here
// with the path that shows it, rather than hiding a layering mistake behind a link that happens to work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Library {
  std::string name;
  fs::path folder;  // relative to src/
  std::vector<std::string> deps;
};

fs::path SourceRoot() {
  return fs::path(CRYPTMOOR_CONTENT_DIR).parent_path() / "src";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cryptmoor_library(NAME ... DEPS ...) calls of src/**/CMakeLists.txt, by target name.
std::map<std::string, Library> ReadLibraries() {
  std::map<std::string, Library> libraries;
  const fs::path root = SourceRoot();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().filename() != "CMakeLists.txt") continue;
    std::string text = ReadFile(entry.path());
    text = std::regex_replace(text, std::regex("#[^\n]*"), "");
    const size_t call = text.find("cryptmoor_library(");
    if (call == std::string::npos) continue;
    std::istringstream words(text.substr(call + 18, text.find(')', call) - call - 18));
    Library library;
    library.folder = fs::relative(entry.path().parent_path(), root);
    std::string word, section;
    while (words >> word) {
      if (word == "NAME" || word == "DEPS") {
        section = word;
      } else if (section == "NAME") {
        library.name = word;
      } else if (section == "DEPS" && word.rfind("cryptmoor_", 0) == 0) {
        library.deps.push_back(word);
      }
    }
    libraries[library.name] = library;
  }
  return libraries;
}

TEST(LibraryGraphTest, TheDepsOfTheLibrariesFormNoCycle) {
  const auto libraries = ReadLibraries();
  ASSERT_GT(libraries.size(), 10u) << "the CMakeLists.txt of src/ were not found under " << SourceRoot();
  enum class Mark { None, Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string cycle;
  std::function<void(const std::string&)> visit = [&](const std::string& name) {
    if (!cycle.empty()) return;
    marks[name] = Mark::Open;
    path.push_back(name);
    const auto found = libraries.find(name);
    if (found != libraries.end()) {
      for (const std::string& dep : found->second.deps) {
        if (marks[dep] == Mark::Open) {
          for (auto it = std::find(path.begin(), path.end(), dep); it != path.end(); ++it) cycle += *it + " -> ";
          cycle += dep;
          return;
        }
        if (marks[dep] == Mark::None) visit(dep);
        if (!cycle.empty()) return;
      }
    }
    path.pop_back();
    marks[name] = Mark::Done;
  };
  for (const auto& [name, library] : libraries) {
    if (marks[name] == Mark::None) visit(name);
  }
  EXPECT_TRUE(cycle.empty()) << "the DEPS lines form a cycle: " << cycle;
  for (const auto& [name, library] : libraries) {
    for (const std::string& dep : library.deps) {
      EXPECT_TRUE(libraries.count(dep)) << name << " depends on " << dep << ", which no folder declares";
    }
  }
}

TEST(LibraryGraphTest, EveryIncludeOfALibraryIsOfALibraryItDependsOn) {
  const auto libraries = ReadLibraries();
  std::map<fs::path, std::string> byFolder;
  for (const auto& [name, library] : libraries) byFolder[library.folder] = name;
  // Everything a library reaches through its DEPS, itself included (a cycle, reported by the other test,
  // only stops the walk here).
  auto reachOf = [&libraries](const std::string& start) {
    std::set<std::string> seen;
    std::vector<std::string> open{start};
    while (!open.empty()) {
      const std::string name = open.back();
      open.pop_back();
      if (!seen.insert(name).second) continue;
      if (auto it = libraries.find(name); it != libraries.end()) {
        open.insert(open.end(), it->second.deps.begin(), it->second.deps.end());
      }
    }
    return seen;
  };
  const std::regex include("^\\s*#\\s*include\\s+\"([^\"]+)\"");
  std::vector<std::string> problems;
  for (const auto& [name, library] : libraries) {
    const std::set<std::string> allowed = reachOf(name);
    for (const auto& entry : fs::directory_iterator(SourceRoot() / library.folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".cpp") continue;
      std::istringstream lines(ReadFile(entry.path()));
      std::string line;
      std::smatch match;
      while (std::getline(lines, line)) {
        if (!std::regex_search(line, match, include)) continue;
        const auto owner = byFolder.find(fs::path(match[1].str()).parent_path());
        if (owner == byFolder.end() || allowed.count(owner->second)) continue;
        problems.push_back((library.folder / entry.path().filename()).string() + " includes " + match[1].str() +
                           ", but " + name + " does not depend on " + owner->second);
      }
    }
  }
  std::string report;
  for (const auto& problem : problems) report += "\n  " + problem;
  EXPECT_TRUE(problems.empty()) << "includes outside the DEPS:" << report;
}

}  // namespace
