// The behaviour slots of a field monster: the six factories and the family switches.
#include <cstring>
#include <utility>

#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterCautionAI.h"
#include "Tarno/Field/FieldMonsterEcologyAI.h"
#include "Tarno/Field/FieldMonsterGestureAI.h"
#include "Tarno/Field/FieldMonsterLargeAI.h"
#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"
#include "Tarno/Field/FieldMonsterEscapeAIDisappear.h"
#include "Tarno/Field/FieldMonsterEscapeAILook.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterMainAICircle.h"
#include "Tarno/Field/FieldMonsterMainAILoiter.h"
#include "Tarno/Field/FieldMonsterMainAIAppearance.h"
#include "Tarno/Field/FieldMonsterMainAIBuriedWait.h"
#include "Tarno/Field/FieldMonsterMainAIHangingWait.h"
#include "Tarno/Field/FieldMonsterMainAIPathMoveLoop.h"
#include "Tarno/Field/FieldMonsterMainAISky.h"
#include "Tarno/Field/FieldMonsterMainAISwim.h"
#include "Tarno/Field/FieldMonsterMainAIWait.h"

namespace {

constexpr uint32_t kReactionSe = 16777987;
constexpr int kTamedAI = 211;

// Both ends are included, so inRange(29, 1, 29) is true.
bool inRange(int id, int lo, int hi) { return id >= lo && id <= hi; }

std::unique_ptr<FieldMonsterAIBase> base(FieldMonster* m, int id) { return std::make_unique<FieldMonsterAIBase>(m, id); }

}  // namespace

// Maps a main behaviour id to a new object owned by the caller. Ids outside 1 to 53 give null,
// which leaves the main slot empty. Where the id is passed on, one class serves several ids or is
// also a base for others; the remaining classes take only the monster.
std::unique_ptr<FieldMonsterAIBase> FieldMonster::makeMainAI(int id) {
  switch (id) {
    case 1: return std::make_unique<FieldMonsterMainAIWait>(this, id);
    case 2: return std::make_unique<FieldMonsterMainAILoiter>(this, id);
    case 3: return std::make_unique<FieldMonsterMainAILoiterSwimMid>(this);
    case 4: return std::make_unique<FieldMonsterMainAICircle>(this, id);
    // Consecutive ids select a variant counted from 0: ids 5, 6 and 7 become 0, 1 and 2. The
    // groups at 11, 14 and 44 work the same way, so the ids in such a group must stay consecutive.
    case 5: case 6: case 7: return std::make_unique<FieldMonsterMainAISkyCircle>(this, id - 5);
    case 8: return std::make_unique<FieldMonsterMainAIMimicry>(this);
    case 9: return std::make_unique<FieldMonsterMainAISproutWait>(this);
    case 10: return std::make_unique<FieldMonsterMainAIBuriedWait>(this);
    case 11: case 12: case 13: return std::make_unique<FieldMonsterMainAISkyWait>(this, id - 11);
    case 14: case 15: case 16: return std::make_unique<FieldMonsterMainAISkyLoiter>(this, id - 14);
    case 17: return std::make_unique<FieldMonsterMainAIWarpLoiter>(this);
    case 18: return std::make_unique<FieldMonsterMainAIInvisibleWait>(this, id);
    case 19: return std::make_unique<FieldMonsterMainAIHangingWait>(this);
    case 20: return std::make_unique<FieldMonsterMainAISpMotionWait>(this);
    case 21: return std::make_unique<FieldMonsterMainAIPathMoveLoop>(this, id);
    case 22: return std::make_unique<FieldMonsterMainAIPathMoveSwimMid>(this);
    case 23: return std::make_unique<FieldMonsterMainAIBuriedDisappear>(this);
    case 24: return std::make_unique<FieldMonsterMainAIFadeDisappear>(this);
    case 25: return std::make_unique<FieldMonsterMainAIPathMoveShoulderItem>(this);
    case 26: return std::make_unique<FieldMonsterMainAIPathMoveWait>(this);
    case 27: return std::make_unique<FieldMonsterMainAIPathMoveDisappear>(this);
    case 28: return std::make_unique<FieldMonsterMainAIWaitSleep>(this);
    case 29: return std::make_unique<FieldMonsterMainAIWaitFallDisappear>(this);
    case 30: return std::make_unique<FieldMonsterMainAILoiterPanic>(this);
    case 31: return std::make_unique<FieldMonsterMainAIWallCrawl>(this);
    case 32: return std::make_unique<FieldMonsterMainAIWaitFlyAway>(this);
    case 33: return std::make_unique<FieldMonsterMainAILoiterTrans>(this);
    case 34: return std::make_unique<FieldMonsterMainAIMimicryMotionFix>(this);
    case 35: return std::make_unique<FieldMonsterMainAIPathMoveRightAngle>(this, id);
    case 36: return std::make_unique<FieldMonsterMainAILoiterNonWait>(this, id);
    case 37: return std::make_unique<FieldMonsterMainAILoiterSpMotion>(this);
    case 38: return std::make_unique<FieldMonsterMainAILoiterSpMotionWait>(this);
    case 39: return std::make_unique<FieldMonsterMainAISpMotionWaitOften>(this);
    case 40: return std::make_unique<FieldMonsterMainAIPathMoveSpMotionWait>(this);
    case 41: return std::make_unique<FieldMonsterMainAIWaitGather>(this);
    case 42: return std::make_unique<FieldMonsterMainAIBuriedWaitMotionFix>(this);
    case 43: return std::make_unique<FieldMonsterMainAIWaitSkyDragon>(this);
    case 44: case 45: case 46: return std::make_unique<FieldMonsterMainAISkyPathMove>(this, id - 44);
    // Ids 47 to 50 share one class and differ in the id and the last argument.
    case 47: return std::make_unique<FieldMonsterMainAIAppearance>(this, id, 516);
    case 48: return std::make_unique<FieldMonsterMainAIAppearance>(this, id, 603);
    case 49: return std::make_unique<FieldMonsterMainAIAppearance>(this, id, 594);
    case 50: return std::make_unique<FieldMonsterMainAIAppearance>(this, id, 597);
    case 51: return std::make_unique<FieldMonsterMainAIAppearanceSpMotion>(this);
    case 52: return std::make_unique<FieldMonsterMainAIAppearanceMeteor>(this);
    case 53: return std::make_unique<FieldMonsterMainAIAppearanceJumpOut>(this);
    default: return inRange(id, 1, 53) ? base(this, id) : nullptr;
  }
}

// Maps a caution id to a new behaviour, or to null for an id without a case. Several constructors
// act on the monster at once, turning it, starting a motion or setting a lock, so build one only
// when it is about to enter the slot.
std::unique_ptr<FieldMonsterAIBase> FieldMonster::makeCautionAI(int id) {
  switch (id) {
    case 1: return std::make_unique<FieldMonsterCautionAIChase>(this, id);
    case 2: return std::make_unique<FieldMonsterCautionAIDive>(this, id);
    case 3: return std::make_unique<FieldMonsterCautionAIDash>(this, id);
    case 4: return std::make_unique<FieldMonsterCautionAIEscape>(this);
    // The summoning class also serves ids 12, 13 and 16; the last two arguments tell the four
    // apart.
    case 5: return std::make_unique<FieldMonsterCautionAISummon>(this, id, 517, 4);
    case 6: return std::make_unique<FieldMonsterCautionAIJump>(this);
    case 8: return std::make_unique<FieldMonsterCautionAIFadeChase>(this);
    case 9: return std::make_unique<FieldMonsterCautionAIChaseDescending>(this);
    case 10: return std::make_unique<FieldMonsterCautionAISpMotion>(this);
    case 11: return std::make_unique<FieldMonsterCautionAIWarpChase>(this);
    case 12: return std::make_unique<FieldMonsterCautionAISummon>(this, id, 594, 1);
    case 13: return std::make_unique<FieldMonsterCautionAISummon>(this, id, 596, 1);
    case 14: return std::make_unique<FieldMonsterCautionAIGushOut>(this);
    case 15: return std::make_unique<FieldMonsterCautionAIEscapeDropItem>(this);
    case 16: return std::make_unique<FieldMonsterCautionAISummon>(this, id, 517, 1);
    case 17: return std::make_unique<FieldMonsterCautionAILook>(this);
    case 18: return std::make_unique<FieldMonsterCautionAIMuster>(this, 1);
    case 19: return std::make_unique<FieldMonsterCautionAIRedLightGreenLight>(this);
    case 20: return std::make_unique<FieldMonsterCautionAIFallChase>(this);
    case 21: return std::make_unique<FieldMonsterCautionAIDashSpMotion>(this);
    case 22: return std::make_unique<FieldMonsterCautionAIFuse>(this);
    case 23: return std::make_unique<FieldMonsterCautionAIEscapeDisappear>(this);
    case 24: return std::make_unique<FieldMonsterCautionAIAppearanceMatigaeru>(this);
    case 25: return std::make_unique<FieldMonsterCautionAISatujinIkari>(this);
    case 26: return std::make_unique<FieldMonsterCautionAIHangChase>(this);
    case 27: return std::make_unique<FieldMonsterCautionAILostPlayer>(this);
    case 28: return std::make_unique<FieldMonsterCautionAIFall>(this, id);
    case 29: return std::make_unique<FieldMonsterCautionAISkyDragonChase>(this);
    // Caution 7 takes no notice of the player.
    default: return nullptr;
  }
}

// Escape ids start at 102 here. Id 101 has no behaviour: CheckEscape refuses to flee for it, and
// ChangeNextInterruptAI takes it as a request to end the escape.
std::unique_ptr<FieldMonsterAIBase> FieldMonster::makeEscapeAI(int id) {
  switch (id) {
    case 102: return std::make_unique<FieldMonsterEscapeAIDefault>(this, id);
    case 103: return std::make_unique<FieldMonsterEscapeAILook>(this, id);
    case 104: return std::make_unique<FieldMonsterEscapeAIDisappear>(this, id);
    case 105: return std::make_unique<FieldMonsterEscapeAIWait>(this);
    case 106: return std::make_unique<FieldMonsterEscapeAIDefaultJump>(this);
    default: return nullptr;
  }
}

std::unique_ptr<FieldMonsterAIBase> FieldMonster::makeEcologyAI(int id) {
  switch (id) {
    case 201: return std::make_unique<FieldMonsterEcologyAIHunt>(this);
    case 202: return std::make_unique<FieldMonsterEcologyAIEscape>(this);
    case 203: return std::make_unique<FieldMonsterEcologyAIDiveAttack>(this);
    case 204: return std::make_unique<FieldMonsterEcologyAIDiveCapture>(this);
    case 205: return std::make_unique<FieldMonsterEcologyAIThreat>(this);
    case 206: return std::make_unique<FieldMonsterEcologyAIBrawlHost>(this);
    case 207: return std::make_unique<FieldMonsterEcologyAIFlirt>(this);
    case 208: return std::make_unique<FieldMonsterEcologyAIPrey>(this);
    case 209: return std::make_unique<FieldMonsterEcologyAIAbducted>(this);
    case 210: return std::make_unique<FieldMonsterEcologyAISatiation>(this);
    case 211: return std::make_unique<FieldMonsterEcologyAITamed>(this);
    case 212: return std::make_unique<FieldMonsterEcologyAIBrawlClient>(this, id);
    default: return nullptr;
  }
}

std::unique_ptr<FieldMonsterAIBase> FieldMonster::makeGestureAI(int id) {
  switch (id) {
    case 301: return std::make_unique<FieldMonsterGestureAIDance>(this, id);
    // One class serves both ids, but the id is passed on, so mAIType still tells them apart.
    case 302: case 305: return std::make_unique<FieldMonsterGestureAIShock>(this, id);
    case 303: return std::make_unique<FieldMonsterGestureAIDash>(this, id);
    case 304: return std::make_unique<FieldMonsterGestureAIDive>(this);
    case 306: return std::make_unique<FieldMonsterGestureAIShockJump>(this);
    case 307: return std::make_unique<FieldMonsterGestureAIDashJump>(this);
    case 308: return std::make_unique<FieldMonsterGestureAIDanceQuest>(this);
    case 309: return std::make_unique<FieldMonsterGestureAISkyDragonDash>(this);
    case 310: return std::make_unique<FieldMonsterGestureAIHangDash>(this);
    case 311: return std::make_unique<FieldMonsterGestureAIDashDescending>(this);
    default: return nullptr;
  }
}

std::unique_ptr<FieldMonsterAIBase> FieldMonster::makeLargeAI(int id) {
  switch (id) {
    case 402: return std::make_unique<FieldMonsterLargeAIEscape>(this, id);
    case 403: return std::make_unique<FieldMonsterLargeAIEscapeJump>(this);
    case 404: return std::make_unique<FieldMonsterLargeAIInhaled>(this);
    default: return nullptr;
  }
}

// Puts next into the slot and decides when the old behaviour dies. Inside a step (mStepDepth above
// 0) the old one moves to mRetiredAI, because its own member function may still be on the call
// stack and destroying it there would leave that function with a dead this pointer.
void FieldMonster::replaceAI(std::unique_ptr<FieldMonsterAIBase>& slot, std::unique_ptr<FieldMonsterAIBase> next) {
  // The replaced behaviour may be the one whose Update asked for the switch: it lives on
  // until the monster's step returns.
  if (slot && mStepDepth > 0) mRetiredAI.push_back(std::move(slot));
  // Outside a step the slot still holds the old behaviour, and this assignment destroys it at
  // once.
  slot = std::move(next);
}

// The slot is emptied before the new behaviour is built, so the constructor runs with no main
// behaviour in place. Init isn't called here; ChangeNextMainAI and InitMainAI do that through
// setGroupSpeedAndInitMain.
void FieldMonster::SetMainAI(int id) {
  replaceAI(mMainAI, nullptr);
  mMainAI = makeMainAI(id);
}

// Brings the monster back under its main behaviour. Looping is switched on again because an
// interrupt may have ended during a motion played once. Speed and looping are set before Init, so
// Init can still override them.
void FieldMonster::setGroupSpeedAndInitMain() {
  SetMainAnimMoveSpeed();
  setLoop(true);
  if (mMainAI) mMainAI->Init();
}

void FieldMonster::InitMainAI() { setGroupSpeedAndInitMain(); }

// Only records the id; the switch happens when ChangeNextMainAI is called. With an empty main slot
// the request is dropped.
void FieldMonster::SetNextMainAI(int id) {
  if (mMainAI) mMainAI->mNextAIType = id;
}

// Builds the main behaviour named by mNextAIType. Call SetNextMainAI first: the id starts at 0,
// for which makeMainAI gives null, so the slot would end up empty although the result is true.
bool FieldMonster::ChangeNextMainAI() {
  if (!mMainAI) return false;
  SetMainAI(mMainAI->mNextAIType);
  // While an interrupt runs, the new main behaviour waits without Init, so the interrupt keeps its
  // speed and looping. familyOff makes the same call when the interrupt ends.
  if (!mInterruptAI && mMainAI) setGroupSpeedAndInitMain();
  return true;
}

// Fills the interrupt slot only; the family flag and the speeds are left to SetCaution. The five
// interrupt setters share this one slot, so at most one interrupt behaviour exists at a time.
// During construction the slot is empty, and GetRunningAI then returns the main behaviour.
void FieldMonster::SetCautionAI(int id) {
  replaceAI(mInterruptAI, nullptr);
  mInterruptAI = makeCautionAI(id);
}
void FieldMonster::SetEscapeAI(int id) {
  replaceAI(mInterruptAI, nullptr);
  mInterruptAI = makeEscapeAI(id);
}
void FieldMonster::SetEcorogyAI(int id) {
  replaceAI(mInterruptAI, nullptr);
  mInterruptAI = makeEcologyAI(id);
}
void FieldMonster::SetGestureAI(int id) {
  replaceAI(mInterruptAI, nullptr);
  mInterruptAI = makeGestureAI(id);
}
void FieldMonster::SetLargeAI(int id) {
  replaceAI(mInterruptAI, nullptr);
  mInterruptAI = makeLargeAI(id);
}

void FieldMonster::SetNextInterruptAI(int id) {
  if (mInterruptAI) mInterruptAI->mNextAIType = id;
}

// Carries out the switch stored by SetNextInterruptAI, within the running family. False means that
// nothing was asked for: the slot is empty, or the next id is 0 or the current one. Going from
// caution 1 to 27 swaps only the behaviour, so the caution flag stays set and the speeds aren't
// set again.
bool FieldMonster::ChangeNextInterruptAI() {
  if (!mInterruptAI) return false;
  // Both ids are copied out first, because the switch below takes the behaviour out of the slot.
  const int cur = mInterruptAI->mAIType;
  const int next = mInterruptAI->mNextAIType;
  if (next == 0 || next == cur) return false;
  // The range of the current id names the family, and the next id must lie in the same range. A
  // request from caution 1 to gesture 301 therefore switches nothing.
  if (inRange(cur, 1, 29)) {
    // Caution 7 builds no behaviour, so it is turned into a normal end that also clears the flag
    // and restarts the main behaviour. SetCautionAI(7) would leave the flag set over an empty
    // slot.
    if (next == 7)
      SetCaution(false, 0, true);
    else if (inRange(next, 1, 29))
      SetCautionAI(next);
  } else if (inRange(cur, 101, 106)) {
    // Escape 101 has no behaviour either and ends the family in the same way.
    if (next == 101)
      SetEscape(false, 0, true);
    else if (inRange(next, 101, 106))
      SetEscapeAI(next);
  } else if (inRange(cur, 201, 212)) {
    if (inRange(next, 201, 212)) SetEcorogyAI(next);
  } else if (inRange(cur, 301, 311)) {
    if (inRange(next, 301, 311)) SetGestureAI(next);
  } else if (inRange(cur, 401, 404)) {
    if (inRange(next, 401, 404)) SetLargeAI(next);
  }
  // True says that a request was pending, even if the next id lay outside the family and the slot
  // didn't change.
  return true;
}

// Step 1 of every switch on: end what runs, or let the main behaviour keep its state.
bool FieldMonster::familyOnPrepare(uint64_t bit, bool on) {
  // A flag that already has the wanted state stops the call. SetCaution(true, 3, true) during
  // caution 1 therefore changes nothing; a change inside a family goes through
  // ChangeNextInterruptAI.
  if (((mFlags & bit) != 0) == on) return false;
  if (!on) return true;
  // A running interrupt is ended through its own family, so that its flag is cleared too; swapping
  // the slot alone would leave two family flags set. This path also calls Init on the main
  // behaviour before the new interrupt is built, while the other path lets the main behaviour
  // prepare itself for the pause.
  if (mInterruptAI)
    InterruptAIOff();
  else if (mMainAI)
    mMainAI->SetParamWhenMainSwitches();
  return true;
}

// Ends an interrupt and gives control back to the main behaviour. The slot is emptied before the
// main Init, so GetRunningAI already returns the main behaviour there. The flag is cleared last,
// which means Init still sees it set.
void FieldMonster::familyOff(uint64_t bit, bool ecology) {
  mInterruptInterval = INTERRUPT_INTERVAL;
  // Only an ecology behaviour records an opponent, so the other families leave these two fields
  // alone.
  if (ecology) mEnemyGroupId = mEnemyMemberIdx = 0;
  replaceAI(mInterruptAI, nullptr);
  setGroupSpeedAndInitMain();
  mFlags &= ~bit;
}

// Caution and escape run at the caution speeds; ecology, gesture and large use the main ones from
// the next function.
void FieldMonster::setCautionSpeeds() { SetCautAnimMoveSpeed(); }
void FieldMonster::setGroupRecordSpeeds() { SetMainAnimMoveSpeed(); }

// Switches the escape family on or off. The id and the effect matter only when switching on. Off
// works through familyOff and does nothing if the flag is already clear.
void FieldMonster::SetEscape(bool on, int id, bool withEffect) {
  if (!familyOnPrepare(FLAG_ESCAPE, on)) return;
  if (!on) return familyOff(FLAG_ESCAPE, false);
  if (withEffect) {
    SetEffect(6, false, 1);
    SePlay(kReactionSe, 1.0f, 0.0f);
  }
  // Speeds come before the behaviour is built, so a constructor that sets its own speed has the
  // last word.
  setCautionSpeeds();
  SetEscapeAI(id);
  mFlags |= FLAG_ESCAPE;
}

void FieldMonster::SetCaution(bool on, int id, bool withEffect) {
  if (!familyOnPrepare(FLAG_CAUTION, on)) return;
  if (!on) return familyOff(FLAG_CAUTION, false);
  if (withEffect) {
    SetEffect(6, false, 1);
    SePlay(kReactionSe, 1.0f, 0.0f);
  }
  // The order matters here: FieldMonsterCautionAISpMotion goes back to the main speeds in its
  // constructor, and setting the caution speeds after SetCautionAI would undo that.
  setCautionSpeeds();
  SetCautionAI(id);
  mFlags |= FLAG_CAUTION;
}

void FieldMonster::SetEcology(bool on, int id, const FieldMonster* target) {
  // Switching on needs an opponent and is ignored without one. Switching off passes null, as
  // InterruptAIOff does.
  if (on && target == nullptr) return;
  if (!familyOnPrepare(FLAG_ECOLOGY, on)) return;
  if (!on) return familyOff(FLAG_ECOLOGY, true);
  mEcologyType = id;
  mMoveEffectCount = 0;
  // The opponent is remembered as group serial number and member index instead of a pointer, so no
  // reference to it is held. A target without a group is stored with serial 0. Both values are in
  // place before the behaviour is built and can be read by its constructor.
  mEnemyGroupId = target->mGroup != nullptr ? static_cast<int32_t>(target->mGroup->GetSerialNo()) : 0;
  mEnemyMemberIdx = target->mMemberIdx;
  setGroupRecordSpeeds();
  SetEcorogyAI(id);
  mFlags |= FLAG_ECOLOGY;
}

void FieldMonster::SetGesture(bool on, int id) {
  if (!familyOnPrepare(FLAG_GESTURE, on)) return;
  if (!on) return familyOff(FLAG_GESTURE, false);
  setGroupRecordSpeeds();
  SetGestureAI(id);
  mFlags |= FLAG_GESTURE;
}

void FieldMonster::SetLarge(bool on, int id) {
  if (!familyOnPrepare(FLAG_LARGE, on)) return;
  if (!on) return familyOff(FLAG_LARGE, false);
  setGroupRecordSpeeds();
  SetLargeAI(id);
  mFlags |= FLAG_LARGE;
}

// Asks every family to end without checking which one runs. familyOnPrepare returns false for a
// family whose flag is clear, so only a flagged one reaches familyOff.
void FieldMonster::InterruptAIOff() {
  SetEscape(false, 0, true);
  SetCaution(false, 0, true);
  SetEcology(false, 0, nullptr);
  SetGesture(false, 0);
  SetLarge(false, 0);
}

// Drops both behaviours without clearing family flags and without calling Init on the main one.
// Inside a step they are kept in mRetiredAI, as in other replacements.
void FieldMonster::ExitAI() {
  replaceAI(mInterruptAI, nullptr);
  replaceAI(mMainAI, nullptr);
}

// An interrupt takes precedence over the main behaviour. The result is null when both slots are
// empty, so callers have to check it.
FieldMonsterAIBase* FieldMonster::GetRunningAI() const { return mInterruptAI ? mInterruptAI.get() : mMainAI.get(); }

bool FieldMonster::IsAILock() const {
  const FieldMonsterAIBase* ai = GetRunningAI();
  return ai != nullptr && ai->mIsLock;
}

bool FieldMonster::IsTamed() const { return mInterruptAI && mInterruptAI->mAIType == kTamedAI; }

// The monster flees only if its own value is strictly below the party's: 99 against 100 flees, 100
// against 100 stays.
bool FieldMonster::CheckEscape() const {
  if (mEscapeAIType == 101) return false;
  return GetMonsterEspaceParameter(mSingleDataIdx) < GetPlayerEspaceParameter();
}

// Averages the party's strength from raw monster records unless a service supplies the value. Each
// occupied slot adds six 16-bit fields, and the sum is divided by the number of occupied slots,
// dropping the fraction: two members with sums of 100 and 151 give 251 / 2 = 125. An empty party
// gives 0.
int FieldMonster::GetPlayerEspaceParameter() {
  if (services().playerEscapeParameter) return services().playerEscapeParameter();
  // Byte offsets into MONSTER_INFO. They depend on its exact layout and must follow a change to
  // that structure.
  static constexpr int kOffsets[6] = {72, 74, 76, 78, 66, 64};
  int total = 0, count = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const MONSTER_INFO* info = SynGame_GetPartyMonsterInfo(slot);
    // A skipped slot isn't counted either, so empty places don't lower the average.
    if (info == nullptr || info->uid == 0) continue;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(info);
    for (int at : kOffsets) {
      int16_t v;
      // Copying the bytes avoids reading an int16_t through a pointer of another type.
      std::memcpy(&v, bytes + at, sizeof v);
      total += v;
    }
    ++count;
  }
  return count > 0 ? total / count : 0;
}

// Tells whether an ecology behaviour may start now. Preyed, gesturing, buried or disguised
// monsters are refused, and so are those with alpha below 0.5; exactly 0.5 passes. Without a
// generator the area check is skipped and the answer is true.
bool FieldMonster::CheckChangeEcology() const {
  if ((mFlags & (FLAG_PREYED | FLAG_GESTURE)) != 0 || mIsBury || mIsDisguise || getAlpha() < 0.5f) return false;
  return links().generator == nullptr || !links().generator->IsPlacedInProhibitedArea(getPos());
}
