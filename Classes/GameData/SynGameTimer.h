#pragma once

#include <cstdint>

// The frame counters and the play time of the game record, and the event time stamps.

// The common frame counter is timer 0; there is no other.
void SynGame_SetCommonTimer(unsigned index, unsigned value);
unsigned SynGame_GetCommonTimer(unsigned index);
// Once per frame; stops at the largest 32-bit value.
void SynGame_UpdateCommonTimer();

void SynGame_SetEventTimer(unsigned value);
// Counts the event timer while it has a limit; answers whether it has one.
bool SynGame_CountEventTimer();

// The play timer: one second of play time every 30 counted frames. The stop flag and the tick
// are program state, not saved; a stopped period is not counted.
void SynGame_StopPlyTimer(bool stop);
bool SynGame_IsPlyTimeCnt();
// Once per frame, right after the common timer.
void SynGame_UpdatePlyTime();

// Event time stamps in milliseconds since the epoch, one per date type 0-5 (the scripts pass
// the number); 0 or less means not set.
enum EventDateType : int { EVENT_DATE_TYPE_NUM = 6 };
// Types outside 0-5 store nothing and read the stamp of type 0.
void SynGame_SetEventDate(EventDateType type, int64_t time);
int64_t SynGame_GetEventDate(EventDateType type);
// Pushes every set stamp to 48 hours from now (local time).
void SynGame_SetEventDataPenalty();
