#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

class PageControl;

// A page of the equipment window's status area, built from its scene file; the page control
// shows the pager of its own, so a page hides its copy.
class PageBase : public Tovix2dEx::CreatorHelper {
public:
  explicit PageBase(PageControl& control) : m_control(&control) {}
  void initializeCallback() override;
  PageControl& pageControl() const { return *m_control; }

private:
  PageControl* m_control;
};

// The monster's six parameters with its worn piece beside the same with a previewed piece,
// each difference in colour with an arrow.
class MonsterStatus : public PageBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/equip/kz_win_status_01.ccreator";
  static tovix2d::RefPtr<MonsterStatus> create(PageControl& control);

  // A missing monster raises the run-time error.
  virtual void setWeaponInfo(unsigned int monsterUid) = 0;
  virtual void setPreviewEquip(uint32_t pieceUid) = 0;

protected:
  using PageBase::PageBase;
};

// The basic and added effects and the grade stars of one piece.
class MonsterEffect : public PageBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/equip/kz_win_status_02.ccreator";
  static tovix2d::RefPtr<MonsterEffect> create(PageControl& control);

  // Piece uid 0, or one without a record: no piece. A missing monster raises the run-time error.
  virtual void setEffectInfo(unsigned int monsterUid, unsigned int pieceUid) = 0;

protected:
  using PageBase::PageBase;
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
