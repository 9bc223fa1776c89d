#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "OldMenu/MenuUtil.h"

namespace MenuUtil {

namespace {
constexpr uint32_t kClearBlack = 0x00000000u;
constexpr int kFadeInFrames = 10;
}  // namespace

void FadeInUpper() {
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) {
    fade->startFromCurrent(kClearBlack, kFadeInFrames);
  }
}

}  // namespace MenuUtil
