#pragma once

#include <string>

#include "GameData/KeyRecords.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

class PageControl;

// One page of a key's detail window; it reads the control's key each time it is set up.
class PageBase : public Tovix2dEx::CreatorHelper {
public:
  virtual void setupInfo() = 0;

protected:
  explicit PageBase(PageControl& control) : m_control(&control) {}
  // Hides the page's own pager: the control carries the one pager.
  void initializeCallback() override;
  PageControl& control() const { return *m_control; }

private:
  PageControl* m_control;
};

// Rest time or prices, search rate or stage, the explanation and the world's picture.
class BasicInformation : public PageBase {
public:
  static tovix2d::RefPtr<BasicInformation> create(PageControl& control, bool showRestorePrice, bool showSellPrice,
                                                  bool showCreatePrice, bool ignoreFieldKey);
  // 0 none, 1 the play time of the key world in use, 2 the time left of its free mode.
  virtual int getFieldKeyDisplayMode() const = 0;

protected:
  using PageBase::PageBase;
};

// Sixteen rows of the control's monster kinds.
class MonsterList : public PageBase {
public:
  static tovix2d::RefPtr<MonsterList> create(PageControl& control, unsigned pageIndex, unsigned pageCount);
  static unsigned getMonsterNameListMax();

protected:
  using PageBase::PageBase;
};

// A post-game key's validity, a custom key's origin.
class Delivery : public PageBase {
public:
  static tovix2d::RefPtr<Delivery> create(PageControl& control);

protected:
  using PageBase::PageBase;
};

// The picture name (".png" included) of a key's world that the first page shows; empty where
// no rule gives one. areaDataId is the custom or post-game calculator's area; usedMapId the
// post-game world's map, -1 while no key world is in use.
std::string keyPictureName(const KEY_INFO* info, int areaDataId, int usedMapId);

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
