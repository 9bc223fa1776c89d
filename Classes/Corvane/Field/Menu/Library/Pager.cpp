/*
 * Turns touches into page steps and a back action for the detail pages. setup wires the swipe and
 * the tap area around the window, while setType shows one frame and wires its two arrows. Arrows
 * and swipe both end in scrollPrevPage or scrollNextPage, which do nothing until a derived page
 * overrides them. The listeners are members so that enable can block them together and the
 * destructor can detach them; the arrows' stay null until setType picks a frame.
 */
#include "Corvane/Field/Menu/Library/Pager.h"

#include <cmath>
#include <stdexcept>

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Touch/InvalidateTouchBehindNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace {

// Indexed by eLibraryPager. PagerNone has no frame, hence the null entry that setType has to skip.
constexpr const char* kFrameNodes[] = {nullptr, "node_win_monster", "node_win_skill", "node_win_characteristic_sp",
                                       "node_win_door"};
// The flag's limit lies just under the step's: a drag of 49.5 points sets m_swiping but turns no
// page on release.
constexpr float kSwipingX = 49.0f;
constexpr float kSwipeX = 50.0f;
constexpr int kAllBits = -1;

void block(Tovix2dEx::EventListenerTouchOneByOne* listener, bool on) {
  if (listener != nullptr) listener->setDisable(!on, kAllBits);
}

}  // namespace

tovix2d::RefPtr<Pager> Pager::create() {
  struct Plain final : Pager {};
  return Tovix2dEx::createNode<Plain, Pager>();
}

Pager::~Pager() {
  // The callbacks capture this, so the listeners leave the dispatcher before the pager is gone.
  for (Tovix2dEx::EventListenerTouchOneByOne* l : {m_left.get(), m_right.get(), m_outside.get(), m_swipe.get()}) {
    if (l != nullptr) l->removeFromEventDispatcher();
  }
}

Pager::InitializationParameter Pager::initializationParameter() {
  return "2D/scene/library/kz_menu_pager.ccreator";
}

void Pager::setup() {
  setupCloseButton(true, hasCloseButton());
  if (hasBackButton()) addBackButton();

  m_swipe = Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(*this, "node_win"), 0);
  m_swipe->setUnique(false);
  m_swipe->setCallbackMoved([this](tovix2d::Touch* touch, tovix2d::Node*) {
    // The flag is only ever raised here: dragging back under the limit keeps it set until the
    // touch ends or is cancelled.
    if (touch != nullptr && std::fabs(touch->getLocation().x - touch->getStartLocation().x) > kSwipingX) m_swiping = true;
  });
  m_swipe->setCallbackEnded([this](tovix2d::Touch* touch, tovix2d::Node*) {
    const float dx = touch != nullptr ? touch->getLocation().x - touch->getStartLocation().x : 0.0f;
    if (std::fabs(dx) > kSwipeX) {
      // Dragging to the right brings in the previous page, dragging to the left the next one.
      if (dx > 0) {
        scrollPrevPage();
      } else {
        scrollNextPage();
      }
      Corvane::Menu::Se::playPageFeed();
    }
    m_swiping = false;
  });
  m_swipe->setCallbackCanceled([this](tovix2d::Touch*, tovix2d::Node*) { m_swiping = false; });

  // Runs before the window's size and position are read below, so a derived page can create its
  // window in this hook.
  setupCallback();

  tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
  tovix2d::Node* outside = tovix2d::Node::create();
  outside->setContentSize(tovix2d::Director::getInstance()->getWinSize());
  outside->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  root.addChild(outside, -1);
  tovix2d::Node* window = tovix2d::Node::create();
  window->setPosition(tovix2d::Vec2(0, 0));
  window->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  window->setContentSize(getChildNodeSize());
  tovix2d::RefPtr<Tovix2dEx::InvalidateTouchBehindNode> blocker = Tovix2dEx::InvalidateTouchBehindNode::create(*window);
  blocker->setPosition(getChildNodePosition());
  root.addChild(blocker.get(), -1);
  m_outside = Corvane::Menu::Button::Utility::createAndAddEventListener(*outside, [this](tovix2d::Node&) {
    if (isEnable()) setBackProc();
  });
}

void Pager::setType(eLibraryPager kind) {
  // The kind is used as an array index below, so the range check has to come first.
  if (kind < PagerNone || kind > PagerDoor) throw std::out_of_range("pager kind");
  for (const char* name : kFrameNodes) {
    if (name != nullptr) Tovix2dEx::child(*this, name).setVisible(false);
  }
  const char* name = kFrameNodes[kind];
  if (name == nullptr) return;
  tovix2d::Node& frame = Tovix2dEx::child(*this, name);
  frame.setVisible(true);
  m_left = makeArrow(frame, "spr_btn_pager_l", false);
  m_right = makeArrow(frame, "spr_btn_pager_r", true);
}

Tovix2dEx::EventListenerTouchOneByOne* Pager::makeArrow(tovix2d::Node& frame, const char* name, bool next) {
  tovix2d::Node& button = Tovix2dEx::child(frame, name);
  Tovix2dEx::EventListenerTouchOneByOne* listener =
      Corvane::Menu::Button::Utility::createAndAddEventListener(button, [this, next](tovix2d::Node&) {
        if (next) {
          scrollNextPage();
        } else {
          scrollPrevPage();
        }
        Corvane::Menu::Se::playPageFeed();
      });
  listener->setUnique(false);
  Tovix2dEx::InvalidateTouchBehindNode::create(button);
  return listener;
}

void Pager::enable(bool on) {
  Corvane::Menu::WindowBase::enable(on);
  for (Tovix2dEx::EventListenerTouchOneByOne* l : {m_left.get(), m_right.get(), m_outside.get(), m_swipe.get()}) {
    block(l, on);
  }
}

void Pager::enableSwipe(bool on) { block(m_swipe.get(), on); }

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
