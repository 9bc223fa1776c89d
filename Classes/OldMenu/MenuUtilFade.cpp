/*
 * Starts and polls the black fades of the two screens: the main fade serves the upper one, the sub
 * fade the lower one. A fade starts from the current colour, so one begun during another carries
 * on from there.
 */
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "OldMenu/MenuUtil.h"

namespace MenuUtil {

namespace {

// RGBA with alpha in the lowest byte.
constexpr uint32_t kClearBlack = 0x00000000u;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr int kFadeFrames = 10;

void fade(Corvane::Common::GameFade* f, uint32_t to) {
  if (f != nullptr) f->startFromCurrent(to, kFadeFrames);
}

// Counting a missing fade as ended keeps a caller that waits for the end from waiting forever.
bool ended(const Corvane::Common::GameFade* f) { return f == nullptr || f->isEnd(); }

}  // namespace

void FadeInUpper() { fade(StaticInstance::GetGameFadeMain(), kClearBlack); }
void FadeInLower() { fade(StaticInstance::GetGameFadeSub(), kClearBlack); }
void FadeInAll() {
  FadeInUpper();
  FadeInLower();
}
void FadeOutUpper() { fade(StaticInstance::GetGameFadeMain(), kOpaqueBlack); }
void FadeOutLower() { fade(StaticInstance::GetGameFadeSub(), kOpaqueBlack); }
void FadeOutAll() {
  FadeOutUpper();
  FadeOutLower();
}
bool IsFadeEndUpper() { return ended(StaticInstance::GetGameFadeMain()); }
bool IsFadeEndLower() { return ended(StaticInstance::GetGameFadeSub()); }
bool IsFadeEndAll() { return IsFadeEndUpper() && IsFadeEndLower(); }

}  // namespace MenuUtil
