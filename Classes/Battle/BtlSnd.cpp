#include "Battle/BtlSnd.h"

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"

namespace {

SoundPlayer* player() { return Main::SoundPlayer(); }

int playRefusingSame(uint32_t id, int allowOverlap) {
  SoundPlayer* p = player();
  if (p == nullptr) return -1;
  if (allowOverlap == 0 && p->checkPlaySame(id)) return -1;
  return p->sePlay(id);
}

}  // namespace

void BtlSnd_Init() {
  if (SoundPlayer* p = player()) p->setValidMeResume(false);
}

void BtlSnd_Term() {
  if (SoundPlayer* p = player()) p->setValidMeResume(true);
}

int BtlSnd_PlayBgm(uint32_t id) {
  SoundPlayer* p = player();
  return p != nullptr ? p->bgmSubPlay(id) : -1;
}

int BtlSnd_StopBgm(int fade) {
  if (SoundPlayer* p = player()) p->bgmSubStop(fade);
  return 0;
}

int BtlSnd_PlaySe(uint32_t id, int allowOverlap) { return playRefusingSame(id, allowOverlap); }

int BtlSnd_PlayStr(uint32_t id, int allowOverlap) { return playRefusingSame(id, allowOverlap); }

int BtlSnd_PlaySeSuperscription(uint32_t id) {
  SoundPlayer* p = player();
  if (p == nullptr) return -1;
  if (p->checkPlaySame(id)) p->seStopId(id, 0);
  if (p->checkPlaySame(id)) return -1;
  return p->sePlay(id);
}

int BtlSnd_StopSe(int handle, int fade) {
  if (SoundPlayer* p = player()) p->seStopHandle(handle, fade);
  return 0;
}

int BtlSnd_StopSeAll(int fade) {
  if (SoundPlayer* p = player()) p->seStop(fade);
  return 0;
}

int BtlSnd_StopSameSe(uint32_t id) {
  SoundPlayer* p = player();
  if (p == nullptr) return SoundPlayer::kNoHandle;
  const int handle = p->getPlaySameHandle(id);
  // Only that handle: the other sound effects of the moment keep playing.
  if (handle != SoundPlayer::kNoHandle) p->seStopHandle(handle, 0);
  return handle;
}

int BtlSnd_PlayMe(uint32_t id) {
  SoundPlayer* p = player();
  return p != nullptr ? p->mePlay(id) : -1;
}

int BtlSnd_StopMe(int fade) {
  if (SoundPlayer* p = player()) p->meStop(fade);
  return 0;
}

int BtlSnd_StopMeAll(int fade) { return BtlSnd_StopMe(fade); }

bool BtlSnd_CheckPlayMe() {
  const SoundPlayer* p = player();
  return p != nullptr && p->checkPlayMe();
}

bool BtlSnd_CheckPlay(int handle) {
  if (handle < 1 || handle >= SoundPlayer::kHandleCount) return false;
  const SoundPlayer* p = player();
  return p != nullptr && p->isPlay(static_cast<unsigned>(handle));
}
