/*
 * Builds the empty menu, the backdrop and a window whose setup adds the optional close button,
 * then the content, then the subclass hook.
 */
#include "Corvane/Menu/Blank.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {

tovix2d::RefPtr<Blank> Blank::create() { return Tovix2dEx::createNode<Blank>(); }

tovix2d::RefPtr<Background> Background::create() { return Tovix2dEx::createNode<Background>(); }

namespace Window {

void WithCreatorHelper::setup() {
  if (hasCloseButton()) setupCloseButton(true, true);
  if (m_content) {
    // Attached before setupCallback, so the hook finds the content already in the tree.
    if (tovix2d::Node* root = getRootNode()) root->addChild(m_content.get());
  }
  setupCallback();
}

void WithCreatorHelper::enable(bool enable) {
  WindowBase::enable(enable);
  enableCallback(enable);
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
