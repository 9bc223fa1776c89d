#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

class MonsterStatus;
class MonsterEffect;

// The status area of the equipment window: the monster's parameters with the worn and the
// previewed piece, and the effects of one piece, as two pages of a page view on the parent.
class PageControl : public Tovix2dEx::CreatorHelper {
public:
  static constexpr uint32_t kNoPreview = 0xFFFFFFFFu;

  static tovix2d::RefPtr<PageControl> create(tovix2d::Node& parent);

  virtual void setWeaponInfo(unsigned int monsterUid) = 0;
  virtual void setEffectInfo(unsigned int monsterUid, unsigned int pieceUid) = 0;
  virtual void refreshPages() = 0;
  // kNoPreview: the worn piece is shown as the preview.
  virtual void setPreviewEquip(uint32_t pieceUid) = 0;

  virtual MonsterStatus* getStatusPage() const = 0;
  virtual MonsterEffect* getEffectPage() const = 0;

protected:
  PageControl() = default;
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
