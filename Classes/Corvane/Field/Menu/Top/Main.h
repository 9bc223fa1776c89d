#pragma once

#include "Corvane/Field/Menu/Skill/Player/Util.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

// The field display and its top menu. The field does not open it yet; what the application
// frame needs of it is the release of every held button when the app goes to the background.
class Main {
public:
  Main() = default;
  virtual ~Main() = default;
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // Ends the touch on every button the display holds.
  virtual void suspendTouch();
  // The filter over the field ("node_top_filter"); the display has none yet.
  virtual void setFilterVisible(bool /*visible*/) {}
  virtual void fadeInFilter(float /*seconds*/) {}
  virtual void fadeOutFilter(float /*seconds*/) {}
  // The auto-run switch of the virtual stick; refresh redraws its button.
  virtual bool isAutoRun() const { return m_autoRun; }
  virtual void setAutoRun(bool on, bool /*refresh*/) { m_autoRun = on; }
  // What the closing menus leave for the display; never null.
  Skill::Player::Util::SubMenuResult* getSubMenuResult() { return &m_subMenuResult; }

private:
  Skill::Player::Util::SubMenuResult m_subMenuResult;
  bool m_autoRun = false;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
