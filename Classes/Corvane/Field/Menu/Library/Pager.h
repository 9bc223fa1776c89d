#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"

namespace Tovix2dEx {
class EventListenerTouchOneByOne;
}

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

// The frame around a detail page; each names its node in the pager's scene.
enum eLibraryPager : int32_t { PagerNone = 0, PagerMonster = 1, PagerSkill = 2, PagerCharacteristicSp = 3, PagerDoor = 4 };

// The base of the encyclopedia's detail pages: arrows and a horizontal swipe step to the previous
// or next entry, and a tap outside the page's window goes back. The derived page says what a step
// does and how large its window is.
class Pager : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Pager> create();
  ~Pager() override;

  InitializationParameter initializationParameter() override;
  void setup() override;
  void returnSetup() override { enable(true); }
  void enable(bool on) override;

  virtual void setupCallback() {}
  virtual void scrollPrevPage() {}
  virtual void scrollNextPage() {}
  // Kinds outside 0 to 4 raise std::out_of_range.
  virtual void setType(eLibraryPager kind);
  virtual bool hasCloseButton() const { return false; }
  virtual bool hasBackButton() const { return false; }
  virtual void enableSwipe(bool on);
  // The page's window: taps inside it never count as taps outside.
  virtual tovix2d::Size getChildNodeSize() { return tovix2d::Size(0, 0); }
  virtual tovix2d::Vec2 getChildNodePosition() { return tovix2d::Vec2(0, 0); }

  // A horizontal drag of more than 49 points is under way.
  bool isSwiping() const { return m_swiping; }
  Tovix2dEx::EventListenerTouchOneByOne* leftListener() const { return m_left.get(); }
  Tovix2dEx::EventListenerTouchOneByOne* rightListener() const { return m_right.get(); }
  Tovix2dEx::EventListenerTouchOneByOne* outsideListener() const { return m_outside.get(); }
  Tovix2dEx::EventListenerTouchOneByOne* swipeListener() const { return m_swipe.get(); }

protected:
  Pager() = default;

private:
  Tovix2dEx::EventListenerTouchOneByOne* makeArrow(tovix2d::Node& frame, const char* name, bool next);

  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_left;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_right;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_outside;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_swipe;
  bool m_swiping = false;
};

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
