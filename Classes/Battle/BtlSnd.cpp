/*
 * Passes the battle's music and sound calls on to a table of hooks, testing each hook before
 * calling it so that a missing one yields a neutral answer. Sound effects and streams start
 * through one shared check that can refuse an id already playing. That check finds the handle by
 * id, as does stopping a single sound.
 */
#include "Battle/BtlSnd.h"

#include "Battle/BattleHooks.h"

namespace {

const BattleHooks& hooks() { return g_battleHooks; }

int playSameHandle(uint32_t id) {
  // A missing hook reads as not playing, so it refuses no sound.
  return hooks().playSameHandle != nullptr ? hooks().playSameHandle(id) : BattleHooks::kNoHandle;
}

bool playingSame(uint32_t id) { return playSameHandle(id) != BattleHooks::kNoHandle; }

int sePlay(uint32_t id) { return hooks().sePlay != nullptr ? hooks().sePlay(id) : -1; }

int playRefusingSame(uint32_t id, int allowOverlap) {
  if (allowOverlap == 0 && playingSame(id)) return -1;
  return sePlay(id);
}

void stopHandle(int handle, int fade) {
  if (hooks().seStopHandle != nullptr) hooks().seStopHandle(handle, fade);
}

}  // namespace

void BtlSnd_Init() {
  // Stays off until BtlSnd_Term turns it back on, so the two calls belong together.
  if (hooks().setMeResume != nullptr) hooks().setMeResume(false);
}

void BtlSnd_Term() {
  if (hooks().setMeResume != nullptr) hooks().setMeResume(true);
}

int BtlSnd_PlayBgm(uint32_t id) { return hooks().bgmSubPlay != nullptr ? hooks().bgmSubPlay(id) : -1; }

int BtlSnd_StopBgm(int fade) {
  if (hooks().bgmSubStop != nullptr) hooks().bgmSubStop(fade);
  return 0;
}

int BtlSnd_PlaySe(uint32_t id, int allowOverlap) { return playRefusingSame(id, allowOverlap); }

int BtlSnd_PlayStr(uint32_t id, int allowOverlap) { return playRefusingSame(id, allowOverlap); }

int BtlSnd_PlaySeSuperscription(uint32_t id) {
  if (playingSame(id) && hooks().seStopId != nullptr) hooks().seStopId(id, 0);
  // Looks again after the stop: if the id still has a handle, starting it would stack the sound.
  if (playingSame(id)) return -1;
  return sePlay(id);
}

int BtlSnd_StopSe(int handle, int fade) {
  stopHandle(handle, fade);
  return 0;
}

int BtlSnd_StopSeAll(int fade) {
  if (hooks().seStopAll != nullptr) hooks().seStopAll(fade);
  return 0;
}

int BtlSnd_StopSameSe(uint32_t id) {
  const int handle = playSameHandle(id);
  // Only that handle: the other sound effects of the moment keep playing.
  if (handle != BattleHooks::kNoHandle) stopHandle(handle, 0);
  return handle;
}

int BtlSnd_PlayMe(uint32_t id) { return hooks().mePlay != nullptr ? hooks().mePlay(id) : -1; }

int BtlSnd_StopMe(int fade) {
  if (hooks().meStop != nullptr) hooks().meStop(fade);
  return 0;
}

int BtlSnd_StopMeAll(int fade) { return BtlSnd_StopMe(fade); }

bool BtlSnd_CheckPlayMe() { return hooks().mePlaying != nullptr && hooks().mePlaying(); }

bool BtlSnd_CheckPlay(int handle) {
  // Usable handles run from 1 to kHandleCount - 1. The test also keeps the -1 of a refused play
  // from becoming a huge unsigned number in the cast.
  if (handle < 1 || handle >= BattleHooks::kHandleCount) return false;
  return hooks().handlePlaying != nullptr && hooks().handlePlaying(static_cast<unsigned>(handle));
}
