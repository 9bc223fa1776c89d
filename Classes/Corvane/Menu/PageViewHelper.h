#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Corvane/Ui/TouchCallBackInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/PageView.h"

namespace Corvane {
namespace Menu {

// Lays nodes out as the pages of an engine page view, optionally as an endless loop (a copy
// of the last page before the first and of the first after the last), reports the page in
// view, plays the page sound and hides the pages out of view. Indices given and reported
// are those of the real pages.
class PageViewHelper : public tovix2d::Ref {
public:
  using IndicatorCallback = std::function<void(Ui::TouchCallBackInfo*)>;

  // Autoreleased; the page view already fills the parent.
  static PageViewHelper* create(tovix2d::Node* parent, bool loop, bool soundOnScrollOnly);
  ~PageViewHelper() override;

  bool init(tovix2d::Node* parent, bool loop, bool soundOnScrollOnly);
  void addPage(const std::vector<tovix2d::Node*>& nodes);
  void setCurrentPageIndex(int32_t index);
  void scrollToPage(int32_t index);
  void scrollNextPage();
  void scrollPrevPage();
  // In loop mode -1 and the page count stand for the two copies.
  int32_t getIndex() const;
  void removeAllPages();
  void setIndicatorCallback(IndicatorCallback f) { m_indicatorCallback = std::move(f); }
  void enable(bool enable);
  void setVisible(bool visible);

  void update(float dt);

  tovix2d::ui::PageView* getPageView() const { return m_pageView.get(); }
  int32_t getPageCount() const { return m_pageCount; }

private:
  void insertPage(tovix2d::Node& node, std::ptrdiff_t index);
  void scrollBy(int32_t step);

  bool m_enabled = true;
  bool m_loop = false;
  bool m_ready = false;
  bool m_soundOnScrollOnly = false;
  bool m_scrollSoundPending = false;
  int32_t m_pageCount = 0;
  int32_t m_currentIndex = -1;
  int32_t m_lastIndex = -1;
  tovix2d::RefPtr<tovix2d::ui::PageView> m_pageView;
  IndicatorCallback m_indicatorCallback;
};

}  // namespace Menu
}  // namespace Corvane
