/*
 * Loads the badge scene, loops one clip on its root node while the badge exists, and gives its
 * labels a fixed red with a black outline.
 */
#include "Corvane/Menu/Icon/New.h"

#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Icon {
namespace {

constexpr const char* kClip = "w_new";

class NewImpl final : public New {
public:
  ~NewImpl() override {
    // Ends the loop begun in initializeCallback, under the same two null checks that guarded its
    // start.
    if (animationManager() != nullptr && m_root != nullptr) animationManager()->stopAnimationClip(m_root, kClip);
  }

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_icon_new.ccreator"; }

  void initializeCallback() override {
    // Keeps a grey tint set on a parent from being passed down to the badge's children.
    setCascadeColorEnabled(false);
    m_root = Tovix2dEx::findChild(*this, "node_root");
    if (animationManager() != nullptr && m_root != nullptr) {
      animationManager()->playAnimationClip(m_root, kClip, creator::AnimationClip::WrapMode::Loop);
    }
    Tovix2dEx::foreachChild<tovix2d::Label>(nodeTree(), [](tovix2d::Label& label) {
      label.setTextColor(tovix2d::Color4B(255, 60, 50, 255));
      label.enableOutline(tovix2d::Color4B(0, 0, 0, 255), 2);
      return false;
    });
  }

private:
  // Not owned: it points into the loaded tree and stays null without a node_root.
  tovix2d::Node* m_root = nullptr;
};

}  // namespace

tovix2d::RefPtr<New> New::create() { return Tovix2dEx::createNode<NewImpl, New>(); }

}  // namespace Icon
}  // namespace Menu
}  // namespace Corvane
