#pragma once

#include <cstdint>

// The battle's layer over the game's sound front: the battle music on the second music
// channel, sound effects with the rule against stacking the same sound, music effects and
// streams. Without a sound front every call answers as if nothing played.
void BtlSnd_Init();
void BtlSnd_Term();
int BtlSnd_PlayBgm(uint32_t id);
int BtlSnd_StopBgm(int fade);
// With allowOverlap 0 a sound that is still playing is refused with -1.
int BtlSnd_PlaySe(uint32_t id, int allowOverlap);
int BtlSnd_PlayStr(uint32_t id, int allowOverlap);
// Restarts the sound when it plays; -1 when it could not be stopped.
int BtlSnd_PlaySeSuperscription(uint32_t id);
int BtlSnd_StopSe(int handle, int fade);
int BtlSnd_StopSeAll(int fade);
// Stops the handle playing that id; answers it, or 18 when none plays it.
int BtlSnd_StopSameSe(uint32_t id);
int BtlSnd_PlayMe(uint32_t id);
int BtlSnd_StopMe(int fade);
int BtlSnd_StopMeAll(int fade);
bool BtlSnd_CheckPlayMe();
bool BtlSnd_CheckPlay(int handle);
