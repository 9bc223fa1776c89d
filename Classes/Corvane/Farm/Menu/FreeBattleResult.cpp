#include "Corvane/Farm/Menu/FreeBattleResult.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace {

class FreeBattleResultImpl final : public FreeBattleResult {
public:
  explicit FreeBattleResultImpl(uint8_t finishMode) : m_finishMode(finishMode) {}
  uint8_t getFinishMode() const override { return m_finishMode; }

private:
  uint8_t m_finishMode;
};

}  // namespace

tovix2d::RefPtr<FreeBattleResult> FreeBattleResult::create(uint8_t finishMode) {
  return Tovix2dEx::createNode<FreeBattleResultImpl, FreeBattleResult>(finishMode);
}

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
