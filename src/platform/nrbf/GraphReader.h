#pragma once
// Reads a binary object-graph stream into a Graph. Any valid stream of the supported records is accepted,
// whoever wrote it; anything else is refused with the reason and the byte offset, never with a crash or an
// unbounded allocation: every length and count is checked against the bytes that remain, nesting is capped,
// and duplicate ids, dangling references, unknown records and a missing message end are refused.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/Graph.h"

namespace cryptmoor::platform::nrbf {

struct ReadLimits {
  size_t maxDepth = 64;           // objects written inside objects
  size_t maxElements = 1u << 20;  // array slots over the whole stream
};

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;  // empty on success
  size_t offset = 0;  // where the error was found

  explicit operator bool() const { return graph.has_value(); }
};

class GraphReader {
 public:
  static ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});
};

}  // namespace cryptmoor::platform::nrbf
