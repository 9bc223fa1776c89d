#include "Corvane/Network/Menu/WiFi/Battle/HeaderAndBase.h"

#include "Corvane/Menu/Header.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

HeaderAndBase::HeaderAndBase() = default;
HeaderAndBase::~HeaderAndBase() = default;

void HeaderAndBase::setup() {
  setupCloseButton(hasCloseButton(), false);
  // Without a close button its empty place in the scene is not shown either.
  if (!hasCloseButton()) {
    if (tovix2d::Node* slot = Tovix2dEx::findChild(nodeTree(), "node_common_close")) slot->setVisible(false);
  }
  setupHeader();
  setupCallback();
}

void HeaderAndBase::setupHeader() {
  tovix2d::Node& holder = Tovix2dEx::child(nodeTree(), getHeaderNodeName());
  m_header = Corvane::Menu::Header::create();
  holder.addChild(m_header.get());
  Tovix2dEx::adjustPosition(*m_header);
  m_header->setTitleName(getHeaderTitle());
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
