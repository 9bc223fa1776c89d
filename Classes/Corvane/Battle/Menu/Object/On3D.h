#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The HUD of the command menus' main screen, as far as the battle engine drives it: the
// field-status line, the round counter and the judge points with their result. It keeps the
// state these answer and records every call ("setFieldStatus 219 3"); drawing belongs to
// the command menus.
class On3D {
public:
  static constexpr int32_t kJudgePointMax = 999999;

  static std::shared_ptr<On3D> create();
  virtual ~On3D() = default;

  // Shown when value > 0, naming message `message` of section (5, 0) and the value.
  virtual void setFieldStatus(int32_t message, int32_t value);
  virtual void setRoundTotal(bool shown, std::optional<int32_t> round);
  // Only in battles judged by appeal, only for 1 point or more; totals stop at 999999.
  virtual void addJudgePoint(int32_t side, int32_t points);
  virtual void resetJudgePoints();
  virtual int32_t getJudgePoint(int32_t side) const;
  // Without the drawn animation the result has run by the next question.
  virtual void startJudgeResult();
  virtual bool isJudgeResultDone() const;

  bool isFieldStatusShown() const { return m_fieldShown; }
  int32_t fieldStatusMessage() const { return m_fieldMessage; }
  int32_t fieldStatusValue() const { return m_fieldValue; }
  bool isRoundTotalShown() const { return m_roundShown; }
  std::optional<int32_t> roundTotal() const { return m_round; }
  const std::vector<std::string>& calls() const { return m_calls; }

protected:
  On3D() = default;

private:
  std::vector<std::string> m_calls;
  bool m_fieldShown = false;
  int32_t m_fieldMessage = -1;
  int32_t m_fieldValue = 0;
  bool m_roundShown = false;
  std::optional<int32_t> m_round;
  mutable bool m_judgeRunning = false;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
