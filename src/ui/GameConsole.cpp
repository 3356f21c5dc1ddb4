/*
 * Writes pass through a queue until their delay is over, then into a list of at most five messages
 * that is drawn onto the text lines. WriteMessage fills the queue, and TryExecuteQueue either
 * writes at once or starts one RunQueue sequence. The isExecutingQueue flag keeps a second
 * sequence from starting, so later writes just join the queue.
 */
#include "ui/GameConsole.h"

#include "platform/Localization.h"

namespace cryptmoor {

void GameConsole::WriteMessage(ConsoleMessage message, float delay) {
  queue.push_back(QueuedMessage{std::move(message), delay});
  TryExecuteQueue();
}

void GameConsole::TryExecuteQueue() {
  if (isExecutingQueue || queue.empty()) return;
  isExecutingQueue = true;
  if (activeInScene && queue.front().delay > 0.0f) {
    sequences.Start(RunQueue());
    return;
  }
  ConsoleMessage message = std::move(queue.front().message);
  queue.pop_front();
  isExecutingQueue = false;
  Write(message);
}

platform::Sequence GameConsole::RunQueue() {
  // Each delay counts from the moment the previous entry was shown, even a delay of 0.
  while (!queue.empty()) {
    co_await platform::Wait(queue.front().delay);
    // The queue may have been emptied during the wait, and front() on an empty deque is undefined.
    if (queue.empty()) break;
    ConsoleMessage message = std::move(queue.front().message);
    queue.pop_front();
    Write(message);
  }
  isExecutingQueue = false;
}

void GameConsole::Write(const ConsoleMessage& message) {
  messages.push_back(message);
  if (static_cast<int>(messages.size()) > MAX_LINES) messages.erase(messages.begin());
  UpdateConsole();
}

void GameConsole::UpdateConsole() {
  auto& loc = platform::GlobalLocalization();
  int count = static_cast<int>(messages.size());
  for (int i = count - 1; i >= 0; --i) {
    const ConsoleMessage& m = messages[static_cast<size_t>(i)];
    int line = bottomToTopOrientation ? i + (MAX_LINES - count) : i;
    auto& target = lines[static_cast<size_t>(line)];
    target.field.SetText(m.args ? loc.Format(m.message, *m.args) : loc.Format(m.message));
    target.color = m.type == ConsoleMessageType::Negative   ? negativeMessageColor
                   : m.type == ConsoleMessageType::Positive ? positiveMessageColor
                                                            : regularMessageColor;
  }
}

void GameConsole::Clear() {
  queue.clear();
  // A stopped RunQueue does not reach its own reset of this flag, and later writes would stay
  // queued.
  isExecutingQueue = false;
  messages.clear();
  sequences.StopAll();
  for (auto& line : lines) line.field.SetText("");
}

void GameConsole::LoadData(std::vector<ConsoleMessage> list) {
  Clear();
  messages = std::move(list);
  if (static_cast<int>(messages.size()) > MAX_LINES) messages.erase(messages.begin(), messages.end() - MAX_LINES);
  UpdateConsole();
}

}  // namespace cryptmoor
