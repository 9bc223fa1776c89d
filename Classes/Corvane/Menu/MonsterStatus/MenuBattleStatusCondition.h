#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Battle/BtlMns.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// The battle statuses of one monster sorted into good and bad conditions, and their texts.
class MenuBattleStatusCondition {
public:
  enum eConditionSide { Good = 0, Bad = 1 };
  struct Condition {
    int16_t status;
    int16_t value;
    int16_t turns;
  };
  static constexpr size_t kTextSize = 128;

  MenuBattleStatusCondition() = default;
  virtual ~MenuBattleStatusCondition() = default;

  void Ready(BTLMNS* btlmns);
  int GetConditionNum(eConditionSide side) const;
  const std::vector<Condition>& GetConditions(eConditionSide side) const { return side == Good ? m_good : m_bad; }
  // The side of the status by its table row and the monster's value.
  static eConditionSide GetConditionGood(const BTLMNS* btlmns, int status);
  // The text of the condition in message code, ended by E3 1B; it lives in this object until
  // the next call. An index outside the list answers an empty text.
  const unsigned char* GetCondition(eConditionSide side, int index);
  // Appends the number as digit messages.
  void CatNum(short n);

private:
  void clearText();
  void catMessage(unsigned short number);

  std::vector<Condition> m_good;
  std::vector<Condition> m_bad;
  std::array<unsigned char, kTextSize> m_text{};
  bool m_ready = false;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
