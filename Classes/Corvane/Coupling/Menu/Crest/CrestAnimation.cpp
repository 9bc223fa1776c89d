/*
 * Replaces the crest effect with a frame counter: once started, each update adds one frame until
 * kEffectFrames is reached, and isEffectEnd then reports true.
 */
#include "Corvane/Coupling/Menu/Crest/CrestAnimation.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

class CrestAnimationImpl final : public CrestAnimation {
public:
  explicit CrestAnimationImpl(int stoneKind) : m_stoneKind(stoneKind) {}

  void setMonster(int /*kind*/, const OPTIONAL_FEAT& /*feat*/, const CUSTOMMONSTER_PARAM* /*custom*/) override {}
  void start() override { m_started = true; }
  void update() override {
    // Updates before start count nothing, and the count stops at 60, so the effect ends with the
    // 60th update after start and stays ended.
    if (m_started && m_frames < kEffectFrames) ++m_frames;
  }
  bool isEffectEnd() const override { return m_started && m_frames >= kEffectFrames; }
  bool close() override { return true; }
  int getStoneKind() const override { return m_stoneKind; }

private:
  int m_stoneKind;
  int m_frames = 0;
  bool m_started = false;
};

}  // namespace

std::unique_ptr<CrestAnimation> CrestAnimation::createCrest(int stoneKind) {
  return std::make_unique<CrestAnimationImpl>(stoneKind);
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
