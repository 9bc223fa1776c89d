#include "Corvane/Common/Menu/ViewPlayer/Base.h"

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {

Base::~Base() {
  if (m_listener) m_listener->removeFromEventDispatcher();
}

void Base::setup(tovix2d::Node& area, const std::string& environment) {
  m_environment = environment;
  m_area = &area;
  setContentSize(area.getContentSize());
  if (m_listener) m_listener->removeFromEventDispatcher();
  m_listener = Tovix2dEx::EventListenerTouchOneByOne::create(area, 0);
  m_listener->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
}

void Base::changeCharacter(unsigned char avatar, unsigned char outfit) {
  m_avatar = avatar;
  m_outfit = outfit;
}

void Base::changeCharacterAnimaiton(int32_t kind) { m_animations.push_back(kind); }

bool Base::takeTap() {
  const bool tapped = m_tapped;
  m_tapped = false;
  return tapped;
}

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
