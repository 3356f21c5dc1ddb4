/*
 * Turns arbitrary bytes into a graph and drives each accepted graph through JSON output, a write
 * and reread comparison, and the save conversions. Rejected input simply ends the attempt.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/data/SnapshotGraph.h"
#include "platform/nrbf/GraphJson.h"
#include "platform/nrbf/GraphReader.h"
#include "platform/nrbf/GraphWriter.h"

using namespace cryptmoor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  auto read = platform::nrbf::GraphReader::Read(bytes);
  if (!read) return 0;
  const auto& graph = *read.graph;
  (void)platform::nrbf::GraphJson::ToJson(graph).dump();
  // A graph the reader accepted must be writable again and read back to the same graph.
  const auto again = platform::nrbf::GraphWriter::Write(graph);
  auto reread = platform::nrbf::GraphReader::Read(again);
  // The trap kills the process, which makes the fuzzer report a mismatch like a crash.
  if (!reread || !(*reread.graph == graph)) __builtin_trap();

  // The message is ignored, since a graph that fits none of the three record types is a normal
  // outcome.
  std::string error;
  if (auto run = SnapshotGraph::ToGameData(graph, error)) (void)SnapshotGraph::Encode(*run);
  if (auto records = SnapshotGraph::ToRecordsData(graph, error)) (void)SnapshotGraph::Encode(*records);
  if (auto stats = SnapshotGraph::ToEventsData(graph, error)) (void)SnapshotGraph::Encode(*stats);
  return 0;
}
