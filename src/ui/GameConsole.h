#pragma once
// The short running log at the edge of the level and battle screens: the last five things that happened.
// Lines keep term keys, not texts, so a redraw shows them in the current language. Writes may be delayed
// so a line appears when its animation lands; they are shown strictly in the order they were written.
#include "core/Color.h"
#include "core/Enums.h"
#include "core/TextField.h"
#include "core/data/ConsoleMessage.h"
#include "platform/Scheduler.h"

#include <array>
#include <deque>
#include <vector>

namespace cryptmoor {

struct ConsoleLine {
  TextField field;
  Color color;
};

class GameConsole {
 public:
  static constexpr int MAX_LINES = 5;

  GameConsole(platform::Scheduler& scheduler, ConsoleType type) : type(type), sequences(scheduler) {}

  ConsoleType Type() const { return type; }
  const std::vector<ConsoleMessage>& Messages() const { return messages; }
  const std::array<ConsoleLine, MAX_LINES>& Lines() const { return lines; }

  void WriteMessage(ConsoleMessage message, float delay);
  // Forgets everything, stops pending writes and empties every line.
  void Clear();
  // Replaces the kept messages (a loaded run) and redraws.
  void LoadData(std::vector<ConsoleMessage> list);
  // Re-renders the kept messages, e.g. after the language changed.
  void UpdateConsole();

  // Whether the console's widget is shown in the scene: a hidden console writes everything at once.
  bool activeInScene = true;
  // Whether the component takes writes addressed to "every active console".
  bool enabled = true;
  bool bottomToTopOrientation = false;
  Color regularMessageColor{232, 220, 200, 255};
  Color positiveMessageColor{140, 210, 120, 255};
  Color negativeMessageColor{230, 110, 90, 255};

 private:
  struct QueuedMessage {
    ConsoleMessage message;
    float delay = 0.0f;
  };
  void TryExecuteQueue();
  platform::Sequence RunQueue();
  void Write(const ConsoleMessage& message);

  ConsoleType type;
  std::array<ConsoleLine, MAX_LINES> lines;
  std::vector<ConsoleMessage> messages;  // oldest first
  std::deque<QueuedMessage> queue;
  bool isExecutingQueue = false;
  platform::SequenceOwner sequences;
};

}  // namespace cryptmoor
