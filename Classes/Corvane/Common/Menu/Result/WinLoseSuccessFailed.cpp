#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace Result {
namespace {

class BannerImpl final : public WinLoseSuccessFailed {
public:
  explicit BannerImpl(eType type) : m_type(type) {}

  void start() override { m_running = true; }
  void updateBanner(float seconds) override {
    if (m_running && m_time < kLength) m_time += seconds;
  }
  float getTime() const override { return m_time; }
  bool isFinished() const override { return m_time >= kLength; }
  eType getType() const override { return m_type; }

private:
  eType m_type;
  bool m_running = false;
  float m_time = 0.0f;
};

}  // namespace

tovix2d::RefPtr<WinLoseSuccessFailed> WinLoseSuccessFailed::create(eType type, int32_t /*playerType*/,
                                                                   int32_t /*clothes*/) {
  return Tovix2dEx::createNode<BannerImpl, WinLoseSuccessFailed>(type);
}

}  // namespace Result
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
