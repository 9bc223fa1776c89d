#include "Corvane/Menu/Window/NoticeWindow.h"

#include <utility>

#include "App/StaticInstance.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {

class NoticeWindowImpl final : public NoticeWindow {
public:
  bool init() override {
    if (!NoticeWindow::init()) return false;
    setLocalZOrder(1);
    return true;
  }

  void setCallback(Callback callback) override { m_callback = std::move(callback); }

  void close() override { removeFromParent(); }

private:
  Callback m_callback;
};

}  // namespace

tovix2d::RefPtr<NoticeWindow> NoticeWindow::create(eType /*type*/, std::vector<eButton> /*buttons*/,
                                                   bool /*usePlayerIcon*/, bool /*withBlackLayer*/) {
  return Tovix2dEx::createNode<NoticeWindowImpl, NoticeWindow>();
}

tovix2d::RefPtr<NoticeWindow> NoticeWindow::createAndAddToFront2DLayer(eType type, std::vector<eButton> buttons,
                                                                       bool usePlayerIcon, bool withBlackLayer) {
  tovix2d::RefPtr<NoticeWindow> window = create(type, std::move(buttons), usePlayerIcon, withBlackLayer);
  if (System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
    tree->attach(System::SceneRenderTree::eLAYER_FRONT_2D, window.get());
  }
  return window;
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
