#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// A menu that may carry a close and a back button. Their presses come out of update() as
// Close or Back; a close wins over a back in the same frame.
class WindowBase : public Base {
public:
  void preset(bool full) override;
  int32_t update() override;
  void actionRoot(bool in) override;
  bool actionRootIsDone() override;
  // The manager's hook for a full-screen push: the back button, beside the close one if any.
  void addBackButton() override;
  void enable(bool enable) override;
  void setVisible(bool visible) override;

  // force creates it always; checkNode only when the scene holds "node_common_close".
  virtual void setupCloseButton(bool checkNode, bool force);
  // Without force only when the scene holds "node_common_back".
  virtual void addBackButton(bool force);
  virtual void enableBackCloseButton(bool enable);
  virtual void setVisibleBackCloseButton(bool visible);

  void setButtonIgnore(bool ignore);
  // -300 for a close press, else -200 for a back press, else 0.
  int32_t checkBackClose();
  // Buttons live again after the window handled a press itself.
  void resetBackClose();

  Button::Close* getCloseButton() const { return m_closeButton.get(); }
  Button::Back* getBackButton() const { return m_backButton.get(); }

protected:
  WindowBase() = default;

private:
  tovix2d::RefPtr<Button::Close> m_closeButton;
  tovix2d::RefPtr<Button::Back> m_backButton;
  bool m_buttonIgnore = false;
};

}  // namespace Menu
}  // namespace Corvane
