#pragma once
// Maps snapshot records to object graphs and back. Every record is one class object with its fields as
// members in declared order (a derived record's base fields first); lists, arrays, dictionaries, enumeration
// values and cells are laid out as the .NET writer lays those kinds out. A record held in several places is
// written once and is one shared record again after reading.
//
// Reading trusts nothing: a graph of any other shape (a missing member, a value of the wrong kind, an
// enumeration number the game does not know, a record used as two different kinds, a reference cycle) is
// refused with the reason, naming the classes and members on the way to the fault.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/data/EventsData.h"
#include "core/data/GameData.h"
#include "core/data/RecordsData.h"
#include "platform/nrbf/Graph.h"

namespace cryptmoor {

class SnapshotGraph {
 public:
  static constexpr const char* LIBRARY = "Cryptmoor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  static platform::nrbf::Graph ToGraph(const GameData& data);
  static platform::nrbf::Graph ToGraph(const RecordsData& data);
  static platform::nrbf::Graph ToGraph(const EventsData& data);

  // None with the reason in `error` when the graph is not one of ours.
  static std::shared_ptr<GameData> ToGameData(const platform::nrbf::Graph& graph, std::string& error);
  static std::shared_ptr<RecordsData> ToRecordsData(const platform::nrbf::Graph& graph, std::string& error);
  static std::shared_ptr<EventsData> ToEventsData(const platform::nrbf::Graph& graph, std::string& error);

  // The bytes of a file, and back.
  template <class R>
  static std::vector<uint8_t> Encode(const R& data);
  static std::shared_ptr<GameData> DecodeGameData(std::span<const uint8_t> bytes, std::string& error);
  static std::shared_ptr<RecordsData> DecodeRecordsData(std::span<const uint8_t> bytes, std::string& error);
  static std::shared_ptr<EventsData> DecodeEventsData(std::span<const uint8_t> bytes, std::string& error);
};

extern template std::vector<uint8_t> SnapshotGraph::Encode<GameData>(const GameData&);
extern template std::vector<uint8_t> SnapshotGraph::Encode<RecordsData>(const RecordsData&);
extern template std::vector<uint8_t> SnapshotGraph::Encode<EventsData>(const EventsData&);

}  // namespace cryptmoor
