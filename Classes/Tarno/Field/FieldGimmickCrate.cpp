/*
 * Drives three things the player can act on: a crate that opens for a monster or an item, a tree
 * that is shaken once to drop a monster and items, and a recovery spot. In each, DoAction checks
 * the conditions and starts a short sequence of steps; the crate and the tree advance it in
 * update, the recovery spot by further DoAction calls. Event flags remember opened crates and
 * shaken trees, so init or setParamGene can restore the finished state. A sequence that stops the
 * field with mode 1 releases it with -1 at its end.
 */
#include "Tarno/Field/FieldGimmickCrate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "GameData/SynGameFlag.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/GimmickUtil.h"

using Vop::Mobile::Vector3;

namespace {

using Links = FieldGimmickGenerator::Links;

// Null without a generator, and single links may be unset as well, so callers test both.
const Links* linksOf(const FieldGimmick& g) { return g.GetGenerator() != nullptr ? &g.GetGenerator()->links() : nullptr; }

void stopField(const Links* l, int mode) {
  if (l != nullptr && l->stop) l->stop(mode);
}

void inputState(const Links* l, int state) {
  if (l != nullptr && l->inputState) l->inputState(state);
}

bool searched(const FieldGimmick& g, const Links* l, bool wide) {
  // The target test comes first, so the input is not queried for a gimmick that is not the current
  // action target.
  if (l == nullptr || !l->actionTarget || l->actionTarget() != &g) return false;
  return l->searchInput && l->searchInput(g, wide);
}

// The angle test of the crate: the player stands within the adjusted action angle of the
// crate's own facing.
bool inFront(const FieldGimmick& g, const FieldObject& p) {
  const Vector3 c = g.getPos() + g.GetActionOffset();
  // The angle is 0 along +z, as for the crate's own rotation: a crate at the origin facing 0 sees
  // a player at (10, 0, 10) at 45 degrees.
  const float towards = Vop::Mobile::Math::Atan2Rad(p.getPos().x - c.x, p.getPos().z - c.z);
  return std::fabs(GimmickUtil::GetAngleSub(towards, g.getRot().y)) <= FieldObject::checkAreaDegAdujst(g.GetActionAngle());
}

constexpr uint32_t kCrateSe = 16778038;
constexpr uint32_t kShakeSe = 16778034;

// Shared by the trees: init takes the count as the tree's index and exit lowers it. The order of
// init therefore decides which event flag belongs to which tree.
int g_liveTrees = 0;

struct Weighted {
  int item;
  int weight;
};
// The weights of each table add up to 100, matching the roll of 0 to 99 that pick receives.
// Changing one weight means balancing another.
constexpr Weighted kTableA[] = {{1, 30}, {2, 20}, {3, 10}, {20, 5}, {21, 5}, {370, 5}, {9, 5}, {269, 10}, {356, 5}, {357, 5}};
constexpr Weighted kTableB[] = {{363, 15}, {364, 5}, {365, 20}, {366, 10}, {367, 10},
                                {368, 5},  {369, 10}, {371, 10}, {5, 5},    {383, 10}};
constexpr int kFallKinds[] = {97, 98, 99};
const Vector3 kSeat(0.0f, 150.0f, -50.0f);
const std::array<Vector3, 9> kFallOffsets = {
    Vector3(0, 150, -50),   Vector3(-30, 100, -40), Vector3(20, 200, -40),  Vector3(-20, 200, -30), Vector3(20, 200, -30),
    Vector3(-40, 200, -20), Vector3(50, 200, -20),  Vector3(-40, 200, -10), Vector3(40, 200, -10)};

template <std::size_t N>
int pick(const Weighted (&table)[N], int s) {
  // The first running total above the roll wins: in table A a roll of 55 passes 30 and 50 and
  // stops at 60, which is item 3. A roll beyond the total gives the last entry.
  int sum = 0;
  for (const Weighted& w : table) {
    sum += w.weight;
    if (s < sum) return w.item;
  }
  return table[N - 1].item;
}

}  // namespace

// --- crate ---

void FieldGimmickCrate::init(int resource) {
  FieldGimmick::init(resource);
  setLoop(false);
  // Until setParamGene has run, IsActionArea refuses, so a crate without its contents cannot be
  // opened.
  m_notConfigured = 1;
  m_fieldStopped = 0;
}

void FieldGimmickCrate::setParamGene(float p1, float p2, float p3, float p4, float p5, float) {
  m_openedFlag = static_cast<int>(p1);
  // A crate whose flag is already set comes up as state 3, opened, and its content parameters are
  // not read.
  const int content = SynGame_GetEvtBitFlg(m_openedFlag) != 0 ? 3 : static_cast<int>(p2);
  if (content == 1) m_monsterFlag = static_cast<int>(p3);
  if (content == 2) {
    m_itemSymbol = static_cast<int>(p3);
    m_itemId = static_cast<int>(p4);
    m_itemValue = static_cast<int>(p5);
  }
  // The parameters are stored first because entering state 1 raises m_monsterFlag at once.
  ChangeState(static_cast<uint8_t>(content));
  m_notConfigured = 0;
}

void FieldGimmickCrate::ChangeState(uint8_t state) {
  if (state == m_state) return;
  switch (state) {
    case 0:
      ChangeMotion(0);
      m_state = 0;
      break;
    case 1:
      ChangeMotion(0);
      SynGame_SetEvtBitFlg(m_monsterFlag, 1);
      m_actionRadius = 70.0f;
      m_actionAngle = Vop::Deg2Rad(45.0f);
      m_state = 1;
      break;
    case 2:
      ChangeMotion(0);
      m_actionRadius = 50.0f;
      m_state = 2;
      break;
    case 3:
      ChangeMotion(2);
      m_state = 3;
      break;
    default: FieldGimmick::ChangeState(state);
  }
}

bool FieldGimmickCrate::IsActionArea(const FieldObject* p) const {
  if (m_notConfigured != 0 || p == nullptr) return false;
  const Vector3 c = getPos() + m_actionOffset;
  // The monster crate uses its own 70-unit sphere, the item crate the base test; both must also
  // pass the angle test. Empty and opened crates refuse.
  if (m_state == 1) {
    const Vector3 d = p->getPos() - c;
    if (d.x * d.x + d.y * d.y + d.z * d.z > 70.0f * 70.0f) return false;
  } else if (m_state == 2) {
    if (!FieldGimmick::IsActionArea(p)) return false;
  } else {
    return false;
  }
  return inFront(*this, *p);
}

bool FieldGimmickCrate::IsAppearanceMonster() const {
  const Links* l = linksOf(*this);
  if (m_state != 1 || l == nullptr || !l->appearMonsters) return false;
  for (const Links::AppearMonster& m : l->appearMonsters()) {
    // GetLengthXZ is squared, so 100 means within 10 units on the ground plane.
    if (GetLengthXZ(m.position) <= 100.0f) return true;
  }
  return false;
}

bool FieldGimmickCrate::IsDoAction(const FieldObject* p) const {
  if (p == nullptr || m_notConfigured != 0 || !IsActionArea(p)) return false;
  // A monster crate needs no button: it opens once a monster has been seen at it and the player is
  // in the area. An item crate waits for the search input.
  if (m_state == 1) return m_monsterSeen != 0;
  return searched(*this, linksOf(*this), false);
}

bool FieldGimmickCrate::DoAction(FieldObject* p) {
  if (!IsDoAction(p)) return false;
  m_actionStep = 1;
  return true;
}

void FieldGimmickCrate::SetUpItem() {
  const Links* l = linksOf(*this);
  m_item = nullptr;
  if (l == nullptr || !l->createItem) return;
  Links::ItemData d;
  d.symbol = m_itemSymbol;
  d.id = m_itemId;
  d.value = m_itemValue;
  m_item = l->createItem(d, getPos());
}

void FieldGimmickCrate::Act_Start() {
  const Links* l = linksOf(*this);
  m_fieldStopped = 0;
  // Only the item crate stops the field. m_fieldStopped records that for Act_End, since m_state is
  // overwritten below.
  if (m_state == 2) {
    if (FieldObject* p = player()) p->setMotion(0);
    stopField(l, 1);
    SetUpItem();
    m_fieldStopped = 1;
  }
  setLoop(false);
  ChangeMotion(1);
  // Set directly, because ChangeState(3) would replace the opening motion with motion 2. State 3
  // also makes IsActionArea refuse, so the crate cannot be started twice.
  m_state = 3;
  SynGame_SetEvtBitFlg(m_openedFlag, 1);
  if (l != nullptr && l->playSe) l->playSe(kCrateSe);
  m_actionStep = 2;
}

void FieldGimmickCrate::Act_OpenWait() {
  if (isMotionEnd()) m_actionStep = 3;
}

void FieldGimmickCrate::Act_ItemGet() {
  const Links* l = linksOf(*this);
  // A failed item still opens the crate; nothing is handed out.
  if (m_item != nullptr && l != nullptr && l->openItem) l->openItem(m_item);
  m_item = nullptr;
  m_actionStep = 4;
}

void FieldGimmickCrate::Act_End() {
  if (m_fieldStopped != 0) stopField(linksOf(*this), -1);
  m_fieldStopped = 0;
  ChangeMotion(2);
  m_state = 3;
  m_actionStep = 0;
}

void FieldGimmickCrate::update() {
  if (!PreUpdate_Visible()) return;
  FieldGimmick::update();
  // The sighting is kept once made, so the crate still opens if the monster has moved away by the
  // time the player arrives.
  if (m_state == 1 && m_monsterSeen == 0) m_monsterSeen = IsAppearanceMonster() ? 1 : 0;
  switch (m_actionStep) {
    case 1: Act_Start(); break;
    case 2: Act_OpenWait(); break;
    case 3: Act_ItemGet(); break;
    case 4: Act_End(); break;
    default: break;
  }
}

// --- tree ---

int FieldGimmickTree::LiveTrees() { return g_liveTrees; }

// One roll r sets the table and the arc, the other, s, the item. For r = 37 and s = 55, m is 7:
// table B gives item 367, with 27 frames and a height of 4.9 - 1.4 = 3.5. The added 10 keeps m in
// 0 to 9 for a negative r.
FieldGimmickTree::Fall FieldGimmickTree::FallOf(int r, int s) {
  const int m = ((r % 10) + 10) % 10;
  Fall f{};
  if (r < 51) {
    f.symbol = 5;
    f.item = pick(kTableB, s);
  } else {
    f.symbol = 0;
    f.item = pick(kTableA, s);
  }
  f.frames = 20 + m;
  f.height = 4.9f - 0.2f * static_cast<float>(m);
  return f;
}

void FieldGimmickTree::init(int resource) {
  FieldGimmick::init(resource);
  m_treeIndex = g_liveTrees++;
  // A tree shaken before is only marked as such: it gets no monster and no action area.
  if (SynGame_GetEvtBitFlg(kFlagStart + m_treeIndex) != 0) {
    m_shaken = 1;
    return;
  }
  m_step = m_prevStep = m_nextStep = 0;
  m_frameTotal = m_frameInStep = 0;
  m_work = 0;
  m_toggle = 1;
  m_actionValue = -1;
  m_actionRadius = 40.0f;
  m_actionOffset = Vector3();
  m_actionAngle = Vop::Deg2Rad(60.0f);
  SetupFallMonster();
}

void FieldGimmickTree::exit() {
  m_treeIndex = -1;
  if (g_liveTrees > 0) --g_liveTrees;
  FieldGimmick::exit();
}

Vector3 FieldGimmickTree::GetMonsterPos() const { return m_world.transformPoint(kSeat); }

void FieldGimmickTree::SetupFallMonster() {
  const Links* l = linksOf(*this);
  if (l == nullptr || !l->placeMonster) return;
  const int kind = kFallKinds[Vop::Random::RandInt(3)];
  const float dir = Vop::Random::RandFloat() * Vop::Deg2Rad(360.0f);
  m_placedMonster = l->placeMonster(kind, GetMonsterPos(), dir, 9, 18);
}

// The monster is recognised by place alone: it must be on the seat point in x and z with
// practically no tolerance. 0 means none is there, and the tree then cannot be shaken.
int FieldGimmickTree::GetFallMonsterPeculiarId() const {
  const Links* l = linksOf(*this);
  if (l == nullptr || !l->appearMonsters) return 0;
  const Vector3 seat = GetMonsterPos();
  for (const Links::AppearMonster& m : l->appearMonsters()) {
    const float dx = m.position.x - seat.x, dz = m.position.z - seat.z;
    if (dx * dx + dz * dz <= 1.1920929e-7f) return m.group;
  }
  return 0;
}

bool FieldGimmickTree::IsActionArea(const FieldObject* p) const {
  return m_shaken == 0 && m_step == 0 && FieldGimmick::IsActionArea(p) && GetFallMonsterPeculiarId() != 0;
}

bool FieldGimmickTree::DoAction(FieldObject* p) {
  if (p == nullptr || p->getType() != OBJECT_TYPE_PLAYER || !isActive() || m_step != 0 || !IsActionArea(p)) return false;
  if (!searched(*this, linksOf(*this), false)) return false;
  // The group is kept now because the lookup works only while the monster still sits on its seat,
  // and StartFallMonster needs it several steps later.
  m_fallGroup = GetFallMonsterPeculiarId();
  // Only the next step is set; stepEnd makes it current, so step 1 begins with a frame count of 0.
  m_nextStep = 1;
  return true;
}

void FieldGimmickTree::StartFallMonster() {
  const Links* l = linksOf(*this);
  if (m_placedMonster != -1 && l != nullptr && l->cautionMonster) l->cautionMonster(m_fallGroup);
}

void FieldGimmickTree::SetupAndStartFallItem() {
  const Links* l = linksOf(*this);
  const int n = Vop::Random::RandInt(3) + 1;
  std::array<Vector3, 9> offsets = kFallOffsets;
  std::mt19937& engine = Vop::Random::Corvane::engine();
  // Shuffles the nine offsets by swapping each place with itself or a later one. The first n are
  // used below, so the one to three items land at different spots.
  for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
    std::uniform_int_distribution<int> draw(0, static_cast<int>(offsets.size() - i) - 1);
    const int j = draw(engine);
    std::swap(offsets[i], offsets[i + static_cast<std::size_t>(j)]);
  }
  for (int k = 0; k < n; ++k) {
    const int r = Vop::Random::RandInt(100);
    const int s = Vop::Random::RandInt(100);
    const Fall f = FallOf(r, s);
    if (l == nullptr || !l->createItem) continue;
    Links::ItemData d;
    d.symbol = f.symbol;
    d.id = f.item;
    d.value = 1;
    const Vector3& o = offsets[static_cast<std::size_t>(k)];
    // The item starts above the tree's centre and lands beside it at the height of its base. For
    // an unrotated tree at the origin, the offset (20, 200, -40) gives a start of (0, 200, 0) and
    // an end of (20, 0, -40).
    const Vector3 start(getPos().x, getPos().y + o.y, getPos().z);
    Vector3 end = m_world.transformPoint(o);
    end.y = getPos().y;
    FieldObject* item = l->createItem(d, start);
    if (item != nullptr && l->flyItem) l->flyItem(item, start, end, f.frames, f.height);
  }
}

// Must run last in update: a step chosen there takes effect on the next update, and its frame
// count of 0 marks the first pass.
void FieldGimmickTree::stepEnd() {
  m_prevStep = m_step;
  ++m_frameTotal;
  const bool same = m_nextStep == m_step;
  m_step = m_nextStep;
  m_frameInStep = same ? m_frameInStep + 1 : 0;
}

void FieldGimmickTree::update() {
  attachEnv();
  const Links* l = linksOf(*this);
  FieldObject* p = player();
  const bool first = m_frameInStep == 0;
  switch (m_step) {
    case 0: FieldGimmick::update(); break;
    case 1:
      if (first)
        stopField(l, 1);
      else
        m_nextStep = 2;
      break;
    case 2:
      if (p != nullptr) {
        if (first) {
          p->setLoop(false);
          p->setMotion(13);
        } else if (p->getAnimFrame() > 14 || p->isMotionEnd()) {
          // The frame is tested with "greater than 14", so the sound at frame 15 below still plays
          // in the update that leaves this step.
          m_nextStep = 3;
        }
        if (p->getAnimFrame() == 15 && l != nullptr && l->playSe) l->playSe(kShakeSe);
      } else {
        m_nextStep = 3;
      }
      break;
    case 3:
      if (first) {
        m_rest = getPos();
      } else if (m_work < 10) {
        ++m_work;
        const Vector3 side = tovix2d::Mat4::rotationY(getRot().y).transformVector(Vector3(2.0f * static_cast<float>(m_toggle), 0, 0));
        SetMatrix(m_rest + side, getRot().y);
        UpdatePos();
        m_toggle = m_toggle != 0 ? 0 : 1;
      } else {
        m_work = 0;
        SetMatrix(m_rest, getRot().y);
        UpdatePos();
        m_nextStep = 4;
      }
      break;
    case 4:
      if (first) {
        StartFallMonster();
        SetupAndStartFallItem();
      } else {
        m_nextStep = 5;
      }
      break;
    case 5:
      // An end flag of -1 means the tree has no extra flag to raise.
      if (m_endFlag != -1) SynGame_SetEvtBitFlg(m_endFlag, 1);
      SynGame_SetEvtBitFlg(kFlagStart + m_treeIndex, 1);
      if (!first) {
        // Set before the return to step 0, where IsActionArea would otherwise be open to a second
        // shake.
        m_shaken = 1;
        stopField(l, -1);
        m_nextStep = 0;
      }
      break;
    default: break;
  }
  stepEnd();
}

// --- recovery spot ---

void FieldGimmickRecoverySpot::init(int resource) {
  FieldGimmick::init(resource);
  m_actionRadius = 15.0f;
}

void FieldGimmickRecoverySpot::ChangeState(uint8_t state) {
  if (state == m_state) return;
  // State 3 is a request, not a stored value: it shows the looping motion 2 and leaves state 0, in
  // which DoAction refuses.
  if (state == 3) {
    setLoop(true);
    ChangeMotion(2);
    m_state = 0;
  } else {
    m_state = state;
  }
  UpdateIcon();
}

// Each call advances at most one step. State 1 goes through 0, 1 and 2 with the recovery; state 2
// goes from 0 to 3 and shows only a message. Both then close through 4 and 5.
bool FieldGimmickRecoverySpot::DoAction(FieldObject*) {
  if (m_state == 0) return false;
  const Links* l = linksOf(*this);
  FieldObject* p = player();
  switch (m_actionStep) {
    case -1:
      stopField(l, 1);
      inputState(l, 3);
      if (p != nullptr) {
        p->setLoop(false);
        p->setMotion(9);
      }
      m_actionStep = 0;
      return true;
    case 0:
      // Waits for the player's motion 9 to finish; without a player there is nothing to wait for.
      if (p != nullptr && !p->isMotionEnd()) return false;
      if (m_state == 2) {
        m_actionStep = 3;
      } else if (m_state == 1) {
        m_actionStep = 1;
        if (l != nullptr && l->recoverParty) l->recoverParty();
        setLoop(false);
        ChangeMotion(1);
        if (l != nullptr && l->playerEffect) l->playerEffect(130, 2);
      }
      if (p != nullptr) {
        p->setMotion(0);
        p->setLoop(true);
      }
      return false;
    case 1:
      if (isMotionEnd()) {
        m_actionStep = 2;
        setLoop(true);
        ChangeMotion(2);
      }
      return true;
    case 2:
    case 3:
      // The step still tells the two paths apart here, so the message number must be chosen before
      // the step becomes 4.
      if (l != nullptr && l->openMessage) l->openMessage(12, 2, m_actionStep == 2 ? 3 : 4);
      if (l != nullptr && l->closeItemBoxes) l->closeItemBoxes();
      m_actionStep = 4;
      return true;
    case 4:
      if (l == nullptr || !l->messageKey || l->messageKey()) m_actionStep = 5;
      return true;
    case 5:
      if (l == nullptr || !l->messageClosed || l->messageClosed()) {
        stopField(l, -1);
        inputState(l, 0);
        m_actionStep = -1;
        // State 0 uses the spot up: further calls return at the top until ChangeState gives it a
        // new state.
        m_state = 0;
      }
      return true;
    default: return true;
  }
}
