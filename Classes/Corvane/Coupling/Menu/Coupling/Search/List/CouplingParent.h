#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Corvane/Coupling/MenuCouplingBornChildList.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {
namespace List {

// One parent pair: a kept monster, a copy of one, or a proxy record (uid -1) on each side.
struct stFamily {
  const MONSTER_INFO* monsterInfo_papa;
  const MONSTER_INFO* monsterInfo_mama;
};

// The pair search for one wanted child kind (at most 150 pairs, kept pairs first), and the
// one-pair evaluator of the screens that show what a pair gives. The search runs on a worker;
// the evaluator calls run on the main thread while no search runs on the same object.
class CouplingParent : public MenuCouplingBornChildList {
public:
  static constexpr int kKindNum = 2048;
  static constexpr std::size_t kPairMax = 150;
  static constexpr uint32_t kProxyUid = 0xFFFFFFFFu;

  CouplingParent();
  ~CouplingParent() override;

  // Every pointer of the answer stays valid until the next search or destruction.
  std::vector<const stFamily*> makeListParent(short kind);
  void makeListParent_nakama(short kind);
  void makeListParent_other(short kind);
  void makeListParent(short kind, MONSTER_INFO& papa, MONSTER_INFO& mama);

  static bool isNakama(const MONSTER_INFO& info) { return info.uid != kProxyUid; }
  // Owned by this object and overwritten by its next computation; null when the pair does not
  // give the kind or fails the parent condition.
  MONSTER_INFO* makeChild_kind(short kind, MONSTER_INFO& papa, MONSTER_INFO& mama);
  MONSTER_INFO* makeChildOne(MONSTER_INFO& papa, MONSTER_INFO& mama, int position);
  static bool judgeSeachRequire_parent(const MONSTER_INFO& info);
  static bool judgeSeachRequire_pair(const MONSTER_INFO& papa, const MONSTER_INFO& mama);

  void setCancel(bool on) { m_cancel.store(on, std::memory_order_relaxed); }
  bool isCancel() const { return m_cancel.load(std::memory_order_relaxed); }
  std::atomic<bool>& cancelFlag() { return m_cancel; }

  // The record of a kind with no kept monster behind it.
  static MONSTER_INFO makeProxy(int kind, int sex);

private:
  bool full() const { return m_result.size() >= kPairMax; }
  void makeRepresentatives();
  void computeCandidates(MONSTER_INFO& papa, MONSTER_INFO& mama);
  MONSTER_INFO* finishChild(MONSTER_INFO* child);

  std::vector<stFamily> m_pairs;
  std::vector<uint16_t> m_kept;
  std::vector<const stFamily*> m_result;
  // Indexed [sex * kKindNum + kind].
  std::vector<MONSTER_INFO> m_representative;
  std::vector<MONSTER_INFO> m_fixedProxy;
  std::atomic<bool> m_cancel{false};
  std::vector<int16_t> m_encountered;
  // Kinds j already paired with the kind on the papa side of the current pass step.
  std::vector<uint8_t> m_covered;
};

}  // namespace List
}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
