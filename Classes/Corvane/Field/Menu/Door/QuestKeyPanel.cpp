/*
 * Shows the key in use as a panel that slides in when it is made and slides out at a touch. The
 * owner calls slideUpdate with the message window's state; the first call past the shown state
 * registers the touch listener, and an accepted touch starts the slide-out. The owner can then
 * poll isSlideOutDone. The slide actions are kept in m_in and m_out, which also tell how far the
 * panel has got.
 */
#include "Corvane/Field/Menu/Door/QuestKeyPanel.h"

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyRule.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

namespace {

constexpr float kRaise = 30.0f;
constexpr int kMessageShown = 3;

class QuestKeyPanelImpl final : public QuestKeyPanel {
public:
  // The listener's handler holds this, so it must be taken off the dispatcher before the panel
  // goes.
  ~QuestKeyPanelImpl() override { unlisten(); }

  InitializationParameter initializationParameter() override { return "2D/scene/door/kz_menu_queststart.ccreator"; }

  void initializeCallback() override {
    setPositionY(getPositionY() + kRaise);
    if (Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
      if (tovix2d::Node* top = tree->getHudHighestLayer()) top->addChild(this);
    }
    // The listener is only made here; slideUpdate registers it later, so touches before that do
    // not reach the panel.
    m_listener = tovix2d::EventListenerTouchOneByOne::create();
    slideIn();
  }

  void setupKeyInfo(const KEY_INFO* info) override {
    tovix2d::Node& row = Tovix2dEx::child(VOP_REF_OF_THROW(getRoot()), "node_list_key");
    row.setVisible(true);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(row, "spr_icon_key"), getKeyIconPath(info));
    Tovix2dEx::child<tovix2d::Label>(row, "lab_index").setString(makeKeyName(info));
    tovix2d::Label& value = Tovix2dEx::child<tovix2d::Label>(row, "lab_value");
    value.setString(makeKeyLevelValue(info));
    if (info != nullptr && info->type == Key::kEndContents) {
      value.setVisible(false);
      Tovix2dEx::child(row, "lab_level").setVisible(false);
    }
    Tovix2dEx::child(row, "spr_icon_star").setVisible(info != nullptr && info->clear != 0);
  }

  void slideIn() override {
    m_in = Ui::Utils::createActionSlide(VOP_REF_OF_THROW(getRoot()), true, tovix2d::Vec2::ZERO);
  }
  // Without a slide-in action there is nothing to wait for, so this counts as done. isSlideOutDone
  // is the other way round: false until slideOut has been called and has finished.
  bool isSlideInDone() override { return !m_in || m_in->isDone(); }
  void slideOut() override {
    m_out = Ui::Utils::createActionSlide(VOP_REF_OF_THROW(getRoot()), false, tovix2d::Vec2::ZERO);
  }
  bool isSlideOutDone() override { return m_out && m_out->isDone(); }

  bool slideUpdate(int messageWindowState) override {
    // With kMessageShown at 3, state 3 still returns false and state 4 is the first to wait for a
    // touch.
    if (messageWindowState <= kMessageShown || !m_listener) return false;
    if (!m_registered) {
      m_listener->onTouchBegan = [this](tovix2d::Touch*, tovix2d::Event*) {
        // A touch during the slide-in is taken and waits for the next one.
        if (isSlideInDone() && !m_out) {
          slideOut();
          unlisten();
        }
        return true;
      };
      tovix2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
          m_listener.get(), getRoot());
      m_registered = true;
    }
    return true;
  }

private:
  void unlisten() {
    if (m_registered && m_listener) {
      tovix2d::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
    }
    m_registered = false;
  }

  tovix2d::RefPtr<tovix2d::Action> m_in;
  tovix2d::RefPtr<tovix2d::Action> m_out;
  tovix2d::RefPtr<tovix2d::EventListenerTouchOneByOne> m_listener;
  bool m_registered = false;
};

}  // namespace

tovix2d::RefPtr<QuestKeyPanel> QuestKeyPanel::create() {
  return Tovix2dEx::createNode<QuestKeyPanelImpl, QuestKeyPanel>();
}

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
