#pragma once

namespace Corvane {
namespace Ui {
namespace DemoUi {

// The confirmation of a demo skip over the running scene; its confirming button calls
// SceneDemo::Skip.
class NoticeWindow {
public:
  static void createAndPushScene();
};

}  // namespace DemoUi
}  // namespace Ui
}  // namespace Corvane
