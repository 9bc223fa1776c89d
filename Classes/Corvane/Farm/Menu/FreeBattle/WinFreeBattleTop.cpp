#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

class WinFreeBattleTopImpl final : public WinFreeBattleTop {
public:
  explicit WinFreeBattleTopImpl(bool returning) : m_returning(returning) {}
  bool isReturning() const override { return m_returning; }

private:
  bool m_returning;
};

}  // namespace

tovix2d::RefPtr<WinFreeBattleTop> WinFreeBattleTop::create(bool returning) {
  return Tovix2dEx::createNode<WinFreeBattleTopImpl, WinFreeBattleTop>(returning);
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
