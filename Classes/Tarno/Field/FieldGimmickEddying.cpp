/*
 * Runs a whirlpool as a sequence of steps held in m_actionStep: wait for the player, drag them in,
 * fade, show a message, choose a destination, then land them there or leave through an exit.
 * update() advances the sequence and reaches the rest of the game through the generator's links,
 * each tested before it is called. Two static counters are shared by the whirlpools: msNum numbers
 * them and msAddMns counts those holding a king. init() must be matched by exit(), and
 * SetUpMonster() must follow init() because its event bit derives from the number.
 */
#include "Tarno/Field/FieldGimmickEddying.h"

#include <cmath>

#include "GameData/SynGameFlag.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Mobile/MathMatrix.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldPlace.h"

using Vop::Mobile::Vector3;

int FieldGimmickEddying::msNum = 0;
int FieldGimmickEddying::msAddMns = 0;

namespace {

// Widths of consecutive draw ranges: draws up to a give grade 0, the next b draws give grade 1,
// and anything above has no grade.
struct GradeRow {
  int a, b, c;
};
constexpr GradeRow kGrades[2] = {{3, 0, 0}, {3, 2, 0}};

}  // namespace

FieldGimmickEddying::FieldGimmickEddying() : FieldGimmick(0, 2), m_capture(FieldMonster::GetMonsterMoveHitSize(kKingKind) - 1.0f) {
  m_viewDistance = 700.0f;
  m_actionStep = 1;
}

void FieldGimmickEddying::init(int resource) {
  FieldGimmick::init(resource);
  // Numbers start at 1, so the first whirlpool uses event bit 180 - 1 + 1 = 180.
  m_number = msNum + 1;
  ++msNum;
}

void FieldGimmickEddying::exit() {
  // Only a holder gives its king back to the count; clearing m_king keeps a repeated exit() from
  // lowering msAddMns again.
  if (m_king != 0) {
    m_king = 0;
    --msAddMns;
  }
  --msNum;
  FieldGimmick::exit();
}

// Call at most once per whirlpool: each call raises msAddMns, while exit() lowers it by one.
void FieldGimmickEddying::SetUpMonster() {
  SynGame_SetEvtBitFlg(GetMnsEvtBitNumber(), 1);
  ++msAddMns;
  m_king = 1;
}

int FieldGimmickEddying::GradeOfDraw(int row, int r) {
  const GradeRow& g = kGrades[row != 0 ? 1 : 0];
  // In row 1 a draw of 3 still gives grade 0, 4 and 5 give grade 1, and 6 gives -1; row 0 never
  // gives grade 1.
  if (r <= g.a) return 0;
  if (r <= g.a + g.b) return 1;
  return -1;
}

int FieldGimmickEddying::GetGrade() const {
  const FieldGimmickGenerator* gen = GetGenerator();
  // For a king holder the battle result outranks the draw; a mode outside 1 to 4 falls through to
  // the table.
  if (m_king != 0 && gen != nullptr && gen->links().finMode) {
    const int mode = gen->links().finMode();
    if (mode == 1 || mode == 4) return 2;
    if (mode == 2 || mode == 3) return 0;
  }
  const int row = SynGame_GetEvtBitFlg(54) != 0 ? m_mermaid : 0;
  const GradeRow& g = kGrades[row != 0 ? 1 : 0];
  return GradeOfDraw(row, Vop::Random::RandInt(g.a + g.b + g.c));
}

bool FieldGimmickEddying::IsUzushioKingBattleEnd() const {
  const FieldGimmickGenerator* gen = GetGenerator();
  return gen != nullptr && gen->links().kingBattle && gen->links().kingBattle();
}

Vector3 FieldGimmickEddying::GetFlowMove(const Vector3& position) const {
  Vector3 d = getPos() - position;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // At the exact centre the length is 0 and d stays zero, which avoids dividing by zero.
  if (len > 0.0f) d = d * (1.0f / len);
  Vop::Mobile::Vector2 t;
  Vop::Mobile::Math::Vec2Rot(Vop::Mobile::Vector2(d.x, d.z), Vop::Deg2Rad(90.0f), t);
  // One unit inward plus two units sideways bends the path into a spiral. For a player level with
  // the centre the step is about 2.24 units long at any distance.
  return d + Vector3(t.x, 0.0f, t.y) * 2.0f;
}

void FieldGimmickEddying::FadeStart(int value) {
  const FieldGimmickGenerator* gen = GetGenerator();
  if (gen != nullptr && gen->links().fade) gen->links().fade(value, 60);
}

bool FieldGimmickEddying::IsFadeEnd() const {
  const FieldGimmickGenerator* gen = GetGenerator();
  // A missing link counts as a finished fade, so no step waits for a fade that nothing runs.
  return gen == nullptr || !gen->links().fadeEnd || gen->links().fadeEnd();
}

void FieldGimmickEddying::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  UpdateEnable();
  FieldGimmickGenerator* gen = GetGenerator();
  if (gen == nullptr) return;
  const FieldGimmickGenerator::Links& l = gen->links();
  // A running script freezes the sequence at its current step.
  if (l.scriptRunning && l.scriptRunning()) return;
  FieldObject* p = player();
  switch (m_actionStep) {
    case 1:
      // Lengths are squared here, so 10000 means 100 units.
      if (p != nullptr && GetPlayerLength() <= PULL_LEN) {
        if (l.setFinMode) l.setFinMode(0);
        m_actionStep = 2;
      }
      break;
    case 2: {
      if (p == nullptr || (l.stopWait && l.stopWait())) break;
      p->initPos(p->getPos() + GetFlowMove(p->getPos()), false);
      const float s = GetPlayerLength();
      // The distance is read after the pull; a player beyond the range is released and step 1
      // starts over.
      if (s > PULL_LEN) {
        if (l.whirlpoolFlag) l.whirlpoolFlag(false);
        m_actionStep = 1;
        break;
      }
      if (l.whirlpoolFlag) l.whirlpoolFlag(true);
      if (IsUzushioKingBattleEnd()) {
        if (l.inputState) l.inputState(-1);
        p->setMotion(32);
      }
      if (s < m_capture) {
        if (l.stop) l.stop(1);
        if (l.inputState) l.inputState(-1);
        p->setMotion(32);
        FadeStart(255);
        m_actionStep = 3;
      }
      break;
    }
    case 3:
      if (IsFadeEnd()) {
        if (l.openMessage) l.openMessage(12, 2, 11);
        if (l.closeItemBoxes) l.closeItemBoxes();
        m_actionStep = 4;
      }
      break;
    case 4:
      if (!l.messageKey || l.messageKey()) {
        if (l.closeMessage) l.closeMessage();
        m_actionStep = 5;
      }
      break;
    case 5: {
      const int grade = GetGrade();
      FieldPlace::EddyingPointInfo point;
      FieldPlace* place = l.place ? l.place() : nullptr;
      // Grade -1, a grade beyond the table or an empty list leaves point as it was constructed.
      if (place != nullptr && grade >= 0 && static_cast<std::size_t>(grade) < place->GetEddyingPointAry().size()) {
        const auto& list = place->GetEddyingPointAry()[static_cast<std::size_t>(grade)];
        if (!list.empty()) point = list[static_cast<std::size_t>(Vop::Random::RandInt(static_cast<int>(list.size())))];
      }
      if (l.cleanupWaterMove) l.cleanupWaterMove();
      if (l.whirlpoolFlag) l.whirlpoolFlag(false);
      if (point.end) {
        if (l.eddyExit) l.eddyExit(point.position);
        // Step 0 matches no case, so after an exit this whirlpool does nothing more.
        m_actionStep = 0;
      } else {
        landAt(point.position);
        m_actionStep = 6;
      }
      break;
    }
    case 6:
      // Both the fade and motion 33, started by landAt(), must finish before control returns to
      // the player.
      if (IsFadeEnd() && (p == nullptr || p->isMotionEnd())) {
        if (l.stop) l.stop(-1);
        if (l.inputState) l.inputState(0);
        if (l.cameraMode) l.cameraMode(0);
        if (p != nullptr) p->setMotion(0);
        m_actionStep = 1;
      }
      break;
    default: break;
  }
}

void FieldGimmickEddying::landAt(const Vector3& at) {
  // The generator is dereferenced without a test, so call this only after checking it, as update()
  // does.
  const FieldGimmickGenerator::Links& l = GetGenerator()->links();
  if (FieldObject* p = player()) {
    p->setMotion(0);
    p->setLoop(false);
    p->setMotion(33);
    if (l.cameraMode) l.cameraMode(6);
    p->initPos(at, false);
  }
  if (l.stop) l.stop(1);
  FadeStart(0);
}
