/*
 * Shows a window's node tree over a black touch-blocking backdrop and closes it after a button
 * press. Construction takes the wanted buttons, initializeCallback moves the loaded tree under the
 * backdrop and connects input, and the factory attaches the window to the front 2D layer. A touch
 * or the back key ends in press, which locks input and tells the owner; update then waits for the
 * button's actions to stop and calls close. The backdrop is the root that the show, hide and
 * colour calls share, so they need initializeCallback to have run.
 */
#include "Corvane/Field/Menu/Library/Window3D.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <utility>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

namespace {

// Indexed by eButton, as is m_sounds. Another button needs an entry in both and a change to the
// range check in buttonNode.
constexpr const char* kButtonNodes[] = {"btn_modal_close_01"};
constexpr int kBackKeyLevel = 4;
constexpr int kAllBits = ~0;

class Window3DImpl final : public Window3D {
public:
  explicit Window3DImpl(std::vector<eButton> buttons) : m_buttons(std::move(buttons)) {}
  ~Window3DImpl() override { m_backKey->disable(); }

  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_win_player.ccreator"; }

  void initializeCallback() override {
    m_backdrop = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    tovix2d::Node& tree = nodeTree();
    // Holds a reference across the move: once removed from its parent, the tree might otherwise
    // have no owner before the backdrop takes it.
    tovix2d::RefPtr<tovix2d::Node> keep(&tree);
    if (tree.getParent() != nullptr) tree.removeFromParentAndCleanup(false);
    const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
    // The tree is placed at the middle of the window, so for a 960 by 640 window it sits at (480,
    // 320).
    tree.setPosition(tovix2d::Vec2(win.width / 2.0f, win.height / 2.0f));
    m_backdrop->addChild(&tree);
    addChild(m_backdrop.get());
    setLocalZOrder(1);

    tovix2d::Node& close = Tovix2dEx::child(tree, kButtonNodes[Close]);
    const bool hasClose = std::find(m_buttons.begin(), m_buttons.end(), Close) != m_buttons.end();
    close.setVisible(hasClose);
    // A listener exists just for a button passed to the constructor. setButtonEnable looks it up
    // with at(), so calling it for a button that was left out throws std::out_of_range.
    if (hasClose) {
      m_listeners[Close] = Corvane::Menu::Button::Utility::createAndAddEventListener(
          close, [this](tovix2d::Node& node) { press(Close, node); });
    }
    m_backKey->set([this] { onBackKey(); }, kBackKeyLevel);
    m_backKey->enable();
    scheduleUpdate();
  }

  void update(float dt) override {
    // Counts the hiding time down by frame. With 0.5 s and steps of 0.2 s the rest goes 0.3, 0.1,
    // -0.1, so the contents return on the third update. Visibility flags are matched to children
    // by position, so the child list must keep its order and length while hidden.
    if (m_hideTime > 0.0f) {
      m_hideTime -= dt;
      if (m_hideTime <= 0.0f && m_backdrop) {
        m_backdrop->setOpacity(m_savedOpacity);
        std::size_t i = 0;
        for (tovix2d::Node* child : m_backdrop->getChildren()) child->setVisible(m_visibility.at(i++));
      }
    }
    // The press does not close the window itself. It stays until the pressed node has no running
    // action, which lets the button's release animation finish; a node without actions closes it
    // on the next update.
    if (m_pressed != nullptr && m_pressed->getNumberOfRunningActions() == 0) close();
  }

  void setCallback(Callback f) override { m_callback = std::move(f); }
  void setCloseCallback(CloseCallback f) override { m_closeCallback = std::move(f); }
  void setBackdropColor(const tovix2d::Color4B& color) override {
    if (!m_backdrop) return;
    m_backdrop->setColor(tovix2d::Color3B(color.r, color.g, color.b));
    m_backdrop->setOpacity(color.a);
  }
  void setButtonVisible(eButton button, bool visible) override { buttonNode(button).setVisible(visible); }
  void setButtonEnable(eButton button, bool enable) override {
    Tovix2dEx::EventListenerTouchOneByOne* l = m_listeners.at(button);
    l->setDisable(!enable, kAllBits);
    Corvane::Menu::Utils::setGrayOutNode(buttonNode(button), !enable);
  }
  void bringToFront() override { setLocalZOrder(1); }
  void sendToBack() override { setLocalZOrder(-1); }
  void setButtonSe(eButton button, Corvane::Menu::Se::eID se) override { m_sounds.at(button) = se; }
  // Saves the backdrop's opacity and each child's visibility before clearing them, so that update
  // can put back children that were already invisible as invisible. Zero or less hides nothing.
  void hideContentsFor(float seconds) override {
    m_hideTime = seconds;
    if (seconds <= 0.0f || !m_backdrop) return;
    m_savedOpacity = m_backdrop->getOpacity();
    m_backdrop->setOpacity(0);
    for (tovix2d::Node* child : m_backdrop->getChildren()) {
      m_visibility.push_back(child->isVisible());
      child->setVisible(false);
    }
  }
  void close() override {
    if (m_closeCallback) {
      // The callback is moved out and the member cleared before the call, so a callback that calls
      // close again does not run a second time.
      CloseCallback f = std::move(m_closeCallback);
      m_closeCallback = nullptr;
      f();
    }
    m_backKey->disable();
    m_pressed = nullptr;
    if (getParent() != nullptr) removeFromParent();
  }
  Handle makeHandle() override { return std::make_unique<tovix2d::RefPtr<Window3D>>(this); }
  tovix2d::Node* backdrop() const override { return m_backdrop.get(); }

private:
  tovix2d::Node& buttonNode(eButton button) {
    if (button != Close) throw std::out_of_range("Window3D button");
    return Tovix2dEx::child(VOP_REF_OF_THROW(m_backdrop.get()), kButtonNodes[button]);
  }

  // Input is locked before the owner's callback runs, so neither a second touch nor the back key
  // can start another press while the release animation plays. The owner's callback therefore
  // comes before the close callback.
  void press(eButton button, tovix2d::Node& node) {
    for (auto& [b, l] : m_listeners) l->setDisable(true, kAllBits);
    m_backKey->disable();
    m_pressed = &node;
    Corvane::Menu::Se::playSe(m_sounds.at(button), false);
    if (m_callback) m_callback(*this, button);
  }

  // The back key acts as a press of the close button, with the same sound and callbacks, and does
  // nothing while that button is hidden.
  void onBackKey() {
    tovix2d::Node* close = m_backdrop ? Tovix2dEx::findChild(*m_backdrop, kButtonNodes[Close]) : nullptr;
    if (close != nullptr && close->isVisible()) press(Close, *close);
  }

  std::vector<eButton> m_buttons;
  Callback m_callback;
  CloseCallback m_closeCallback;
  std::map<eButton, Tovix2dEx::EventListenerTouchOneByOne*> m_listeners;
  tovix2d::Node* m_pressed = nullptr;
  tovix2d::RefPtr<tovix2d::Node> m_backdrop;
  std::array<Corvane::Menu::Se::eID, 1> m_sounds{Corvane::Menu::Se::Close};
  float m_hideTime = 0.0f;
  uint8_t m_savedOpacity = 0;
  std::vector<bool> m_visibility;
  std::unique_ptr<System::BackKeyCallback> m_backKey = System::BackKeyCallback::create();
};

}  // namespace

// Without a render tree the window is still returned but has no parent, and then the returned
// reference is what keeps it alive.
tovix2d::RefPtr<Window3D> Window3D::createAndAddToFront2DLayer(std::vector<eButton> buttons, bool) {
  tovix2d::RefPtr<Window3D> w = Tovix2dEx::createNode<Window3DImpl, Window3D>(std::move(buttons));
  if (StaticInstance::mSceneRenderTree) {
    StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_FRONT_2D, w.get());
  }
  return w;
}

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
