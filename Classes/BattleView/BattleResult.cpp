/*
 * Runs the result phase of a won battle between an engine that polls flags and a screen that
 * draws. Init pushes the screen's menu, and Update carries out the queued requests once that menu
 * is found among the open ones. RegistTotalExpGold starts the first count-up; its end arms the
 * bonus banner, and SetBonus followed by SetBonusCountUp runs a second count to new totals. After
 * UnderStart, Update also drives the experience gauge and the level-up steps.
 */
#include "BattleView/BattleResult.h"

#include <algorithm>
#include <utility>

#include "Battle/BtlD2d.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlSnd.h"
#include "BattleView/BattleMenuPort.h"
#include "BattleView/BattleResultScreen.h"
#include "GameData/EggHatchingUtil.h"
#include "tovix2d/2d/Node.h"

using Corvane::Battle::Menu::Result::BonusDisp;
using Corvane::Battle::Menu::Result::Screen;

namespace {

constexpr uint32_t kLevelUpFanfare = 0x1000023;
constexpr int kFanfareStopFade = 30;
// The first count-up starts once the delay counter has passed this.
constexpr int32_t kCountUpDelay = 22;
constexpr int kEggSlots = 5;

}  // namespace

BattleResult::BattleResult(BattleMenuPort* menus, MenuMaker makeScreen, MenuMaker makePick)
    : mMenuManager(menus), mMakeScreen(std::move(makeScreen)), mMakePick(std::move(makePick)) {}

BattleResult::~BattleResult() = default;

// Screen does not derive from Node, so a dynamic_cast is needed to reach it from a menu. The hit
// is cached, which also makes the notice to the engine go out once.
Screen* BattleResult::screen() {
  if (mResultMain != nullptr || !mMenuManager) return mResultMain;
  for (int32_t i = 0; i < mMenuManager->count(); ++i) {
    tovix2d::Node* menu = mMenuManager->menu(i);
    if (auto* found = dynamic_cast<Screen*>(menu)) {
      mResultMain = found;
      // The engine learns of the set-up only once the screen can take its calls.
      BtlFin_SetResultSubInitEnd(true);
      break;
    }
  }
  return mResultMain;
}

void BattleResult::Init() {
  mIsInit = true;
  if (mMakeScreen) mScreenMenu = mMakeScreen();
  if (mMenuManager && mScreenMenu) mMenuManager->push(mScreenMenu);
  D2BtlDeleteWndMsg();
  screen();
}

void BattleResult::Update() {
  if (!mIsInit) return;
  // A push that was still queued: the screen's calls wait until it has opened.
  Screen* s = screen();
  // Leaving here keeps the requests raised, so they are carried out in the first frame that has a
  // screen.
  if (s == nullptr) return;
  if (mReqExpGoldSkip) {
    SkipExpGold();
    mReqExpGoldSkip = false;
  } else if (mIsCountUp) {
    UpperExpUpdate();
  }
  // The end of the first count raises the pending flag, but the banner waits for SetBonus, which
  // may come frames later; BonusNext withdraws it.
  if (mIsBonusPending && mIsBonus) {
    s->dispBonus(BonusDisp{mIsBonus, mBonusKind});
    mIsBonusPending = false;
  }
  if (mReqDispBonusEnd && mIsEndBonus) {
    s->dispBonusEnd();
    mReqDispBonusEnd = false;
  }
  if (mReqGetItemNext) {
    s->openGrowth(false);
    s->startExpGauge(mExpTotal);
    mReqGetItemNext = false;
  }
  if (mIsUnderStart) {
    if (mReqExpSkip) {
      s->skipExpGauge();
      mReqExpSkip = false;
    }
    // mIsLevelUpMe is not lowered again, so the fanfare starts once per result even if the screen
    // reports the level-up for many frames.
    if (s->isLevelUp() && !mIsLevelUpMe) LevelUpMe();
    mIsLowerExpUpAnim = s->isExpGaugeMoving();
    if (mReqStandbyLevelUp) {
      s->dispStandbyLevelUp();
      mReqStandbyLevelUp = false;
    }
    mIsExpEnd = !s->isExpGaugeMoving();
    if (mReqNext) {
      s->dispLevelUpParams();
      mIsGetSkillPoint = s->isGetSkillPoint();
      mReqNext = false;
    }
  }
}

void BattleResult::DispBonus() {
  if (!mIsBonus) return;
  if (Screen* s = screen()) s->dispBonus(BonusDisp{mIsBonus, mBonusKind});
  mIsBonusPending = false;
}

void BattleResult::DispEndBonus() {
  if (!mIsEndBonus) return;
  if (Screen* s = screen()) s->dispBonusEnd();
  mReqDispBonusEnd = false;
}

void BattleResult::SkipExpBar() {
  if (Screen* s = screen()) s->skipExpGauge();
}

void BattleResult::LevelUpMe() {
  if (mIsLevelUpMe) return;
  if (BtlSnd_CheckPlayMe()) BtlSnd_StopMe(kFanfareStopFade);
  BtlSnd_PlayMe(kLevelUpFanfare);
  mIsLevelUpMe = true;
}

void BattleResult::RegistTotalExpGold(int exp, int gold) {
  mExpTotal = exp;
  // An eighth plus one is at least 1 for totals from 0 up, so this count ends within eight steps:
  // 100 gives 13, which shows 13, 26 and so on to 91, then is capped at 100.
  mExpStep = (exp >> 3) + 1;
  mExpShown = 0;
  mGoldTotal = gold;
  mGoldStep = (gold >> 3) + 1;
  mGoldShown = 0;
  mIsCountUp = true;
  if (Screen* s = screen()) {
    s->setExp(0);
    s->setGold(0);
  }
  for (int slot = 0; slot < kEggSlots; ++slot) EggHatchingUtil::AddHatchingEggExp(slot, exp);
}

void BattleResult::endCountUp() {
  mIsCountUp = false;
  mIsExpGoldEnd = true;
  if (!mIsBonus) mIsBonusPending = true;
}

// Both halves share mWaitCount. With both totals above 0 it rises by two a frame: it stands at 22
// after 11 frames, and frame 12 lifts it to 23 in the experience half, so gold moves in that frame
// and experience from frame 13. It is not reset, so a bonus count waits out only what the first
// one left.
void BattleResult::UpperExpUpdate() {
  const int32_t e = mExpShown;
  Screen* s = screen();
  if (e < mExpTotal) {
    if (mWaitCount > kCountUpDelay) {
      // Widened: a bonus total near the cap plus a step must not wrap.
      mExpShown = static_cast<int32_t>(std::min<int64_t>(int64_t{e} + mExpStep, mExpTotal));
      if (s != nullptr) {
        s->setExp(mExpShown);
        s->setGold(mGoldShown);
      }
    } else {
      ++mWaitCount;
    }
  }
  if (mGoldShown < mGoldTotal) {
    if (mWaitCount > kCountUpDelay) {
      mGoldShown = static_cast<int32_t>(std::min<int64_t>(int64_t{mGoldShown} + mGoldStep, mGoldTotal));
      if (s != nullptr) {
        s->setExp(mExpShown);
        s->setGold(mGoldShown);
      }
    } else {
      ++mWaitCount;
    }
  } else if (e >= mExpTotal) {
    // e is the value from before this frame's step, so the end comes one frame after the last
    // step.
    endCountUp();
  }
}

void BattleResult::SkipExpGold() {
  if (Screen* s = screen()) {
    s->setExp(mExpTotal);
    s->setGold(mGoldTotal);
  }
  mExpShown = mExpTotal;
  mGoldShown = mGoldTotal;
  endCountUp();
}

void BattleResult::SetBonus(int exp, int gold, bool fineBonus, bool comboBonus) {
  if (!fineBonus && !comboBonus) return;
  // Steps and shown values stay, so the second count goes on from the first: 100 raised to 150
  // with a step of 13 shows 113, 126, 139 and 150.
  mExpTotal = exp;
  mGoldTotal = gold;
  mIsBonus = true;
  mBonusKind = fineBonus && comboBonus ? 2 : fineBonus ? 0 : 1;
}

void BattleResult::SetBonusCountUp() {
  mIsExpGoldEnd = false;
  mIsCountUp = true;
}

bool BattleResult::IsBonusAnimFinished() {
  Screen* s = screen();
  return s != nullptr && s->isNextTapAnimEnd();
}

void BattleResult::closeBonus() {
  if (Screen* s = screen()) s->closeBonus();
}

void BattleResult::DispGetItemMessage() {
  if (Screen* s = screen()) s->dispGetItemMessage(mGetItems);
}

void BattleResult::CloseWindow() {
  if (Screen* s = screen()) s->closeWindow();
}

void BattleResult::GetItemNext() {
  mReqDispBonusEnd = false;
  mReqGetItemNext = true;
}

void BattleResult::SetSkillPoint() {
  if (Screen* s = screen()) s->dispSkillPoint();
}

void BattleResult::DispMonsterSelect() {
  if (Screen* s = screen()) {
    s->setVisibleNextTap(false);
    s->closeGrowth(false);
  }
  mPick = mMakePick ? mMakePick() : nullptr;
  mPickSeenOpen = false;
  if (mMenuManager && mPick) mMenuManager->push(mPick);
}

bool BattleResult::IsEndMonsterSelect() {
  // No pick, as when the maker gave none, counts as answered so that the engine can go on.
  if (!mPick) return true;
  bool open = false;
  if (mMenuManager) {
    for (int32_t i = 0; i < mMenuManager->count(); ++i) {
      if (mMenuManager->menu(i) == mPick.get()) open = true;
    }
  }
  // A pick still queued in the manager has not been answered yet.
  if (open) mPickSeenOpen = true;
  if (open || !mPickSeenOpen) return false;
  mPick = nullptr;
  return true;
}

void BattleResult::DispBaseObjectOnly() {
  if (Screen* s = screen()) {
    s->setVisibleExpGold(false);
    s->setVisibleNextTap(false);
    s->closeGrowth(true);
  }
}

bool BattleResult::IsProceedNext() {
  Screen* s = screen();
  return s != nullptr && s->isTouch();
}
