/*
 * Builds a window from a title bar and a choice list, each made either on nodes the subclass
 * supplied or on its own and then hung into a named slot of the scene. setup calls
 * preSetupCallback before it looks at those optional nodes and setupCallback once both parts
 * exist. It fills either m_choice or m_refChoice, and centreChoiceInSlot does nothing without
 * m_choice.
 */
#include "Corvane/Menu/Window/TitleAndChoice.h"

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {

void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

}  // namespace

TitleAndChoice::~TitleAndChoice() = default;

void TitleAndChoice::setup() {
  setupCloseButton(hasCloseButton(), false);
  preSetupCallback();
  // Both nodes are needed: if just one is set, the title is made on its own like the default.
  if (m_titleNode != nullptr && m_titleAnimation != nullptr) {
    m_title = Title::Main::create(*m_titleNode, *m_titleAnimation);
    m_title->setTitleName(titleName());
  } else {
    m_title = Title::Main::create();
    // Without the slot the title object still exists, but it is neither attached nor given its
    // name.
    if (tovix2d::Node* slot = Tovix2dEx::findChild(*this, titleNodeName())) {
      addAdjusted(*slot, VOP_REF_OF_THROW(m_title->getRootNode()));
      m_title->setTitleName(titleName());
    }
  }
  List::Basic::Config config;
  makeConfig(config);
  if (m_refFrame != nullptr) {
    // A list without rows cannot be made: the frame's list takes the subclass's rows too.
    m_refChoice = Choice::RefMain::create(config, *m_refFrame);
  } else {
    m_choice = Choice::Main::create(config);
    addAdjusted(Tovix2dEx::child(*this, itemNodeName()), VOP_REF_OF_THROW(m_choice->getRootNode()));
  }
  setupCallback();
}

void TitleAndChoice::centreChoiceInSlot() {
  if (!m_choice) return;
  tovix2d::Node& root = VOP_REF_OF_THROW(m_choice->getRootNode());
  tovix2d::Node* slot = root.getParent();
  if (slot == nullptr || dynamic_cast<tovix2d::Scene*>(slot) != nullptr) return;
  const tovix2d::Node* frame = Tovix2dEx::findChild(root, "win_list_1line");
  const tovix2d::Size& area = slot->getContentSize();
  // With a 600 by 400 slot and the frame at (20, -50), the root goes to (300, 200) - (20, -50) =
  // (280, 250).
  root.setPosition(tovix2d::Vec2(area.width / 2, area.height / 2) - (frame != nullptr ? frame->getPosition() : tovix2d::Vec2()));
  tovix2d::Node& view = VOP_REF_OF_THROW(m_choice->getListViewNode());
  if (const tovix2d::Node* parent = view.getParent()) {
    // For a parent 300 high anchored at 0.5 and a view 200 high, y is 150 - 100 = 50, half a view
    // below the anchor line.
    view.setPositionY(parent->getContentSize().height * parent->getAnchorPoint().y - view.getContentSize().height / 2);
  }
}

void TitleAndChoice::enable(bool on) {
  WindowBase::enable(on);
  if (m_choice) m_choice->setPause(!on);
  enableCallback(on);
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
