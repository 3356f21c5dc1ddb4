/*
 * Reads a binary object-graph file and either prints it as JSON or judges whether it is a valid
 * save, records or statistics file. Both tools go through ReadGraphFile, and Check then picks a
 * converter by the class name of the root object. The tools collect in a shared list through
 * static SaveToolRegistrar objects, some of them in other source files. The list is read when main
 * runs the setup of the save command, by which time static initialization has filled it.
 */
#include "SaveCommand.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/data/SnapshotGraph.h"
#include "platform/AtomicFile.h"
#include "platform/nrbf/GraphJson.h"
#include "platform/nrbf/GraphReader.h"

namespace cryptmoor::sim {

namespace {

// The list is a function-local static, so it is created at the first registration. Static objects
// of different source files have no fixed order among them, and a plain global could still be
// unbuilt when another file registers.
std::vector<SaveToolSetup>& SaveTools() {
  static std::vector<SaveToolSetup> tools;
  return tools;
}

// 64 shifted left by 20 is 67,108,864 bytes, the most ReadGraphFile asks the reader to accept.
constexpr size_t MAX_FILE_BYTES = 64u << 20;

// The graph in the file, or none with the reason printed.
std::optional<platform::nrbf::Graph> ReadGraphFile(const std::string& file) {
  std::string error;
  const auto bytes = platform::ReadWholeFile(file, MAX_FILE_BYTES, &error);
  if (!bytes) {
    std::cerr << file << ": " << error << "\n";
    return std::nullopt;
  }
  const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  auto read = platform::nrbf::GraphReader::Read(span);
  if (!read) {
    // A file that cannot be read is reported on stderr, but a malformed stream is a verdict about
    // the file and goes to stdout with the byte offset.
    std::cout << file << ": not a valid object-graph stream: at byte " << read.offset << ": " << read.error << "\n";
    return std::nullopt;
  }
  // A member of a local is not moved on return by itself, so the explicit move spares a copy of
  // the whole graph.
  return std::move(read.graph);
}

int Dump(const std::string& file) {
  const auto graph = ReadGraphFile(file);
  if (!graph) return 1;
  std::cout << platform::nrbf::GraphJson::ToJson(*graph).dump(2) << "\n";
  return 0;
}

// Returns 0 only when the root class is known and its converter accepts the graph. A
// Cryptmoor.RecordsData root, for example, is tried as a records file and never as a run save.
int Check(const std::string& file) {
  const auto graph = ReadGraphFile(file);
  if (!graph) return 1;
  // The root id may match no object, or an object that is not a class; both end in the last branch
  // with exit code 1.
  const platform::nrbf::Object* root = graph->Find(graph->rootId);
  const std::string rootClass = root && root->AsClass() ? root->AsClass()->name : "not a class object";
  std::string error;
  if (rootClass == "Cryptmoor.GameData") {
    if (auto data = SnapshotGraph::ToGameData(*graph, error)) {
      std::cout << fmt::format(
          "{}: valid run save (difficulty {}, seed {}, on floor {}, {} floors visited, turn {})\n", file,
          EnumName(data->difficulty), data->seed, data->currentLevel, data->levelsData.size(), data->turnNumber);
      return 0;
    }
    std::cout << file << ": not a valid run save: " << error << "\n";
  } else if (rootClass == "Cryptmoor.RecordsData") {
    if (auto data = SnapshotGraph::ToRecordsData(*graph, error)) {
      std::cout << fmt::format("{}: valid records file (difficulty {}, {} entries)\n", file,
                               EnumName(data->difficulty), data->data.size());
      return 0;
    }
    std::cout << file << ": not a valid records file: " << error << "\n";
  } else if (rootClass == "Cryptmoor.EventsData") {
    if (auto data = SnapshotGraph::ToEventsData(*graph, error)) {
      std::cout << fmt::format("{}: valid statistics file (hero {}, difficulty {}, score {}, {} turns)\n", file,
                               EnumName(data->heroType), EnumName(data->difficulty), data->finalScore,
                               data->turnsMade);
      return 0;
    }
    std::cout << file << ": not a valid statistics file: " << error << "\n";
  } else {
    std::cout << file << ": not a run save, records file or statistics file: the root object is " << rootClass
              << "\n";
  }
  return 1;
}

SaveToolRegistrar dumpTool([](CLI::App& save, CommonOptions&) {
  auto* dump = save.add_subcommand("dump", "Print the object graph of FILE as JSON");
  auto file = std::make_shared<std::string>();
  dump->add_option("FILE", *file, "Save, records or statistics file")->required();
  dump->callback([file] { ExitCode() = Dump(*file); });
});

SaveToolRegistrar checkTool([](CLI::App& save, CommonOptions&) {
  auto* check = save.add_subcommand("check", "Tell whether FILE is a valid run save, records or statistics file");
  auto file = std::make_shared<std::string>();
  check->add_option("FILE", *file, "The file to check")->required();
  check->callback([file] { ExitCode() = Check(*file); });
});

// The tools are attached in the order they registered, which between source files is not fixed. A
// bare save without a tool is a usage error.
Registrar reg("save", [](CLI::App& root, CommonOptions& common) {
  auto* sub = root.add_subcommand("save", "Inspect save, records and statistics files");
  sub->require_subcommand(1);
  for (auto& setup : SaveTools()) setup(*sub, common);
  AddCommonOptions(*sub, common);
});

}  // namespace

SaveToolRegistrar::SaveToolRegistrar(SaveToolSetup setup) {
  SaveTools().push_back(std::move(setup));
}

}  // namespace cryptmoor::sim
