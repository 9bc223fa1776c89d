#include "Corvane/Menu/MonsterSearchCondition/Root.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

tovix2d::RefPtr<Root> Root::create(const Result& current, bool fromLibrary) {
  return Tovix2dEx::createNode<Root>(current, fromLibrary);
}

void Root::decide(const Result& first, const Result& second) {
  if (m_decide) m_decide(first, second);
  setCloseProc();
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
