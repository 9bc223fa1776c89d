/*
 * Wraps an engine page view, with most of the work done in update, which the scheduler calls about
 * sixty times a second. In loop mode a copied page at each end makes view indices one higher than
 * the callers' indices. The jump and scroll methods only move the view; update then wraps the
 * loop, finds the centred page, plays the sound, calls the indicator callback and hides pages out
 * of sight. m_ready is false from a jump until the next update ends, which keeps that page change
 * silent.
 */
#include "Corvane/Menu/PageViewHelper.h"

#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"
#include "tovix2d/ui/Layout.h"

namespace Corvane {
namespace Menu {

namespace {
const char* const kUpdateKey = "PageViewHelper::update";
constexpr float kUpdateInterval = 1.0f / 60.0f;
}  // namespace

PageViewHelper* PageViewHelper::create(tovix2d::Node* parent, bool loop, bool soundOnScrollOnly) {
  return tovix2d::createAutoreleased<PageViewHelper>(parent, loop, soundOnScrollOnly);
}

PageViewHelper::~PageViewHelper() {
  // The scheduled lambda holds a bare this, so it must be gone before the object is.
  tovix2d::Director::getInstance()->getScheduler()->unschedule(kUpdateKey, this);
}

bool PageViewHelper::init(tovix2d::Node* parent, bool loop, bool soundOnScrollOnly) {
  if (parent == nullptr) return false;
  m_loop = loop;
  m_soundOnScrollOnly = soundOnScrollOnly;
  m_pageView = tovix2d::ui::PageView::create();
  if (m_pageView == nullptr) return false;
  m_pageView->setContentSize(parent->getContentSize());
  m_pageView->setTouchEnabled(true);
  parent->addChild(m_pageView.get());
  tovix2d::Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this,
                                                             kUpdateInterval, false, kUpdateKey);
  return true;
}

void PageViewHelper::insertPage(tovix2d::Node& node, std::ptrdiff_t index) {
  const tovix2d::Size size = node.getContentSize();
  // The page fills its layout, whether its anchor is its corner or its centre.
  Tovix2dEx::setCentrePosition(node, tovix2d::Vec2(size.width / 2, size.height / 2));
  // The page view takes widgets, so a plain node gets a layout of its own size around it.
  tovix2d::ui::Layout* layout = tovix2d::ui::Layout::create();
  layout->setContentSize(size);
  layout->addChild(&node);
  m_pageView->insertPage(layout, index);
}

void PageViewHelper::addPage(const std::vector<tovix2d::Node*>& nodes) {
  // A loop needs a first and a last page to copy.
  if (m_loop && nodes.empty()) return;
  for (tovix2d::Node* node : nodes) {
    if (node == nullptr) continue;
    // In loop mode the copy of the last page sits in front of the real ones.
    insertPage(*node, m_pageCount + (m_loop && m_pageCount > 0 ? 1 : 0));
    ++m_pageCount;
  }
  if (m_loop) {
    // A node can have only one parent, so the ends are clones: pages A, B, C become C, A, B, C, A.
    // m_pageCount leaves the two clones out.
    tovix2d::RefPtr<tovix2d::Node> first = Ui::Utils::cloneNode(*nodes.front(), true);
    tovix2d::RefPtr<tovix2d::Node> last = Ui::Utils::cloneNode(*nodes.back(), true);
    insertPage(*first, static_cast<std::ptrdiff_t>(m_pageView->getItems().size()));
    insertPage(*last, 0);
  }
  m_pageView->setCurrentPageIndex(m_loop ? 1 : 0);
  m_ready = false;
}

void PageViewHelper::setCurrentPageIndex(int32_t index) {
  m_pageView->setCurrentPageIndex(index + (m_loop ? 1 : 0));
  m_ready = false;
}

void PageViewHelper::scrollToPage(int32_t index) {
  m_pageView->scrollToPage(index + (m_loop ? 1 : 0));
  if (m_soundOnScrollOnly) m_scrollSoundPending = true;
}

void PageViewHelper::scrollBy(int32_t step) {
  const std::ptrdiff_t centre = m_pageView->getIndex(m_pageView->getCenterItemInCurrentView());
  if (!m_loop) {
    // With 3 pages and index 2 centred, a step of 1 stops here. Going on would switch touch off,
    // and update switches it on again only when the centred page changes.
    if (step > 0 && centre >= m_pageCount - 1) return;
    if (step < 0 && centre < 1) return;
  }
  m_pageView->setTouchEnabled(false);
  m_pageView->scrollToPage(centre + step);
  if (m_soundOnScrollOnly) m_scrollSoundPending = true;
}

void PageViewHelper::scrollNextPage() { scrollBy(1); }
void PageViewHelper::scrollPrevPage() { scrollBy(-1); }

// Until update has found a centred page this gives -1, or -2 in loop mode.
int32_t PageViewHelper::getIndex() const { return m_currentIndex - (m_loop ? 1 : 0); }

void PageViewHelper::removeAllPages() {
  m_pageView->removeAllPages();
  m_pageCount = 0;
  m_currentIndex = -1;
  // Makes update report the next pages even if the same index is centred again.
  m_lastIndex = -1;
}

void PageViewHelper::enable(bool enable) {
  m_pageView->setTouchEnabled(enable);
  m_pageView->setEnabled(enable);
  // Remembered so that update does not turn touch back on in a disabled view.
  m_enabled = enable;
}

void PageViewHelper::setVisible(bool visible) { m_pageView->setVisible(visible); }

void PageViewHelper::update(float) {
  if (m_pageCount < 1) return;
  tovix2d::ui::Layout* inner = m_pageView->getInnerContainer();
  if (m_loop) {
    const float w = inner->getContentSize().width;
    // Pages are taken as equally wide. Three pages of 100 give w = 500, p = 100 and span = 300: at
    // x = 0 the copy of the last page shows and x becomes -300, the real last page; at -400, the
    // copy of the first, it becomes -100.
    const float p = w / static_cast<float>(m_pageCount + 2);
    const float span = w - 2 * p;
    tovix2d::Vec2 pos = inner->getPosition();
    if (pos.x > -p / 2) {
      pos.x -= span;
    } else if (pos.x < -(span + p / 2)) {
      pos.x += span;
    }
    inner->setPosition(pos);
  }

  m_currentIndex = static_cast<int32_t>(m_pageView->getIndex(m_pageView->getCenterItemInCurrentView()));
  if (m_currentIndex != m_lastIndex) {
    m_lastIndex = m_currentIndex;
    if (m_ready) {
      if (!m_soundOnScrollOnly) {
        Se::playPageFeed();
      } else if (m_scrollSoundPending) {
        // Cleared at the first page change, so a scroll across several pages sounds once.
        m_scrollSoundPending = false;
        Se::playPageFeed();
      }
    }
    if (m_indicatorCallback) {
      Ui::TouchCallBackInfo info;
      info.kind = 3;
      info.index = getIndex();
      m_indicatorCallback(&info);
    }
    if (m_enabled) m_pageView->setTouchEnabled(true);
  }

  const tovix2d::Rect view = m_pageView->getBoundingBox();
  const float shift = inner->getPosition().x;
  for (tovix2d::ui::Widget* page : m_pageView->getItems()) {
    const tovix2d::Size size = page->getContentSize();
    const tovix2d::Vec2 anchor = page->getAnchorPoint();
    const tovix2d::Vec2 pos = page->getPosition();
    // Page positions are relative to the inner container, so its x offset is added: a left edge at
    // 200 with the container at -200 lands at 0.
    const tovix2d::Rect rect(pos.x - anchor.x * size.width + shift, pos.y - anchor.y * size.height, size.width,
                             size.height);
    page->setVisible(rect.intersectsRect(view));
  }
  m_ready = true;
}

}  // namespace Menu
}  // namespace Corvane
