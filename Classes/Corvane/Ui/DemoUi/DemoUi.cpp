#include "Corvane/Ui/DemoUi/DemoUi.h"

namespace Corvane {
namespace Ui {
namespace DemoUi {

tovix2d::RefPtr<tovix2d::Node> create() {
  tovix2d::RefPtr<tovix2d::Node> overlay = tovix2d::Node::create();
  overlay->setName("demo_ui");
  return overlay;
}

}  // namespace DemoUi
}  // namespace Ui
}  // namespace Corvane
