/*
 * Shows a monster's rank on a node tree built from a scene, switching between a rank text and the
 * marks of the top rank. The monster given to create waits in m_info until initializeCallback
 * passes it to setup. Later calls to setup replace it and redraw the same nodes.
 */
#include "Corvane/Menu/MonsterStatus/Rank.h"

#include <cstring>
#include <string>
#include <utility>

#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

namespace {
constexpr int kRankMax = 9;
// Plus values above this show as one word.
constexpr int kPlusShownMax = 99;

// Kind 0 makes setup return before it touches a node.
MONSTER_INFO emptyInfo() {
  MONSTER_INFO m;
  std::memset(static_cast<void*>(&m), 0, sizeof(m));
  return m;
}
}  // namespace

Rank::Rank(InitializationParameter parameter, const MONSTER_INFO& info) : m_parameter(std::move(parameter)), m_info(info) {}

tovix2d::RefPtr<Rank> Rank::create(InitializationParameter parameter, const MONSTER_INFO& info) {
  return Tovix2dEx::createNode<Rank>(std::move(parameter), info);
}

tovix2d::RefPtr<Rank> Rank::create(InitializationParameter parameter) {
  return create(std::move(parameter), emptyInfo());
}

void Rank::initializeCallback() { setup(m_info); }

void Rank::setup(const MONSTER_INFO& info) {
  // Called from initializeCallback, info is m_info itself and this is a self-assignment. The
  // record is stored even when the kind is below 1.
  m_info = info;
  if (m_info.kind < 1) return;
  const int rank = EnmyKind_GetRank(m_info.kind, m_info.step, m_info.couple_plus);
  tovix2d::Node& normal = Tovix2dEx::child(*this, "rank");
  tovix2d::Node& max = Tovix2dEx::child(*this, "rank_max");
  tovix2d::Node& star = Tovix2dEx::child(*this, "lab_star");
  const bool top = rank == kRankMax;
  normal.setVisible(!top);
  max.setVisible(top);
  star.setVisible(top);
  if (top) return;
  std::string text = Ui::Utils::message(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(rank)));
  const int plus = m_info.couple_plus;
  // A plus of 0 adds nothing and 99 adds "+99"; from 100 on, a message follows the sign in place
  // of the number.
  if (plus != 0) {
    text += "+";
    text += plus > kPlusShownMax ? Ui::Utils::message(4, 5, 9) : std::to_string(plus);
  }
  Tovix2dEx::child<tovix2d::Label>(normal, "lab_value").setString(text);
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
