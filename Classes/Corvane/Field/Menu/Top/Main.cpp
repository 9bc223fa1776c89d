#include "Corvane/Field/Menu/Top/Main.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

void Main::suspendTouch() {
  m_stick.resetTouch();
  m_cameraPad.resetTouch();
}

void Main::updateControls(float dt, bool enableTouch) {
  m_stick.update(enableTouch);
  m_cameraPad.update(dt);
  m_stick.updateTapForAutoRun(isAutoRun());
}

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
