#pragma once

#include <cstdint>
#include <vector>

#include "GameData/KeyRecords.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class PageViewHelper;
}
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

// A key's detail window in a screen's detail frame: a first page with its rest time or price,
// progress and explanation, its world's monsters on pages of sixteen, and for custom and
// post-game keys the key's origin or validity. The caller adds it to the frame.
class PageControl : public Tovix2dEx::CreatorHelper {
public:
  // Paged: arrows and swipes; Single: one fixed page, hidden until shown.
  enum eCreateType : int32_t { Paged = 0, Single = 1 };

  static tovix2d::RefPtr<PageControl> create(tovix2d::Node& parent, eCreateType type, bool showRestorePrice,
                                             bool showSellPrice, bool showCreatePrice);

  // Makes every page afresh for the key; ignoreFieldKey shows it as if no key world were in use.
  virtual void setupKeyInfo(const KEY_INFO* info, bool ignoreFieldKey) = 0;
  virtual const KEY_INFO* getKeyInfo() const = 0;
  // Sorted by family, then library number; -1 is the row "no monsters known".
  virtual const std::vector<int16_t>& getMonsterKindList() const = 0;
  virtual eCreateType getCreateType() const = 0;
  virtual Corvane::Menu::PageViewHelper* getPageView() const = 0;
  // The pages in page order.
  virtual std::vector<tovix2d::Node*> getPages() const = 0;

protected:
  PageControl() = default;
};

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
