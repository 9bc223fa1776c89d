/*
 * Loads the message scene, blanks its label and listens for a touch on the scene's root, so that a
 * caller can poll for the player's tap.
 */
#include "Corvane/Menu/Window/ScreenMessage.h"

#include "Corvane/Menu/Base.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {
class ScreenMessageNode final : public ScreenMessage {};
}  // namespace

tovix2d::RefPtr<ScreenMessage> ScreenMessage::create() {
  return Tovix2dEx::createNode<ScreenMessageNode, ScreenMessage>();
}

ScreenMessage::~ScreenMessage() {
  if (m_listener) m_listener->removeFromEventDispatcher();
}

void ScreenMessage::initializeCallback() {
  Menu::Base::setupRootNode(nodeTree(), true);
  m_listener = Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(nodeTree(), "node_root"), 0);
  Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_message").setString("");
}

// Before initializeCallback has made the listener there is nothing to ask, and the answer is
// false.
bool ScreenMessage::isTapped() const { return m_listener && m_listener->hasEnded(); }

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
