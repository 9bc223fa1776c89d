#pragma once

#include <chrono>
#include <functional>

// Repeats `poll` while it answers `busy`, for at most `limit` of real time; answers its last
// answer (`busy` when the limit ran out). The waits of start-up and shutdown use it so that a
// reader or a save that never finishes cannot hold the game for ever. Between polls the
// thread sleeps a little, so a reader finishing on a worker thread gets the processor.
int PollWhileBusy(const std::function<int()>& poll, int busy, std::chrono::milliseconds limit);
