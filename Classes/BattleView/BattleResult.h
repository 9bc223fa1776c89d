#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tovix2d/base/RefPtr.h"

class BattleMenuPort;
namespace tovix2d {
class Node;
}
namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {
class Screen;
}
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane

// The result of a won battle as the engine's result phase drives it: pushes the result screen
// on the battle HUD's menu manager, counts experience and gold up frame by frame and keeps the
// flags the engine polls. Requests (mReq...) are carried out by the next Update, which runs
// after the engine's step in the same frame.
class BattleResult {
public:
  // The result screen and the skill point pick live in the menus above the battle; the game
  // hands in their makers. A maker that is empty or answers none pushes nothing.
  using MenuMaker = std::function<tovix2d::RefPtr<tovix2d::Node>()>;

  // The HUD's menus outlive the result; none pushes nothing.
  BattleResult(BattleMenuPort* menus, MenuMaker makeScreen, MenuMaker makePick);
  virtual ~BattleResult();
  BattleResult(const BattleResult&) = delete;
  BattleResult& operator=(const BattleResult&) = delete;

  void Init();
  void Update();

  void DispBonus();
  void DispEndBonus();
  void SkipExpBar();
  void LevelUpMe();

  void RegistTotalExpGold(int exp, int gold);
  void UpperExpUpdate();
  void SkipExpGold();
  void SetExpGoldSkip() { mReqExpGoldSkip = true; }
  bool IsExpGoldEnd() const { return mIsExpGoldEnd; }
  bool IsUpperResultEnd() const { return !mIsCountUp; }

  void SetBonus(int exp, int gold, bool fineBonus, bool comboBonus);
  void SetBonusCountUp();
  void BonusNext() { mIsBonusPending = false; }
  bool IsBonusAnimFinished();
  void SetIsEndBonus() { mIsEndBonus = true; }
  void DispBonusEnd() { mReqDispBonusEnd = true; }
  void closeBonus();

  void SetGetItem(uint16_t item) { mGetItems.push_back(item); }
  void DispGetItemMessage();
  void CloseWindow();
  void GetItemNext();

  void UnderStart() { mIsUnderStart = true; }
  bool IsLowerExpUpAnim() const { return mIsLowerExpUpAnim; }
  bool IsExpEnd() const { return mIsExpEnd; }
  void SetExpSkip() { mReqExpSkip = true; }
  void SetStandbyLevelUp() { mReqStandbyLevelUp = true; }
  void RequestNext() { mReqNext = true; }
  bool IsGetSkillPoint() const { return mIsGetSkillPoint; }
  void SetSkillPoint();
  void DispMonsterSelect();
  bool IsEndMonsterSelect();
  void DispBaseObjectOnly();

  bool IsProceedNext();

  // Read-only views for the host's state digest and tests.
  int ExpShown() const { return mExpShown; }
  int GoldShown() const { return mGoldShown; }
  int ExpTotal() const { return mExpTotal; }
  int GoldTotal() const { return mGoldTotal; }
  bool IsInit() const { return mIsInit; }
  bool HasScreen() const { return mResultMain != nullptr; }
  const std::vector<uint16_t>& GetItems() const { return mGetItems; }

private:
  // The screen, looked up again while the push is still queued; null until it opens.
  Corvane::Battle::Menu::Result::Screen* screen();
  void endCountUp();

  int32_t mExpTotal = 0;
  int32_t mExpStep = 0;
  int32_t mExpShown = 0;
  int32_t mGoldTotal = 0;
  int32_t mGoldStep = 0;
  int32_t mGoldShown = 0;
  BattleMenuPort* mMenuManager;
  Corvane::Battle::Menu::Result::Screen* mResultMain = nullptr;
  tovix2d::RefPtr<tovix2d::Node> mScreenMenu;
  int32_t mWaitCount = 0;
  bool mIsInit = false;
  bool mIsCountUp = false;
  bool mIsUnderStart = false;
  bool mIsLevelUpMe = false;
  bool mIsLowerExpUpAnim = false;
  bool mReqExpSkip = false;
  bool mReqStandbyLevelUp = false;
  bool mIsExpEnd = false;
  bool mReqNext = false;
  bool mReqGetItemNext = false;
  bool mReqExpGoldSkip = false;
  bool mIsExpGoldEnd = false;
  bool mIsGetSkillPoint = false;
  bool mIsBonusPending = false;
  bool mIsEndBonus = false;
  bool mReqDispBonusEnd = false;
  bool mIsBonus = false;
  int32_t mBonusKind = 0;
  std::vector<uint16_t> mGetItems;

  MenuMaker mMakeScreen;
  MenuMaker mMakePick;
  // The pushed pick; it counts as open until it has opened and left again.
  tovix2d::RefPtr<tovix2d::Node> mPick;
  bool mPickSeenOpen = false;
};
