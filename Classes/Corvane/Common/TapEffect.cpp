/*
 * Plays a clip at the touched point and notes the tap for other code. A full-screen touch node
 * calls onTap, which moves and shows the clip's node and fills g_tapped; updateCallback clears the
 * flag but leaves the position. g_tapped is one record for the whole program, so several effects
 * would share it.
 */
#include "Corvane/Common/TapEffect.h"

#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Common {

namespace {

constexpr const char* kRoot = "node_root";
constexpr const char* kClip = "d_screen_tap";

TapEffect::Tapped g_tapped;

class TapEffectImpl : public TapEffect {
public:
  ~TapEffectImpl() override {
    // m_root is still null if the effect goes before initializeCallback has found its node.
    if (m_root != nullptr && animationManager() != nullptr) animationManager()->stopAnimationClip(m_root, kClip);
  }

  InitializationParameter initializationParameter() override { return InitializationParameter(kSceneFile); }
  int schedulePriority() override { return 1; }

  void initializeCallback() override {
    tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> touch = Tovix2dEx::FullScreenTouchNode::create(0);
    touch->setCallbackBegan([this](tovix2d::Touch* t, tovix2d::Node*) { onTap(t->getLocation()); });
    addChild(touch.get());
    // The effect is not a scene, so the touch node is placed for the screen.
    Tovix2dEx::adjustPosition(*touch);
    m_root = &Tovix2dEx::child(nodeTree(), kRoot);
    // The node stays hidden until the first tap shows it.
    m_root->setVisible(false);
  }

  void updateCallback(float) override { g_tapped.tapped = false; }

private:
  void onTap(const tovix2d::Vec2& location) {
    m_root->setVisible(true);
    m_root->setPosition(location);
    g_tapped.position = location;
    g_tapped.tapped = true;
    // The tap is recorded before this test, so it counts even without an animation manager.
    if (animationManager() != nullptr) animationManager()->playAnimationClip(m_root, kClip);
  }

  tovix2d::Node* m_root = nullptr;
};

}  // namespace

TapEffect* TapEffect::create() { return &Tovix2dEx::createNodeRef<TapEffectImpl>(); }

const TapEffect::Tapped& TapEffect::tappedPosition() { return g_tapped; }

}  // namespace Common
}  // namespace Corvane
