/*
 * Builds the overlay, names it demo_ui and adds the touch-blocking layer as its child; the empty
 * subclass gives createNode a concrete type to build.
 */
#include "Corvane/Ui/DemoUi/DemoUi.h"

#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Ui {
namespace {

class DemoUiImpl final : public DemoUi {};

}  // namespace

tovix2d::RefPtr<DemoUi> DemoUi::create() {
  tovix2d::RefPtr<DemoUi> overlay = Tovix2dEx::createNode<DemoUiImpl, DemoUi>();
  overlay->setName("demo_ui");
  overlay->addChild(Tovix2dEx::InvalidateTouchLayer::createBlackBoard(0).get());
  return overlay;
}

}  // namespace Ui
}  // namespace Corvane
