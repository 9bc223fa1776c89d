#pragma once

#include <chrono>

// The parameter tables read once at start-up and kept until shutdown, each by its own module.
void ReadResidentTbl();
// In the reverse order of the reads; the regional monster kinds stay.
void ReleaseResidentTbl();

// The reads that answer -1 while they run are polled for at most this long.
constexpr std::chrono::milliseconds kTableReadLimit{10000};
// Polls a reader until it answers something other than -1, or the limit passes (then it
// answers -1 and logs a warning naming the table).
int WaitForTableRead(int (*reader)(), const char* table, std::chrono::milliseconds limit = kTableReadLimit);
