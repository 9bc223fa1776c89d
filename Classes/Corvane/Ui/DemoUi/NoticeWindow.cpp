#include "Corvane/Ui/DemoUi/NoticeWindow.h"

#include "Base/CallRecorder.h"

namespace Corvane {
namespace Ui {
namespace DemoUi {

// The confirmation window is not built: the request is only noted.
void NoticeWindow::createAndPushScene() { Vop::CallRecorder::record("DemoUi::NoticeWindow::createAndPushScene"); }

}  // namespace DemoUi
}  // namespace Ui
}  // namespace Corvane
