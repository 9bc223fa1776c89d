#include "Corvane/Battle/Menu/Object/On3D.h"

#include <algorithm>

#include "Battle/Btl.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

namespace {

// The totals outlive any one HUD: a new command menu shows what the battle has earned.
int32_t s_judge[2] = {0, 0};

int32_t& judgeOf(int32_t side) { return s_judge[side != 0 ? 1 : 0]; }

}  // namespace

std::shared_ptr<On3D> On3D::create() { return std::shared_ptr<On3D>(new On3D()); }

void On3D::setFieldStatus(int32_t message, int32_t value) {
  m_calls.push_back("setFieldStatus " + std::to_string(message) + " " + std::to_string(value));
  m_fieldShown = value > 0;
  m_fieldMessage = message;
  m_fieldValue = value;
}

void On3D::setRoundTotal(bool shown, std::optional<int32_t> round) {
  m_calls.push_back("setRoundTotal " + std::to_string(shown ? 1 : 0) +
                    (round.has_value() ? " " + std::to_string(*round) : std::string()));
  m_roundShown = shown;
  if (shown && round.has_value()) m_round = round;
}

void On3D::addJudgePoint(int32_t side, int32_t points) {
  m_calls.push_back("addJudgePoint " + std::to_string(side) + " " + std::to_string(points));
  int32_t& total = judgeOf(side);
  if (!Btl_IsAppealDrawBtl() || points < 1 || total >= kJudgePointMax) return;
  total += std::min(points, kJudgePointMax - total);
}

void On3D::resetJudgePoints() {
  m_calls.push_back("resetJudgePoints");
  s_judge[0] = s_judge[1] = 0;
}

int32_t On3D::getJudgePoint(int32_t side) const { return judgeOf(side); }

void On3D::startJudgeResult() {
  m_calls.push_back("startJudgeResult");
  m_judgeRunning = true;
}

bool On3D::isJudgeResultDone() const {
  const bool done = !m_judgeRunning;
  m_judgeRunning = false;
  return done;
}

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
