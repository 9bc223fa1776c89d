/*
 * Wraps the monster status page as window content and turns a touch on the empty area into a
 * result of update. The constructor creates the page, setupCallback puts a touch catcher behind
 * it, and the listener sets m_touched, which update reads on its next call. The flag is never
 * cleared here, so the window keeps reporting the touch once it has happened.
 */
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"

#include <utility>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Menu {
namespace Window {

tovix2d::RefPtr<TitleAndMonsterStatus> TitleAndMonsterStatus::create(Menu::TitleAndMonsterStatus::eStatusType type) {
  return Tovix2dEx::createNode<TitleAndMonsterStatus>(type);
}

TitleAndMonsterStatus::TitleAndMonsterStatus(Menu::TitleAndMonsterStatus::eStatusType type) {
  // setMonster casts m_content back to this exact page type without a check, so the content must
  // not be replaced by another kind of node.
  m_content = tovix2d::RefPtr<Tovix2dEx::CreatorHelper>(Menu::TitleAndMonsterStatus::create(type).get());
  m_keepLowerVisible = true;
  m_forceBackButton = true;
  m_ownTouchBlock = true;
  m_openEffect = 3;
  m_closeEffect = 3;
  m_menuId = 0;
  m_closeTargetId = 1;
  m_backTargetId = 0;
}

void TitleAndMonsterStatus::setupCallback() {
  // A full-window catcher behind the page takes the touches that no widget of the page took.
  tovix2d::Node* catcher = tovix2d::Node::create();
  catcher->setContentSize(tovix2d::Director::getInstance()->getWinSize());
  // The catcher keeps its default position, so it is centred on the content's origin: a 640 by
  // 1136 window is covered from -320 to 320 and from -568 to 568.
  catcher->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  m_content->addChild(catcher, -1);
  m_touchListener = Tovix2dEx::EventListenerTouchOneByOne::create(*catcher, 0);
  m_touchListener->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) {
    // The flag is set whether or not a callback is present, so the callback is an extra notice and
    // not needed for closing.
    m_touched = true;
    if (m_touchCallback) m_touchCallback();
  });
}

int32_t TitleAndMonsterStatus::update() {
  // The base update runs even after a touch; only its result is replaced by -200.
  const int32_t result = WindowBase::update();
  return m_touched ? -200 : result;
}

void TitleAndMonsterStatus::setMonster(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns) {
  static_cast<Menu::TitleAndMonsterStatus&>(*m_content).setMonster(info, btlmns);
}

void TitleAndMonsterStatus::setCallbackTouch(std::function<void()> callback) { m_touchCallback = std::move(callback); }

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
