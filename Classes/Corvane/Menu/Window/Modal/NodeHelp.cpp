/*
 * Sets up three ready-made boxes on the shared modal scene: each picks its body as the top node
 * once the base has found the nodes, and its texts go to labels under that node. The help box also
 * ties a looping save icon to its mode, and the standard box has a close button.
 */
#include "Corvane/Menu/Window/Modal/NodeHelp.h"

#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace Modal {
namespace {

constexpr const char* kSaveClip = "w_icon_save_vub";

class NodeHelpImpl final : public NodeHelp {};
class NodeHelpSImpl final : public NodeHelpS {};
class NodeModalStdImpl final : public NodeModalStd {};

// Passes a null parent through as null, so the save icon may be absent and setMode then just
// records the mode.
tovix2d::Node* directChild(tovix2d::Node* parent, const std::string& name) {
  return parent == nullptr ? nullptr : parent->getChildByName(name);
}

}  // namespace

tovix2d::RefPtr<NodeHelp> NodeHelp::create() { return Tovix2dEx::createNode<NodeHelpImpl, NodeHelp>(); }

void NodeHelp::initializeCallback() {
  Base::initializeCallback();
  initNode(WinModalHelp);
  // The icon is looked up under the top node, which initNode has to set first.
  m_saveIcon = directChild(getTopNode(), "node_icon_save_vub");
  if (m_saveIcon != nullptr) m_saveIcon->setVisible(false);
}

void NodeHelp::setMode(eMode mode) {
  Base::setMode(mode);
  if (m_saveIcon == nullptr) return;
  // Mode 2 shows the icon and loops its clip; another value, such as 0, hides it and stops the
  // clip.
  m_saveIcon->setVisible(mode == 2);
  if (animationManager() == nullptr) return;
  if (mode == 2) {
    animationManager()->playAnimationClip(m_saveIcon, kSaveClip, creator::AnimationClip::WrapMode::Loop);
  } else {
    animationManager()->stopAnimationClip(m_saveIcon, kSaveClip);
  }
}

void NodeHelp::setText(const std::string& text) { setMessage("lab_text", text); }

tovix2d::RefPtr<NodeHelpS> NodeHelpS::create() { return Tovix2dEx::createNode<NodeHelpSImpl, NodeHelpS>(); }

void NodeHelpS::initializeCallback() {
  Base::initializeCallback();
  // Inside this class the bare name NodeHelpS means the class itself, so the enumerator has to be
  // qualified. NodeModalStd below needs the same.
  initNode(NodeHelpS::eNode::NodeHelpS);
}

void NodeHelpS::setText(const std::string& text) { setMessage("lab_text", text); }

tovix2d::RefPtr<NodeModalStd> NodeModalStd::create() {
  return Tovix2dEx::createNode<NodeModalStdImpl, NodeModalStd>();
}

void NodeModalStd::initializeCallback() {
  ButtonBase::initializeCallback();
  initNode(NodeModalStd::eNode::NodeModalStd);
  // Hides the other four buttons; a tap on the close button sets the status to 4.
  initBtnNode({BtnModalClose});
}

void NodeModalStd::setText(const std::string& text) { setMessage("lab_text", text); }
void NodeModalStd::setHeader(const std::string& text) { setMessage("lab_header", text); }

}  // namespace Modal
}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
