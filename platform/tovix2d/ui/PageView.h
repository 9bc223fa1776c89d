#pragma once

#include <functional>
#include <string>

#include "tovix2d/ui/ListView.h"

namespace tovix2d {
namespace ui {

// A list of pages, each resized to the view, that snaps to the page nearest the middle
// when released; a flick faster than kInertiaThreshold turns to the next page in its
// direction. The current page is the one nearest the middle of the view. An index
// indicator is kept as state (enabled, place, spacing, colours, picture).
class PageView : public ListView {
public:
  enum class EventType { TURNING };
  using PageViewCallback = std::function<void(Ref*, EventType)>;
  // Points per second along the paging direction.
  static constexpr float kInertiaThreshold = 500.0f;

  static PageView* create();
  bool init() override;

  void addPage(Widget* page) { pushBackCustomItem(page); }
  void insertPage(Widget* page, std::ptrdiff_t index) { insertCustomItem(page, index); }
  void removePage(Widget* page) { removeItem(getIndex(page)); }
  void removePageAtIndex(std::ptrdiff_t index) { removeItem(index); }
  void removeAllPages() { removeAllItems(); }

  // Jumps there at once.
  void setCurrentPageIndex(std::ptrdiff_t index);
  std::ptrdiff_t getCurrentPageIndex() const { return m_currentPageIndex; }
  void scrollToPage(std::ptrdiff_t index);
  void scrollToPage(std::ptrdiff_t index, float timeInSec);

  void setIndicatorEnabled(bool enabled) { m_indicatorEnabled = enabled; }
  bool getIndicatorEnabled() const { return m_indicatorEnabled; }
  void setIndicatorPositionAsAnchorPoint(const Vec2& anchor) { m_indicatorAnchor = anchor; }
  const Vec2& getIndicatorPositionAsAnchorPoint() const { return m_indicatorAnchor; }
  void setIndicatorPosition(const Vec2& position);
  Vec2 getIndicatorPosition() const;
  void setIndicatorSpaceBetweenIndexNodes(float space) { m_indicatorSpace = space; }
  float getIndicatorSpaceBetweenIndexNodes() const { return m_indicatorSpace; }
  void setIndicatorSelectedIndexColor(const Color3B& color) { m_indicatorSelectedColor = color; }
  const Color3B& getIndicatorSelectedIndexColor() const { return m_indicatorSelectedColor; }
  void setIndicatorIndexNodesColor(const Color3B& color) { m_indicatorColor = color; }
  const Color3B& getIndicatorIndexNodesColor() const { return m_indicatorColor; }
  void setIndicatorIndexNodesScale(float scale) { m_indicatorScale = scale; }
  float getIndicatorIndexNodesScale() const { return m_indicatorScale; }
  void setIndicatorIndexNodesTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const std::string& getIndicatorIndexNodesTexture() const { return m_indicatorTexture; }
  TextureResType getIndicatorIndexNodesTextureType() const { return m_indicatorTextureType; }

  using ListView::addEventListener;
  void addEventListener(const PageViewCallback& callback) { m_pageViewCallback = callback; }

protected:
  // Pages take the view's size before the list places them.
  void remedyLayoutParameter(Widget* item) override;
  void handleReleaseLogic(Touch* touch) override;
  void onAutoScrollEnded() override;
  void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) override;
  void pageTurningEvent();

  std::ptrdiff_t m_currentPageIndex = -1;
  std::ptrdiff_t m_reportedPageIndex = -1;
  bool m_indicatorEnabled = false;
  Vec2 m_indicatorAnchor{0.5f, 0.1f};
  float m_indicatorSpace = 23.0f;
  Color3B m_indicatorSelectedColor = Color3B(100, 100, 255);
  Color3B m_indicatorColor = Color3B::WHITE;
  float m_indicatorScale = 1.0f;
  std::string m_indicatorTexture;
  TextureResType m_indicatorTextureType = TextureResType::LOCAL;
  PageViewCallback m_pageViewCallback;
};

}  // namespace ui
}  // namespace tovix2d
