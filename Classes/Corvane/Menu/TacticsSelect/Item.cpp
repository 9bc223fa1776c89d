/*
 * Builds one tactics plate from its scene and passes touches on to the owner's callback. The plate
 * keeps no selection logic: the owner receives the tactics value, decides what the touch means and
 * answers through setSelected. The nodes are looked up once in initializeCallback, so setSelected
 * and getRootNode depend on that having run.
 */
#include "Corvane/Menu/TacticsSelect/Item.h"

#include <cstdio>
#include <utility>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace TacticsSelect {
namespace Item {
namespace {

class BasicImpl final : public Basic {
public:
  BasicImpl(int tactics, std::function<void(int)> callback) : m_tactics(tactics), m_callback(std::move(callback)) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_window_strategy_plate.ccreator";
  }

  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    m_root = &Tovix2dEx::child(nodeTree(), "node_root");
    // One handler serves the plate and the decision button, so the owner can't tell which was
    // touched. It captures this, so the plate must outlive its listeners.
    auto touched = [this](tovix2d::Node&) {
      if (m_callback) m_callback(m_tactics);
    };
    tovix2d::Node& plate = Tovix2dEx::child(*m_root, "node_button_strategy");
    m_decision = &Tovix2dEx::child(*m_root, "node_button_decision");
    m_listeners[0] = Button::Utility::createAndAddEventListener(
        plate, Tovix2dEx::child(plate, "spr_window_back_plate"), touched);
    m_listeners[1] = Button::Utility::createAndAddEventListener(*m_decision, touched);
    char icon[64];
    // Icon files count from 1: tactics 0 loads icon_strategy_large01.png and tactics 4 loads
    // icon_strategy_large05.png.
    std::snprintf(icon, sizeof(icon), "2D/textures/icon_strategy_large%02d.png", m_tactics + 1);
    Ui::Utils::changeSpriteFromSingle(Tovix2dEx::child<tovix2d::Sprite>(*m_root, "spr_button_strategy"), icon);
    m_selection = &Tovix2dEx::child(*m_root, "node_window_back_plate_s");
    if (animationManager() != nullptr) {
      // The clip is started once and loops; setSelected merely shows or hides the node it plays
      // on.
      animationManager()->playAnimationClip(m_selection, "c_button_status", creator::AnimationClip::WrapMode::Loop);
    }
    // Starts unselected; this needs both m_decision and m_selection, so it comes after their
    // look-up.
    setSelected(false);
  }

  tovix2d::Node* getRootNode() override { return m_root; }

  void setSelected(bool on) override {
    m_decision->setVisible(on);
    m_selection->setVisible(on);
  }

private:
  int m_tactics;
  Tovix2dEx::EventListenerTouchOneByOne* m_listeners[2] = {};
  tovix2d::Node* m_selection = nullptr;
  tovix2d::Node* m_decision = nullptr;
  tovix2d::Node* m_root = nullptr;
  std::function<void(int)> m_callback;
};

}  // namespace

tovix2d::RefPtr<Basic> Basic::create(int tactics, std::function<void(int)> callback) {
  return Tovix2dEx::createNode<BasicImpl, Basic>(tactics, std::move(callback));
}

}  // namespace Item
}  // namespace TacticsSelect
}  // namespace Menu
}  // namespace Corvane
