/*
 * Runs the small modal boxes: it finds the five bodies of one scene, shows the one a box asks for
 * and records button taps. initializeCallback must come first, since it fills the node table from
 * which initNode picks the top node; messages and setVisible then act on that top node. ButtonBase
 * adds touch buttons whose taps end in setBtnStatus, and an owner reads the outcome with
 * getBtnStatus.
 */
#include "Corvane/Menu/Window/Modal/Base.h"

#include <utility>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace Modal {
namespace {

// Indexed by eNode, so the order must follow the enum.
constexpr std::array<const char*, Base::kNodeNum> kNodeNames = {
    "node_modal_std", "win_modal_help", "node_button_set", "node_help_s", "win_modal_index",
};

// Indexed by eBtn in the same way; BtnNone (-1) has no entry, and at() throws for it.
constexpr std::array<const char*, ButtonBase::kBtnNum> kBtnNames = {
    "node_btn_yes", "node_btn_no", "node_btn_decision", "node_btn_close", "btn_modal_close_01",
};

// The plain bodies have no parts of their own beyond the base.
class BaseImpl final : public Base {};
class ButtonBaseImpl final : public ButtonBase {};

}  // namespace

tovix2d::RefPtr<Base> Base::create() { return Tovix2dEx::createNode<BaseImpl, Base>(); }

void Base::initializeCallback() {
  Menu::Base::setupRootNode(nodeTree(), false);
  for (int i = 0; i < kNodeNum; ++i) m_nodes[static_cast<std::size_t>(i)] = Tovix2dEx::findChild(*this, kNodeNames[static_cast<std::size_t>(i)]);
}

void Base::setVisible(bool visible) {
  if (m_topNode != nullptr) m_topNode->setVisible(visible);
}

void Base::initNode(eNode node) {
  m_topNode = m_nodes.at(static_cast<std::size_t>(node));
  setOnlyVisibleNode(node);
}

// With node 2, node_button_set shows and bodies 0, 1, 3 and 4 are hidden.
void Base::setOnlyVisibleNode(eNode node) {
  for (int i = 0; i < kNodeNum; ++i) {
    tovix2d::Node& body = VOP_REF_OF_THROW(m_nodes[static_cast<std::size_t>(i)]);
    body.setVisible(i == node);
  }
}

void Base::setTopNode(const std::string& name) { m_topNode = Tovix2dEx::findChild(*this, name); }

void Base::setMessage(const std::string& labelName, const std::string& text) {
  Tovix2dEx::child<tovix2d::Label>(VOP_REF_OF_THROW(m_topNode), labelName).setString(text);
}

tovix2d::RefPtr<ButtonBase> ButtonBase::create() { return Tovix2dEx::createNode<ButtonBaseImpl, ButtonBase>(); }

ButtonBase::~ButtonBase() {
  m_buttonNodes.clear();
  for (auto& button : m_buttons) button.reset();
}

void ButtonBase::setMode(eMode mode) {
  Base::setMode(mode);
  setBtnStatus(BtnNone);
}

// After a reset the status is -1, so a tap on Yes stores 0; a tap on No that follows finds 0 and
// is ignored until BtnNone comes in.
void ButtonBase::setBtnStatus(eBtn button) {
  if (button == BtnNone || m_btnStatus == BtnNone) m_btnStatus = button;
}

void ButtonBase::initBtnNode(const std::vector<eBtn>& buttons) {
  const TapCallback tap = [this](const Button::CallbackInfo& info) { defaultCallback(info); };
  for (const char* name : kBtnNames) Tovix2dEx::child(*this, name).setVisible(false);
  m_buttonNodes.clear();
  m_buttonNodes.reserve(buttons.size());
  for (eBtn b : buttons) {
    tovix2d::Node& node = Tovix2dEx::child(*this, kBtnNames.at(static_cast<std::size_t>(b)));
    m_buttonNodes.push_back(&node);
    node.setVisible(true);
    std::shared_ptr<Button::Basic>& holder = m_buttons.at(static_cast<std::size_t>(b));
    // On a repeated set-up the old holder leaves the event listener before a new one takes its
    // slot.
    if (holder != nullptr) holder->removeFromEventListener();
    holder = Button::Basic::create();
    holder->setup(&node, b, tap);
  }
}

// The tag is read back as the eBtn that initBtnNode gave to setup.
void ButtonBase::defaultCallback(const Button::CallbackInfo& info) { setBtnStatus(static_cast<eBtn>(info.tag)); }

void ButtonBase::setCallbackTap(eBtn button, const TapCallback& callback) {
  VOP_REF_OF_THROW(m_buttons.at(static_cast<std::size_t>(button)).get()).setCallbackTap(callback);
}

}  // namespace Modal
}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
